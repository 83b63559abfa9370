#pragma once
// Texts of the wind decay envelope displays and lists: captions, titles,
// legend labels and class texts. Winds and speeds in knots; mph figures are
// knots x 1.1508 rounded half to even.

#include <QString>

// Knots as whole miles per hour.
int KnotsToMph(int knots);
// The number right-aligned in width columns after its sign blank, cut on the
// left when wider (95 in 3 gives " 95", 5 gives "  5", 123 in 2 gives "23").
QString MEOWNumberField(int value, int width);

// Legend label of contour class 1..6 (">34Kt(39mph)" ... ">110kt(127mph)").
QString MEOWLegendLabel(int contour);
// The GIS label of contour class 1..6 ("39" ... "127").
QString MEOWGisLabel(int contour);

// Region title of the envelope display (1 "Northeast US Approach", 2
// "Southeast US Approach", 3 "Gulf Coast Approach"; empty otherwise).
QString MEOWRegionTitle(int basin);
// Region word of the combined display (1 "N.E.US", 2 "S.E.US", 3 "GULF").
QString MEOWRegionWord(int basin);
// Approach name of the envelope list (1 "NE US Approach", 2 "SE US
// Approach", 3 "Gulf Approach").
QString MEOWApproachName(int basin);

// First caption line of the envelope display.
QString MEOWCaptionText(int basin, int maxWind, int fwdSpeed);
// First caption line of the combined display; stormName as stored (trailing
// blanks removed here), advyNumber that of the displayed advisory.
QString ErrorPlusMEOWCaptionText(const QString& stormName, int advyNumber, int basin, int maxWind, int fwdSpeed);
// The combined display's title, as the error-cone list shows it.
QString ErrorPlusMEOWTitleText(const QString& stormName, int advyNumber, int basin, int maxWind, int fwdSpeed);

// Class text of the envelope list (">=035 knots (39mph) and <50 knots (58mph)" ...).
QString MEOWEffectsClassText(int contour);
// Class text of the combined cone list (">035kt(39) <50kt(58)" ...).
QString ErrorPlusMEOWClassText(int contour);
// Caption of the envelope list after a fill of count rows.
QString MEOWEffectsCaption(int basin, int maxWind, int fwdSpeed, int count);
