/*
 * Puts Hurricane Katrina into the core state with advisory 26 active, so that render tests start
 * from one known storm. The storm file is tried first; if it is absent, does not load or holds no
 * advisory 26 of kind 1, the advisories are built instead. For that, regular expressions read
 * advisories 1 to 25 from their texts, and the hand-written record is appended as number 26. The
 * built records reach the state only after all 25 texts have been read, so an unreadable text
 * leaves none of them behind.
 */
#include "plot/KatrinaFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Reporter.h"
#include "core/StormFile.h"
#include "support/TestSupport.h"

namespace {

// Radii left out stay zero, so a point needs only the wind fields that its strength supports.
AdvyPointRec Point(int wind, float lat, float lon, std::array<int16_t, 4> r64 = {}, std::array<int16_t, 4> r50 = {},
                   std::array<int16_t, 4> r34 = {})
{
    AdvyPointRec p;
    p.MaxWind = static_cast<int16_t>(wind);
    p.Lat = lat;
    p.Lon = lon;
    p.R64 = r64;
    p.R50 = r50;
    p.R34 = r34;
    return p;
}

int StormTypeOf(int wind)
{
    // Limits belong to the higher class: 33 kt gives 1, 34 and 63 give 2, 64 gives 3.
    return wind < 34 ? 1 : wind < 64 ? 2 : 3;
}

// The current-position fields of one advisory text; false when a field is missing.
bool ReadAdvisoryText(const QString& path, AdvyRec& r)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromLatin1(f.readAll());
    // The name is the word just before FORECAST/ADVISORY, with an optional SPECIAL skipped so that
    // it is not taken for the name.
    const QRegularExpression name(R"((\w+) (?:SPECIAL )?FORECAST/ADVISORY NUMBER\s+(\d+))");
    // From "0900Z MON AUG 29 2005" this captures 09, AUG, 29 and 2005; the minutes and weekday are
    // dropped. Multiline mode lets the anchor match at the start of a line inside the text.
    const QRegularExpression issued(R"(^(\d\d)\d\dZ \w+ (\w+) (\d+) (\d{4}))", QRegularExpression::MultilineOption);
    const QRegularExpression centre(R"(CENTER LOCATED NEAR\s+([\d.]+)N\s+([\d.]+)W)");
    const QRegularExpression wind(R"(MAX SUSTAINED WINDS\s+(\d+) KT)");
    const QRegularExpression pressure(R"(MINIMUM CENTRAL PRESSURE\s+(\d+) MB)");
    const QRegularExpression movement(R"(PRESENT MOVEMENT TOWARD .* OR\s+(\d+) DEGREES AT\s+(\d+) KT)");
    const auto mName = name.match(text);
    const auto mTime = issued.match(text);
    const auto mCentre = centre.match(text);
    const auto mWind = wind.match(text);
    // Pressure and movement are not required here; they get fallback values below.
    if (!mName.hasMatch() || !mTime.hasMatch() || !mCentre.hasMatch() || !mWind.hasMatch())
        return false;
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Padded or cut to exactly 12 characters, the same form as the literal in KatrinaAdvisory26.
    r.StormName = mName.captured(1).leftJustified(12, ' ', true);
    r.AdvyNumber = static_cast<int16_t>(mName.captured(2).toInt());
    r.AdvyKind = 1;
    r.AdvyHour = static_cast<int16_t>(mTime.captured(1).toInt());
    // The list index starts at 0, so AUG at 7 becomes month 8.
    r.AdvyMonth = static_cast<int16_t>(months.indexOf(mTime.captured(2)) + 1);
    r.AdvyDay = static_cast<int16_t>(mTime.captured(3).toInt());
    r.AdvyYear = static_cast<int16_t>(mTime.captured(4).toInt());
    r.Points[0].Lat = mCentre.captured(1).toFloat();
    // West longitude is kept as a positive number, as in the hand-written points.
    r.Points[0].Lon = mCentre.captured(2).toFloat();
    r.Points[0].MaxWind = static_cast<int16_t>(mWind.captured(1).toInt());
    r.StormType = static_cast<int16_t>(StormTypeOf(r.Points[0].MaxWind));
    const auto mP = pressure.match(text);
    r.Pressure = static_cast<int16_t>(mP.hasMatch() ? mP.captured(1).toInt() : 0);
    const auto mM = movement.match(text);
    r.MoveDir = static_cast<int16_t>(mM.hasMatch() ? mM.captured(1).toInt() : 99);
    r.MoveSpeed = static_cast<int16_t>(mM.hasMatch() ? mM.captured(2).toInt() : 99);
    return true;
}

}  // namespace

AdvyRec KatrinaAdvisory26()
{
    AdvyRec r;
    r.StormName = QStringLiteral("KATRINA     ");
    r.AdvyKind = 1;
    r.AdvyNumber = 26;
    r.StormType = 3;
    r.AdvyYear = 2005;
    r.AdvyMonth = 8;
    r.AdvyDay = 29;
    r.AdvyHour = 9;
    r.Pressure = 915;
    r.MoveDir = 360;
    r.MoveSpeed = 13;
    // Radii are passed in the order 64, 50, 34 kt and drop out as the wind falls: the 60 kt point
    // has no 64 kt radii, the 35 kt point only 34 kt ones.
    r.Points[0] = Point(130, 28.8f, 89.6f, {90, 90, 50, 80}, {110, 100, 75, 100}, {200, 200, 150, 180});
    r.Points[1] = Point(110, 30.6f, 89.6f, {90, 90, 50, 50}, {110, 100, 70, 70}, {180, 200, 150, 130});
    r.Points[2] = Point(60, 33.6f, 89.0f, {}, {40, 40, 30, 30}, {110, 140, 75, 100});
    r.Points[3] = Point(35, 36.7f, 87.2f, {}, {}, {60, 60, 0, 25});
    r.Points[4] = Point(30, 39.8f, 84.1f);
    r.Points[5] = Point(25, 45.5f, 76.5f);
    r.Points[6] = Point(25, 51.0f, 68.0f);
    // Hurricane warning Morgan City to the Alabama/Florida border, and the
    // tropical-storm warnings and hurricane watch beside it.
    r.WarnType[0] = 1;
    r.WarnType[1] = 2;
    r.WarnType[2] = 3;
    return r;
}

bool LoadKatrina(ProgramState& state, QString* why)
{
    CoreState& core = state.core;
    const QString stormFile = testsupport::SourceAppDir() + QStringLiteral("/data/K_2005.STM");
    if (QFileInfo::exists(stormFile)) {
        RecordingReporter reporter;
        if (LoadStormFile(core, stormFile, reporter).Loaded) {
            // Records are counted from 1, and the search runs backwards so that the last match
            // wins.
            for (int i = core.AdvyCount; i >= 1; --i) {
                if (core.AdvyRecs[i].AdvyNumber == 26 && core.AdvyRecs[i].AdvyKind == 1) {
                    core.ActiveAdvy = i;
                    return true;
                }
            }
        }
    }
    if (testsupport::CorpusDir().isEmpty()) {
        *why = QStringLiteral("neither appdir/data/K_2005.STM nor the advisory corpus is available");
        return false;
    }
    // One extra element, because index 0 stays unused.
    std::vector<AdvyRec> recs(kMaxAdvys + 1);
    int count = 0;
    for (int n = 1; n <= 25; ++n) {
        AdvyRec r;
        // The number is zero-padded to three digits, so 7 becomes 007.
        const QString path = testsupport::CorpusFile(
            QStringLiteral("advisories/katrina-2005/al122005.fstadv.%1.txt").arg(n, 3, 10, QLatin1Char('0')));
        if (!ReadAdvisoryText(path, r)) {
            *why = QStringLiteral("cannot read ") + path;
            return false;
        }
        recs[++count] = r;
    }
    // Number 26 lands at index 26, so index and advisory number agree in the built storm.
    recs[++count] = KatrinaAdvisory26();
    core.AdvyRecs = recs;
    core.AdvyCount = count;
    core.ActiveAdvy = count;
    core.ActiveStormFile = QStringLiteral("/fixture/K_2005.STM");
    core.ActiveBasin = 1;
    return true;
}
