/*
 * Reads the river gage configuration files into the gage table in two passes. The first pass reads
 * every file's header and keeps its text, so that the table can be sized from the sum of the
 * counts. The second parses each file into a list of its own and moves that list into the table
 * only after the file has proved complete. A failure in either pass shows a message and stops the
 * reading. The last identifier and keyword travel with the parse result so that the message can
 * tell where parsing stopped.
 */
#include "hydro/RiverGageConfig.h"

#include <QDir>
#include <QFileInfo>

#include "core/ItemReader.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/SampleMark.h"

namespace {

// None has no row in the keyword table; a line without a keyword is reported by a null pointer
// instead.
enum class Key { None, NwsId, Loc, Lats, Yr100, Fs, Msl, Fcsts, Cats, Impacts, Crests, LowWater };

struct KeyWord {
    Key key;
    const char* text;
};

// In the order lines are classified: the first one found anywhere in the
// upper-cased line decides.
constexpr KeyWord kKeys[] = {
    {Key::NwsId, "NWSID "},     {Key::Loc, "LOC "},       {Key::Lats, "LATS "},          {Key::Yr100, "100YR"},
    {Key::Fs, "FS "},           {Key::Msl, "MSL "},       {Key::Fcsts, "FCSTS "},        {Key::Cats, "CATS "},
    {Key::Impacts, "IMPACTS "}, {Key::Crests, "CRESTS "}, {Key::LowWater, "LOW WATER "},
};

// The table order settles lines holding several keywords: "LOC Bluffs Landing" also contains "FS "
// once upper-cased, but LOC comes earlier and wins. An empty line matches nothing and gives null.
const KeyWord* Classify(const QString& line)
{
    const QString upper = line.toUpper();
    for (const KeyWord& k : kKeys)
        if (upper.contains(QLatin1String(k.text)))
            return &k;
    return nullptr;
}

float Value(const QString& text)
{
    return static_cast<float>(LegacyVal(text));
}

// For 29 August this gives "08/29/12", where the 12 is the hour and not a year.
QString DefaultDataTime(const QDate& today)
{
    return TwoDigit(today.month()) + QLatin1Char('/') + TwoDigit(today.day()) + QStringLiteral("/12");
}

}  // namespace

// Each early return leaves Ok false but may leave gages already parsed in the list, so a caller
// must test Ok before using them.
RiverGageFileParse ParseRiverGageBlocks(const QStringList& lines, const QDate& today)
{
    RiverGageFileParse out;
    RiverGageRec scratch;  // keyword lines before the first NWSID line land here
    RiverGageRec* cur = &scratch;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString line = lines[i++].trimmed();
        // Tested before the keywords and in capitals only; whatever follows the END line is not
        // read.
        if (line.startsWith(QLatin1String("END"))) {
            out.Ok = true;
            return out;
        }
        const KeyWord* k = Classify(line);
        if (!k)
            return out;
        // Stored before the line is handled, so a failure inside it names its own keyword. For a
        // line with no keyword the message shows the one before.
        out.LastKeyword = QLatin1String(k->text);
        switch (k->key) {
            case Key::NwsId: {
                out.Gages.emplace_back();
                // Adding an element can move the whole list in memory, so the pointer must be
                // taken again after each addition.
                cur = &out.Gages.back();
                cur->NWSId = line.right(5);
                out.LastId = cur->NWSId;
                cur->DataTime = DefaultDataTime(today);
                // The texts start as blanks of their full width, so a gage lacking these lines
                // still has fields of the usual length, which the graph pages trim or skip.
                cur->LocationName = QString(35, QLatin1Char(' '));
                for (QString& s : cur->Impacts)
                    s = QString(90, QLatin1Char(' '));
                for (QString& s : cur->Crests)
                    s = QString(40, QLatin1Char(' '));
                for (QString& s : cur->LowWaters)
                    s = QString(40, QLatin1Char(' '));
                break;
            }
            case Key::Loc:
                cur->LocationName = FixedWidth(line.mid(4), 35);
                break;
            case Key::Lats: {
                const qsizetype p = line.indexOf(QLatin1Char(' '));
                // The search starts two places on, so a doubled blank after the keyword is not
                // taken for the separator. In "LATS 29.95 90.07" p is 4 and q is 10, which gives
                // 29.95 and 90.07.
                const qsizetype q = line.indexOf(QLatin1Char(' '), p + 2);
                if (q < 0)
                    return out;
                cur->GageLat = Value(line.mid(p + 1, q - p - 1));
                cur->GageLon = Value(line.mid(q + 1));
                break;
            }
            case Key::Yr100: {
                // "100YR" alone carries no stage: it reads 0, not the 100 of the keyword.
                const qsizetype p = line.indexOf(QLatin1Char(' '));
                cur->CategoryStages[4] = p < 0 ? 0.0f : Value(line.mid(p + 1));
                break;
            }
            case Key::Fs:
                cur->FloodStage = Value(line.mid(2));
                break;
            case Key::Msl:
                cur->GageZeroMSL = Value(line.mid(3));
                break;
            case Key::Fcsts:
                // Flags are -1 for yes and 0 for no; the word may stand anywhere in the line, in
                // any letter case.
                cur->RoutineForecasts = line.toUpper().contains(QLatin1String("ROUTINE")) ? -1 : 0;
                break;
            case Key::Cats: {
                // Fields are parted by single blanks: "CATS 17 20 25" has them at 4, 7 and 10, so
                // stages 1 to 3 become 17, 20 and 25. Slot 4 belongs to the 100YR line.
                const qsizetype b1 = line.indexOf(QLatin1Char(' '));
                const qsizetype b2 = line.indexOf(QLatin1Char(' '), b1 + 1);
                const qsizetype b3 = b2 < 0 ? -1 : line.indexOf(QLatin1Char(' '), b2 + 1);
                if (b3 < 0)
                    return out;
                cur->CategoryStages[1] = Value(line.mid(b1 + 1, b2 - b1 - 1));
                cur->CategoryStages[2] = Value(line.mid(b2 + 1, b3 - b2 - 1));
                cur->CategoryStages[3] = Value(line.mid(b3 + 1));
                break;
            }
            case Key::Impacts:
            case Key::Crests:
            case Key::LowWater: {
                // The count is the line's last character, so "IMPACTS 3" takes the next three
                // lines and a line not ending in a digit takes none. The line cannot be empty
                // here, as it matched a keyword.
                const QChar last = line.at(line.size() - 1);
                const int n = last.isDigit() ? last.digitValue() : 0;
                const bool impacts = k->key == Key::Impacts;
                // The arrays have 9 and 6 entries with slot 0 unused, so 8 and 5 are the highest
                // indexes that exist.
                if (n > (impacts ? 8 : 5))
                    return out;
                std::array<QString, 9>* imp = impacts ? &cur->Impacts : nullptr;
                std::array<QString, 6>* text = k->key == Key::Crests ? &cur->Crests : &cur->LowWaters;
                for (int j = 1; j <= n; ++j) {
                    if (i >= lines.size())
                        return out;  // the file ends inside the block: no END line
                    // Text lines are taken as they stand, without classification, so one that
                    // contains "FS " or begins with "END" remains text.
                    const QString& raw = lines[i++];
                    if (imp)
                        (*imp)[static_cast<size_t>(j)] = FixedWidth(raw, 90);
                    else
                        (*text)[static_cast<size_t>(j)] = FixedWidth(raw, 40);
                }
                break;
            }
            case Key::None:
                return out;
        }
    }
    return out;  // no END line
}

QStringList RiverGageFiles(const QString& appDir)
{
    QDir dir(appDir);
    // The name order also decides the slot numbers the gages get.
    QStringList names = dir.entryList(QStringList{QStringLiteral("*.rvr")}, QDir::Files | QDir::Readable,
                                      QDir::Name | QDir::IgnoreCase);
    // The name filter follows the file system's case rule; keep the check explicit.
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [](const QString& n) { return !n.endsWith(QLatin1String(".rvr"), Qt::CaseInsensitive); }),
        names.end());
    return names;
}

void GetRiverGageConfig(const QString& appDir, const QDate& today, RiverState& river, int16_t& configLoaded,
                        Reporter& reporter)
{
    const QStringList names = RiverGageFiles(appDir);
    if (names.isEmpty())
        return;
    // In the counting pass the identifier and keyword are empty, as no gage block has been parsed
    // yet.
    auto fail = [&reporter](const QString& name, const QString& id, const QString& keyword) {
        reporter.Message(QStringLiteral(" An error was generated in GetRiverGageConfig routine loading file ") + name +
                             QStringLiteral("Error was in ") + id + QLatin1Char(' ') + keyword,
                         MsgIcon::None);
    };

    // Counting pass: the header counts size the gage table.
    struct FileText {
        QString name;
        QStringList lines;  // after the header
    };
    std::vector<FileText> files;
    int64_t total = 0;
    bool sample = false;
    for (const QString& name : names) {
        const auto bytes = ReadFileBytes(QDir(appDir).filePath(name));
        if (!bytes) {
            fail(name, QString(), QString());
            return;
        }
        ItemReader r(*bytes);
        // The reader moves forward with each item, so count and label must be read in this order
        // before the remaining lines.
        const auto count = r.Int16();
        const auto label = r.Text();
        if (!count || !label || *count < 0) {
            fail(name, QString(), QString());
            return;
        }
        // The limit applies to the sum over all files: two files of 20000 gages each fail at the
        // second.
        total += *count;
        // One file whose label carries the sample mark marks the whole gage set as sample data.
        sample = sample || MarksSample(*label);
        if (total > 32767) {
            fail(name, QString(), QString());
            return;
        }
        FileText f{name, {}};
        while (auto l = r.Line())
            f.lines.append(*l);
        files.push_back(std::move(f));
    }

    // Nothing in river changes before this point, so a failed counting pass leaves it as it was.
    river.RiverGageCount = static_cast<int32_t>(total);
    river.RiverGagesSample = sample;
    // One entry more than the total, because gages are numbered from 1 and slot 0 stays blank.
    river.RiverGages.assign(static_cast<size_t>(total) + 1, RiverGageRec{});
    size_t slot = 0;
    for (const FileText& f : files) {
        RiverGageFileParse p = ParseRiverGageBlocks(f.lines, today);
        if (p.Ok && slot + p.Gages.size() > static_cast<size_t>(total)) {
            // More gage blocks than the headers announce: no slot is left.
            p.Ok = false;
            // Names the first gage left without a slot: with a total of 3 and 2 slots filled, a
            // file of two gages fails at its entry 1.
            p.LastId = p.Gages[static_cast<size_t>(total) - slot].NWSId;
            p.LastKeyword = QStringLiteral("NWSID ");
        }
        if (!p.Ok) {
            fail(f.name, p.LastId, p.LastKeyword);
            return;
        }
        for (RiverGageRec& g : p.Gages)
            river.RiverGages[++slot] = std::move(g);
        // Set after each good file, so it stays -1 even if a later file fails.
        configLoaded = -1;
    }
}
