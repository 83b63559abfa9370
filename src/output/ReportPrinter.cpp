#include "output/ReportPrinter.h"

#include <algorithm>

double ArialLineHeightTwips(double sizePt)
{
    // Arial's ascender 1854 and descender 434 of 2048 units to the em.
    return sizePt * 20.0 * (1854.0 + 434.0) / 2048.0;
}

ReportPrinter::ReportPrinter(double scaleWidth, double scaleHeight)
    : scaleWidth_(std::max(1.0, scaleWidth)), scaleHeight_(std::max(1.0, scaleHeight)), pages_(1)
{
}

void ReportPrinter::Print(const QString& text)
{
    PrintOp op;
    op.kind = PrintOp::Text;
    op.X = CurrentX;
    op.Y = CurrentY;
    op.text = text;
    op.font = font_;
    pages_.back().ops.push_back(std::move(op));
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

void ReportPrinter::NewPage()
{
    pages_.emplace_back();
    CurrentX = 0;
    CurrentY = 0;
}

QStringList ReportPrinter::PageTexts(int page) const
{
    return PageTextsFrom(page, -1e300);
}

QStringList ReportPrinter::PageTextsFrom(int page, double y) const
{
    QStringList out;
    if (page < 0 || page >= static_cast<int>(pages_.size()))
        return out;
    for (const PrintOp& op : pages_[static_cast<size_t>(page)].ops)
        if (op.kind == PrintOp::Text && op.Y >= y)
            out.append(op.text);
    return out;
}
