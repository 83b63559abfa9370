#pragma once
// The user manual: the help topics of the program folder's help folder set as
// one document and written as a PDF file. The build writes manual.pdf into the
// program folder this way, so the manual says what the help says.

#include <QString>
#include <QStringList>

// The topic pages in manual order: contents.htm first, then the pages it
// links to in the order of its links, then any other .htm page of the folder
// (by name), each once. File names only; empty when the folder has no
// contents page.
QStringList HelpManualPages(const QString& helpDir);

// The manual as one HTML document: a title page, then each page's body
// starting on a new page. Links between topics become plain text (a printed
// page has nowhere to go); the "Contents" links at the foot of the topics are
// left out. Empty, with error set, when a page cannot be read.
QString HelpManualHtml(const QString& helpDir, QString* error = nullptr);

// Sets HelpManualHtml on US Letter pages with page numbers and writes it to
// pdfPath whole (written aside, then renamed). Needs a QGuiApplication (the
// fonts). False, with error set, when nothing was written.
bool WriteHelpManualPdf(const QString& helpDir, const QString& pdfPath, QString* error = nullptr);
