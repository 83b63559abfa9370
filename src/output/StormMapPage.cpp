/*
 * Composes the one-page map printout: a picture fitted to the page with explanatory lines beneath
 * it. LayOutStormMapPage runs PrintMapNotes twice, first on a scratch ReportPrinter to learn how
 * much height the lines take, then on the real page below the picture, so both passes need the
 * same inputs and the same starting font. MapNoteLines supplies the wording for a display mode,
 * and PrintMapNotes decides which of it appears and in what type.
 */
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

namespace {

// The lines under the picture, from the printer's current position.
void PrintMapNotes(ReportPrinter& p, const StormMapPageInputs& in)
{
    const std::array<QString, 4> notes = MapNoteLines(in.DisplayMode);
    QString lead = in.DisplayMode == 8 || in.DisplayMode == 9
                       ? QStringLiteral("  ")
                       : QStringLiteral("Any active forecast track shown (dots) is based on Advisory issued ") +
                             in.AdvyIssueTimeText;
    // The flags use -1 for on. An active alternate track replaces the whole block with one line
    // and a blank, and being tested first it prints in briefing mode too. A kind outside 1 to 3
    // keeps the ordinary lead.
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
    // Only the average error line opens with a parenthesis, and it is set apart in small plain
    // type. In modes 6 and 7 the fourth line finishes a sentence, so it follows directly in bold.
    if (notes[3].startsWith('(')) {
        p.Print(QString());
        p.SetFont(10, false);
        p.Print(notes[3]);
    } else {
        p.Print(notes[3]);
    }
}

}  // namespace

void LayOutStormMapPage(ReportPrinter& p, const StormMapPageInputs& in)
{
    p.ColorMode = in.PrintInColor == -1 ? -1 : 0;
    const double aspect = in.MapAspect > 0 ? in.MapAspect : 0.75;
    // What the lines under the picture take, measured on a page of their own.
    ReportPrinter notes(p.ScaleWidth(), p.ScaleHeight());
    // The lead line prints in whatever font is current, so the scratch page must start with the
    // real page's font or the measured height would differ.
    notes.SetFont(p.Font().SizePt, p.Font().Bold);
    PrintMapNotes(notes, in);
    const double notesHeight = notes.CurrentY;
    // A portrait page keeps a gap of a twentieth of the picture above it; a
    // landscape page starts the picture at its top edge.
    const bool portrait = p.ScaleHeight() >= p.ScaleWidth();
    const double gap = portrait ? 1.0 / 20.0 : 0.0;
    // The picture takes the printable width, or less where the page's height
    // would not hold it with its lines: then it is centred across the page.
    double w = p.ScaleWidth();
    double h = w * aspect;
    // Solves gap + picture + notes = page height for the picture. On a portrait page 8 wide and 10
    // high with notes of 1.6, room is 8.4 / 1.05 = 8. An aspect of 1.25 wants a height of 10, so h
    // becomes 8, w 6.4 and left 0.8.
    const double room = (p.ScaleHeight() - notesHeight) / (1.0 + gap);
    // When the notes alone fill the page, room is not positive and the picture keeps its
    // full-width size instead of a negative one.
    if (h > room && room > 0) {
        h = room;
        w = h / aspect;
    }
    const double left = (p.ScaleWidth() - w) / 2.0;
    const double top = h * gap;
    p.PaintPicture(left, top, w, h);
    p.CurrentX = 0;
    p.CurrentY = top + h;
    PrintMapNotes(p, in);
}
