// Relations of humid air and the barometric factor. Each is evaluated on the counts of its
// quantities in extended precision, in the grouping written in its definition, and rounded once
// into the Fixed4 it returns.
//
// Units throughout: t in °C, relative humidity phi in %, enthalpy I in kJ per kg of dry air,
// moisture content d in g per kg of dry air, pressures in Pa, the process ray's slope eps in kJ per
// kg of moisture; k (the barometric factor) is a pure number. The relations are the usual
// engineering forms for humid air at about atmospheric pressure: enthalpy I = 1.005·t +
// (0.0018·t + 2.5)·d, with 1.005 kJ/(kg·K) the specific heat of dry air, 1.8 kJ/(kg·K) that of
// water vapour (0.0018 per gram) and 2500 kJ/kg (2.5 per gram) the heat of vaporisation of water
// at 0 °C; moisture content d = 623·Ps·phi / (100·P − Ps·phi) with 623 g/kg the ratio of the molar
// masses of water vapour and dry air as the calculation takes it (0.623 kg/kg). The saturation
// branches follow the curve from about −17 °C to their end at 45 °C; below −17 °C the first branch
// rises again, so a saturation pressure there comes out above the true one. The decimal constants
// are exact extended values (formula_constants.h).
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

// The specific heat of dry air in the enthalpy relation, kJ/(kg·K), for scales laid out on it
// (the formulas take formula::kDryAirSpecificHeat, the same decimal in extended precision).
inline constexpr double kDryAirHeat = 1.005;
// SaturationPressure is defined below this temperature.
inline constexpr Fixed4 kSaturationCurveEnd{450000};

// φ = 100 %: saturated air.
inline constexpr Fixed4 kFullHumidity{100 * 10000};

// Barometric factor k_bar (a pure number, 1.11 at 91000 Pa falling to 1 at 101325 Pa) for a
// barometric pressure P_bar, Pa, by linear interpolation in the pressure-factor table: the
// schemes divide temperature and humidity by it to work in a scale reduced to the standard
// pressure, and multiply it back into their results. A pressure outside 91000…101325 Pa has no
// bracketing rows: the calculation is refused.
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

// Saturation pressure of water vapour, Pa, over water (over ice below 0 °C) at t °C, from three
// quadratic branches Ps = (A·t + B)² + C: below 0 °C (its minimum, 192 Pa, at −17.05 °C, below
// which it rises again), 0…20 °C and 20…45 °C; the branches do not join exactly at 0 and 20 °C. A
// temperature of 45 °C or more has no branch: the calculation is refused, naming `symbol` (the
// point's temperature).
Fixed4 SaturationPressure(Fixed4 t, std::string_view symbol = "t");

// Temperature, °C, at which the middle branch of the saturation curve (0…20 °C) reaches the
// saturation pressure Ps, Pa: the dew point of air whose vapour pressure is Ps. The same branch
// serves every Ps; it gives −10 °C at its least pressure 406.7 Pa, and a Ps below that has no
// square root (invalid operation).
Fixed4 SaturationTemperature(Fixed4 Ps);

// Moisture content, g/kg, of air at relative humidity phi, %, whose saturation pressure is Ps,
// Pa, under the standard pressure 101325 Pa: 623 / (101325·100 / (phi·Ps) − 1). phi = 0 divides by
// zero.
Fixed4 MoistureContent(Fixed4 phi, Fixed4 Ps);

// Moisture content, g/kg, of air of enthalpy I, kJ/kg, and temperature t, °C, both taken in the
// reduced scale (divided by the barometric factor k, the quotients unrounded), as the schemes
// call it for the outdoor air: the enthalpy relation solved for d.
Fixed4 MoistureFromEnthalpy(Fixed4 I, Fixed4 t, Fixed4 k);

// Enthalpy of humid air, kJ per kg of dry air, at t °C and moisture content d, g/kg:
// 1.005·t + (0.0018·t + 2.5)·d.
Fixed4 Enthalpy(Fixed4 t, Fixed4 d);

// Temperature, °C, of air of enthalpy I, kJ/kg, and moisture content d, g/kg: the enthalpy
// relation solved for t.
Fixed4 TemperatureFromEnthalpy(Fixed4 I, Fixed4 d);

// Relative humidity, %, of air of moisture content d, g/kg, whose saturation pressure is Ps, Pa,
// under the pressure P, Pa (the barometric one, or the standard 101325 Pa): d·P·100 /
// ((d + 623)·Ps), the moisture relation solved for phi. Above 100 % the air is supersaturated.
Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, Fixed4 P);
Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, StandardPressure);

// Saturation pressure, Pa, that air of moisture content d, g/kg, must have to stand at relative
// humidity phi / k, % (k the barometric factor, the quotient unrounded), under 101325 Pa: the
// moisture relation solved for Ps. phi = 0 divides by zero.
Fixed4 SaturationPressureFromHumidity(Fixed4 d, Fixed4 phi, Fixed4 k);

// Moisture content, g/kg, where the room's process ray meets the isotherm t, °C: the straight
// line through the room air (d_V g/kg, I_V kJ/kg) with slope eps, kJ per kg of moisture (the heat
// gains over the moisture gains; I − I_V = eps·(d − d_V) / 1000), against I = Enthalpy(t, d). A
// ray parallel to the isotherm (eps = 1.8·t + 2500) divides by zero.
Fixed4 ProcessRayMoisture(Fixed4 t, Fixed4 I_V, Fixed4 d_V, Fixed4 eps);

}  // namespace airwash
