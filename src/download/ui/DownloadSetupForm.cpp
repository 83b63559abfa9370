/*
 * Builds a modal window of check boxes and two site buttons, and ties each check box to one
 * int16_t flag of the borrowed profile through a pointer to member. The constructor fills boxes_
 * from four local tables and then sets the marks from the flags; Save walks the same array the
 * other way and writes the marks back. Both directions take -1 as on, so a box and its flag are
 * joined in one place, the tables. The site buttons go round this path: their click handlers write
 * straight to useMainSite_.
 */
#include "download/ui/DownloadSetupForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/FormTwips.h"

namespace {

int Px(int twips)
{
    return formtwips::Px(twips);
}

QRect Twips(int left, int top, int width, int height)
{
    return formtwips::Rect(left, top, width, height);
}

// The parent owns the label and deletes it, so callers may drop the returned pointer. Word wrap
// with top-left alignment lets the long texts run over several lines inside their fixed rectangle.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    return l;
}

// One row of the tables below. Flag is a pointer to member, not an address: it names a field of
// the record and needs a profile object, as in profile_.*Flag, before it can be read or written.
struct BoxDef {
    const char* Name;
    const char* Caption;
    int16_t DownloadProfileRec::*Flag;
};

}  // namespace

// The two references are only stored here, so later writes land in the caller's own variables. The
// order of the steps matters: boxes_ must be filled completely before the loop that sets the
// marks, because that loop uses every Check pointer.
DownloadSetupForm::DownloadSetupForm(QWidget* owner, DownloadProfileRec& profile, int16_t& useMainSite)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      profile_(profile),
      useMainSite_(useMainSite)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Download Profile - Setup"));
    setFixedSize(Px(9270), Px(5610));

    AddLabel(this, "Label1",
             QStringLiteral("Use this panel to select files you would like downloaded automatically when you "
                            "Left-click on the Data Icon on the Marovane Tool Bar...or select File | Internet "
                            "Download | Auto-Download.    When auto-download is activated...NEW files on the "
                            "marovane web site will be compared with those on your computer and will be "
                            "downloaded if not found."),
             Twips(150, 0, 8775, 675));
    AddLabel(this, "Label3",
             QStringLiteral("Only the DATA files are needed to plot the storm and make calculations.   These DATA "
                            "(.stm) files contain all the past advisory data for a storm in one file.  "),
             Twips(120, 690, 8805, 375));
    AddLabel(this, "Label2",
             QStringLiteral("If Advisory TEXT files are selected...only the LATEST text will be downloaded for each "
                            "storm.  If you wish to retrieve past advisory text, then you will need to access the "
                            "FTP Download panel manually to get what you want.  Auto-downloading of advisory text "
                            "products can easily result in 1000 or more files on your system over a season...most "
                            "of which you may not need....so choose the text option carefully."),
             Twips(120, 1140, 8805, 885));
    AddLabel(this, "Label9", QStringLiteral("Site to use for Autodownload"), Twips(210, 2100, 2115, 225));

    // The group makes the two site buttons exclusive of each other; its ids 0 and 1 match the
    // indexes of site_.
    auto* group = new QButtonGroup(this);
    site_[0] = new QRadioButton(QStringLiteral("Main Site"), this);
    site_[0]->setGeometry(Twips(2550, 2100, 1005, 255));
    site_[1] = new QRadioButton(QStringLiteral("Alternate Site "), this);
    site_[1]->setGeometry(Twips(3750, 2130, 1455, 225));
    for (int i = 0; i < 2; ++i) {
        site_[i]->setObjectName(QStringLiteral("SiteOption(%1)").arg(i));
        group->addButton(site_[i], i);
    }

    auto* frame1 = new QGroupBox(QStringLiteral("Advisory DATA   (.stm) files  "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(Twips(105, 2415, 2925, 1890));
    auto* frame2 = new QGroupBox(
        QStringLiteral("  Advisory TEXT            .mar files                                       .pub files   "),
        this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(Twips(3150, 2415, 6000, 1905));

    // In the first three tables the row number is the basin, in the same order as rowLabels: row 1
    // is the East Pacific in each. Moving a row in one table alone would put a box beside the
    // wrong label.
    const BoxDef data[5] = {
        {"AtlanticDataCheck", "Atlantic, Caribbean, Gulf of Mex.", &DownloadProfileRec::AtlanticData},
        {"EastPacDataCheck", "Eastern Pacific (East of 140W)", &DownloadProfileRec::EastPacData},
        {"CentPacDataCheck", "Central Pacific (West of 140W)", &DownloadProfileRec::CentPacData},
        {"WestPacDataCheck", "Western Pacific (West of 180W)", &DownloadProfileRec::WestPacData},
        {"SouthPacDataCheck", "South Pacific (West of 90W)", &DownloadProfileRec::SouthPacData},
    };
    const BoxDef fa[5] = {
        {"AtlanticFACheck", "Forecast/Advisory", &DownloadProfileRec::AtlanticFA},
        {"EastPacFACheck", "Forecast/Advisory", &DownloadProfileRec::EastPacFA},
        {"CentPacFACheck", "Forecast/Advisory", &DownloadProfileRec::CentPacFA},
        {"WestPacFACheck", "Warning Message + Remarks", &DownloadProfileRec::WestPacFA},
        {"SouthPacFACheck", "Warning Message + Remarks", &DownloadProfileRec::SouthPacFA},
    };
    // Only the first three basins have a box in this column, which is why the layout loop tests i
    // < 3 before it reads this table.
    const BoxDef pub[3] = {
        {"AtlanticPubCheck", "Public Advisory/Discussion", &DownloadProfileRec::AtlanticPub},
        {"EastPacPubCheck", "Public Advisory/Discussion", &DownloadProfileRec::EastPacPub},
        {"CentPacPubCheck", "Public Advisory/Discussion", &DownloadProfileRec::CentPacPub},
    };
    const BoxDef others[4] = {
        {"OutlookCheck", "Tropical Weather Outlook  ( all basins in one text file )", &DownloadProfileRec::Outlook},
        {"RainFcstCheck", "NWS Rain Forecast (CONUS only)", &DownloadProfileRec::RainFcst},
        {"RiverFloodCheck", "NWS National River Flood Outlook (CONUS only)", &DownloadProfileRec::RiverFlood},
        {"ETISFileCheck", "Evac Transportation Info System (ETIS) data (if available)", &DownloadProfileRec::ETISFile},
    };
    // n is the next free slot of boxes_. The tables hold 5 + 5 + 3 + 4 = 17 rows, exactly the size
    // of the array, so a row added to or taken from a table needs the array size changed with it.
    int n = 0;
    auto add = [this, &n](QWidget* parent, const BoxDef& d, const QRect& r) {
        auto* c = new QCheckBox(QLatin1String(d.Caption), parent);
        c->setObjectName(QLatin1String(d.Name));
        c->setGeometry(r);
        boxes_[n++] = Box{c, d.Flag};
    };
    const char* rowLabels[5] = {"Atlantic", "EastPac", "CentPac", "WestPac", "SouthPac"};
    for (int i = 0; i < 5; ++i) {
        add(frame1, data[i], Twips(120, 270 + i * 315, 2700, 255));
        auto* row = new QLabel(QLatin1String(rowLabels[i]), frame2);
        // Rows are 315 twips apart from 270 down: row 2 starts at 270 + 2 * 315 = 900. The data
        // boxes in the other frame use the same formula, which keeps both frames level.
        row->setGeometry(Twips(120, 270 + i * 315, 900, 255));
        add(frame2, fa[i], Twips(1080, 270 + i * 315, 2500, 255));
        if (i < 3)
            add(frame2, pub[i], Twips(3600, 270 + i * 315, 2300, 255));
    }
    for (int i = 0; i < 4; ++i)
        add(this, others[i], Twips(210, 4440 + i * 270, 6800, 255));

    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    cancel_->setGeometry(Twips(7245, 4440, 750, 540));
    save_ = new QPushButton(QStringLiteral("&Save"), this);
    save_->setObjectName(QStringLiteral("SaveBtn"));
    save_->setGeometry(Twips(8295, 4440, 750, 540));

    // Loading: the marks from the flags (a value other than -1 shows none).
    site_[useMainSite_ == -1 ? 0 : 1]->setChecked(true);
    // setChecked does not emit clicked, so loading the marks writes nothing back to the profile or
    // to the site setting.
    for (const Box& b : boxes_)
        b.Check->setChecked(profile_.*b.Flag == -1);

    // The site applies at once, whatever the window's closing button.
    connect(site_[0], &QRadioButton::clicked, this, [this] { useMainSite_ = -1; });
    // The site is held in the same way as the flags, -1 for the main site and 0 for the alternate
    // one. Loading takes any value but -1 as the alternate site.
    connect(site_[1], &QRadioButton::clicked, this, [this] { useMainSite_ = 0; });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

// Compares object names one by one, with letter case counting, and returns null for a name that no
// box has, so a caller must test the result.
QCheckBox* DownloadSetupForm::Check(const QString& name) const
{
    for (const Box& b : boxes_)
        if (b.Check && b.Check->objectName() == name)
            return b.Check;
    return nullptr;
}

// Writes every flag, changed or not, as -1 or 0. A flag that held some other value, say 1, was
// shown without a mark and so becomes 0 here unless the user marks it.
void DownloadSetupForm::Save()
{
    for (const Box& b : boxes_)
        profile_.*b.Flag = static_cast<int16_t>(b.Check->isChecked() ? -1 : 0);
    // Closing comes last, so the profile already holds the new values when the caller sees the
    // accepted result.
    accept();
}
