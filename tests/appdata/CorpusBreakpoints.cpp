/*
 * Turns the watch and warning paragraphs of an advisory text into place names, and place names
 * into keys that can be compared. PlacesOfAdvisory cuts out the stretches or starred items and
 * passes each end through CleanEnd, which leaves the bare place. PlaceKey levels spellings with
 * the help of the two state tables, and SplitPlaceList breaks up an item that names several
 * places. Apart from PlaceKey, which upper-cases its input, the functions match capitals only.
 */
#include "appdata/CorpusBreakpoints.h"

#include <QHash>
#include <QRegularExpression>

#include <cstring>

namespace appdata {
namespace {

// Names of the states whose coasts the advisories name, as the texts spell
// them out.
const QList<QPair<QString, QString>>& StateNames()
{
    static const QList<QPair<QString, QString>> names = {
        {"NORTH CAROLINA", "NC"}, {"SOUTH CAROLINA", "SC"}, {"NEW HAMPSHIRE", "NH"}, {"NEW JERSEY", "NJ"},
        {"NEW YORK", "NY"},       {"RHODE ISLAND", "RI"},   {"MASSACHUSETTS", "MA"}, {"CONNECTICUT", "CT"},
        {"PENNSYLVANIA", "PA"},   {"DELAWARE", "DE"},       {"MARYLAND", "MD"},      {"VIRGINIA", "VA"},
        {"GEORGIA", "GA"},        {"FLORIDA", "FL"},        {"ALABAMA", "AL"},       {"MISSISSIPPI", "MS"},
        {"LOUISIANA", "LA"},      {"TEXAS", "TX"},          {"MAINE", "ME"},         {"MEXICO", "MX"},
        {"HAITI", "HT"},
    };
    return names;
}

// Wider than StateNames: a code without a spelled-out name there, such as NS, is recognised only
// where the text already writes the code.
bool IsStateCode(const QString& w)
{
    static const QStringList codes = {"NC", "SC", "NH", "NJ", "NY", "RI", "MA", "CT", "PA", "DE", "MD", "VA", "GA",
                                      "FL", "AL", "MS", "LA", "TX", "ME", "MX", "NS", "NB", "NL", "QC", "PE", "HT"};
    return codes.contains(w);
}

QString CleanEnd(QString s)
{
    s = s.trimmed();
    // Runs before the FROM step, or a FROM inside an INCLUDING clause would be taken as the start
    // of the place.
    for (const char* cut : {"...INCLUDING", " INCLUDING ", "...EXCLUDING", " EXCLUDING ", " IN ", " HAS BEEN ",
                            " HAVE BEEN ", " AND FOR "}) {
        const qsizetype at = s.indexOf(QLatin1String(cut));
        // A phrase at position 0 is left alone, since cutting there would leave nothing.
        if (at > 0)
            s.truncate(at);
    }
    const qsizetype from = s.lastIndexOf(QLatin1String(" FROM "));
    if (from >= 0)
        s = s.mid(from + 6);
    static const QRegularExpression lead(QStringLiteral("^(THE |FOR |JUST |NORTH OF |SOUTH OF |EAST OF |WEST OF )+"));
    // A compass word counts only with WARD on its end: "X NORTH AND EASTWARD TO" becomes "X",
    // while "SOUTH CAROLINA" stays whole.
    static const QRegularExpression trail(
        QStringLiteral("\\s+((NORTH|SOUTH|EAST|WEST)(WARD)?\\s+AND\\s+)?(NORTH|SOUTH|EAST|WEST)WARD\\b.*$"));
    s.remove(lead);
    s.remove(trail);
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s.trimmed();
}

}  // namespace

QStringList PlacesOfAdvisory(const QString& rawText)
{
    QString text = rawText;
    // A blank line with CR LF ends holds a CR, which paraBreak does not accept between two line
    // feeds.
    text.remove(QLatin1Char('\r'));
    const qsizetype centre = text.indexOf(QLatin1String("CENTER LOCATED NEAR"));
    if (centre >= 0)
        text.truncate(centre);
    static const QRegularExpression paraBreak(QStringLiteral("\\n[ \\t]*\\n"));
    // The closing phrase is looked at but not consumed, so in "FROM A TO B AND FROM C TO D" the
    // first match stops at B and the next still finds its FROM.
    static const QRegularExpression stretch(
        QStringLiteral("FROM (.+?) TO (.+?)(?=\\.\\.\\.|\\.\\s|\\.$| AND FROM |$)"));
    QStringList out;
    for (const QString& para : text.split(paraBreak)) {
        // Joins wrapped lines, so that " IN EFFECT" and " TO " match across a line end.
        const QString p = para.simplified();
        if (!p.contains(QLatin1String(" IN EFFECT")))
            continue;
        QStringList items;
        if (p.contains(QLatin1Char('*'))) {
            items = p.split(QLatin1Char('*'));
            // What stands before the first star is the introduction, not a place.
            items.removeFirst();
        } else {
            auto it = stretch.globalMatch(p);
            while (it.hasNext()) {
                const auto m = it.next();
                items << m.captured(1) + QStringLiteral(" TO ") + m.captured(2);
            }
        }
        for (const QString& item : items) {
            // An item without " TO " comes through as one piece, which is how a single listed
            // place is kept.
            for (const QString& end : item.split(QStringLiteral(" TO "))) {
                const QString c = CleanEnd(end);
                // "...TO X HAS BEEN CHANGED TO A TROPICAL STORM WARNING" names
                // a watch or warning, not a place.
                if (!c.isEmpty() && !c.startsWith(QLatin1String("A ")) && !c.contains(QLatin1String("WARNING")) &&
                    !c.contains(QLatin1String("WATCH")))
                    out << c;
            }
        }
    }
    return out;
}

QString PlaceKey(const QString& name)
{
    QString s = name.toUpper();
    s.remove(QLatin1Char('\''));
    s.remove(QChar(0x2019));
    // Must come before the single dots go, or "ANTIGUA...BARBUDA" would fuse into one word.
    s.replace(QLatin1String("..."), QLatin1String(" "));
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    s.replace(QLatin1Char('-'), QLatin1Char(' '));
    s.replace(QLatin1Char('+'), QLatin1Char(' '));
    // Done on the whole string, because names such as NORTH CAROLINA span two words.
    for (const auto& [full, code] : StateNames())
        s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(full)), code);
    QStringList words = s.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString w = words[i];
        if (w == QLatin1String("THE") || w == QLatin1String("OF") || w == QLatin1String("AND") ||
            w == QLatin1String("ITS"))
            continue;
        if (w == QLatin1String("RVR"))
            w = QStringLiteral("RIVER");
        else if (w == QLatin1String("BDR"))
            w = QStringLiteral("BORDER");
        else if (w == QLatin1String("CO"))
            w = QStringLiteral("COUNTY");
        else if (w == QLatin1String("STATE") && i + 1 < words.size() && words[i + 1] == QLatin1String("LINE")) {
            w = QStringLiteral("BORDER");
            // Skips LINE, which BORDER already stands for.
            ++i;
        }
        // A state code after the place ("DESTIN FL", "VOLUSIA COUNTY FL LINE") is
        // not part of its name; one before BORDER is ("NC VA BORDER").
        const bool last = i + 1 == words.size();
        const bool beforeLine = i + 1 < words.size() && words[i + 1] == QLatin1String("LINE");
        // "MORGAN CITY LOUISIANA" and "MORGAN CITY LA" both give "MORGAN CITY". A code that is the
        // first word kept stays, so "HAITI" gives "HT" and not an empty key.
        if (IsStateCode(w) && !out.isEmpty() && (last || beforeLine))
            continue;
        out << w;
    }
    return out.join(QLatin1Char(' '));
}

QStringList SplitPlaceList(const QString& item)
{
    QString s = item;
    static const QRegularExpression cuba(QStringLiteral("^CUBAN PROVINCES? OF "));
    s.remove(cuba);
    QStringList parts;
    for (QString part : s.split(QStringLiteral("..."))) {
        part = part.trimmed();
        // Tried in this order, once each, so "AND THE X" loses both words.
        for (const char* lead : {"AND ", "FOR ", "THE "})
            if (part.startsWith(QLatin1String(lead)))
                part = part.mid(static_cast<qsizetype>(strlen(lead)));
        // Drops only this part; places after the next "..." are still kept.
        if (part.isEmpty() || part.startsWith(QLatin1String("INCLUDING")) ||
            part.startsWith(QLatin1String("EXCLUDING")))
            continue;
        parts << part;
    }
    return parts;
}

}  // namespace appdata
