/*
 * Reads the road network and the route shields from their files, item by item, and puts them into
 * the traffic state. LoadETISTables drives it: each file is parsed into a result of its own, which
 * is moved into the shared state only once the whole parse has succeeded. Segments refer to their
 * points by index, so the two vectors must be replaced together. The network comes first, because
 * without it the shields are not read at all.
 */
#include "traffic/ETISTables.h"

#include <algorithm>
#include <cmath>

#include <QDir>

#include "core/AppPaths.h"
#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"
#include "core/SampleMark.h"

namespace {

// Reserving more than this up front for a stated point total would let a
// damaged count claim gigabytes; beyond it the store grows as points arrive.
constexpr int32_t kReserveLimit = 1 << 20;

// Turns an optional item into a bool so that reads can be chained with ||, stopping at the first
// failure. On failure out keeps its value.
template <class T>
bool Get(std::optional<T> v, T& out)
{
    if (!v)
        return false;
    out = *v;
    return true;
}

bool GetText(ItemReader& r, QString& out, int width)
{
    auto t = r.Text();
    if (!t)
        return false;
    out = FixedWidth(*t, width);
    return true;
}

bool GetSingle(ItemReader& r, float& out)
{
    auto v = r.Real();
    // The bound lies just under the largest float. Converting a double beyond the float range
    // would be undefined.
    if (!v || std::abs(*v) > 3.4e38)
        return false;
    out = static_cast<float>(*v);
    return true;
}

}  // namespace

QString ETISFilePath(const QString& appDir, const QString& fileName)
{
    return ResolveAppPath(appDir, QStringLiteral("etis/") + fileName);
}

std::optional<ETISNetwork> ParseETISNetwork(const QByteArray& bytes)
{
    ItemReader r(bytes);
    int16_t n = 0;
    int32_t p = 0;
    // Negative counts must be refused before the resize, where the cast to size_t would turn them
    // into enormous sizes. The 16-bit count keeps the segments to 32767 at most.
    if (!Get(r.Int16(), n) || !Get(r.Int32(), p) || n < 0 || p < 0)
        return std::nullopt;
    ETISNetwork net;
    net.PointCount = p;
    net.Segs.resize(static_cast<size_t>(n));
    // A stated total of 5000 reserves 5001 points. A total of 100 million reserves just 1048577.
    net.Points.reserve(static_cast<size_t>(std::min(p, kReserveLimit)) + 1);
    // The store holds P + 1 points: one spare after the stated total.
    const int64_t room = static_cast<int64_t>(p) + 1;
    for (ETISRoadSegRec& s : net.Segs) {
        // The order of these reads is the record layout in the file. Moving one would shift every
        // item after it.
        if (!Get(r.Int16(), s.SegNumber) || !GetText(r, s.SegID, 9) || !GetText(r, s.RoadName, 50) ||
            !GetText(r, s.Direction, 1) || !Get(r.Int16(), s.SpeedLimit) || !GetText(r, s.RoadType, 10) ||
            !Get(r.Int16(), s.Extra1) || !Get(r.Int32(), s.ServiceVolume) || !GetText(r, s.Extra2, 10) ||
            !GetText(r, s.State, 2) || !GetText(r, s.Extra3, 2) || !GetText(r, s.Extra4, 2) ||
            !Get(r.Int16(), s.OfficialRoute) || !Get(r.Int16(), s.PointCount))
            return std::nullopt;
        if (s.PointCount < 0)
            return std::nullopt;
        if (MarksSample(s.RoadName) || MarksSample(s.SegID))
            net.Sample = true;
        // Taken before the segment's own points are added: runs of 3 and 2 points start at 0 and
        // 3.
        s.FirstPoint = static_cast<int32_t>(net.Points.size());
        // Tested before any pair is read, and in 64 bits so the sum cannot overflow. With a stated
        // total of 5 there is room for 6: a run starting at 5 may hold one point, not two.
        if (s.FirstPoint + static_cast<int64_t>(s.PointCount) > room)
            return std::nullopt;
        for (int k = 0; k < s.PointCount; ++k) {
            ETISRoadPointRec pt;
            if (!GetSingle(r, pt.Lat) || !GetSingle(r, pt.Lon))
                return std::nullopt;
            net.Points.push_back(pt);
        }
    }
    // Fewer points than stated are accepted, so PointCount can differ from the size of Points.
    return net;
}

std::optional<std::vector<ETISRoadShieldRec>> ParseETISShields(const QByteArray& bytes)
{
    ItemReader r(bytes);
    int16_t s = 0;
    if (!Get(r.Int16(), s) || s < 0)
        return std::nullopt;
    std::vector<ETISRoadShieldRec> shields(static_cast<size_t>(s));
    for (ETISRoadShieldRec& k : shields) {
        if (!Get(r.Int16(), k.Extra1) || !GetText(r, k.RouteType, 2) || !GetText(r, k.RouteNumber, 10) ||
            !GetSingle(r, k.Lat) || !GetSingle(r, k.Lon))
            return std::nullopt;
    }
    return shields;
}

QString ETISDescriptionErrorText(const QString& path)
{
    return kETISDescriptionError + QStringLiteral(" ") + QDir::toNativeSeparators(path);
}

bool LoadETISTables(TrafficState& traffic, const QString& appDir, Reporter& reporter)
{
    const QString tablePath = ETISFilePath(appDir, QStringLiteral("etistabl.dat"));
    const auto tableBytes = ReadFileBytes(tablePath);
    std::optional<ETISNetwork> net;
    if (tableBytes)
        net = ParseETISNetwork(*tableBytes);
    if (!net) {
        // Nothing of a damaged file is kept: the next Traffic command tries
        // again from the start.
        reporter.Message(ETISDescriptionErrorText(tablePath));
        return false;
    }
    traffic.ETISRoadSegs = std::move(net->Segs);
    traffic.ETISRoadPoints = std::move(net->Points);
    traffic.ETISRoadPointCount = net->PointCount;
    traffic.ETISSampleNetwork = net->Sample;
    // Must follow the move of the points, since the size is taken from the new store.
    traffic.ETISRoadPixels.assign(traffic.ETISRoadPoints.size(), QPoint());
    // LoadETISTrafficFile tests for this -1 before it trusts the segment count. It is set before
    // the shields are read, so a failure there does not undo it.
    traffic.ETISTablesLoaded = -1;

    const QString logoPath = ETISFilePath(appDir, QStringLiteral("etislogo.dat"));
    const auto logoBytes = ReadFileBytes(logoPath);
    std::optional<std::vector<ETISRoadShieldRec>> shields;
    if (logoBytes)
        shields = ParseETISShields(*logoBytes);
    if (!shields) {
        // The congestion map works without shields.
        reporter.Message(ETISDescriptionErrorText(logoPath));
        return true;
    }
    traffic.ETISRoadShields = std::move(*shields);
    return true;
}
