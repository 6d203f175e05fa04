#include "relations.h"

#include <string>

#include "extended.h"
#include "formula_constants.h"

namespace airwash {

using namespace formula;

namespace {

// The barometric factor k at pressure P, Pa: 1.11 at 91000 Pa, falling by 0.01 per 1000 Pa
// (0.015 between 93000 and 95000 Pa) to 1 at the standard 101325 Pa. Counts.
struct PressureRow {
  std::int64_t P;
  std::int64_t k;
};

// clang-format off
constexpr PressureRow kPressureFactorTable[] = {
    {910000000, 11100},  {920000000, 11000}, {930000000, 10900}, {940000000, 10750},
    {950000000, 10600},  {960000000, 10500}, {970000000, 10400}, {980000000, 10300},
    {990000000, 10200},  {1000000000, 10100}, {1013250000, 10000},
};
// clang-format on

// A branch of the saturation curve Ps = (A·t + B)² + C: C in Pa, B in Pa^½, A in Pa^½ per °C,
// serving temperatures below t_upper, °C (and from the previous row's t_upper on). Counts.
struct SaturationRow {
  std::int64_t C, B, A, t_upper;
};

constexpr SaturationRow kSaturationTable[] = {
    {1920000, 204600, 12000, 0},
    {4067000, 145000, 14500, 200000},
    {17658800, -270900, 25500, kSaturationCurveEnd.count},
};

}  // namespace

Fault RefusedPressure(Fixed4 P_bar) {
  return Fault("Барометрическое давление ", P_bar, " Па вне диапазона 91000…101325 Па");
}

Fixed4 PressureFactor(Fixed4 P_bar) {
  if (std::optional<Fault> refused = PressureRefusal(P_bar)) throw *refused;
  std::size_t i = 0;
  while (P_bar.count > kPressureFactorTable[i].P) ++i;
  if (i == 0) return Fixed4{kPressureFactorTable[0].k};  // 91000 Pa exactly
  const PressureRow& row = kPressureFactorTable[i];
  const PressureRow& below = kPressureFactorTable[i - 1];
  const Ext k_i = row.k;
  return Store(k_i - (k_i - below.k) * (Ext(row.P) - C(P_bar)) / (Ext(row.P) - below.P));
}

Fixed4 SaturationPressure(Fixed4 t, std::string_view symbol) {
  std::size_t r = 0;
  while (r < 3 && t.count >= kSaturationTable[r].t_upper) ++r;
  if (r == 3) {
    RaiseBeyondSaturationCurve(t, symbol);
    return Fixed4{0};
  }
  const SaturationRow& row = kSaturationTable[r];
  const Ext A = row.A;
  const Ext root = A * C(t) + Ext(kTenTo4) * row.B;
  return Store((root * root + Ext(kTenTo12) * row.C) / kTenTo12);
}

// 4067000: the middle branch's C, 406.7 Pa, as a count.
Fixed4 SaturationTemperature(Fixed4 Ps) {
  return Store((Sqrt((C(Ps) - 4067000) / kTenTo4) - kSaturationOffset) / kSaturationSlope *
               kTenTo4);
}

// 10132500 / (c(phi)·c(Ps)) · 10^8 is 101325·100 / (phi·Ps) on counts.
Fixed4 MoistureContent(Fixed4 phi, Fixed4 Ps) {
  return Store(623 / (10132500 / (C(phi) * C(Ps)) * kTenTo8 - 1) * kTenTo4);
}

Fixed4 MoistureFromEnthalpy(Fixed4 I, Fixed4 t, Fixed4 k) {
  const Ext I_reduced = C(I) / C(k);
  const Ext heat_of_dry_air = kDryAirSpecificHeat * C(t) / C(k);
  const Ext vapour_heat = kVapourHeatPerGram * C(t) / C(k) + kVaporisationHeatPerGram;
  return Store((I_reduced - heat_of_dry_air) / vapour_heat * kTenTo4);
}

// 25000: the heat of vaporisation per gram, 2.5, times 10^4 (the count of t).
Fixed4 Enthalpy(Fixed4 t, Fixed4 d) {
  return Store((kDryAirSpecificHeat * C(t) * kTenTo4 + (kVapourHeatPerGram * C(t) + 25000) * C(d)) /
               kTenTo4);
}

// 10050: the specific heat of dry air, 1.005, times 10^4.
Fixed4 TemperatureFromEnthalpy(Fixed4 I, Fixed4 d) {
  const Ext numerator = C(I) - kVaporisationHeatPerGram * C(d);
  return Store(numerator / (kVapourHeatPerGram * C(d) + 10050) * kTenTo4);
}

// 6230000: the molar mass ratio 623 g/kg as a count.
Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, Fixed4 P) {
  const Ext numerator = C(d) * C(P) * 100;
  return Store(numerator / ((C(d) + 6230000) * C(Ps)) * kTenTo4);
}

Fixed4 RelativeHumidity(Fixed4 d, Fixed4 Ps, StandardPressure) {
  const Ext numerator = C(d) * 101325 * 100;
  return Store(numerator / ((C(d) + 6230000) * C(Ps)) * kTenTo8);
}

Fixed4 SaturationPressureFromHumidity(Fixed4 d, Fixed4 phi, Fixed4 k) {
  const Ext numerator = C(d) * 101325 * 100;
  const Ext phi_reduced = C(phi) / C(k);
  return Store(numerator / (phi_reduced * (C(d) + 6230000)) * kTenTo4);
}

// The enthalpy relation's coefficients times 1000 (eps is per kg of moisture, d per gram): 1005
// for dry air, 1.8 for the vapour, 2500 (25000000 as a count) for vaporisation.
Fixed4 ProcessRayMoisture(Fixed4 t, Fixed4 I_V, Fixed4 d_V, Fixed4 eps) {
  const Ext numerator = (C(I_V) * 1000 - 1005 * C(t)) * kTenTo4 - C(eps) * C(d_V);
  return Store(numerator / (kVapourHeat * C(t) + 25000000 - C(eps)));
}

}  // namespace airwash
