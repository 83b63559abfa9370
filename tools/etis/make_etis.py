"""Writes the SAMPLE ETIS files of appdir/etis: the road network
(etistabl.dat), the road shields (etislogo.dat) and a traffic forecast
(latest.trf) for the Katrina evacuation.

The network follows the Gulf coast interstates I-10, I-12, I-55, I-59 and
I-65 through Louisiana, Mississippi and Alabama, each cut into segments
between the cities it joins (the cities' positions, with points in between
on the straight line: the roads' courses are only roughly followed). The
forecast is for 28 Aug 2005 15 UTC, the day before landfall. Both are
samples: no ETIS run of 2005 is at hand; every road name, description and
county record says SAMPLE, the volumes and congestion are illustrative.

Usage: python3 tools/etis/make_etis.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "appdir", "etis"))

CITY = {
    "Baton Rouge": (30.45, 91.15), "LaPlace": (30.07, 90.48), "Kenner": (29.99, 90.24),
    "New Orleans": (29.96, 90.07), "Slidell": (30.28, 89.78), "Gulfport": (30.42, 89.08),
    "Pascagoula": (30.43, 88.52), "Mobile": (30.69, 88.04), "FL line": (30.62, 87.42),
    "Hammond": (30.50, 90.46), "Covington": (30.44, 90.10), "McComb": (31.24, 90.45),
    "Brookhaven": (31.58, 90.44), "Jackson": (32.30, 90.18), "Picayune": (30.53, 89.68),
    "Hattiesburg": (31.33, 89.29), "Laurel": (31.69, 89.13), "Meridian": (32.36, 88.70),
    "Bay Minette": (30.88, 87.77), "Evergreen": (31.43, 86.96), "Montgomery": (32.37, 86.30),
}

# route number, outbound direction, road type, speed limit, service volume
# per hour, cities in outbound order, the state of each leg
ROUTES = [
    ("10", "W", "Interstate", 70, 4400, ["New Orleans", "Kenner", "LaPlace", "Baton Rouge"], ["LA", "LA", "LA"]),
    ("10", "E", "Interstate", 70, 4000, ["Slidell", "Gulfport", "Pascagoula", "Mobile", "FL line"],
     ["MS", "MS", "AL", "AL"]),
    ("12", "W", "Interstate", 70, 3600, ["Slidell", "Covington", "Hammond", "Baton Rouge"], ["LA", "LA", "LA"]),
    ("55", "N", "Interstate", 70, 4000, ["LaPlace", "Hammond", "McComb", "Brookhaven", "Jackson"],
     ["LA", "MS", "MS", "MS"]),
    ("59", "N", "Interstate", 70, 3800, ["Slidell", "Picayune", "Hattiesburg", "Laurel", "Meridian"],
     ["LA", "MS", "MS", "MS"]),
    ("65", "N", "Interstate", 70, 3800, ["Mobile", "Bay Minette", "Evergreen", "Montgomery"], ["AL", "AL", "AL"]),
]
STEPS = 4  # points per leg besides its end


def q(s):
    if '"' in s:
        raise ValueError(s)
    return '"' + s + '"'


def num(v):
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def segments():
    segs = []
    for route, direction, rtype, speed, volume, cities, states in ROUTES:
        for k in range(len(cities) - 1):
            a, b = CITY[cities[k]], CITY[cities[k + 1]]
            pts = [(a[0] + (b[0] - a[0]) * s / STEPS, a[1] + (b[1] - a[1]) * s / STEPS) for s in range(STEPS + 1)]
            segs.append({"route": route, "dir": direction, "type": rtype, "speed": speed, "volume": volume,
                         "name": f"I {route} {cities[k]} - {cities[k + 1]} (SAMPLE)", "state": states[k],
                         "from": cities[k], "to": cities[k + 1], "points": pts})
    return segs


def network(segs):
    lines = [str(len(segs)), str(sum(len(s["points"]) for s in segs))]
    for n, s in enumerate(segs, 1):
        lines.append(",".join([str(n), q(f"SMP{n:05d}"), q(s["name"]), q(s["dir"]), str(s["speed"]), q(s["type"]),
                               "0", str(s["volume"]), q(""), q(s["state"]), q(""), q(""), "1",
                               str(len(s["points"]))]))
        lines += [f"{num(lat)},{num(lon)}" for lat, lon in s["points"]]
    return lines


def shields(segs):
    out = []
    for s in segs:
        lat, lon = s["points"][STEPS // 2]
        out.append(f'0,{q("I")},{q(s["route"])},{num(lat)},{num(lon)}')
    return [str(len(out))] + out


# Congestion by how near the segment starts to New Orleans and the coast:
# heavy on the legs out of the city, light further out (codes: 1-4 light,
# 5-8 moderate, 9-16 heavy, 17-250 extreme).
CONGESTION = {"New Orleans": 20, "Kenner": 12, "LaPlace": 10, "Slidell": 14, "Hammond": 6, "Covington": 7,
              "Picayune": 8, "Gulfport": 9, "Pascagoula": 6, "Mobile": 5}


def forecast(segs, table_size):
    lines = ['"8/28/2005"', '"1500"', str(table_size)]
    pos = {(s["route"], s["from"]): i for i, s in enumerate(segs)}
    flows = [("LA", "MS", pos[("59", "Slidell")], 41000), ("LA", "MS", pos[("55", "Hammond")], 36000),
             ("LA", "LA", pos[("10", "Kenner")], 52000), ("MS", "AL", pos[("10", "Pascagoula")], 9000),
             ("AL", "AL", pos[("65", "Mobile")], 15000)]
    lines += [q("STATE TO STATE"), str(len(flows))]
    lines += [f"{q(a)},{q(b)},{p},{v}" for a, b, p, v in flows]
    reversals = [("LA", "SAMPLE - I-10 contraflow westbound from Kenner", "8/28/2005", "4 PM CDT"),
                 ("LA", "SAMPLE - I-55 contraflow northbound from LaPlace", "8/28/2005", "4 PM CDT")]
    lines += [q("LANE REVERSALS"), str(len(reversals))]
    lines += [",".join(q(v) for v in r) for r in reversals]
    closures = [("LA", "SAMPLE - I-10 twin span closed at Slidell", "", "", "8/29/2005", "6 AM CDT")]
    lines += [q("CLOSURES"), str(len(closures))]
    lines += [",".join(q(v) for v in r) for r in closures]
    counties = [("LA", "Orleans", "Mandatory"), ("LA", "Jefferson", "Mandatory"), ("LA", "Plaquemines", "Mandatory"),
                ("LA", "St. Bernard", "Mandatory"), ("MS", "Hancock", "Mandatory"), ("MS", "Harrison", "Mandatory"),
                ("MS", "Jackson", "Mandatory"), ("AL", "Mobile", "Voluntary"), ("AL", "Baldwin", "Voluntary")]
    lines += [q("EVACUATING COUNTIES (SAMPLE)"), str(len(counties))]
    lines += [f'{q(st)},{q(c)},5,{q(kind)},{q("8/28/2005")},{q("9 AM CDT")}' for st, c, kind in counties]
    stations = [(pos[("10", "Kenner")], 3900, 24, 41000), (pos[("59", "Slidell")], 3100, 31, 28000),
                (pos[("55", "Hammond")], 2800, 38, 25000), (pos[("65", "Mobile")], 1900, 55, 12000)]
    lines += [q("COUNT STATIONS"), str(len(stations))]
    lines += [f"{p},{h},{sp},{acc}" for p, h, sp, acc in stations]
    lines += [q("SEGMENT TRAFFIC"), str(len(segs))]
    for i, s in enumerate(segs):
        code = CONGESTION.get(s["from"], 2)
        closed = s["route"] == "10" and s["from"] == "Slidell"
        if closed:
            code = 300
        lines.append(f"{i},{code},{s['volume'] * code * 3},{'#TRUE#' if closed else '#FALSE#'}")
    return lines


def write(name, lines):
    os.makedirs(OUT, exist_ok=True)
    data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
    path = os.path.join(OUT, name)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    print(f"{path}: {len(lines)} lines")
    return len(data)


def main():
    segs = segments()
    size = write("etistabl.dat", network(segs))
    write("etislogo.dat", shields(segs))
    write("latest.trf", forecast(segs, size))


if __name__ == "__main__":
    main()
