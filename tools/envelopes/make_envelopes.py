"""Computes the wind decay envelopes (MEOWs) of the program folder,
appdir/gulf.mew, se.mew and ne.mew, from the inland decay model of Kaplan
and DeMaria (1995) run over the shipped US coastline of warnloc2.dat.

See README.md for the model, its parameters and how the contours are drawn.

Usage: python3 tools/envelopes/make_envelopes.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
APPDIR = os.path.normpath(os.path.join(HERE, "..", ".."))
APPDIR = os.path.join(APPDIR, "appdir")

# Kaplan and DeMaria (1995): V(t) = Vb + (R V0 - Vb) exp(-a t)
DECAY_A = 0.095   # per hour
REDUCTION_R = 0.9  # wind reduction at the coastline
BACKGROUND_VB = 26.7  # kt
# Wind outside the radius of maximum wind: a modified Rankine vortex,
# V(r) = Vmax (Rmax / r) ** X.
RMAX_NM = 15.0
RANKINE_X = 0.6
STEP_HOURS = 0.5
MAX_HOURS = 72
CLASSES = [34, 50, 64, 80, 95, 110]  # kt, contours 1..6
# The maximum-wind and forward-speed classes (kt) of each approach: the
# envelope selection names its envelope by these classes (wind class, speed
# class), so every pair of them has its envelope in the file. The Northeast
# takes weaker, faster storms than the Gulf and the Southeast.
GULF_SE_WINDS = [65, 85, 105, 125]
GULF_SE_SPEEDS = [8, 12, 17, 22]
NE_WINDS = [65, 80, 95, 110]
NE_SPEEDS = [10, 20, 30, 40, 50]
HEADINGS = [-45.0, 0.0, 45.0]         # degrees from the coast's inland normal
SPACING_DEG = 0.25                    # coast resampling step
SMOOTH = 4                            # coast points either side in the normal's average
NM_PER_DEG = 60.0

# region file, first and last breakpoint of its stretch of the US coast,
# wind classes, speed classes
REGIONS = [
    ("gulf.mew", "MOUTH OF THE RIO GRANDE", "FLAMINGO FL", GULF_SE_WINDS, GULF_SE_SPEEDS),
    ("se.mew", "FLORIDA CITY FL", "NC/VA BORDER", GULF_SE_WINDS, GULF_SE_SPEEDS),
    ("ne.mew", "NC/VA BORDER", "EASTPORT ME", NE_WINDS, NE_SPEEDS),
]


def coast_segments():
    """(name, [(lat, lon west)]) of each US coast (area 0, kind 1) segment of
    warnloc2.dat, in file order."""
    with open(os.path.join(APPDIR, "warnloc2.dat"), "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    count = int(lines[0])
    out, i = [], 1 + count
    while i < len(lines):
        l = lines[i]
        if l.startswith('"'):
            name, rest = l[1:].split('"', 1)
            _, area, kind, n = rest.split(",")
            n = int(n)
            pts = [tuple(float(v) for v in lines[i + 1 + k].split(",")[:2]) for k in range(n)]
            if int(area) == 0 and int(kind) == 1:
                out.append((name.rstrip(), pts))
            i += 1 + n
        else:
            i += 1
    return out


def stretch(segs, first, last):
    names = [n for n, _ in segs]
    a, b = names.index(first), names.index(last)
    pts = []
    for _, p in segs[a:b + 1]:
        pts += p
    return pts


def to_xy(lat, lon, lat0):
    return (-lon * math.cos(math.radians(lat0)), lat)


def from_xy(x, y, lat0):
    return (y, -x / math.cos(math.radians(lat0)))


def resample(pts):
    """Points every SPACING_DEG along the polyline (degrees of latitude)."""
    lat0 = sum(p[0] for p in pts) / len(pts)
    xy = [to_xy(la, lo, lat0) for la, lo in pts]
    out = [xy[0]]
    carry = 0.0
    for (x1, y1), (x2, y2) in zip(xy, xy[1:]):
        d = math.hypot(x2 - x1, y2 - y1)
        pos = SPACING_DEG - carry
        while pos <= d:
            t = pos / d
            out.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
            pos += SPACING_DEG
        carry = d - (pos - SPACING_DEG)
    out.append(xy[-1])
    return out, lat0


def inland_normals(xy):
    """Unit normals pointing inland: the sea lies to the right of the coast's
    direction of travel, so inland is to the left; smoothed over the
    neighbouring points so that the offsets do not follow every inlet."""
    tang = []
    for i in range(len(xy)):
        a = xy[max(i - 1, 0)]
        b = xy[min(i + 1, len(xy) - 1)]
        tang.append((b[0] - a[0], b[1] - a[1]))
    normals = []
    for i in range(len(xy)):
        tx = sum(t[0] for t in tang[max(0, i - SMOOTH):i + SMOOTH + 1])
        ty = sum(t[1] for t in tang[max(0, i - SMOOTH):i + SMOOTH + 1])
        n = math.hypot(tx, ty) or 1.0
        normals.append((-ty / n, tx / n))
    return normals


def decayed_wind(v0, hours):
    return BACKGROUND_VB + (REDUCTION_R * v0 - BACKGROUND_VB) * math.exp(-DECAY_A * hours)


def radius_nm(vmax, threshold):
    """Distance from the centre out to which winds stay above threshold."""
    if vmax <= threshold:
        return 0.0
    return RMAX_NM * (vmax / threshold) ** (1.0 / RANKINE_X)


def reaches(v0, speed, threshold):
    """(inland reach, seaward reach) in nautical miles of winds above the
    threshold, over the headings: the largest distance from the coastline,
    along its inland normal, of the area the track's winds cover."""
    inland = 0.0
    for h in HEADINGS:
        c = math.cos(math.radians(h))
        t = 0.0
        while t <= MAX_HOURS:
            r = radius_nm(decayed_wind(v0, t), threshold)
            if r == 0.0:
                break
            inland = max(inland, speed * t * c + r)
            t += STEP_HOURS
    seaward = radius_nm(REDUCTION_R * v0, threshold)
    return inland, seaward


def polygon(xy, normals, lat0, inland, seaward):
    """The band from the coast offset seaward to the coast offset inland,
    closed at both ends: inland side in coast order, seaward side back."""
    di, ds = inland / NM_PER_DEG, seaward / NM_PER_DEG
    side_in = [(x + nx * di, y + ny * di) for (x, y), (nx, ny) in zip(xy, normals)]
    side_out = [(x - nx * ds, y - ny * ds) for (x, y), (nx, ny) in zip(xy, normals)]
    return [from_xy(x, y, lat0) for x, y in side_in + side_out[::-1]]


def num(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def main():
    segs = coast_segments()
    for name, first, last, winds, speeds in REGIONS:
        xy, lat0 = resample(stretch(segs, first, last))
        normals = inland_normals(xy)
        groups = []
        for v0 in winds:
            for speed in speeds:
                for contour, threshold in enumerate(CLASSES, 1):
                    inland, seaward = reaches(v0, speed, threshold)
                    if inland <= 0.0:
                        continue
                    groups.append((v0, speed, contour, polygon(xy, normals, lat0, inland, seaward)))
        total = sum(len(g[3]) for g in groups)
        if total > 32767:
            raise SystemExit(f"{name}: {total} points, at most 32767")
        lines = [str(total)]
        for v0, speed, contour, pts in groups:
            lines.append(f"{v0},{speed},{contour},{len(pts)}")
            lines += [f"{num(la)},{num(lo)}" for la, lo in pts]
        path = os.path.join(APPDIR, name)
        with open(path + ".tmp", "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
        os.replace(path + ".tmp", path)
        print(f"{path}: {len(groups)} contours of {len(winds) * len(speeds)} envelopes, {total} points")


if __name__ == "__main__":
    main()
