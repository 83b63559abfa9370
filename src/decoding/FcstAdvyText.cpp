// The forecast/advisory product: the centre's bulletin of position,
// movement, winds, wind radii and forecast points, in UTC only.

#include <array>

#include "core/AdvyRec.h"
#include "core/CoreState.h"
#include "decoding/TextProductFormat.h"
#include "decoding/TextProductTemplate.h"
#include "decoding/TextProducts.h"

namespace {

// Hours after the advisory time of the valid times of points 1..7 (the
// advisory is issued three hours after its synoptic time).
constexpr std::array<int, kAdvyPointCount> kValidHours{0, 9, 21, 33, 45, 69, 93, 117};

// Here 0 is a real code, [00] being the advisory number, so text that is no code has to give -1
// and not 0.
int CodeNumber(const QString& code)
{
    if (code.size() != 4 || code[0] != QLatin1Char('[') || code[3] != QLatin1Char(']') || !code[1].isDigit() ||
        !code[2].isDigit())
        return -1;
    return code.mid(1, 2).toInt();
}

// Values one code leaves behind for later ones. Threshold is the wind of the point being written
// and decides which radii are printed; Quadrants are the four texts of the latest radii call. Both
// make the order of codes in the template matter.
struct FcstCarried {
    float Threshold = 0.0f;
    std::array<QString, 4> Quadrants{};
};

}  // namespace

bool WriteFcstAdvyText(CoreState& core, Reporter& reporter)
{
    // Lives outside the lambda, so it is not reset between calls: a record starts with what the
    // previous one left until its own wind and radii codes overwrite it.
    FcstCarried carried;
    const TextProductSpec spec{QStringLiteral("FcstTemp.txt"), kProductTemplateMaxLines,
                               QStringLiteral("FcstAdvy.txt")};
    return RunTextProduct(
        core, reporter, spec, [&](int i, const QStringList& templ, TextProductRun& run) -> std::optional<bool> {
            const AdvyRec& rec = core.AdvyRecs[static_cast<size_t>(i)];
            if (rec.AdvyKind != 1)
                return std::nullopt;
            QString yearText;
            const QDateTime t0 = AdvisoryUtcTime(rec, yearText);
            core.Time.StormYearText = yearText;
            if (!t0.isValid())
                return false;
            // Points +96 h and +120 h the advisory leaves out repeat +72 h.
            std::array<AdvyPointRec, kAdvyPointCount> pts = rec.Points;
            // Each field is tested on its own, so a point with a position but no wind keeps the
            // position and takes only the +72 h wind. A 0 counts as left out, for longitude as
            // well. Only the copy in pts changes, never the record in core.
            for (int k = 6; k <= 7; ++k) {
                if (pts[k].Lat == 0.0f)
                    pts[k].Lat = pts[5].Lat;
                if (pts[k].Lon == 0.0f)
                    pts[k].Lon = pts[5].Lon;
                if (pts[k].MaxWind == 0)
                    pts[k].MaxWind = pts[5].MaxWind;
            }
            // Negative hours work too and step back over midnight, which the codes [23] and [24]
            // use.
            auto dayOf = [&](int hours) { return DayOfMonthText(t0.addSecs(3600LL * hours).date()); };
            auto hourOf = [&](int hours) { return ZTimeText(t0.addSecs(3600LL * hours).time().hour()); };
            // One line of wind radii for a wind speed, or "NONE" when the point's wind is below
            // that speed. With a Threshold of 60 the 64 kt line is "NONE" while the 50 kt and 34
            // kt lines are written; a wind equal to the speed still counts. Threshold must already
            // belong to the same point.
            auto radii = [&](const std::array<int16_t, 4>& r, int speed) {
                static const std::array<const char*, 4> quad{"NE ", "SE ", "SW ", "NW."};
                QString value = QString::number(speed) + QStringLiteral(" KT.......");
                for (size_t q = 0; q < 4; ++q) {
                    // Filled before the comparison below, so Quadrants change even when the result
                    // is "NONE", and a later [22] sees these values.
                    carried.Quadrants[q] = NumberField(r[q], 3);
                    value += carried.Quadrants[q] + QLatin1String(quad[q]);
                }
                return carried.Threshold < speed ? QStringLiteral("NONE") : value;
            };
            // Every phrase gets the same opening words, and '|' joins them into the one value a
            // code can return. No phrases at all is a normal "NONE"; nullopt is passed on only
            // when WatchWarningPhrases itself fails.
            auto warnings = [&](int type, const char* start) -> std::optional<QString> {
                const std::optional<QStringList> phrases = WatchWarningPhrases(rec, type, core.Tables, run);
                if (!phrases)
                    return std::nullopt;
                if (phrases->isEmpty())
                    return QStringLiteral("NONE");
                QStringList parts;
                for (const QString& p : *phrases)
                    parts.append(QLatin1String(start) + p);
                return parts.join(QLatin1Char('|'));
            };
            // Set by the table and read after each expansion. It keeps this failure apart from the
            // nullopt that stands for an unknown code.
            bool tooManyPhrases = false;
            // The nine codes of a forecast point 1..5 (+12 h .. +72 h).
            auto pointCode = [&](int point, int k) -> QString {
                const AdvyPointRec& p = pts[static_cast<size_t>(point)];
                const int h = kValidHours[static_cast<size_t>(point)];
                switch (k) {
                    case 0:
                        return dayOf(h);
                    case 1:
                        return hourOf(h);
                    case 2:
                        return LatCodeValue(p.Lat, run);
                    case 3:
                        return LonCodeValue(p.Lon, run);
                    case 4:
                        return NumberField(p.MaxWind, 3);
                    case 5:
                        // The gust code also sets the wind that the three radii codes after it
                        // compare with. Were a radii code expanded before it, the comparison would
                        // use the wind of an earlier point.
                        carried.Threshold = p.MaxWind;
                        return NumberField(GustKt(p.MaxWind), 3);
                    case 6:
                        return radii(p.R64, 64);
                    case 7:
                        return radii(p.R50, 50);
                    default:
                        return radii(p.R34, 34);
                }
            };
            // The six codes of points 6 and 7 (+96 h, +120 h).
            auto outlookCode = [&](int point, int k) -> QString {
                const AdvyPointRec& p = pts[static_cast<size_t>(point)];
                const int h = kValidHours[static_cast<size_t>(point)];
                switch (k) {
                    case 0:
                        return dayOf(h);
                    case 1:
                        return hourOf(h);
                    case 2:
                        return LatCodeValue(p.Lat, run);
                    case 3:
                        return LonCodeValue(p.Lon, run);
                    case 4:
                        // In these shorter groups the wind code, not the gust code, sets the
                        // carried wind.
                        carried.Threshold = p.MaxWind;
                        return NumberField(p.MaxWind, 3);
                    default:
                        // Works from the carried wind and not from p, so the wind code of the same
                        // point has to be expanded first.
                        return NumberField(GustKt(static_cast<int>(carried.Threshold)), 3);
                }
            };
            const TextProductCodeTable table = [&](const QString& code) -> std::optional<QString> {
                const int n = CodeNumber(code);
                const AdvyPointRec& now = pts[0];
                auto typeWord = [&](bool longDepression) {
                    const QString w = StormTypeWord(rec.StormType, longDepression);
                    if (!w.isEmpty())
                        run.TypeWord = w;
                    return run.TypeWord;
                };
                // Only the four watch and warning cases leave the switch through break with w set;
                // the other cases return directly. The test after the switch therefore concerns
                // those four alone.
                std::optional<QString> w;
                switch (n) {
                    case 0:
                        return NumberField(rec.AdvyNumber, 2);
                    case 1:
                        return ZTimeText(rec.AdvyHour);
                    case 2:
                        return DayOfWeekWord(t0.date());
                    case 3:
                        return MonthWord(t0.date().month());
                    case 4:
                        return DayOfMonthText(t0.date());
                    case 5:
                        return ProductNumberText(t0.date().year()).right(4);
                    case 6:
                        w = warnings(1, "HURRICANE WARNING IN EFFECT ");
                        break;
                    case 7:
                        w = warnings(2, "HURRICANE WATCH IN EFFECT ");
                        break;
                    case 8:
                        w = warnings(3, "TROPICAL STORM WARNING IN EFFECT ");
                        break;
                    case 9:
                        w = warnings(4, "TROPICAL STORM WATCH IN EFFECT ");
                        break;
                    case 10:
                        return typeWord(false);
                    case 11:
                        return LatCodeValue(now.Lat, run);
                    case 12:
                        return LonCodeValue(now.Lon, run);
                    case 13:
                        return MovementBearing(core, i, run);
                    case 14:
                        // Nothing in this switch assigns run.Bearing directly, so it must be in
                        // run before this code is expanded.
                        return NumberField(run.Bearing, 3);
                    case 15: {
                        const std::optional<int> kt = AdvisorySpeedKt(rec);
                        // Without a speed a single blank is printed; otherwise the last two
                        // characters of the number are kept.
                        return kt ? ProductNumberText(*kt).right(2) : QStringLiteral(" ");
                    }
                    case 16:
                        return NumberField(rec.Pressure, 4);
                    case 17:
                        return NumberField(now.MaxWind, 3);
                    case 18:
                        // As in pointCode, the gust code sets the wind for the radii codes [19] to
                        // [21] and for [22].
                        carried.Threshold = now.MaxWind;
                        return NumberField(GustKt(now.MaxWind), 3);
                    case 19:
                        return radii(now.R64, 64);
                    case 20:
                        return radii(now.R50, 50);
                    case 21:
                        return radii(now.R34, 34);
                    case 22: {
                        // Otherwise repeats the quadrants of the latest radii call, which are the
                        // 34 kt ones when [21] is the last radii code before it. A carried wind of
                        // 30 gives "NONE", one of 35 the four radii.
                        if (carried.Threshold < 35)
                            return QStringLiteral("NONE");
                        return carried.Quadrants[0] + QStringLiteral("NE ") + carried.Quadrants[1] +
                               QStringLiteral("SE ") + carried.Quadrants[2] + QStringLiteral("SW ") +
                               carried.Quadrants[3] + QStringLiteral("NW.");
                    }
                    case 23:
                        // Three hours before the advisory: 09 h gives 06 h, and 01 h on the 1st
                        // gives 22 h on the last day of the month before.
                        return dayOf(-3);
                    case 24:
                        return hourOf(-3);
                    case 25:
                        // Halfway between the present and the previous position. With now at 25.0
                        // and PrevLat at 24.0 it is 25.0 + (-1.0) / 2 = 24.5. PrevLat and PrevLon
                        // are not set in this function and must be in run by then.
                        return LatCodeValue(now.Lat + (run.PrevLat - now.Lat) / 2.0f, run);
                    case 26:
                        return LonCodeValue(now.Lon + (run.PrevLon - now.Lon) / 2.0f, run);
                    case 84:
                        return dayOf(6);
                    case 85:
                        return hourOf(6);
                    case 86:
                        return typeWord(true);
                    case 87:
                        return rec.StormName.trimmed().toUpper();
                    default:
                        // Nine codes for each of points 1 to 5: [50] gives 23, so point 3 and k 5,
                        // the gust at +33 h. The last one, [71], is k 8 of point 5.
                        if (n >= 27 && n <= 71)
                            return pointCode(1 + (n - 27) / 9, (n - 27) % 9);
                        // Six codes for each of points 6 and 7: [81] gives 9, so point 7 and k 3,
                        // its longitude.
                        if (n >= 72 && n <= 83)
                            return outlookCode(6 + (n - 72) / 6, (n - 72) % 6);
                        return std::nullopt;
                }
                if (!w) {
                    // The empty text lets the expansion of this line finish; the loop below then
                    // sees the flag and gives up the record.
                    tooManyPhrases = true;
                    return QString();
                }
                return w;
            };
            for (const QString& templateLine : templ) {
                QString line = templateLine;
                if (!ExpandTemplateLine(line, table, run) || tooManyPhrases)
                    return false;
                // Read after ExpandTemplateLine has been given run, so that it belongs to the
                // present line.
                const QString& g = run.GoverningCode;
                const bool watchLine = g == QLatin1String("[06]") || g == QLatin1String("[07]") ||
                                       g == QLatin1String("[08]") || g == QLatin1String("[09]");
                if (!IsNoneLine(line)) {
                    // One template line can add several output lines, so the growth of run.Out is
                    // counted and not the template line.
                    const qsizetype before = run.Out.size();
                    WriteSplitLine(line, run.Out);
                    if (watchLine)
                        run.SeparatorCount = static_cast<int16_t>(run.SeparatorCount + (run.Out.size() - before));
                }
                // [09] closes the group of four. If [06] wrote one line, [08] two and the others
                // none, the count is 3 and one separator line follows. The test stands outside the
                // block above because the [09] line may itself be dropped. Clearing the count
                // keeps a later [09] from adding a second separator for the same lines.
                if (g == QLatin1String("[09]") && run.SeparatorCount > 0) {
                    run.Out.append(QStringLiteral("  "));
                    run.SeparatorCount = 0;
                }
            }
            return true;
        });
}
