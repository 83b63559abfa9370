#pragma once
// The storm-file dialog: pick a storm file (*.stm), in a basin's data folder
// (where it opens) or in any folder of the file system, to make it the storm
// in use ("Standard File") or to add it to the map beside the
// storm in use ("Overlay Plot"); and the File menu's recent-file entries.
//
// What a load asks of the main window and of the other subsystems goes
// through StormFileHost.

#include <QDialog>

class QButtonGroup;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QRadioButton;
class QTreeView;
struct CoreState;

class StormFileHost {
public:
    virtual ~StormFileHost() = default;
    // LoadStormFile with the overlay flags; true when the file was loaded.
    virtual bool LoadStorm(const QString& path, bool overlayPlot, bool recentFile) = 0;
    // SetBasinParameters for the active basin (and its base map).
    virtual void ApplyBasin() = 0;
    virtual void SaveCurrentAsOverlay() = 0;
    virtual void SetMapBoundaries(int mode) = 0;
    virtual void SetDisplayMode(int mode) = 0;
    virtual void UpdateMenuChecks() = 0;
    virtual void DoStandardPlot() = 0;
    // Every evacuation location's categories back to the storm's forecast maximum.
    virtual void ResetEvacCategories() = 0;
    // No wind-decay envelope region is chosen any more.
    virtual void ClearEnvelopeRegion() = 0;
};

// Window caption of a basin 1..5; "MAROVANE NHC Advisory Files" otherwise.
QString AdvyFileCaption(int basin);

class AdvyFileForm : public QDialog {
    Q_OBJECT
public:
    // core and host are borrowed and must outlive the dialog.
    AdvyFileForm(CoreState& core, StormFileHost& host, bool openAsOverlay, QWidget* parent = nullptr);

    // Refills the visible list from the folder shown.
    void DoListFileBox();
    QString Folder() const { return folder_; }
    // Shows folder (a message names it when it cannot be found); false then.
    bool SetFolder(const QString& folder);
    // "&Load  File" with the item chosen; enterKey: the list's Enter key.
    void LoadSelected(bool enterKey = false);
    void ChooseBasin(int basin);
    QListWidget* List() const { return list_; }
    QLabel* InfoLabel() const { return label_; }
    bool OverlayChosen() const;
    void SetOverlayChosen(bool overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFileInfo(bool withName);

    CoreState& core_;
    StormFileHost& host_;
    int basinAtOpen_;
    QString folder_;
    QFileSystemModel* dirModel_;
    QTreeView* dirList_;
    QListWidget* list_;
    QLabel* label_;
    QRadioButton* basinOption_[5];
    QRadioButton* standAlone_;
    QRadioButton* overlay_;
};

// The recent-file menu entry index 0..4 reopens entry index + 1.
void LoadRecentStormFile(CoreState& core, StormFileHost& host, int index);
