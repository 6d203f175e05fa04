// Unit with first recirculation, winter: outdoor air Н mixed with room air В into С, first
// heating to К, humidification at constant enthalpy to О, second heating to the supply point П.
// The first heating stands before the mixing (variant 1) or after it (variant 2), whichever the
// unheated mixture allows.
#include "schemes.h"

namespace airwash {

void FirstRecirculationWinter(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В and supply air П, reduced.
  ReduceRoomAir(s);
  s.dt_work = WorkingDifferenceFromHeatGains(s);
  ReduceSupplyAir(s);
  // Outdoor air Н and spray-chamber exit О, reduced.
  ReduceOutdoorAirAndChamberExit(s);
  EnterStep(CalculationStep::kMixture);
  s.G_rec = Store(C(s.G_full) - C(s.G_out));
  MixturePoint(s);
  // Second heating, restoring and the relative humidities.
  EnterStep(CalculationStep::kDuties);
  s.Q2 = Store((C(s.I_P) * C(k) - C(s.I_O) * C(k)) * C(s.G_full) / kScale2);
  RestoreRoomAir(s);
  RestoreSupplyAir(s, kStandardPressure);
  RestoreOutdoorAir(s, OutdoorSaturation::kBeforeRestoring, kStandardPressure);
  RestoreChamberExit(s);
  RestoreFirstHeatingExit(s, kStandardPressure);
  RestoreMixture(s, kStandardPressure);
  s.Q_cool = Fixed4{0};
}

// The unheated mixture of outdoor and room air, reduced; above 100 % it would fog, so the first
// heating then moves before the mixing point.
void MixturePoint(CalculationState& s) {
  ReduceMixture(s, {.I = s.I_V, .d = s.d_V, .t = s.t_V});
  s.Ps_S = SaturationPressure(s.t_S, "tс");
  s.phi_S = RelativeHumidity(s.d_S, s.Ps_S, kStandardPressure);
  if (s.phi_S > kFullHumidity)
    HeaterVariant2(s);
  else
    HeaterVariant1(s);
}

// Mixing before the first heating: the whole flow is heated from С to К.
void HeaterVariant1(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  EnterStep(CalculationStep::kFirstHeating);
  s.heater_variant = HeaterVariant::kMixBeforeHeating;
  s.d_K = s.d_S;
  s.I_K = s.I_O;
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_S) * C(k)) * C(s.G_full) / kScale2);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_K) * C(k)) * C(s.G_full) / 1000 / kScale2);
}

// Mixing after the first heating: only the outdoor flow is heated, from Н to К on the line
// through С and В.
void HeaterVariant2(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  EnterStep(CalculationStep::kFirstHeating);
  s.heater_variant = HeaterVariant::kMixAfterHeating;
  s.I_S = s.I_O;
  s.t_S = TemperatureFromEnthalpy(s.I_S, s.d_S);
  s.d_K = Reduced(s.d_N, k);
  s.I_K = Store((C(s.I_V) - C(s.I_O)) * (C(s.d_K) - C(s.d_S)) / (C(s.d_V) - C(s.d_S)) + C(s.I_O));
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_N) * kScale) * C(s.G_out) / kScale2);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_S) * C(k)) * C(s.G_full) / 1000 / kScale2);
}

}  // namespace airwash
