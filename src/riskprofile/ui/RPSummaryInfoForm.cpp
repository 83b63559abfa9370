/*
 * Shows a small fixed-size window that explains one indicator: its texts, and three colour
 * categories with an arrow beside the one that applies. The constructor does all the work, placing
 * each label at a fixed position given in twips and copying the texts into the labels, so nothing
 * is read from the caller's texts afterwards. Exit closes the window.
 */
#include "riskprofile/ui/RPSummaryInfoForm.h"

#include <QLabel>
#include <QPushButton>

#include "core/ui/ResultGrid.h"

namespace {
// Each of the four values is converted from twips on its own, so positions can stay in the units
// of the layout below.
QRect Twips(int left, int top, int width, int height)
{
    return {ResultGrid::TwipsToPixels(left), ResultGrid::TwipsToPixels(top), ResultGrid::TwipsToPixels(width),
            ResultGrid::TwipsToPixels(height)};
}
}  // namespace

RPSummaryInfoForm::RPSummaryInfoForm(QWidget* parent, const IndicatorInfoTexts& t) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Marovane2000 Risk Profile Summary  Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The designed height is the client area's here: with the title bar's
    // height taken off, the Exit button fell below the window's edge.
    setFixedSize(ResultGrid::TwipsToPixels(6225), ResultGrid::TwipsToPixels(4365));

    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    // No layout manages these labels, so a text longer than its rectangle is cut off; a label that
    // may need more than one line has to be given wrap.
    auto label = [this](const QRect& r, const QString& text, bool wrap) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        l->setWordWrap(wrap);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    GroupLabel = label(Twips(240, 60, 5565, 435), t.GroupLabel, true);
    GroupLabel->setFont(bold);
    LocationLabel = label(Twips(210, 480, 4725, 225), t.LocationLabel, false);
    // As wide as the answer: the advisory's line with its date is longer
    // than the designed label.
    AdvyLabel = label(Twips(210, 720, 5655, 255), t.AdvyLabel, false);
    QuestionLabel = label(Twips(210, 990, 5595, 675), t.QuestionLabel, true);
    AnswerLabel = label(Twips(210, 1770, 5655, 315), t.AnswerLabel, true);
    Label1 = label(Twips(690, 2250, 3000, 225), QStringLiteral("------- Color Categories -------"), false);
    // Arrows and texts have separate tops because their offsets differ: the arrow sits 60 and 30
    // twips below the text in the first two rows and 30 above it in the third.
    const int arrowTop[] = {2550, 2940, 3360};
    const int textTop[] = {2490, 2910, 3390};
    for (int i = 0; i < 3; ++i) {
        CatLabel[i] = label(Twips(180, arrowTop[i], 465, 255), QString(), false);
        CatLabel[i]->setFont(bold);
        CategoryLabel[i] = label(Twips(690, textTop[i], 5355, 465), t.CategoryLabel[i], true);
        // ArrowLevel counts from 1, so level 2 puts the arrow in CatLabel[1]. A value outside 1 to
        // 3 leaves all three blank.
        if (t.ArrowLevel == i + 1)
            CatLabel[i]->setText(t.Arrow);
    }
    ExitBtn = new QPushButton(QStringLiteral("&Exit"), this);
    ExitBtn->setGeometry(Twips(5130, 3870, 795, 375));
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}
