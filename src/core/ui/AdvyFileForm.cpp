/*
 * Lets the user find a storm file and load it as the storm in use or as an overlay, and also opens
 * a recent file directly, without the dialog. A basin button or a click in the tree leads to
 * SetFolder, which sets folder_ and refills the list; the list's current item is then what
 * ShowFileInfo describes and LoadSelected opens. Loading and plotting go through the host, while
 * the active basin and the recent files live in CoreState, shared with the rest of the program.
 */
#include "core/ui/AdvyFileForm.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/StormFile.h"
#include "core/ui/StormFileList.h"

namespace {

// Role of the upper-cased file name an item shows before its storm details.
constexpr int kShownNameRole = Qt::UserRole + 1;

// "KATRINA 2005, 31 advisories" for a storm file that can be read; empty
// otherwise (the list then shows the file name alone).
QString StormFileDetails(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return {};
    // A path that gives no year is parsed with year 0, and the year is then left out of the text,
    // as in "KATRINA, 31 advisories".
    const std::optional<int> year = StormYearFromPath(path);
    const StormFileParse parse = ParseStormFile(*bytes, year.value_or(0));
    if (!parse.Ok)
        return {};
    QString text = parse.StormName.trimmed();
    if (year)
        text += QLatin1Char(' ') + QString::number(*year);
    text += QStringLiteral(", ") + QString::number(parse.Count) +
            (parse.Count == 1 ? QStringLiteral(" advisory") : QStringLiteral(" advisories"));
    return text;
}

}  // namespace

QString AdvyFileCaption(int basin)
{
    // Basins count from 1. The constructor passes 0 to get the general caption, which stays in
    // place when the active basin is outside 1 to 5.
    switch (basin) {
        case 1:
            return QStringLiteral("MAROVANE Advisory Files (ATLANTIC)");
        case 2:
            return QStringLiteral("MAROVANE Advisory Files (EAST PACIFIC)");
        case 3:
            return QStringLiteral("MAROVANE Advisory Files (CENTRAL PACIFIC)");
        case 4:
            return QStringLiteral("MAROVANE Advisory Files (WEST PACIFIC)");
        case 5:
            return QStringLiteral("MAROVANE Advisory Files (SOUTH PACIFIC)");
        default:
            return QStringLiteral("MAROVANE NHC Advisory Files");
    }
}

AdvyFileForm::AdvyFileForm(CoreState& core, StormFileHost& host, bool openAsOverlay, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      core_(core),
      host_(host),
      basinAtOpen_(core.ActiveBasin)
{
    setObjectName(QStringLiteral("AdvyFileForm"));
    setWindowTitle(AdvyFileCaption(0));

    // The tree holds every folder of the file system: a storm file kept
    // outside the basin data folders (a copy sent by a colleague, a season
    // folder under data) opens as well. It opens on the basin's data folder.
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    dirModel_->setRootPath(QDir::rootPath());
    dirList_ = new QTreeView(this);
    dirList_->setObjectName(QStringLiteral("AdvyFile_DirList"));
    dirList_->setModel(dirModel_);
    for (int c = 1; c < dirModel_->columnCount(); ++c)
        dirList_->hideColumn(c);
    dirList_->header()->hide();
    connect(dirList_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetFolder(dirModel_->filePath(index)); });

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListFile"));
    // The filter sees the list's keys before the list does, which lets eventFilter take Enter and
    // Escape for itself.
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this, [this] { ShowFileInfo(true); });

    auto* basinBox = new QGroupBox(QStringLiteral("Basin "), this);
    auto* basinLayout = new QVBoxLayout(basinBox);
    static const char* const kBasins[] = {"&Atlantic", "&Eastern Pacific", "Ce&ntral Pacific", "&West Pacific",
                                          "&South Pacific"};
    for (int k = 0; k < 5; ++k) {
        basinOption_[k] = new QRadioButton(QLatin1String(kBasins[k]), basinBox);
        basinOption_[k]->setObjectName(QStringLiteral("BasinOption(%1)").arg(k));
        basinLayout->addWidget(basinOption_[k]);
        // The buttons count from 0 and the basins from 1, so button 0 (Atlantic) chooses basin 1.
        connect(basinOption_[k], &QRadioButton::clicked, this, [this, k] { ChooseBasin(k + 1); });
    }
    auto* loadBox = new QGroupBox(QStringLiteral("Load As: "), this);
    auto* loadLayout = new QVBoxLayout(loadBox);
    standAlone_ = new QRadioButton(QStringLiteral("&Standard File"), loadBox);
    standAlone_->setObjectName(QStringLiteral("AdvyFileOption_StandAlone"));
    overlay_ = new QRadioButton(QStringLiteral("&Overlay Plot"), loadBox);
    overlay_->setObjectName(QStringLiteral("AdvyFileOption_Overlay"));
    loadLayout->addWidget(standAlone_);
    loadLayout->addWidget(overlay_);

    auto* load = new QPushButton(QStringLiteral("&Load  File"), this);
    load->setObjectName(QStringLiteral("AdvyFileBtn_Load"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel / Exit"), this);
    cancel->setObjectName(QStringLiteral("AdvyFileBtn_Cancel"));
    connect(load, &QPushButton::clicked, this, [this] { LoadSelected(false); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in the
    // tree or on a radio button could set off Load. With this off, Enter loads through the list's
    // event filter.
    load->setAutoDefault(false);
    cancel->setAutoDefault(false);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("AdvyFileLabel"));
    label_->setWordWrap(true);
    // Shows the file's first line as it stands, never as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumHeight(60);

    auto* right = new QVBoxLayout;
    right->addWidget(basinBox);
    right->addWidget(loadBox);
    right->addWidget(load);
    right->addWidget(cancel);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(dirList_, 1);
    top->addWidget(list_, 2);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(label_);
    resize(760, 420);

    // setChecked does not emit clicked, so marking the basin here does not run ChooseBasin and the
    // host is not asked to apply a basin that is already active.
    const int b = core_.ActiveBasin;
    if (b >= 1 && b <= 5) {
        basinOption_[b - 1]->setChecked(true);
        setWindowTitle(AdvyFileCaption(b));
        // When the data folder is missing, neither load-as button is checked. OverlayChosen then
        // gives false, so a file picked from another folder loads as a standard file unless the
        // user chooses otherwise.
        if (!SetFolder(BasinDataDir(core_.AppDir, b)))
            return;  // the load-as choice is not made then
    }
    SetOverlayChosen(openAsOverlay);
}

bool AdvyFileForm::OverlayChosen() const
{
    return overlay_->isChecked();
}

void AdvyFileForm::SetOverlayChosen(bool overlay)
{
    (overlay ? overlay_ : standAlone_)->setChecked(true);
}

bool AdvyFileForm::SetFolder(const QString& folder)
{
    // cleanPath also drops the trailing slash of a folder below the root, so ShowFileInfo can put
    // its own slash before the file name.
    const QString clean = QDir::cleanPath(folder);
    // The check comes before anything is changed: on a missing folder the user is told, and
    // folder_, the tree and the list keep what they had.
    if (!QFileInfo(clean).isDir()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Marovane2000"),
                        QStringLiteral("Directory ") + clean + QStringLiteral(" cannot be found"), QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    folder_ = clean;
    const QModelIndex index = dirModel_->index(QFileInfo(folder_).absoluteFilePath());
    // The folders above it open, so that the folder shown is in view.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        dirList_->expand(up);
    // Moving the current index from code does not emit clicked, so the tree's handler does not
    // call SetFolder a second time.
    dirList_->setCurrentIndex(index);
    dirList_->scrollTo(index);
    DoListFileBox();
    return true;
}

// The basin must be 1 to 5, because basin - 1 indexes the five radio buttons.
void AdvyFileForm::ChooseBasin(int basin)
{
    // The basin stays in force even when the dialog is then cancelled.
    core_.ActiveBasin = basin;
    host_.ApplyBasin();
    basinOption_[basin - 1]->setChecked(true);
    setWindowTitle(AdvyFileCaption(basin));
    SetFolder(BasinDataDir(core_.AppDir, basin));
}

void AdvyFileForm::DoListFileBox()
{
    list_->clear();
    QDir dir(folder_);
    QStringList names;
    for (const QString& n : dir.entryList(QDir::Files, QDir::Name))
        if (n.endsWith(QStringLiteral(".stm"), Qt::CaseInsensitive))
            names << n;
    // Upper-cased names are shown and compared; the real name is kept to open the file.
    // Each name is followed by its storm's name, year and advisory count.
    for (const QString& shown : OrderStormFileNames(names)) {
        auto* item = new QListWidgetItem(list_);
        QString real;
        for (const QString& n : names)
            if (n.toUpper() == shown)
                real = n;
        item->setData(Qt::UserRole, real);
        item->setData(kShownNameRole, shown);
        // Each listed file is read and parsed at this point, so filling the list takes longer the
        // more storm files the folder holds. A file that cannot be parsed is still listed, by name
        // alone, and can still be chosen.
        const QString details = StormFileDetails(dir.filePath(real));
        item->setText(details.isEmpty() ? shown : shown + QStringLiteral("   ") + details);
    }
    // No row is current after a refill, so ShowFileInfo does nothing and LoadSelected takes its
    // nothing-chosen branch until the user picks a file.
    list_->setCurrentRow(-1);
}

// A click passes true and puts the storm's name on top; a key press passes false, which spares
// reading the file and shows just the path and date.
void AdvyFileForm::ShowFileInfo(bool withName)
{
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QString path = QDir(folder_).filePath(item->data(Qt::UserRole).toString());
    const QFileInfo info(path);
    if (!info.isFile())
        return;  // the file has gone: the label stays as it was
    QStringList lines;
    if (withName) {
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes)
            return;
        // Only the first line is wanted, so splitting the first 4096 bytes is enough. The name is
        // the part before the first comma: a line starting "Katrina,2005" gives "KATRINA".
        const QList<QByteArray> fileLines = SplitLines(bytes->left(4096));
        const QString first = fileLines.isEmpty() ? QString() : DecodeWindows1252(fileLines.first());
        lines << first.section(QLatin1Char(','), 0, 0).toUpper();
    }
    lines << folder_ + QLatin1Char('/') + item->data(kShownNameRole).toString();
    lines << QStringLiteral("File Date/Time: ") + QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    label_->setText(lines.join(QLatin1Char('\n')));
}

bool AdvyFileForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (list_->currentItem())
            ShowFileInfo(false);
        // Returning true ends the key here, so neither the list nor the dialog's own key handling
        // acts on Enter or Escape again.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            LoadSelected(true);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// enterKey tells Enter in the list from the Load button. Enter with nothing chosen does nothing at
// all, Enter on the file in use just closes the dialog, and a standard load by Enter leaves the
// map boundaries alone.
void AdvyFileForm::LoadSelected(bool enterKey)
{
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        if (!enterKey) {
            // Nothing chosen: only the categories and the envelope region are reset.
            host_.ResetEvacCategories();
            host_.ClearEnvelopeRegion();
        }
        return;
    }
    const QString name = item->data(Qt::UserRole).toString();
    const QString path = QDir(folder_).filePath(name);
    // The first recent entry stands for the file in use. Basin, folder and name must all agree, so
    // a file of the same name in another folder is still loaded.
    const RecentFileList& recent = core_.Settings.Config2.RecentFiles;
    // Enter on the file in use only closes the dialog.
    if (enterKey && recent[1].Basin == core_.ActiveBasin &&
        IsDataFolderOfBasin(folder_, core_.AppDir, core_.ActiveBasin) &&
        recent[1].FileName.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
        accept();
        return;
    }
    if (!OverlayChosen()) {
        // A recent entry is later opened by joining its name to its basin's data folder
        // (LoadRecentStormFile), so a file from any other folder could not be found again and is
        // not entered.
        const bool inDataFolder = IsDataFolderOfBasin(folder_, core_.AppDir, core_.ActiveBasin);
        if (host_.LoadStorm(path, false, false)) {
            host_.SaveCurrentAsOverlay();
            if (inDataFolder)
                PromoteRecentFile(core_.Settings.Config2.RecentFiles, RecentRecordOf(name, core_, core_.ActiveBasin));
        }
        if (!enterKey)
            host_.SetMapBoundaries(6);
        host_.SetDisplayMode(1);
    } else {
        // A copy, not a reference: the path is needed again after the overlay has been loaded,
        // whatever that load does to ActiveStormFile.
        const QString inUse = core_.ActiveStormFile;
        if (!inUse.isEmpty() && PathCompareKey(QDir::cleanPath(inUse)) == PathCompareKey(QDir::cleanPath(path))) {
            accept();  // the storm in use is already on the map
            return;
        }
        // The overlay passes through the place of the current storm: it is loaded, plotted and
        // saved as the overlay, and then the former storm is loaded back. That reload runs even
        // when the overlay could not be loaded.
        if (host_.LoadStorm(path, true, false)) {
            host_.DoStandardPlot();  // the overlay's hourly track
            host_.SaveCurrentAsOverlay();
        }
        // The storm in use is read again, at its latest advisory.
        if (!inUse.isEmpty())
            host_.LoadStorm(inUse, false, false);
        host_.SetDisplayMode(2);
    }
    host_.UpdateMenuChecks();
    // accept hides the dialog and sets its result but does not destroy it at once, so host_ can
    // still be used below, and the plot is drawn with the dialog out of the way.
    accept();
    host_.DoStandardPlot();
    // A new storm's categories replace any chosen for the previous one.
    host_.ResetEvacCategories();
    host_.ClearEnvelopeRegion();
}

void LoadRecentStormFile(CoreState& core, StormFileHost& host, int index)
{
    // The caller counts from 0 and the recent list from 1, so index 0 opens recent[1]. An index
    // outside the list, or an entry without a name, does nothing.
    const int v = index + 1;
    if (v < 1 || v > kRecentFileCount)
        return;
    RecentFileList& recent = core.Settings.Config2.RecentFiles;
    const QString name = recent[v].FileName.trimmed();
    if (name.isEmpty())
        return;
    // A stored basin outside 1 to kBasinCount falls back to 1, so a folder can still be worked out
    // for the entry.
    const int basin = recent[v].Basin >= 1 && recent[v].Basin <= kBasinCount ? recent[v].Basin : 1;
    // Names are stored as shown; the real file is found whatever its letter case.
    const QString path = ResolveExistingPathCaseInsensitive(BasinDataDir(core.AppDir, basin) + name);
    // The recent list, the active basin and the map boundaries change only once the storm has
    // loaded, so a file that has gone leaves them as they were. The display mode, menu checks and
    // plot are refreshed either way.
    if (host.LoadStorm(path, false, true)) {
        SwapRecentFile(recent, v, RecentRecordOf(name, core, basin));
        core.ActiveBasin = basin;
        host.ApplyBasin();
        host.SetMapBoundaries(6);
    }
    host.SetDisplayMode(1);
    host.UpdateMenuChecks();
    host.DoStandardPlot();
    host.ResetEvacCategories();
}
