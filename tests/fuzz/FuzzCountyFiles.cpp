// The county table (ctyedges.dat), the county outlines (counties.dat), the
// county rings (ctyrings.dat) and the place names, from the same input, and
// from copies of it with edge numbers (1e308, -0, nan, inf, 99999999999, ...)
// in its numeric fields.

#include "FuzzSupport.h"
#include "basemap/CountyConfig.h"
#include "basemap/CountyOutline.h"
#include "basemap/GeographyLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WithEdgeNumbers(fuzz::Bytes(data, size), [](const QByteArray& bytes) {
        const QString path = fuzz::WriteInput(QStringLiteral("input.dat"), bytes);
        (void)ReadCtyEdges(path);
        int32_t countyCount = 0;
        (void)ReadGeoPolyFile(path, GeoFileKind::CountyOutlines, false, &countyCount);
        // The shipped table's size, and the size the input itself claims.
        (void)ReadCountyRingFile(path, 1289);
        (void)ReadCountyRingFile(path, countyCount);
        (void)ReadGeoPolyFile(path, GeoFileKind::Polygons, true);
        (void)ReadGeoNameFile(path);
    });
    return 0;
}
