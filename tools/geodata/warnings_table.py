"""warnloc2.dat: the watch/warning breakpoints and the coast segments joining
them.

tables/breakpoints.csv lists every breakpoint in file order with
    area, chain, name, lat, lon_west, gazetteer key, radius
area is the watch/warning area (0 US coast, 1 Bahamas + Caribbean, 2 Mexico
+ Central and S. America, 3 East Pacific, 4 Central Pacific, 5 US bays +
sounds). chain says how the breakpoint's coast segment is cut:

- "X/R" or "X/L" (kind 1, continuous coast): breakpoints with the same chain
  X follow one another along one coast, with the sea on the Right or Left of
  the direction of travel. The segment of a breakpoint runs from it along
  the coast up to (not including) the next breakpoint of the chain. The coast
  points are found by casting rays from the sea towards the chord between
  the two breakpoints and keeping the first crossing with the coastline, so
  a segment follows the outer coast (barrier islands included) and does not
  wander up estuaries and sounds. A point that the straight step from the
  point before reaches only over land (more than COAST_WIDTH from any
  coast) is left out: the ray went round a peninsula or up a sound, and
  the stripe through it would cross the land in between.
- "X/R2" or "X/L2": the same cut, written as stand-alone segments (kind 2),
  for island chains such as the Florida Keys, where a warning covers every
  segment from its first to its last breakpoint.
- "island" (kind 2): the whole outline of the nearest island (or the stretch
  of it within radius degrees of the point, for a large one).
- "local" (kind 2): the stretch of the nearest coastline within radius
  degrees of the point.
- "water" (kind 2): the shore outline of a lake or bay, from
  tables/waters.csv by the breakpoint's name.

Each breakpoint's position is the gazetteer's when the key names a place the
gazetteer holds, else the typed coordinates.
"""

import math
import os

import geom
from dat import DatFile, num, text

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_NAME = 25
# Degrees a coast point may lie further inland than both its neighbours
# before it counts as a ray that went up a bay.
SPIKE = 0.06


def read_rows():
    rows = []
    with open(os.path.join(HERE, "tables", "breakpoints.csv"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = [c.strip() for c in line.split(",")]
            while len(cols) < 7:
                cols.append("")
            area, chain, name, lat, lon, key, radius = cols[:7]
            if len(name) > MAX_NAME:
                raise SystemExit(f"breakpoints.csv line {n}: name longer than {MAX_NAME}: {name}")
            rows.append({
                "area": int(area), "chain": chain, "name": name,
                "lat": float(lat), "lon": float(lon), "key": key,
                "radius": float(radius) if radius else (0.25 if "/" in chain else 0.5),
            })
    return rows


def town_names():
    """Breakpoints that are towns, for the place-name file (mixed case)."""
    out = []
    for r in read_rows():
        parts = r["key"].split("|")
        if r["area"] != 0 or len(parts) < 2 or parts[1] != "US":
            continue
        out.append((r["key"].split("|")[0], r["lat"], r["lon"]))
    return out


def coast_rings(us, world):
    from convert import CENSUS_LAND_COUNTRIES, STD_BOX
    rings = []
    for g in us.geometries("nation"):
        for poly in us.polygons(g):
            rings.append(poly[0])
    for g in world.geometries("countries"):
        if g.get("id") in CENSUS_LAND_COUNTRIES or g.get("id") == "010":
            continue
        for poly in world.polygons(g):
            r = poly[0]
            if geom.box_overlaps(geom.bbox(r), STD_BOX):
                rings.append(r)
    return rings


def dist(a, b):
    k = math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(a[0] - b[0], (a[1] - b[1]) * k)


def chain_cut(a, b, side, grid, off, reach, on_land):
    """Coast points from a towards b (b's own point not included). The first
    is the coast found from a itself, so a breakpoint named after an inland
    town or a river mouth starts its stripe on the coast; a itself when no
    coast is found."""
    L = dist(a, b)
    n = max(2, int(math.ceil(L / 0.02)))
    k = math.cos(math.radians((a[0] + b[0]) / 2))
    # unit chord direction in a plane with equal degree lengths
    dy = (b[0] - a[0]) / max(L, 1e-9)
    dx = (b[1] - a[1]) * k / max(L, 1e-9)
    # travel direction in map terms: east is -dx (west-positive longitudes);
    # the right-hand normal of (east, north) = (e, n) is (n, -e).
    e, nn = -dx, dy
    if side == "R":
        ne, nn2 = nn, -e
    else:
        ne, nn2 = -nn, e
    # back to (dlat, dwlon)
    s_lat, s_lon = nn2, -ne / k
    hits = []  # (hit, how far landward of the chord)
    for i in range(0, n):
        t = i / n
        q = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        # Start the ray over water: where the offset lands on an island or a
        # peninsula, reach further out, and give up on this sample when even
        # that is land (a hit from there could be an inland border).
        land = (q[0] - s_lat * reach, q[1] - s_lon * reach)
        h = None
        for f in (1.0, 2.0, 3.0):
            sea = (q[0] + s_lat * off * f, q[1] + s_lon * off * f)
            if not on_land(sea):
                h = grid.first_hit(sea, land)
                break
        if h is None:
            if i == 0:
                hits.append((a, 0.0))
            continue
        depth = (q[0] - h[0]) * s_lat + (q[1] - h[1]) * s_lon * k * k
        hits.append(((round(h[0], 4), round(h[1], 4)), depth))
    # A ray that slips through an inlet reaches the head of a bay or the
    # mainland behind a barrier island: drop such spikes so the segment
    # keeps to the outer coast.
    changed = True
    while changed and len(hits) > 2:
        changed = False
        for j in range(1, len(hits) - 1):
            if hits[j][1] > max(hits[j - 1][1], hits[j + 1][1]) + SPIKE:
                del hits[j]
                changed = True
                break
    pts = []
    for h, _ in hits:
        if not pts or (dist(h, pts[-1]) >= 0.004 and dist(h, b) >= 0.004):
            pts.append(h)
    return pts


# How near a coastline a point of a step may lie over land and still count
# as on the coast (degrees, about 0.6 nm): the generalised 1:10,000,000
# coast cuts capes and spits by that much, so a step between two points on
# it may clip a corner of land without leaving the coast.
COAST_WIDTH = 0.01


def shore_distance(p, grid, limit):
    """Distance in degrees from p to the nearest coastline edge, or limit
    when none is nearer."""
    k = math.cos(math.radians(p[0]))
    best = limit
    for a, b in grid.edges_near(p[0] - limit, p[0] + limit, p[1] - limit / k, p[1] + limit / k):
        ay, ax = a[0] - p[0], (a[1] - p[1]) * k
        by, bx = b[0] - p[0], (b[1] - p[1]) * k
        dy, dx = by - ay, bx - ax
        ll = dy * dy + dx * dx
        t = 0.0 if ll == 0 else max(0.0, min(1.0, -(ay * dy + ax * dx) / ll))
        best = min(best, math.hypot(ay + dy * t, ax + dx * t))
    return best


def crosses_land(a, b, grid, on_land):
    """Whether the straight step from a to b passes over land farther than
    COAST_WIDTH from every coast."""
    n = max(1, int(math.ceil(dist(a, b) / 0.005)))
    for i in range(1, n):
        t = i / n
        q = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        if shore_distance(q, grid, COAST_WIDTH) >= COAST_WIDTH and on_land(q):
            return True
    return False


def keep_off_land(pts, grid, on_land, end=None):
    """The points of a segment in their order along the coast, without
    those that a straight step reaches only over land: a ray that reached
    round a peninsula or up a sound finds coast behind it (the delta's
    marsh behind Breton Sound, Lake Borgne behind St. Bernard), and the
    stripe drawn through such a point crosses the land in between. end is
    the first point of the next segment of the chain, which the stripe
    joins: the join must keep off the land too. The first point stays, and
    the join (or else the segment's last point, or else the farthest point
    a path of clear steps reaches); of the points between, as many as such
    a path can keep."""
    nodes = list(pts) + ([end] if end is not None else [])
    steps = list(zip(nodes, nodes[1:]))
    if not any(crosses_land(a, b, grid, on_land) for a, b in steps):
        return list(pts)
    kept = [None] * len(nodes)  # most points on a path of clear steps from the first to point j
    back = [None] * len(nodes)
    kept[0] = 1
    for j in range(1, len(nodes)):
        for i in range(j - 1, -1, -1):
            if kept[i] is None or (kept[j] is not None and kept[i] + 1 <= kept[j]):
                continue
            if not crosses_land(nodes[i], nodes[j], grid, on_land):
                kept[j], back[j] = kept[i] + 1, i
    # The join when it can be kept clear, else the segment's own last
    # point, else the farthest point a clear path reaches.
    reached = [j for j in range(len(nodes)) if kept[j] is not None]
    last = len(nodes) - 1 if kept[-1] is not None else None
    if last is None and end is not None and kept[len(pts) - 1] is not None:
        last = len(pts) - 1
    if last is None:
        last = max(r for r in reached if r < len(pts))
    path, j = [], last
    while j is not None:
        path.append(j)
        j = back[j]
    return [nodes[k] for k in sorted(path) if k < len(pts)]


def nearest_ring(p, rings):
    best = (1e9, None, -1)
    k = math.cos(math.radians(p[0]))
    for r in rings:
        bb = geom.bbox(r)
        if p[0] < bb[0] - 3 or p[0] > bb[1] + 3 or p[1] < bb[2] - 3 or p[1] > bb[3] + 3:
            continue
        for j, q in enumerate(r):
            d = math.hypot(q[0] - p[0], (q[1] - p[1]) * k)
            if d < best[0]:
                best = (d, r, j)
    return best


def local_piece(p, rings, radius, whole_island=False):
    d, r, j = nearest_ring(p, rings)
    if r is None:
        return [p]
    if whole_island and all(dist(q, p) <= radius for q in r):
        return [(round(q[0], 4), round(q[1], 4)) for q in r]
    n = len(r) - 1  # closed ring: last point repeats the first
    lo = hi = j
    steps = 0
    while steps < n - 1 and dist(r[(lo - 1) % n], p) <= radius:
        lo -= 1
        steps += 1
    while steps < n - 1 and dist(r[(hi + 1) % n], p) <= radius:
        hi += 1
        steps += 1
    piece = [r[i % n] for i in range(lo, hi + 1)]
    if len(piece) < 2:
        piece = [r[j % n], r[(j + 1) % n]]
    return [(round(q[0], 4), round(q[1], 4)) for q in piece]


def load_waters():
    from convert import hand_waters
    return {name.upper(): pts for name, pts in hand_waters()}


def write_warnloc(path, us, world, gaz):
    rows = read_rows()
    for r in rows:
        pos = gaz.find(r["key"]) if r["key"] else None
        if pos:
            r["lat"], r["lon"] = pos
    names = [r["name"].upper() for r in rows]
    if len(set(names)) != len(names):
        dup = sorted({n for n in names if names.count(n) > 1})
        raise SystemExit(f"breakpoint names must be unique: {dup}")
    rings = coast_rings(us, world)
    grid = geom.EdgeGrid(rings)
    boxes = [(geom.bbox(r), r) for r in rings]

    def on_land(p):
        for bb, r in boxes:
            if bb[0] <= p[0] <= bb[1] and bb[2] <= p[1] <= bb[3] and geom.inside_ring(p, r):
                return True
        return False

    waters = load_waters()
    segs = []
    for i, r in enumerate(rows):
        p = (round(r["lat"], 4), round(r["lon"], 4))
        ch = r["chain"]
        if "/" in ch:
            cid, side = ch.split("/")
            kind = 2 if side.endswith("2") else 1
            side = side[0]
            nxt = None
            for r2 in rows[i + 1:]:
                if r2["chain"] == ch:
                    nxt = r2
                    break
            if nxt is not None:
                reach = r["radius"] * (1.5 if kind == 2 else 4.0)
                pts = chain_cut(p, (nxt["lat"], nxt["lon"]), side, grid, r["radius"], reach, on_land)
            else:
                h, d = grid.nearest(p, 0.3)
                pts = [(round(h[0], 4), round(h[1], 4))] if h and d <= 0.3 else [p]
        elif ch == "island":
            kind = 2
            pts = local_piece(p, rings, r["radius"], whole_island=True)
        elif ch == "local":
            kind = 2
            pts = local_piece(p, rings, r["radius"])
        elif ch == "water":
            kind = 2
            pts = waters.get(r["name"].upper())
            if not pts:
                raise SystemExit(f"no outline in waters.csv for {r['name']}")
        else:
            raise SystemExit(f"unknown chain {ch} for {r['name']}")
        segs.append((r, kind, pts))

    # Each stripe keeps off the land between its points; a segment of a
    # continuous coast (kind 1) also joins the next one of its chain, whose
    # first point the run of coast points reaches next.
    for i, (r, kind, pts) in enumerate(segs):
        if "/" not in r["chain"] or len(pts) < 2:
            continue
        end = None
        if kind == 1:
            for r2, _, pts2 in segs[i + 1:]:
                if r2["chain"] == r["chain"]:
                    end = pts2[0]
                    break
        segs[i] = (r, kind, keep_off_land(pts, grid, on_land, end))

    total = sum(len(pts) for _, _, pts in segs)
    f = DatFile(path)
    f.record(len(rows))
    for r in rows:
        f.record(num(r["lat"]), num(r["lon"]), text(r["name"], MAX_NAME))
    f.record(total)
    for r, kind, pts in segs:
        f.record(text(r["name"], MAX_NAME), r["area"], kind, len(pts))
        for lat, lon in pts:
            f.record(num(lat), num(lon))
    f.save()
    return len(rows), len(segs), total
