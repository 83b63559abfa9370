#pragma once
// Small text tools shared by the advisory decoders. The decoders work on line
// contents alone: keyword searches (case-sensitive), character positions
// counted from 1, and numbers read from the start of a piece of text.

#include <optional>

#include <QByteArray>
#include <QString>

namespace decodertext {

// The seasons a decoded advisory may belong to: the first year of the
// hurricane records to a year well beyond any forecast in service. A year
// outside them is a damaged date line, and its storm file name would be
// nonsense.
inline constexpr int kFirstStormYear = 1851;
inline constexpr int kLastStormYear = 2100;

// 1-based position of the first occurrence of what in line, 0 when absent.
int Pos(const QString& line, const QString& what, int from = 1);
// The k characters at 1-based position p (fewer at the end of the text; empty
// when p lies past the end). nullopt when p is below 1: the decoders treat
// that as a text that is not laid out as expected.
std::optional<QString> Mid(const QString& text, int p, int k);
// The characters after 1-based position p, nullopt when p lies beyond the end.
std::optional<QString> After(const QString& text, int p);

// The number at the start of a text as the decoders read it: blanks, tabs and
// line feeds anywhere are ignored; an optional sign, digits and one decimal
// point; reading stops at the first other character; 0 when there is no
// number. No exponent is read (so "170.0E" is 170).
double TextNumber(const QString& text);
// The same number rounded to the nearest integer, halves to even.
int TextInt(const QString& text);

// The decimal number that ends just before 1-based position p, blanks between
// it and p skipped: "AT 12 KT" with p at "KT" gives 12. nullopt when no digit
// stands there.
std::optional<double> NumberEndingAt(const QString& text, int p);
// The whole number of 1 to maxDigits digits that ends just before 1-based
// position p, blanks between it and p skipped: "OR 75 DEGREES" and
// "OR  295 DEGREES" with p at "DEGREES" give 75 and 295. nullopt when no
// digit stands there or the digits run longer than maxDigits.
std::optional<int> DigitsEndingAt(const QString& text, int p, int maxDigits);

// The bytes of a text file the decoders read; nullopt when it cannot be
// opened or is larger than any product text (4 MB), so that a wrong file
// picked by mistake is refused instead of read whole.
std::optional<QByteArray> ReadTextFile(const QString& path);
inline constexpr qint64 kMaxProductTextBytes = 4 * 1024 * 1024;

QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// Leading and trailing blanks only (not other white space).
QString TrimBlanks(const QString& s);

}  // namespace decodertext
