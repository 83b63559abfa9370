#pragma once
// Copies left behind by a write that was cut off. Every file is written
// aside under "NAME.XXXXXX" (six letters or digits) and then renamed over
// NAME; a program killed between the two leaves that complete or partial
// copy beside the real file, where the folder lists and the newest-file
// finder would take it for a file of its own.

#include <QString>
#include <QStringList>

// True when name is "NAME.XXXXXX" and NAME is one of the other names of
// the same folder (compared exactly, as the writer made it).
bool IsWriteLeftover(const QString& name, const QStringList& folderNames);

// The hidden folder a fetch is received in before it is checked
// (".fetch-XXXXXX" beside the file it is to replace).
inline constexpr char kFetchFolderPrefix[] = ".fetch-";

// Removes the write leftovers among the files right inside folder (not its
// sub-folders) and the fetch folders a cut-off download left there. Returns
// how many went; a missing folder gives 0.
int RemoveWriteLeftovers(const QString& folder);

// The same for the program folder and each folder right inside it, as at
// start-up.
int RemoveWriteLeftoversOfProgramFolder(const QString& appDir);
