#include "shelters/ShelterFile.h"

#include <utility>

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"
#include "shelters/ShelterNumbers.h"

std::vector<ShelterRec> NewShelterArray(int count)
{
    return std::vector<ShelterRec>(static_cast<size_t>(count + kShelterRoom + 1));
}

QString ShelterFilePath(const QString& appDir, const QString& fileName)
{
    return ResolveAppPath(appDir, QStringLiteral("shelters/") + fileName);
}

int ShelterFieldOfLine(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return -1;
    const QString key = TrimBlanks(line.left(colon)).toUpper();
    if (key.isEmpty())
        return -1;
    const auto& fields = ShelterFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString written = QString::fromLatin1(fields[i].WrittenKey).trimmed().chopped(1).toUpper();
        const QString shortKey = QString::fromLatin1(fields[i].ReadKey).chopped(1);
        if (key == written || key == shortKey)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Within the period of the save the file's "previous total" line holds the
// total; the previous total held before the save is the total less the
// period's count. A record without a period count keeps the line's value.
void DerivePreviousTotal(ShelterRec& r, QString ShelterRec::*period, QString ShelterRec::*prev,
                         QString ShelterRec::*total)
{
    const double count = ShelterVal(r.*period);
    if (count == 0)
        return;
    const QString text = ShelterBlankLedNum(ShelterVal(r.*total) - count);
    if (text.size() <= FieldWidth(prev))
        StoreField(r, prev, text);
}

}  // namespace

bool ParseShelterLines(const QStringList& lines, std::vector<ShelterRec>& shelters, int16_t& count,
                       bool keepPeriodCounts)
{
    const auto& fields = ShelterFields();
    // First pass: the shelters are counted, so that the array is sized
    // before anything is stored.
    int n = 0;
    bool anyKey = false;
    bool anyText = false;
    for (const QString& line : lines) {
        const int fi = ShelterFieldOfLine(line);
        anyKey = anyKey || fi >= 0;
        anyText = anyText || !line.trimmed().isEmpty();
        if (fi >= 0 && fields[static_cast<size_t>(fi)].Member == &ShelterRec::FacilityName)
            ++n;
    }
    if (n > kMaxShelters)
        return false;
    // Text without a single key is some other file (or a damaged one), not a
    // county without shelters: taken as empty, the next save would replace
    // it with an empty shelter list.
    if (anyText && !anyKey)
        return false;

    std::vector<ShelterRec> recs = NewShelterArray(n);
    int k = 0;
    for (const QString& line : lines) {
        const int fi = ShelterFieldOfLine(line);
        if (fi < 0)
            continue;
        const ShelterFieldDef& f = fields[static_cast<size_t>(fi)];
        // The value is everything after the line's first colon, so a value
        // may hold colons of its own ("Facility Name: Gym: North").
        const QString value = TrimBlanks(line.mid(line.indexOf(QLatin1Char(':')) + 1));
        if (f.Member == &ShelterRec::CountyCode || f.Member == &ShelterRec::CountyName) {
            recs[1].*f.Member = FitField(value, f.Width);
            continue;
        }
        if (f.Member == &ShelterRec::FacilityName)
            ++k;  // never beyond n: every such line was counted above
        const bool periodCount = f.Member == &ShelterRec::NewRegisters || f.Member == &ShelterRec::MealsThisPeriod;
        if (periodCount && !keepPeriodCounts)
            recs[static_cast<size_t>(k)].*f.Member = FitField(QStringLiteral("0"), f.Width);
        else
            recs[static_cast<size_t>(k)].*f.Member = FitField(value, f.Width);
    }
    if (keepPeriodCounts)
        for (int i = 1; i <= n; ++i) {
            ShelterRec& r = recs[static_cast<size_t>(i)];
            DerivePreviousTotal(r, &ShelterRec::NewRegisters, &ShelterRec::RegistersPrevTotal,
                                &ShelterRec::RegistersTotal);
            DerivePreviousTotal(r, &ShelterRec::MealsThisPeriod, &ShelterRec::MealsPrevTotal, &ShelterRec::MealsTotal);
        }
    shelters = std::move(recs);
    count = static_cast<int16_t>(n);
    return true;
}

bool SameReportingPeriod(const QDateTime& a, const QDateTime& b)
{
    // Two hours on, the four periods are the quarters of one calendar day.
    auto slot = [](const QDateTime& t) {
        const QDateTime s = t.addSecs(2 * 3600);
        return std::make_pair(s.date(), s.time().hour() / 6);
    };
    return slot(a) == slot(b);
}

QStringList ShelterFileLines(const std::vector<ShelterRec>& shelters, int count)
{
    const ShelterRec empty;
    const ShelterRec& first = shelters.size() > 1 ? shelters[1] : empty;
    QStringList out;
    auto countyValue = [](QString v) { return TrimBlanks(v.replace(QChar(0), QLatin1Char(' '))); };
    out << QStringLiteral("State/County FIPS: ") + countyValue(first.CountyCode);
    out << QStringLiteral("County: ") + countyValue(first.CountyName);
    const auto& fields = ShelterFields();
    for (int i = 1; i <= count && i < static_cast<int>(shelters.size()); ++i) {
        const ShelterRec& r = shelters[static_cast<size_t>(i)];
        for (size_t fi = 2; fi < fields.size(); ++fi) {
            const ShelterFieldDef& f = fields[fi];
            // The totals become the next period's previous totals.
            QString ShelterRec::*src = f.Member;
            if (src == &ShelterRec::RegistersPrevTotal)
                src = &ShelterRec::RegistersTotal;
            else if (src == &ShelterRec::MealsPrevTotal)
                src = &ShelterRec::MealsTotal;
            QString value = r.*src;
            value.replace(QChar(0), QLatin1Char(' '));
            out << QLatin1String(f.WrittenKey) + value;
        }
    }
    return out;
}

bool ShelterSetIsSample(const std::vector<ShelterRec>& shelters, int count)
{
    static constexpr QString ShelterRec::*kMarked[] = {&ShelterRec::FacilityName,        &ShelterRec::ContactName,
                                                       &ShelterRec::ArcApproved,         &ShelterRec::Hazards,
                                                       &ShelterRec::FacilitiesAvailable, &ShelterRec::SpecialNeeds};
    for (int i = 1; i <= count && i < static_cast<int>(shelters.size()); ++i)
        for (QString ShelterRec::*field : kMarked)
            if (MarksSample(DisplayText(shelters[static_cast<size_t>(i)].*field)))
                return true;
    return false;
}

bool LoadShelterFile(SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter,
                     const QDateTime& nowLocal)
{
    const QString path = ShelterFilePath(appDir, fileName);
    auto fail = [&] {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be found or loaded"),
                         MsgIcon::Exclamation);
        return true;
    };
    if (!IsPlainFileName(fileName))
        return fail();
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return fail();
    QStringList lines;
    for (const QByteArray& l : SplitLines(*bytes))
        lines << DecodeWindows1252(l);
    std::vector<ShelterRec> recs;
    int16_t count = 0;
    const QDateTime saved = QFileInfo(path).lastModified();
    const bool samePeriod = saved.isValid() && SameReportingPeriod(saved, nowLocal);
    if (!ParseShelterLines(lines, recs, count, samePeriod))
        return fail();
    state.Sample = ShelterSetIsSample(recs, count);
    state.Shelters = std::move(recs);
    state.ShelterCount = count;
    return false;
}

bool SaveShelterFile(const SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter)
{
    const QString path = ShelterFilePath(appDir, fileName);
    auto fail = [&](const QString& why = QString()) {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be saved to disk") +
                             (why.isEmpty() ? QString() : QStringLiteral(" - ") + why),
                         MsgIcon::Exclamation);
        return false;
    };
    if (!IsPlainFileName(fileName))
        return fail();
    // A read-only file stays as it is, even though a rename over it would
    // succeed in a writable folder.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return fail(QStringLiteral("the file is read-only"));
    const QStringList lines = ShelterFileLines(state.Shelters, state.ShelterCount);
    QString why;
    if (!WriteLegacyTextLines(path, lines, &why))
        return fail(why);
    // Read back what was written: a disk that took the bytes but cannot give
    // them back counts as a failed save.
    const std::optional<QByteArray> back = ReadFileBytes(path);
    QByteArray expected;
    for (const QString& l : lines)
        expected += EncodeWindows1252(l) + "\r\n";
    if (!back || *back != expected)
        return fail(QStringLiteral("what was written does not read back"));
    return true;
}
