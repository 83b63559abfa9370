#!/usr/bin/env python3
"""Split the Atlantic HURDAT best-track data into the program's decade track files.

Each storm of the data set is one block: a header line, as many day lines as
the header's count (columns 20-21) and a trailer line. A storm belongs to the
decade of its header year (columns 13-16). Every decade file holds the blocks
of its storms in the data set's order, unchanged, each line ended by CR LF,
and closes with an "END" line.

Usage: convert.py SOURCE OUTPUT_FOLDER [--first-decade 185 --last-decade 201]

The output is a pure function of the source: running it twice gives the same
bytes. The source is checked block by block; a damaged block stops the run
with a message and nothing is written.
"""

import argparse
import os
import sys
import tempfile


def field(line, first, last):
    """Columns first..last (1-based, inclusive) of a line; missing columns read as blanks."""
    return line[first - 1:last].ljust(last - first + 1)


def parse_blocks(lines):
    """Yields (year, [header, day lines..., trailer]) for every storm; raises ValueError on damage."""
    i = 0
    n = len(lines)
    while i < n:
        header = lines[i]
        if not header.strip():
            i += 1
            continue
        date = field(header, 7, 11)
        year_text = field(header, 13, 16)
        count_text = field(header, 20, 21).strip()
        if date[2] != "/" or not year_text.isdigit() or not count_text.isdigit():
            raise ValueError("line %d: not a storm header: %r" % (i + 1, header))
        count = int(count_text)
        if count < 1:
            raise ValueError("line %d: storm without day lines" % (i + 1))
        if i + count + 1 >= n:
            raise ValueError("line %d: storm block runs past the end of the data" % (i + 1))
        days = lines[i + 1:i + 1 + count]
        for k, day in enumerate(days):
            if field(day, 9, 9) != "/" or len(day.rstrip()) < 12 + 17 * 3:
                raise ValueError("line %d: not a day line: %r" % (i + 2 + k, day))
        trailer = lines[i + 1 + count]
        yield int(year_text), [header] + days + [trailer]
        i += count + 2


def convert(source, out_dir, first_decade, last_decade):
    with open(source, "rb") as f:
        text = f.read().decode("cp1252")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()

    decades = {d: [] for d in range(first_decade, last_decade + 1)}
    for year, block in parse_blocks(lines):
        decade = year // 10
        if decade in decades:
            decades[decade].append(block)

    written = []
    for decade, blocks in sorted(decades.items()):
        if not blocks:
            continue
        body = []
        for block in blocks:
            body.extend(block)
        body.append("END")
        data = ("\r\n".join(body) + "\r\n").encode("cp1252")
        name = "%d0satl.trk" % decade
        path = os.path.join(out_dir, name)
        # Write aside, then rename, so that a failed run leaves the old file whole.
        fd, tmp = tempfile.mkstemp(prefix=".%s." % name, dir=out_dir)
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
        written.append((name, len(blocks)))
    return written


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out_dir")
    parser.add_argument("--first-decade", type=int, default=185)
    parser.add_argument("--last-decade", type=int, default=201)
    args = parser.parse_args(argv)
    try:
        written = convert(args.source, args.out_dir, args.first_decade, args.last_decade)
    except (OSError, ValueError) as e:
        print("convert.py: %s" % e, file=sys.stderr)
        return 1
    for name, count in written:
        print("%s: %d storms" % (name, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
