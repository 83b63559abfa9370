// The strike-probability product: the coastal sites with a chance above one
// per cent, two to a line, with the local issue time and the time 69 hours on.

#include "core/AdvyRec.h"
#include "core/CoreState.h"
#include "core/ReferenceTables.h"
#include "decoding/TextProductFormat.h"
#include "decoding/TextProductTemplate.h"
#include "decoding/TextProducts.h"

namespace {

// Names are cut or padded to exactly this width, so the crosses and the chance stand in the same
// columns for long and short names alike.
constexpr int kSiteNameWidth = 19;
// A chance in per cent cannot exceed 100, so 101 is free to mean that the advisory came without
// probabilities. It is looked for in Probs[1], where the first site's chance would otherwise
// stand.
constexpr int16_t kNoProbabilitiesMark = 101;

int CodeNumber(const QString& code)
{
    // Exactly four characters are accepted, so "[07]" gives 7 while "[7]" and "[1a]" give -1. No
    // case of the code table is -1, so such a text ends in its default branch.
    if (code.size() != 4 || code[0] != QLatin1Char('[') || code[3] != QLatin1Char(']') || !code[1].isDigit() ||
        !code[2].isDigit())
        return -1;
    return code.mid(1, 2).toInt();
}

// "<site>X  X  X  X <pp>" per listed site, three blanks after an odd entry
// and "|" after an even one, so that the split line holds two sites.
QString SiteList(const AdvyRec& rec, const ReferenceTables& tables)
{
    // Tested before the loop, because 101 would otherwise pass the "above one" test and be printed
    // as the chance of the first site.
    if (rec.Probs[1] == kNoProbabilitiesMark)
        return {};
    QString list;
    int n = 0;
    // Probs and ProbSites share one numbering that starts at 1; both must be changed together or
    // chances land beside the wrong sites.
    for (int s = 1; s <= kProbSiteCount; ++s) {
        const int p = rec.Probs[static_cast<size_t>(s)];
        if (p <= 1)
            continue;
        // Counts listed sites, not table entries, since the pairing depends on it. With chances 5,
        // 0, 12 and 3, the 5 is followed by blanks, the 12 by a bar and the 3 by blanks again, so
        // the list may end without a bar.
        ++n;
        list += tables.ProbSites[static_cast<size_t>(s)].Name.left(kSiteNameWidth).leftJustified(kSiteNameWidth) +
                QStringLiteral("X  X  X  X ") + NumberField(p, 2) +
                (n % 2 == 1 ? QStringLiteral("   ") : QStringLiteral("|"));
    }
    return list;
}

}  // namespace

bool WriteProbsText(CoreState& core, Reporter& reporter)
{
    const TextProductSpec spec{QStringLiteral("ProbTemp.txt"), kProbTemplateMaxLines, QStringLiteral("Probs.txt")};
    return RunTextProduct(core, reporter, spec,
                          [&](int i, const QStringList& templ, TextProductRun& run) -> std::optional<bool> {
                              const AdvyRec& rec = core.AdvyRecs[static_cast<size_t>(i)];
                              // Leaves with nullopt before run.Out is touched, which keeps "no
                              // product for this advisory" apart from the false of a failure
                              // further down.
                              if (rec.AdvyKind != 1)
                                  return std::nullopt;
                              const QString sites = SiteList(rec, core.Tables);
                              // An empty list has two causes, the mark 101 or no site above one
                              // per cent, and both end the same way as a kind other than 1.
                              if (sites.isEmpty())
                                  return std::nullopt;
                              QString yearText;
                              const QDateTime t = AdvisoryUtcTime(rec, yearText);
                              core.Time.StormYearText = yearText;
                              // The offset is asked for only with a valid time. An invalid time
                              // and a missing offset thus meet in the one test below, which fails
                              // the product.
                              const std::optional<int> offset = t.isValid() ? LocalOffsetHours(t, core) : std::nullopt;
                              if (!offset)
                                  return false;
                              // One offset for both times: the bulletin states the 69-hour time in
                              // the zone of its issue time.
                              const QDateTime lt = t.addSecs(3600LL * *offset);
                              // With an issue time of 0900 UTC on the 5th and an offset of -4, lt
                              // is 0500 on the 5th; 69 hours on is 0600 UTC on the 8th, so lt69 is
                              // 0200 on the 8th.
                              const QDateTime lt69 = t.addSecs(3600LL * (69 + *offset));
                              // The table captures by reference, so it may be used only while this
                              // callback runs. Codes 4 to 9 describe the issue time and 13 to 17
                              // the later one, each taken from its own date so that a change of
                              // month or year between them comes out right.
                              const TextProductCodeTable table = [&](const QString& code) -> std::optional<QString> {
                                  switch (CodeNumber(code)) {
                                      case 1: {
                                          const QString w = StormTypeWord(rec.StormType, true);
                                          // A storm type without a word leaves the word already
                                          // held in run, so the line still gets one.
                                          if (!w.isEmpty())
                                              run.TypeWord = w;
                                          return run.TypeWord;
                                      }
                                      case 2:
                                          return rec.StormName.trimmed().toUpper();
                                      case 3:
                                          return NumberField(rec.AdvyNumber, 2);
                                      case 4:
                                          return LocalTimePhrase(lt.time().hour());
                                      case 5:
                                          return core.Time.HourlyTZLabel[1];
                                      case 6:
                                          return DayOfWeekWord(lt.date());
                                      case 7:
                                          return MonthWord(lt.date().month());
                                      case 8:
                                          return DayOfMonthText(lt.date());
                                      case 9:
                                          return ProductNumberText(lt.date().year()).right(4);
                                      case 10:
                                          return ZTimeText(rec.AdvyHour);
                                      case 11:
                                          return LatCodeValue(rec.Points[0].Lat, run);
                                      case 12:
                                          return LonCodeValue(rec.Points[0].Lon, run);
                                      case 13:
                                          return LocalTimePhrase(lt69.time().hour());
                                      case 14:
                                          return DayOfWeekWord(lt69.date());
                                      case 15:
                                          return MonthWord(lt69.date().month());
                                      case 16:
                                          return DayOfMonthText(lt69.date());
                                      case 17:
                                          return ProductNumberText(lt69.date().year()).right(4);
                                      case 18:
                                          return sites;
                                      default:
                                          return std::nullopt;
                                  }
                              };
                              for (const QString& templateLine : templ) {
                                  QString line = templateLine;
                                  if (!ExpandTemplateLine(line, table, run))
                                      return false;
                                  // The site list still holds its bars here and needs the
                                  // splitting writer; appended like other lines it would become
                                  // one long line with the bars showing.
                                  if (run.GoverningCode == QLatin1String("[18]"))
                                      WriteSplitLine(line, run.Out);
                                  else
                                      run.Out.append(line.toUpper());
                              }
                              return true;
                          });
}
