"""TopoJSON reading: quantized, delta-encoded arcs turned into rings of
(lat, wlon) points, longitudes west-positive 0..360 as the program's map uses.
"""

import json


def west_lon(lon):
    """East-positive -180..180 to west-positive 0..360 (90 W is 90, 170 E is 190)."""
    w = -lon
    if w < 0.0:
        w += 360.0
    return w


def unwrap(pts):
    """Keeps a line continuous where it crosses the Greenwich meridian, the
    seam of west-positive longitudes: 359.9 after 0.1 becomes -0.1, so no
    edge runs the long way round the globe (clipping then cuts it cleanly)."""
    out = []
    shift = 0.0
    prev = None
    for lat, lon in pts:
        if prev is not None:
            d = lon + shift - prev
            if d > 180.0:
                shift -= 360.0
            elif d < -180.0:
                shift += 360.0
        v = lon + shift
        out.append((lat, round(v, 5)))
        prev = v
    return out


class Topology:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        t = self.doc.get("transform")
        self.arcs = []
        for arc in self.doc["arcs"]:
            pts = []
            x = y = 0
            for p in arc:
                if t:
                    x += p[0]
                    y += p[1]
                    lon = x * t["scale"][0] + t["translate"][0]
                    lat = y * t["scale"][1] + t["translate"][1]
                else:
                    lon, lat = p[0], p[1]
                pts.append((round(lat, 5), round(west_lon(lon), 5)))
            self.arcs.append(unwrap(pts))

    def geometries(self, obj):
        o = self.doc["objects"][obj]
        if o["type"] == "GeometryCollection":
            return o["geometries"]
        return [o]

    def arc_points(self, index):
        if index >= 0:
            return self.arcs[index]
        return list(reversed(self.arcs[~index]))

    def ring(self, arc_indexes):
        """Joins the arcs of one ring; consecutive arcs share their end point."""
        pts = []
        for a in arc_indexes:
            p = self.arc_points(a)
            if pts:
                pts.extend(p[1:])
            else:
                pts.extend(p)
        return unwrap(pts)

    def polygons(self, geom):
        """List of polygons, each a list of rings (first the outer ring, then holes)."""
        if geom["type"] == "Polygon":
            return [[self.ring(r) for r in geom["arcs"]]]
        if geom["type"] == "MultiPolygon":
            return [[self.ring(r) for r in poly] for poly in geom["arcs"]]
        return []

    @staticmethod
    def arc_ids(geom):
        """Every arc index (as a non-negative index) used by a polygon geometry."""
        out = []
        if geom["type"] == "Polygon":
            rings = geom["arcs"]
        elif geom["type"] == "MultiPolygon":
            rings = [r for poly in geom["arcs"] for r in poly]
        else:
            rings = []
        for r in rings:
            for a in r:
                out.append(a if a >= 0 else ~a)
        return out
