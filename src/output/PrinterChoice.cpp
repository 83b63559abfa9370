/*
 * Looks a remembered device name up in the installed list, and asks for a switch only when that
 * lookup succeeds and the name is not already current.
 */
#include "output/PrinterChoice.h"

int PrinterIndexByName(const QStringList& installed, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < installed.size(); ++i)
        if (installed[i] == name)
            return i;
    return -1;
}

bool PrinterSwitchNeeded(const QString& current, const QStringList& installed, const QString& name)
{
    return current != name && PrinterIndexByName(installed, name) >= 0;
}
