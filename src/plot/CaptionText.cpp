/*
 * Words the single-track caption from a plain set of inputs and draws nothing itself. An alternate
 * track leaves early with its own text and neither follow-up flag. Otherwise the basin selects the
 * agency named in the text, and exactly one of the two flags is set, so the band shows either the
 * wind legend or the no-ranges note.
 */
#include "plot/CaptionText.h"

QString ForecastAgencyFor(int basin)
{
    if (basin == 3)
        return QStringLiteral("CPHC");
    if (basin == 4 || basin == 5)
        return QStringLiteral("JTWC");
    return QStringLiteral("NHC");
}

SingleTrackCaption BuildSingleTrackCaption(const CaptionInputs& in)
{
    SingleTrackCaption c;
    const QString head = TrimRight(in.StormName) + QStringLiteral(" #") + QString::number(in.AdvyNumber);
    if (in.AltTrackActive == -1) {
        switch (in.AltTrackKind) {
            case 2:
                c.Text = head + QStringLiteral(
                                    " Alternate Track- using Average Error RIGHT - THIS IS NOT AN OFFICIAL FORECAST!!");
                break;
            case 1:
                c.Text = head + QStringLiteral(
                                    " Alternate Track- using Average Error LEFT - THIS IS NOT AN OFFICIAL FORECAST!!");
                break;
            case 3:
                // Padding or cutting the county to exactly 20 characters keeps the disclaimer at
                // the same distance behind the state code whatever the county's length.
                c.Text = head + QStringLiteral(" Alternate Track- Direct Hit on ") + in.DirectHitState + ' ' +
                         in.DirectHitCounty.leftJustified(20, ' ', true) +
                         QStringLiteral("   THIS IS NOT AN OFFICIAL FORECAST!!");
                break;
            default:
                c.Text = head;
                break;
        }
        return c;
    }
    // The dashed actual track after an older advisory is named beside the
    // two the caption always names, so that no one takes it for a forecast.
    c.Text = head + ' ' + ForecastAgencyFor(in.Basin) +
             (in.ActualTrackAhead ? QStringLiteral(" Past(solid), Forecast(dots), Actual Ahead(dashes) Track")
                                  : QStringLiteral(" Past(solid) and Forecast(dots) Track"));
    // Hour 72 itself still gets the legend; in five-day mode the note takes over from hour 73.
    if (in.FiveDayMode && in.DisplayHour > 72)
        c.NoRangesNote = true;
    else
        c.WindLegend = true;
    return c;
}
