/*
 * Supplies the list texts for starting a new storm, turns the user's choice into a plan, and
 * creates the storm file with one first record. PlanNewStorm checks the choice and derives the
 * file name and starting number; the two questions and NewStormFirstRecord build on its result,
 * and CreateNewStormFile then replaces the working copy and writes the file. The bytes it hands
 * back let RemoveUnsavedNewStormFile tell later whether the file is still as created.
 */
#include "entry/NewStormFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/CoreState.h"
#include "core/LegacyText.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/Settings.h"
#include "core/StormFile.h"
#include "entry/EntryState.h"

QString DepressionNumberWord(int n)
{
    static const char* const kOnes[] = {
        "",    "ONE",    "TWO",    "THREE",    "FOUR",     "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
        "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    static const char* const kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY"};
    // The upper limit also keeps n / 10 at 4 or less, inside kTens. 21 gives TWENTY-ONE, and 40
    // gives FORTY without a hyphen.
    if (n < 1 || n > 42)
        return {};
    if (n < 20)
        return QLatin1String(kOnes[n]);
    QString w = QLatin1String(kTens[n / 10]);
    if (n % 10 != 0)
        w += QLatin1Char('-') + QLatin1String(kOnes[n % 10]);
    return w;
}

QStringList NewStormNameEntries()
{
    // The prompt takes position 0, so the position of an entry equals its depression number.
    // PlanNewStorm relies on this when it reads NameEntry 1..42 as the number.
    QStringList l{QStringLiteral("( Name )")};
    for (int n = 1; n <= 42; ++n)
        l << DepressionNumberWord(n);
    return l;
}

QStringList PacificStormNumberEntries(int basin)
{
    QStringList l{QStringLiteral("(Choose One)")};
    const QChar letter = basin == 5 ? QLatin1Char('S') : QLatin1Char('W');
    for (int n = 1; n <= 50; ++n)
        l << QLatin1Char(' ') + QString::number(n) + letter;
    return l;
}

QString NewStormBasinCaption(int basin)
{
    static const char* const kCaptions[] = {"ATLANTIC", "EAST PACIFIC (East of 140W)", "CENTRAL PAC (140W-180W)",
                                            "WEST PACIFIC (West of 180)", "SOUTH PAC (West of 90W)"};
    if (basin < 1 || basin > 5)
        return {};
    return QLatin1String(kCaptions[basin - 1]);
}

QString ForecastAgencyOfBasin(int basin)
{
    if (basin == 4 || basin == 5)
        return QStringLiteral("JTWC");
    if (basin == 3)
        return QStringLiteral("CPHC");
    return QStringLiteral("NHC");
}

QString ManualEntryCaption(const QString& agency)
{
    return QStringLiteral("Marovane2000 - Manual Data Entry    Use ") + agency + QStringLiteral(" Forecast Data");
}

std::optional<NewStormPlan> PlanNewStorm(const NewStormChoice& c, Reporter& reporter)
{
    // The file name takes one of three forms. For 2005, storm number 12 in basin 4 or 5 gives
    // T12_2005.STM, depression TWELVE elsewhere gives Z12_2005.STM, and a typed name starting with
    // k gives K_2005.STM.
    NewStormPlan plan;
    const QString yyyy = QString::number(c.Year).rightJustified(4, QLatin1Char('0'));
    if (c.Basin == 4 || c.Basin == 5) {
        if (c.PacificEntry < 1 || c.PacificEntry > 50) {
            reporter.Message(c.Basin == 4 ? QStringLiteral("No West Pac Storm Number was selected...")
                                          : QStringLiteral("No South Pac Storm Number was selected..."));
            return std::nullopt;
        }
        plan.FileName =
            QStringLiteral("T") + TwoDigit(c.PacificEntry) + QLatin1Char('_') + yyyy + QStringLiteral(".STM");
        if (c.NameText.isEmpty()) {
            reporter.Message(QStringLiteral("No Storm Name was selected or filled in..."));
            return std::nullopt;
        }
    } else if (c.NameEntry >= 1 && c.NameEntry <= 42) {
        plan.FileName = QStringLiteral("Z") + TwoDigit(c.NameEntry) + QLatin1Char('_') + yyyy + QStringLiteral(".STM");
        plan.KindWord = QStringLiteral("Depression");
    } else {
        if (c.NameText.isEmpty()) {
            reporter.Message(QStringLiteral("No Storm Name was selected or filled in..."));
            return std::nullopt;
        }
        const QString name = c.NameText.trimmed();
        // A name of blanks is empty once trimmed and yields a null character, which fails both
        // ranges below and is refused there.
        const QChar first = name.isEmpty() ? QChar() : name[0].toUpper();
        // The first character becomes part of a file name: only a plain
        // letter or digit may stand there.
        if (!((first >= QLatin1Char('A') && first <= QLatin1Char('Z')) ||
              (first >= QLatin1Char('0') && first <= QLatin1Char('9')))) {
            reporter.Message(QStringLiteral("The Storm Name must begin with a letter..."));
            return std::nullopt;
        }
        plan.FileName = QString(first) + QLatin1Char('_') + yyyy + QStringLiteral(".STM");
        plan.KindWord = QStringLiteral("Storm");
    }
    // Rounding goes to the nearest even number at a half, so 2.5 gives 2. A text that rounds to 0
    // is asked for again before the range is tested, so it gets its own message.
    plan.AdvyNumber = static_cast<int>(RoundHalfEven(LegacyVal(c.AdvyNumberText)));
    if (plan.AdvyNumber == 0) {
        reporter.Message(QStringLiteral("Please enter Advisory Number you are starting with.."));
        return std::nullopt;
    }
    if (plan.AdvyNumber < 0 || plan.AdvyNumber > 223) {
        reporter.Message(QStringLiteral("The Advisory Number you are starting with must lie between 1 and 223.."));
        return std::nullopt;
    }
    return plan;
}

QString NewStormBasinQuestion(const NewStormChoice& c, const NewStormPlan& plan)
{
    return QStringLiteral("After entering advisory #") + SignedNumText(plan.AdvyNumber) +
           QStringLiteral(" you must Save before entering any more advisories...") + QLatin1Char('\r') +
           QStringLiteral("Please confirm that storm is in ") + NewStormBasinCaption(c.Basin);
}

QString NewStormFileQuestion(const NewStormChoice& c, const NewStormPlan& plan)
{
    return QStringLiteral("Creating file ") + plan.FileName + QStringLiteral(" for ") + plan.KindWord +
           QStringLiteral(" '") + c.NameText + QStringLiteral("' ") +
           QStringLiteral(" ..be sure to Save after entering data to write the file to disk!  Continue?");
}

AdvyRec NewStormFirstRecord(const NewStormChoice& c, const NewStormPlan& plan, const QDateTime& localClock,
                            int tzDstOffset)
{
    AdvyRec rec;
    QString name = c.NameText.trimmed().toUpper();
    // Cut and padded to exactly kStormNameWidth characters, the same width SaveManualAdvy uses for
    // a blank name.
    rec.StormName = name.left(kStormNameWidth).leftJustified(kStormNameWidth, QLatin1Char(' '));
    rec.AdvyKind = 1;
    rec.AdvyNumber = static_cast<int16_t>(plan.AdvyNumber);
    rec.StormType = (c.Basin == 4 || c.Basin == 5) ? 4 : 0;
    // The clock's local time less the zone's daylight offset: the UTC hour,
    // with the date that goes with it (east of UTC the hour may belong to
    // the day before).
    const QDateTime local(localClock.date(), QTime(localClock.time().hour(), 0), Qt::UTC);
    // The local time is labelled UTC so that the subtraction is plain arithmetic with no clock
    // change in between. With offset -4, 22 h becomes 02 h of the next day; with +9, 06 h on 1
    // January becomes 21 h on 31 December of the year before.
    const QDateTime utc = local.addSecs(-3600LL * tzDstOffset);
    rec.AdvyYear = static_cast<int16_t>(utc.date().year());
    rec.AdvyMonth = static_cast<int16_t>(utc.date().month());
    rec.AdvyDay = static_cast<int16_t>(utc.date().day());
    rec.AdvyHour = static_cast<int16_t>(utc.time().hour());
    return rec;
}

std::optional<QString> CreateNewStormFile(CoreState& core, const NewStormPlan& plan, const AdvyRec& first,
                                          Reporter& reporter, QByteArray* written)
{
    const QString path = core.Basin.BasinDataDir + plan.FileName;
    // The lookup ignores case, so a file whose name differs only in case also counts as existing
    // and is not overwritten.
    const QString real = ResolveExistingPathCaseInsensitive(path);
    if (QFileInfo::exists(real)) {
        reporter.Message(QStringLiteral("The storm file ") + plan.FileName + QStringLiteral(" already exists on disk"));
        return std::nullopt;
    }
    const std::vector<AdvyRec> keptRecs = core.EditAdvys;
    const int keptCount = core.AdvyCount;
    const int keptActive = core.ActiveAdvy;
    // The vector gets its full size although one record is used, because SaveManualAdvy refuses to
    // work on a shorter one.
    core.EditAdvys.assign(kMaxAdvys + 1, AdvyRec{});
    core.EditAdvys[1] = first;
    core.ActiveAdvy = 1;
    core.AdvyCount = 1;
    // Built separately from the write so that the caller can receive the exact contents. A failed
    // build is reported below, and either failure restores records, count and active index
    // together.
    const std::optional<QByteArray> bytes = BuildStormFileBytes(core.EditAdvys, 1, core.ActiveBasin);
    if (!bytes || !WriteStormFile(core, path, reporter)) {
        if (!bytes)
            reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be written to "),
                             MsgIcon::Exclamation);
        core.EditAdvys = keptRecs;
        core.AdvyCount = keptCount;
        core.ActiveAdvy = keptActive;
        return std::nullopt;
    }
    if (written)
        *written = *bytes;
    return real;
}

bool RemoveUnsavedNewStormFile(const EntryState& entry)
{
    if (entry.PendingNewStormFile.isEmpty() || !QFileInfo::exists(entry.PendingNewStormFile))
        return false;
    const std::optional<QByteArray> now = ReadFileBytes(entry.PendingNewStormFile);
    // A file that cannot be read or that differs in a single byte is left in place, as it may hold
    // data entered since.
    if (!now || *now != entry.PendingNewStormBytes)
        return false;
    return QFile::remove(entry.PendingNewStormFile);
}
