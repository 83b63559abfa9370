/*
 * Shows one raster image at a time, a special map from the maps folder or a file the user opens,
 * and lets it be zoomed, saved and printed. The constructor lists the folder and loads the opening
 * map; picks and the Previous and Next steps store the new name in RasterViewState before they
 * load it. Both sources meet in LoadInto, which replaces image_ and imagePath_ and calls
 * ShowImage. Zoom changes just the label, so saving and printing take image_ at full size.
 */
#include "output/ui/RasterViewForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "basemap/CountyRec.h"
#include "core/AppPaths.h"
#include "core/Reporter.h"
#include "core/ui/ListDock.h"
#include "output/ImageSaveFormats.h"
#include "output/RasterImage.h"
#include "output/RasterMapList.h"

namespace {

const char* const kLoadedCaption = "Marovane Raster Graphics Viewer - ";
constexpr int kHelpContext = 780;

// The viewer's own save filter: the formats this program writes, each
// showing all files.
QString ViewerSaveFilter()
{
    // The filter alternates name and pattern, so format i has its name at part 2 * i and its
    // pattern at 2 * i + 1. "A|*.a|B|*.b" becomes "A|*.*|B|*.*".
    const QStringList parts = ImageSaveFilter().split(QLatin1Char('|'));
    QStringList out;
    const std::vector<int> offered = OfferedImageFormats();
    for (size_t i = 0; i < offered.size() && 2 * i + 1 < static_cast<size_t>(parts.size()); ++i) {
        if (offered[i] == 10)
            continue;  // "ALL files" is the viewer's every entry already
        out << parts[static_cast<qsizetype>(2 * i)] << QStringLiteral("*.*");
    }
    return out.join(QLatin1Char('|'));
}

// Rewrites the bar-separated filter in Qt's form: "Bitmap|*.bmp|All|*.*" becomes "Bitmap
// (*.bmp);;All (*.*)". A last name without a pattern is dropped. A cancelled dialog gives an empty
// string.
QString ChooseOpenFileWithDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + ')';
    return QFileDialog::getOpenFileName(parent, title, folder, filters.join(QStringLiteral(";;")));
}

}  // namespace

RasterViewForm::RasterViewForm(RasterViewState& view, const QString& appDir, const std::vector<CountyRec>& counties,
                               QPrinter& printer, Reporter& reporter, RasterViewHooks hooks, QWidget* parent)
    : QDialog(parent),
      state_(view),
      appDir_(appDir),
      counties_(counties),
      printer_(printer),
      reporter_(reporter),
      hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("RasterViewForm"));
    setWindowTitle(QStringLiteral("Marovane Raster Graphics Viewer -"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    setProperty("helpContextId", kHelpContext);
    // At 15 twips to the pixel, 8865 / 15 = 591 and 6465 / 15 = 431.
    resize(591, 431);  // 8865 x 6465 twips

    auto* top = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Open ...")), &QAction::triggered, this, [this] { OpenFile(); });
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Save As...")), &QAction::triggered, this, [this] { SaveAs(); });
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Print...")), &QAction::triggered, this, [this] { Print(); });
    connect(file->addAction(QStringLiteral("Print Setup...")), &QAction::triggered, this, [this] { PrintSetup(); });
    file->addSeparator();
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, [this] { close(); });
    QMenu* options = menus->addMenu(QStringLiteral("&Options"));
    // Menu order; the zoom items by their factor.
    const struct {
        const char* Text;
        int Item;
    } kZoom[] = {{"Zoom 100%", 3}, {"Zoom 50%", 2}, {"Zoom 25%", 1}, {"Normal Size", 0}};
    for (const auto& z : kZoom) {
        QAction* a = options->addAction(QString::fromLatin1(z.Text));
        a->setCheckable(true);
        // zoomItems_ is indexed by item number, not by menu position: "Zoom 100%" stands first but
        // is entry 3. Zoom and the check marks rely on that index.
        const int item = z.Item;
        zoomItems_[static_cast<size_t>(item)] = a;
        connect(a, &QAction::triggered, this, [this, item] { Zoom(item); });
    }
    top->setMenuBar(menus);

    scroll_ = new QScrollArea(this);
    view_ = new QLabel(scroll_);
    view_->setObjectName(QStringLiteral("LEAD1"));
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(view_);
    // ShowImage sizes the label itself. A resizable widget would be stretched to the viewport
    // instead of keeping the size of the zoomed picture.
    scroll_->setWidgetResizable(false);
    top->addWidget(scroll_, 1);

    auto* bottom = new QHBoxLayout;
    mapsCombo_ = new QComboBox(this);
    mapsCombo_->setObjectName(QStringLiteral("MapsCombo"));
    mapsCombo_->setMinimumContentsLength(40);
    specialMapsBtn_ = new QPushButton(QStringLiteral("&Special Maps (Surge / Evac Zone / Routes)....."), this);
    specialMapsBtn_->setObjectName(QStringLiteral("SpecialMapsBtn"));
    previousBtn_ = new QPushButton(QStringLiteral("<< &Previous "), this);
    previousBtn_->setObjectName(QStringLiteral("PreviousBtn"));
    nextBtn_ = new QPushButton(QStringLiteral("&Next  >>"), this);
    nextBtn_->setObjectName(QStringLiteral("NextBtn"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of these while the
    // focus is elsewhere.
    for (QPushButton* b : {specialMapsBtn_, previousBtn_, nextBtn_})
        b->setAutoDefault(false);
    bottom->addWidget(mapsCombo_);
    bottom->addWidget(specialMapsBtn_);
    bottom->addStretch();
    bottom->addWidget(previousBtn_);
    bottom->addWidget(nextBtn_);
    top->addLayout(bottom);

    // activated comes only from the user's own picks, so the viewer's own
    // selections load nothing twice.
    connect(mapsCombo_, &QComboBox::activated, this, [this](int i) { PickEntry(i); });
    connect(nextBtn_, &QPushButton::clicked, this, [this] { Next(); });
    connect(previousBtn_, &QPushButton::clicked, this, [this] { Previous(); });
    connect(specialMapsBtn_, &QPushButton::clicked, this, [this] { ShowSpecialMaps(); });

    // Opening.
    state_.SpecialMapCount = 0;
    SetListShown(true);
    BuildList();
    // Without its folder the list has no special maps to offer: the user is
    // told where they are looked for (an empty folder is no news).
    if (const QString folder = ResolveAppPath(appDir_, QStringLiteral("maps")); !QFileInfo(folder).isDir())
        reporter_.Message(QStringLiteral("The special maps folder ") + QDir::toNativeSeparators(folder) +
                              QStringLiteral(" could not be found"),
                          MsgIcon::Exclamation);
    // The "NONE" entry stands in the combo box but not in entries_; PickEntry, Next and Previous
    // look for that text and then do nothing.
    if (entries_.isEmpty()) {
        mapsCombo_->addItem(QStringLiteral("NONE"));
        mapsCombo_->setCurrentIndex(0);
        nextBtn_->setEnabled(false);
        previousBtn_->setEnabled(false);
    } else {
        mapsCombo_->addItems(entries_);
        const int at = OpeningEntry(entries_, state_.LastMapFile);
        mapsCombo_->setCurrentIndex(at);
        // On a first run, with no map remembered, the first entry is taken. CurrentMapFile is set
        // next because CountSheets reads it.
        if (state_.LastMapFile.isEmpty())
            state_.LastMapFile = SpecialMapEntryFile(entries_[0]);
        state_.CurrentMapFile = state_.LastMapFile;
        CountSheets();
        LoadSpecialMap(state_.CurrentMapFile);
    }
    // setChecked does not emit triggered, so this marks "Normal Size" without running Zoom.
    zoomItems_[0]->setChecked(true);
}

RasterViewForm::~RasterViewForm() = default;

QString RasterViewForm::MapPath(const QString& fileName) const
{
    return ResolveAppPath(appDir_, QStringLiteral("maps/") + fileName);
}

// A missing folder gives an empty list. The count is held to the int16_t range, so 40000 entries
// would be stored as 32767 while entries_ keeps them all.
void RasterViewForm::BuildList()
{
    const QDir maps(ResolveAppPath(appDir_, QStringLiteral("maps")));
    const QStringList names =
        maps.exists() ? maps.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase) : QStringList();
    entries_ = SpecialMapEntries(names, counties_);
    state_.SpecialMapCount = static_cast<int16_t>(std::min<qsizetype>(entries_.size(), INT16_MAX));
}

// Call it after CurrentMapFile changes to another map. A map with a single sheet has nowhere to
// step, so both buttons go off. Next and Previous don't call it, as they step within the count
// already taken.
void RasterViewForm::CountSheets()
{
    state_.MapSheetCount = static_cast<int16_t>(CountMapSheets(entries_, state_.CurrentMapFile));
    const bool several = state_.MapSheetCount > 1;
    nextBtn_->setEnabled(several);
    previousBtn_->setEnabled(several);
}

// The image is loaded into a local first, so on failure image_, imagePath_ and the picture on
// screen stay as they were. SaveAs later proposes a name from imagePath_.
bool RasterViewForm::LoadInto(const QString& path)
{
    std::optional<QImage> img = LoadRasterImage(path);
    if (!img)
        return false;
    image_ = std::move(*img);
    imagePath_ = path;
    ShowImage();
    return true;
}

// Each successful load puts a full path in the title, so the width is adjusted whenever the title
// changes.
void RasterViewForm::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowTitleChange)
        WidenToTitle(this);
}

// The name is checked before LoadInto, so a refused name is never opened. On failure the title and
// picture stay on the earlier image, although the callers have already stored the new name in the
// state.
bool RasterViewForm::LoadSpecialMap(const QString& fileName)
{
    const QString path = MapPath(fileName);
    // The names come from the folder listing; a name that would leave the
    // folder is not a special map.
    if (!IsPlainFileName(fileName) || !LoadInto(path)) {
        reporter_.Message(QStringLiteral("Could not load ") + QDir::toNativeSeparators(path));
        return false;
    }
    setWindowTitle(QString::fromLatin1(kLoadedCaption) + QDir::toNativeSeparators(path));
    return true;
}

// Scales from image_ each time, never from the last pixmap, so zooming out and in again loses no
// detail. The division is whole-number: 3 pixels at 25% give 75 / 100 = 0, which max() lifts to 1.
// At 100 the image is used unscaled.
void RasterViewForm::ShowImage()
{
    if (image_.isNull()) {
        view_->clear();
        view_->resize(0, 0);
        return;
    }
    const QSize size(std::max(1, image_.width() * zoom_ / 100), std::max(1, image_.height() * zoom_ / 100));
    view_->setPixmap(QPixmap::fromImage(
        zoom_ == 100 ? image_ : image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    view_->resize(size);
}

// The list with its step buttons and the special maps button take turns: one side is visible while
// the other is hidden.
void RasterViewForm::SetListShown(bool shown)
{
    mapsCombo_->setVisible(shown);
    nextBtn_->setVisible(shown);
    previousBtn_->setVisible(shown);
    specialMapsBtn_->setVisible(!shown);
}

// setCurrentIndex does not emit activated, so selecting the entry here does not call this method
// again. It matters when the method is called directly rather than by a pick.
void RasterViewForm::PickEntry(int index)
{
    if (index < 0 || index >= mapsCombo_->count())
        return;
    mapsCombo_->setCurrentIndex(index);
    const QString name = SpecialMapEntryFile(mapsCombo_->itemText(index));
    if (name.contains(QStringLiteral("NONE")))
        return;
    state_.CurrentMapFile = state_.LastMapFile = name;
    CountSheets();
    LoadSpecialMap(name);
}

// Steps from the entry shown in the combo box, which is why that entry is moved along with the
// sheet. If no entry contains the new name the combo box stays put, but the sheet is still loaded.
// Without a selection or a counted sheet nothing happens.
void RasterViewForm::Next()
{
    const int at = mapsCombo_->currentIndex();
    if (at < 0 || state_.MapSheetCount < 1)
        return;
    const QString name = SpecialMapEntryFile(mapsCombo_->itemText(at)).toUpper();
    if (name.contains(QStringLiteral("NONE")))
        return;
    const QString next = SteppedSheetName(name, +1, state_.MapSheetCount);
    state_.CurrentMapFile = state_.LastMapFile = next;
    const int entry = EntryContaining(entries_, next);
    if (entry >= 0)
        mapsCombo_->setCurrentIndex(entry);
    LoadSpecialMap(next);
}

// The mirror of Next, with a step of -1.
void RasterViewForm::Previous()
{
    const int at = mapsCombo_->currentIndex();
    if (at < 0 || state_.MapSheetCount < 1)
        return;
    const QString name = SpecialMapEntryFile(mapsCombo_->itemText(at)).toUpper();
    if (name.contains(QStringLiteral("NONE")))
        return;
    const QString prev = SteppedSheetName(name, -1, state_.MapSheetCount);
    state_.CurrentMapFile = state_.LastMapFile = prev;
    const int entry = EntryContaining(entries_, prev);
    if (entry >= 0)
        mapsCombo_->setCurrentIndex(entry);
    LoadSpecialMap(prev);
}

// Brings back just the controls; the opened file stays on screen until a map is picked or stepped
// to.
void RasterViewForm::ShowSpecialMaps()
{
    SetListShown(true);
}

void RasterViewForm::OpenFile()
{
    const QString title = QStringLiteral("Open a Graphic File");
    const QString folder = ResolveAppPath(appDir_, QStringLiteral("images"));
    const QString path = hooks_.ChooseOpenFile ? hooks_.ChooseOpenFile(title, folder, RasterOpenFilter())
                                               : ChooseOpenFileWithDialog(this, title, folder, RasterOpenFilter());
    // A file dialog can change the process's current folder, so it is set back before the cancel
    // test and thus after a cancel too.
    if (!appDir_.isEmpty())
        QDir::setCurrent(appDir_);
    if (path.isEmpty())
        return;  // cancelled: the image and the list stay as they were
    if (!LoadInto(path)) {
        reporter_.Message(QStringLiteral("Unable to load the file"));
        return;
    }
    setWindowTitle(QString::fromLatin1(kLoadedCaption) + QDir::toNativeSeparators(path));
    // The opened file is not an entry of the map list, so the list is hidden. CurrentMapFile and
    // LastMapFile keep the last special map.
    SetListShown(false);
}

void RasterViewForm::SaveAs()
{
    SaveFileRequest req;
    req.Title = QStringLiteral("Save Image As");
    req.Folder = ResolveAppPath(appDir_, QStringLiteral("images"));
    // completeBaseName drops just the last suffix: "surge.north.bmp" proposes a name made from
    // "surge.north".
    req.FileName = SaveNameFrom(QFileInfo(imagePath_).completeBaseName());
    req.Filter = ViewerSaveFilter();
    req.FilterIndex = ImageFilterPosition(saveIndex_);
    const SaveFileChoice choice =
        hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(req) : ChooseSaveFileWithDialog(this, req);
    if (!appDir_.isEmpty())
        QDir::setCurrent(appDir_);
    if (choice.Path.isEmpty())
        return;
    // Kept for the next save, but not after a cancel. The viewer's filter leaves out format 10, so
    // that value is replaced by 1 before it decides the file name.
    saveIndex_ = ImageFormatAtFilterPosition(choice.FilterIndex);
    if (saveIndex_ == 10)
        saveIndex_ = 1;
    const QString finalName = ImageSavePath(choice.Path, saveIndex_);
    if (!MayWriteRenamed(choice.Path, finalName, reporter_))
        return;
    QString why;
    if (image_.isNull() || !SaveImageInFormat(image_, finalName, saveIndex_, &why))
        reporter_.Message(QStringLiteral("There was an error writing file ") + finalName +
                          (why.isEmpty() ? QString() : QStringLiteral(" - ") + why));
}

void RasterViewForm::Print()
{
    // The width test also protects the division by image_.width() in the drawing below.
    if (image_.isNull() || image_.width() < 1) {
        reporter_.Beep();  // nothing to print
        return;
    }
    if (!PrinterReady(printer_)) {
        // Print Setup offers a PDF file where no printer is installed.
        reporter_.Message(QStringLiteral("No printer is installed.") + QLatin1Char('\r') +
                              QStringLiteral("Choose a PDF file in \"Print Setup...\" to print into a file."),
                          MsgIcon::Exclamation);
        return;
    }
    PrintOnPrinter(
        printer_,
        [this](QPrinter& printer) {
            QPainter p;
            if (!p.begin(&printer)) {
                reporter_.Message(QStringLiteral("There was an error communicating with the printer.."),
                                  MsgIcon::Exclamation);
                return false;
            }
            // The picture fills the page width and keeps its proportions: 800 x 600 on a page 2400
            // wide gives w = 2400 and h = 1800. A portrait page starts it h / 20 = 90 down, a
            // landscape page at the top edge.
            const double aspect = static_cast<double>(image_.height()) / image_.width();
            const int w = printer.width();
            const int h = static_cast<int>(w * aspect);
            const int y = printer.height() < printer.width() ? 0 : h / 20;
            p.drawImage(QRect(0, y, w, h), image_);
            return p.end();
        },
        reporter_);
}

// Works on the same printer_ that Print draws on, so the settings made here apply to the next
// print.
void RasterViewForm::PrintSetup()
{
    if (hooks_.PrinterSetup)
        hooks_.PrinterSetup(printer_);
    else
        PrinterSetupWithDialog(this, printer_);
}

void RasterViewForm::Zoom(int item)
{
    if (item < 0 || item > 3)
        return;
    // A checkable action toggles when clicked, so picking the current zoom again would clear its
    // mark. Setting all four leaves exactly one checked.
    for (int i = 0; i < 4; ++i)
        zoomItems_[static_cast<size_t>(i)]->setChecked(i == item);
    zoom_ = RasterZoomFactor(item);
    ShowImage();
}
