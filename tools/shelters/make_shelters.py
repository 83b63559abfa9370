"""Writes the SAMPLE shelter files of the program folder: appdir/shelters/
LA071.SHL (Orleans Parish) and LA051.SHL (Jefferson Parish), in the shelter
file layout the shelter editor reads and writes.

These are not real shelters: no public shelter list is at hand offline, so
every record names itself a sample ("SAMPLE Shelter ..." and "SAMPLE DATA" in
its hazards line), its telephone numbers are in the 555-01xx range kept for
fiction, and its figures are only there to show the editor, the list and the
reports working. Replace the folder's files by the parish's own list.

Usage: python3 tools/shelters/make_shelters.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "appdir", "shelters"))

# Field keys and widths of one shelter, in file order.
FIELDS = [
    ("Facility Name: ", 30), ("Street Address: ", 30), ("City/ZIP: ", 30), ("Facility Phone: ", 20),
    ("Capacity: ", 6), ("Elevation: ", 5), ("Square Feet: ", 6), ("Floors: ", 3), ("ARCApproved: ", 5),
    ("Hazards: ", 50), ("Facilities: ", 50), ("Special Needs: ", 50), ("Open: ", 5), ("Population: ", 6),
    ("Contact Name: ", 30), ("Business Phone: ", 20), ("Home Phone: ", 20), ("New Registers: ", 6),
    ("Registers Prev Tot: ", 6), ("Registers Total: ", 6), ("Meals This Period: ", 6), ("Meals Prev Tot: ", 6),
    ("Meals Total: ", 6), ("ARC Staff: ", 3), ("Soc Svcs Staff: ", 3), ("Volunteer Staff: ", 3),
    ("School Staff: ", 3), ("Security Staff: ", 3), ("Total Staff: ", 3),
]
HAZARDS = "SAMPLE DATA - illustrative, not a real shelter"


def shelter(n, city, phone, capacity, elevation, sqft, floors, open_, population, registers, meals, staff):
    arc, soc, vol, school, security = staff
    return [
        f"SAMPLE Shelter {n}", f"{100 * n} Sample Street", city, phone, str(capacity), str(elevation), str(sqft),
        str(floors), "Yes", HAZARDS, "Kitchen, showers, generator", "Wheelchair access", open_, str(population),
        f"SAMPLE Contact {n}", phone, "504-555-0199", "0", str(registers), str(registers), "0", str(meals),
        str(meals), str(arc), str(soc), str(vol), str(school), str(security), str(sum(staff)),
    ]


PARISHES = {
    "LA071": ("Orleans", [
        shelter(1, "New Orleans LA", "504-555-0101", 800, 6, 42000, 2, "Yes", 520, 530, 1480, (6, 2, 10, 4, 3)),
        shelter(2, "New Orleans LA", "504-555-0102", 450, 3, 24000, 1, "Yes", 310, 315, 860, (4, 1, 6, 3, 2)),
        shelter(3, "New Orleans LA", "504-555-0103", 300, 4, 16000, 3, "No", 0, 0, 0, (0, 0, 0, 0, 0)),
    ]),
    "LA051": ("Jefferson", [
        shelter(4, "Metairie LA", "504-555-0104", 600, 5, 30000, 2, "Yes", 275, 280, 760, (5, 2, 8, 3, 2)),
        shelter(5, "Marrero LA", "504-555-0105", 350, 4, 18500, 1, "No", 0, 0, 0, (0, 0, 0, 0, 0)),
    ]),
}


def field(value, width):
    return value[:width].ljust(width)


def main():
    os.makedirs(OUT, exist_ok=True)
    for code, (name, shelters) in sorted(PARISHES.items()):
        lines = [f"State/County FIPS: {code}", f"County: {name}"]
        for s in shelters:
            assert len(s) == len(FIELDS)
            lines += [key + field(v, width) for (key, width), v in zip(FIELDS, s)]
        path = os.path.join(OUT, code + ".SHL")
        with open(path + ".tmp", "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
        os.replace(path + ".tmp", path)
        print(f"{path}: {len(shelters)} shelters")


if __name__ == "__main__":
    main()
