"""Writes appdir/rivers.dat and appdir/lakes.dat, the rivers and lakes under
the river gage display, from the GSHHG/WDBII data set as Debian packages it
for GMT (gmt-gshhg), dumped with GMT's coast module.

- rivers: `gmt coast -R-100/-60/24/50 -Di -Ir -M`, every permanent river of
  the World Data Bank II at intermediate resolution;
- lakes: `gmt coast -R-100/-60/24/50 -Di -W2 -A50/2/2 -M`, the lake shores
  (GSHHG level 2) of lakes of 50 km2 and more.

GMT cuts both at the borders of its storage bins; the pieces are joined again
end to end here, so a lake is one closed ring and a river one line as far as
the data allow. Longitudes are written west-positive.

Usage: python3 tools/riverslakes/make_rivers_lakes.py
(needs the Debian packages gmt and gmt-gshhg: apt-get install gmt gmt-gshhg)
"""

import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
APPDIR = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))
REGION = "-R-100/-60/24/50"
MAX_POINTS = 32767
MAX_LINES = 9000


def dump(args):
    # In a folder of its own: gmt leaves a gmt.history file where it runs.
    with tempfile.TemporaryDirectory() as d:
        out = subprocess.run(["gmt", "coast", REGION, "-Di", "-M"] + args, check=True, capture_output=True, text=True,
                             cwd=d)
    pieces, cur = [], None
    for line in out.stdout.splitlines():
        if line.startswith(">"):
            cur = []
            pieces.append(cur)
            continue
        lon, lat = (float(v) for v in line.split()[:2])
        cur.append((round(lat, 4), round(-lon, 4)))
    return [p for p in pieces if len(p) >= 2]


def key(pt):
    return (round(pt[0], 3), round(pt[1], 3))


def join(pieces):
    """Chains pieces that meet end to end at a bin cut (in either
    direction: GMT may run the two sides of a cut opposite ways)."""
    ends = {}
    for i, p in enumerate(pieces):
        ends.setdefault(key(p[0]), []).append(i)
        ends.setdefault(key(p[-1]), []).append(i)
    used = [False] * len(pieces)
    out = []
    for i, p in enumerate(pieces):
        if used[i]:
            continue
        used[i] = True
        chain = list(p)
        while key(chain[-1]) != key(chain[0]):
            nxt = [j for j in ends.get(key(chain[-1]), []) if not used[j]]
            if not nxt:
                break
            j = nxt[0]
            used[j] = True
            q = pieces[j] if key(pieces[j][0]) == key(chain[-1]) else pieces[j][::-1]
            chain += q[1:]
        out.append(chain)
    return out


def num(v):
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def write(name, shapes, closed):
    lines = []
    for s in shapes:
        if closed and key(s[-1]) == key(s[0]):
            s = s[:-1]
        for k, (lat, lon) in enumerate(s):
            lines.append(f"{num(lat)},{num(lon)},{1 if k == 0 else 0}")
    if len(lines) > MAX_POINTS:
        raise SystemExit(f"{name}: {len(lines)} points, at most {MAX_POINTS}")
    if len(shapes) > MAX_LINES:
        raise SystemExit(f"{name}: {len(shapes)} shapes, at most {MAX_LINES}")
    data = "\r\n".join([str(len(shapes)), str(len(lines))] + lines) + "\r\n"
    path = os.path.join(APPDIR, name)
    with open(path + ".tmp", "wb") as f:
        f.write(data.encode("cp1252"))
    os.replace(path + ".tmp", path)
    print(f"{path}: {len(shapes)} shapes, {len(lines)} points")


def main():
    rivers = join(dump(["-Ir"]))
    lakes = [r for r in join(dump(["-W2/0.25p", "-A50/2/2"])) if len(r) >= 4]
    write("rivers.dat", rivers, closed=False)
    write("lakes.dat", lakes, closed=True)


if __name__ == "__main__":
    main()
