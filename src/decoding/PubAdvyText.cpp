// The public advisory product: position, movement and winds in miles and
// kilometres per hour, the watch/warning sentences, pressure in inches and
// the time of the next advisory, local times with the zone label.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/AdvyRec.h"
#include "core/CoreState.h"
#include "core/NumberText.h"
#include "decoding/TextProductFormat.h"
#include "decoding/TextProductTemplate.h"
#include "decoding/TextProducts.h"

namespace {

// Turns "[25]" into 25 and anything not of that exact form into -1. It serves the code table and
// also the layout rules at the end, which ask which code governed a line.
int CodeNumber(const QString& code)
{
    if (code.size() != 4 || code[0] != QLatin1Char('[') || code[3] != QLatin1Char(']') || !code[1].isDigit() ||
        !code[2].isDigit())
        return -1;
    return code.mid(1, 2).toInt();
}

// Unit factors of the product: radii are nautical miles, winds and speeds
// knots; the public reads statute miles and kilometres. Both units come from
// the knots, as the centre converts them: through the rounded miles per
// hour the kilometres would come out up to 5 km/h off.
constexpr double kNmToMiles = 1.1508;
// Applied to the knots directly: 100 kt is 185.2, given as 185 km/h, next to 115.08, given as 115
// mph.
constexpr double kNmToKm = 1.852;

// Values that one template code leaves for a later one: [15] sets the speed for [16], [29] the
// warning count for [30] to [32], and [25] or [29] the flag that [24] reads. The template must
// therefore name them in that order.
struct PubCarried {
    bool WatchWarningFlag = false;
    int WarningCount = 0;
    // Kilometres per hour of the speed [15] gave; none when the advisory
    // has no speed to give.
    std::optional<int> SpeedKmh;
};

// A whole speed in at least two columns, never cut: " 7", "14", "102".
QString SpeedField(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char(' '));
}

// Inches of mercury always with two decimals, as the bulletins write them:
// "27.70", "29.50".
QString PressureInches(int mb)
{
    // A linear conversion with 1020 mb at 30.12 inches and 0.0295 inch for each millibar. For 950
    // mb it is 30.12 - 70 * 0.0295 = 28.055, which the rounding below turns into "28.06".
    const double inches = 30.12 - (1020 - mb) * 0.0295;
    // Two decimals, a half away from zero; the allowance keeps 28.055 (held
    // as 28.05499...) rounding up like the decimal it stands for.
    const double cents = std::round(inches * 100.0 + (inches >= 0 ? 1e-7 : -1e-7));
    return (QStringLiteral("   ") + QString::number(cents / 100.0, 'f', 2)).right(5);
}

}  // namespace

bool WritePubAdvyText(CoreState& core, Reporter& reporter)
{
    PubCarried carried;
    const TextProductSpec spec{QStringLiteral("PubTemp.txt"), kProductTemplateMaxLines, QStringLiteral("PubAdvy.txt")};
    return RunTextProduct(
        core, reporter, spec, [&](int i, const QStringList& templ, TextProductRun& run) -> std::optional<bool> {
            const AdvyRec& rec = core.AdvyRecs[static_cast<size_t>(i)];
            QString yearText;
            const QDateTime t0 = AdvisoryUtcTime(rec, yearText);
            core.Time.StormYearText = yearText;
            const QDateTime l0 = AdvisoryLocalTime(t0, core);
            // Both times are checked before any text is built, since the hours, dates and zone
            // label of the whole bulletin hang on them.
            if (!t0.isValid() || !l0.isValid())
                return false;
            const QString zone = core.Time.HourlyTZLabel[1];
            const QString p0 = LocalTimePhrase(l0.time().hour());
            // The added hours may cross midnight: from 2300 the six-hour time is 0500 and the
            // three-hour time 0200. The phrases carry the hour without a day.
            const QString p6 = LocalTimePhrase(l0.addSecs(6 * 3600).time().hour());
            const QString p3 = LocalTimePhrase(l0.addSecs(3 * 3600).time().hour());
            // Cleared for each advisory, so that a watch or warning of one does not announce an
            // intermediate advisory for another.
            carried.WatchWarningFlag = false;
            bool tooManyPhrases = false;
            const AdvyPointRec& now = rec.Points[0];

            // Fetches the phrases of one type: 1 hurricane warning, 2 hurricane watch, 3 tropical
            // storm warning, 4 tropical storm watch. A refusal is noted in tooManyPhrases and
            // answered with an empty list, because the code table can hand back only text or
            // nullopt; the line loop then ends the product.
            auto phrases = [&](int type) -> QStringList {
                const std::optional<QStringList> p = WatchWarningPhrases(rec, type, core.Tables, run);
                if (!p) {
                    tooManyPhrases = true;
                    return {};
                }
                if (!p->isEmpty())
                    carried.WatchWarningFlag = true;
                return *p;
            };
            auto extent = [&](const std::array<int16_t, 4>& r, const char* start) -> QString {
                // The largest of the four radii speaks for the whole storm, as the sentence says
                // "up to". When none is above zero the text is empty and SeparatorCount stays as
                // it was, so no spacer line is asked for.
                const int largest = *std::max_element(r.begin(), r.end());
                if (largest <= 0)
                    return {};
                run.SeparatorCount = 1;
                // Extents are given to the nearest 5 miles and 5 km, as the
                // centre gives them: 90 nm "105 MILES...165 KM".
                return QLatin1String(start) + ProductNumberText(RoundToFive(largest * kNmToMiles)) +
                       QStringLiteral(" MILES...") + ProductNumberText(RoundToFive(largest * kNmToKm)) +
                       QStringLiteral(" KM FROM THE CENTER.");
            };
            // Gives its text only while a warning is counted. WarningCount comes from [29], so
            // [30] to [32] depend on that code having been expanded before them.
            auto warnedParagraph = [&](const QString& text) -> QString {
                if (carried.WarningCount <= 0)
                    return {};
                run.SeparatorCount = 1;
                return text;
            };
            const QString name = rec.StormName.trimmed().toUpper();

            const TextProductCodeTable table = [&](const QString& code) -> std::optional<QString> {
                switch (CodeNumber(code)) {
                    case 1: {
                        const QString w = StormTypeWord(rec.StormType, false);
                        if (!w.isEmpty())
                            run.TypeWord = w;
                        return run.TypeWord;
                    }
                    case 2:
                        return name;
                    case 3: {
                        const QString number = ProductNumberText(rec.AdvyNumber).right(2);
                        // Kinds 0 and 1 are worded as complete advisories. A higher kind keeps the
                        // number and adds the letter, as in "INTERMEDIATE ADVISORY NUMBER 12A".
                        if (rec.AdvyKind <= 1)
                            return QStringLiteral("ADVISORY NUMBER ") + number;
                        return QStringLiteral("INTERMEDIATE ADVISORY NUMBER ") + number + QStringLiteral("A");
                    }
                    case 4:
                        return p0;
                    case 5:
                        return zone;
                    case 6:
                        return DayOfWeekWord(l0.date());
                    case 7:
                        return MonthWord(l0.date().month());
                    case 8:
                        return DayOfMonthText(l0.date());
                    case 9:
                        return ProductNumberText(l0.date().year()).right(4);
                    case 11:
                        return ZTimeText(rec.AdvyHour);
                    case 12:
                        return LatCodeValue(now.Lat, run);
                    case 13:
                        return LonCodeValue(now.Lon, run);
                    case 14:
                        return MovementBearing(core, i, run);
                    case 15: {
                        // The speed the forecast/advisory stated, in the
                        // units of the public: 7 kt is 8 mph and 13 km/h.
                        const std::optional<int> kt = AdvisorySpeedKt(rec);
                        // The reset matters as much as the blank: without it [16] would print the
                        // kilometres of an earlier speed beside an empty miles field.
                        if (!kt) {
                            carried.SpeedKmh.reset();
                            return QStringLiteral(" ");
                        }
                        // Kept as a number for [16] and computed from the knots, not from the
                        // miles returned below: 10 kt gives 18.52, so 19 km/h, and 11.508, so 12
                        // mph.
                        carried.SpeedKmh = static_cast<int>(RoundHalfEven(*kt * kNmToKm));
                        return SpeedField(static_cast<int>(RoundHalfEven(*kt * kNmToMiles)));
                    }
                    case 16:
                        return carried.SpeedKmh ? SpeedField(*carried.SpeedKmh) : QStringLiteral(" ");
                    case 17:
                        return NumberField(RoundToFive(now.MaxWind * kNmToMiles), 3);
                    case 18:
                        return NumberField(RoundToFive(now.MaxWind * kNmToKm), 3);
                    case 19: {
                        // Compares the first forecast point with the present wind, both in knots
                        // and before rounding to five, so even a change of 1 kt counts as
                        // strengthening or weakening.
                        const int change = rec.Points[1].MaxWind - now.MaxWind;
                        if (change > 0)
                            return QStringLiteral("SOME STRENGTHENING");
                        if (change < 0)
                            return QStringLiteral("SOME WEAKENING");
                        return QStringLiteral("NO CHANGE IN STRENGTH");
                    }
                    case 20:
                        return extent(now.R64, "HURRICANE FORCE WINDS EXTEND OUTWARD UP TO");
                    case 21:
                        return extent(now.R34, "TROPICAL STORM FORCE WINDS EXTEND OUTWARD UP TO");
                    case 22:
                        return NumberField(rec.Pressure, 4);
                    case 23:
                        return PressureInches(rec.Pressure);
                    case 24: {
                        const QString by = QStringLiteral(" WILL BE ISSUED BY THE NATIONAL HURRICANE CENTER AT ");
                        // Picks the wording from the kind and from WatchWarningFlag, which is
                        // complete only after [25] or [29]. For a kind 1 advisory at 0500, no
                        // watch or warning gives the next advisory at 1100; otherwise an
                        // intermediate one at 0800 comes first and the complete one at 1100. Other
                        // kinds name the three-hour time alone.
                        if (rec.AdvyKind == 1 && !carried.WatchWarningFlag)
                            return QStringLiteral("THE NEXT ADVISORY") + by + p6 + ' ' + zone;
                        if (rec.AdvyKind == 1)
                            return QStringLiteral("AN INTERMEDIATE ADVISORY") + by + p3 + ' ' + zone +
                                   QStringLiteral(" FOLLOWED BY THE NEXT COMPLETE ADVISORY AT ") + p6 + ' ' + zone;
                        return QStringLiteral("THE NEXT ADVISORY") + by + p3 + ' ' + zone;
                    }
                    case 25: {
                        // The order must follow the type numbers used by phrases, since type t
                        // takes entry t - 1.
                        static const std::array<const char*, 4> starts{
                            "A HURRICANE WARNING IS IN EFFECT ", "A HURRICANE WATCH IS IN EFFECT ",
                            "A TROPICAL STORM WARNING IS IN EFFECT ", "A TROPICAL STORM WATCH IS IN EFFECT "};
                        QString value;
                        for (int t = 1; t <= 4; ++t) {
                            const QStringList p = phrases(t);
                            if (p.isEmpty())
                                continue;
                            // Each type becomes one sentence with its coasts joined by " AND ";
                            // the blanks after the period part it from the sentence of the next
                            // type.
                            value += QLatin1String(starts[static_cast<size_t>(t - 1)]) +
                                     p.join(QStringLiteral(" AND ")) + QStringLiteral(".   ");
                        }
                        // "NONE" is a signal to the line loop as well as a text: a line that
                        // IsNoneLine recognises is not written. SeparatorCount is left alone, so
                        // no spacer is asked for here.
                        if (value.isEmpty())
                            return QStringLiteral("NONE");
                        run.SeparatorCount = 1;
                        return value;
                    }
                    case 29:
                        // Counts warnings of both strengths and leaves out the watches, types 2
                        // and 4. Two hurricane and one tropical storm warning phrases make 3;
                        // watches alone make 0 and silence this paragraph and the later ones.
                        carried.WarningCount = int(phrases(1).size() + phrases(3).size());
                        return warnedParagraph(QStringLiteral(
                            "STORM SURGE FLOODING OF ___ TO ___ FEET ABOVE NORMAL TIDE LEVELS...ALONG WITH EXTREMELY "
                            "LARGE "
                            "AND DANGEROUS BATTERING WAVES...IS EXPECTED NEAR AND TO THE NORTHEAST OF WHERE THE CENTER "
                            "CROSSES THE COAST."));
                    case 30:
                        return warnedParagraph(
                            QStringLiteral(
                                "STORM TOTAL RAINFALLS OF __ TO __ INCHES...WITH LOCALLY HIGHER AMOUNTS...ARE "
                                "LIKELY IN ASSOCIATION WITH ") +
                            name + QStringLiteral("."));
                    case 31:
                        return warnedParagraph(
                            QStringLiteral("THERE IS A THREAT OF ISOLATED TORNADOES OVER _________________."));
                    case 32:
                        return warnedParagraph(
                            QStringLiteral("THE CENTER OF ") + name +
                            QStringLiteral(" IS LIKELY TO MAKE LANDFALL ON THE __________COAST ON __________."));
                    default:
                        return std::nullopt;
                }
            };
            for (const QString& templateLine : templ) {
                // Starts at zero for each line, as the table functions raise it while the line is
                // expanded and it must speak for that line alone.
                run.SeparatorCount = 0;
                QString line = templateLine;
                // tooManyPhrases can be tested only after the expansion, which is what calls
                // phrases. The product then fails before the incomplete line is written.
                if (!ExpandTemplateLine(line, table, run) || tooManyPhrases)
                    return false;
                const QString& g = run.GoverningCode;
                auto governedBy = [&](std::initializer_list<int> codes) {
                    const int n = CodeNumber(g);
                    return std::find(codes.begin(), codes.end(), n) != codes.end();
                };
                if (!IsNoneLine(line) && !line.isEmpty()) {
                    // The text is wrapped here, after expansion, because its length depends on the
                    // number of coasts and on the names put in.
                    WriteWrappedLine(line, true, run.Out);
                    if (governedBy({25, 26, 27, 28}))
                        ++run.SeparatorCount;
                }
                // The spacer needs three things: a line with text, a governing code from this list
                // and a count above zero. A radius sentence from [20] sets the count to 1 and gets
                // a spacer; with no radius the extent is empty and adds no request of its own.
                if (!line.trimmed().isEmpty() && governedBy({9, 20, 21, 25, 29, 30, 31}) && run.SeparatorCount > 0) {
                    run.Out.append(QStringLiteral("  "));
                    run.SeparatorCount = 0;
                }
            }
            return true;
        });
}
