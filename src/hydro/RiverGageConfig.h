#pragma once
// The river gage configuration files (*.rvr in the program folder), read once
// at start-up into RiverState::RiverGages (GetRiverGageConfig).
//
// A file is CR LF text: a header of two items (the number of gage blocks, a
// label that is not used), then gage blocks and a line beginning with "END".
// Every line after the header is trimmed and classified by the first keyword
// it contains in upper case, in this order: "NWSID " (starts a gage; the
// identifier is the line's last five characters), "LOC ", "LATS ", "100YR",
// "FS ", "MSL ", "FCSTS ", "CATS ", "IMPACTS ", "CRESTS ", "LOW WATER "; the
// last three take the following n lines as text.

#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/Reporter.h"
#include "hydro/RiverState.h"

// The gage blocks of one file (the lines after the header), or the failure.
struct RiverGageFileParse {
    std::vector<RiverGageRec> Gages;  // in file order
    bool Ok = false;
    QString LastId;       // identifier of the last NWSID line read ("" before the first)
    QString LastKeyword;  // last keyword matched, with its trailing blank as in the keyword list
};

// Parses the lines that follow the header. today gives the default DataTime
// (its month and day, hour 12). Fails on a line that is neither END nor a
// keyword line (an empty line too), a LATS line without a second blank, a
// CATS line with fewer than three blanks, an IMPACTS count above 8 or a
// CRESTS / LOW WATER count above 5, and a file that ends without END.
// Keyword lines before the first NWSID line are ignored.
RiverGageFileParse ParseRiverGageBlocks(const QStringList& linesAfterHeader, const QDate& today);

// The configuration files of appDir (*.rvr in any letter case), in name order.
QStringList RiverGageFiles(const QString& appDir);

// Reads every configuration file of appDir into river (RiverGages sized to
// the sum of the header counts plus slot 0, RiverGageCount) and sets
// configLoaded to -1 once a file was read to its END line. With no file:
// nothing is created, the count stays 0, configLoaded stays 0.
//
// A damaged file shows " An error was generated in GetRiverGageConfig routine
// loading file <name>Error was in <id> <keyword>" and ends the reading: that
// file adds no gage (its slots stay blank, so no half-described gage is ever
// drawn), later files are not read, gages of earlier files stay. A header
// count that is not a number from 0 to 32767 fails the counting pass, before
// any slot exists.
void GetRiverGageConfig(const QString& appDir, const QDate& today, RiverState& river, int16_t& configLoaded,
                        Reporter& reporter);
