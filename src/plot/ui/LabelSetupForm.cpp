/*
 * Lays out the label setup window at fixed positions, fills it from a LabelSetupChoices and reads
 * the widgets back into another one. The form itself changes no settings. RunLabelSetup takes a
 * copy of the settings, shows the form and, on OK only, turns the choices into new settings and
 * stores them in the view.
 */
#include "plot/ui/LabelSetupForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/FormTwips.h"
#include "plot/PlotView.h"

namespace {

// The window's layout is given in twips, grown with the desktop font.
QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

}  // namespace

LabelSetupForm::LabelSetupForm(const LabelSetupChoices& c, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Advisory Plot Labels  - Setup"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
    // At 15 twips to the pixel this is 225 x 259 pixels, before any growth with the desktop font.
    setFixedSize(formtwips::Px(3375), formtwips::Px(3885));

    // Listed from top to bottom, while index is the item's place in Items: "Day of Week" stands
    // second but is item 6. Each index below kLabelItemCount needs a row, because Choices
    // dereferences every labelCheck_ entry.
    const struct {
        int index;
        const char* caption;
        int top;
    } kItems[] = {{0, "&Advisory Number", 45}, {6, "Day of Week", 345},   {1, "&Date ", 645},
                  {2, "&Time", 975},           {3, "&Max Wind", 1305},    {4, "S/S &Category", 1635},
                  {5, "&Pressure", 1965},      {7, "Forward Speed", 2220}};
    for (const auto& item : kItems) {
        auto* box = new QCheckBox(QString::fromLatin1(item.caption), this);
        box->setGeometry(Twips(240, item.top, 1800, 300));
        box->setChecked(c.Items[item.index]);
        labelCheck_[item.index] = box;
    }
    fcstPositsCheck_ = new QCheckBox(QStringLiteral("Label Forecast Points"), this);
    fcstPositsCheck_->setGeometry(Twips(135, 2475, 1950, 300));
    fcstPositsCheck_->setChecked(c.FcstPoints);
    // Disabling leaves the check mark as it is, and Choices hands back both the mark and the
    // enabled state.
    fcstPositsCheck_->setEnabled(c.FcstPointsEnabled);
    pastAdvysCheck_ = new QCheckBox(QStringLiteral("Label Past Advisories"), this);
    pastAdvysCheck_->setGeometry(Twips(135, 2880, 1950, 300));
    pastAdvysCheck_->setChecked(c.PastAdvys);
    boldCheck_ = new QCheckBox(QStringLiteral("Bold   Text"), this);
    boldCheck_->setGeometry(Twips(225, 3330, 1000, 300));
    boldCheck_->setChecked(c.Bold);

    auto* frame1 = new QGroupBox(QStringLiteral("Plot Every.."), this);
    frame1->setGeometry(Twips(2115, 45, 1080, 2145));
    auto* intervals = new QButtonGroup(this);
    const char* kIntervals[] = {"6 hrs", "12", "24", "36", "48", "72"};
    const int kIntervalTops[] = {240, 540, 840, 1170, 1500, 1770};
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kIntervals[i]), frame1);
        // Positions inside a frame count from the frame's corner, not the window's.
        option->setGeometry(Twips(270, kIntervalTops[i], 780, 300));
        intervals->addButton(option, i);
        plotEveryOption_[i] = option;
    }
    // A value none of the options holds shows none chosen.
    intervals->setExclusive(false);
    // An IntervalOption outside 0 to 5, such as -1, matches no button and leaves all six
    // unchecked.
    for (int i = 0; i < 6; ++i)
        plotEveryOption_[i]->setChecked(i == c.IntervalOption);
    // Exclusive again, so a click leaves just one interval chosen.
    intervals->setExclusive(true);

    auto* frame2 = new QGroupBox(QStringLiteral("Speeds In "), this);
    frame2->setGeometry(Twips(2115, 2295, 1050, 870));
    windsOption_[0] = new QRadioButton(QStringLiteral("knots"), frame2);
    windsOption_[0]->setGeometry(Twips(135, 225, 850, 300));
    windsOption_[1] = new QRadioButton(QStringLiteral("mph"), frame2);
    windsOption_[1]->setGeometry(Twips(135, 540, 850, 300));
    // One of the two is checked from the start, so Choices needs to look at the knots button only.
    windsOption_[c.Knots ? 0 : 1]->setChecked(true);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(Twips(1215, 3270, 825, 495));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(Twips(2250, 3270, 825, 495));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

LabelSetupChoices LabelSetupForm::Choices() const
{
    LabelSetupChoices c;
    for (int i = 0; i < kLabelItemCount; ++i)
        c.Items[i] = labelCheck_[i]->isChecked();
    c.FcstPoints = fcstPositsCheck_->isChecked();
    c.PastAdvys = pastAdvysCheck_->isChecked();
    c.Bold = boldCheck_->isChecked();
    c.FcstPointsEnabled = fcstPositsCheck_->isEnabled();
    // Stays -1 when no interval is checked, so an unmatched interval comes back as unmatched
    // instead of as the first option.
    c.IntervalOption = -1;
    for (int i = 0; i < 6; ++i)
        if (plotEveryOption_[i]->isChecked())
            c.IntervalOption = i;
    c.Knots = windsOption_[0]->isChecked();
    return c;
}

bool RunLabelSetup(PlotView& view, QWidget* parent)
{
    // The same copy fills the form and is the base for ApplyLabelSetup, so the choices are
    // compared with what the user saw at opening.
    const LabelSettings atOpen = view.Labels();
    LabelSetupForm form(LabelSetupFromSettings(atOpen, view.BriefingMode == -1), parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    const LabelSetupResult r = ApplyLabelSetup(atOpen, form.Choices());
    view.StoreLabels(r.Settings);
    if (r.ClearSlots)
        view.plot.Slots.Clear();
    return true;
}
