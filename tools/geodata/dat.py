"""Writers of the program-folder text files: items separated by commas, one
record a line, texts in double quotes, Windows-1252 bytes and CR LF line ends.
"""

import os


def num(v, places=4):
    """A real in plain text, without needless trailing zeros ("-80.1", "25")."""
    s = f"{v:.{places}f}".rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def text(s, width=None):
    if width is not None:
        s = s[:width]
    if '"' in s:
        raise ValueError(f"a text item cannot hold a double quote: {s!r}")
    return '"' + s + '"'


class DatFile:
    def __init__(self, path):
        self.path = path
        self.lines = []

    def record(self, *items):
        self.lines.append(",".join(str(i) for i in items))

    def save(self):
        data = ("\r\n".join(self.lines) + "\r\n").encode("cp1252")
        tmp = self.path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, self.path)
        return len(self.lines)
