/*
 * Builds the whole dialog in its constructor, placing each label and button at a fixed position in
 * twips instead of using a layout. The lower part is then corrected from the top down: the usage
 * note's wrapped height places the rule, the rule pushes down the warning and the OK button, and
 * these set the final window height. Each step reads geometry set by the one before, so their
 * order matters.
 */
#include "mainwindow/ui/AboutBox.h"

#include <algorithm>

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/ui/FormTwips.h"
#include "mainwindow/HelpTopics.h"

namespace {

// Positions in twips, grown with the desktop font.
QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    // The parent owns the label and deletes it with the dialog; the returned pointer is for
    // further adjustment only.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // With wrapping on, heightForWidth gives the height of the wrapped text, which the constructor
    // relies on to move the lower controls.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Marovane2000"));
    // A starting size: the last setFixedSize keeps this width and can only increase the height.
    setFixedSize(formtwips::Px(6900), formtwips::Px(4875));
    QLabel* title = AddLabel(this, "lblTitle", QStringLiteral("MAROVANE 2000  for Linux"), Twips(120, 240, 3765, 660));
    QFont tf(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
    title->setFont(tf);
    QLabel* version = AddLabel(this, "lblVersion", AboutVersionText(0, 1, 0), Twips(120, 990, 3645, 225));
    version->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    AddLabel(this, "lblDescription",
             QStringLiteral("A hurricane decision assistance and planning tool developed for government emergency "
                            "management. Built on the official advisories of the tropical forecast centres."),
             Twips(150, 1350, 6555, 660));
    AddLabel(this, "Label2",
             QStringLiteral(
                 "MAROVANE does NOT make forecasts on its own.   It uses official, publicly available forecasts from "
                 "the National Hurricane Center (NHC),  Central Pacific Hurricane Center (CPHC), Joint Typhoon Warning "
                 "Center and  NWS Hydro-Met Prediction Center (HPC)  to display the official government forecasts in "
                 "a more usable form.  These official forecasts are subject to ERROR which increases with time."),
             Twips(150, 2160, 6585, 975));
    QLabel* label1 = AddLabel(
        this, "Label1",
        QStringLiteral("Therefore, this program is NOT to be used as an evacuation recommendation..but is one of "
                       "the tools in decision-making.   Such decisions are complex and must be made only after "
                       "consultation with NWS officials , State and local government emergency management."),
        Twips(150, 3270, 6555, 585));
    QLabel* disclaimer =
        AddLabel(this, "lblDisclaimer",
                 QStringLiteral("WARNING !! ... this is a RESTRICTED use program for the official government emergency "
                                "management community only.  This program is NOT for public distribution."),
                 Twips(180, 4080, 5490, 675));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips(5790, 4020, 930, 735));
    // The rule between the usage note and the warning goes under the note's
    // last line as this font wraps it; the warning and OK move down with it
    // when the note needs more lines than it was drawn for.
    const int noteBottom = label1->y() + std::max(label1->height(), label1->heightForWidth(label1->width()));
    const int gap = formtwips::Px(105);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #808080;"));
    // The top of 0 is a placeholder; moveTop sets the real one and keeps the rule's height.
    QRect rule = Twips(180, 0, 5280, 30);
    rule.moveTop(noteBottom + gap);
    line->setGeometry(rule);
    // With the rule's bottom at pixel 280, a gap of 7 and the warning at 272, the shift is 15. A
    // rule that ends high enough gives a negative value, taken as 0, so nothing moves up.
    const int down = std::max(0, rule.bottom() + gap - disclaimer->y());
    disclaimer->move(disclaimer->x(), disclaimer->y() + down);
    // The warning may wrap to more lines too, so it grows at the same width and never shrinks
    // below its drawn height.
    disclaimer->resize(disclaimer->width(),
                       std::max(disclaimer->height(), disclaimer->heightForWidth(disclaimer->width())));
    // The same shift as the warning's keeps the two in their drawn relation.
    ok->move(ok->x(), ok->y() + down);
    // Whichever of the warning and the button reaches lower decides the height, with one gap left
    // beneath it.
    setFixedSize(width(), std::max(height(), std::max(disclaimer->geometry().bottom(), ok->geometry().bottom()) + gap));
    // Enter then presses OK, which closes the dialog as accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Stands to the right of the title, whose box ends at 120 + 3765 = 3885 twips.
    AddLabel(this, "Label3", QStringLiteral("Marovane"), Twips(4140, 240, 2475, 600));
}
