/*
 * Lets the user pair a depression's storm file with a named storm's file and starts the merge. The
 * constructor fills both lists from the same folder and preselects the loaded storm's file where
 * it is listed, and a label beside each list describes the chosen entry. ClickOK reads the two
 * combo texts, not the labels, asks for confirmation and hands the texts to MergeStormFiles.
 * NamedFileText still returns the chosen name once the window has closed.
 */
#include "entry/ui/MergeForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/Reporter.h"
#include "core/ui/FormTwips.h"
#include "entry/StormFileMerging.h"

namespace {
// Positions and sizes here are in twips, 1440 to the inch; both helpers leave the conversion to
// formtwips.
int Px(int twips)
{
    return formtwips::Px(twips);
}
QRect TwipRect(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}
}  // namespace

MergeForm::MergeForm(QWidget* parent, const QString& dataDir, const QString& activeStormFile, Reporter& reporter)
    : QDialog(parent), dataDir_(dataDir), reporter_(reporter)
{
    setObjectName(QStringLiteral("MergeForm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setFixedSize(Px(5160), Px(3195));
    setWindowTitle(QStringLiteral("Merge Depression File --> Named Storm File"));
    auto* intro = new QLabel(
        QStringLiteral("This routine allows you to merge a tropical depression file existing on your system into the "
                       "named storm file it has become...if you haven't yet created the named storm file..exit this "
                       "routine and do so now....."),
        this);
    intro->setGeometry(TwipRect(120, 60, 4900, 690));
    intro->setWordWrap(true);
    auto bold = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    bold(new QLabel(QStringLiteral("Merge Tropical Depression File ....."), this))
        ->setGeometry(TwipRect(120, 840, 3000, 255));
    td_ = new QComboBox(this);
    td_->setObjectName(QStringLiteral("TDCombo"));
    td_->setEditable(true);
    td_->setInsertPolicy(QComboBox::NoInsert);
    td_->setGeometry(TwipRect(120, 1110, 1800, 315));
    tdLabel_ = new QLabel(this);
    tdLabel_->setTextFormat(Qt::PlainText);  // a storm file name
    tdLabel_->setObjectName(QStringLiteral("TropDepressionLabel"));
    tdLabel_->setGeometry(TwipRect(2040, 1140, 2900, 255));
    bold(new QLabel(QStringLiteral("...With Named Storm File :"), this))->setGeometry(TwipRect(120, 1560, 3000, 255));
    named_ = new QComboBox(this);
    named_->setObjectName(QStringLiteral("NamedCombo"));
    named_->setEditable(true);
    named_->setInsertPolicy(QComboBox::NoInsert);
    named_->setGeometry(TwipRect(120, 1830, 1800, 315));
    namedLabel_ = new QLabel(this);
    namedLabel_->setTextFormat(Qt::PlainText);  // a storm file name
    namedLabel_->setObjectName(QStringLiteral("NamedStormLabel"));
    namedLabel_->setGeometry(TwipRect(2040, 1860, 2900, 255));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel/Exit"), this);
    cancel->setGeometry(TwipRect(2520, 2400, 1200, 600));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(TwipRect(3840, 2400, 1200, 600));
    // Push buttons in a dialog are auto-default, so Enter in one of the editable lists would press
    // one. Turning this off on both buttons keeps Enter from starting a merge or closing the
    // window.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { ClickOK(); });

    auto tdChosen = [this] { tdLabel_->setText(DepressionFileLabel(td_->currentText())); };
    auto namedChosen = [this] { namedLabel_->setText(NamedFileLabel(named_->currentText())); };
    // activated fires when the user picks an entry, not on setCurrentIndex, so the preselection
    // below has to call the two lambdas itself to fill the labels.
    connect(td_, qOverload<int>(&QComboBox::activated), this, tdChosen);
    connect(named_, qOverload<int>(&QComboBox::activated), this, namedChosen);

    const QString active = activeStormFile.toUpper();
    td_->addItems(DepressionFileEntries(dataDir_));
    int pick = 0;
    // Takes the first entry whose trimmed name occurs in the loaded storm's path, ignoring case.
    // Without a match pick stays 0 and the list shows its first entry.
    for (int i = 0; i < td_->count(); ++i)
        if (active.contains(td_->itemText(i).trimmed().toUpper())) {
            pick = i;
            break;
        }
    td_->setCurrentIndex(pick);
    tdChosen();
    named_->addItems(NamedFileEntries(dataDir_));
    // Adding items to an empty combo box makes the first one current. Clearing index and text
    // leaves this list blank unless the loop below finds the loaded file, so an arbitrary file is
    // not offered as the merge target.
    named_->setCurrentIndex(-1);
    named_->setEditText(QString());
    for (int i = 0; i < named_->count(); ++i)
        if (active.contains(named_->itemText(i).trimmed().toUpper())) {
            named_->setCurrentIndex(i);
            namedChosen();
            break;
        }
}

QString MergeForm::NamedFileText() const
{
    return named_->currentText();
}

void MergeForm::ClickOK()
{
    // Answering No returns without accept(), so the window stays open with both choices kept.
    if (!reporter_.AskYesNo(QStringLiteral("Merge Depression File ") + td_->currentText().trimmed() +
                            QStringLiteral(" with ") + named_->currentText().trimmed() + QStringLiteral(" ?")))
        return;
    MergeStormFiles(dataDir_, td_->currentText(), named_->currentText(), reporter_);
    accept();
}
