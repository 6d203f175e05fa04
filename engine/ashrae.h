// The properties of moist air by the current standard: the Hyland–Wexler formulation as the
// ASHRAE Handbook — Fundamentals (chapter "Psychrometrics") gives it. The method's relations
// (relations.h) reproduce their textbook's digits and stay as they are; these serve only to show
// where the method and the standard part. Plain `double`: a comparison, not a digit of the
// method.
#pragma once

namespace airwash::ashrae {

// The formulation's range of temperature, °C.
inline constexpr double kLowestTemperature = -100.0;
inline constexpr double kHighestTemperature = 200.0;

// The ratio of the molar masses of water vapour and dry air, 18.015268 / 28.966.
inline constexpr double kMolarMassRatio = 0.621945;

// Saturation pressure of water vapour, Pa, at t °C: over ice below 0 °C, over liquid water at
// and above it. Meant for the formulation's range.
double SaturationPressure(double t);

// Humidity ratio, kg of water vapour per kg of dry air, of air at t °C and relative humidity
// phi, % (the vapour's partial pressure over the saturation pressure), under total pressure P,
// Pa.
double HumidityRatio(double t, double phi, double P);

// Relative humidity, %, of air at t °C with humidity ratio W, kg/kg, under total pressure P, Pa.
// Above 100 the air holds more vapour than it can at t: beyond saturation.
double RelativeHumidity(double t, double W, double P);

// Specific enthalpy of moist air, kJ per kg of dry air, at t °C and humidity ratio W, kg/kg.
double Enthalpy(double t, double W);

}  // namespace airwash::ashrae
