/*
 * Builds a printable manual from a folder of .htm topics in three stages, each calling the one
 * before it. The page order comes from the links of the contents page and the folder listing, the
 * page bodies are joined into one HTML string, and that string is laid out as a PDF in memory and
 * then written to disk. An empty list or string is how a stage tells the next that it failed, with
 * the reason in the optional error argument. Links are found by regular expression and not by an
 * HTML parser, so the form of the anchors in the topics matters.
 */
#include "core/HelpManual.h"

#include <algorithm>
#include <optional>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

#include "core/LegacyText.h"

namespace {

const QString kContents = QStringLiteral("contents.htm");

// The local page a link names ("930.htm", "930.htm#columns"); empty for a
// link that leaves the help (http:, mailto:) or names no .htm page.
QString LinkedPage(const QString& href)
{
    if (href.contains(QLatin1Char(':')))
        return {};
    // A name with a slash is refused, which keeps the manual to pages directly in the help folder,
    // the same ones the folder listing finds.
    const QString page = href.section(QLatin1Char('#'), 0, 0);
    return page.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) && !page.contains(QLatin1Char('/')) ? page
                                                                                                         : QString();
}

const QRegularExpression& LinkPattern()
{
    // Matches only anchors whose single attribute is a double-quoted href. Capture 1 is the target
    // and capture 2 the link's words; the lazy group stops at the first closing tag, and the dot
    // option lets the words run over a line end.
    static const QRegularExpression re(
        QStringLiteral("<a\\s+href=\"([^\"]*)\"\\s*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

std::optional<QString> ReadPage(const QString& helpDir, const QString& name)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(QDir(helpDir).filePath(name));
    if (!bytes)
        return std::nullopt;
    return DecodeWindows1252(*bytes);
}

// What lies between <body> and </body>; the whole text when there is no body.
QString BodyOf(const QString& html)
{
    static const QRegularExpression open(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = open.match(html);
    const qsizetype start = m.hasMatch() ? m.capturedEnd() : 0;
    // The search starts behind the opening tag; without a closing tag the body runs to the end of
    // the text.
    qsizetype end = html.indexOf(QLatin1String("</body>"), start, Qt::CaseInsensitive);
    if (end < 0)
        end = html.size();
    return html.mid(start, end - start);
}

}  // namespace

QStringList HelpManualPages(const QString& helpDir)
{
    const std::optional<QString> contents = ReadPage(helpDir, kContents);
    if (!contents)
        return {};
    QStringList pages{kContents};
    // Keyed by lower-case name, so a page linked as "930.htm" is not added again when the folder
    // lists it as "930.HTM". The spelling met first is the one kept.
    QSet<QString> seen{kContents.toLower()};
    auto add = [&](const QString& page) {
        if (!page.isEmpty() && !seen.contains(page.toLower())) {
            seen.insert(page.toLower());
            pages << page;
        }
    };
    for (auto it = LinkPattern().globalMatch(*contents); it.hasNext();)
        add(LinkedPage(it.next().captured(1)));
    // Sorted by name first; the stable sort below keeps that order among the named topics, which
    // it treats as equal.
    QStringList rest = QDir(helpDir).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    // Numbered topics in numeric order, the named ones after them.
    std::stable_sort(rest.begin(), rest.end(), [](const QString& a, const QString& b) {
        // The part before the first dot decides: "95.htm" goes before "930.htm", although by name
        // it would come after.
        bool an = false, bn = false;
        const int ai = a.section(QLatin1Char('.'), 0, 0).toInt(&an);
        const int bi = b.section(QLatin1Char('.'), 0, 0).toInt(&bn);
        if (an != bn)
            return an;
        return an ? ai < bi : false;
    });
    for (const QString& page : rest)
        add(page);
    return pages;
}

QString HelpManualHtml(const QString& helpDir, QString* error)
{
    const QStringList pages = HelpManualPages(helpDir);
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("no help contents page in ") + helpDir;
        return {};
    }
    QString html = QStringLiteral(
        "<html><head><title>Marovane Manual</title></head><body>"
        "<h1 align=\"center\" style=\"margin-top: 200px\">MAROVANE</h1>"
        "<h2 align=\"center\">User Manual</h2>"
        "<p align=\"center\">Hurricane decision assistance and planning for emergency management</p>"
        "<p align=\"center\">MAROVANE does NOT make forecasts on its own. It shows the official forecasts of the "
        "National Hurricane Center, the Central Pacific Hurricane Center, the Joint Typhoon Warning Center and the "
        "NWS Hydrometeorological Prediction Center, which are subject to error that increases with time.</p>");
    static const QRegularExpression contentsLink(
        QStringLiteral("<p>\\s*<a\\s+href=\"contents\\.htm\"\\s*>\\s*Contents\\s*</a>\\s*</p>"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& page : pages) {
        const std::optional<QString> text = ReadPage(helpDir, page);
        if (!text) {
            if (error)
                *error = QStringLiteral("could not read ") + QDir(helpDir).filePath(page);
            // One unreadable page fails the whole manual, so a manual with a topic missing is not
            // produced.
            return {};
        }
        QString body = BodyOf(*text);
        // Must come before the links are flattened: the pattern needs the anchor, which the loop
        // below replaces by its bare words.
        body.remove(contentsLink);
        // Local links keep their words; links out of the help stay links.
        QString plain;
        // End of the last link copied. Each turn adds the text between two links, then the link
        // itself: a link to "930.htm" around "Tracks" leaves just "Tracks", while a mailto: link
        // is copied with its tags.
        qsizetype at = 0;
        for (auto it = LinkPattern().globalMatch(body); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            plain += body.mid(at, m.capturedStart() - at);
            plain += m.captured(1).contains(QLatin1Char(':')) ? m.captured(0) : m.captured(2);
            at = m.capturedEnd();
        }
        // The text behind the last link, or the whole body when it has none.
        plain += body.mid(at);
        html += QStringLiteral("<div style=\"page-break-before: always\">") + plain + QStringLiteral("</div>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

bool WriteHelpManualPdf(const QString& helpDir, const QString& pdfPath, QString* error)
{
    const QString html = HelpManualHtml(helpDir, error);
    // Empty can only mean failure here, since a successful result has at least the title page;
    // error is already set.
    if (html.isEmpty())
        return false;
    // Made in memory, then written whole: the PDF writer does not say when a
    // write of its device fails.
    QByteArray pdf;
    QBuffer file(&pdf);
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Marovane Manual"));
        writer.setCreator(QStringLiteral("Marovane"));
        writer.setResolution(300);
        // The page margins are zero because print() adds its own; margins set here would come on
        // top of them.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QTextDocument doc;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10.5);
        doc.setDefaultFont(font);
        doc.setHtml(html);
        // Not paginated here: print() breaks the text into the writer's pages,
        // with a 2 cm margin and the page number at the foot of each page.
        doc.print(&writer);
    }
    file.close();
    QString why;
    if (!WriteFileWhole(pdfPath, pdf, &why)) {
        if (error)
            *error = QStringLiteral("could not write ") + pdfPath + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}
