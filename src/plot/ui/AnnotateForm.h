#pragma once
// "Text Annotation": the text of a custom annotation with its size, colour,
// boldness and whether it stays at its latitude/longitude or at its screen
// position. The size, colour, bold and placement choices are kept in the
// annotation store as soon as they are made (also when the dialog is then
// cancelled), as the next opening offers them again. The text box takes
// plain text only: pasted markup is shown and stored as the characters it
// is made of.

#include <array>

#include <QDialog>
#include <QString>

#include "plot/AnnotationRec.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTextEdit;
class Reporter;
struct PlotView;

class AnnotateForm : public QDialog {
public:
    // store: borrowed for the dialog's life. titleTexts: the six title-panel
    // captions the "Storm Info" check puts in the box.
    AnnotateForm(AnnotationStore& store, const std::array<QString, 6>& titleTexts, QWidget* parent = nullptr);

    // The box text with every line end as CR LF (read after Accepted).
    QString Text() const;

    QTextEdit* TextBox() const { return textBox_; }
    QCheckBox* StormInfoCheck() const { return stormInfoCheck_; }
    QCheckBox* BoldCheck() const { return boldCheck_; }
    QRadioButton* SizeOption(int i) const { return sizeOption_[i]; }
    QRadioButton* LocationOption(int i) const { return locationOption_[i]; }
    QPushButton* ColorBtn(int i) const { return colorBtn_[i]; }
    QPushButton* AnnotateBtn() const { return annotateBtn_; }

private:
    void ApplyFont();
    void ApplyColor();
    void StormInfoToggled(bool on);

    AnnotationStore& store_;
    std::array<QString, 6> titleTexts_;
    QString keptText_;
    QTextEdit* textBox_ = nullptr;
    QCheckBox* stormInfoCheck_ = nullptr;
    QCheckBox* boldCheck_ = nullptr;
    std::array<QRadioButton*, 3> sizeOption_{};
    std::array<QRadioButton*, 2> locationOption_{};
    std::array<QPushButton*, 3> colorBtn_{};
    QPushButton* annotateBtn_ = nullptr;
};

// "Annotate Custom Text Here...": shows the dialog modally over parent for
// the clicked point (view.window.PickLat/PickLon). On "&Annotate" the text
// is added (or, when blank, the annotations are hidden) and true is
// returned: the caller syncs the menu checks and redraws.
bool RunAnnotateDialog(PlotView& view, Reporter& reporter, QWidget* parent);
