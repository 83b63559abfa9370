#pragma once
// What the four text products share: the user's template in the program
// folder, the expansion of its "[nn]" codes, the two ways an expanded line is
// written, the advisory times, the movement step and the watch/warning
// phrases, and the run over the loaded storm's advisories.
//
// A template is a plain Windows-1252 text; every text of a line that is not
// a code goes to the product unchanged (upper-cased). A code is the four
// characters from a "["; a code the product does not know takes the value of
// the code replaced before it in the run.

#include <cstdint>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

struct AdvyRec;
struct CoreState;
struct ReferenceTables;
class Reporter;

// Values kept for a whole product run, across lines and advisories.
struct TextProductRun {
    QString GoverningCode;  // last code replaced ("[09]"), empty at the start
    QString LastValue;      // value of that code
    int16_t SeparatorCount = 0;
    // Movement step: the previous position (degrees north, west-positive),
    // the bearing (degrees, 999 = same point) and its compass abbreviation.
    float PrevLat = 0.0f;
    float PrevLon = 0.0f;
    int16_t Bearing = 999;
    QString Compass;
    QString LastBreakpointName;  // stands in for an ordinal no breakpoint reaches
    QString TypeWord;            // storm type word of the last advisory that had one
    QStringList Out;             // the product's lines so far
    // Set by a code whose value carries its own hemisphere letter: one of
    // these letters standing right after the code in the template gives way.
    QString HemisphereLetters;
};

// Values of position codes: LatText / LonText with their hemisphere letter.
// Templates written for the northern and western hemispheres name the
// hemisphere after the code in the bulletins' three forms; the expansion
// keeps the form and writes the position's own hemisphere:
//   "[12]N [13]W"                        -> "12.5S 143.3E"
//   "[12] N...[13] W"                    -> "12.5 S...143.3 E"
//   "LATITUDE [12] NORTH...[13] WEST"    -> "LATITUDE 12.5 SOUTH...143.3 EAST"
// (the word form drops the field's leading blanks: " 5.3N" -> "5.3 NORTH").
QString LatCodeValue(double lat, TextProductRun& run);
QString LonCodeValue(double lon, TextProductRun& run);

// Template lines 1..N; nullopt when the file is missing or unreadable or
// holds more than maxLines lines.
std::optional<QStringList> ReadProductTemplate(const QString& path, int maxLines);

// Value of a code ("[17]") for the advisory being written; nullopt when the
// product does not know the code.
using TextProductCodeTable = std::function<std::optional<QString>(const QString& code)>;

// Replaces the codes of line from left to right (a "[" brought in by a value
// is expanded in turn). False when the line keeps producing codes (a value
// that brings its own code back), which would otherwise never end.
bool ExpandTemplateLine(QString& line, const TextProductCodeTable& table, TextProductRun& run);

// True for a line that reads "NONE" once blanks around it are removed.
bool IsNoneLine(const QString& line);

// Writes the pieces between "|" as lines, upper-cased, the last also when empty.
void WriteSplitLine(const QString& line, QStringList& out);

// Wraps after column 70 at the first blank from column 71; pieces upper-cased
// and left-trimmed; the last piece left-trimmed only with trimLast. An empty
// line writes nothing.
void WriteWrappedLine(const QString& line, bool trimLast, QStringList& out);

// UTC date-time of an advisory; invalid when its date does not exist. Sets
// yearText to the advisory's year without leading blank.
QDateTime AdvisoryUtcTime(const AdvyRec& rec, QString& yearText);

// Local time of a UTC time in the zone of the settings (daylight offset when
// US daylight time is in force); invalid for an invalid time.
QDateTime AdvisoryLocalTime(const QDateTime& utc, const CoreState& core);
// Hours added to UTC at utc (daylight or standard offset); nullopt when invalid.
std::optional<int> LocalOffsetHours(const QDateTime& utc, const CoreState& core);

// Movement direction of advisory i (1..AdvyCount) as a long compass word;
// sets run.PrevLat/PrevLon (the now-point of advisory i - 1, the first
// advisory's own), run.Bearing and run.Compass. The direction the advisory
// stated (a stored MoveDir of 1..360 with a speed) comes first; without one it
// is the bearing from the now-point of advisory i - 1 to that of i, for the
// first advisory from its now-point to its +12 h point. With none of these
// the word is three blanks and the bearing 999.
QString MovementBearing(const CoreState& core, int i, TextProductRun& run);

// Speed of an advisory (knots, whole) from its now-point to its +12 h point
// over 9 hours (full advisory) or 6 hours (intermediate).
int MovementSpeedKt(const AdvyRec& rec);

// The speed an advisory's bulletins give (knots): the speed it stated when
// its storm-file line holds one (0 stationary), else MovementSpeedKt; nullopt
// when neither is there (no +12 h point).
std::optional<int> AdvisorySpeedKt(const AdvyRec& rec);

// "FROM <name> TO <name>" of each watch/warning entry of type t (1 HU warning,
// 2 HU watch, 3 TS warning, 4 TS watch) in entry order; the names are the
// area's n-th breakpoints of the from and to ordinals. nullopt for more than
// 10 phrases.
std::optional<QStringList> WatchWarningPhrases(const AdvyRec& rec, int t, const ReferenceTables& tables,
                                               TextProductRun& run);

// One product run: the template is read from appDir (case-insensitive
// name), three lines of two blanks open the product, writeAdvisory runs for
// each advisory 1..AdvyCount and six lines of one blank follow each advisory
// it wrote. writeAdvisory returns nullopt to pass an advisory over, false on
// an error. Errors show "The file <path> could not be loaded or had errors"
// (the template's path while reading it, the output's afterwards); lines made
// before a later error are still written. The output replaces the earlier
// file whole. False on any error.
struct TextProductSpec {
    QString TemplateName;  // "PubTemp.txt"
    int MaxLines = 100;
    QString OutputName;  // "PubAdvy.txt"
};
using TextProductAdvisoryWriter =
    std::function<std::optional<bool>(int i, const QStringList& templ, TextProductRun& run)>;
bool RunTextProduct(CoreState& core, Reporter& reporter, const TextProductSpec& spec,
                    const TextProductAdvisoryWriter& writeAdvisory);

// Full path of a program-folder file of a product (case-insensitive).
QString TextProductPath(const CoreState& core, const QString& name);
