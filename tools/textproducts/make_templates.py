"""Writes the four text-product templates of the program folder:
FcstTemp.txt (forecast/advisory), PubTemp.txt (public advisory), ProbTemp.txt
(strike probabilities) and DiscTemp.txt (discussion), each in the layout of
the National Hurricane Center's bulletin of that kind as issued in the 2000s.

A template line is written out with its codes ("[00]" .. "[87]") replaced by
values of the advisory being written; see README.md for what each code gives.
Text the advisory records do not hold (forecaster's name, seas, storm
surge heights, the discussion's reasoning) is left as a line of underscores
or as blanks for the writer to fill in.

Usage: python3 tools/textproducts/make_templates.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "appdir"))
BLANK = " "
FILL = "_" * 69

FORECAST_ADVISORY = [
    "ZCZC MIATCMAT2 ALL",
    "TTAA00 KNHC DDHHMM",
    "[86] [87] FORECAST/ADVISORY NUMBER  [00]",
    "NWS TPC/NATIONAL HURRICANE CENTER MIAMI FL",
    "[01]Z [02] [03] [04] [05]",
    BLANK,
    "[06]",
    "[07]",
    "[08]",
    "[09]",
    "[10] CENTER LOCATED NEAR [11]N [12]W AT [04]/[01]Z",
    BLANK,
    "PRESENT MOVEMENT TOWARD THE [13] OR [14] DEGREES AT  [15] KT",
    BLANK,
    "ESTIMATED MINIMUM CENTRAL PRESSURE [16] MB",
    "MAX SUSTAINED WINDS [17] KT WITH GUSTS TO [18] KT.",
    "[19]",
    "[20]",
    "[21]",
    "WINDS AND SEAS VARY GREATLY IN EACH QUADRANT.  RADII IN NAUTICAL",
    "MILES ARE THE LARGEST RADII EXPECTED ANYWHERE IN THAT QUADRANT.",
    BLANK,
    "REPEAT...CENTER LOCATED NEAR [11]N [12]W AT [04]/[01]Z",
    "AT [23]/[24]Z CENTER WAS LOCATED NEAR [25]N [26]W",
    BLANK,
    "FORECAST VALID [27]/[28]Z [29]N [30]W",
    "MAX WIND [31] KT...GUSTS [32] KT.",
    "[33]",
    "[34]",
    "[35]",
    BLANK,
    "FORECAST VALID [36]/[37]Z [38]N [39]W",
    "MAX WIND [40] KT...GUSTS [41] KT.",
    "[42]",
    "[43]",
    "[44]",
    BLANK,
    "FORECAST VALID [45]/[46]Z [47]N [48]W",
    "MAX WIND [49] KT...GUSTS [50] KT.",
    "[51]",
    "[52]",
    "[53]",
    BLANK,
    "FORECAST VALID [54]/[55]Z [56]N [57]W",
    "MAX WIND [58] KT...GUSTS [59] KT.",
    "[60]",
    "[61]",
    "[62]",
    BLANK,
    "FORECAST VALID [63]/[64]Z [65]N [66]W",
    "MAX WIND [67] KT...GUSTS [68] KT.",
    "[69]",
    "[70]",
    "[71]",
    BLANK,
    "EXTENDED OUTLOOK. NOTE...ERRORS FOR TRACK HAVE AVERAGED NEAR ___ NM",
    "ON DAY 4 AND ___ NM ON DAY 5...AND FOR INTENSITY NEAR __ KT EACH DAY",
    BLANK,
    "OUTLOOK VALID [72]/[73]Z [74]N [75]W",
    "MAX WIND [76] KT...GUSTS [77] KT.",
    BLANK,
    "OUTLOOK VALID [78]/[79]Z [80]N [81]W",
    "MAX WIND [82] KT...GUSTS [83] KT.",
    BLANK,
    "REQUEST FOR 3 HOURLY SHIP REPORTS WITHIN 300 MILES OF [11]N [12]W",
    BLANK,
    "NEXT ADVISORY AT [84]/[85]Z",
    BLANK,
    "FORECASTER ________",
    BLANK,
    "$$",
    "NNNN",
]

PUBLIC_ADVISORY = [
    "ZCZC MIATCPAT2 ALL",
    "TTAA00 KNHC DDHHMM",
    "BULLETIN",
    "[01] [02] [03]",
    "NWS TPC/NATIONAL HURRICANE CENTER MIAMI FL",
    "[04] [05] [06] [07] [08] [09]",
    BLANK,
    "[25]",
    "AT [04] [05]...[11]Z...THE CENTER OF [01] [02] WAS LOCATED NEAR LATITUDE [12] NORTH...LONGITUDE [13] WEST.",
    BLANK,
    "[02] IS MOVING TOWARD THE [14] NEAR [15] MPH...[16] KM/HR.",
    BLANK,
    "MAXIMUM SUSTAINED WINDS ARE NEAR [17] MPH...[18] KM/HR...WITH HIGHER GUSTS.  [19] IS FORECAST "
    "DURING THE NEXT 24 HOURS.",
    BLANK,
    "[20]  [21]",
    "ESTIMATED MINIMUM CENTRAL PRESSURE IS [22] MB...[23] INCHES.",
    BLANK,
    "[29]",
    "[30]",
    "[31]",
    "[32]",
    "REPEATING THE [04] [05] POSITION...[12] N...[13] W.  MOVEMENT TOWARD...[14] NEAR [15] MPH.  "
    "MAXIMUM SUSTAINED WINDS...[17] MPH.  MINIMUM CENTRAL PRESSURE...[22] MB.",
    BLANK,
    "[24].",
    BLANK,
    "FORECASTER ________",
    BLANK,
    "$$",
    "NNNN",
]

# Two sites a line, each a 19-column name, four columns of X (less than one
# percent) and the total probability E.
SITE_HEAD = "LOCATION".ljust(19) + "A  B  C  D  E"
PROBABILITIES = [
    "ZCZC MIASPFAT2 ALL",
    "TTAA00 KNHC DDHHMM",
    "[01] [02] PROBABILITIES NUMBER  [03]",
    "NWS TPC/NATIONAL HURRICANE CENTER MIAMI FL",
    "[04] [05] [06] [07] [08] [09]",
    BLANK,
    "PROBABILITIES FOR GUIDANCE IN HURRICANE PROTECTION PLANNING BY",
    "GOVERNMENT AND DISASTER OFFICIALS",
    BLANK,
    "AT [10]Z...THE CENTER OF [02] WAS LOCATED NEAR LATITUDE [11] NORTH...",
    "LONGITUDE [12] WEST",
    BLANK,
    "CHANCES OF CENTER OF [02] PASSING WITHIN 65 NAUTICAL MILES OF",
    "LISTED LOCATIONS THROUGH [13] [05] [14] [15] [16] [17]",
    BLANK,
    "PROBABILITIES IN PERCENT",
    "E IS TOTAL PROBABILITY FROM NOW TO [13] [05] [14]",
    "X MEANS LESS THAN ONE PERCENT",
    BLANK,
    SITE_HEAD + "   " + SITE_HEAD,
    BLANK,
    "[18]",
    BLANK,
    "FORECASTER ________",
    BLANK,
    "$$",
    "NNNN",
]

DISCUSSION = [
    "ZCZC MIATCDAT2 ALL",
    "TTAA00 KNHC DDHHMM",
    "[01] [02] DISCUSSION NUMBER  [03]",
    "NWS TPC/NATIONAL HURRICANE CENTER MIAMI FL",
    "[04] [05] [06] [07] [08] [09]",
    BLANK,
    FILL,
    FILL,
    FILL,
    BLANK,
    "FORECASTER ________",
    BLANK,
    "FORECAST POSITIONS AND MAX WINDS",
    BLANK,
    "INITIAL      [10]Z [11]N [12]W   [13] KT",
    " 12HR VT     [14]Z [15]N [16]W   [17] KT",
    " 24HR VT     [18]Z [19]N [20]W   [21] KT",
    " 36HR VT     [22]Z [23]N [24]W   [25] KT",
    " 48HR VT     [26]Z [27]N [28]W   [29] KT",
    " 72HR VT     [30]Z [31]N [32]W   [33] KT",
    " 96HR VT     [34]Z [35]N [36]W   [37] KT",
    "120HR VT     [38]Z [39]N [40]W   [41] KT",
    BLANK,
    "$$",
    "NNNN",
]

TEMPLATES = {
    "FcstTemp.txt": (FORECAST_ADVISORY, 100),
    "PubTemp.txt": (PUBLIC_ADVISORY, 100),
    "ProbTemp.txt": (PROBABILITIES, 60),
    "DiscTemp.txt": (DISCUSSION, 100),
}


def main():
    for name, (lines, limit) in TEMPLATES.items():
        if len(lines) > limit:
            raise SystemExit(f"{name}: {len(lines)} lines, at most {limit}")
        data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
        path = os.path.join(OUT, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        print(f"{name}: {len(lines)} lines")


if __name__ == "__main__":
    main()
