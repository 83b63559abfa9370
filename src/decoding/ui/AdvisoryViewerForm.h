#pragma once
// AdvisoryViewerForm: one advisory text at a time in a scrolling fixed-pitch
// area, laid over the top of the map. On opening it shows the newest public
// advisory of the storm on display (the newest warning text in the West and
// South Pacific); its buttons open any other forecast/advisory or public
// advisory file, the tropical weather outlook or the HPC rainfall discussion,
// and print what is shown. It reads files and never changes them. It opens
// with its text area as tall as a docked result list's grid opens.
//
// Modeless from the main window's menu and tool button; the download window
// opens it empty, fills it and shows it modally (ViewerStart::Empty, SetText,
// HideTextButtons, setWindowTitle, SetOuterHeightTwips, exec).

#include <functional>

#include <QDateTime>
#include <QDialog>
#include <QString>

#include "decoding/ui/AdvisoryViewerStart.h"

class QGroupBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class Reporter;

struct AdvisoryViewerHooks {
    // Screen position (pixels) of a docked window's outer top-left corner;
    // empty: the window stays where it was created.
    std::function<QPoint()> DockedTopLeft;
    // Called with true when the viewer opens and false once when it closes
    // (the tool buttons show it pressed meanwhile).
    std::function<void(bool open)> ViewerOpen;
    // The open-file dialog: the real path chosen, empty when cancelled.
    // Empty hook: QFileDialog.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
        ChooseFile;
    // The print dialog on printer; false when cancelled. Empty hook:
    // QPrintDialog (the printer chosen there serves this print only; the
    // system's default printer is never changed).
    std::function<bool(QPrinter& printer, QWidget* parent)> ChoosePrinter;
    // The present local time; empty hook: the clock.
    std::function<QDateTime()> Now;
};

enum class ViewerStart {
    StormText,  // the newest text of the storm on display
    Empty,      // nothing is searched and nothing shown (the caller fills it)
};

class AdvisoryViewerForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDockedWidthTwips = 9670;
    static constexpr int kDesignWidthTwips = 9060;
    static constexpr int kDesignHeightTwips = 2925;

    // reporter (and owner, when given) must outlive the window. The window
    // searches and fills itself here, as it is created.
    AdvisoryViewerForm(const ViewerStorm& storm, Reporter& reporter, AdvisoryViewerHooks hooks, ViewerStart start,
                       QWidget* owner = nullptr);
    ~AdvisoryViewerForm() override;

    // "Advisory Text Viewer - File " and the path (nothing after it for none).
    static QString FileCaption(const QString& path);

    QString Text() const;
    void SetText(const QString& text);
    // Hides the four text buttons and the basin frame.
    void HideTextButtons();
    // Height of the whole window including its frame, in twips (the
    // tool button's right click: the map's height less 40 twips).
    void SetOuterHeightTwips(int twips);
    int OuterHeightTwips() const;
    // Folder in which the two open dialogs start.
    const QString& DialogFolder() const { return dialogFolder_; }

    // The buttons' actions (the buttons call them).
    void OpenForecastAdvisory();
    void OpenPublicAdvisory();
    void ShowOutlook();
    void ShowRainfallDiscussion();
    void ChooseBasin(int index);  // 0 Atlantic .. 4 South Pacific
    void Print();
    // Prints the text as shown: Liberation Sans 10 (the printed face of the
    // texts), every line end a new line, paginated by the printer's page.
    void PrintTo(QPrinter& printer) const;

    // Controls by their names, for the download window and for tests.
    QPlainTextEdit* TextArea() const { return text_; }
    QPushButton* ButtonNamed(const QString& name) const;
    QRadioButton* BasinOption(int index) const;
    QGroupBox* BasinFrame() const { return frame_; }

    // Drops the hooks: used by an owner that goes away before the window.
    void DetachHooks() { hooks_ = {}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    void done(int result) override;

private:
    void Layout();
    void OpenWithDialog(const QString& title, const QString& filter);
    // Reads path into the text area; false (text unchanged) when it cannot be read.
    bool LoadFile(const QString& path);
    void NotifyClosed();
    QString ChooseFile(const QString& title, const QString& filter);

    Reporter& reporter_;
    AdvisoryViewerHooks hooks_;
    QString appDir_;
    QString dialogFolder_;
    bool closedNotified_ = false;

    QPlainTextEdit* text_ = nullptr;
    QPushButton* forecastBtn_ = nullptr;
    QPushButton* publicBtn_ = nullptr;
    QPushButton* outlookBtn_ = nullptr;
    QPushButton* qpfBtn_ = nullptr;
    QPushButton* printBtn_ = nullptr;
    QPushButton* exitBtn_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QRadioButton* basinOption_[5] = {};
};
