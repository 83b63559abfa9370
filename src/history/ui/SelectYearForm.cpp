/*
 * Lets the user pick a basin and one of the years that have plot data for it. A click on a basin
 * button stores its number, 1 to 5, and refills the year list through LoadListBox, which asks
 * YearlyPlotYears again each time. The constructor lays out the controls, applies the starting
 * basin and ends with the first fill, so a message about missing files can appear before the
 * dialog does. The year is stored only when the plot button accepts.
 */
#include "history/ui/SelectYearForm.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "history/YearlyPlot.h"

namespace {
// Twips to pixels at 96 dots an inch.
int Tw(int twips)
{
    return formtwips::Px(twips);
}
}  // namespace

SelectYearForm::SelectYearForm(const QString& appDir, int activeBasin, Reporter& reporter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appDir_(appDir),
      reporter_(reporter)
{
    setWindowTitle(QStringLiteral("Select Yearly Plot"));
    setFixedSize(Tw(2880), Tw(3195));

    auto* frame = new QGroupBox(QStringLiteral("Basin "), this);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    frame->setGeometry(Tw(120), Tw(120), Tw(1245), Tw(2295));
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[] = {"&Atlantic", "&Eastern Pacific", "Ce&ntral Pacific", "&West Pacific", "&South Pacific"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QLatin1String(captions[i]), frame);
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
        frameLayout->addWidget(b);
        basins_.push_back(b);
        // The button index is captured by value, since the loop variable is gone when the click
        // comes; index 0 becomes basin 1.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            chosenBasin_ = i + 1;
            LoadListBox();
        });
    }

    auto* label1 = new QLabel(QStringLiteral("Available  Years"), this);
    label1->setFont(bold);
    label1->setWordWrap(true);
    label1->setGeometry(Tw(1740), Tw(120), Tw(915), Tw(405));
    years_ = new QComboBox(this);
    years_->setEditable(false);
    years_->setGeometry(Tw(1650), Tw(660), Tw(1125), Tw(315));
    avbl_ = new QLabel(this);
    avbl_->setWordWrap(true);
    avbl_->setGeometry(Tw(1620), Tw(1080), Tw(1140), Tw(735));
    ok_ = new QPushButton(QStringLiteral("&Plot"), this);
    ok_->setGeometry(Tw(1590), Tw(2490), Tw(1095), Tw(645));
    cancel_ = new QPushButton(QStringLiteral("&Cancel / Exit"), this);
    cancel_->setGeometry(Tw(180), Tw(2490), Tw(1215), Tw(645));
    // The basin names show whole: a frame too narrow for them widens, and the
    // controls to its right and the window move along.
    const int wider = std::max(0, frame->sizeHint().width() - frame->width());
    if (wider > 0) {
        frame->resize(frame->width() + wider, frame->height());
        for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(years_), static_cast<QWidget*>(avbl_),
                           static_cast<QWidget*>(ok_)})
            w->move(w->x() + wider, w->y());
        // The size was fixed above, so a plain resize could not widen the window; the fixed size
        // itself is set anew.
        setFixedSize(width() + wider, height());
    }

    connect(ok_, &QPushButton::clicked, this, [this] {
        // An empty combo box has index -1: there is no year to take, and the dialog stays open.
        if (years_->currentIndex() < 0) {
            reporter_.Beep();
            return;
        }
        chosenYear_ = static_cast<int>(LegacyVal(years_->currentText()));
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    if (activeBasin >= 1 && activeBasin <= 5) {
        chosenBasin_ = activeBasin;
        // setChecked does not emit clicked, so the handler above does not run here; the basin
        // number is set by hand and the list is filled below. Basin 3, for example, checks
        // basins_[2].
        basins_[static_cast<size_t>(activeBasin - 1)]->setChecked(true);
    }
    LoadListBox();
}

void SelectYearForm::LoadListBox()
{
    // One result feeds the message, the label and the list, so the three agree. The message comes
    // first and holds the old list on screen until it is dismissed, if it is shown modally.
    const YearlyPlotChoices choices = YearlyPlotYears(appDir_, chosenBasin_);
    // The years of missing decade files are not offered; the user is told
    // which files they are, so that a season left out is not taken for one
    // without storms.
    if (!choices.MissingTrackFiles.isEmpty())
        reporter_.Message(MissingTrackFilesMessage(choices.MissingTrackFiles), MsgIcon::Exclamation);
    avbl_->setText(choices.AvailableText);
    years_->clear();
    for (int y : choices.Years)
        years_->addItem(SignedNumText(y));
    if (years_->count() > 0)
        years_->setCurrentIndex(0);
}
