// The diagram's layout constants and small helpers, shared by its parts (not a public header).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "calculation.h"
#include "fixed4.h"
#include "geometry.h"
#include "relations.h"

namespace airwash::diagram::layout {

// Canvas layout, pixels.
inline constexpr double kPlotLeft = 76;
inline constexpr double kPlotTop = 104;
inline constexpr double kPlotRightMargin = 28;
inline constexpr double kMinPlotWidth = 600;
inline constexpr double kMinCompactPlotWidth = 160;
// The plot's height follows the points' spread of temperature within these bounds.
inline constexpr double kMinPlotHeight = 640;
inline constexpr double kMaxPlotHeight = 1100;
// Under the plot: its moisture contents and the axis name.
inline constexpr double kAxisBand = 52;
// A legend beside the plot stands this far to its right, clear of the enthalpies on its top.
inline constexpr double kLegendGap = 48;
// The titles' left edge.
inline constexpr double kTitleLeft = kPlotLeft - 50;

// The extent the diagram may take, whatever the points: the moisture contents and temperatures
// an engineer reads on an I-d chart. The vertical extent is in skewed enthalpy, the temperature
// times the dry air's heat. A point beyond the extent is pinned to the plot's edge and marked
// with its values; the grid is never stretched to it.
inline constexpr double kLowestMoisture = -10, kHighestMoisture = 70;  // g/kg
inline constexpr double kLowestSkewed = kDryAirHeat * -50, kHighestSkewed = kDryAirHeat * 60;

double Value(Fixed4 x);
Fixed4 ToFixed4(double x);
// A whole grid value; a minus sign reads better than a hyphen.
std::string Number(double v);
// A number of the calculation with the separator; a minus sign for the hyphen.
std::string Fixed(Fixed4 x, char32_t separator);
// Shifts and cuts the range [lo, hi] into [lowest, highest], keeping its width where it fits.
void KeepWithin(double& lo, double& hi, double lowest, double highest);
// Keeps text upright: an angle in (−90°, 90°].
double Upright(double angle);
// The direction of a vector, degrees clockwise from the right.
double DirectionAngle(Point v);

}  // namespace airwash::diagram::layout
