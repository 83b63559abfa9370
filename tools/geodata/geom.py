"""Plane geometry on (lat, wlon) points in degrees.

Distances are in degrees of latitude, with longitude differences scaled by the
cosine of the latitude, which is close enough for choosing points inside a
county or snapping a breakpoint to its coast.
"""

import math


def inside_ring(pt, ring):
    """Even-odd point-in-ring test."""
    y, x = pt
    c = False
    n = len(ring)
    j = n - 1
    for i in range(n):
        yi, xi = ring[i]
        yj, xj = ring[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                c = not c
        j = i
    return c


def inside_polygons(pt, polys):
    """Inside any polygon (outer ring minus its holes)."""
    for rings in polys:
        if inside_ring(pt, rings[0]) and not any(inside_ring(pt, h) for h in rings[1:]):
            return True
    return False


def seg_dist(p, a, b, k):
    """Distance from p to segment a-b; k scales longitude differences."""
    ay, ax = a[0], a[1] * k
    by, bx = b[0], b[1] * k
    py, px = p[0], p[1] * k
    dy, dx = by - ay, bx - ax
    L = dx * dx + dy * dy
    if L == 0.0:
        t = 0.0
    else:
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    qy, qx = ay + t * dy, ax + t * dx
    return math.hypot(px - qx, py - qy)


def boundary_dist(p, rings):
    k = math.cos(math.radians(p[0]))
    best = 1e9
    for r in rings:
        for i in range(len(r) - 1):
            d = seg_dist(p, r[i], r[i + 1], k)
            if d < best:
                best = d
    return best


def ring_area(ring):
    """Signed area in square degrees (positive counter-clockwise in lon-east/lat-north)."""
    s = 0.0
    n = len(ring)
    for i in range(n):
        y1, x1 = ring[i]
        y2, x2 = ring[(i + 1) % n]
        # west-positive longitude mirrors the plane, so flip the sign back
        s += (-x1) * y2 - (-x2) * y1
    return s / 2.0


def bbox(points):
    lats = [p[0] for p in points]
    lons = [p[1] for p in points]
    return min(lats), max(lats), min(lons), max(lons)


def clip_ring(ring, box):
    """Sutherland-Hodgman clip of a closed ring to box (lat0, lat1, lon0, lon1)."""
    lat0, lat1, lon0, lon1 = box

    def clip(pts, inside, cross):
        out = []
        n = len(pts)
        for i in range(n):
            cur = pts[i]
            prev = pts[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        return out

    def at_lat(v):
        return lambda a, b: (v, a[1] + (v - a[0]) * (b[1] - a[1]) / (b[0] - a[0]))

    def at_lon(v):
        return lambda a, b: (a[0] + (v - a[1]) * (b[0] - a[0]) / (b[1] - a[1]), v)

    pts = ring[:-1] if len(ring) > 1 and ring[0] == ring[-1] else list(ring)
    pts = clip(pts, lambda p: p[0] >= lat0, at_lat(lat0))
    if pts:
        pts = clip(pts, lambda p: p[0] <= lat1, at_lat(lat1))
    if pts:
        pts = clip(pts, lambda p: p[1] >= lon0, at_lon(lon0))
    if pts:
        pts = clip(pts, lambda p: p[1] <= lon1, at_lon(lon1))
    if len(pts) < 3:
        return []
    pts = [(round(p[0], 5), round(p[1], 5)) for p in pts]
    pts.append(pts[0])
    return pts


def box_overlaps(bb, box):
    return not (bb[1] < box[0] or bb[0] > box[1] or bb[3] < box[2] or bb[2] > box[3])


def simplify(points, tol):
    """Douglas-Peucker; keeps both ends."""
    if len(points) < 3 or tol <= 0:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        if j <= i + 1:
            continue
        k = math.cos(math.radians(points[i][0]))
        best, idx = -1.0, -1
        for m in range(i + 1, j):
            d = seg_dist(points[m], points[i], points[j], k)
            if d > best:
                best, idx = d, m
        if best > tol:
            keep[idx] = True
            stack.append((i, idx))
            stack.append((idx, j))
    return [p for p, f in zip(points, keep) if f]


def scan_intervals(lat, rings):
    """Interior intervals of the rings (even-odd) along one latitude."""
    xs = []
    for r in rings:
        for i in range(len(r) - 1):
            (y1, x1), (y2, x2) = r[i], r[i + 1]
            if (y1 > lat) != (y2 > lat):
                xs.append(x1 + (lat - y1) * (x2 - x1) / (y2 - y1))
    xs.sort()
    return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]


def interior_candidates(rings, rows=24, per_interval=5):
    """Points strictly inside the rings on a set of scan lines, each with its
    distance to the boundary: (dist, (lat, lon))."""
    lat0, lat1, _, _ = bbox([p for r in rings for p in r])
    out = []
    for i in range(rows):
        lat = lat0 + (lat1 - lat0) * (i + 0.5) / rows
        for a, b in scan_intervals(lat, rings):
            for j in range(per_interval):
                lon = a + (b - a) * (j + 0.5) / per_interval
                p = (lat, lon)
                out.append((boundary_dist(p, rings), p))
    return out


def best_interior(rings):
    """The scan-line point farthest from the boundary: a point well inside
    even a concave or ring-shaped outline, unlike the centroid."""
    cands = interior_candidates(rings, rows=32, per_interval=7)
    if not cands:
        r = rings[0]
        return r[0]
    d, p = max(cands)
    # refine around the winner on a finer local grid
    step = max(d, 1e-4) / 2
    for _ in range(3):
        for dy in (-step, 0, step):
            for dx in (-step, 0, step):
                q = (p[0] + dy, p[1] + dx)
                if inside_polygons(q, [rings]):
                    dq = boundary_dist(q, rings)
                    if dq > d:
                        d, p = dq, q
        step /= 2
    return p


def polyline_length(pts):
    s = 0.0
    for i in range(len(pts) - 1):
        k = math.cos(math.radians(pts[i][0]))
        s += math.hypot(pts[i + 1][0] - pts[i][0], (pts[i + 1][1] - pts[i][1]) * k)
    return s


def seg_intersect(p1, p2, q1, q2):
    """Parameter t along p1-p2 where it crosses q1-q2, or None."""
    d1y, d1x = p2[0] - p1[0], p2[1] - p1[1]
    d2y, d2x = q2[0] - q1[0], q2[1] - q1[1]
    den = d1x * d2y - d1y * d2x
    if den == 0:
        return None
    ey, ex = q1[0] - p1[0], q1[1] - p1[1]
    t = (ex * d2y - ey * d2x) / den
    u = (ex * d1y - ey * d1x) / den
    if 0.0 <= t <= 1.0 and 0.0 <= u <= 1.0:
        return t
    return None


class EdgeGrid:
    """Buckets of coastline edges by cell for ray and nearest-point queries."""

    def __init__(self, rings, cell=0.25):
        self.cell = cell
        self.cells = {}
        for r in rings:
            for i in range(len(r) - 1):
                a, b = r[i], r[i + 1]
                y0, y1 = sorted((a[0], b[0]))
                x0, x1 = sorted((a[1], b[1]))
                for cy in range(int(math.floor(y0 / cell)), int(math.floor(y1 / cell)) + 1):
                    for cx in range(int(math.floor(x0 / cell)), int(math.floor(x1 / cell)) + 1):
                        self.cells.setdefault((cy, cx), []).append((a, b))

    def edges_near(self, y0, y1, x0, x1):
        c = self.cell
        seen = set()
        for cy in range(int(math.floor(min(y0, y1) / c)), int(math.floor(max(y0, y1) / c)) + 1):
            for cx in range(int(math.floor(min(x0, x1) / c)), int(math.floor(max(x0, x1) / c)) + 1):
                for e in self.cells.get((cy, cx), ()):
                    if id(e) not in seen:
                        seen.add(id(e))
                        yield e

    def first_hit(self, p1, p2):
        """First crossing of a coastline edge going from p1 towards p2."""
        best = None
        for a, b in self.edges_near(p1[0], p2[0], p1[1], p2[1]):
            t = seg_intersect(p1, p2, a, b)
            if t is not None and (best is None or t < best):
                best = t
        if best is None:
            return None
        return (p1[0] + (p2[0] - p1[0]) * best, p1[1] + (p2[1] - p1[1]) * best)

    def nearest(self, p, radius=0.5):
        k = math.cos(math.radians(p[0]))
        best, bp = 1e9, None
        for a, b in self.edges_near(p[0] - radius, p[0] + radius, p[1] - radius / k, p[1] + radius / k):
            for q in (a, b):
                d = math.hypot(q[0] - p[0], (q[1] - p[1]) * k)
                if d < best:
                    best, bp = d, q
        return bp, best
