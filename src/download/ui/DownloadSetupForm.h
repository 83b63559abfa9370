#pragma once
// "Download Profile - Setup": which products the automatic download fetches
// and which site it uses. The site choice takes effect at once (Cancel does
// not undo it); the seventeen profile flags change only on Save. Nothing is
// written to disk here: the profile file is written at program exit.

#include <array>
#include <cstdint>

#include <QDialog>

#include "core/Settings.h"

class QCheckBox;
class QRadioButton;
class QPushButton;

class DownloadSetupForm : public QDialog {
    Q_OBJECT
public:
    // profile and useMainSite are borrowed and must outlive the window.
    DownloadSetupForm(QWidget* owner, DownloadProfileRec& profile, int16_t& useMainSite);

    // The check box of a flag, by its control name ("AtlanticDataCheck").
    QCheckBox* Check(const QString& name) const;
    QRadioButton* SiteOption(int index) const { return site_[index]; }
    QPushButton* SaveBtn() const { return save_; }
    QPushButton* CancelBtn() const { return cancel_; }

private:
    void Save();

    DownloadProfileRec& profile_;
    int16_t& useMainSite_;
    struct Box {
        QCheckBox* Check;
        int16_t DownloadProfileRec::*Flag;
    };
    std::array<Box, 17> boxes_{};
    QRadioButton* site_[2] = {};
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
