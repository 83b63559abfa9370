#include "decoding/AdvisoryDecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/AppPaths.h"
#include "core/Basin.h"
#include "core/NumberText.h"
#include "core/Reporter.h"
#include "decoding/DecoderText.h"
#include "decoding/ForecastAdvisoryReader.h"
#include "decoding/JtwcWarningReader.h"
#include "decoding/StormFileMerge.h"
#include "decoding/StormLineEncoder.h"

namespace {

// 1..30 for the number words that name depressions ("TWELVE", "TWENTY-ONE",
// also with "-E" or "-C" as the eastern and central Pacific write them); 0
// for any other name.
int DepressionNumber(const QString& name)
{
    static const char* const units[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    static const char* const teens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                        "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    QString n = name.trimmed().toUpper();
    if (n.endsWith(QLatin1String("-E")) || n.endsWith(QLatin1String("-C")))
        n.chop(2);
    for (int i = 0; i < 9; ++i)
        if (n == QLatin1String(units[i]))
            return i + 1;
    for (int i = 0; i < 10; ++i)
        if (n == QLatin1String(teens[i]))
            return i + 10;
    if (n == QLatin1String("TWENTY"))
        return 20;
    for (int i = 0; i < 9; ++i)
        if (n == QStringLiteral("TWENTY-") + QLatin1String(units[i]))
            return 21 + i;
    if (n == QLatin1String("THIRTY"))
        return 30;
    return 0;
}

DecodeResult Failed(Reporter& reporter, const QString& text, DecodeResult r = {})
{
    reporter.Message(text, MsgIcon::Exclamation);
    r.Status = DecodeStatus::Failed;
    r.Message = text;
    return r;
}

// The real path of a storm file in a basin folder: an existing file of that
// name in any letter case, else the name as given. Empty when the name is not
// a plain file name or the path would leave the folder.
QString StormFilePathIn(const QString& folder, const QString& fileName)
{
    if (!IsPlainFileName(fileName))
        return {};
    QString path = ResolveAppPath(folder, fileName);
    if (!IsInsideFolder(path, folder))
        return {};
    return path;
}

}  // namespace

QString AdvisoryStormFileName(const DecodedAdvisory& a)
{
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    if (!year.match(a.YearText).hasMatch())
        return {};
    const bool numbered =
        a.Headline == AdvisoryHeadline::Depression || a.Headline == AdvisoryHeadline::PotentialCyclone;
    const int number = numbered ? DepressionNumber(a.StormName) : 0;
    if (number > 0)
        return QStringLiteral("Z%1_%2.STM").arg(number, 2, 10, QChar('0')).arg(a.YearText);
    const QString name = decodertext::TrimLeft(a.StormName).toUpper();
    if (name.isEmpty() || name[0] < 'A' || name[0] > 'Z')
        return {};
    return name.left(1) + '_' + a.YearText + QStringLiteral(".STM");
}

int AdvisoryStormType(const DecodedAdvisory& a)
{
    switch (a.Headline) {
        case AdvisoryHeadline::Depression:
        case AdvisoryHeadline::PotentialCyclone:
            return 1;
        case AdvisoryHeadline::TropicalStorm:
            return 2;
        case AdvisoryHeadline::Hurricane:
            return 3;
        case AdvisoryHeadline::Remnants:
        case AdvisoryHeadline::PostTropical:
            return a.Wind[0] < 34 ? 1 : (a.Wind[0] < 64 ? 2 : 3);
        case AdvisoryHeadline::Other:
            break;
    }
    return 2;
}

DecodeResult StoreDecodedAdvisory(const QString& appDir, DecodedAdvisory a, Reporter& reporter)
{
    DecodeResult r;
    r.StormName = a.StormName;
    r.AdvyNumberText = a.AdvyNumberText;
    const QString errorPrefix = QStringLiteral("There was an error in decoding the file ");

    CompleteRadii(a.R64, a.R50, a.R34);

    DecodedLineValues v;
    v.Kind = 1;
    v.AdvyNumber = a.AdvyNumber();
    v.StormType = AdvisoryStormType(a);
    v.Month = a.Month;
    v.Day = a.Day;
    v.Hour = a.Hour;
    v.Pressure = a.Pressure;
    v.Wind = a.Wind;
    v.Lat = a.Lat;
    v.Lon = a.Lon;
    v.R64 = a.R64;
    v.R50 = a.R50;
    v.R34 = a.R34;
    v.HasProbs = a.ProbsFound;
    v.Probs = a.Probs;
    v.MoveDir = a.MoveDir;
    v.MoveSpeed = a.MoveSpeed;

    // The storm file first, so that every message below can name it.
    const QString fileName = AdvisoryStormFileName(a);
    if (fileName.isEmpty())
        return Failed(reporter,
                      errorPrefix + QStringLiteral("\rno storm file name can be made from the storm name ") +
                          a.StormName + QStringLiteral(" and the year ") + a.YearText,
                      r);
    if (appDir.isEmpty() || !QFileInfo(appDir).isDir())
        return Failed(reporter, errorPrefix + appDir, r);
    const BasinOfPosition basin = GetBasinFromLatLon(a.Lat[0], a.Lon[0], appDir);
    QString folder = basin.DataFolder;
    QString path = StormFilePathIn(folder, fileName);
    if (path.isEmpty())
        return Failed(reporter, errorPrefix + folder + fileName, r);
    // A December storm still blowing in January: its texts now carry the new
    // year, but its id keeps the season's. When the season's file holds this
    // storm, the advisory goes on in it (the loader gives the January lines
    // the next year), rather than starting a file of the new year without the
    // storm's history.
    if (!a.StormIdYear.isEmpty() && a.StormIdYear != a.YearText) {
        DecodedAdvisory season = a;
        season.YearText = a.StormIdYear;
        const QString seasonPath = StormFilePathIn(folder, AdvisoryStormFileName(season));
        if (!seasonPath.isEmpty() && QFileInfo::exists(seasonPath)) {
            const std::optional<QString> held = StormNameOfFile(seasonPath);
            if (held && held->toUpper() == StormNameLine(a.StormName).trimmed().toUpper())
                path = seasonPath;
        }
    }

    // Every value must fit its position before the user is asked anything.
    QString what;
    std::optional<QByteArray> line = EncodeDecodedLine(v, &what);
    if (!line)
        return Failed(reporter,
                      errorPrefix + path + QStringLiteral("\rthe ") + what + QStringLiteral(" cannot be stored"), r);

    // A storm file holds one storm: the letter and year of a new storm may
    // already name the file of another one (two storms of a season starting
    // with the same letter, a file left from elsewhere).
    if (QFileInfo::exists(path)) {
        const std::optional<QString> existing = StormNameOfFile(path);
        if (!existing)
            return Failed(reporter,
                          errorPrefix + path + QStringLiteral("\rthe file cannot be read or has no name line"), r);
        if (existing->toUpper() != StormNameLine(a.StormName).trimmed().toUpper()) {
            return Failed(reporter,
                          QStringLiteral("The file ") + path + QStringLiteral(" holds the storm ") + *existing +
                              QStringLiteral(", not ") + a.StormName + QStringLiteral(" - advisory # ") +
                              a.AdvyNumberText + QStringLiteral(" was NOT written."),
                          r);
        }
    }

    // A file that cannot take the advisory (unreadable, already holding 150
    // others) refuses it before the user is asked to go on.
    {
        QString why;
        if (QFileInfo::exists(path) && !MergedStormFileBytes(path, a.StormName, *line, NameLineRule::Keep, &why))
            return Failed(reporter, errorPrefix + path + '\r' + why, r);
    }

    if (a.ProbsFound && a.AdvyNumber() != decodertext::TextInt(a.ProbAdvyNumberText)) {
        const QString q = QStringLiteral("Advisory is # ") + a.AdvyNumberText +
                          QStringLiteral(" and Probabilities are for Advisory # ") + a.ProbAdvyNumberText +
                          QStringLiteral("....Continue without the official probabilities..?");
        if (!reporter.AskYesNo(q)) {
            r.Status = DecodeStatus::Cancelled;
            return r;
        }
        v.HasProbs = false;
        line = EncodeDecodedLine(v, &what);
        if (!line)
            return Failed(reporter,
                          errorPrefix + path + QStringLiteral("\rthe ") + what + QStringLiteral(" cannot be stored"),
                          r);
    }

    const QString question =
        QStringLiteral("Decoded as ") + basin.BasinName +
        QStringLiteral(" Basin storm file...if basin NOT correct then DON'T CONTINUE!!") + '\r' +
        QStringLiteral("File ") + path + QStringLiteral(" for ") + a.StormName + QStringLiteral(" Advisory # ") +
        a.AdvyNumberText + '\r' + QStringLiteral(" will be written to disk.") +
        (a.ProbsFound ? QString() : QStringLiteral("WITHOUT Probabilities...")) + QStringLiteral("....Continue? ");
    if (!reporter.AskYesNo(question)) {
        r.Status = DecodeStatus::Cancelled;
        return r;
    }

    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return Failed(reporter, errorPrefix + path, r);
    QString why;
    if (!MergeDecodedLine(path, a.StormName, *line, NameLineRule::Keep, &why))
        return Failed(reporter, errorPrefix + path + '\r' + why, r);

    reporter.Message(QStringLiteral(" File written...decoding finished."), MsgIcon::Information);
    r.Status = DecodeStatus::Written;
    r.AdvyKind = v.Kind;
    r.AdvyNumber = v.AdvyNumber;
    r.StormFile = path;
    r.Basin = basin.Basin;
    return r;
}

DecodeResult DecodeNHCAdvisory(const QString& appDir, const QString& faPath, QString& probPath, Reporter& reporter)
{
    QString shown;
    std::optional<DecodedAdvisory> a = ReadForecastAdvisory(faPath, probPath, reporter, &shown);
    if (!a) {
        DecodeResult r;
        r.Status = shown.isEmpty() ? DecodeStatus::NotDecoded : DecodeStatus::Failed;
        r.Message = shown;
        return r;
    }
    return StoreDecodedAdvisory(appDir, std::move(*a), reporter);
}

namespace {

// 64-kt radii of the warnings that give only 100-kt ones: 10 nm beyond the
// 100-kt radius, at least 5 nm inside the 50-kt radius; a typhoon without any
// gets 10 nm (or less, inside its 50-kt radius).
void DeriveR64(DecodedWarning& w)
{
    for (int p = 0; p < kAdvyPointCount; ++p) {
        if (w.R64Given[p])
            continue;
        auto limit = [&](int q) {
            if (w.R50[p][q] < w.R64[p][q])
                w.R64[p][q] = std::max(0, w.R50[p][q] - 5);
        };
        for (int q = 0; q < 4; ++q) {
            if (w.R100[p][q] > 0)
                w.R64[p][q] = w.R100[p][q] + 10;
            limit(q);
        }
        bool any = false;
        for (int q = 0; q < 4; ++q)
            any = any || w.R64[p][q] > 0;
        if (w.Wind[p] >= 65 && !any) {
            for (int q = 0; q < 4; ++q) {
                w.R64[p][q] = 10;
                limit(q);
            }
        }
    }
}

// A forecast point without radii of a wind it reaches takes the previous
// point's radii scaled by the ratio of the winds.
void ExtrapolateRadii(DecodedWarning& w)
{
    auto anyAbove0 = [](const std::array<int, 4>& r) { return r[0] > 0 || r[1] > 0 || r[2] > 0 || r[3] > 0; };
    for (int p = 1; p < kAdvyPointCount; ++p) {
        const bool had64 = anyAbove0(w.R64[p]);
        const bool had50 = anyAbove0(w.R50[p]);
        const bool had34 = anyAbove0(w.R34[p]);
        if (w.Wind[p - 1] <= 0)
            continue;
        const float ratio = static_cast<float>(w.Wind[p]) / static_cast<float>(w.Wind[p - 1]);
        auto scale = [&](std::array<std::array<int, 4>, kAdvyPointCount>& r) {
            for (int q = 0; q < 4; ++q)
                r[p][q] = ScaledRadius(r[p - 1][q], ratio);
        };
        if (w.Wind[p] >= 34 && !had34)
            scale(w.R34);
        if (w.Wind[p] >= 50 && !had50)
            scale(w.R50);
        if (w.Wind[p] >= 65 && !had64)
            scale(w.R64);
    }
}

}  // namespace

DecodeResult StoreDecodedWarning(const QString& appDir, DecodedWarning w, Reporter& reporter)
{
    DecodeResult r;
    r.StormName = w.StormName;
    r.AdvyNumberText = w.WarnNumberText;
    const QString head = QStringLiteral("Error while decoding ");

    DeriveR64(w);
    ExtrapolateRadii(w);
    CompleteRadii(w.R64, w.R50, w.R34);

    DecodedLineValues v;
    v.Kind = 1;
    v.AdvyNumber = w.WarnNumber();
    v.StormType = w.TypeWord == QLatin1String("Trop.Storm") ? 5 : (w.TypeWord == QLatin1String("Typhoon") ? 6 : 4);
    v.Month = w.Month;
    v.Day = w.Day;
    v.Hour = w.Hour;
    v.Pressure = 1000;  // the warnings give no central pressure
    v.Wind = w.Wind;
    v.Lat = w.Lat;
    v.Lon = w.Lon;
    v.R64 = w.R64;
    v.R50 = w.R50;
    v.R34 = w.R34;
    v.HasProbs = false;
    v.MoveDir = w.MoveDir;
    v.MoveSpeed = w.MoveSpeed;
    static const QRegularExpression number(QStringLiteral("^[0-9]{2}$"));
    if (!number.match(w.StormNumberText).hasMatch() || w.Year < 1000 || w.Year > 9999)
        return Failed(reporter, head + QStringLiteral("..Error is StormNumber"), r);
    const QString fileName =
        QStringLiteral("T") + w.StormNumberText + '_' + QString::number(w.Year) + QStringLiteral(".stm");
    if (appDir.isEmpty() || !QFileInfo(appDir).isDir())
        return Failed(reporter, head + appDir + QStringLiteral("..Error is the program folder is missing"), r);
    const QString folder = BasinDataDir(appDir, 4);
    const QString path = StormFilePathIn(folder, fileName);
    if (path.isEmpty())
        return Failed(reporter, head + folder + fileName + QStringLiteral("..Error is "), r);
    // Every value must fit its position before the storm file is touched.
    QString what;
    const std::optional<QByteArray> line = EncodeDecodedLine(v, &what);
    if (!line)
        return Failed(reporter,
                      head + path + QStringLiteral("..Error is the ") + what + QStringLiteral(" cannot be stored"), r);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return Failed(reporter, head + path + QStringLiteral("..Error is the folder cannot be made"), r);
    QString why;
    if (!MergeDecodedLine(path, w.StormName, *line, NameLineRule::Replace, &why))
        return Failed(reporter, head + path + QStringLiteral("..Error is ") + why, r);

    reporter.Message(QStringLiteral(" Datafile ") + path + QStringLiteral(" for ") + w.StormName +
                         QStringLiteral(" Advisory # ") + w.WarnNumberText + QStringLiteral(" created "),
                     MsgIcon::Information);
    r.Status = DecodeStatus::Written;
    r.AdvyKind = v.Kind;
    r.AdvyNumber = v.AdvyNumber;
    r.StormFile = path;
    r.Basin = 4;
    return r;
}

DecodeResult DecodeJTWCWarning(const QString& appDir, const QString& path, Reporter& reporter)
{
    QString shown;
    std::optional<DecodedWarning> w = ReadJTWCWarning(path, reporter, &shown);
    if (!w) {
        DecodeResult r;
        r.Status = shown.isEmpty() ? DecodeStatus::NotDecoded : DecodeStatus::Failed;
        r.Message = shown;
        return r;
    }
    return StoreDecodedWarning(appDir, std::move(*w), reporter);
}
