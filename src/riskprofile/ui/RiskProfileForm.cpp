/*
 * Runs the risk profile window: the user picks a location and sees either one of up to five
 * question pages or a summary, drawn into an off-screen image that a label then shows. Every
 * action changes the shared risk profile state first and then redraws whichever view is on. When
 * the advisory or the evacuation options change, the answer flags are reset, the local time is
 * worked out again and the stored summary is marked invalid before the redraw. Clicks on the
 * picture are turned into percentages and looked up as hot spots. Closing saves the choices and
 * resets the evacuation categories.
 */
#include "riskprofile/ui/RiskProfileForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/Reporter.h"
#include "core/WholeFileWrite.h"
#include "evacuation/EvacState.h"
#include "riskprofile/IndicatorInfo.h"
#include "riskprofile/RPSummary.h"
#include "riskprofile/RiskCanvas.h"
#include "riskprofile/RiskFlags.h"
#include "riskprofile/RiskProfileLoader.h"
#include "riskprofile/RiskProfilePage.h"
#include "riskprofile/RiskProfileState.h"
#include "riskprofile/ui/RPCountyDecForm.h"
#include "riskprofile/ui/RPSummaryInfoForm.h"
#include "riskprofile/ui/SplEventForm.h"
#include "track/TrackState.h"

namespace {

// The image and the label that shows it share this size, so the picture appears unscaled and
// clicks line up with what was drawn.
constexpr int kGraphicWidth = 640;
constexpr int kGraphicHeight = 470;
constexpr int kHelpContext = 870;

// The agency marks of the window: a coloured badge with the agency's initial.
QPixmap AgencyLogo(const QColor& colour, const QString& letter)
{
    QPixmap pm(64, 64);
    // A new pixmap has undefined contents, so it is cleared before the badge is painted; the
    // corners outside the circle stay transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(3, 3, 58, 58));
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, letter);
    return pm;
}

}  // namespace

RiskProfileForm::RiskProfileForm(QWidget* owner, const RiskContext& ctx, Hooks hooks)
    : QDialog(owner), ctx_(ctx), hooks_(std::move(hooks)), graphic_(kGraphicWidth, kGraphicHeight, QImage::Format_RGB32)
{
    setWindowTitle(QStringLiteral("Risk Profile"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setModal(false);
    // The image starts with undefined contents too; white is what shows if the profile cannot be
    // loaded and no page is drawn.
    graphic_.fill(Qt::white);

    Image1 = new QLabel(this);
    Image1->setPixmap(AgencyLogo(QColor(0, 70, 140), QStringLiteral("P")));
    Image1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Pelaran"), this);
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Choose Location:"), this);
    CountyList = new QComboBox(this);
    CountyList->setEditable(false);
    static const char* const kGroupCaptions[] = {"",
                                                 "&Risk Area Definition",
                                                 " Storm &Intensity and          Evac Scenario             "
                                                 "Determination",
                                                 "&Evacuation Characteristics ",
                                                 "&Other Considerations",
                                                 "One-Way Concerns"};
    // Groups are numbered from 1 here, in GroupBtn and in RPCurrentGroup, so entry 0 is an unused
    // filler.
    static const char* const kGroupNames[] = {"",         "RiskAreaDefBtn", "IntensityEvacBtn", "EvacCharBtn",
                                              "OtherBtn", "OneWayBtn"};
    auto* left = new QVBoxLayout;
    left->addWidget(Image1);
    left->addWidget(Label2);
    left->addWidget(Label1);
    left->addWidget(CountyList);
    for (int g = 1; g <= 5; ++g) {
        QString caption = QString::fromLatin1(kGroupCaptions[g]);
        if (g == 2)
            caption = QStringLiteral(" Storm &Intensity and\nEvac Scenario\nDetermination");
        GroupBtn[g] = new QPushButton(caption, this);
        GroupBtn[g]->setObjectName(QLatin1String(kGroupNames[g]));
        GroupBtn[g]->setMinimumHeight(g == 2 ? 56 : 34);
        left->addWidget(GroupBtn[g]);
        connect(GroupBtn[g], &QPushButton::clicked, this, [this, g] { ClickGroup(g); });
    }
    left->addStretch(1);

    RiskGraphic = new QLabel(this);
    RiskGraphic->setFixedSize(kGraphicWidth, kGraphicHeight);
    // A QLabel has no click signal; its mouse presses reach PressPage through eventFilter.
    RiskGraphic->installEventFilter(this);

    SummaryBtn = new QPushButton(QStringLiteral("&Summary"), this);
    QFont bold = SummaryBtn->font();
    bold.setBold(true);
    SummaryBtn->setFont(bold);
    AdvyPlusBtn = new QPushButton(QStringLiteral("Advy+"), this);
    AdvyPlusBtn->setToolTip(QStringLiteral("advisory forward 1/Rgt= +3"));
    AdvyMinusBtn = new QPushButton(QStringLiteral("Advy --"), this);
    AdvyMinusBtn->setToolTip(QStringLiteral("advisory back 1/Rgt= -3"));
    OptionsBtn = new QPushButton(QStringLiteral("E&vac Options..."), this);
    RecalcBtn = new QPushButton(QStringLiteral("Re&calculate"), this);
    PrintBtn = new QPushButton(QStringLiteral(" &Print"), this);
    HelpBtn = new QPushButton(QStringLiteral(" &Help"), this);
    ExitBtn = new QPushButton(QStringLiteral("E&xit"), this);
    RPProgress = new QProgressBar(this);
    RPProgress->setVisible(false);
    RPProgress->setTextVisible(false);
    RPProgress->setFixedWidth(90);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RPProgress);
    for (QPushButton* b : {SummaryBtn, AdvyPlusBtn, AdvyMinusBtn, OptionsBtn, RecalcBtn, PrintBtn, HelpBtn, ExitBtn})
        bottom->addWidget(b);

    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addWidget(RiskGraphic, 0, 1);
    grid->addLayout(bottom, 1, 0, 1, 2);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(SummaryBtn, &QPushButton::clicked, this, &RiskProfileForm::ClickSummary);
    connect(AdvyPlusBtn, &QPushButton::clicked, this, [this] { StepAdvisory(true, Qt::LeftButton); });
    connect(AdvyMinusBtn, &QPushButton::clicked, this, [this] { StepAdvisory(false, Qt::LeftButton); });
    // clicked answers the left button alone. The filter catches the right button for the step of
    // three, and the two ways do not overlap.
    AdvyPlusBtn->installEventFilter(this);
    AdvyMinusBtn->installEventFilter(this);
    connect(OptionsBtn, &QPushButton::clicked, this, &RiskProfileForm::ClickOptions);
    connect(RecalcBtn, &QPushButton::clicked, this, &RiskProfileForm::ClickRecalc);
    connect(PrintBtn, &QPushButton::clicked, this, &RiskProfileForm::ClickPrint);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (hooks_.ShowHelp)
            hooks_.ShowHelp(kHelpContext);
    });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::close);

    // Opening: the definition, the saved location, the advisory's age, page 1.
    RiskProfileState& rp = ctx_.rp;
    // While this is set, ChooseLocation stores the location and enables the group buttons but does
    // not draw. The first page has to wait until the local time is known and the forced categories
    // are cleared.
    loadingProfile_ = true;
    loaded_ = LoadRiskProfile(ctx_.core, ctx_.map, ctx_.evac, rp, ctx_.reporter);
    if (loaded_) {
        CountyList->addItems(rp.RPLocationList);
        // Keeps a saved index within the list: 7 in a list of 5 becomes 4, and a negative one
        // becomes 0. With an empty list the result is 0, which ChooseLocation turns away.
        const int sel = std::clamp<int>(rp.RPLocationSelected, 0, std::max(0, CountyList->count() - 1));
        CountyList->setCurrentIndex(sel);
        ChooseLocation(sel);
    }
    // activated is sent for the user's choices and not for setCurrentIndex, so filling the list
    // above does not trigger a redraw.
    connect(CountyList, &QComboBox::activated, this, &RiskProfileForm::ChooseLocation);
    if (rp.RPStateCode == QLatin1String("VA")) {
        Image1->setPixmap(AgencyLogo(QColor(120, 20, 30), QStringLiteral("B")));
        Label2->setText(QStringLiteral("Brisolde"));
    }
    RecomputeLocalTime();
    loadingProfile_ = false;
    showingSummary_ = false;
    // Categories forced on a location earlier must not colour the first page, so they are cleared
    // before it is drawn.
    for (EvacLocRec& loc : ctx_.evac.EvacLocs)
        loc.CategoryForced = 0;
    if (loaded_) {
        ApplyRiskLocation(rp, CountyList->currentText());
        rp.RPCurrentGroup = 1;
        DrawPage();
    }
    ShowGraphic();
}

RiskProfileForm::~RiskProfileForm() = default;

// The ClockNow hook, when given, replaces the real clock, so the advisory's age can be worked out
// for a chosen moment.
void RiskProfileForm::RecomputeLocalTime()
{
    ComputeAdvyLocalTime(ctx_.core, ctx_.rp.window, hooks_.ClockNow ? hooks_.ClockNow() : RiskClockNow());
}

// Qt stacks override cursors, so each Busy(true) needs its own Busy(false) on every path, or the
// wait cursor stays.
void RiskProfileForm::Busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void RiskProfileForm::ShowGraphic()
{
    RiskGraphic->setPixmap(QPixmap::fromImage(graphic_));
}

// The inner block ends the painter before ShowGraphic copies the image. Keep that order: the image
// should not be read while it is still being painted on.
void RiskProfileForm::DrawPage()
{
    RecalcBtn->setEnabled(false);
    {
        QPainter painter(&graphic_);
        RiskCanvas canvas(painter, QRectF(0, 0, graphic_.width(), graphic_.height()));
        DoRiskProfile(ctx_, canvas, hooks_.DisplayHour ? hooks_.DisplayHour() : 0);
    }
    RecalcBtn->setEnabled(true);
    ShowGraphic();
}

void RiskProfileForm::DrawSummary()
{
    RecalcBtn->setEnabled(false);
    RPSummaryHooks h;
    h.RecomputeHours = hooks_.RecomputeHours;
    h.DisplayHour = hooks_.DisplayHour ? hooks_.DisplayHour() : 0;
    // The summary calls back with its row count first and then with its progress, so the bar's
    // range is set afresh each time and the bar is visible only during the work.
    h.ProgressStart = [this](int rows) {
        RPProgress->setRange(0, rows);
        RPProgress->setValue(0);
        RPProgress->setVisible(true);
    };
    h.ProgressStep = [this](int k) { RPProgress->setValue(k); };
    h.ProgressDone = [this] { RPProgress->setVisible(false); };
    {
        QPainter painter(&graphic_);
        RiskCanvas canvas(painter, QRectF(0, 0, graphic_.width(), graphic_.height()));
        DoRiskProfileSummary(ctx_, canvas, h);
    }
    RecalcBtn->setEnabled(true);
    ShowGraphic();
}

// Keeps the view the user is on. The summary is drawn with the current group at 1, as ClickSummary
// does.
void RiskProfileForm::RedrawShown()
{
    if (showingSummary_) {
        ctx_.rp.RPCurrentGroup = 1;
        DrawSummary();
    } else {
        DrawPage();
    }
}

void RiskProfileForm::ChooseLocation(int index)
{
    // An empty combo box reports -1, which stops here before any state is changed.
    if (index < 0 || index >= CountyList->count())
        return;
    // The return value is the number of pages this location has: with 3, buttons 1 to 3 are
    // enabled and 4 and 5 are disabled.
    const int offered = ChooseRiskLocation(ctx_.rp, index, CountyList->itemText(index));
    for (int g = 1; g <= 5; ++g)
        GroupBtn[g]->setEnabled(g <= offered);
    if (loadingProfile_)
        return;
    Busy(true);
    if (showingSummary_)
        DrawSummary();
    else
        DrawPage();
    Busy(false);
}

void RiskProfileForm::ClickGroup(int group)
{
    if (!loaded_ || group < 1 || group > 5)
        return;
    // The location is applied first because the number of groups offered is then read from the
    // same state.
    ApplyRiskLocation(ctx_.rp, CountyList->currentText());
    if (group > RiskGroupsOffered(ctx_.rp))
        return;  // a page the definition does not have (its button is disabled)
    ctx_.rp.RPCurrentGroup = static_cast<int16_t>(group);
    showingSummary_ = false;
    DrawPage();
}

void RiskProfileForm::ClickSummary()
{
    if (!loaded_)
        return;
    Busy(true);
    ApplyRiskLocation(ctx_.rp, CountyList->currentText());
    ctx_.rp.RPCurrentGroup = 1;
    showingSummary_ = true;
    // Marks the summary as running for the length of the drawing only; -1 means yes and 0 means
    // no.
    ctx_.rp.window.RPSummaryRunning = -1;
    DrawSummary();
    ctx_.rp.window.RPSummaryRunning = 0;
    Busy(false);
}

// Left steps by one advisory and right by three. A full step is silent, a step stopped at the end
// beeps but still redraws, and a refused step beeps and changes nothing on the page.
void RiskProfileForm::StepAdvisory(bool forward, Qt::MouseButton button)
{
    const int step = button == Qt::RightButton ? 3 : 1;
    const RiskAdvyStep r = StepRiskAdvisory(ctx_.core, forward, step);
    if (r != RiskAdvyStep::Moved && hooks_.Beep)
        hooks_.Beep();
    if (r == RiskAdvyStep::Refused || !loaded_)
        return;
    // A step stopped at the end still changed the advisory: its tables and
    // answers follow, so the page never shows one advisory under another's number.
    Busy(true);
    // The hours and the track must follow the new advisory before the answers are thrown away and
    // drawn again, since the redraw works from them.
    if (hooks_.RecomputeHours)
        hooks_.RecomputeHours();
    ResetRiskFlags(ctx_.rp.window);
    RecomputeLocalTime();
    ctx_.rp.window.RPSummaryValid = 0;
    RedrawShown();
    Busy(false);
}

// Same sequence as after an advisory step, without recomputing the hours, because the advisory
// itself has not changed.
void RiskProfileForm::ClickRecalc()
{
    if (!loaded_)
        return;
    Busy(true);
    ResetRiskFlags(ctx_.rp.window);
    RecomputeLocalTime();
    ctx_.rp.window.RPSummaryValid = 0;
    RedrawShown();
    Busy(false);
}

// x and y are percentages of the picture, 0 to 100 from its top left corner. On the summary they
// look up an indicator cell, and a click outside the cells does nothing.
void RiskProfileForm::PressPage(float x, float y)
{
    if (!loaded_)
        return;
    if (showingSummary_) {
        if (const auto info = IndicatorInfoAt(ctx_.rp, ctx_.core, x, y)) {
            RPSummaryInfoForm form(this, *info);
            form.exec();
        }
        return;
    }
    switch (RiskHotSpotAt(ctx_.rp, x, y)) {
        case 2:
            // The special event choice can change answers already worked out, so the flags are
            // reset and the page is drawn again once the dialog returns.
            ShowSpecialEventOption(this, ctx_.rp);
            Busy(true);
            ResetRiskFlags(ctx_.rp.window);
            DrawPage();
            Busy(false);
            break;
        case 1: {
            // The list holds references to the state, which is fine because exec blocks here and
            // the list is gone before this returns. An empty print hook disables its Print button.
            RPCountyDecForm list(this, ctx_.rp, ctx_.core, hooks_.ShowDecListPrint);
            list.exec();
            break;
        }
        case 3:
            if (hooks_.ShowEnvelope)
                hooks_.ShowEnvelope(
                    RiskPageEnvelope(ctx_.rp.RPStateCode, ctx_.track.NHCMaxWind, ctx_.track.MeanSpeed36));
            break;
        default:
            break;
    }
}

void RiskProfileForm::ClickOptions()
{
    Busy(true);
    // Changes the forecast category for the dialog's sake and returns the old one, which is put
    // back below. The hook must therefore not return until the dialog is finished.
    const int saved = PrepareRiskEvacOptions(ctx_);
    Busy(false);
    // The dialog's own notice of applied options is answered below, once the
    // forecast category is back.
    inOwnOptions_ = true;
    if (hooks_.ShowEvacOptions)
        hooks_.ShowEvacOptions(QStringLiteral("Saffir-Simpson Category (defaults to Risk Profile adjusted SSCat)"));
    inOwnOptions_ = false;
    ctx_.track.NHCMaxCategory = static_cast<int16_t>(saved);
    // The options may have forced another category on a location: every
    // answer that reads the categories (clearance, decision hours) and the
    // stored summary belong to the old ones, so they are computed afresh,
    // as Recalculate does.
    ClickRecalc();
}

// Called from outside when options or the storm change. It does nothing after closing, when the
// window may still exist for a moment, nor during its own options dialog, where ClickOptions
// recalculates once the category is restored.
void RiskProfileForm::EvacOptionsChanged()
{
    if (closed_ || inOwnOptions_)
        return;
    ClickRecalc();
}

void RiskProfileForm::ClickPrint()
{
    // The print dialog gets a function and not a picture, so it receives the image as it is when
    // asked. The function uses this window and must not be called after the window is gone.
    if (hooks_.ShowPrintDialog)
        hooks_.ShowPrintDialog([this] { return graphic_; });
}

bool RiskProfileForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == RiskGraphic) {
            const QPointF p = me->position();
            // Turns pixels into percentages: a press at 320, 235 on the 640 by 470 picture becomes
            // 50, 50. Any mouse button counts here.
            PressPage(static_cast<float>(p.x() * 100.0 / RiskGraphic->width()),
                      static_cast<float>(p.y() * 100.0 / RiskGraphic->height()));
            return true;
        }
        // Left presses are passed on, so the button handles them as usual and sends clicked;
        // taking them here as well would step twice.
        if ((watched == AdvyPlusBtn || watched == AdvyMinusBtn) && me->button() == Qt::RightButton) {
            StepAdvisory(watched == AdvyPlusBtn, Qt::RightButton);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RiskProfileForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        if (hooks_.ShowHelp)
            hooks_.ShowHelp(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void RiskProfileForm::closeEvent(QCloseEvent* event)
{
    // Close can be asked for more than once, by the user and by program shutdown; closed_ makes
    // the saving and resetting happen a single time.
    if (!closed_) {
        closed_ = true;
        // If the definition was never loaded, there is no valid choice to save and the stored file
        // is left as it was.
        if (loaded_) {
            // A folder that cannot be written keeps the old choice; the window
            // still closes and hands its advisory back, after saying so.
            QString why;
            if (!WriteDefRsk(ctx_.core.AppDir, ctx_.rp.RPDefaultLocation, ctx_.rp.window.RPSpecialEventForce, &why))
                ctx_.reporter.Message(
                    FileNotWrittenText(ResolveAppPath(ctx_.core.AppDir, QStringLiteral("defrsk.dat")), why),
                    MsgIcon::Exclamation);
        }
        if (hooks_.DoStandardPlot)
            hooks_.DoStandardPlot();
        ResetRiskEvacCategories(ctx_.evac, ctx_.track.NHCMaxCategory);
    }
    // QDialog's own closeEvent is not called, because it would call reject, which leads back to
    // close.
    event->accept();
}

void RiskProfileForm::reject()
{
    // Escape arrives here. QDialog's own reject could hide the window without passing through
    // closeEvent, and the location would then not be saved nor the categories reset.
    close();
}
