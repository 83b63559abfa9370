#pragma once
// Reader of comma-separated items straight from a file's bytes, for the
// large geography and table files of the program folder (land.dat holds
// some 119,000 points). It splits items and reads numbers exactly as
// ItemReader does - same items, same values, same refusals - but works on the
// raw Windows-1252 bytes: no text is made for a number item, and numbers go
// through std::from_chars. Only text items become QStrings.
//
// Items are separated by commas or line ends (CR LF, LF or a lone CR),
// whatever line they stand on. A text item in double quotes loses its quotes
// (a comma inside stays part of it); a bare item ends at the comma or line end
// and loses surrounding blanks. #TRUE# reads as -1 and #FALSE# as 0.

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

// The number of an item's bytes as the item readers read it: blanks (tab,
// line feed, vertical tab, form feed, carriage return, space, no-break space
// 0xA0) at both ends are ignored; #TRUE# (any letter case) is -1, #FALSE# 0,
// an empty item 0; otherwise an optional sign, digits with at most one '.',
// and an optional exponent ("1e5", "-.5", "+2.", "3E-4"), the whole item and
// nothing else. Nullopt for anything else, for a value beyond the double
// range (1e400), for a non-zero value too small for a double (1e-400), and
// for infinities and NaN.
std::optional<double> ItemNumberFromBytes(const char* begin, const char* end);

class ByteItemReader {
public:
    // bytes: the whole file as read (Windows-1252).
    explicit ByteItemReader(QByteArray bytes);
    ByteItemReader(ByteItemReader&&) noexcept;
    ByteItemReader& operator=(ByteItemReader&&) noexcept;
    ~ByteItemReader();
    // Nullopt when the file cannot be opened. The file is read whole into
    // memory first: another program that cuts or rewrites it while it is
    // read changes nothing the reader sees (a mapping would fault on the
    // pages a cut took away).
    static std::optional<ByteItemReader> FromFile(const QString& path);

    bool AtEnd() const;
    // Bytes not yet read: a count a file announces is checked against it
    // (each item takes at least one byte) before anything is allocated.
    qsizetype BytesLeft() const;
    // Each returns nullopt at the end of the file or for a number item that
    // is not a number; the callers treat either as a damaged file.
    std::optional<QString> Text();
    std::optional<int16_t> Int16();  // rounded half to even, refused outside -32768..32767
    std::optional<int32_t> Int32();  // rounded half to even, refused outside the 32-bit range
    std::optional<double> Real();
    // A flag item: any non-zero number or #TRUE# gives -1, 0 or #FALSE# gives 0.
    std::optional<int16_t> Flag();
    // A whole line without its line end. Continues after the item last read,
    // from the start of the next line when an item ended a line.
    std::optional<QString> Line();

private:
    // The next item's bytes [*begin, *end); false at the end of the file.
    bool NextRaw(const char** begin, const char** end);
    // Past the line end at pos_ (CR LF counts as one).
    void SkipLineEnd();
    // Past the end of an item whose text ends at p: its comma (noting one
    // that ends the file) or its line end.
    void EndItemAt(const char* p);
    bool AtLineEnd(qsizetype at) const;

    QByteArray bytes_;
    qsizetype pos_ = 0;
    // A comma ended the file: the last line has not been left, and a Line()
    // there is its empty rest, as after a comma at any other line end.
    bool commaEndedFile_ = false;
};
