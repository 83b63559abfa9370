"""Puts SAMPLE strike probabilities into the bundled Katrina (2005) and Isabel
(2003) storm files.

For every complete advisory of appdir/data/K_2005.STM and I_2003.STM, and for
each of the 63 places of appdir/problocs.dat, the chance that the storm's
centre passes within 65 nautical miles in the 72 hours of the forecast is
worked out the way the strike-probability product itself did it: a circular
bivariate normal distribution of the centre around the forecast position at
each hour, its spread taken from the average track errors of the time; the
figure stored is that of the hour of closest threat. See README.md for the
numbers and why.

Only the strike-probability positions of a complete advisory's line are
rewritten (site s at line position 110 + s, each value stored as 32 + value);
every other byte stays as it is, so a second run gives the same bytes.

Usage: python3 tools/strikeprobs/strike_probs.py [APPDIR]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_APPDIR = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))

STORMS = ["K_2005.STM", "I_2003.STM"]

PROB_START = 110            # site s at line position 110 + s
SITES = 63
POINT_GROUPS = [9, 26, 43, 60, 77, 94]   # points now, +12, +24, +36, +48, +72 h
POINT_HOURS = [0, 12, 24, 36, 48, 72]
RADIUS_NM = 65.0
EARTH_NM = 3440.065

# Average official track forecast errors (nm) at 12, 24, 36, 48 and 72 hours;
# hour 0 has none. See README.md for their source.
MEAN_ERRORS = {12: 42.0, 24: 73.0, 36: 102.0, 48: 130.0, 72: 190.0}

BERMUDA = 63                # its entry 1 also marks a later base hour: never 1


def read_sites(path):
    sites = []
    with open(path, "rb") as f:
        for raw in f.read().decode("latin-1").splitlines():
            parts = raw.split(",", 2)
            if len(parts) < 3:
                continue
            sites.append((float(parts[0]), float(parts[1])))
    if len(sites) != SITES:
        raise SystemExit(f"{path}: {len(sites)} places, {SITES} expected")
    return sites


def mean_error(hour):
    """Mean error at an hour, linear between the published hours (0 at 0 h)."""
    known = [(0, 0.0)] + sorted(MEAN_ERRORS.items())
    for (h0, e0), (h1, e1) in zip(known, known[1:]):
        if h0 <= hour <= h1:
            return e0 + (e1 - e0) * (hour - h0) / (h1 - h0)
    return known[-1][1]


def distance_nm(lat1, lon1, lat2, lon2):
    """Great-circle distance; longitudes west-positive."""
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp = p2 - p1
    dl = math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * EARTH_NM * math.asin(min(1.0, math.sqrt(a)))


def disc_probability(d, sigma):
    """Chance that a circular normal point (spread sigma per axis) centred d
    away from a place lies within RADIUS_NM of it: the Marcum Q integral, by
    the series of the non-central chi-square distribution with two degrees of
    freedom."""
    if sigma <= 0:
        return 1.0 if d <= RADIUS_NM else 0.0
    lam = (d / sigma) ** 2 / 2          # half the non-centrality
    x = (RADIUS_NM / sigma) ** 2 / 2    # half the chi-square bound
    total = 0.0
    poisson = math.exp(-lam)
    gamma_tail = 1.0 - math.exp(-x)     # P(Gamma(1) <= x)
    term_x = math.exp(-x)
    for j in range(400):
        total += poisson * gamma_tail
        # next: P(Gamma(j + 2) <= x) = P(Gamma(j + 1) <= x) - x^(j+1) e^-x / (j+1)!
        term_x *= x / (j + 1)
        gamma_tail -= term_x
        poisson *= lam / (j + 1)
        if j > lam and poisson < 1e-12:
            break
    return min(1.0, max(0.0, total))


def hourly_track(points):
    """Hourly positions 0..72 by straight lines between the forecast points;
    None after the last point the advisory gives."""
    known = [(h, p) for h, p in zip(POINT_HOURS, points) if p is not None]
    track = []
    for hour in range(73):
        pos = None
        for (h0, p0), (h1, p1) in zip(known, known[1:]):
            if h0 <= hour <= h1:
                f = (hour - h0) / (h1 - h0)
                pos = (p0[0] + (p1[0] - p0[0]) * f, p0[1] + (p1[1] - p0[1]) * f)
                break
        if pos is None and known and hour == known[0][0]:
            pos = known[0][1]
        track.append(pos)
    return track


def site_probability(track, site):
    """The figure of the hour of closest threat: the highest hourly chance of
    the centre lying within 65 nm of the place, in whole percent (99 at most,
    as the product printed it)."""
    best = 0.0
    for hour, pos in enumerate(track):
        if pos is None:
            continue
        sigma = mean_error(hour) / math.sqrt(math.pi / 2)
        best = max(best, disc_probability(distance_nm(pos[0], pos[1], site[0], site[1]), sigma))
    return min(int(math.floor(best * 100 + 0.5)), 99)


def line_points(line):
    v = [0] + [b - 32 for b in line]
    points = []
    for g in POINT_GROUPS:
        if v[g] == 0 and v[g + 1] == 0 and v[g + 2] == 0 and v[g + 3] == 0 and v[g + 4] == 0:
            points.append(None)
        else:
            points.append((v[g + 1] + v[g + 2] / 100.0, v[g + 3] + v[g + 4] / 100.0))
    return v, points


def main():
    appdir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_APPDIR
    sites = read_sites(os.path.join(appdir, "problocs.dat"))
    for stm in STORMS:
        path = os.path.join(appdir, "data", stm)
        with open(path, "rb") as f:
            data = f.read()
        lines = data.split(b"\r\n")
        advisories = 0
        for i in range(1, len(lines)):
            line = bytearray(lines[i])
            if len(line) < PROB_START + SITES:
                continue
            v, points = line_points(line)
            if v[1] != 1 or points[0] is None or v[3] > 3:
                continue  # intermediate advisories carry no probabilities; Atlantic storms only
            track = hourly_track(points)
            for s in range(1, SITES + 1):
                p = site_probability(track, sites[s - 1])
                if s == BERMUDA and p == 1:
                    p = 0
                line[PROB_START + s - 1] = 32 + p
            lines[i] = bytes(line)
            advisories += 1
        out = b"\r\n".join(lines)
        if out != data:
            tmp = path + ".tmp"
            with open(tmp, "wb") as f:
                f.write(out)
            os.replace(tmp, path)
        print(f"{stm}: strike probabilities of {advisories} advisories")


if __name__ == "__main__":
    main()
