#pragma once
// RasterViewForm, the raster image viewer: lists the special maps of the
// program folder's "maps" folder by state, county and kind, shows one and
// steps through the sheets of the same map, opens any other image, zooms,
// prints the image across one page and saves it in the image formats of
// every save-as-image dialog. Modal; the special map shown last is kept in a
// RasterViewState that outlives the window.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QImage>

#include "output/RasterViewState.h"
#include "output/ui/ReportPrinting.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class Reporter;
struct CountyRec;

struct RasterViewHooks {
    // The open dialog: title, folder and filter ("description|pattern|...");
    // the chosen path, empty when cancelled. Empty hook: a QFileDialog.
    std::function<QString(const QString& title, const QString& folder, const QString& filter)> ChooseOpenFile;
    // The save dialog; empty hook: a QFileDialog.
    std::function<SaveFileChoice(const SaveFileRequest&)> ChooseSaveFile;
    // The printer dialog on the viewer's printer; true for OK. Empty hook: a QPrintDialog.
    std::function<bool(QPrinter&)> PrinterSetup;
};

class RasterViewForm : public QDialog {
    Q_OBJECT
public:
    // view, counties, printer and reporter are borrowed and must outlive the
    // window; appDir is the program folder. The opening runs here: the list
    // of special maps and the map shown last (or the first of the list).
    RasterViewForm(RasterViewState& view, const QString& appDir, const std::vector<CountyRec>& counties,
                   QPrinter& printer, Reporter& reporter, RasterViewHooks hooks, QWidget* parent = nullptr);
    ~RasterViewForm() override;

    // The commands, as the menus and buttons run them.
    void Next();
    void Previous();
    void ShowSpecialMaps();
    void PickEntry(int index);  // the user's pick in the list
    void OpenFile();
    void SaveAs();
    void Print();
    void PrintSetup();
    void Zoom(int item);  // 0 Normal Size, 1 Zoom 25%, 2 Zoom 50%, 3 Zoom 100%

    // Controls and what they show, for tests.
    QComboBox* MapsCombo() const { return mapsCombo_; }
    QPushButton* SpecialMapsBtn() const { return specialMapsBtn_; }
    QPushButton* PreviousBtn() const { return previousBtn_; }
    QPushButton* NextBtn() const { return nextBtn_; }
    QAction* ZoomItem(int item) const { return zoomItems_[static_cast<size_t>(item)]; }
    QLabel* ImageView() const { return view_; }
    const QImage& Image() const { return image_; }
    int ZoomFactor() const { return zoom_; }

protected:
    // The title bar names the loaded map's file: the viewer widens to show it whole, room allowing.
    void changeEvent(QEvent* e) override;

private:
    void BuildList();
    void CountSheets();
    bool LoadSpecialMap(const QString& fileName);
    bool LoadInto(const QString& path);
    void ShowImage();
    void SetListShown(bool shown);
    QString MapPath(const QString& fileName) const;

    RasterViewState& state_;
    QString appDir_;
    const std::vector<CountyRec>& counties_;
    QPrinter& printer_;
    Reporter& reporter_;
    RasterViewHooks hooks_;
    QStringList entries_;
    QImage image_;
    QString imagePath_;  // the file image_ was read from
    int zoom_ = 100;
    int saveIndex_ = 1;  // kept while the viewer is open
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QComboBox* mapsCombo_ = nullptr;
    QPushButton* specialMapsBtn_ = nullptr;
    QPushButton* previousBtn_ = nullptr;
    QPushButton* nextBtn_ = nullptr;
    std::array<QAction*, 4> zoomItems_{};
};
