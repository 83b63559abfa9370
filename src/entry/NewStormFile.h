#pragma once
// A new storm file: the depression number words, the file name of a named
// storm, a depression or a West/South Pacific storm number, the checks of the
// new-storm window, and the one provisional advisory the file starts with.

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/AdvyRec.h"

class Reporter;

// "ONE" .. "FORTY-TWO" for n = 1..42; empty otherwise.
QString DepressionNumberWord(int n);
// The storm-name list: "( Name )" and the 42 depression words.
QStringList NewStormNameEntries();
// The West/South Pacific storm list: "(Choose One)", then " 1W" .. " 50W" (" 1S" .. in basin 5).
QStringList PacificStormNumberEntries(int basin);
// Captions of the five basin options.
QString NewStormBasinCaption(int basin);
// The agency whose forecast data the entry window asks for in a basin.
QString ForecastAgencyOfBasin(int basin);
// The entry window's caption for that agency.
QString ManualEntryCaption(const QString& agency);

// What the user chose in the new-storm window.
struct NewStormChoice {
    int Basin = 1;           // 1..5
    QString NameText;        // the storm-name box as typed
    int NameEntry = 0;       // selected entry of the storm-name list; 1..42 a depression, else a typed name
    int PacificEntry = 0;    // selected entry of the Pacific storm list; 1..50 a storm number
    int Year = 2005;         // four digits
    QString AdvyNumberText;  // "Advisory Number you are starting with"
};

struct NewStormPlan {
    QString FileName;  // "A_2005.STM", "Z05_2005.STM", "T07_2005.STM"
    QString KindWord;  // "Storm", "Depression" or empty
    int AdvyNumber = 0;
};

// Checks the choice in the window's order and gives the file name, or shows
// the window's message and returns nullopt. A name whose first character is
// not a letter or digit is refused, as it cannot begin a storm-file name.
std::optional<NewStormPlan> PlanNewStorm(const NewStormChoice& choice, Reporter& reporter);

// The confirmation questions of OK: the first names the basin, the second the file.
QString NewStormBasinQuestion(const NewStormChoice& choice, const NewStormPlan& plan);
QString NewStormFileQuestion(const NewStormChoice& choice, const NewStormPlan& plan);

// The provisional first advisory: the storm name (trimmed, upper case,
// 12 characters), number, storm type 4 in basins 4 and 5, the UTC date and
// hour of the computer's clock localClock (local time of a zone whose
// daylight offset is tzDstOffset hours from UTC); all else zero.
AdvyRec NewStormFirstRecord(const NewStormChoice& choice, const NewStormPlan& plan, const QDateTime& localClock,
                            int tzDstOffset);

struct CoreState;

// What OK of the new-storm window does once the choice passed its checks and
// both questions: refuses a file that exists ("The storm file ... already
// exists on disk"), clears the working copy, makes the first record the only
// advisory (ActiveAdvy 1, AdvyCount 1) and writes the file. On a write
// failure the working copy, AdvyCount and ActiveAdvy are put back. The
// created file's full path, or nullopt; *written receives the bytes written.
std::optional<QString> CreateNewStormFile(CoreState& core, const NewStormPlan& plan, const AdvyRec& first,
                                          Reporter& reporter, QByteArray* written = nullptr);

struct EntryState;

// After a save attempt: the new storm file that no save has written is
// removed, as long as it still holds only what it was created with (the
// path stays named). True when a file was removed.
bool RemoveUnsavedNewStormFile(const EntryState& entry);
