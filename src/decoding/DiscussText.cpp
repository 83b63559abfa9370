// The discussion product: the template's prose with the advisory's local
// issue time and the table of forecast positions and winds, UTC valid times.

#include <array>

#include "core/AdvyRec.h"
#include "core/CoreState.h"
#include "decoding/TextProductFormat.h"
#include "decoding/TextProductTemplate.h"
#include "decoding/TextProducts.h"

namespace {

// Hours after the advisory time of the valid times of points 1..7.
constexpr std::array<int, kAdvyPointCount> kValidHours{0, 9, 21, 33, 45, 69, 93, 117};

// Number of a template code written as bracket, two digits, bracket: "[07]" gives 7. Any other
// shape gives -1, which matches no case of the table below and ends there as nullopt.
int CodeNumber(const QString& code)
{
    if (code.size() != 4 || code[0] != QLatin1Char('[') || code[3] != QLatin1Char(']') || !code[1].isDigit() ||
        !code[2].isDigit())
        return -1;
    return code.mid(1, 2).toInt();
}

}  // namespace

// The lambda has three results: nullopt for a record whose AdvyKind is not 1, false when a time is
// invalid or a template line cannot be expanded, and true once every template line has been
// handled.
bool WriteDiscussText(CoreState& core, Reporter& reporter)
{
    const TextProductSpec spec{QStringLiteral("DiscTemp.txt"), kProductTemplateMaxLines, QStringLiteral("Discuss.txt")};
    return RunTextProduct(core, reporter, spec,
                          [&](int i, const QStringList& templ, TextProductRun& run) -> std::optional<bool> {
                              const AdvyRec& rec = core.AdvyRecs[static_cast<size_t>(i)];
                              if (rec.AdvyKind != 1)
                                  return std::nullopt;
                              QString yearText;
                              const QDateTime t0 = AdvisoryUtcTime(rec, yearText);
                              // Stored before the times are checked, so core holds the new year
                              // text even when this record then fails.
                              core.Time.StormYearText = yearText;
                              const QDateTime l0 = AdvisoryLocalTime(t0, core);
                              if (!t0.isValid() || !l0.isValid())
                                  return false;
                              // Adding seconds to the full date and time carries over day and
                              // month ends by itself. With t0 at 09 h on the 29th, +9 h gives 18 h
                              // on the 29th and +21 h gives 06 h on the 30th.
                              auto dayTime = [&](int hours) {
                                  const QDateTime t = t0.addSecs(3600LL * hours);
                                  return DayOfMonthText(t.date()) + QLatin1Char('/') + ZTimeText(t.time().hour());
                              };
                              // Maps one code to its text; nullopt marks a code this product does
                              // not know. The local time l0 serves codes [04] and [06] to [09],
                              // while the forecast points use t0 in UTC.
                              const TextProductCodeTable table = [&](const QString& code) -> std::optional<QString> {
                                  const int n = CodeNumber(code);
                                  switch (n) {
                                      case 1: {
                                          const QString w = StormTypeWord(rec.StormType, false);
                                          // When the storm type has no word, the one already held
                                          // in run stays in use, so an empty word never overwrites
                                          // it.
                                          if (!w.isEmpty())
                                              run.TypeWord = w;
                                          return run.TypeWord;
                                      }
                                      case 2:
                                          return rec.StormName.trimmed().toUpper();
                                      case 3:
                                          return NumberField(rec.AdvyNumber, 2);
                                      case 4:
                                          return LocalTimePhrase(l0.time().hour());
                                      case 5:
                                          return core.Time.HourlyTZLabel[1];
                                      case 6:
                                          return DayOfWeekWord(l0.date());
                                      case 7:
                                          return MonthWord(l0.date().month());
                                      case 8:
                                          return DayOfMonthText(l0.date());
                                      case 9:
                                          return ProductNumberText(l0.date().year()).right(4);
                                      default:
                                          break;
                                  }
                                  // [10]..[41]: per point a day/time text then latitude, longitude, wind.
                                  if (n < 10 || n > 41)
                                      return std::nullopt;
                                  // Four codes per point, so the quotient picks the point and the
                                  // remainder the field. [23] gives 13, hence point 3 and
                                  // remainder 1: the latitude at +33 h. The range check above
                                  // keeps the point within 0..7, [41] being the wind of point 7.
                                  const int point = (n - 10) / 4;
                                  const AdvyPointRec& p = rec.Points[static_cast<size_t>(point)];
                                  switch ((n - 10) % 4) {
                                      case 0:
                                          return dayTime(kValidHours[static_cast<size_t>(point)]);
                                      case 1:
                                          return LatCodeValue(p.Lat, run);
                                      case 2:
                                          return LonCodeValue(p.Lon, run);
                                      default:
                                          return NumberField(p.MaxWind, 3);
                                  }
                              };
                              for (const QString& templateLine : templ) {
                                  // Expansion works on a copy because the template lines are const
                                  // here.
                                  QString line = templateLine;
                                  // One failed line fails the whole record; lines written before
                                  // it are still in run.Out at that moment.
                                  if (!ExpandTemplateLine(line, table, run))
                                      return false;
                                  // Lines that IsNoneLine picks out are left out of the product
                                  // altogether.
                                  if (!IsNoneLine(line))
                                      WriteWrappedLine(line, false, run.Out);
                              }
                              return true;
                          });
}
