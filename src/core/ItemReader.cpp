/*
 * Reads and writes comma-separated settings items. The reader decodes the bytes into lines once
 * and keeps a cursor, line_ and col_, that each read moves forward, so callers must ask for items
 * in file order. Text and Real take raw items from NextRaw, and the integer and flag reads build
 * on Real. The writer gathers items in pending_ until EndRecord joins them into a line, while the
 * print calls add lines directly.
 */
#include "core/ItemReader.h"

#include <cmath>
#include <limits>

#include "core/LegacyText.h"
#include "core/NumberText.h"

ItemReader::ItemReader(const QByteArray& bytes)
{
    for (const QByteArray& l : SplitLines(bytes))
        lines_.append(DecodeWindows1252(l));
}

std::optional<ItemReader> ItemReader::FromFile(const QString& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return ItemReader(*bytes);
}

bool ItemReader::AtEnd() const
{
    // Works on copies of the cursor, so asking does not skip blanks that a following Line() should
    // return.
    qsizetype l = line_;
    qsizetype c = col_;
    while (l < lines_.size()) {
        const QString& s = lines_[l];
        while (c < s.size() && (s[c] == ' ' || s[c] == '\t'))
            ++c;
        if (c < s.size())
            return false;
        ++l;
        c = 0;
    }
    return true;
}

std::optional<QString> ItemReader::NextRaw(bool* quoted)
{
    *quoted = false;
    // Skip to the next line that still holds something; an empty line is an
    // empty item only when it stands between items on the same line, which
    // the legacy reader also skipped.
    while (line_ < lines_.size()) {
        const QString& s = lines_[line_];
        while (col_ < s.size() && (s[col_] == ' ' || s[col_] == '\t'))
            ++col_;
        if (col_ < s.size())
            break;
        ++line_;
        col_ = 0;
    }
    if (line_ >= lines_.size())
        return std::nullopt;
    const QString& s = lines_[line_];
    QString item;
    if (s[col_] == '"') {
        *quoted = true;
        // For the line "A, B",5 the item is A, B and the next read starts at the 5. Without a
        // closing quote the item takes the rest of the line, and col_ passes the line's end, which
        // the size checks below allow for.
        qsizetype end = s.indexOf('"', col_ + 1);
        if (end < 0)
            end = s.size();
        item = s.mid(col_ + 1, end - col_ - 1);
        col_ = end + 1;
        // Skip to the separator.
        while (col_ < s.size() && s[col_] != ',')
            ++col_;
    } else {
        qsizetype end = s.indexOf(',', col_);
        if (end < 0)
            end = s.size();
        item = s.mid(col_, end - col_).trimmed();
        col_ = end;
    }
    // A comma keeps the cursor on this line, so 5,,6 gives an empty item in the middle. After a
    // comma that ends the line, the next call finds nothing left and moves on, so no empty item is
    // added.
    if (col_ < s.size() && s[col_] == ',') {
        ++col_;
    } else {
        ++line_;
        col_ = 0;
    }
    return item;
}

std::optional<QString> ItemReader::Text()
{
    bool quoted = false;
    return NextRaw(&quoted);
}

std::optional<double> ItemReader::Real()
{
    bool quoted = false;
    auto raw = NextRaw(&quoted);
    if (!raw)
        return std::nullopt;
    const QString t = raw->trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
        return -1.0;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
        return 0.0;
    // An empty item counts as zero, not as damage: 5,,6 read as numbers gives 5, 0, 6.
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int16_t> ItemReader::Int16()
{
    auto v = Real();
    if (!v)
        return std::nullopt;
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked on the
    // 64-bit result before narrowing, so 32767.5 becomes 32768 and is refused instead of wrapping.
    const int64_t r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> ItemReader::Int32()
{
    auto v = Real();
    if (!v)
        return std::nullopt;
    const int64_t r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int16_t> ItemReader::Flag()
{
    auto v = Real();
    if (!v)
        return std::nullopt;
    return static_cast<int16_t>(*v != 0.0 ? -1 : 0);
}

std::optional<QString> ItemReader::Line()
{
    if (line_ >= lines_.size())
        return std::nullopt;
    // Quotes, commas and blanks stay as they stand. When the last item read was followed by a
    // comma at the line's end, this is an empty string, not the next line.
    QString s = lines_[line_].mid(col_);
    ++line_;
    col_ = 0;
    return s;
}

QString FixedWidth(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), ' ');
}

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString KeyLineValue(const QString& line)
{
    const qsizetype colon = line.indexOf(':');
    // Only the first colon separates, so later ones stay in the value: "Start: 12:30" gives
    // "12:30".
    return (colon < 0 ? line : line.mid(colon + 1)).trimmed();
}

ItemWriter& ItemWriter::Text(const QString& text)
{
    pending_.append('"' + text + '"');
    return *this;
}

ItemWriter& ItemWriter::FixedText(const QString& text, int width)
{
    return Text(FixedWidth(text, width));
}

ItemWriter& ItemWriter::Number(double value)
{
    pending_.append(WrittenNumber(value));
    return *this;
}

ItemWriter& ItemWriter::Flag(int value)
{
    pending_.append(value != 0 ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    return *this;
}

ItemWriter& ItemWriter::EndRecord()
{
    // With no items pending this adds an empty line.
    lines_.append(pending_.join(','));
    pending_.clear();
    return *this;
}

ItemWriter& ItemWriter::PrintText(const QString& text)
{
    // Items still pending are not flushed first; call EndRecord before printing or they end up
    // behind this line.
    lines_.append(text);
    return *this;
}

ItemWriter& ItemWriter::PrintNumber(double value)
{
    lines_.append(SignedNumText(value) + ' ');
    return *this;
}

QStringList ItemWriter::Lines() const
{
    // An unfinished record is added to the copy only, so Lines and Save can be called repeatedly
    // and the record continued afterwards.
    QStringList l = lines_;
    if (!pending_.isEmpty())
        l.append(pending_.join(','));
    return l;
}

bool ItemWriter::Save(const QString& path, QString* error) const
{
    return WriteLegacyTextLines(path, Lines(), error);
}
