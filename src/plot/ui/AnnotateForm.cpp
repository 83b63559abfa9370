/*
 * Builds the annotation dialog and binds its controls to the annotation store. The constructor
 * first brings the stored choices into range, shows them, and only then connects the signals. From
 * there each change of size, placement, colour or boldness goes straight into the store, and
 * ApplyFont or ApplyColor repaints the box from the store, so the store is the single source of
 * the look. The text itself stays in the box until RunAnnotateDialog reads it after the dialog is
 * accepted.
 */
#include "plot/ui/AnnotateForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "basemap/MapCanvas.h"
#include "basemap/MapColor.h"
#include "core/Settings.h"
#include "core/ui/FormTwips.h"
#include "plot/AnnotationsLayer.h"
#include "plot/PlotView.h"

namespace {

// Point sizes by option index. The constructor maps a stored 10 or 14 back to its option by hand,
// so a change here needs the same change there.
constexpr int kSizes[3] = {8, 10, 14};
// Colours the buttons give the text, and the faces they show.
constexpr uint32_t kTextColors[3] = {0, LegacyRGB(0, 0, 255, false), LegacyRGB(255, 0, 0, false)};
const char* const kFaces[3] = {"rgb(0,0,0)", "rgb(0,0,192)", "rgb(192,64,0)"};

}  // namespace

// The store is held by reference and must outlive the form, while the title texts are copied.
// Child widgets belong to their Qt parents; the member pointers own nothing.
AnnotateForm::AnnotateForm(AnnotationStore& store, const std::array<QString, 6>& titleTexts, QWidget* parent)
    : QDialog(parent), store_(store), titleTexts_(titleTexts)
{
    setObjectName(QStringLiteral("AnnotateForm"));
    setWindowTitle(QStringLiteral("Text Annotation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Zero counts as not chosen yet: the size becomes 8 and the placement 1, which is "At Lat /
    // Lon".
    if (store_.AnnotSize == 0)
        store_.AnnotSize = 8;
    if (store_.AnnotPlacement == 0)
        store_.AnnotPlacement = 1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* sizeFrame = new QGroupBox(QStringLiteral("Size  "), this);
    sizeFrame->setObjectName(QStringLiteral("SizeFrame"));
    auto* sizeLayout = new QHBoxLayout(sizeFrame);
    const char* const sizeNames[3] = {"Small", "Medium", "Large"};
    // Radio buttons exclude each other among siblings of one parent. Size and location therefore
    // need separate frames, or choosing a size would uncheck the location.
    for (int i = 0; i < 3; ++i) {
        sizeOption_[i] = new QRadioButton(QString::fromLatin1(sizeNames[i]), sizeFrame);
        sizeOption_[i]->setObjectName(QStringLiteral("SizeOption%1").arg(i));
        sizeLayout->addWidget(sizeOption_[i]);
    }
    layout->addWidget(sizeFrame);

    auto* locFrame = new QGroupBox(QStringLiteral("Text Stays ..."), this);
    locFrame->setObjectName(QStringLiteral("LocationFrame"));
    auto* locLayout = new QHBoxLayout(locFrame);
    locationOption_[0] = new QRadioButton(QStringLiteral("At Lat / Lon"), locFrame);
    locationOption_[1] = new QRadioButton(QStringLiteral("At Screen Position"), locFrame);
    for (int i = 0; i < 2; ++i) {
        locationOption_[i]->setObjectName(QStringLiteral("LocationOption%1").arg(i));
        locLayout->addWidget(locationOption_[i]);
    }
    layout->addWidget(locFrame);

    auto* colorFrame = new QGroupBox(QStringLiteral("Color  "), this);
    colorFrame->setObjectName(QStringLiteral("ColorFrame"));
    auto* colorLayout = new QHBoxLayout(colorFrame);
    for (int i = 0; i < 3; ++i) {
        colorBtn_[i] = new QPushButton(colorFrame);
        colorBtn_[i]->setObjectName(QStringLiteral("ColorBtn%1").arg(i));
        colorBtn_[i]->setFixedSize(40, 18);
        colorBtn_[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(kFaces[i])));
        colorLayout->addWidget(colorBtn_[i]);
    }
    layout->addWidget(colorFrame);

    textBox_ = new QTextEdit(this);
    textBox_->setObjectName(QStringLiteral("AnnotateTextBox"));
    // With plain text only, the one font and colour merged over the document stay the whole look
    // of the text.
    textBox_->setAcceptRichText(false);
    layout->addWidget(textBox_, 1);

    auto* hint = new QLabel(QStringLiteral("To force a new line - press Enter"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(hint);

    auto* checks = new QHBoxLayout;
    stormInfoCheck_ = new QCheckBox(QStringLiteral("Storm Info"), this);
    stormInfoCheck_->setObjectName(QStringLiteral("StormInfoCheck"));
    boldCheck_ = new QCheckBox(QStringLiteral("Bold Text"), this);
    boldCheck_->setObjectName(QStringLiteral("BoldCheck"));
    checks->addWidget(stormInfoCheck_);
    checks->addWidget(boldCheck_);
    layout->addLayout(checks);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    annotateBtn_ = new QPushButton(QStringLiteral("&Annotate"), this);
    annotateBtn_->setObjectName(QStringLiteral("AnnotateBtn"));
    buttons->addWidget(cancel);
    buttons->addWidget(annotateBtn_);
    layout->addLayout(buttons);

    // The window keeps its drawn size (grown with the desktop font) unless
    // its captions need more: the size and location choices show whole.
    setFixedSize(QSize(formtwips::Px(263 * 15), formtwips::Px(291 * 15)).expandedTo(minimumSizeHint()));

    // The dialog's state from the store.
    int sizeIdx = 0;
    // A size outside the three options falls back to Small and is written back: a stored 12
    // becomes 8, so button and store agree.
    if (store_.AnnotSize == 10)
        sizeIdx = 1;
    else if (store_.AnnotSize == 14)
        sizeIdx = 2;
    else
        store_.AnnotSize = 8;
    sizeOption_[sizeIdx]->setChecked(true);
    // Only a stored 2 selects the screen position; any other value shows the first option.
    locationOption_[store_.AnnotPlacement == 2 ? 1 : 0]->setChecked(true);
    // Boldness is kept as -1 for on and 0 for off, so it is compared with -1 here and in
    // ApplyFont.
    boldCheck_->setChecked(store_.AnnotBold == -1);
    ApplyFont();
    textBox_->setPlainText(store_.AnnotText);
    ApplyColor();

    // Connected after the initial checks above, so showing the stored state does not run these
    // handlers.
    for (int i = 0; i < 3; ++i) {
        connect(sizeOption_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // One click toggles two buttons, the old one off and the new one on. Only the one
            // going on may write its size.
            if (!on)
                return;
            store_.AnnotSize = static_cast<int16_t>(kSizes[i]);
            ApplyFont();
        });
        connect(colorBtn_[i], &QPushButton::clicked, this, [this, i] {
            store_.AnnotColor = kTextColors[i];
            ApplyColor();
        });
    }
    for (int i = 0; i < 2; ++i)
        connect(locationOption_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Option index 0 is stored as 1 and index 1 as 2, leaving 0 free to mean unset.
            if (on)
                store_.AnnotPlacement = static_cast<int16_t>(i + 1);
        });
    connect(boldCheck_, &QCheckBox::toggled, this, [this](bool on) {
        store_.AnnotBold = on ? -1 : 0;
        ApplyFont();
    });
    connect(stormInfoCheck_, &QCheckBox::toggled, this, &AnnotateForm::StormInfoToggled);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(annotateBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

// Takes size and boldness from the store, so callers must update the store first. The format holds
// font properties only; merging it leaves the text colour as it was.
void AnnotateForm::ApplyFont()
{
    QFont f(StandInFontFamily(QStringLiteral("Arial")));
    f.setPointSizeF(store_.AnnotSize);
    f.setBold(store_.AnnotBold == -1);
    textBox_->setFont(f);
    // The whole text follows, not only what is typed next.
    QTextCursor all(textBox_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat fmt;
    fmt.setFont(f);
    all.mergeCharFormat(fmt);
    // Merging changes the characters already there; this sets the format for those typed next,
    // which matters most when the box is empty.
    textBox_->setCurrentFont(f);
}

// The counterpart of ApplyFont for the stored colour: it recolours the existing text and what is
// typed next, and leaves the font alone.
void AnnotateForm::ApplyColor()
{
    const QColor color = ToQColor(store_.AnnotColor);
    QTextCursor all(textBox_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat fmt;
    fmt.setForeground(color);
    all.mergeCharFormat(fmt);
    textBox_->setTextColor(color);
    // A fresh cursor stands at the start of the document, so applying a colour also moves the
    // caret there and drops a selection.
    QTextCursor start(textBox_->document());
    textBox_->setTextCursor(start);
}

// Swaps the user's text for the title texts, one per line, and back. Only the text present at
// checking is kept: edits made to the storm lines are lost when the box is unchecked.
void AnnotateForm::StormInfoToggled(bool on)
{
    if (on) {
        keptText_ = textBox_->toPlainText();
        QStringList lines;
        for (const QString& t : titleTexts_)
            lines << t;
        textBox_->setPlainText(lines.join(QStringLiteral("\n")));
    } else {
        textBox_->setPlainText(keptText_);
    }
    // The replaced text gets the stored font and colour again, whichever way the swap went.
    ApplyFont();
    ApplyColor();
}

QString AnnotateForm::Text() const
{
    // The order matters: all line ends are first reduced to LF, then widened. "a CR LF b CR c"
    // becomes "a LF b LF c" and then has two CR LF pairs. Without the first step a CR LF would
    // turn into two line ends.
    QString text = textBox_->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(13), QChar(10));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// Cancelling adds no annotation, but the choices already written to the store remain.
bool RunAnnotateDialog(PlotView& view, Reporter& reporter, QWidget* parent)
{
    AnnotationStore& store = view.plot.Annotations;
    AnnotateForm form(store, view.plot.TitlePanelTexts, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AddAnnotation(store, view.plot, form.Text(), view.window.PickLat, view.window.PickLon, view.map.Extent, reporter);
    return true;
}
