// Each point's relative humidity by the standard (ashrae.h) beside the method's: the same air,
// the point's t and d, at the design's barometric pressure P_bar, the pressure the air in the unit
// is at. Nothing here changes a digit of the method; a front end shows it only when asked.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "page.h"

namespace airwash {

// The pressure under which the method relates a point's φ to its t and d.
enum class HumidityPressure {
  kBarometric,  // P_bar as entered
  kStandard,    // 101325 Pa
};

struct PointPressure {
  const AirPoint* point;
  HumidityPressure pressure;
};

// Per scheme, every point of its page with its pressure, as the scheme's steps take them: a
// restored point's φ is RelativeHumidity(d, Ps, pressure); В and О have no φ of their own (their
// φ are inputs, phi_V reduced by k_bar) and their moisture comes from MoistureContent and
// SaturationPressureFromHumidity, which work under 101325 Pa. This documents the method; the
// comparison with the standard takes every point at P_bar, whatever the method took it under.
namespace humidity_pressures {
constexpr HumidityPressure kBar = HumidityPressure::kBarometric;
constexpr HumidityPressure kStd = HumidityPressure::kStandard;
inline constexpr PointPressure kOnceThroughSummer[] = {
    {&kPointN, kBar}, {&kPointO, kStd}, {&kPointP1, kBar}, {&kPointP, kBar}, {&kPointV, kStd}};
inline constexpr PointPressure kOnceThroughWinter[] = {
    {&kPointN, kBar}, {&kPointK, kBar}, {&kPointO, kStd}, {&kPointP, kStd}, {&kPointV, kStd}};
inline constexpr PointPressure kFirstRecirculationSummer[] = {
    {&kPointN, kStd}, {&kPointS, kBar}, {&kPointO, kStd}, {&kPointP1, kBar},
    {&kPointP, kStd}, {&kPointV, kStd}, {&kPointV1, kBar}};
inline constexpr PointPressure kFirstRecirculationWinter[] = {{&kPointN, kStd}, {&kPointS, kStd},
                                                              {&kPointK, kStd}, {&kPointO, kStd},
                                                              {&kPointP, kStd}, {&kPointV, kStd}};
}  // namespace humidity_pressures

// The scheme's points with their pressures, in its page's order.
std::span<const PointPressure> HumidityPressures(Scheme scheme);
// The pressure `point`'s φ is taken under on `scheme`; nothing where the scheme has no such point.
std::optional<HumidityPressure> HumidityPressureOf(Scheme scheme, const AirPoint& point);
// The pressure's value, Pa.
double PressureValue(HumidityPressure pressure, const CalculationState& s);

// Where the two humidities of a point differ by more than this many percentage points, the
// method's φ should not be relied on for that point.
inline constexpr double kDepartureLimit = 5.0;

struct StandardHumidity {
  const AirPoint* point = nullptr;
  double pressure_value = 0;  // Pa: the design's P_bar
  Fixed4 method_phi;          // the page's φ, %
  // The standard's φ, %; nothing where the standard does not reach: t outside the formulation's
  // −100…200 °C, or a negative moisture content.
  std::optional<double> phi;

  // The standard's φ less the method's, percentage points.
  std::optional<double> Difference() const;
  // More than kDepartureLimit apart, or beyond saturation by the standard and not by the method.
  bool Departs() const;
  bool SaturatedOnlyByStandard() const;
};

// The comparison for one point of a page: its t and d by the standard at s.P_bar.
StandardHumidity StandardHumidityAt(const CalculationState& s, const AirPoint& point);

// A value of the comparison rounded to four decimals, to be written like every quantity.
Fixed4 RoundedToFixed4(double value);
// A value of the comparison as every front end writes it: rounded to four decimals and written
// with `separator`; "—" where there is none.
std::string FormatStandardValue(std::optional<double> value, char32_t separator);

}  // namespace airwash
