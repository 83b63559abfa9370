#pragma once
// The two decoders as the decoder window and the probe call them: a
// forecast/advisory text (NHC/CPHC, with its strike probabilities) or a JTWC
// northwest-Pacific warning becomes one advisory line merged into the storm's
// file in the program folder. Every message and question goes through the
// reporter; nothing is written before the user has confirmed, and a storm file
// is only ever rewritten whole.
//
// The caller does what follows a written forecast/advisory: apply the basin
// (ActiveBasin = result.Basin, SetBasinParameters), LoadStormFile of
// result.StormFile, full-extent map, single-track display, replot.

#include <QString>

#include "decoding/DecodedAdvisory.h"
#include "decoding/DecodedWarning.h"

class Reporter;

enum class DecodeStatus {
    Written,     // the line is in the storm file
    Cancelled,   // the user answered No; nothing written
    Failed,      // a message was shown; nothing written
    NotDecoded,  // the text holds no advisory header (silent end); nothing written
};

struct DecodeResult {
    DecodeStatus Status = DecodeStatus::NotDecoded;
    QString StormFile;  // real path of the storm file written (Written only)
    int Basin = 0;      // 1..5, the basin the storm file belongs to (Written only)
    QString StormName;
    QString AdvyNumberText;
    int AdvyKind = 0;    // kind and number of the advisory line written (Written only):
    int AdvyNumber = 0;  // the window shows that advisory of the reloaded storm
    QString Message;     // the failure message shown (Failed only)

    bool Ok() const { return Status == DecodeStatus::Written; }
};

// faPath: the forecast/advisory text; probPath: its strike-probability text
// or empty (set to empty when the forecast/advisory carries its own
// probabilities). appDir: the program folder (absolute); the storm file goes
// to the data folder of the basin of the current position.
DecodeResult DecodeNHCAdvisory(const QString& appDir, const QString& faPath, QString& probPath, Reporter& reporter);

// The second half of DecodeNHCAdvisory on an advisory already read and
// validated: radius completion, encoding, file name, questions, merge.
DecodeResult StoreDecodedAdvisory(const QString& appDir, DecodedAdvisory advisory, Reporter& reporter);

// path: a JTWC warning text. The storm file goes to the program folder's
// datawpac folder; no question is asked.
DecodeResult DecodeJTWCWarning(const QString& appDir, const QString& path, Reporter& reporter);

// The second half of DecodeJTWCWarning on a warning already read and validated.
DecodeResult StoreDecodedWarning(const QString& appDir, DecodedWarning warning, Reporter& reporter);

// Storm-file name of a forecast/advisory: first letter of the name, "_", the
// year, ".STM" (K_2005.STM); a depression or potential tropical cyclone named
// by a number word of ONE..THIRTY (also with "-E" or "-C") goes to "Z" + the
// two-digit number (Z12_2005.STM). Empty when the result would not be a plain
// storm-file name of that pattern.
QString AdvisoryStormFileName(const DecodedAdvisory& a);

// Storm type of the storm-file line: 1 depression (also a potential tropical
// cyclone), 2 tropical storm, 3 hurricane; remnants and post-tropical
// cyclones by their current wind (below 34 kt 1, below 64 kt 2, else 3);
// 2 for any other headline.
int AdvisoryStormType(const DecodedAdvisory& a);
