#include "output/StormMapPage.h"

#include "output/ReportTable.h"

namespace {
const char* const kLine1 = "The projected track(s), shown in dots, are the official Hurricane Center Advisory";
const char* const kLine2 = "projection(s) for the storm and advisory number shown above.  These forecasts are subject";
const char* const kLine3 = "to error...with errors smaller in the first hours, becoming greater with each hour.";
const char* const kLine4 =
    "(Average forecast error = at 12hours..47 miles    24hrs..88 mi.    36hrs..127 mi.    "
    "48hrs..166 mi.    72hrs..249 mi.)";
}  // namespace

std::array<QString, 4> MapNoteLines(int displayMode)
{
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    switch (displayMode) {
        case 1:
        case 2:
            return {L(kLine1), L(kLine2), L(kLine3), L(kLine4)};
        case 3:
            return {L("The projected Wind Swaths shown here, are the official Hurricane Center Advisory"), L(kLine2),
                    L(kLine3), L(kLine4)};
        case 4:
            return {L("The colors shown here represent NHC Wind Decay Model projections of the extent of penetration"),
                    L("of winds at any inland point...given the Max Wind of the storm and forward motion as indicated"),
                    L("Any forecast positions shown (dots) are official NHC projections, and are subject to error..."),
                    L(kLine4)};
        case 6:
            return {L(kLine1),
                    L("projection(s) for the storm and advisory number shown above.  Also shown is the Average"),
                    L("error swath each side of the projected track.  There is a level of confidence of about"),
                    L("60 percent that the storm will track within the swath during the forecast period.")};
        case 7:
            return {L(kLine1),
                    L("projection(s) for the storm and advisory number shown above.  Average error swath is"),
                    L("filled with the NHC Wind Decay Model colors representing the maximum extent of penetration"),
                    L("of winds...assuming the Max Wind and forward speed of storm projections are correct.")};
        default:
            return {};
    }
}

void LayOutStormMapPage(ReportPrinter& p, const StormMapPageInputs& in)
{
    const std::array<QString, 4> notes = MapNoteLines(in.DisplayMode);
    p.ColorMode = in.PrintInColor == -1 ? -1 : 0;
    const double aspect = in.MapAspect > 0 ? in.MapAspect : 0.75;
    const double w = p.ScaleWidth();
    const double h = w * aspect;
    // A landscape page starts the picture at its top edge.
    const double top = p.ScaleHeight() < p.ScaleWidth() ? 0.0 : h / 20.0;
    p.PaintPicture(0, top, w, h);
    p.CurrentX = 0;
    p.CurrentY = top + h;

    QString lead = in.DisplayMode == 8 || in.DisplayMode == 9
                       ? QStringLiteral("  ")
                       : QStringLiteral("Any active forecast track shown (dots) is based on Advisory issued ") +
                             in.AdvyIssueTimeText;
    if (in.AltTrackActive == -1) {
        if (in.AltTrackKind >= 1 && in.AltTrackKind <= 3)
            lead = MapAltTrackLine(in.AltTrackKind, in.AltTrackPlace);
        p.SetSize(12);
        p.Print(lead);
        p.Print(QString());
        return;
    }
    if (in.BriefingMode == -1)
        return;
    p.Print(lead);
    p.Print(QString());
    p.SetFont(12, true);
    p.Print(notes[0]);
    p.Print(notes[1]);
    p.Print(notes[2]);
    if (notes[3].startsWith('(')) {
        p.Print(QString());
        p.SetFont(10, false);
        p.Print(notes[3]);
    } else {
        p.Print(notes[3]);
    }
}
