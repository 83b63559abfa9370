/*
 * Records a print job as lists of operations, one list per page, and measures and wraps text
 * without needing a device. Print, Line and PaintPicture append to the last page, and NewPage
 * starts another; earlier pages are not touched again. Only Print and NewPage move the current
 * position, which layouts may also set directly. Heights and widths come from Arial's own metrics,
 * so the measuring functions and the recorder agree on the same font size.
 */
#include "output/ReportPrinter.h"

#include <algorithm>
#include <array>

// A point is 20 twips, so 12 pt gives 240 * 2288 / 2048 = 268.125 twips.
double ArialLineHeightTwips(double sizePt)
{
    // Arial's ascender 1854 and descender 434 of 2048 units to the em.
    return sizePt * 20.0 * (1854.0 + 434.0) / 2048.0;
}

namespace {

// Advance widths of Liberation Sans (the same as Arial's) for the
// characters 32 to 126, in units of 1/2048 em.
constexpr std::array<short, 95> kRegular = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,  1139, 1139, 1139,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479, 1479, 1366,
    1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366,
    1366, 1251, 569,  569,  569,  961,  1139, 682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024,
    455,  1706, 1139, 1139, 1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196};
constexpr std::array<short, 95> kBold = {
    569,  682,  971,  1139, 1139, 1821, 1479, 487,  682,  682,  797,  1196, 569,  682,  569,  569,  1139, 1139, 1139,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 682,  682,  1196, 1196, 1196, 1251, 1997, 1479, 1479, 1479, 1479, 1366,
    1251, 1593, 1479, 569,  1139, 1479, 1251, 1706, 1479, 1593, 1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366,
    1366, 1251, 682,  569,  682,  1196, 1139, 682,  1139, 1251, 1139, 1251, 1139, 682,  1251, 1251, 569,  569,  1139,
    569,  1821, 1251, 1251, 1251, 1251, 797,  1139, 682,  1251, 1139, 1593, 1139, 1139, 1024, 797,  573,  797,  1196};
// Any other character is taken as wide as the widest capitals, so that a
// fitted text never runs past its room.
constexpr short kOther = 1933;

}  // namespace

// Adds up the advances in 1/2048 em and scales them once at the end. A regular "A" is 1366 units,
// so at 10 pt it takes 1366 / 2048 * 200 = 133.4 twips.
double ArialTextWidthTwips(const QString& text, const PrintFont& font)
{
    const auto& table = font.Bold ? kBold : kRegular;
    double units = 0;
    for (const QChar ch : text) {
        // The tables begin at the blank, character 32; the range test keeps the index within their
        // 95 entries.
        const int c = ch.unicode();
        units += c >= 32 && c <= 126 ? table[static_cast<size_t>(c - 32)] : kOther;
    }
    return units / 2048.0 * font.SizePt * 20.0;
}

// Cuts the text into pieces at the allowed breaks, then fills each line with as many pieces as
// fit. The result has at least one line, even for an empty text.
QStringList WrapToWidthTwips(const QString& text, const PrintFont& font, double widthTwips)
{
    // A text that fits stays as it is, blanks and all.
    if (ArialTextWidthTwips(text, font) <= widthTwips)
        return {text};
    // Pieces that may start a line: after a blank, before "(", after "/".
    QStringList pieces;
    int start = 0;
    for (int i = 1; i < text.size(); ++i) {
        // "Dade/Broward (FL)" gives "Dade/", "Broward " and "(FL)". In a run of blanks the break
        // comes after the last one, so the blanks stay with the piece before them.
        const bool breakHere = (text[i - 1] == ' ' && text[i] != ' ') || text[i] == '(' || text[i - 1] == '/';
        if (breakHere) {
            pieces << text.mid(start, i - start);
            start = i;
        }
    }
    pieces << text.mid(start);

    QStringList lines;
    QString line;
    // Measured without the outer blanks, since these are dropped when the line is stored; a
    // trailing blank must not push a word to the next line.
    auto fits = [&](const QString& s) { return ArialTextWidthTwips(s.trimmed(), font) <= widthTwips; };
    for (QString piece : pieces) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        // The line so far is stored before an overlong piece is cut, which keeps the text in
        // order.
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
        // A piece wider than the line on its own is cut where it fills it.
        while (!fits(piece) && piece.trimmed().size() > 1) {
            piece = piece.trimmed();
            // At least one character is taken in each pass, even when it is wider than the line.
            // Without that the loop would not end for a very small width.
            int n = 1;
            while (n < piece.size() && fits(piece.left(n + 1)))
                ++n;
            lines << piece.left(n);
            piece = piece.mid(n);
        }
        // What is left opens the next line, and following pieces may still join it.
        line = piece;
    }
    // A text of blanks alone that is too wide ends here as one empty line.
    if (!line.trimmed().isEmpty() || lines.isEmpty())
        lines << line.trimmed();
    return lines;
}

// Sizes below one twip are raised to 1. The job starts with one page, and pages are only ever
// added, so pages_.back() is valid in all the methods that record.
ReportPrinter::ReportPrinter(double scaleWidth, double scaleHeight)
    : scaleWidth_(std::max(1.0, scaleWidth)), scaleHeight_(std::max(1.0, scaleHeight)), pages_(1)
{
}

// The font is copied into the operation, so later font changes do not affect text already
// recorded. Nothing is wrapped or moved to a new page here; the layout has to test the room
// itself.
void ReportPrinter::Print(const QString& text)
{
    PrintOp op;
    op.kind = PrintOp::Text;
    op.X = CurrentX;
    op.Y = CurrentY;
    op.text = text;
    op.font = font_;
    pages_.back().ops.push_back(std::move(op));
    // Back to the left edge, not to the X the text started at; an indented layout must set
    // CurrentX again before each line.
    CurrentX = 0;
    CurrentY += TextHeight();
}

void ReportPrinter::Line(double x1, double y1, double x2, double y2)
{
    PrintOp op;
    op.kind = PrintOp::Line;
    op.X = x1;
    op.Y = y1;
    op.X2 = x2;
    op.Y2 = y2;
    pages_.back().ops.push_back(std::move(op));
}

// X2 and Y2 hold a width and a height here, not an end point as for Line. The current position
// stays where it was, so text printed next can land on the picture unless the layout moves on.
void ReportPrinter::PaintPicture(double x, double y, double w, double h)
{
    PrintOp op;
    op.kind = PrintOp::Picture;
    op.X = x;
    op.Y = y;
    op.X2 = w;
    op.Y2 = h;
    pages_.back().ops.push_back(std::move(op));
}

// The font carries over to the new page; only the position is reset.
void ReportPrinter::NewPage()
{
    pages_.emplace_back();
    CurrentX = 0;
    CurrentY = 0;
}

QStringList ReportPrinter::PageTexts(int page) const
{
    // A limit far above any real position, so that no text is filtered out.
    return PageTextsFrom(page, -1e300);
}

QStringList ReportPrinter::PageTextsFrom(int page, double y) const
{
    QStringList out;
    if (page < 0 || page >= static_cast<int>(pages_.size()))
        return out;
    // Y grows down the page, and it is the top edge of the text that is compared.
    for (const PrintOp& op : pages_[static_cast<size_t>(page)].ops)
        if (op.kind == PrintOp::Text && op.Y >= y)
            out.append(op.text);
    return out;
}
