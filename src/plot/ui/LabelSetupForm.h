#pragma once
// "Advisory Plot Labels  - Setup": the label items, the interval between
// forecast labels, bold text, whether forecast points and past advisories
// are labelled and the wind unit. The window only gathers the choices;
// ApplyLabelSetup (plot/LabelSetup.h) turns them into settings on OK.

#include <array>

#include <QDialog>

#include "plot/LabelSetup.h"

class QCheckBox;
class QRadioButton;

class LabelSetupForm : public QDialog {
public:
    // choices: what the window shows when it opens.
    explicit LabelSetupForm(const LabelSetupChoices& choices, QWidget* parent = nullptr);
    // What the user chose (read after exec() returned Accepted).
    LabelSetupChoices Choices() const;

private:
    std::array<QCheckBox*, kLabelItemCount> labelCheck_{};
    QCheckBox* fcstPositsCheck_ = nullptr;
    QCheckBox* pastAdvysCheck_ = nullptr;
    QCheckBox* boldCheck_ = nullptr;
    std::array<QRadioButton*, 6> plotEveryOption_{};
    std::array<QRadioButton*, 2> windsOption_{};
};

// Shows the window modally over parent for the view's label settings. On
// OK it stores the choices (and clears the label slots when the interval
// changed) and returns true: the caller redraws the map.
bool RunLabelSetup(PlotView& view, QWidget* parent);
