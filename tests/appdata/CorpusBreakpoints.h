#pragma once
// The breakpoints that real forecast/advisory texts name in their watch and
// warning sections, and the key by which a text's wording and a breakpoint
// name of warnloc2.dat are compared.

#include <QString>
#include <QStringList>

namespace appdata {

struct NamedPlace {
    QString Text;  // as the advisory writes it, after the stretch words are removed
    QString File;  // advisory file it was first met in
};

// Every end of a stretch ("FROM X TO Y", "* X TO Y") and every place of a
// summary list ("* BARBADOS") in the watch/warning paragraphs of one advisory
// text, that is the paragraphs before the centre position that say "IN
// EFFECT". Stretch words are removed: "NORTH OF", "THE", a trailing
// "NORTHWARD", a region before "FROM" ("FLORIDA KEYS FROM OCEAN REEF").
QStringList PlacesOfAdvisory(const QString& text);

// A compare key: upper case, state names as postal codes, a trailing state
// code dropped, punctuation and the words THE, OF removed, RVR/BDR/CO/STATE
// LINE spelt out ("MOUTH OF THE ST. MARY'S RIVER" and "MOUTH OF ST MARYS
// RIVER" give the same key).
QString PlaceKey(const QString& name);

// The parts of a list item that names several places ("ANTIGUA...BARBUDA...AND
// ANGUILLA", "CUBAN PROVINCES OF CAMAGUEY...AND GRANMA"), each as its own
// text; the item itself (less a "CUBAN PROVINCES OF") when it has no "...".
QStringList SplitPlaceList(const QString& item);

}  // namespace appdata
