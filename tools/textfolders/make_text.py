"""Fills the Atlantic advisory text folder (appdir/text) with the official
forecast/advisory texts of the bundled storms.

Each text is copied byte for byte (CR LF line ends as issued) under the name
<first three letters of the storm name><advisory number, three digits>.mar,
the storm name being the one the text itself gives ("TWE001.mar" for Tropical
Depression Twelve, "KAT026.mar" for Hurricane Katrina). Where a storm has a
corrected text of an advisory, the last one issued is kept, as the storm files
keep it.

Usage: python3 tools/textfolders/make_text.py [CORPUS_ADVISORIES_DIR]
(default: $MAROVANE_CORPUS/advisories, else ../shared/corpus/advisories)
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "appdir", "text")
DEFAULT_CORPUS = os.path.join(
    os.environ.get("MAROVANE_CORPUS", os.path.normpath(os.path.join(ROOT, "..", "shared", "corpus"))), "advisories")
STORMS = ["katrina-2005", "isabel-2003", "gustav-2008", "harvey-2017", "dorian-2019", "laura-2020"]
# "HURRICANE KATRINA FORECAST/ADVISORY NUMBER  26", "TROPICAL DEPRESSION
# TWELVE FORECAST/ADVISORY NUMBER   1", "POST-TROPICAL CYCLONE DORIAN ...".
TITLE = re.compile(r"^\s*(?:[A-Z-]+ )*?(?:HURRICANE|STORM|DEPRESSION|CYCLONE|REMNANTS OF) ([A-Z]+) "
                   r"(?:SPECIAL )?FORECAST/ADVISORY NUMBER\s+(\d+)", re.M)


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_CORPUS
    os.makedirs(OUT, exist_ok=True)
    wanted = {}
    for storm in STORMS:
        folder = os.path.join(corpus, storm)
        for f in sorted(os.listdir(folder)):
            if not f.endswith(".txt"):
                continue
            with open(os.path.join(folder, f), "rb") as fh:
                data = fh.read()
            m = TITLE.search(data.decode("cp1252").upper())
            if not m:
                raise SystemExit(f"{storm}/{f}: no forecast/advisory title line")
            name = f"{m.group(1)[:3]}{int(m.group(2)):03d}.mar"
            wanted[name] = data
    for old in os.listdir(OUT):
        if old.endswith(".mar") and old not in wanted:
            os.remove(os.path.join(OUT, old))
    for name, data in sorted(wanted.items()):
        path = os.path.join(OUT, name)
        if os.path.exists(path):
            with open(path, "rb") as fh:
                if fh.read() == data:
                    continue
        with open(path + ".tmp", "wb") as fh:
            fh.write(data)
        os.replace(path + ".tmp", path)
    print(f"{OUT}: {len(wanted)} forecast/advisory texts")


if __name__ == "__main__":
    main()
