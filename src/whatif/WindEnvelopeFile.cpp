/*
 * Turns the three region files into the point arrays and the selection catalogue of
 * WindEnvelopeData. Each file is a flat run of items: a point total, then groups of wind, speed,
 * contour and point count, followed by latitude and longitude pairs. A bad or missing item travels
 * up as an empty optional through Number, Int16 and ParseWindEnvelopeFile, until LoadMEOWFiles
 * reports the file and goes on to the next. Nothing of a region is stored before its file has
 * parsed and its catalogue entries are known to fit.
 */
#include "whatif/WindEnvelopeFile.h"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"

namespace {

// The items of the stream: split at commas and line ends, blanks trimmed.
// Empty items (blank lines, a comma at a line end) are passed over.
class ItemStream {
public:
    explicit ItemStream(const QByteArray& bytes) : bytes_(bytes) {}

    std::optional<QByteArray> Next()
    {
        while (pos_ < bytes_.size()) {
            qsizetype end = pos_;
            while (end < bytes_.size() && bytes_[end] != ',' && bytes_[end] != '\r' && bytes_[end] != '\n')
                ++end;
            QByteArray item = bytes_.mid(pos_, end - pos_).trimmed();
            // Steps over the separator; at the end of the data this goes past size(), which ends
            // the loop. In a CR LF pair the gap between the two is an empty item and is skipped.
            pos_ = end + 1;
            if (!item.isEmpty())
                return item;
        }
        return std::nullopt;
    }

private:
    // Only a reference, so the bytes must outlive the stream.
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

std::optional<double> Number(ItemStream& in)
{
    const std::optional<QByteArray> item = in.Next();
    if (!item)
        return std::nullopt;
    bool ok = false;
    const double v = item->toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A 16-bit integer item; a fraction is rounded as an integer store rounds it.
std::optional<int16_t> Int16(ItemStream& in)
{
    const std::optional<double> v = Number(in);
    if (!v)
        return std::nullopt;
    // Rounded before the range test: 2.5 becomes 2, while 32767.5 becomes 32768 and is refused.
    const int64_t r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

struct RegionInfo {
    int16_t basin;
    const char* file;
};
// This order is the catalogue order, and it decides which file fails when the 60 entries run out.
constexpr RegionInfo kRegions[] = {{kMEOWGulf, "gulf.mew"}, {kMEOWSoutheast, "se.mew"}, {kMEOWNortheast, "ne.mew"}};

// Last k characters of two blanks and the number with its sign blank.
QString InColumns(int v, int k)
{
    // With k = 2, a speed of 5 keeps one leading blank and 10 fills both columns.
    return (QStringLiteral("  ") + SignedNumText(v)).right(k);
}

int Mph(int kt)
{
    // 34 kt is 39.127 and gives 39 mph; 110 kt is 126.588 and gives 127.
    return static_cast<int>(RoundHalfEven(kt * 1.1508));
}

}  // namespace

std::optional<WindEnvelopeRegion> ParseWindEnvelopeFile(const QByteArray& bytes)
{
    ItemStream in(bytes);
    const std::optional<int16_t> total = Int16(in);
    // A total of 0 is accepted and gives an empty region.
    if (!total || *total < 0)
        return std::nullopt;
    WindEnvelopeRegion r;
    r.Points.reserve(static_cast<size_t>(*total));
    std::set<std::tuple<int16_t, int16_t, int16_t>> groups;
    while (static_cast<int>(r.Points.size()) < *total) {
        // Separate statements keep the four reads in file order, which the arguments of a single
        // call would not guarantee.
        const std::optional<int16_t> wind = Int16(in);
        const std::optional<int16_t> speed = Int16(in);
        const std::optional<int16_t> contour = Int16(in);
        const std::optional<int16_t> m = Int16(in);
        if (!wind || !speed || !contour || !m || *m < 0 || *contour < 1 || *contour > kMEOWClasses)
            return std::nullopt;
        // Contours are found by their three attributes: a second group of
        // the same envelope and class would be drawn as one polygon with it.
        if (!groups.insert({*wind, *speed, *contour}).second)
            return std::nullopt;
        // An envelope is listed through its contour-1 group, and the duplicate test above keeps it
        // to one entry. Without such a group its points are stored but it gets no catalogue entry.
        if (*contour == 1)
            r.Envelopes.push_back({*wind, *speed});
        r.MaxContour = std::max(r.MaxContour, *m);
        for (int k = 0; k < *m && static_cast<int>(r.Points.size()) < *total; ++k) {
            const std::optional<double> lat = Number(in);
            const std::optional<double> lon = Number(in);
            if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 360)
                return std::nullopt;
            r.Points.push_back(
                MEOWPointRec{static_cast<float>(*lat), static_cast<float>(*lon), *wind, *speed, *contour});
        }
    }
    return r;
}

QString MEOWCatalogueId(int basin, int maxWind, int fwdSpeed)
{
    // Zero padding gives fixed widths: wind 65 and speed 5 in the Gulf make GULF06505. Winds of
    // two or three digits and speeds of one or two fill the 9 characters.
    const char* prefix = basin == kMEOWGulf ? "GULF" : basin == kMEOWSoutheast ? "SEUS" : "NEUS";
    return QString::fromLatin1(prefix) + (QStringLiteral("0") + QString::number(maxWind)).right(3) +
           (QStringLiteral("0") + QString::number(fwdSpeed)).right(2);
}

QString MEOWCatalogueTitle(int basin, int maxWind, int fwdSpeed)
{
    if (basin == kMEOWGulf)
        return QStringLiteral("Gulf Coast Approach -     Max Wind ") + InColumns(maxWind, 3) + QStringLiteral("kt (") +
               InColumns(Mph(maxWind), 3) + QStringLiteral("mph)") + QStringLiteral("     Forward Spd ") +
               InColumns(fwdSpeed, 2) + QStringLiteral("kt (") + InColumns(Mph(fwdSpeed), 2) + QStringLiteral("mph)");
    const QString lead = basin == kMEOWSoutheast ? QStringLiteral("SE U.S.Coast Approach -   Max Wind ")
                                                 : QStringLiteral("NE U.S.Coast Approach -   Max Wind ");
    // Unlike in the Gulf title, the numbers are not cut to columns here, so the text length
    // follows their digits.
    return lead + SignedNumText(maxWind) + QStringLiteral("kt (") + SignedNumText(Mph(maxWind)) +
           QStringLiteral("mph)") + QStringLiteral("     Forward Spd ") + SignedNumText(fwdSpeed) +
           QStringLiteral("kt (") + SignedNumText(Mph(fwdSpeed)) + QStringLiteral("mph)");
}

void LoadMEOWFiles(WindEnvelopeData& data, const QString& appDir, Reporter& reporter)
{
    // The selection survives a reload; everything else is reset, so the catalogue is built afresh
    // from entry 1.
    const int16_t basin = data.MEOWBasin, wind = data.MEOWMaxWind, speed = data.MEOWFwdSpeed;
    data = WindEnvelopeData{};
    data.MEOWBasin = basin;
    data.MEOWMaxWind = wind;
    data.MEOWFwdSpeed = speed;
    for (const RegionInfo& info : kRegions) {
        const QString path = ResolveAppPath(appDir, QString::fromLatin1(info.file));
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        std::optional<WindEnvelopeRegion> region = bytes ? ParseWindEnvelopeFile(*bytes) : std::nullopt;
        // A region is taken whole or not at all: half a region would draw
        // truncated polygons as if they were the envelope. Entries beyond
        // the catalogue's 60 fail the file they stand in. One bad or missing
        // file takes nothing from the regions of the others.
        if (!region || data.MEOWCount + static_cast<int>(region->Envelopes.size()) > kMEOWCatalogueSize) {
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be loaded or had errors"),
                             MsgIcon::Exclamation);
            // Nothing of this region has been written yet, so its array stays empty and its count
            // 0. After 40 entries a file of 30 fails, but a following one of 15 still fits.
            continue;
        }
        // Counting up before the store leaves entry 0 blank; the title is padded or cut to exactly
        // 90 characters.
        for (const auto& [w, s] : region->Envelopes) {
            ++data.MEOWCount;
            data.MEOWIds[static_cast<size_t>(data.MEOWCount)] = MEOWCatalogueId(info.basin, w, s);
            data.MEOWTitles[static_cast<size_t>(data.MEOWCount)] =
                MEOWCatalogueTitle(info.basin, w, s).leftJustified(kMEOWTitleLength, ' ', true);
        }
        // Taken before the move below gives the vector away. The cast loses nothing, because
        // parsing stops at a total that is itself a 16-bit value.
        const auto count = static_cast<int16_t>(region->Points.size());
        if (info.basin == kMEOWGulf) {
            data.MEOWGulfPoints = std::move(region->Points);
            data.MEOWGulfCount = count;
            data.MEOWGulfMaxContour = region->MaxContour;
        } else if (info.basin == kMEOWSoutheast) {
            data.MEOWSEPoints = std::move(region->Points);
            data.MEOWSECount = count;
            data.MEOWSEMaxContour = region->MaxContour;
        } else {
            data.MEOWNEPoints = std::move(region->Points);
            data.MEOWNECount = count;
            data.MEOWNEMaxContour = region->MaxContour;
        }
    }
}
