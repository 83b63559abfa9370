"""Writes the tide files of the program folder from the harmonic constants
of NOAA stations in Debian's xtide-data, dumped with tcd-utils:

- yearepoc.cfg: first year, year count, then the equilibrium argument
  (degrees, Greenwich, at 1 January 00 UTC) of each of the 37 constituents
  for each year, constituent after constituent;
- LA.tid, MS.tid, AL.tid: the state tide files, one station block (name line
  and 37 constituent lines) per NOAA station and one location record per
  coastal parish or county of the sample clearance tables;
- LAtidean.cfg, MStidean.cfg, ALtidean.cfg: the states' storm-tide anomalies,
  all 0 (the user sets them in the tide window);
- noaatide.cfg: the same stations as NOAA tide gages, with positions;
- tides/latest.tid: the gages' hourly water levels of the two days before
  the Katrina landfall (27 Aug 2005 12 UTC to 29 Aug 12 UTC): the program's
  own harmonic prediction of the constants above on each gage's MLLW datum
  (xtide-data's datum offset), in the predicted and, as SAMPLE DATA, in the
  observed columns (no observations of those days are at hand).

The amplitudes (feet), epochs (degrees, Greenwich) and speeds are NOAA's as
xtide-data carries them. The locations' flood levels are SAMPLE values (no
table of local flood levels is at hand): each location's name says so.

Usage: python3 tools/tides/make_tides.py
(needs the Debian packages xtide-data and tcd-utils:
 apt-get install xtide-data tcd-utils)
"""

import datetime
import glob
import math
import os
import re
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
APPDIR = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))
FIRST_YEAR = 2000
YEARS = 31  # 2000 to 2030

# The tide gage data file covers the two days before the Katrina landfall,
# as the other sample sets of the program folder do: hour 0 is 27 Aug 2005
# 12 UTC, hour 48 is 29 Aug 12 UTC.
SERIES_START = datetime.datetime(2005, 8, 27, 12)
SERIES_HOURS = 49
# What every line of the data file says after its 414 columns: the observed
# column holds the predicted tide, not observations.
SAMPLE_NOTE = "SAMPLE DATA: observed levels are the predicted tide"

# NOAA's 37 harmonic constituents in NOAA's order; xtide-data spells lambda2
# LDA2.
CONSTITUENTS = ["M2", "S2", "N2", "K1", "M4", "O1", "M6", "MK3", "S4", "MN4", "NU2", "S6", "MU2", "2N2", "OO1",
                "LDA2", "S1", "M1", "J1", "MM", "SSA", "SA", "MSF", "MF", "RHO1", "Q1", "T2", "R2", "2Q1", "P1",
                "2SM2", "M3", "L2", "2MK3", "K2", "M8", "MS4"]

# state, NOAA station id, county or parish of the location, location name,
# SAMPLE flood level (feet above the mean of the prediction)
STATIONS = [
    ("LA", "8761927", "Orleans", "New Canal, Lake Pontchartrain", 3.0),
    ("LA", "8761724", "Jefferson", "Grand Isle", 3.0),
    ("LA", "8760721", "Plaquemines", "Pilottown", 2.5),
    ("LA", "8761305", "St. Bernard", "Shell Beach, Lake Borgne", 3.0),
    ("MS", "8747437", "Hancock", "Bay Waveland Yacht Club", 3.5),
    ("MS", "8745557", "Harrison", "Gulfport Harbor", 3.5),
    ("MS", "8741533", "Jackson", "Pascagoula NOAA Lab", 3.5),
    ("AL", "8735180", "Mobile", "Dauphin Island", 3.0),
    ("AL", "8730667", "Baldwin", "Alabama Point, Perdido Pass", 3.0),
]


def dump():
    tcd = sorted(glob.glob("/usr/share/xtide/harmonics-*.tcd"))
    if not tcd:
        raise SystemExit("no /usr/share/xtide/harmonics-*.tcd: apt-get install xtide-data tcd-utils")
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["restore_tide_db", tcd[-1], os.path.join(d, "dump")], check=True, capture_output=True)
        with open(os.path.join(d, "dump.txt"), encoding="latin-1") as f:
            return f.read().split("\n"), os.path.basename(tcd[-1])


def data_lines(lines, start):
    """The lines from start on that are not comments."""
    for i in range(start, len(lines)):
        if not lines[i].startswith("#"):
            yield i, lines[i]


def parse(lines):
    it = data_lines(lines, 0)
    _, count = next(it)
    count = int(count)
    names, speeds = [], []
    for _ in range(count):
        _, l = next(it)
        n, s = l.split()
        names.append(n)
        speeds.append(float(s))
    _, first_year = next(it)
    first_year = int(first_year)
    _, years = next(it)
    years = int(years)
    tokens = []
    for i, l in it:
        if l.strip() == "*END*":
            break
        tokens += l.split()
    # identifier followed by `years` arguments, constituent after constituent
    equilibrium, k = {}, 0
    for n in names:
        assert tokens[k] == n, (tokens[k], n)
        equilibrium[n] = [float(v) for v in tokens[k + 1:k + 1 + years]]
        k += 1 + years
    end_of_eq = i
    # skip the node factor table
    for i in range(end_of_eq + 1, len(lines)):
        if lines[i].strip() == "*END*":
            break
    stations = {}
    j = i + 1
    while j < len(lines):
        if lines[j].startswith("# BEGIN HOT COMMENTS"):
            meta = {}
            j += 1
            while lines[j].startswith("#"):
                m = re.match(r"#\s*!?(\w+):\s*(.*)", lines[j])
                if m:
                    meta[m.group(1)] = m.group(2).strip()
                j += 1
            name = lines[j]
            datum, units = lines[j + 2].split()[:2]
            consts = {}
            for c in range(count):
                f = lines[j + 3 + c].split()
                if f[0] != "x":
                    consts[names[c]] = (float(f[1]), float(f[2]))
            sid = meta.get("station_id")
            if sid and sid not in stations:
                stations[sid] = {"name": name, "lat": float(meta["latitude"]), "lon": -float(meta["longitude"]),
                                 "units": units, "datum": float(datum), "datum_name": meta.get("datum"),
                                 "consts": consts}
            j += 3 + count
        else:
            j += 1
    return dict(zip(names, speeds)), first_year, equilibrium, stations


def num(v):
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def f32(v):
    """v rounded to a 32-bit float, as the program holds its constants."""
    return struct.unpack("f", struct.pack("f", v))[0]


def harmonic_tide(constants, equilibrium, t):
    """The program's own harmonic sum (no mean level, no node factors) for
    hour t of the year: constants are (amplitude, epoch, speed) and
    equilibrium the year's argument of each constituent, both as the program
    reads them from noaatide.cfg and yearepoc.cfg."""
    total = 0.0
    for (amp, epoch, speed), eq in zip(constants, equilibrium):
        a = f32(speed) * t + f32(eq) - f32(epoch)
        r = math.fmod(round(a), 360)  # halves to even; the remainder keeps the sign
        theta = f32(r * 3.1416 / 180.0)
        total = f32(total + f32(f32(amp) * math.cos(theta)))
    return total


def level_group(v):
    """A 3-character level group: sign, whole feet + 32, hundredths + 32."""
    cents = round(abs(v) * 100)
    if cents > 223 * 100 + 99:
        raise SystemExit(f"level {v} does not fit a level group")
    return ("-" if v < 0 and cents else " ") + chr(32 + cents // 100) + chr(32 + cents % 100)


def tide_data_lines(gage_lines, year_lines, datums):
    """latest.tid from the gage list and year table as written: per gage its
    id, the series start and hours 0..48 of the predicted tide on the gage's
    MLLW datum (the harmonic sum plus xtide-data's datum offset) in both the
    observed and the predicted columns, the two unused series blank, then
    the SAMPLE note."""
    first_year, years = int(year_lines[0]), int(year_lines[1])
    y = SERIES_START.year - first_year
    if not 0 <= y < years:
        raise SystemExit(f"{SERIES_START.year} is not in yearepoc.cfg")
    eq = [float(year_lines[2 + c * years + y]) for c in range(len(CONSTITUENTS))]
    t0 = int((SERIES_START - datetime.datetime(SERIES_START.year, 1, 1)).total_seconds()) // 3600
    start = SERIES_START.strftime("%m/%d/%Y %H")
    out, k = [], 1
    for _ in range(int(gage_lines[0])):
        sid = gage_lines[k].split(",")[0]
        rows = gage_lines[k + 3:k + 3 + len(CONSTITUENTS)]
        constants = [(float(r[0:5]), float(r[6:11]), float(r[12:23])) for r in rows]
        k += 3 + len(CONSTITUENTS)
        datum = datums[sid]
        levels = "".join(level_group(datum + harmonic_tide(constants, eq, t0 + h)) for h in range(SERIES_HOURS))
        line = f"{sid:<7} {start} " + levels + levels + " " * (2 * SERIES_HOURS)
        assert len(line) == 414, len(line)
        out.append(line + " " + SAMPLE_NOTE)
    return out


def fit(name, suffix="", width=50):
    """The station name with suffix in the files' 50-character name field,
    whole: the last comma-separated parts (the state, which the files also
    give by its code) are left off until it fits, never a word cut."""
    parts = name.split(", ")
    while len(parts) > 1 and len(", ".join(parts) + suffix) > width:
        parts.pop()
    text = ", ".join(parts) + suffix
    if len(text) > width:
        raise SystemExit(f"station name {name!r} does not fit in {width} characters")
    return text


def write(name, lines, encoding="cp1252"):
    """encoding latin-1 writes each character as the byte of its code (the
    level groups of latest.tid are codes, not Windows-1252 text)."""
    path = os.path.join(APPDIR, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode(encoding))
    os.replace(path + ".tmp", path)
    print(f"{path}: {len(lines)} lines")


def main():
    lines, source = dump()
    speeds, first_year, equilibrium, stations = parse(lines)
    for c in CONSTITUENTS:
        if c not in speeds:
            raise SystemExit(f"constituent {c} not in {source}")

    year_lines = [str(FIRST_YEAR), str(YEARS)]
    for c in CONSTITUENTS:
        args = equilibrium[c][FIRST_YEAR - first_year:FIRST_YEAR - first_year + YEARS]
        year_lines += [num(a) for a in args]
    write("yearepoc.cfg", year_lines)

    def station(sid):
        s = stations.get(sid)
        if s is None:
            raise SystemExit(f"station {sid} not in {source}")
        if s["units"] != "feet":
            raise SystemExit(f"station {sid} in {s['units']}")
        return s

    for state in ("LA", "MS", "AL"):
        rows = [r for r in STATIONS if r[0] == state]
        out = [f"{len(rows)},{len(rows)},{state}"]
        for _, sid, _, _, _ in rows:
            s = station(sid)
            out.append(fit(s["name"], f" ({sid})"))
            for c in CONSTITUENTS:
                amp, epoch = s["consts"].get(c, (0.0, 0.0))
                out.append(f"{c:<28}{amp:6.3f} {epoch:5.1f} {speeds[c]:11.7f}")
        for n, (_, sid, county, place, level) in enumerate(rows, 1):
            out.append(f'"{county}","{place} (SAMPLE flood level)",{level:g},{n},0,0,0,0,0,0')
        write(f"{state}.tid", out)
        write(f"{state}tidean.cfg", ["0,0"] * len(rows))

    gages = [str(len(STATIONS))]
    for state, sid, _, _, _ in STATIONS:
        s = station(sid)
        gages += [f"{sid},{state}", fit(s["name"]), f"{num(s['lat'])},{num(s['lon'])}"]
        for c in CONSTITUENTS:
            amp, epoch = s["consts"].get(c, (0.0, 0.0))
            gages.append(f"{amp:5.3f} {epoch:5.1f} {speeds[c]:11.7f}")
    write("noaatide.cfg", gages)

    datums = {}
    for _, sid, _, _, _ in STATIONS:
        s = station(sid)
        # The data file's levels are feet above Mean Lower Low Water.
        if s["datum_name"] != "Mean Lower Low Water":
            raise SystemExit(f"station {sid}: datum {s['datum_name']}")
        datums[sid] = s["datum"]
    write(os.path.join("tides", "latest.tid"), tide_data_lines(gages, year_lines, datums), "latin-1")


if __name__ == "__main__":
    main()
