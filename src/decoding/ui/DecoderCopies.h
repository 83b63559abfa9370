#pragma once
// What the decoder window does with the texts the user named: each is copied
// into its fixed scratch file in the program folder with its line ends mended
// (a bare LF becomes CR LF, so texts saved on any system reach the decoders
// alike), then handed to the forecast/advisory decoder or the JTWC decoder.
// Qt Core only: the window gathers the three paths, this does the work.

#include <QByteArray>
#include <QString>

#include "decoding/AdvisoryDecoder.h"
#include "decoding/DecoderText.h"

class Reporter;

// Bare file names of the scratch copies inside the program folder.
inline constexpr char kTempFAName[] = "TempFA.txt";
inline constexpr char kTempProbName[] = "TempProb.txt";
inline constexpr char kTempJTWCName[] = "TempJTWC.txt";

// Largest text the window copies (bytes); the decoders refuse anything longer
// anyway, so a larger pick is refused before it is read into memory.
inline constexpr qint64 kMaxDecoderSourceBytes = decodertext::kMaxProductTextBytes;

// A CR goes in before every LF that does not follow a CR of the source (an LF
// in first place gets one too); every other byte is kept, in order. CR LF text
// comes back unchanged, a lone CR stays a lone CR, LF CR LF becomes CR LF CR LF.
QByteArray MendLineEnds(const QByteArray& source);

// The three boxes as typed or chosen (blanks around them are ignored). A
// relative name is taken inside the program folder.
struct DecoderBoxes {
    QString ForecastAdvisory;
    QString Probabilities;
    QString JtwcWarning;
};

enum class DecoderBranch {
    ForecastAdvisory,  // the forecast/advisory box was filled: the JTWC box is ignored
    JtwcWarning,
};

struct DecoderRun {
    DecoderBranch Branch = DecoderBranch::JtwcWarning;
    // False when the window stopped before a decoder ran (a message was shown).
    bool DecoderCalled = false;
    DecodeResult Result;  // the decoder's answer when it was called
    // Path handed to the decoder as the probability text ("" for none).
    QString ProbabilityCopy;
};

// Decode: removes the old forecast/advisory and probability copies first
// (whatever follows), then copies and decodes by the filled box. appDir: the
// program folder (absolute). Messages go through reporter:
//   "The file <name> cannot be found or loaded."       forecast/advisory missing or unreadable
//   "The JTWC file <name> cannot be found or loaded."  JTWC box empty, missing or unreadable
// A probability text that is named but missing or unreadable is left out
// without a message. A scratch copy that cannot be written stops the decode
// with a message; nothing is decoded from a half-written copy.
DecoderRun RunDecoder(const QString& appDir, const DecoderBoxes& boxes, Reporter& reporter);

// The real path a box names: trimmed; relative names resolved inside appDir;
// letter case of existing components matched. Empty for an empty box.
QString DecoderBoxPath(const QString& appDir, const QString& box);
