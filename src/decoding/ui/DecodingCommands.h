#pragma once
// The main window's advisory-text commands: the advisory text viewer (Utilities
// menu and the TextViewBtn tool) and the advisory decoder window (File menu).
// The main window keeps one of these among its command
// modules.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/ui/CommandModule.h"

class AdvisoryViewerForm;
class QWidget;
class Reporter;
struct ProgramState;

class DecodingCommands : public CommandModule {
public:
    using ActionConnector = std::function<void(const QString&, std::function<void()>)>;
    using ButtonConnector = std::function<void(const char*, std::function<void(Qt::MouseButton)>)>;

    // form, state and reporter are borrowed and must outlive this object;
    // onAction connects a menu item by name and onButton a tool button by
    // name (both mark the control as built, so that it is enabled).
    DecodingCommands(ProgramHost& form, ProgramState& state, Reporter& reporter, const ActionConnector& onAction,
                     const ButtonConnector& onButton);
    ~DecodingCommands() override;

    // UnloadModelessForms: the docked result windows of these commands close
    // (the advisory text viewer among them).
    void CloseResultWindows() override;

    // The modeless advisory text viewer while it is open, else null.
    AdvisoryViewerForm* Viewer() const;
    // "Advisory Text Viewer...": shows the viewer (opening it on the newest
    // text of the storm on display when it is not open).
    void ShowViewer();
    // TextViewBtn: closes the viewer when it is visible, else shows it; with
    // fullHeight the window is first made the map's height less 40 twips.
    void ToggleViewer(bool fullHeight);
    // "Advisory Text Decoder...": the decoder window, modally; a written
    // forecast/advisory is loaded and drawn after the window has closed.
    void OpenDecoder();

    // For the download window's "View Text": a viewer that searches nothing
    // and shows nothing yet, for the caller to fill and show modally. It is a
    // child of owner (Qt's parent owns it) and deletes itself once it has
    // closed; it presses the TextViewBtn buttons while it is open. Null in a
    // build without these windows.
    AdvisoryViewerForm* MakeEmptyViewer(QWidget* owner);

    // The open-file dialog of viewers opened from now on (parent, title,
    // folder, filter; the real path chosen, empty when cancelled). Empty:
    // the viewer's own QFileDialog. Tests answer it here.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>;
    void SetViewerFileChooser(FileChooser chooser);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
