#pragma once
// A page printer in twips (1440 to the inch) that records what is printed:
// the report and map layouts print through it, and PaintPrintJob puts the
// recorded pages on a real device (a printer, a PDF file, an image). It
// keeps the printer's current position and font as the layouts expect:
// Print places a text with its top-left corner at the current position and
// moves the position to the start of the next line.
//
// Text heights are those of Arial (Liberation Sans has the same metrics):
// ascent plus descent, 1.1172 em, so 10 pt is 223.4 twips.

#include <vector>

#include <QRectF>
#include <QString>
#include <QStringList>

struct PrintFont {
    double SizePt = 10.0;
    bool Bold = false;
    bool operator==(const PrintFont&) const = default;
};

struct PrintOp {
    enum Kind { Text, Line, Picture };
    Kind kind = Text;
    double X = 0, Y = 0;    // twips: text top-left, line start, picture top-left
    double X2 = 0, Y2 = 0;  // twips: line end, or picture width and height
    QString text;
    PrintFont font;
};

struct PrintedPage {
    std::vector<PrintOp> ops;
};

// Height in twips of a line of text in Arial of the given size in points.
double ArialLineHeightTwips(double sizePt);
// Width in twips of a text set in Arial (Liberation Sans, the face the pages
// are printed in) of the given font, from the face's own advance widths, so
// that layouts can fit texts without a font system (no kerning: a text is
// never narrower on paper than measured here).
double ArialTextWidthTwips(const QString& text, const PrintFont& font);
// Splits text into lines no wider than widthTwips in that font: at blanks,
// before "(" and after "/", and inside a word only when the word alone is
// wider than the line. A text that fits is its one line as it stands;
// otherwise every character but the blanks at a break is kept.
QStringList WrapToWidthTwips(const QString& text, const PrintFont& font, double widthTwips);

class ReportPrinter {
public:
    // The printable width and height of a page, twips (both > 0).
    ReportPrinter(double scaleWidth, double scaleHeight);

    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    double CurrentX = 0;
    double CurrentY = 0;

    void SetSize(double pt) { font_.SizePt = pt; }
    void SetBold(bool bold) { font_.Bold = bold; }
    void SetFont(double pt, bool bold) { font_ = {pt, bold}; }
    const PrintFont& Font() const { return font_; }
    double TextHeight() const { return ArialLineHeightTwips(font_.SizePt); }
    double TextWidth(const QString& text) const { return ArialTextWidthTwips(text, font_); }

    // Prints at the current position, then goes to the start of the next line.
    void Print(const QString& text);
    void Line(double x1, double y1, double x2, double y2);
    // The picture of the job scaled into the rectangle (twips).
    void PaintPicture(double x, double y, double w, double h);
    void NewPage();

    // -1 colour, 0 monochrome: how the device is to print the pictures.
    int ColorMode = 0;

    const std::vector<PrintedPage>& Pages() const { return pages_; }
    // The texts of a page in printing order (tests, probes).
    QStringList PageTexts(int page) const;
    // The texts of a page that start at or below y (twips).
    QStringList PageTextsFrom(int page, double y) const;

private:
    double scaleWidth_;
    double scaleHeight_;
    PrintFont font_;
    std::vector<PrintedPage> pages_;
};
