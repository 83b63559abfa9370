#include "core/ByteItemReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <QFile>

#include "core/LegacyText.h"
#include "core/NumberText.h"

namespace {

// The blanks a bare item and a number lose at both ends: the bytes whose
// Windows-1252 character is white space.
bool IsItemBlank(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b == 0x20 || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

void Trim(const char** begin, const char** end)
{
    while (*begin < *end && IsItemBlank(**begin))
        ++*begin;
    while (*end > *begin && IsItemBlank(*(*end - 1)))
        --*end;
}

bool EqualsAsciiNoCase(const char* begin, const char* end, const char* word)
{
    for (const char* p = begin; p < end; ++p, ++word) {
        if (*word == '\0')
            return false;
        char c = *p;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != *word)
            return false;
    }
    return *word == '\0';
}

QString DecodeRange(const char* begin, const char* end)
{
    return DecodeWindows1252(QByteArray::fromRawData(begin, static_cast<qsizetype>(end - begin)));
}

// Plain decimals ("27.5", "-80.25", "1") of at most 15 digits: the digits
// as a whole number and a division by a power of ten. Both are exact in a
// double (below 2^53 and 10^22), so the one rounding of the division gives
// the correctly rounded value, the same that std::from_chars gives. Nullopt
// for anything else, which takes the general path.
// Reads the plain decimal that starts at begin (an optional leading minus,
// digits with at most one point, 15 digits at most, at least one) and
// returns where it stops, setting *value; nullptr when none starts there.
// The value is the whole number of the digits over a power of ten, the same
// correctly rounded value std::from_chars gives for so few digits.
const char* ScanPlainDecimal(const char* begin, const char* end, double* value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    uint64_t digits = 0;
    const char* const first = p;
    for (; p < end && isDigit(*p); ++p)
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    int count = static_cast<int>(p - first);
    int fraction = 0;  // digits after the point
    if (p < end && *p == '.') {
        const char* const point = ++p;
        for (; p < end && isDigit(*p); ++p)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        fraction = static_cast<int>(p - point);
        count += fraction;
    }
    if (count == 0 || count > 15)
        return nullptr;
    const double v = static_cast<double>(digits) / kPowersOfTen[fraction];
    *value = negative ? -v : v;
    return p;
}

std::optional<double> PlainDecimal(const char* begin, const char* end)
{
    double v = 0;
    if (ScanPlainDecimal(begin, end, &v) != end)
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ItemNumberFromBytes(const char* begin, const char* end)
{
    Trim(&begin, &end);
    if (begin == end)
        return 0.0;
    if (*begin == '#') {
        if (EqualsAsciiNoCase(begin, end, "#TRUE#"))
            return -1.0;
        if (EqualsAsciiNoCase(begin, end, "#FALSE#"))
            return 0.0;
        return std::nullopt;
    }
    // std::from_chars takes a minus sign only; a plus sign is allowed once,
    // before the digits, and never before another sign.
    if (*begin == '+') {
        ++begin;
        if (begin < end && (*begin == '+' || *begin == '-'))
            return std::nullopt;
    }
    if (const std::optional<double> plain = PlainDecimal(begin, end))
        return plain;
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(begin, end, v, std::chars_format::general);
    // Out of range covers both a value beyond the double range and a
    // non-zero one that would underflow to zero; neither is a stored number.
    // from_chars also reads "inf", "infinity" and "nan", never a number here.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

ByteItemReader::ByteItemReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

ByteItemReader::ByteItemReader(ByteItemReader&&) noexcept = default;
ByteItemReader& ByteItemReader::operator=(ByteItemReader&&) noexcept = default;
ByteItemReader::~ByteItemReader() = default;

std::optional<ByteItemReader> ByteItemReader::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Whatever the file holds when this read ends is what is parsed: a file
    // cut meanwhile gives fewer bytes, and the caller's message for a file
    // that ends early.
    return ByteItemReader(file.readAll());
}

qsizetype ByteItemReader::BytesLeft() const
{
    return bytes_.size() - pos_;
}

inline bool ByteItemReader::AtLineEnd(qsizetype at) const
{
    const char c = bytes_.constData()[at];
    return c == '\r' || c == '\n';
}

void ByteItemReader::SkipLineEnd()
{
    const char* d = bytes_.constData();
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        return;
    if (d[pos_] == '\r' && pos_ + 1 < n && d[pos_ + 1] == '\n')
        pos_ += 2;
    else
        ++pos_;
}

void ByteItemReader::EndItemAt(const char* p)
{
    const char* const d = bytes_.constData();
    const char* const e = d + bytes_.size();
    pos_ = p - d;
    if (p < e && *p == ',') {
        ++pos_;
        commaEndedFile_ = p + 1 == e;
    } else {
        SkipLineEnd();
    }
}

bool ByteItemReader::AtEnd() const
{
    const char* d = bytes_.constData();
    const qsizetype n = bytes_.size();
    for (qsizetype i = pos_; i < n; ++i) {
        const char c = d[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool ByteItemReader::NextRaw(const char** begin, const char** end)
{
    const char* const d = bytes_.constData();
    const char* const e = d + bytes_.size();
    const char* p = d + pos_;
    commaEndedFile_ = false;
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    // Blanks and empty lines before an item are no item: an item that ends a
    // line is followed by the next line's first item, even after a trailing
    // comma.
    while (p < e && (*p == ' ' || *p == '\t' || lineEnd(*p)))
        ++p;
    if (p >= e) {
        pos_ = e - d;
        return false;
    }
    if (*p == '"') {
        const char* q = p + 1;
        while (q < e && *q != '"' && !lineEnd(*q))
            ++q;
        *begin = p + 1;
        *end = q;
        p = q;
        // Whatever follows the closing quote up to the separator is dropped;
        // a quote left open runs to the line end.
        if (q < e && *q == '"') {
            ++p;
            while (p < e && *p != ',' && !lineEnd(*p))
                ++p;
        }
    } else {
        const char* q = p;
        while (q < e && *q != ',' && !lineEnd(*q))
            ++q;
        *begin = p;
        *end = q;
        Trim(begin, end);
        p = q;
    }
    EndItemAt(p);
    return true;
}

std::optional<QString> ByteItemReader::Text()
{
    const char* b = nullptr;
    const char* e = nullptr;
    if (!NextRaw(&b, &e))
        return std::nullopt;
    return DecodeRange(b, e);
}

std::optional<double> ByteItemReader::Real()
{
    // Most number items of the large files are plain decimals that start
    // right at the read position and end at a comma or a line end ("27.5,"):
    // they are read in the one pass that finds their end, by
    // PlainDecimal's scan. Anything else - blanks, signs other than a leading
    // minus, exponents, more than 15 digits, quotes - takes the general path
    // below from the same position.
    const char* const data = bytes_.constData();
    const char* const dataEnd = data + bytes_.size();
    double v = 0;
    const char* const p = ScanPlainDecimal(data + pos_, dataEnd, &v);
    if (p != nullptr && (p == dataEnd || *p == ',' || *p == '\r' || *p == '\n')) {
        commaEndedFile_ = false;
        EndItemAt(p);
        return v;
    }

    const char* b = nullptr;
    const char* en = nullptr;
    if (!NextRaw(&b, &en))
        return std::nullopt;
    return ItemNumberFromBytes(b, en);
}

std::optional<int16_t> ByteItemReader::Int16()
{
    const auto v = Real();
    if (!v)
        return std::nullopt;
    const int64_t r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> ByteItemReader::Int32()
{
    const auto v = Real();
    if (!v)
        return std::nullopt;
    const int64_t r = RoundHalfEven(*v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int16_t> ByteItemReader::Flag()
{
    const auto v = Real();
    if (!v)
        return std::nullopt;
    return static_cast<int16_t>(*v != 0.0 ? -1 : 0);
}

std::optional<QString> ByteItemReader::Line()
{
    const char* d = bytes_.constData();
    const qsizetype n = bytes_.size();
    if (pos_ >= n) {
        if (!commaEndedFile_)
            return std::nullopt;
        commaEndedFile_ = false;
        return QString();
    }
    qsizetype q = pos_;
    while (q < n && !AtLineEnd(q))
        ++q;
    QString s = DecodeRange(d + pos_, d + q);
    pos_ = q;
    SkipLineEnd();
    return s;
}
