"""Writes appdir/evacdata/la.rsk, a SAMPLE risk-profile definition for
Louisiana over the sample clearance tables of the program folder.

The definition's questions and levels are sample choices made to show the
risk profile working, not a state's own criteria: the state is named
"Louisiana SAMPLE DATA" and every group name begins with "SAMPLE", so the
window's title and every page say so. Its reference tables are built from the
program folder's own tables: the parishes' stretches of coast are breakpoint
ordinals of warnloc2.dat, found by name; the probability sites are those of
problocs.dat, found by name; the county list is the parishes of the sample
clearance tables (evacdata/LA*.ctt).

Usage: python3 tools/riskprofile/make_la_rsk.py
"""

import glob
import os

HERE = os.path.dirname(os.path.abspath(__file__))
APPDIR = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))
OUT = os.path.join(APPDIR, "evacdata", "la.rsk")


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")


def breakpoint_ordinals():
    """Ordinal within its area of each breakpoint of warnloc2.dat, by name."""
    lines = read_lines(os.path.join(APPDIR, "warnloc2.dat"))
    count = int(lines[0])
    names = [l.split(",", 2)[2].strip().strip('"').rstrip() for l in lines[1:1 + count]]
    areas = {}
    for l in lines[1 + count:]:
        if l.startswith('"'):
            name, rest = l[1:].split('"', 1)
            areas.setdefault(name.rstrip(), int(rest.split(",")[1]))
    counters, out = {}, {}
    for n in names:
        a = areas[n]
        counters[a] = counters.get(a, 0) + 1
        out.setdefault(n, (a, counters[a]))
    return out


def probability_sites():
    """Site number (1..63) of each strike-probability site, by name."""
    lines = [l for l in read_lines(os.path.join(APPDIR, "problocs.dat")) if l.strip()]
    return {l.split(",", 2)[2].strip().strip('"').rstrip(): k for k, l in enumerate(lines, 1)}


def sample_parishes():
    """(name, file) of the parishes of the sample clearance tables."""
    out = []
    for path in sorted(glob.glob(os.path.join(APPDIR, "evacdata", "LA*.ctt"))):
        first = read_lines(path)[0]
        out.append(first.split(",")[1].strip().strip('"'))
    return out


def q(s):
    if '"' in s:
        raise ValueError(s)
    return '"' + s + '"'


def levels(*rows, five=False):
    """Level records: (text, rule, symbol)."""
    out = [f"{len(rows)}"]
    for text, rule, symbol in rows:
        extra = '"",""' if five else '""'
        out.append(f"{q(text)},{q(rule)},{extra},{symbol}")
    return out


def criterion(question, keyword, rows, five=False):
    first = levels(*rows, five=five)
    return [f"{q(question)},{q(keyword)},{first[0]}"] + first[1:]


HOURS = [("Red = 24 hrs or less", "<=24", 2), ("Yellow = 25 to 48 hrs", ">24 <=48", 1), ("Green = more than 48 hrs", ">48", 0)]
CHANGE = [("Red = Increase", ">", 1), ("Yellow = Same", "=", 0), ("Green = Decrease", "<", 0)]
DECIDE = [("Red = 6 hrs or less", "<=6", 2), ("Yellow = 12 hrs or less", "<=12", 1), ("Green = more", ">12", 0)]
WIND = [("Red = hurricane force", ">=74", 2), ("Yellow = tropical storm force", ">=39", 1), ("Green = below", "<39", 0)]
PROB = [("Red = 20% or more", ">=20", 2), ("Yellow = 10 to 19%", ">=10", 1), ("Green = below 10%", "<10", 0)]
RELATIVE = [("Red = Very high", "", 2), ("Yellow = High", "", 1), ("Green = Medium or low", "", 0)]
MOVEMENT = [("Red = closer each advisory", "", 2), ("Yellow = mixed", "", 1), ("Green = farther each advisory", "", 0)]
# The decision's clock time is rated by the program itself (night, office
# hours, evening, morning or weekend); the rows only name the levels.
# The calendar periods of many visitors, which the user may override from
# the "Options.." label of the row (page 4 only).
EVENTS = [("Red = holiday week or high season", "", 1), ("Yellow = summer season", "", 0),
          ("Green = no special period", "", 0)]
CLOCK = [("Red = night or office hours", "", 1), ("Yellow = evening", "", 0), ("Green = morning or weekend", "", 0)]


def main():
    points = breakpoint_ordinals()
    sites = probability_sites()
    parishes = sample_parishes()

    def ordinal(name):
        area, n = points[name]
        if area != 0:
            raise SystemExit(f"{name} is not a US coast breakpoint")
        return n

    # Each coastal parish's stretch: between the breakpoints either side of
    # its coast, a half ordinal inside each so that a warning ending at a
    # shared breakpoint counts for the parish it runs into.
    coast = [
        ("ORLEANS", ordinal("MOUTH OF MISSISSIPPI RVR") + 0.5, ordinal("MOUTH OF THE PEARL RIVER") + 0.5),
        ("JEFFERSON", ordinal("PORT FOURCHON LA") + 0.2, ordinal("GRAND ISLE LA") + 0.8),
        ("PLAQUEMINES", ordinal("GRAND ISLE LA") + 0.5, ordinal("MOUTH OF MISSISSIPPI RVR") + 0.8),
        ("ST. BERNARD", ordinal("MOUTH OF MISSISSIPPI RVR") + 0.5, ordinal("MOUTH OF THE PEARL RIVER") + 0.2),
    ]
    new_orleans, buras = sites["NEW ORLEANS LA"], sites["BURAS LA"]
    probs = [("ORLEANS", new_orleans, 0, new_orleans), ("JEFFERSON", new_orleans, 30, buras),
             ("PLAQUEMINES", buras, 0, buras), ("ST. BERNARD", new_orleans, 50, buras)]

    local_groups = [
        ("SAMPLE Risk Area Definition", [
            criterion("Is the parish in a watch or warning?", "COUNTYINWATCHORWARN",
                      [("Red = Hurricane warning or watch", "1,2", 2), ("Yellow = Tropical storm warning or watch", "3,4", 1),
                       ("Green = None", "0", 0)])
            + [str(len(coast))] + [f"{q(n)},{a:g},{b:g}" for n, a, b in coast],
            criterion("Hours until the parish is in the error cone?", "COUNTYINERRORCONEHOURS", HOURS),
            criterion("Strike probability, in percent?", "COUNTYSTRIKEPROBABSOLUTE", PROB)
            + [str(len(probs))] + [f"{q(n)},{a},{p},{b}" for n, a, p, b in probs],
            criterion("Relative strike probability?", "COUNTYSTRIKEPROBRELATIVE", RELATIVE),
            criterion("Regions of the state in the error cone?", "STATEREGIONSINERRORCONE",
                      [("Red = Metro", "METRO", 2), ("Green = Delta", "DELTA", 0)])
            + [str(len(parishes)), ",".join(q(p) for p in parishes),
               "2", f'{q("METRO")},{q("New Orleans area")},2', f'{q("DELTA")},{q("River delta")},{len(parishes) - 2}'],
        ]),
        ("SAMPLE Intensity", [
            criterion("Current category of the storm?", "CURRENTCATOFSTORM",
                      [("Red = Cat 3 to 5", ">=3", 2), ("Yellow = Cat 1 or 2", ">=1", 1), ("Green = below", "<1", 0)]),
            criterion("Will the category rise before landfall?", "CATOFSTORMCHANGEFROMCURRENT", CHANGE),
            criterion("Mph short of the next category?", "WITHINMPHOFNEXTCAT",
                      [("Red = 10 mph or less", "<=10", 1), ("Yellow = 11 to 20 mph", "<=20", 0), ("Green = more", ">20", 0)]),
            criterion("Forecast peak wind at the parish?", "COUNTYCPAMAXWINDMPH", WIND),
            # The category the clearance times and the wind decay envelope use.
            criterion("Raise the evacuation zones one category?", "EVACZONEUPONECAT",
                      [("Red = yes, one category higher", "", 1), ("Yellow = not rated", "", 0),
                       ("Green = no, the forecast category", "", 0)]),
        ]),
        ("SAMPLE Evacuation", [
            criterion("Hours until 34-kt winds?", "COUNTYCPATROPSTORMWINDHOURS", HOURS),
            criterion("Clearance time of the parish?", "COUNTYGETCLEARANCETIME",
                      [("Red = over 24 hrs", ">24", 2), ("Yellow = 13 to 24 hrs", ">12", 1), ("Green = 12 hrs or less", "<=12", 0)]),
            criterion("Hours left to decide (forecast track)?", "COUNTYCPAHOURSTODECISION", DECIDE),
            criterion("Hours left to decide (direct hit)?", "COUNTYDTPHOURSTODECISION", DECIDE),
        ]),
        ("SAMPLE Other", [
            criterion("Is the track closing in?", "COUNTYCPARELATIVEMOVEMENT", MOVEMENT, five=True),
            criterion("Will the storm speed up before it arrives?", "STORMFWDSPEEDCHANGE", CHANGE),
            # Its row carries the "Options.." label of the special-event override.
            criterion("Special events or holidays?", "STATESPECIALEVENTSHOLIDAYSFL", EVENTS),
            # Its row carries the "MEOW.." label of the wind decay envelope display.
            criterion("Inland reach of the winds (MEOW)?", "COUNTYMAXMEOWFORCE",
                      [("Red = hurricane force", "", 2), ("Yellow = 50-kt winds", "", 1),
                       ("Green = 34-kt winds or less", "", 0)]),
        ]),
    ]
    state_groups = [
        ("SAMPLE State Risk Area", [
            criterion("Is the state in a watch or warning?", "STATEINWATCHORWARN",
                      [("Red = Hurricane warning or watch", "1,2", 2), ("Yellow = Tropical storm", "3,4", 1),
                       ("Green = None", "5", 0)]),
            criterion("Hours until the state is in the error cone?", "STATEINERRORCONEHOURS", HOURS),
            criterion("Highest strike probability in the state?", "STATESTRIKEPROBABSOLUTE", PROB),
        ]),
        ("SAMPLE State Intensity", [
            criterion("Forecast peak wind in the state?", "STATECPAMAXWINDMPH", WIND),
            criterion("Hours until 34-kt winds in the state?", "STATECPATROPSTORMWINDHOURS", HOURS),
            criterion("Largest clearance time in the cone?", "STATEMAXCLEARANCETIMEINERRORCONE",
                      [("Red = over 24 hrs", ">24", 2), ("Yellow = over 12 hrs", ">12", 1), ("Green = 12 hrs or less", "<=12", 0)]),
        ]),
        # The window offers the state five pages; each has its group here. The
        # two hours-to-decision rows carry the "List..." label of the county
        # decision-time list they fill.
        ("SAMPLE State Evacuation", [
            criterion("Hours left to decide (forecast track)?", "STATECPAHOURSTODECISION", DECIDE),
            criterion("When does that decision fall?", "STATECPADECISIONTIMEOFDAY", CLOCK, five=True),
            criterion("Hours left to decide (direct hit)?", "STATEDTPHOURSTODECISION", DECIDE),
            criterion("When does that decision fall?", "STATEDTPDECISIONTIMEOFDAY", CLOCK, five=True),
        ]),
        ("SAMPLE State Other", [
            criterion("Hours until landfall in the state?", "STATECPAHOURSTOLANDFALL", HOURS),
            criterion("Cat 4 or 5 now or before landfall?", "ISORWILLBECAT4OR5BEFORELANDFALL",
                      [("Red = Cat 4 or 5", "", 2), ("Yellow = Cat 3 more than 48 hrs away", "", 1), ("Green = less", "", 0)],
                      five=True),
            criterion("Is the track closing in on the state?", "STATECPARELATIVEMOVEMENT", MOVEMENT, five=True),
            # Its row carries the "Options.." label of the special-event override.
            criterion("Special events or holidays?", "STATESPECIALEVENTSHOLIDAYSFL", EVENTS),
        ]),
        ("SAMPLE One-Way Concerns", [
            criterion("Hours left for the one-way option?", "STATEHRSLEFTFORONEWAYOPTION",
                      [("Red = 36 hrs or less", "<=36", 2), ("Yellow = 37 to 48 hrs", ">36 <=48", 1),
                       ("Green = more than 48 hrs", ">48", 0)]),
            criterion("Daylight hours left after the one-way setup?", "STATEHRSDAYLIGHTAFTERONEWAYSETUP",
                      [("Red = 3 hrs or less", "<=3", 2), ("Yellow = 4 to 8 hrs", "<=8", 1), ("Green = more than 8 hrs", ">8", 0)]),
            # Last on its page: the page ends after this criterion.
            criterion("Hours to the one-way decision?", "STATECLOSETOONEWAYSETUP", DECIDE),
        ]),
    ]

    lines = [f'{q("LA")},{q("Louisiana SAMPLE DATA")},0,10,12', str(len(local_groups))]
    lines += [f"{q(name)},{len(crit)}" for name, crit in local_groups]
    lines += [str(len(state_groups))]
    lines += [f"{q(name)},{len(crit)}" for name, crit in state_groups]
    for _, crit in local_groups + state_groups:
        for c in crit:
            lines += c
    data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
    with open(OUT + ".tmp", "wb") as f:
        f.write(data)
    os.replace(OUT + ".tmp", OUT)
    print(f"{OUT}: {sum(len(c) for _, c in local_groups)} county and {sum(len(c) for _, c in state_groups)} state criteria")


if __name__ == "__main__":
    main()
