/*
 * Moves the shown-advisory index and drops what belongs to the old advisory, working on flags
 * borrowed by reference and on the window through the host. A step puts an alternate track back
 * while the index still names its advisory, then moves the index and last tells the host to
 * recompute and redraw. The chooser splits this work into a part before and a part after its
 * dialog, with the list rows mapped to indexes newest first.
 */
#include "entry/AdvisoryStepping.h"

#include "core/NumberText.h"

namespace {
void LeaveAltTrack(AdvisoryStepFlags& f, AdvisoryStepHost& host)
{
    host.LeaveAlternateTrack();
    f.ComputedAdvy = 0;
    f.AltTrackActive = 0;
    host.UpdateMenuChecks();
}
}  // namespace

void StepAdvisory(AdvyStep step, int& activeAdvy, int advyCount, AdvisoryStepFlags f, AdvisoryStepHost& host)
{
    f.ErrorEllipseMode = 0;
    host.StopAnimation();
    // The ellipse mode is already cleared and the animation stopped here; the index and an
    // alternate track stay as they are.
    if (advyCount <= 0) {
        host.Beep();
        return;
    }
    // Restored into the advisory it was taken from, before the index moves.
    if (f.AltTrackActive != 0)
        LeaveAltTrack(f, host);
    switch (step) {
        case AdvyStep::Later:
            if (++activeAdvy > advyCount) {
                activeAdvy = advyCount;
                host.Beep();
            }
            break;
        case AdvyStep::Earlier:
            if (--activeAdvy < 1) {
                activeAdvy = 1;
                host.Beep();
            }
            break;
        case AdvyStep::Latest:
            activeAdvy = advyCount;
            break;
    }
    // Catches an index that was already too high: 15 of 12 stepped Earlier gives 14, then 12 here.
    if (activeAdvy > advyCount)
        activeAdvy = advyCount;
    // -1 means on. The mark is set before the host call below, which redraws.
    if (f.BarGraphOn == -1)
        f.BarGraphDirty = -1;
    host.StormOrAdvisoryChanged();
}

void BeforeAdvisoryChooser(AdvisoryStepFlags f, AdvisoryStepHost& host)
{
    host.StopAnimation();
    if (f.AltTrackActive != 0) {
        host.LeaveAlternateTrack();
        f.ComputedAdvy = 0;
        f.AltTrackActive = 0;
        host.DoStandardPlot();
        host.UpdateMenuChecks();
    }
    if (f.BarGraphOn == -1)
        f.BarGraphDirty = -1;
}

void AfterAdvisoryChooser(AdvisoryStepFlags f, AdvisoryStepHost& host)
{
    host.ResetEvacCategories();
    f.ErrorEllipseMode = 0;
}

QString AdvyChooserCaption(const QString& stormName)
{
    QString n = stormName;
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return QStringLiteral("Select ") + n + QStringLiteral(" Advisory");
}

QStringList AdvyChooserLines(const std::vector<AdvyRec>& recs, int advyCount)
{
    QStringList lines;
    // Slot 0 is not listed, so the last usable index is size() - 1; an empty vector gives -1 and
    // no lines.
    const int n = std::min<int>(advyCount, static_cast<int>(recs.size()) - 1);
    for (int i = n; i >= 1; --i) {
        const AdvyRec& r = recs[i];
        lines << r.StormName.leftJustified(12, QLatin1Char(' '), true) + QLatin1Char('#') + TwoDigit(r.AdvyNumber) +
                     QStringLiteral("  ") + TwoDigit(r.AdvyMonth) + QLatin1Char('/') + TwoDigit(r.AdvyDay) +
                     QLatin1Char('/') + QString::number(r.AdvyYear).rightJustified(4, QLatin1Char('0')) +
                     QStringLiteral("  ") + TwoDigit(r.AdvyHour) + QStringLiteral(" Z");
    }
    return lines;
}

int ChosenAdvy(int advyCount, int line)
{
    if (line < 0 || line >= advyCount)
        return 0;
    return advyCount - line;
}
