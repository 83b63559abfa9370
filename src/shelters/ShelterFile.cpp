#include "shelters/ShelterFile.h"

#include <QFileInfo>

#include "core/AppPaths.h"
#include "core/LegacyText.h"
#include "core/Reporter.h"

std::vector<ShelterRec> NewShelterArray(int count)
{
    return std::vector<ShelterRec>(static_cast<size_t>(count + kShelterRoom + 1));
}

QString ShelterFilePath(const QString& appDir, const QString& fileName)
{
    return ResolveAppPath(appDir, QStringLiteral("shelters/") + fileName);
}

bool ParseShelterLines(const QStringList& lines, std::vector<ShelterRec>& shelters, int16_t& count)
{
    // First pass: every line naming a facility counts, with or without its
    // colon, so that the array is sized before anything is stored.
    int n = 0;
    for (const QString& line : lines)
        if (line.toUpper().contains(QLatin1String("FACILITY NAME")))
            ++n;
    if (n > kMaxShelters)
        return false;

    std::vector<ShelterRec> recs = NewShelterArray(n);
    int k = 0;
    for (const QString& line : lines) {
        const QString upper = line.toUpper();
        for (const ShelterFieldDef& f : ShelterFields()) {
            if (!upper.contains(QLatin1String(f.ReadKey)))
                continue;
            // The value is everything after the line's first colon, wherever
            // it stands, so a key inside another key's value fills both.
            const QString value = TrimBlanks(line.mid(line.indexOf(QLatin1Char(':')) + 1));
            if (f.Member == &ShelterRec::CountyCode || f.Member == &ShelterRec::CountyName) {
                recs[1].*f.Member = FitField(value, f.Width);
                continue;
            }
            if (f.Member == &ShelterRec::FacilityName)
                ++k;  // never beyond n: every such line was counted above
            if (f.Member == &ShelterRec::NewRegisters || f.Member == &ShelterRec::MealsThisPeriod)
                recs[static_cast<size_t>(k)].*f.Member = FitField(QStringLiteral("0"), f.Width);
            else
                recs[static_cast<size_t>(k)].*f.Member = FitField(value, f.Width);
        }
    }
    shelters = std::move(recs);
    count = static_cast<int16_t>(n);
    return true;
}

QStringList ShelterFileLines(const std::vector<ShelterRec>& shelters, int count)
{
    const ShelterRec empty;
    const ShelterRec& first = shelters.size() > 1 ? shelters[1] : empty;
    QStringList out;
    out << QStringLiteral("State/County FIPS: ") + TrimBlanks(first.CountyCode);
    out << QStringLiteral("County: ") + TrimBlanks(first.CountyName);
    const auto& fields = ShelterFields();
    for (int i = 1; i <= count && i < static_cast<int>(shelters.size()); ++i) {
        const ShelterRec& r = shelters[static_cast<size_t>(i)];
        for (size_t fi = 2; fi < fields.size(); ++fi) {
            const ShelterFieldDef& f = fields[fi];
            // The totals become the next period's previous totals.
            QString ShelterRec::*src = f.Member;
            if (src == &ShelterRec::RegistersPrevTotal)
                src = &ShelterRec::RegistersTotal;
            else if (src == &ShelterRec::MealsPrevTotal)
                src = &ShelterRec::MealsTotal;
            out << QLatin1String(f.WrittenKey) + r.*src;
        }
    }
    return out;
}

bool LoadShelterFile(SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter)
{
    const QString path = ShelterFilePath(appDir, fileName);
    auto fail = [&] {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be found or loaded"),
                         MsgIcon::Exclamation);
        return true;
    };
    if (!IsPlainFileName(fileName))
        return fail();
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return fail();
    QStringList lines;
    for (const QByteArray& l : SplitLines(*bytes))
        lines << DecodeWindows1252(l);
    std::vector<ShelterRec> recs;
    int16_t count = 0;
    if (!ParseShelterLines(lines, recs, count))
        return fail();
    state.Shelters = std::move(recs);
    state.ShelterCount = count;
    return false;
}

bool SaveShelterFile(const SheltersState& state, const QString& appDir, const QString& fileName, Reporter& reporter)
{
    const QString path = ShelterFilePath(appDir, fileName);
    auto fail = [&] {
        reporter.Message(QStringLiteral("The file ") + path + QStringLiteral(" could not be saved to disk"),
                         MsgIcon::Exclamation);
        return false;
    };
    if (!IsPlainFileName(fileName))
        return fail();
    // A read-only file stays as it is, even though a rename over it would
    // succeed in a writable folder.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return fail();
    const QStringList lines = ShelterFileLines(state.Shelters, state.ShelterCount);
    if (!WriteLegacyTextLines(path, lines))
        return fail();
    // Read back what was written: a disk that took the bytes but cannot give
    // them back counts as a failed save.
    const std::optional<QByteArray> back = ReadFileBytes(path);
    QByteArray expected;
    for (const QString& l : lines)
        expected += EncodeWindows1252(l) + "\r\n";
    if (!back || *back != expected)
        return fail();
    return true;
}
