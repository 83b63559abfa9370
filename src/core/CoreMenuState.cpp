/*
 * Turns the program state into menu item states in two steps. CoreMenuContext copies the settings
 * the menus depend on into a plain MenuContext, and ComputeCoreMenuChecks turns that context into
 * captions, visibility and enabled states in a MenuModel. The 4-day and 5-day modes do not pass
 * through the context but are read from CoreState directly, so both arguments should come from the
 * same state.
 */
#include "core/CoreMenuState.h"

#include "core/CoreState.h"
#include "core/ItemReader.h"

namespace {

QString BasinLabel(int basin)
{
    switch (basin) {
        case 1:
            return QStringLiteral("(Atlantic)");
        case 2:
            return QStringLiteral("(East.Pacific)");
        case 3:
            return QStringLiteral("(Cent.Pacific)");
        case 4:
            return QStringLiteral("(West.Pacific)");
        case 5:
            return QStringLiteral("(So.Pacific)");
        default:
            return QStringLiteral(" ");
    }
}

}  // namespace

MenuContext CoreMenuContext(const CoreState& core)
{
    MenuContext ctx;
    ctx.ActiveAdvy = core.ActiveAdvy;
    ctx.AdvyCount = core.AdvyCount;
    const auto& recent = core.Settings.Config2.RecentFiles;
    // The settings count recent files from 1 and the context from 0, so file 2 lands in Recent[1].
    for (int i = 1; i <= 5; ++i)
        ctx.Recent[i - 1] = {recent[i].FileName, recent[i].StormName, recent[i].Basin};
    ctx.TextEditorPath = core.Settings.Config2.TextEditorPath;
    ctx.InundationGISPath = core.Settings.Config2.InundationGISPath;
    return ctx;
}

QString RecentFileCaption(const RecentMenuEntry& entry)
{
    QString name = entry.FileName.trimmed().toUpper();
    // The last argument cuts longer names, so the basin label starts in the same column for each
    // file: "storm.dat" becomes "STORM.DAT" and three blanks.
    name = name.leftJustified(12, QLatin1Char(' '), true);
    return name + QLatin1Char(' ') + BasinLabel(entry.Basin) + QStringLiteral(" - ") + TrimRight(entry.StormName);
}

bool IsProgramPathSet(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && p.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) != 0;
}

void ComputeCoreMenuChecks(const CoreState& core, const MenuContext& ctx, MenuModel& m)
{
    // The advisory text viewer is the program's own window and needs no
    // path; the outside text editor does.
    m.Enable(QStringLiteral("mainmenu_Utilities_TextEditor"), true);
    m.Enable(QStringLiteral("mainmenu_Utilities_PersonalTextEd"), IsProgramPathSet(ctx.TextEditorPath));
    m.Enable(QStringLiteral("mainmenu_Utilities_GISViewer"), IsProgramPathSet(ctx.InundationGISPath));
    for (int i = 2; i <= 5; ++i) {
        const RecentMenuEntry& e = ctx.Recent[i - 1];
        if (e.FileName.trimmed().isEmpty())
            continue;
        // Menu items are numbered one below the recent files: file 2 is LastFile(1), file 5 is
        // LastFile(4).
        const QString item = QStringLiteral("mainmenu_File_LastFile(%1)").arg(i - 1);
        m.SetCaption(item, RecentFileCaption(e));
        m.Show(item, true);
    }
    // These modes hold -1 for on. With 4-day mode off the item is only disabled; its check mark is
    // not touched.
    if (core.FourDayMode == -1) {
        m.Enable(QStringLiteral("mainmenu_Map_No5Day"), true);
        m.Check(QStringLiteral("mainmenu_Map_No5Day"), core.FiveDayMode == -1);
    } else {
        m.Enable(QStringLiteral("mainmenu_Map_No5Day"), false);
    }
}
