/*
 * Turns an advisory record into the texts the entry window shows, and reads texts picked from its
 * lists back into numbers. A number text is parsed into number and kind, which then select a
 * record by exact match or by its place in number order; that record's values become box texts cut
 * to each box family's length. The date lists run from high to low and rest on one month-length
 * rule. Local hours and forecast labels are both counted in hours from 00Z of the issue date, so
 * that day changes come out of the arithmetic.
 */
#include "entry/AdvyIntoBoxes.h"

#include <cmath>

#include "core/ModuleError.h"
#include "core/NumberText.h"
#include "core/TimeBase.h"

AdvyNumberChoice ParseAdvyNumberText(const QString& text)
{
    AdvyNumberChoice c;
    c.Number = static_cast<int>(RoundToInt16(LegacyVal(text)));
    // The letter counts wherever it stands in the text, not just behind the number.
    const QString up = text.toUpper();
    if (up.contains(QLatin1Char('A')))
        c.Kind = 3;
    if (up.contains(QLatin1Char('B')))
        c.Kind = 4;
    if (up.contains(QLatin1Char('C')))
        c.Kind = 5;
    return c;
}

QString KindLetter(int kind)
{
    switch (kind) {
        case 3:
            return QStringLiteral("A");
        case 4:
            return QStringLiteral("B");
        case 5:
            return QStringLiteral("C");
        default:
            return {};
    }
}

QString AdvyNumberListEntry(const AdvyRec& rec)
{
    return QLatin1Char(' ') + QString::number(rec.AdvyNumber) + KindLetter(rec.AdvyKind);
}

// Searches records assumed to be in rising number order. With numbers 1, 2, 3, 5 of kind 1, a
// choice of 4 stops at the 5 and gives index 3; 2A finds no equal kind, stops at the 3 and gives
// index 2. Once a match is found the early stop is off, so the scan runs on and the last duplicate
// wins.
int FindAdvyForNumber(const std::vector<AdvyRec>& editAdvys, int advyCount, AdvyNumberChoice choice)
{
    const int n = std::min<int>(advyCount, static_cast<int>(editAdvys.size()) - 1);
    int found = 0;
    int result = -1;
    for (int i = 1; i <= n; ++i) {
        const AdvyRec& r = editAdvys[i];
        if (r.AdvyNumber == choice.Number && r.AdvyKind == choice.Kind)
            found = i;
        if (r.AdvyNumber > choice.Number && found == 0) {
            result = i - 1;
            break;
        }
    }
    if (result < 0)
        result = found != 0 ? found : n;
    // Lifts the 0 that comes from a number below the first record's, and the 0 or -1 of an empty
    // list. A result of 1 is therefore no proof that record 1 exists.
    return std::max(result, 1);
}

// Tells an exact match from the neighbour that FindAdvyForNumber may return for the same choice.
bool AdvyExists(const std::vector<AdvyRec>& editAdvys, int advyCount, AdvyNumberChoice choice)
{
    const int n = std::min<int>(advyCount, static_cast<int>(editAdvys.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (editAdvys[i].AdvyNumber == choice.Number && editAdvys[i].AdvyKind == choice.Kind)
            return true;
    return false;
}

QString BoxNumberText(double value)
{
    return ShortNumber(value, 7);
}

EntryBoxTexts BoxTextsOfRecord(const AdvyRec& rec)
{
    EntryBoxTexts b;
    for (int k = 0; k < kAdvyPointCount; ++k) {
        const AdvyPointRec& p = rec.Points[k];
        b.Lat[k] = FitBoxText(BoxNumberText(std::fabs(p.Lat)), BoxFamily::Lat);
        b.Lon[k] = FitBoxText(BoxNumberText(p.Lon), BoxFamily::Lon);
        b.MaxWind[k] = FitBoxText(BoxNumberText(p.MaxWind), BoxFamily::MaxWind);
    }
    // The record holds radii by point and then quadrant; RadiusBox turns quadrant and row into the
    // one index the box columns use.
    for (int q = 0; q < 4; ++q)
        for (int r = 0; r < kRadiusRows; ++r) {
            const AdvyPointRec& p = rec.Points[r];
            b.R34[RadiusBox(q, r)] = FitBoxText(BoxNumberText(p.R34[q]), BoxFamily::Range34);
            b.R50[RadiusBox(q, r)] = FitBoxText(BoxNumberText(p.R50[q]), BoxFamily::Range50);
            b.R64[RadiusBox(q, r)] = FitBoxText(BoxNumberText(p.R64[q]), BoxFamily::Range64);
        }
    b.Press = FitBoxText(BoxNumberText(rec.Pressure), BoxFamily::Press);
    return b;
}

int MonthLength(int year, int month)
{
    switch (month) {
        case 2: {
            // Century years need the 400 rule: 2000 has a February 29, 1900 has none.
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        default:
            return 0;
    }
}

namespace {
constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
}

QString MonthAbbrev(int month)
{
    if (month < 1 || month > 12)
        return {};
    // Each name takes three characters, so month 3 starts at offset 6, "MAR".
    return QString::fromLatin1(kMonths + 3 * (month - 1), 3);
}

QStringList MonthListEntries()
{
    QStringList l;
    for (int m = 12; m >= 1; --m)
        l << MonthAbbrev(m);
    return l;
}

QStringList YearListEntries()
{
    QStringList l;
    for (int y = 2099; y >= 1886; --y)
        l << QLatin1Char(' ') + QString::number(y);
    return l;
}

QStringList DayListEntries(int year, int month)
{
    QStringList l;
    for (int d = MonthLength(year, month); d >= 1; --d)
        l << QLatin1Char(' ') + QString::number(d);
    return l;
}

int MonthOfListText(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    // InStr of an empty text is 1, of a text not found 0; both read as January.
    const int pos = t.isEmpty() ? 1 : QString::fromLatin1(kMonths).indexOf(t) + 1;
    // "MAR" is found at position 7, and 6 / 3 + 1 gives 3. A text not found has position 0, and -1
    // / 3 + 1 = 0.67 rounds to 1, so the rounding is what keeps the result from becoming 0.
    return static_cast<int>(RoundHalfEven((pos - 1) / 3.0 + 1.0));
}

int HourOfTimeListText(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // Just two characters are read, so that "0300 Z" gives 3 and not 300.
    return static_cast<int>(RoundToInt16(LegacyVal(text.mid(i, 2))));
}

std::optional<Next24Hours> ComputeNext24Hours(int year, int month, int day, int zoneCode, int userOffset,
                                              const QString& userLabel, const Next24Hours& previous, Reporter& reporter,
                                              const QString& stormName, int advyNumber)
{
    // Starting from a copy means that an unknown zone keeps the previous labels as well as the
    // previous offsets.
    Next24Hours out = previous;
    out.StormYearText = QLatin1Char(' ') + QString::number(year);
    const std::optional<TimeZoneInfo> zone = TimeZoneRow(zoneCode, userOffset, userLabel);
    if (zone) {
        out.TZStdOffset = zone->StdOffset;
        out.TZDstOffset = zone->DstOffset;
    }
    const QDateTime base = MakeUtcHour(year, month, day, 0);
    if (!base.isValid()) {
        ReportModuleError(reporter, 5, QStringLiteral("Invalid procedure call or argument"),
                          QStringLiteral("was generated in ComputeNext24Hours"), stormName, advyNumber);
        return std::nullopt;
    }
    for (int h = 0; h < 24; ++h) {
        const QDateTime t = base.addSecs(3600LL * h);
        // Tested for each hour, since on a day when the clocks change the hours before and after
        // need different offsets and labels. No answer counts as standard time.
        const bool dst = IsStandardOrDaylight(t).value_or(0) != 0;
        const int offset = dst ? out.TZDstOffset : out.TZStdOffset;
        if (zone)
            out.TZLabel[h] = dst ? zone->DstLabel : zone->StdLabel;
        // The offset is added to the UTC time itself, so the date and clock reading are the local
        // ones: with offset -5, hour 3 becomes 22:00 of the day before.
        out.LocalTime[h] = base.addSecs(3600LL * (h + offset));
    }
    return out;
}

QStringList TimeListEntries(const Next24Hours& hours)
{
    QStringList l;
    for (int h = 23; h >= 0; --h) {
        const QDateTime& t = hours.LocalTime[h];
        // A Next24Hours that was never computed holds invalid times; they show as hour 00.
        const int local = t.isValid() ? t.time().hour() : 0;
        l << QLatin1Char(' ') + TwoDigit(h) + QStringLiteral("00 Z  .. (") + TwoDigit(local) + hours.TZLabel[h] +
                 QLatin1Char(')');
    }
    return l;
}

std::array<QString, kAdvyPointCount> ForecastTimeLabels(int day, int month, int year, int issueHour)
{
    // A month outside 1..12 has length 0, which would turn every following day into 1; 28 keeps
    // the count going.
    int length = MonthLength(year, month);
    if (length == 0)
        length = 28;
    std::array<QString, 7> d;  // d[1]..d[6]: the issue day and the five days after it
    int v = day;
    for (int i = 1; i <= 6; ++i) {
        if (i > 1) {
            // Issued on April 30, the days run 30, 1, 2, 3, 4, 5.
            ++v;
            if (v > length)
                v = 1;
        }
        d[i] = QString::number(v).rightJustified(2, QLatin1Char(' '));
    }
    // The forecast points are valid at fixed hours after the synoptic time
    // the advisory was made from: 00Z for 03..08Z, 06Z for 09..14Z, 12Z for
    // 15..20Z, 18Z for 21..23Z, and 18Z of the day before for 00..02Z. Each
    // point is dated from its own valid time, counted in hours from 00Z of
    // the issue day.
    int synoptic = 18;
    if (issueHour >= 3 && issueHour <= 8)
        synoptic = 0;
    else if (issueHour >= 9 && issueHour <= 14)
        synoptic = 6;
    else if (issueHour >= 15 && issueHour <= 20)
        synoptic = 12;
    else if (issueHour >= 0 && issueHour <= 2)
        synoptic = -6;
    static constexpr int kLeadHours[kAdvyPointCount] = {0, 12, 24, 36, 48, 72, 96, 120};
    std::array<QString, kAdvyPointCount> labels;
    labels[0] = QStringLiteral("Initial");
    for (int k = 1; k < kAdvyPointCount; ++k) {
        const int valid = synoptic + kLeadHours[k];  // 6 .. 132 hours after 00Z of the issue day
        // The quotient picks the day and the remainder the hour. An issue at 15Z on the 5th has
        // its +12 h point at 12 + 12 = 24, so day slot 2 and " 6/00Z". The largest value, 18 + 120
        // = 138, gives slot 6, the last one filled.
        labels[k] = d[valid / 24 + 1] + QLatin1Char('/') +
                    QString::number(valid % 24).rightJustified(2, QLatin1Char('0')) + QLatin1Char('Z');
    }
    return labels;
}
