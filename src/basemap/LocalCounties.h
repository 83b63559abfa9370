#pragma once
// Whether the user has chosen any local county, and what the lists with a
// Local scan say when none is chosen: an empty local list must not read like
// "no impact" when the reason is only that Setup, Localities is still empty.

#include <algorithm>
#include <span>

#include <QString>

#include "basemap/CountyRec.h"

inline bool AnyLocalCounty(std::span<const CountyRec> counties)
{
    return std::any_of(counties.begin(), counties.end(), [](const CountyRec& c) { return c.IsLocal != 0; });
}

inline QString NoLocalCountiesText()
{
    return QStringLiteral("No local counties chosen - Setup, Localities");
}
