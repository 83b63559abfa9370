/*
 * Turns the UTC date and hour stamped on a gage series into arrays of local-time hour labels, and
 * words the error messages of the gage code. GetGageTimes cuts the stamp by column, refreshes the
 * zone offsets held in TimeBase, then calls GageTimeLabel once for each hour of both series. The
 * labels are built in a local copy that replaces the caller's only at the end, so a bad stamp
 * leaves the old labels in place.
 */
#include "hydro/GageTimeLabels.h"

#include <optional>

#include <QDateTime>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/TimeBase.h"

namespace {

// Pads to two digits, 8 -> "08", which keeps the label parts at fixed places for callers that cut
// them by position.
QString Two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A whole number of a fixed-place field: only digits count ("08" -> 8); a
// field with anything else is not a number.
std::optional<int> FieldNumber(const QString& field)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Signs and decimal points are refused too, so "-1" is no number while " 8" is 8 after the
    // trim.
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return t.toInt();
}

}  // namespace

GageTimeLabels MakeGageTimeLabels(GageStampKind kind)
{
    GageTimeLabels l;
    const bool river = kind == GageStampKind::River;
    // Both end hours are included: 36 hours back plus the stamp's own hour make 37.
    l.ObsHourLabels.assign(river ? 37 : 49, QString());
    l.FcstHourLabels.assign(river ? 121 : 169, QString());
    return l;
}

QString GageZoneLetter(int timeZoneCode, const QString& userLabel)
{
    // The first letter of each zone's own label; the islands of zones 8-10
    // keep theirs (Samoa, Marshall Islands, Chamorro), not the Pacific's.
    static const char kLetters[] = "AECMPHASMC";
    // The table is indexed from 0 and the codes from 1, so code 5 takes index 4, "P".
    if (timeZoneCode >= 1 && timeZoneCode <= 10)
        return QString(QLatin1Char(kLetters[timeZoneCode - 1]));
    if (timeZoneCode == 11)
        return userLabel.left(1);
    return {};
}

QString GageTimeLabel(const QDateTime& utc, int stdOffset, int dstOffset, const QString& letter)
{
    const std::optional<int16_t> dst = IsStandardOrDaylight(utc);
    if (!dst)
        return {};
    // The whole date and time are shifted, so day, month and year roll over: 01/01 03 UTC at
    // offset -5 becomes "123122" plus a blank and the letter.
    const QDateTime local = utc.addSecs(3600LL * (*dst ? dstOffset : stdOffset));
    return Two(local.date().month()) + Two(local.date().day()) + Two(local.time().hour()) + QLatin1Char(' ') + letter;
}

bool GetGageTimes(const QString& stamp, GageStampKind kind, int timeZoneCode, int userOffset, const QString& userLabel,
                  int currentYear, TimeBase& time, GageTimeLabels& labels, Reporter& reporter)
{
    const bool river = kind == GageStampKind::River;
    const std::optional<int> month = FieldNumber(stamp.mid(0, 2));
    const std::optional<int> day = FieldNumber(stamp.mid(3, 2));
    const std::optional<int> year = river ? std::optional<int>(currentYear) : FieldNumber(stamp.mid(6, 4));
    // An unreadable field or an impossible day, such as 02/29 in a common year, leaves an invalid
    // date that is reported further down.
    const QDate base = (month && day && year) ? QDate(*year, *month, *day) : QDate();

    // The zone offsets are refreshed before the stamp is read, as the graph
    // relies on them even when the labels fail.
    if (const std::optional<TimeZoneInfo> zone = TimeZoneRow(timeZoneCode, userOffset, userLabel)) {
        time.TZStdOffset = zone->StdOffset;
        time.TZDstOffset = zone->DstOffset;
    }
    if (!base.isValid()) {
        ReportGageError(reporter, 13, QStringLiteral("Type mismatch"), QStringLiteral("GetGageTimes"));
        return false;
    }
    const QString letter = GageZoneLetter(timeZoneCode, userLabel);
    const int hour = static_cast<int>(LegacyVal(stamp.right(2)));
    // The hour is added as seconds and not put into QTime, so an hour of 24 rolls to the next day.
    const QDateTime origin = QDateTime(base, QTime(0, 0), Qt::UTC).addSecs(3600LL * hour);

    GageTimeLabels out = MakeGageTimeLabels(kind);
    // Only the river's observed series runs backwards; forecasts run forward for both kinds.
    const int obsSign = river ? -1 : 1;
    for (size_t k = 0; k < out.ObsHourLabels.size(); ++k)
        out.ObsHourLabels[k] = GageTimeLabel(origin.addSecs(3600LL * obsSign * static_cast<int>(k)), time.TZStdOffset,
                                             time.TZDstOffset, letter);
    for (size_t k = 0; k < out.FcstHourLabels.size(); ++k)
        out.FcstHourLabels[k] =
            GageTimeLabel(origin.addSecs(3600LL * static_cast<int>(k)), time.TZStdOffset, time.TZDstOffset, letter);
    labels = std::move(out);
    return true;
}

QString FormatGageError(int errNumber, const QString& description, const QString& procedure)
{
    // The two texts go in with one arg call, which fills both places in a single pass, so a "%3"
    // inside the description is not taken for a placeholder.
    return QStringLiteral("Error # %1  %2\nwas generated in %3").arg(errNumber).arg(description, procedure);
}

void ReportGageError(Reporter& reporter, int errNumber, const QString& description, const QString& procedure)
{
    reporter.Message(FormatGageError(errNumber, description, procedure), MsgIcon::Critical);
}
