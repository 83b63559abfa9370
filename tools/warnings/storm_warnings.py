"""Puts the watches and warnings of each bundled storm's advisories into its
storm file, as manual entry would store them.

For every advisory line of the storm files in appdir/data, the official
forecast/advisory text of the same number is read, the watch and warning
statements in effect are taken from it, and each stretch of coast ("FROM X TO
Y", "* X TO Y") or named place ("* BARBADOS", "FOR JAMAICA") becomes one item:
a type (1 hurricane warning, 2 hurricane watch, 3 tropical-storm warning, 4
tropical-storm watch) and two breakpoint ordinals of one area of warnloc2.dat.
Only the watch/warning positions of a line are rewritten; every other byte
stays as decoded.

Usage: python3 tools/warnings/storm_warnings.py [CORPUS_ADVISORIES_DIR]
(default: $MAROVANE_CORPUS/advisories, else ../shared/corpus/advisories)
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
APPDIR = os.path.join(ROOT, "appdir")
DEFAULT_CORPUS = os.path.join(
    os.environ.get("MAROVANE_CORPUS", os.path.normpath(os.path.join(ROOT, "..", "shared", "corpus"))), "advisories")

# Storm file -> corpus folder.
STORMS = {
    "Z12_2005.STM": "katrina-2005", "K_2005.STM": "katrina-2005",
    "I_2003.STM": "isabel-2003",
    "Z07_2008.STM": "gustav-2008", "G_2008.STM": "gustav-2008",
    "Z09_2017.STM": "harvey-2017", "H_2017.STM": "harvey-2017",
    "Z05_2019.STM": "dorian-2019", "D_2019.STM": "dorian-2019",
    "Z13_2020.STM": "laura-2020", "L_2020.STM": "laura-2020",
}

# Storm-file positions (1-based) of the watch/warning fields: type, from, to of
# item j at 174 + 3j, 175 + 3j, 176 + 3j; its area at 207 + j.
WARN_TRIPLE_START = 174
WARN_AREA_START = 207
SLOTS = 11
# Items the watch/warning window lets the user add.
MAX_ITEMS = 10

TYPES = {
    "HURRICANE WARNING": 1, "HURRICANE WATCH": 2,
    "TROPICAL STORM WARNING": 3, "TROPICAL STORM WATCH": 4,
}

STATES = [
    ("NORTH CAROLINA", "NC"), ("SOUTH CAROLINA", "SC"), ("NEW HAMPSHIRE", "NH"), ("NEW JERSEY", "NJ"),
    ("NEW YORK", "NY"), ("RHODE ISLAND", "RI"), ("MASSACHUSETTS", "MA"), ("CONNECTICUT", "CT"),
    ("PENNSYLVANIA", "PA"), ("DELAWARE", "DE"), ("MARYLAND", "MD"), ("VIRGINIA", "VA"), ("GEORGIA", "GA"),
    ("FLORIDA", "FL"), ("ALABAMA", "AL"), ("MISSISSIPPI", "MS"), ("LOUISIANA", "LA"), ("TEXAS", "TX"),
    ("MAINE", "ME"), ("MEXICO", "MX"), ("HAITI", "HT"), ("NOVA SCOTIA", "NS"), ("NEW BRUNSWICK", "NB"),
    ("NEWFOUNDLAND", "NL"), ("QUEBEC", "QC"),
]
STATE_CODES = {c for _, c in STATES} | {"PE", "HT"}

# Wordings of the advisories that name breakpoints of the table under other
# names, by compare key: one breakpoint, or a stretch (first, last) or a list
# of places.
ALIASES = {
    "DOMINICAN REPUBLIC-HAITI BORDER": "N DR/HAITI BORDER",
    "HAITI/DOMINICAN REPUBLIC BORDER": "N DR/HAITI BORDER",
    "NORTHERN HAITI/DOMINICAN REPUBLIC BORDER": "N DR/HAITI BORDER",
    "NORTHERN BORDER OF THE DOMINICAN REPUBLIC": "N DR/HAITI BORDER",
    "BORDER WITH HAITI": "N DR/HAITI BORDER",
    "BORDER WITH THE DOMINICAN REPUBLIC": "N DR/HAITI BORDER",
    "SOUTHERN BORDER OF HAITI": "S DR/HAITI BORDER",
    "SOUTHERN BORDER OF THE DOMINICAN REPUBLIC": "S DR/HAITI BORDER",
    "FLORIDA-ALABAMA BORDER": "ALABAMA/FLORIDA BORDER",
    "CHINCOTEAGUE VIRGINA": "CHINCOTEAGUE VA",
    "CIUDAD DE LA HABANA": "LA HABANA",
    "ISLA DE JUVENTUD": "ISLE OF YOUTH",
    "ALBEMARLE": "ALBEMARLE SOUND",
    "ALBEMARLE SOUNDS": "ALBEMARLE SOUND",
    "PAMLICO": "PAMLICO SOUND",
    "PAMLICO SOUNDS": "PAMLICO SOUND",
    "ABACOS ISLANDS": "ABACOS",
    "GRAND BAHAMA ISLAND": "GRAND BAHAMA",
    "NORTHWEST BAHAMAS": "NORTHWESTERN BAHAMAS",
    "SOUTHEAST BAHAMAS": "SOUTHEASTERN BAHAMAS",
    "CENTRAL": "CENTRAL BAHAMAS",
    "CAICOS ISLANDS": "TURKS AND CAICOS ISLANDS",
    "FLORIDA KEYS": ("DRY TORTUGAS", "OCEAN REEF FL"),
    "CAYMAN ISLANDS": ("GRAND CAYMAN", "CAYMAN BRAC"),
    "SOUTHWEST PENINSULA OF HAITI": ("JACMEL", "PORT-AU-PRINCE"),
    "SOUTHWESTERN PENINSULA OF HAITI": ("JACMEL", "PORT-AU-PRINCE"),
    "ENTIRE COAST OF THE HAITI": [("LE MOLE ST NICHOLAS", "N DR/HAITI BORDER"), ("S DR/HAITI BORDER", "GONAIVES")],
}


def key(name):
    """Compare key of a place name: upper case, state names as postal codes, a
    trailing state code dropped, punctuation and filler words removed."""
    s = name.upper().replace("'", "").replace("\u2019", "")
    s = s.replace("...", " ").replace(".", "").replace("/", " ").replace("-", " ").replace("+", " ")
    for full, code in STATES:
        s = re.sub(r"\b%s\b" % full, code, s)
    words = s.split()
    out = []
    i = 0
    while i < len(words):
        w = words[i]
        if w in ("THE", "OF", "AND", "ITS"):
            i += 1
            continue
        w = {"RVR": "RIVER", "BDR": "BORDER", "CO": "COUNTY"}.get(w, w)
        if w == "STATE" and i + 1 < len(words) and words[i + 1] == "LINE":
            w = "BORDER"
            i += 1
        last = i + 1 == len(words)
        before_line = i + 1 < len(words) and words[i + 1] == "LINE"
        if w in STATE_CODES and out and (last or before_line):
            i += 1
            continue
        out.append(w)
        i += 1
    return " ".join(out)


def read_breakpoints(path):
    """(name, area) of each breakpoint in file order."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    count = int(lines[0])
    names = []
    for line in lines[1:1 + count]:
        name = line.split(",", 2)[2].strip().strip('"')
        names.append(name)
    # Segment headers follow: "name",area,kind,points
    areas = {}
    for line in lines[1 + count:]:
        m = re.match(r'^"([^"]*)",(\d+),', line)
        if m:
            areas.setdefault(m.group(1).rstrip(), int(m.group(2)))
    table = []
    for n in names:
        if n.rstrip() not in areas:
            raise SystemExit(f"warnloc2.dat: breakpoint {n} has no coast segment")
        table.append((n.rstrip(), areas[n.rstrip()]))
    return table


class Breakpoints:
    def __init__(self, table):
        self.by_key = {}
        counters = [0] * 6
        for name, area in table:
            counters[area] += 1
            self.by_key.setdefault(key(name), []).append((area, counters[area], name))
        self.aliases = {key(k): v for k, v in ALIASES.items()}

    def find_pair(self, pair):
        a, b = self.by_key.get(key(pair[0])), self.by_key.get(key(pair[1]))
        if not a or not b:
            raise SystemExit(f"alias {pair} names no breakpoint")
        return [(a, b)]

    def find(self, text):
        """Stretches (candidates of the first end, of the last end) the text
        names: one for a breakpoint or a stretch alias, several for a list;
        None when it names no breakpoint."""
        k = key(text)
        alias = self.aliases.get(k, k)
        if isinstance(alias, list):
            found = [self.find(a) if isinstance(a, str) else self.find_pair(a) for a in alias]
            if any(f is None for f in found):
                return None
            return [x for f in found for x in f]
        if isinstance(alias, tuple):
            return self.find_pair(alias)
        c = self.by_key.get(key(alias))
        return [(c, c)] if c else None


def clean_end(s):
    s = s.strip()
    for cut in ("...INCLUDING", " INCLUDING ", "...EXCLUDING", " EXCLUDING ", " IN ", " HAS BEEN ", " HAVE BEEN ",
                " AND FOR ", "...AND ", " FOR "):
        at = s.find(cut)
        if at > 0:
            s = s[:at]
    s = re.sub(r"^.*\b(NORTH|SOUTH|EAST|WEST|NORTHEAST|NORTHWEST|SOUTHEAST|SOUTHWEST|WEST END) OF ", "", s)
    s = re.sub(r"^(THE |FOR |JUST |ALL OF )+", "", s)
    s = re.sub(r"\s+((NORTH|SOUTH|EAST|WEST)(WARD)?\s+AND\s+)?(NORTH|SOUTH|EAST|WEST)WARD\b.*$", "", s)
    s = re.sub(r"\s+(NORTHEASTWARD|NORTHWESTWARD|SOUTHEASTWARD|SOUTHWESTWARD)\b.*$", "", s)
    return s.rstrip(". ").strip()


TYPE_RE = re.compile(r"(HURRICANE|TROPICAL STORM) (WARNING|WATCH)")
STRETCH_RE = re.compile(r"FROM ((?:(?!\.\.\.| FROM ).)+?) TO (.+?)(?=\.\.\.|\.\s|\.$| AND FROM |;|$)")
# A sentence end: a full stop that neither closes an abbreviation (ST. LUCIA)
# nor ends a "..." run.
SENTENCE_END = re.compile(r"(?<!\.)(?<!\bST)(?<!\bFT)(?<!\bPT)\.(?!\.)(\s|$)")
IN_FORCE = re.compile(r" (IN EFFECT|HAS BEEN ISSUED|HAVE BEEN ISSUED|IS ISSUED|ARE ISSUED|IS NOW IN EFFECT)\b")


def statements(text):
    """(types, body) of each watch/warning statement in force: the
    paragraphs of the summary when the text has one, else every sentence
    that says a watch or warning is in effect or issued."""
    text = text.replace("\r", "").upper()
    at = text.find("CENTER LOCATED NEAR")
    if at >= 0:
        text = text[:at]
    summary = text.find("SUMMARY OF WATCHES AND WARNINGS IN EFFECT")
    if summary >= 0:
        rest = text[summary:]
        chunks = re.split(r"\n[ \t]*\n", rest.split("\n", 1)[1] if "\n" in rest else "")
    else:
        flat = " ".join(text.split())
        chunks = []
        last = 0
        for m in SENTENCE_END.finditer(flat):
            chunks.append(flat[last:m.start()])
            last = m.end()
        chunks.append(flat[last:])
    out = []
    for chunk in chunks:
        p = " ".join(chunk.split())
        m = IN_FORCE.search(p)
        if not m:
            continue
        head = p[:m.start()]
        if any(w in head for w in ("DISCONTINUED", " MEANS ", "CHANGED", "UPGRADED", "REPLACED", "EXTENDED")):
            continue
        types = []
        for t in TYPE_RE.finditer(head):
            if TYPES[t.group(0)] not in types:
                types.append(TYPES[t.group(0)])
        if types:
            out.append((types, p[m.end():]))
    return out


def places_of(body):
    """(first, last, kind) of each stretch and named place of a statement
    ("stretch", "single"), and of the places its "INCLUDING" parts name
    ("included")."""
    items = []
    parts = [b.strip() for b in body.split("*")[1:]] if "*" in body else [body]
    for part in parts:
        stretches = list(STRETCH_RE.finditer(part))
        for m in stretches:
            items.append((clean_end(m.group(1)), clean_end(m.group(2)), "stretch"))
        if not stretches and " TO " in part:
            a, b = part.split(" TO ", 1)
            a = a.rsplit(" FOR ", 1)[-1]
            items.append((clean_end(a), clean_end(b), "stretch"))
        if not stretches and " TO " not in part:
            lead = re.sub(r"^(FOR )?(ALL OF )?(THE )?", "", part)
            lead = re.sub(r"^.*?(PROVINCES? OF |ISLANDS? OF )", "", lead)
            lead = re.split(r"\.\.\.INCLUDING| INCLUDING |\.\.\.EXCLUDING| EXCLUDING ", lead)[0]
            for piece in re.split(r"\.\.\.|, ", lead):
                piece = re.sub(r"^(AND |ALL OF |THE |FOR )+", "", piece.strip()).rstrip(". ")
                piece = re.sub(r" IN (THE )?[A-Z ]*BAHAMAS$", "", piece)
                piece = re.sub(r" FROM .*$| (NORTH|SOUTH|EAST|WEST) OF .*$", "", piece)
                if piece:
                    items.append((piece, piece, "single"))
        for inc in re.findall(r"INCLUDING (.+?)(?=\.\.\.[A-Z]|$)", part):
            for piece in re.split(r"\.\.\.| AND ", inc):
                piece = re.sub(r"^(THE |ALL OF |CITY OF )+", "", piece.strip()).rstrip(". ")
                if piece:
                    items.append((piece, piece, "included"))
    return items


def resolve(points, name, kind):
    """The stretches a place names. A list "A AND B AND ALL OF THE C" that
    is no breakpoint as a whole is taken apart, the longest run of its parts
    that names a breakpoint first ("TURKS AND CAICOS ISLANDS")."""
    found = points.find(name)
    if found is not None or " AND " not in name:
        return found
    parts = [re.sub(r"^(ALL OF |THE )+", "", p.strip()) for p in name.split(" AND ")]
    found = []
    i = 0
    while i < len(parts):
        for j in range(len(parts), i, -1):
            f = points.find(" AND ".join(parts[i:j]))
            if f is not None:
                found += f
                i = j
                break
        else:
            return None
    return found


POINTS = None


def same_area(a, b):
    """One stretch from candidates a to candidates b within one area; a
    stretch across two areas is cut at the breakpoint they share (the mouth
    of the Rio Grande)."""
    for ca in a:
        for cb in b:
            if ca[0] == cb[0]:
                return [(ca[0], ca[1], cb[1])]
    for shared in POINTS.by_key.values():
        for ca in a:
            for cb in b:
                sa = [s for s in shared if s[0] == ca[0]]
                sb = [s for s in shared if s[0] == cb[0]]
                if sa and sb:
                    return [(ca[0], ca[1], sa[0][1]), (cb[0], sb[0][1], cb[1])]
    return None


def advisory_items(text, points, report):
    found = []
    for types, body in statements(text):
        for a, b, kind in places_of(body):
            if a in ("", "FOR"):
                continue
            ra = resolve(points, a, kind)
            rb = ra if a == b else resolve(points, b, kind)
            if rb is None and a != b and " AND " in b:
                # "FROM OCEAN REEF TO KEY WEST AND THE DRY TORTUGAS": the
                # stretch, then the place added to it.
                b, extra = b.split(" AND ", 1)
                rb = resolve(points, b, kind)
                rx = resolve(points, re.sub(r"^(ALL OF |THE )+", "", extra), kind)
                if rx is None:
                    report.add(extra)
                else:
                    for area, f, l in [s for f, l in rx for s in (same_area(f, l) or [])]:
                        for t in types:
                            found.append((t, min(f, l), max(f, l), area))
            if ra is None or rb is None:
                # An "INCLUDING" part often names a city or a county, not a
                # breakpoint.
                if kind != "included":
                    report.add(a if ra is None else b)
                continue
            if a == b:
                stretches = [s for f, l in ra for s in (same_area(f, l) or [])]
            else:
                stretches = same_area(ra[0][0], rb[-1][1])
                if stretches is None:
                    report.add(f"{a} / {b} (two areas)")
                    continue
            for area, f, l in stretches:
                lo, hi = sorted((f, l))
                for t in types:
                    found.append((t, lo, hi, area))
    return found


def add_items(found):
    """The items as the watch/warning window would hold them: the overlap
    rule of Add, no duplicates, at most MAX_ITEMS."""
    held = []
    for t, f, to, area in found:
        if (t, f, to, area) in held:
            continue
        refused = False
        for ht, hf, hto, ha in held:
            if ha != area:
                continue
            if (hf < f < hto and to > hto) or (hf < to < hto and f < hf):
                refused = True
                break
        if refused or len(held) >= MAX_ITEMS:
            continue
        held.append((t, f, to, area))
    return held


def advisory_texts(folder):
    """Text of each advisory number, the last issued (corrections) kept."""
    texts = {}
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".txt"):
            continue
        with open(os.path.join(folder, f), "rb") as fh:
            t = fh.read().decode("cp1252")
        m = re.search(r"ADVISORY NUMBER\s+(\d+)", t.upper())
        if m:
            texts[int(m.group(1))] = t
    return texts


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_CORPUS
    global POINTS
    points = POINTS = Breakpoints(read_breakpoints(os.path.join(APPDIR, "warnloc2.dat")))
    unmatched = set()
    for stm, folder in sorted(STORMS.items()):
        path = os.path.join(APPDIR, "data", stm)
        with open(path, "rb") as f:
            data = f.read()
        lines = data.split(b"\r\n")
        texts = advisory_texts(os.path.join(corpus, folder))
        total = 0
        for i in range(1, len(lines)):
            line = bytearray(lines[i])
            if len(line) < WARN_AREA_START + SLOTS - 1:
                continue
            number = line[1] - 32
            items = add_items(advisory_items(texts.get(number, ""), points, unmatched))
            for j in range(SLOTS):
                t, fr, to, area = items[j] if j < len(items) else (0, 0, 0, 0)
                line[WARN_TRIPLE_START + 3 * j - 1] = 32 + t
                line[WARN_TRIPLE_START + 3 * j] = 32 + fr
                line[WARN_TRIPLE_START + 3 * j + 1] = 32 + to
                line[WARN_AREA_START + j - 1] = 32 + area
            lines[i] = bytes(line)
            total += len(items)
        out = b"\r\n".join(lines)
        if out != data:
            tmp = path + ".tmp"
            with open(tmp, "wb") as f:
                f.write(out)
            os.replace(tmp, path)
        print(f"{stm}: {len(lines) - 2} advisories, {total} watch/warning items")
    for u in sorted(unmatched):
        print(f"  not a breakpoint: {u}")


if __name__ == "__main__":
    main()
