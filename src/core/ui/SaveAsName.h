#pragma once
// A save dialog asks before it replaces the file the user picked. The name
// it returns is then put right for what is saved ("storm.bmp" saved as JPEG
// becomes "storm.jpg", ".pdf" or ".txt" is added), and that name can be
// another file that exists, which the dialog never asked about.

#include <QString>

class Reporter;

// True when path may be written: it is the file the dialog returned (chosen,
// leading blanks aside), no file of that name exists, or the user answers
// Yes to "PATH already exists." + CR + "Do you want to replace it?".
bool MayWriteRenamed(const QString& chosen, const QString& path, Reporter& reporter);
