/*
 * Derives the what-if menu checks and enabled states from the display mode and the what-if flags.
 * The checks of the storm display modes come first, with mode 6 overriding the general ones; then,
 * in any mode, the cone items and the alternate-track items are switched against each other.
 * ErrorConeMode is cleared last, so a second call no longer sees the overlay request.
 */
#include "whatif/WhatIfMenuState.h"

#include "state/ProgramState.h"

void ComputeWhatIfMenuChecks(ProgramState& ps, MenuModel& m)
{
    WhatIfState& w = ps.whatif;
    const int mode = ps.mainwindow.DisplayMode;
    if (IsStormDisplayMode(mode)) {
        m.Check(QStringLiteral("mainmenu_WhatIfs_MEOWs"), mode == 4);
        m.Check(QStringLiteral("mainmenu_WhatIfs_Error"), mode == 6 || (mode == 2 && w.ErrorConeMode != 0));
        m.Check(QStringLiteral("mainmenu_WhatIfs_Combined"), mode == 7);
        m.Check(QStringLiteral("mainmenu_WhatIfs_ErrorPlusFringe"), false);
        // Mode 7 leaves the two ellipse items as they were.
        if (mode != 7) {
            m.Check(QStringLiteral("mainmenu_WhatIfs_Ellipse"), false);
            m.Check(QStringLiteral("mainmenu_WhatIfs_EllipsePlusFringe"), false);
        }
        // Must follow the general checks, since it replaces them: the two flags pick exactly one
        // of four items, so winds without the ellipse check ErrorPlusFringe and uncheck Error
        // again.
        if (mode == 6) {
            const bool plus = w.ErrorPlusWinds != 0;
            const bool ellipse = w.ErrorEllipseMode != 0;
            m.Check(QStringLiteral("mainmenu_WhatIfs_Error"), !plus && !ellipse);
            m.Check(QStringLiteral("mainmenu_WhatIfs_ErrorPlusFringe"), plus && !ellipse);
            m.Check(QStringLiteral("mainmenu_WhatIfs_Ellipse"), !plus && ellipse);
            m.Check(QStringLiteral("mainmenu_WhatIfs_EllipsePlusFringe"), plus && ellipse);
            m.Check(QStringLiteral("mainmenu_WhatIfs_Combined"), false);
        }
    }

    static const char* const kCone[] = {"mainmenu_WhatIfs_AffectedCombined", "mainmenu_WhatIfs_AffectedCone",
                                        "mainmenu_WhatIfs_Combined", "mainmenu_WhatIfs_Error",
                                        "mainmenu_WhatIfs_ErrorPlusFringe"};
    static const char* const kAlt[] = {"mainmenu_WhatIfs_TrackLeft", "mainmenu_WhatIfs_TrackRight",
                                       "mainmenu_WhatIfs_DirectHit"};
    const bool alt = w.AltTrackActive == -1;
    for (const char* item : kCone)
        m.Enable(QLatin1String(item), !alt);
    m.Enable(QStringLiteral("ErrorSwathBtn"), !alt);
    m.Enable(QStringLiteral("mainmenu_WhatIfs_RestoreOriginal"), alt);
    // Without an alternate track the loop unchecks all three kinds; with kind 2 only TrackRight is
    // checked. An active track of a kind outside 1..3 leaves these checks alone.
    if (!alt || (w.AltTrackKind >= 1 && w.AltTrackKind <= 3))
        for (int k = 0; k < 3; ++k)
            m.Check(QLatin1String(kAlt[k]), alt && k + 1 == w.AltTrackKind);

    w.ErrorConeMode = 0;
}
