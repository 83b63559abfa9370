#pragma once
// What the decoder and viewer tests share: a real forecast/advisory of the
// corpus, a JTWC warning laid out as JTWC issues them (the corpus holds
// none), line-end variants of a text and files with chosen time stamps.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace uifix {

// Katrina 2005 forecast/advisory n from the corpus (CR LF line ends).
QString KatrinaAdvisory(int n);
// A Northwest Pacific warning (Tropical Storm 05W, warning 12, 2005), CR LF.
QByteArray JtwcWarningText();
// text with every CR LF turned into a bare LF.
QByteArray WithBareLineFeeds(const QByteArray& text);
// The one QApplication of a test program (offscreen).
void EnsureApplication();
// Lets posted events (deferred deletes among them) run.
void Pump();
// Writes bytes to path (folders made) and gives it the modification time stamp.
void WriteStamped(const QString& path, const QByteArray& bytes, const QDateTime& stamp);

}  // namespace uifix
