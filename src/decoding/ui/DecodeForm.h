#pragma once
// DecodeForm: the modal window in which the user names the downloaded texts
// to be decoded into a storm file: an NHC/CPHC forecast/advisory with an
// optional strike-probability text, or instead a JTWC warning. Each can be
// picked with a file dialog and looked at in the configured text editor.
// Decode copies the texts into the program folder's scratch files and runs
// the decoder (DecoderCopies.h); a written forecast/advisory closes the
// window with Accepted and WrittenAdvisory() says which storm file to load.
// A JTWC warning leaves the window open. The boxes start empty each time
// the window is made.

#include <functional>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "decoding/ui/DecoderCopies.h"

class QLineEdit;
class QPushButton;
class Reporter;

struct DecodeFormHooks {
    // The open-file dialog: the real path chosen, empty when cancelled.
    // Empty hook: QFileDialog.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
        ChooseFile;
    // Starts program with args in workingDir without waiting; false when it
    // could not be started. Empty hook: QProcess::startDetached.
    std::function<bool(const QString& program, const QStringList& args, const QString& workingDir)> StartProgram;
};

class DecodeForm : public QDialog {
    Q_OBJECT
public:
    // appDir: the program folder (absolute); textEditorPath: the configured
    // text editor program. reporter (and owner) must outlive the window.
    DecodeForm(const QString& appDir, const QString& textEditorPath, Reporter& reporter, DecodeFormHooks hooks,
               QWidget* owner = nullptr);
    ~DecodeForm() override;

    enum class Box { ForecastAdvisory, Probabilities, JtwcWarning };

    // The buttons' actions (the buttons call them).
    void Browse(Box box);
    void View(Box box);
    void Decode();

    // The forecast/advisory written by the last Decode (Status Written only).
    const DecodeResult& WrittenAdvisory() const { return written_; }
    // The last decoder run (tests; the JTWC result too).
    const DecoderRun& LastRun() const { return lastRun_; }

    QLineEdit* BoxEdit(Box box) const;
    QPushButton* ButtonNamed(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    QString appDir_;
    QString textEditorPath_;
    Reporter& reporter_;
    DecodeFormHooks hooks_;
    DecodeResult written_;
    DecoderRun lastRun_;
    QLineEdit* faText_ = nullptr;
    QLineEdit* probText_ = nullptr;
    QLineEdit* jtwcText_ = nullptr;
};
