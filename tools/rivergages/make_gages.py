"""Writes the SAMPLE river gages of the program folder: the gage
configuration appdir/gulfsmpl.rvr and the stage file appdir/rain/latest.riv,
in the layouts the river gage display reads.

The gages stand on real rivers of the Katrina landfall (Pearl, Bogue Chitto,
Tangipahoa, Pascagoula, Wolf, Amite) at the places named, but they are
samples: their identifiers are SMP1P..SMP6W (no NWS location uses them:
NWS identifiers are four letters and a digit), the first four characters
different for each gage, as the map labels a gage by those four (SMP1 to
SMP6) once zoomed in, and the fifth the river's initial;
every name begins with "SAMPLE", their flood stages, impacts and crests are
illustrative, and the stages of latest.riv are a made-up rise after the
landfall (data time 29 Aug 12 UTC) with forecasts over the following days.

Usage: python3 tools/rivergages/make_gages.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
APPDIR = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))

# id, location, lat, lon west, flood stage, moderate, major, 100-year, gage
# zero above MSL, stage now, rise over the next days (feet), hours to crest
GAGES = [
    ("SMP1P", "SAMPLE Pearl River at Bogalusa LA", 30.79, 89.82, 18.0, 20.0, 22.0, 27.0, 55.0, 14.2, 8.5, 60),
    ("SMP2P", "SAMPLE Pearl River near Pearl River", 30.37, 89.75, 15.0, 17.0, 19.0, 23.0, 3.0, 12.8, 6.0, 72),
    ("SMP3B", "SAMPLE Bogue Chitto near Bush LA", 30.63, 89.90, 15.0, 17.0, 20.0, 24.0, 48.0, 9.5, 7.4, 42),
    ("SMP4T", "SAMPLE Tangipahoa River at Robert", 30.51, 90.36, 15.0, 18.0, 21.0, 25.0, 20.0, 8.1, 4.0, 36),
    ("SMP5G", "SAMPLE Pascagoula River at Merrill", 30.98, 88.73, 20.0, 24.0, 27.0, 31.0, 40.0, 15.5, 3.2, 54),
    ("SMP6W", "SAMPLE Wolf River near Landon MS", 30.53, 89.26, 12.0, 14.0, 16.0, 20.0, 10.0, 6.3, 1.2, 30),
]
DATA_TIME = "08/29/12"


def config():
    lines = [f"{len(GAGES)},SAMPLE DATA - illustrative gages of the Katrina landfall"]
    for gid, loc, lat, lon, fs, mod, maj, yr100, msl, now, rise, crest in GAGES:
        lines += [
            f"NWSID {gid}",
            f"LOC {loc}",
            f"LATS {lat:.2f} {lon:.2f}",
            f"FS {fs:g}",
            f"CATS {fs:g} {mod:g} {maj:g}",
            f"100YR {yr100:g}",
            f"MSL {msl:g}",
            "FCSTS ROUTINE",
            "IMPACTS 2",
            f"{mod:g} FT  SAMPLE DATA - lowland flooding of roads near the river begins",
            f"{maj:g} FT  SAMPLE DATA - homes near the river flood; evacuation of low areas",
            "CRESTS 2",
            f"{yr100 - 1.5:.1f} FT SAMPLE 04/08/1983",
            f"{maj + 0.7:.1f} FT SAMPLE 05/11/1995",
            "LOW WATER 1",
            f"{max(now - 9.0, 0.5):.1f} FT SAMPLE 10/15/2000",
        ]
    lines.append("END")
    return lines


def stage(now, rise, crest, hours):
    """Stage hours after the data time: a smooth rise to the crest, then a
    slower fall."""
    if hours <= 0:
        return now + 0.02 * hours * rise  # a slow rise over the day before
    if hours <= crest:
        return now + rise * math.sin(0.5 * math.pi * hours / crest)
    return now + rise * math.exp(-(hours - crest) / (2.5 * crest))


def stages():
    lines = [str(len(GAGES))]
    for i, (gid, _, _, _, _, _, _, _, _, now, rise, crest) in enumerate(GAGES):
        observed = [stage(now, rise, crest, -k) for k in range(37)]
        forecast = [stage(now, rise, crest, 6 + 6 * k) for k in range(21)]
        rain1 = [0.6, 1.0, 0.8, 0.3][: 4]
        rain2 = [0.2, 0.1, 0.0, 0.0]
        items = [f'"{gid}"', f'"{DATA_TIME}"'] + [f"{v:.2f}" for v in observed] + ["6"]
        items += [f"{v:.2f}" for v in forecast] + ["0"] + [f"{v * (1 - 0.1 * i):.2f}" for v in rain1]
        items += ["24"] + [f"{v:.2f}" for v in rain2]
        assert len(items) == 71
        for k in range(0, len(items), 12):
            lines.append(",".join(items[k:k + 12]))
    return lines


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    os.replace(path + ".tmp", path)
    print(f"{path}: {len(lines)} lines")


def main():
    write(os.path.join(APPDIR, "gulfsmpl.rvr"), config())
    write(os.path.join(APPDIR, "rain", "latest.riv"), stages())


if __name__ == "__main__":
    main()
