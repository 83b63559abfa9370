#pragma once
// Putting one advisory of the working copy into the entry window: which
// record an advisory-number text names, the box texts of a record, the date
// lists (days of a month, the 24 issue hours with their local times) and the
// valid-time labels of the forecast rows.

#include <array>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/AdvyRec.h"
#include "entry/EntryBoxes.h"

class Reporter;

// Number and kind named by an advisory-number text: the number at its start
// (0 without one), rounded half to even; kind 1, or 3, 4, 5 when the
// upper-cased text contains "A", "B", "C" (tested in that order, the later
// letter wins: "12AC" is 12 C).
struct AdvyNumberChoice {
    int Number = 0;
    int Kind = 1;
    bool operator==(const AdvyNumberChoice&) const = default;
};
AdvyNumberChoice ParseAdvyNumberText(const QString& text);

// "A", "B", "C" for kinds 3, 4, 5; empty for any other kind.
QString KindLetter(int kind);
// An entry of the advisory-number list: a blank, the number and the kind letter (" 12A").
QString AdvyNumberListEntry(const AdvyRec& rec);

// The record 1..advyCount that the entry window shows for a number text:
// the last record with that number and kind; else, for a number not in the
// file, the record before the first higher-numbered one (the advisory the
// new one will follow), or the last record. Never below 1.
int FindAdvyForNumber(const std::vector<AdvyRec>& editAdvys, int advyCount, AdvyNumberChoice choice);

// True when records 1..advyCount hold an advisory of that number and kind.
bool AdvyExists(const std::vector<AdvyRec>& editAdvys, int advyCount, AdvyNumberChoice choice);

// A value as a box shows it: shortest decimal text, at most seven
// significant digits, no leading blank or zero ("25", ".5", "100.5"); 0 as "0".
QString BoxNumberText(double value);

// The box texts of a record: |latitude| (the South Pacific holds south as
// negative), longitude as held, wind, the radii of points 0..5 and the pressure.
EntryBoxTexts BoxTextsOfRecord(const AdvyRec& rec);

// Days of a month: February 29 in a leap year, else 28; 30 for April, June,
// September, November; 31 for the others; 0 for a month outside 1..12.
int MonthLength(int year, int month);

// Three-letter month names; index 0 is "JAN".
QString MonthAbbrev(int month);
// The month list's entries, "DEC" first, so entry index = 12 - month.
QStringList MonthListEntries();
// The year lists' entries " 2099" down to " 1886".
QStringList YearListEntries();
// The day list of a month: " L" down to " 1" (empty for a month outside 1..12).
QStringList DayListEntries(int year, int month);
// Month 1..12 of a month-list text, by its place in "JANFEB...DEC" (as the
// save reads it: a text not found gives 1).
int MonthOfListText(const QString& text);
// The UTC hour of a time-list text: the number formed by its first two
// characters after leading blanks.
int HourOfTimeListText(const QString& text);

// Local date-time and zone label of each UTC hour 0..23 of one date in the
// user's zone.
struct Next24Hours {
    std::array<QDateTime, 24> LocalTime{};
    std::array<QString, 24> TZLabel{};
    int16_t TZStdOffset = 0;
    int16_t TZDstOffset = 0;
    QString StormYearText;  // " 2005"
};
// zoneCode 1..11 with the custom zone's offset and label; an unknown code
// keeps the offsets given in previous and writes no labels. A date that does
// not exist shows the module error ("was generated in ComputeNext24Hours",
// with the storm name and advisory number given) and returns nullopt.
std::optional<Next24Hours> ComputeNext24Hours(int year, int month, int day, int zoneCode, int userOffset,
                                              const QString& userLabel, const Next24Hours& previous, Reporter& reporter,
                                              const QString& stormName, int advyNumber);

// The time list: for UTC hours 23 down to 0, " hh00 Z  .. (llLBL)".
QStringList TimeListEntries(const Next24Hours& hours);

// The labels of rows 1..7 (+12 .. +120 h) for an issue day, month, year and
// UTC hour, such as " 5/12Z"; row 0 is always "Initial".
std::array<QString, kAdvyPointCount> ForecastTimeLabels(int day, int month, int year, int issueHour);
