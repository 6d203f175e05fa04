// Relations of humid air and the barometric factor. Each is evaluated on the counts of its
// quantities in extended precision, in the grouping written in its definition, and rounded once
// into the Fixed4 it returns.
#pragma once

#include <string_view>

#include "fault.h"
#include "fixed4.h"

namespace airwash {

// The standard pressure 101325 Pa, passed where a relation takes it instead of P_bar.
struct StandardPressure {
  static constexpr Fixed4 kValue{1013250000};
};
inline constexpr StandardPressure kStandardPressure{};

// The specific heat of dry air in the enthalpy relation, kJ/(kg·K), for scales laid out on it.
inline constexpr double kDryAirHeat = 1.005;
// SaturationPressure is defined below this temperature.
inline constexpr Fixed4 kSaturationCurveEnd{450000};

// φ = 100 %: saturated air.
inline constexpr Fixed4 kFullHumidity{100 * 10000};

// Barometric factor k_bar by linear interpolation in the pressure-factor table. A pressure
// outside 91000…101325 Pa has no bracketing rows: the calculation is refused.
Fixed4 PressureFactor(Fixed4 P_bar);
// The pressures PressureFactor accepts, Pa.
inline constexpr Fixed4 kLowestPressure{910000000};
inline constexpr Fixed4 kHighestPressure{1013250000};
// The fault PressureFactor raises for a pressure outside them.
Fault RefusedPressure(Fixed4 P_bar);
// The fault PressureFactor raises for this pressure, if any.
inline std::optional<Fault> PressureRefusal(Fixed4 P_bar) {
  if (P_bar >= kLowestPressure && P_bar <= kHighestPressure) [[likely]]
    return std::nullopt;
  return RefusedPressure(P_bar);
}

// Saturation pressure, Pa, at t °C, from three quadratic branches. A temperature of 45 °C or
// more has no branch: the calculation is refused, naming `symbol` (the point's temperature).
Fixed4 SaturationPressure(Fixed4 t, std::string_view symbol = "t");

// Temperature on the middle branch of the saturation curve at pressure Ps.
Fixed4 SaturationTemperature(Fixed4 Ps);

// Moisture content, g/kg, at relative humidity phi, %, and saturation pressure Ps, Pa.
Fixed4 MoistureContent(Fixed4 phi, Fixed4 Ps);

// Moisture content from the outdoor enthalpy and temperature taken in the reduced scale, as the
// schemes call it: MoistureFromEnthalpy(I / k, t / k), the quotients unrounded.
Fixed4 MoistureFromEnthalpy(Fixed4 I, Fixed4 t, Fixed4 k);

// Enthalpy, kJ/kg, at t °C and d g/kg.
Fixed4 Enthalpy(Fixed4 t, Fixed4 d);

// Temperature, °C, at enthalpy I and moisture content d.
Fixed4 TemperatureFromEnthalpy(Fixed4 I, Fixed4 d);

// Relative humidity, %, of moisture content d at saturation pressure Ps, under pressure P.
Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, Fixed4 P);
Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, StandardPressure);

// Saturation pressure that moisture content d implies at relative humidity phi / k (unrounded).
Fixed4 SaturationPressureFromHumidity(Fixed4 d, Fixed4 phi, Fixed4 k);

// Moisture content where the process ray through (d_V, I_V) with slope eps meets isotherm t.
Fixed4 ProcessRayMoisture(Fixed4 t, Fixed4 I_V, Fixed4 d_V, Fixed4 eps);

}  // namespace airwash
