#include "evacuation/ui/ClrTimeForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "basemap/MapCanvas.h"
#include "core/ui/ListDock.h"
#include "core/ui/MessageBoxReporter.h"
#include "core/ui/PrintDestination.h"

ClrTimeForm::ClrTimeForm(std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), closed_(std::move(closed))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clearance Times"));
    ClrTimeList = new QListWidget(this);
    QFont mono(StandInFontFamily(QStringLiteral("Courier New")));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    ClrTimeList->setFont(mono);
    PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    Label1 = new QLabel(QStringLiteral("RIGHT - Click on county / parish to display Evacuation Clearance Times "
                                       "(hours) from the Hurricane Evac Study"),
                        this);
    Label1->setWordWrap(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 4);
    lay->addWidget(ClrTimeList, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1, 1);
    row->addWidget(PrintBtn);
    row->addWidget(CloseBtn);
    lay->addLayout(row);
    // The list shows a county's whole table (a heading and a line for each
    // category, with room to spare) without scrolling.
    constexpr int kRowsShown = 10;
    ClrTimeList->setMinimumHeight(kRowsShown * QFontMetrics(mono).lineSpacing() + 2 * ClrTimeList->frameWidth() + 4);
    resize(400, std::max(135, sizeHint().height()));  // 6000 twips wide
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(PrintBtn, &QPushButton::clicked, this, &ClrTimeForm::PrintList);
}

void ClrTimeForm::ShowClearanceTimes(const ClearanceTimeText& text)
{
    ClrTimeList->clear();
    ClrTimeList->addItems(text.Lines);
    setWindowTitle(text.Caption);
    // The caption names the county or parish and the list its scenarios'
    // names: the window widens (room allowing) so that the title shows
    // whole and the widest line needs no sideways scrolling.
    const int lines = ListWidthForLines(ClrTimeList);
    WidenTo(this, std::max(ClientWidthForTitle(this, windowTitle()), lines));
    // Lines that fit need no sideways scrolling (it would only scroll their
    // padding blanks) and leave the scroll bar's height to another line.
    ClrTimeList->setHorizontalScrollBarPolicy(lines <= ClrTimeList->width() ? Qt::ScrollBarAlwaysOff
                                                                            : Qt::ScrollBarAsNeeded);
}

void ClrTimeForm::PrintList()
{
    QPrinter printer;
    // The printers and a PDF file: with no printer installed, the file.
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MessageBoxReporter reporter(this);
    PrintOnPrinter(
        printer, [this](QPrinter& device) { return PrintListOn(device); }, reporter);
}

bool ClrTimeForm::PrintListOn(QPrinter& printer) const
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    QFont mono(StandInFontFamily(QStringLiteral("Courier New")));
    mono.setPointSize(10);
    p.setFont(mono);
    const int lineHeight = p.fontMetrics().lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = lineHeight;
    for (int i = 0; i < ClrTimeList->count(); ++i) {
        if (y > pageHeight && !printer.newPage())
            return false;
        if (y > pageHeight)
            y = lineHeight;
        p.drawText(0, y, ClrTimeList->item(i)->text());
        y += lineHeight;
    }
    return p.end();
}

void ClrTimeForm::closeEvent(QCloseEvent* e)
{
    if (closed_) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }
    QWidget::closeEvent(e);
}
