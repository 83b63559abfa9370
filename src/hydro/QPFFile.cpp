/*
 * Turns the text of a forecast file into a QPFForecast and puts it in place of the loaded one.
 * LoadQPFFile reads the lines, ParseQPFLines builds a separate forecast from them,
 * ComputeQPFDayTimes adds the local times, and only then is the result moved into HydroState. A
 * file refused on the way therefore leaves the old forecast whole. The county amounts are zeroed
 * in both cases, so the county test has to run again after each call.
 */
#include "hydro/QPFFile.h"

#include <limits>

#include <QDir>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"
#include "core/TimeBase.h"

namespace {

// The blanks belong to the mark. Lines are stripped before the search, so a line that ends right
// after VT has lost the last blank and is no day line.
const QString kDayMark = QStringLiteral(" QP VT ");
constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

// Only blanks are stripped: a tab inside a line is data.
QString StripBlanks(const QString& line)
{
    int b = 0;
    int e = line.size();
    while (b < e && line.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && line.at(e - 1) == QLatin1Char(' '))
        --e;
    return line.mid(b, e - b);
}

bool IsDayLine(const QString& stripped)
{
    // At least one character stands before the mark: it starts the caption.
    return stripped.indexOf(kDayMark) > 0;
}

// True for an empty string too, so callers test the length or emptiness themselves. Only ASCII
// digits pass, which keeps the number conversions after it from failing.
bool AllDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Appends the points of text (blank-separated six-digit groups) to the
// forecast and the contour. Runs of blanks separate like one blank; any
// other group is a damaged line.
bool AddPoints(const QString& text, QPFForecast& f, QPFContour& c)
{
    const QStringList groups = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& g : groups) {
        if (g.size() != 6 || !AllDigits(g))
            return false;
        // Tested before the append, so Points never grows past 32767. Points added before a
        // refusal stay in f; the caller then discards the whole forecast.
        if (static_cast<int>(f.Points.size()) >= kMaxCount)
            return false;
        QPFPoint p;
        p.Lat = static_cast<float>(g.left(3).toInt() / 10.0);
        // For example 306012 gives latitude 30.6 and longitude 1.2, which becomes 101.2 below;
        // 305870 gives 30.5 and 87.0 and stays as it is.
        double lon = g.mid(3, 3).toInt() / 10.0;
        if (lon < 40.0)
            lon += 100.0;  // the hundreds are dropped from 100.0 to 139.9 W
        p.Lon = static_cast<float>(lon);
        f.Points.push_back(p);
        ++c.PointCount;
    }
    return true;
}

QDate ParseIssueDate(const QString& text)
{
    static const char* const kForms[] = {"yyyy-MM-dd", "yyyy/MM/dd", "MM/dd/yyyy", "MM-dd-yyyy", "yyyyMMdd"};
    const QString t = text.trimmed();
    // The first form that yields a valid date wins; when none does, the null date returned makes
    // ComputeQPFDayTimes fail.
    for (const char* form : kForms) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    return {};
}

}  // namespace

std::optional<QPFParsed> ParseQPFLines(const QStringList& lines)
{
    QPFParsed out;
    QPFForecast& f = out.Forecast;
    int first = -1;
    // The header pass: it ends at the first day line, where the second loop starts again.
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = StripBlanks(lines.at(i));
        if (IsDayLine(s)) {
            first = i;
            break;
        }
        if (MarksSample(s))
            f.Sample = true;
        if (s.contains(QLatin1String("DTG"))) {
            // The last DTG line of the header counts.
            const int blank = s.indexOf(QLatin1Char(' '));
            // Offsets count from the first blank of the stripped line: in "DTG 2005-08-28 12" the
            // blank is at 3, the date takes 4 to 13 and the hour 15 and 16. A later DTG line
            // without a blank empties both texts again.
            out.DateText = blank >= 0 ? s.mid(blank + 1, 10) : QString();
            out.HourText = blank >= 0 ? s.mid(blank + 12, 2) : QString();
        }
    }
    if (first < 0)
        return std::nullopt;
    // Every 16-bit count of the record set must hold what the file has.
    if (static_cast<long long>(lines.size() - first) * 10 > kMaxCount)
        return std::nullopt;

    bool inContour = false;
    QPFContour current;
    for (int i = first; i < lines.size(); ++i) {
        const QString s = StripBlanks(lines.at(i));
        if (IsDayLine(s)) {
            if (f.DayCount >= 3)
                return std::nullopt;
            // Raised before use, so the sections fill entries 1 to 3 and entry 0 stays empty.
            ++f.DayCount;
            if (MarksSample(s))
                f.Sample = true;
            const int at = s.indexOf(kDayMark);
            f.ValidTexts[static_cast<size_t>(f.DayCount)] = s.mid(at + kDayMark.size());
            f.DayCaptions[static_cast<size_t>(f.DayCount)] = s.left(4) +
                                                             QStringLiteral(" NOAA H.P.C. Rainfall Forecast Day ") +
                                                             QString::number(f.DayCount) + QStringLiteral(" ending ");
            continue;
        }
        if (s.isEmpty())
            continue;
        // Point groups are digits only, so a full stop can only come from an amount. The contour
        // before is stored here and not at a day line; it keeps the Day it took at its own start.
        if (s.contains(QLatin1Char('.'))) {
            if (inContour)
                f.Contours.push_back(current);
            if (static_cast<int>(f.Contours.size()) >= kMaxCount)
                return std::nullopt;
            current = QPFContour{};
            const int blank = s.indexOf(QLatin1Char(' '));
            current.Label = blank >= 0 ? s.left(blank + 1) : s;
            current.Day = f.DayCount;
            current.Start = static_cast<int>(f.Points.size());
            inContour = true;
            // The label ends at the first blank and the rest of the line may already hold points.
            // A label alone is valid, its points following on later lines.
            if (blank >= 0 && !AddPoints(s.mid(blank), f, current))
                return std::nullopt;
            continue;
        }
        // Continuation of the points of the contour in progress; points
        // with no contour to hold them mean a damaged file.
        if (!inContour || !AddPoints(s, f, current))
            return std::nullopt;
    }
    // Once set, inContour stays set, so this means that no section had a contour. The last contour
    // has no successor to store it and is added here.
    if (!inContour)
        return std::nullopt;
    f.Contours.push_back(current);
    return out;
}

QString LatestQPFPath(const QString& appDir)
{
    return ResolveAppPath(appDir, QStringLiteral("rain/latest.qpf"));
}

bool IsLatestQPFPath(const QString& path)
{
    // The whole path is searched, so a folder name containing the word counts as well.
    return path.toUpper().contains(QLatin1String("LATEST"));
}

QString QPFLoadFailedText(const QString& path)
{
    return QStringLiteral("unable to load file ") + path +
           QStringLiteral("...have you downloaded the latest qpf file?");
}

bool ComputeQPFDayTimes(QPFForecast& forecast, const QString& dateText, const QString& hourText,
                        const Config2Settings& zone)
{
    // The empty IssueDate is what makes RainListHeadings fall back to the valid-time texts.
    const auto fail = [&forecast] {
        forecast.IssueDate.clear();
        forecast.DayEndTimes = {};
        forecast.DayEndLabels = {};
        return false;
    };
    const QDate date = ParseIssueDate(dateText);
    const QString h = hourText.trimmed();
    if (!date.isValid() || h.isEmpty() || !AllDigits(h))
        return fail();
    const int hour = static_cast<int>(RoundHalfEven(LegacyVal(h)));
    if (hour < 0 || hour > 23)
        return fail();
    const std::optional<TimeZoneInfo> row = TimeZoneRow(zone.TimeZoneCode, zone.UserTZOffset, zone.UserTZLabel);
    if (!row)
        return fail();
    const QDateTime issue = MakeUtcHour(date.year(), date.month(), date.day(), hour);
    if (!issue.isValid())
        return fail();
    std::array<QDateTime, 4> local{};
    std::array<QString, 4> labels{};
    // Steps of 24 hours are taken in UTC and each moment is converted by itself, so a daylight
    // change within the three days shifts the later hours and labels. Results are collected apart
    // and stored only when all four converted.
    for (int e = 0; e < 4; ++e) {
        const std::optional<LocalTime> lt = ToLocalTime(issue.addSecs(24LL * 3600 * e), *row);
        if (!lt)
            return fail();
        local[static_cast<size_t>(e)] = lt->Time;
        labels[static_cast<size_t>(e)] = lt->Label;
    }
    forecast.DayEndTimes = local;
    forecast.DayEndLabels = labels;
    return true;
}

bool LoadQPFFile(const QString& path, HydroState& hydro, int16_t& qpfLoaded, CoreState& core,
                 std::vector<CountyRec>& counties, Reporter& reporter)
{
    bool loaded = false;
    // An empty path is not read and ends in the same message as an unreadable file.
    const std::optional<QStringList> lines = path.isEmpty() ? std::nullopt : ReadLegacyTextLines(path);
    std::optional<QPFParsed> parsed = lines ? ParseQPFLines(*lines) : std::nullopt;
    if (parsed) {
        QPFForecast& f = parsed->Forecast;
        if (!parsed->DateText.isEmpty() && !parsed->HourText.isEmpty()) {
            // Set before the call, because a date or hour that does not convert clears it again.
            // The result is ignored: the contours are usable without times, so the load still
            // succeeds.
            f.IssueDate = parsed->DateText;
            ComputeQPFDayTimes(f, parsed->DateText, parsed->HourText, core.Settings.Config2);
        }
        // Replaces the old contour pixels too; the new forecast has none until the county test or
        // a drawing computes them.
        hydro.QPF = std::move(f);
        qpfLoaded = -1;
        loaded = true;
    } else {
        reporter.Message(QPFLoadFailedText(QDir::toNativeSeparators(path)));
    }
    // The county classes belong to the forecast drawn last: they are found
    // again by the county test.
    for (CountyRec& c : counties)
        c.RainAmounts = {};
    return loaded;
}
