#pragma once
// Copies left behind by a write that was cut off. Every file is written
// aside under ".NAME.~marovane-XXXXXX" (WholeFileWrite.h) and then renamed
// over NAME; a program killed between the two leaves that complete or
// partial copy in the folder. Only names of that form are ever removed: a
// file a user named "NAME.backup" or "NAME.aug28z" is the user's.

#include <QString>

// True when name (without folder) is a write-aside copy of the writer.
bool IsWriteLeftover(const QString& name);

// The hidden folder a fetch is received in before it is checked
// (".~marovane-fetch-XXXXXX" beside the file it is to replace): it carries
// the writer's own mark, so that the clean-up never takes a folder of the
// user's such as ".fetch-backup".
inline constexpr char kFetchFolderPrefix[] = ".~marovane-fetch-";

// Removes the write leftovers among the files right inside folder (not its
// sub-folders) and the fetch folders a cut-off download left there. Returns
// how many went; a missing folder gives 0.
int RemoveWriteLeftovers(const QString& folder);

// The same for the program folder and each folder right inside it, as at
// start-up.
int RemoveWriteLeftoversOfProgramFolder(const QString& appDir);
