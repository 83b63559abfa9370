#pragma once
// Readers of the geography files of the program folder (land.dat, water.dat,
// states.dat, counties.dat, names.dat; the South Pacific set landspac.dat,
// water.dat, statspac.dat, counties.dat, namespac.dat).
//
// The five files of a set are read into a new set and checked; only a set
// read whole replaces the one in memory, so a damaged or missing file never
// leaves half of one basin's geography mixed with another's. The first
// failure is reported as "The file <path> could not be loaded or had errors"
// and the previous set stays as it was.

#include <optional>
#include <vector>

#include <QString>

#include "basemap/GeographySet.h"

struct MapState;
class Reporter;

// Limits of a good file.
inline constexpr int kMaxGeoRecords = 32767;  // points of a water, state, county-outline file; names; land polygons
inline constexpr int kMaxPolyPoints = 32767;  // points of one polygon or polyline

enum class GeoFileKind { Polygons, CountyOutlines, Names };

// Reads one polygon or polyline file (land, water, state: Polygons; the
// county outlines: CountyOutlines). isLand selects the land file's limits
// (at most kMaxGeoRecords polygons, any number of points). Nullopt on any
// fault: missing file, unreadable or missing item, no start flag on the
// first point, a start-flag count that differs from the header's polygon
// count, a count below 1, a polygon above kMaxPolyPoints, a file above the
// limits. countyCount receives the county-outline header's first value.
std::optional<PolySet> ReadGeoPolyFile(const QString& path, GeoFileKind kind, bool isLand,
                                       int32_t* countyCount = nullptr);
// Reads a name file; names cut or padded to 20 characters.
std::optional<std::vector<PlaceNameRec>> ReadGeoNameFile(const QString& path);

// Reads a whole set from appDir; on failure *failedPath names the file.
std::optional<GeographySet> ReadGeographySet(const QString& appDir, bool southPacific, QString* failedPath);

// The standard set (every basin but the South Pacific) and the South Pacific
// set into map.Geo. True when the set was read whole; false after the
// message, with map.Geo unchanged.
bool LoadMapFiles(MapState& map, const QString& appDir, Reporter& reporter);
bool LoadSPacMapFiles(MapState& map, const QString& appDir, Reporter& reporter);
// A set read beforehand (ReadGeographySet) into map.Geo as the two above
// do; without one, failedPath is named in their message.
bool InstallGeographySet(MapState& map, std::optional<GeographySet> set, const QString& failedPath, Reporter& reporter);

// The geography part of applying a basin: from basin 5 to another basin the
// standard set is loaded, from another basin to 5 the South Pacific set;
// between two other basins nothing is loaded (the set in memory is the one
// the basin needs, whoever loaded it). Records the basin as applied
// (map.AppliedBasin) and sets the basin's zoom limits.
void ApplyBasinGeography(MapState& map, int basin, const QString& appDir, Reporter& reporter);

// The water stretches of the 5-degree grid lines of a set, from its land
// polygons: northern parallels 5..50 N and meridians 50..130 and 215..250
// (west-positive) between the equator and 55 N; southern parallels 5..50 S
// and meridians 185..250 between 55 S and the equator. Ends rounded to two
// decimals; stretches reaching the basin's limits open to the map edge.
GridTables DeriveGridTables(const PolySet& land, bool southPacific);
