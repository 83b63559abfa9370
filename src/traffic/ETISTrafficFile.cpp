/*
 * Loads the traffic forecast: parses the file, checks it against the road network, then stores it
 * and prepares its caption. Parsing fills a separate ETISForecast, and the shared state is written
 * only after the checks have passed, so a refused file leaves the former forecast in place. The
 * forecast time is read as UTC and shifted to the time zone of the settings. The network should be
 * loaded first, because segment records are refused without it. An old forecast or a road table of
 * another size brings a message but does not stop the load.
 */
#include "traffic/ETISTrafficFile.h"

#include <cmath>
#include <cstdlib>

#include <QFileInfo>
#include <QTimeZone>

#include "core/CoreState.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"
#include "traffic/ETISTables.h"

namespace {

// Lets the reads below be chained with ||, so that the first missing item ends the parse.
template <class T>
bool Get(std::optional<T> v, T& out)
{
    if (!v)
        return false;
    out = *v;
    return true;
}

// The text is brought to its field width here, so the records hold the same padded form as those
// of the network.
bool GetText(ItemReader& r, QString& out, int width)
{
    auto t = r.Text();
    if (!t)
        return false;
    out = FixedWidth(*t, width);
    return true;
}

// A section's label (ignored) and its count; a count of 0 or less reads no record.
bool SectionCount(ItemReader& r, int& count)
{
    int16_t c = 0;
    // The label has to be read to reach the count behind it, and a missing label fails the
    // section. A count of -1 is taken as 0.
    if (!r.Text() || !Get(r.Int16(), c))
        return false;
    count = c > 0 ? c : 0;
    return true;
}

// Gives the date of the first format that fits, or an invalid date. Slashed dates are tried month
// first, so "9/4/2004" is the 4th of September.
QDate ParseForecastDate(const QString& text)
{
    const QString t = text.trimmed();
    static const char* const kFormats[] = {"M/d/yyyy", "M/d/yy",       "M-d-yyyy",    "yyyy-M-d",
                                           "yyyy/M/d", "MMMM d, yyyy", "MMM d, yyyy", "d MMMM yyyy"};
    for (const char* f : kFormats) {
        // Qt places a two-digit year in the 1900s. The step below moves "04" from 1904 to 2004 and
        // leaves "99" at 1999.
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (!d.isValid())
            continue;
        // Two-digit years name this century's forecasts as well as the last's.
        if (QLatin1String(f) == QLatin1String("M/d/yy") && d.year() < 1950)
            d = d.addYears(100);
        return d;
    }
    // A date written with its time of day ("9/14/2004 15:00"): the date part.
    const QString first = t.section(QLatin1Char(' '), 0, 0);
    // The comparison with t ends the recursion: the first word holds no blank, so the second call
    // cannot split it again.
    if (first != t && !first.isEmpty())
        return ParseForecastDate(first);
    return {};
}

}  // namespace

// The sections follow one another in a fixed order: state flows, reversals, closures, counties,
// count stations, segment traffic. There is no index to find them by, so one misread item would
// shift all that follows, and any failure drops the whole result.
std::optional<ETISForecast> ParseETISTrafficFile(const QByteArray& bytes)
{
    ItemReader r(bytes);
    ETISForecast f;
    // The date and time texts are kept unpadded on purpose of later tests: an empty one marks a
    // forecast without a time, and blanks from padding would hide that.
    if (!Get(r.Text(), f.DateText) || !Get(r.Text(), f.TimeText) || !Get(r.Int32(), f.ExpectedTableSize))
        return std::nullopt;
    int c = 0;
    if (!SectionCount(r, c))
        return std::nullopt;
    // The count comes from a 16-bit item, so a section holds at most 32767 records.
    f.StateFlows.resize(static_cast<size_t>(c));
    for (ETISStateFlowRec& s : f.StateFlows)
        if (!GetText(r, s.FromState, 2) || !GetText(r, s.ToState, 2) || !Get(r.Int16(), s.RouteSeg) ||
            !Get(r.Int32(), s.EstTraffic))
            return std::nullopt;
    if (!SectionCount(r, c))
        return std::nullopt;
    f.Reversals.resize(static_cast<size_t>(c));
    for (ETISReversalRec& s : f.Reversals)
        if (!GetText(r, s.State, 2) || !GetText(r, s.Description, 50) || !GetText(r, s.DateText, 30) ||
            !GetText(r, s.TimeText, 30))
            return std::nullopt;
    if (!SectionCount(r, c))
        return std::nullopt;
    f.Closures.resize(static_cast<size_t>(c));
    for (ETISClosureRec& s : f.Closures)
        if (!GetText(r, s.State, 2) || !GetText(r, s.Description, 50) || !GetText(r, s.Extra1, 15) ||
            !GetText(r, s.Extra2, 15) || !GetText(r, s.DateText, 30) || !GetText(r, s.TimeText, 30))
            return std::nullopt;
    if (!SectionCount(r, c))
        return std::nullopt;
    f.EvacCounties.resize(static_cast<size_t>(c));
    for (ETISEvacCountyRec& s : f.EvacCounties)
        if (!GetText(r, s.State, 2) || !GetText(r, s.County, 20) || !Get(r.Int16(), s.Category) ||
            !GetText(r, s.EvacType, 12) || !GetText(r, s.DateText, 30) || !GetText(r, s.TimeText, 30))
            return std::nullopt;
    if (!SectionCount(r, c))
        return std::nullopt;
    f.CountStations.resize(static_cast<size_t>(c));
    for (ETISCountStationRec& s : f.CountStations)
        if (!Get(r.Int16(), s.RouteSeg) || !Get(r.Int32(), s.HourlyVolume) || !Get(r.Int16(), s.AvgSpeed) ||
            !Get(r.Int32(), s.AccumTraffic))
            return std::nullopt;
    if (!SectionCount(r, c))
        return std::nullopt;
    f.SegTraffic.resize(static_cast<size_t>(c));
    // Position counts segments from 0, as an index into ETISRoadSegs, and is not the file's
    // SegNumber.
    for (ETISSegTraffic& s : f.SegTraffic)
        if (!Get(r.Int16(), s.Position) || !Get(r.Int16(), s.Congestion) || !Get(r.Int32(), s.EstVolume) ||
            !Get(r.Flag(), s.Closed))
            return std::nullopt;
    return f;
}

std::optional<QDateTime> ETISForecastUtc(const QString& dateText, const QString& timeText)
{
    if (dateText.isEmpty() || timeText.isEmpty())
        return std::nullopt;
    const QDate date = ParseForecastDate(dateText);
    if (!date.isValid())
        return std::nullopt;
    // The first two characters alone give the hour, so "15:30" counts as 15:00. The hour is added
    // as seconds, so 24 becomes midnight of the next day where a QTime would be invalid.
    const int64_t hour = RoundHalfEven(LegacyVal(timeText.left(2)));
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(hour * 3600);
}

// Returns the first reason against the forecast, or nullopt when it fits. A missing roadSegCount
// means that no network is loaded.
std::optional<QString> ETISForecastFault(const ETISForecast& forecast, std::optional<int> roadSegCount)
{
    // A forecast without segment records needs no network and passes this part.
    if (!forecast.SegTraffic.empty()) {
        if (!roadSegCount)
            return QStringLiteral("no road network (etistabl.dat) to show its segments on");
        // A position equal to the segment count is tolerated here and skipped when the values are
        // stored. With 100 segments, 0 to 99 are used, 100 is ignored and 101 refuses the whole
        // file.
        for (const ETISSegTraffic& s : forecast.SegTraffic)
            if (s.Position < 0 || s.Position > *roadSegCount)
                return QStringLiteral("segment position %1 is not in the road network of %2 segments")
                    .arg(s.Position)
                    .arg(*roadSegCount);
    }
    if (!forecast.DateText.isEmpty() && !forecast.TimeText.isEmpty()) {
        const std::optional<QDateTime> utc = ETISForecastUtc(forecast.DateText, forecast.TimeText);
        if (!utc || !IsStandardOrDaylight(*utc))
            return QStringLiteral("the forecast date %1 %2 is no date").arg(forecast.DateText, forecast.TimeText);
    }
    return std::nullopt;
}

// Gives nullopt when the zone, the date or the daylight state cannot be determined. With an offset
// of -5 hours, 15:00 UTC becomes 10:00. The result is still marked as UTC although its clock reads
// local time, so it must not be converted again.
std::optional<ETISLocalTime> ETISForecastLocalTime(const QString& dateText, const QString& timeText, int timeZoneCode,
                                                   int userOffset, const QString& userLabel)
{
    const auto zone = TimeZoneRow(timeZoneCode, userOffset, userLabel);
    const std::optional<QDateTime> utc = ETISForecastUtc(dateText, timeText);
    if (!zone || !utc)
        return std::nullopt;
    // Whether daylight time applies is decided from the UTC moment, before the offset is added.
    const auto daylight = IsStandardOrDaylight(*utc);
    if (!daylight)
        return std::nullopt;
    const bool dst = *daylight == 1;
    ETISLocalTime t;
    t.Time = utc->addSecs(static_cast<int64_t>(dst ? zone->DstOffset : zone->StdOffset) * 3600);
    t.Label = (dst ? zone->DstLabel : zone->StdLabel).trimmed();
    return t;
}

QString ETISCaptionDateText(const QDateTime& local)
{
    const QDate d = local.date();
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString ETISCaptionTimeText(const QDateTime& local, const QString& label)
{
    const int h = local.time().hour();
    // Hour 0 gives " 0AM ", 12 gives " 12PM " and 15 gives " 3PM ", each followed by the zone
    // label.
    if (h < 12)
        return QStringLiteral(" %1AM ").arg(h) + label;
    return QStringLiteral(" %1PM ").arg(h == 12 ? 12 : h - 12) + label;
}

bool ETISForecastIsStale(const QDateTime& forecastLocal, const QDateTime& nowLocal)
{
    auto toHour = [](const QDateTime& t) {
        // Both clocks are cut to the hour and rebuilt as UTC, so the difference compares plain
        // clock readings and no daylight change of the machine's zone enters it.
        QDateTime u(t.date(), QTime(t.time().hour(), 0), Qt::UTC);
        return u;
    };
    const int64_t hours = toHour(forecastLocal).secsTo(toHour(nowLocal)) / 3600;
    // The absolute value makes a forecast too far ahead stale as well. A difference of 23 hours is
    // still current, 24 is not.
    return std::llabs(hours) > 23;
}

QString ETISStaleNote()
{
    return QStringLiteral("NOTE - The Evac Transportation Information System ") +
           QStringLiteral(
               " data contained in the downloaded ETIS file LATEST.TRF does not reflect current conditions. "
               " The ETIS Model is only run when ") +
           QStringLiteral(" a major storm (Cat 3 or higher) causes a multi-state evacuation. ");
}

QString ETISTableSizeMessage()
{
    return QStringLiteral("Your ETIS road network description file (etistabl.dat) is not the latest. ") +
           QStringLiteral("See ") + QStringLiteral("the distribution server's ETIS page") +
           QStringLiteral("  for instructions on updating") + QStringLiteral(" your ETIS description file");
}

QString ETISTrafficLoadError(const QString& path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" could not be found or loaded");
}

// Returns false, after one message, if the file is missing, damaged or does not fit; true means
// the forecast is stored, even if a warning was shown. nowLocal serves only the test for a stale
// forecast.
bool LoadETISTrafficFile(TrafficState& traffic, CoreState& core, Reporter& reporter, const QDateTime& nowLocal)
{
    const QString path = ETISFilePath(core.AppDir, QStringLiteral("latest.trf"));
    const auto bytes = ReadFileBytes(path);
    std::optional<ETISForecast> f;
    if (bytes)
        f = ParseETISTrafficFile(*bytes);
    // The file is checked against the network, and its time read, before
    // anything is stored, so that a forecast made for another network (or
    // one whose time cannot be read) changes nothing.
    bool fits = f.has_value();
    // The segment count is passed on only while the network is marked as loaded.
    if (f && ETISForecastFault(
                 *f, traffic.ETISTablesLoaded == -1 ? std::optional<int>(traffic.ETISRoadSegCount()) : std::nullopt))
        fits = false;
    std::optional<ETISLocalTime> local;
    const Config2Settings& c2 = core.Settings.Config2;
    // A forecast with just one of the two texts counts as untimed, like one with neither.
    const bool timed = f && !f->DateText.isEmpty() && !f->TimeText.isEmpty();
    if (timed) {
        local = ETISForecastLocalTime(f->DateText, f->TimeText, c2.TimeZoneCode, c2.UserTZOffset, c2.UserTZLabel);
        // Also refuses the file when the settings give no usable time zone, though the forecast
        // itself may be sound.
        if (!local)
            fits = false;
    }
    if (!fits) {
        reporter.Message(ETISTrafficLoadError(path), MsgIcon::Exclamation);
        return false;
    }

    // From here f surely holds a value, because fits starts out false without one, and no later
    // step returns false.
    traffic.ETISExpectedTableSize = f->ExpectedTableSize;
    traffic.ETISStateFlows = std::move(f->StateFlows);
    traffic.ETISReversals = std::move(f->Reversals);
    traffic.ETISClosures = std::move(f->Closures);
    traffic.ETISEvacCounties = std::move(f->EvacCounties);
    traffic.ETISCountStations = std::move(f->CountStations);
    // The cast loses nothing, as the section's count was itself read as 16 bits.
    traffic.ETISSegTrafficCount = static_cast<int16_t>(f->SegTraffic.size());
    // Every road shows this forecast: one the file does not list carries no
    // congestion, rather than what an older forecast gave it.
    for (ETISRoadSegRec& seg : traffic.ETISRoadSegs) {
        seg.Congestion = 0;
        seg.EstVolume = 0;
        seg.Closed = 0;
    }
    // Must run after the reset above, which would otherwise wipe these values. If a position is
    // listed twice, the later record wins.
    for (const ETISSegTraffic& s : f->SegTraffic) {
        // Skips the one position past the end that ETISForecastFault lets through. Using it as an
        // index would reach outside the vector.
        if (s.Position >= traffic.ETISRoadSegCount())
            continue;
        ETISRoadSegRec& seg = traffic.ETISRoadSegs[static_cast<size_t>(s.Position)];
        seg.Congestion = s.Congestion;
        seg.EstVolume = s.EstVolume;
        seg.Closed = s.Closed;
    }

    // Without a time there is nothing to caption or to test for age, so the captions and zone
    // offsets stay as they were, and the table size is not compared.
    if (!timed) {
        traffic.ETISTrafficLoaded = -1;
        return true;
    }
    if (const auto zone = TimeZoneRow(c2.TimeZoneCode, c2.UserTZOffset, c2.UserTZLabel)) {
        core.Time.TZStdOffset = zone->StdOffset;
        core.Time.TZDstOffset = zone->DstOffset;
    }
    // local is set here: a timed forecast whose time could not be converted was refused above.
    if (ETISForecastIsStale(local->Time, nowLocal))
        reporter.Message(ETISStaleNote());
    const QFileInfo table(ETISFilePath(core.AppDir, QStringLiteral("etistabl.dat")));
    // The forecast states the byte size of the road table it expects. A difference is only
    // reported, since the positions have already been checked.
    if (table.exists() && table.size() != traffic.ETISExpectedTableSize)
        reporter.Message(ETISTableSizeMessage());
    traffic.ETISCaptionDate = ETISCaptionDateText(local->Time);
    traffic.ETISCaptionTime = ETISCaptionTimeText(local->Time, local->Label);
    // Set last, when the values and the captions are both in place.
    traffic.ETISTrafficLoaded = -1;
    return true;
}
