#pragma once
// Where a print job goes: an installed printer, or a PDF file.
//
// Printing into a PDF file without ever leaving a broken one where a good
// one was. The print dialogs offer a PDF file ("Print to File"), and with
// no printer installed it is the only destination; Qt's PDF printer writes
// the file as it goes, emptying the old one at its start and reporting
// success even when the disk filled up half-way.

#include <functional>

#include <QString>

class QPrinter;
class Reporter;

// Whether printer can take a job: an installed printer, or a PDF file named
// in the printer dialog ("Print to File"). A printer object on a machine
// with no printer is a PDF printer without a file.
bool PrinterReady(const QPrinter& printer);

// Prints through print on a PDF printer whose page, colour mode and document
// name match pageOf, then puts the file at path whole: the pages go to a
// file beside it first, and only a finished job (every page written, the
// file complete to its end) replaces what path held. A failed or cancelled
// job leaves path as it was; a folder that cannot be written, a disk that
// fills up or a file cut short is told through reporter as "There was an
// error writing file " and the path, with the reason. True when path holds
// the new PDF.
bool PrintToPdfFile(const QString& path, const QPrinter& pageOf, const std::function<bool(QPrinter&)>& print,
                    Reporter& reporter);

// Prints through print on printer as the user set it up. A printer whose
// output is a PDF file goes through PrintToPdfFile with that file, so that
// every print command keeps the old file until the new one is whole. True
// when the job was printed.
bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPrinter&)>& print, Reporter& reporter);
