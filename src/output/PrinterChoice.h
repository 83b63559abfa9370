#pragma once
// Which installed printer a remembered device name stands for. The
// program switches only its own current printer; the system's default
// printer is read at start-up and never changed.

#include <QString>
#include <QStringList>

// Index of the first installed printer whose device name equals name
// exactly (case counts); -1 when none does or name is empty.
int PrinterIndexByName(const QStringList& installed, const QString& name);

// Whether the program's current printer must be re-selected for name: the
// current one is another printer and name is installed.
bool PrinterSwitchNeeded(const QString& current, const QStringList& installed, const QString& name);
