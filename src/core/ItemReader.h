#pragma once
// Reader and writer of the settings-file items.
//
// Items are separated by commas or line ends, whatever line they stand on.
// A text item in double quotes loses its quotes (a comma inside stays part of
// it); a bare item ends at the comma or line end and loses surrounding blanks.
// #TRUE# reads as -1 and #FALSE# as 0.

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ItemReader {
public:
    // bytes: the whole file as read (Windows-1252).
    explicit ItemReader(const QByteArray& bytes);
    static std::optional<ItemReader> FromFile(const QString& path);

    bool AtEnd() const;
    // Each returns nullopt at the end of the file or for a number item that
    // is not a number; the reader treats either as a damaged file.
    std::optional<QString> Text();
    std::optional<int16_t> Int16();
    std::optional<int32_t> Int32();
    std::optional<double> Real();
    // A flag item: any non-zero number or #TRUE# gives -1, 0 or #FALSE# gives 0.
    std::optional<int16_t> Flag();
    // A whole line without its line end ("L" lines). Continues after the item
    // last read, from the start of the next line when an item ended a line.
    std::optional<QString> Line();

private:
    std::optional<QString> NextRaw(bool* quoted);
    QList<QString> lines_;
    qsizetype line_ = 0;
    qsizetype col_ = 0;
};

// Builds "W" and "P" lines and writes them whole with CR LF.
class ItemWriter {
public:
    // "W" record: the items of one write statement on one line.
    ItemWriter& Text(const QString& text);
    ItemWriter& FixedText(const QString& text, int width);  // padded or cut to width
    ItemWriter& Number(double value);
    ItemWriter& Flag(int value);  // #TRUE# for non-zero
    ItemWriter& EndRecord();
    // "P" lines: one value each.
    ItemWriter& PrintText(const QString& text);
    ItemWriter& PrintNumber(double value);  // " 5 " / "-5 "

    QStringList Lines() const;
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    QStringList lines_;
    QStringList pending_;
};

// Fixed-length text field: left-aligned, padded with blanks, cut to width.
QString FixedWidth(const QString& text, int width);
// The text without its trailing white space (blanks, tabs, line ends), as
// fixed-width fields are shown.
QString TrimRight(const QString& text);

// The value of a "key: value" line: text after the first ':' (the whole line
// without one), blanks removed at both ends.
QString KeyLineValue(const QString& line);
