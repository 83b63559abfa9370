"""Writes the SAMPLE rainfall forecast (appdir/rain/latest.qpf) and river
flood outlook (appdir/rain/latest.rfo) for the Katrina landfall, in the
layouts of the HPC quantitative precipitation forecast and of the national
river flood outlook files the program reads.

Neither product of August 2005 is at hand offline, so both are samples: the
header, day and issue lines say SAMPLE DATA, every flood-outlook label begins
with "SAMPLE". The rain contours are ellipses laid along Katrina's forecast
track of advisory 26 (29 Aug 2005 09 UTC), heaviest near the track, one
forecast day per 24 hours from 29 Aug 12 UTC; the flood areas lie over the
lower Pearl, the Pascagoula and the Tombigbee basins. The amounts are not
a forecast anyone issued.

Usage: python3 tools/rain/make_rain.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "appdir", "rain"))

# Katrina advisory 26 forecast points (degrees N, degrees W) at the middle
# of each forecast day: 30/00Z, 31/00Z, 01/00Z (interpolated).
DAY_CENTRES = [(32.1, 89.3), (38.2, 85.7), (43.0, 80.0)]
# (amount, half-length along the track, half-width across it) in degrees,
# from the outermost contour in.
DAY_CONTOURS = [
    [("0.50", 3.6, 2.4), ("1.00", 3.0, 1.9), ("2.00", 2.3, 1.4), ("4.00", 1.6, 0.9), ("6.00", 0.9, 0.5)],
    [("0.25", 3.8, 2.2), ("0.50", 3.2, 1.8), ("1.00", 2.4, 1.3), ("2.00", 1.5, 0.8)],
    [("0.25", 3.2, 1.9), ("0.50", 2.4, 1.4), ("1.00", 1.4, 0.8)],
]
# Direction of the track over each day, degrees clockwise from north.
DAY_HEADING = [5.0, 30.0, 40.0]
POINTS = 24
PER_LINE = 10


def point_text(lat, lon):
    la = int(round(lat * 10))
    lo = int(round(lon * 10))
    if lo >= 1000:
        lo -= 1000
    return f"{la:03d}{lo:03d}"


def ellipse(lat, lon, along, across, heading):
    h = math.radians(heading)
    pts = []
    for k in range(POINTS):
        t = 2 * math.pi * k / POINTS
        n = along * math.cos(t)   # northward along the track
        e = across * math.sin(t)  # eastward across it
        dn = n * math.cos(h) - e * math.sin(h)
        de = n * math.sin(h) + e * math.cos(h)
        pts.append((lat + dn, lon - de / math.cos(math.radians(lat))))
    return pts


def qpf():
    lines = [
        "SAMPLE DATA - NOT AN HPC FORECAST",
        "QUANTITATIVE PRECIPITATION FORECAST FOR THE KATRINA LANDFALL (SAMPLE)",
        "DTG 2005-08-29 12Z",
        "",
    ]
    for day, (centre, contours, heading) in enumerate(zip(DAY_CENTRES, DAY_CONTOURS, DAY_HEADING), 1):
        valid = ["12Z 08/30/05", "12Z 08/31/05", "12Z 09/01/05"][day - 1]
        lines.append(f"SMP{day} QP VT {valid} SAMPLE DATA")
        for amount, along, across in contours:
            pts = [point_text(*p) for p in ellipse(centre[0], centre[1], along, across, heading)]
            pts.append(pts[0])
            chunks = [pts[i:i + PER_LINE] for i in range(0, len(pts), PER_LINE)]
            lines.append(amount + " " + " ".join(chunks[0]))
            for c in chunks[1:]:
                lines.append(" ".join(c))
        lines.append("")
    return lines


# (category code 0 possible / 1 likely / 2 imminent or occurring, label,
# centre, half sizes north-south and east-west in degrees)
FLOOD_AREAS = [
    (2, "SAMPLE Aug 29-Sep 2", (31.0, 89.75), 0.9, 0.35),
    (1, "SAMPLE Aug 30-Sep 2", (31.1, 88.75), 0.7, 0.35),
    (0, "SAMPLE Aug 31-Sep 3", (32.6, 88.25), 0.8, 0.4),
]


def rfo():
    polys = []
    for code, label, (lat, lon), ns, ew in FLOOD_AREAS:
        pts = ellipse(lat, lon, ns, ew, 0.0)[::2]
        polys.append((code, label, pts))
    lines = [
        "SAMPLE DATA - NATIONAL RIVER FLOOD OUTLOOK LAYOUT, NOT AN ISSUED OUTLOOK",
        '"08/29/2005 1200 UTC - SAMPLE DATA"',
        str(len(polys)),
        str(sum(len(p) for _, _, p in polys)),
    ]
    for code, label, pts in polys:
        lines.append(f'{len(pts)},{code},"{label}"')
        for lat, lon in pts:
            lines.append(f"{-lon:.3f},{lat:.3f}")
    return lines


def write(name, lines):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name)
    with open(path + ".tmp", "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    os.replace(path + ".tmp", path)
    print(f"{path}: {len(lines)} lines")


def main():
    write("latest.qpf", qpf())
    write("latest.rfo", rfo())


if __name__ == "__main__":
    main()
