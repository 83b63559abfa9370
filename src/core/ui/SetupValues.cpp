/*
 * Converts what is typed or chosen in the setup window into values to store, and builds the texts
 * its lists show. The functions keep no state of their own; results depend on the arguments alone.
 * For a custom offset the order of calls matters: the conversion limits the number only to 16
 * bits, so IsStorableCustomOffset has to approve the text first.
 */
#include "core/ui/SetupValues.h"

#include <algorithm>
#include <cmath>

#include "core/ItemReader.h"
#include "core/NumberText.h"

int16_t CustomOffsetFromText(const QString& text)
{
    return RoundToInt16(LegacyVal(text));
}

bool IsStorableCustomOffset(const QString& text)
{
    // Halves go to the even neighbour, so -14.5 and 14.5 still give -14 and 14.
    const double v = LegacyVal(text);
    // Including both half-hour ends works because the limits are even: with a limit of 13, 13.5
    // would pass and then round to 14.
    return std::isfinite(v) && v >= kMinCustomOffset - 0.5 && v <= kMaxCustomOffset + 0.5;
}

QString CustomOffsetRangeMessage()
{
    return QStringLiteral(
        "The time offset from GMT of a custom time zone must be a whole number of hours from "
        "-14 to 14 (for example -5 for 5 hours behind GMT).  Please correct it.");
}

QString CustomLabelFromText(const QString& text)
{
    return FixedWidth(text.trimmed().toUpper(), 3);
}

int ColorStepUp(double boxValue)
{
    const double v = std::clamp(boxValue, 0.0, 255.0) + 20.0;
    return static_cast<int>(RoundHalfEven(std::min(v, 255.0)));
}

int ColorStepDown(double boxValue)
{
    double v = std::clamp(boxValue, 0.0, 255.0) - 20.0;
    // Only an exact 235 is moved, which a box at 255 or above gives: 300 is clamped to 255, drops
    // to 235 and becomes 240.
    if (v == 235.0)
        v = 240.0;
    return static_cast<int>(RoundHalfEven(std::max(v, 0.0)));
}

QString BoxTextOr(const QString& text, const QString& emptyValue)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? emptyValue : t;
}

FirewallChoice FirewallFromBoxes(bool behindChosen, const QString& ipText, const QString& logonText)
{
    FirewallChoice c;
    c.BehindFirewall = behindChosen ? -1 : 0;
    c.FirewallIP = BoxTextOr(ipText, QStringLiteral("NONE"));
    c.FirewallLogon = BoxTextOr(logonText, QStringLiteral("NONE"));
    // An empty address has become NONE by now, so it also overrides the chosen button; the logon
    // text is kept.
    if (c.FirewallIP.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        c.BehindFirewall = 0;
    return c;
}

QString StateEntryText(const QString& stateName, int count)
{
    return TrimRight(stateName) + QStringLiteral(" (") + SignedNumText(count) + QLatin1Char(')');
}

QString CountyItemText(const CountyRec& county, bool facilitiesLoaded)
{
    const QString code = TrimRight(county.CountyCode);
    // A code without leading digits in its last three characters counts as part 0, an ordinary
    // county.
    const int part = static_cast<int>(LegacyVal(code.right(3)));
    if (!facilitiesLoaded)
        return part >= 500 ? QString() : county.CountyName;
    if ((county.StateIdx == 8 || county.StateIdx == 10) && part < 500)
        return TrimRight(county.CountyName) + QStringLiteral(" County");
    return county.CountyName;
}

int AlertCountyIndexFor(const std::vector<CountyRec>& counties, const std::vector<StateRec>& states,
                        const QString& stateCode, const QString& name)
{
    int found = -1;
    const QString wantName = TrimRight(name).toUpper();
    for (int i = 0; i < static_cast<int>(counties.size()); ++i) {
        const int s = counties[i].StateIdx;
        if (s < 0 || s >= static_cast<int>(states.size()))
            continue;
        // The state code must match exactly, case and blanks included; only the names are
        // normalised.
        if (states[s].PostalCode == stateCode && TrimRight(counties[i].CountyName).toUpper() == wantName)
            found = i;
    }
    return found;
}
