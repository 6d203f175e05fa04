// Once-through unit, winter: outdoor air Н heated to К, humidified at constant enthalpy in the
// spray chamber to О, heated to the supply point П on the room's process ray through В. The
// working temperature difference follows from the sensible heat gains.
#include "schemes.h"

namespace airwash {

void OnceThroughWinter(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В and supply air П, reduced.
  ReduceRoomAir(s);
  s.dt_work = WorkingDifferenceFromHeatGains(s);
  ReduceSupplyAir(s);
  // Outdoor air Н, spray-chamber exit О and first-heating exit К, reduced.
  ReduceOutdoorAirAndChamberExit(s);
  EnterStep(CalculationStep::kFirstHeating);
  s.I_K = s.I_O;
  s.d_K = s.d_N;
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  // Results.
  EnterStep(CalculationStep::kDuties);
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_N) * kScale) * C(s.G_full) / kScale2);
  s.Q2 = Store((C(s.I_P) * C(k) - C(s.I_O) * C(k)) * C(s.G_full) / kScale2);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_N) * C(k)) * C(s.G_full) / 1000 / kScale2);
  // Restoring and the relative humidities.
  RestoreRoomAir(s);
  RestoreSupplyAir(s, kStandardPressure);
  RestoreOutdoorAir(s, OutdoorSaturation::kAfterRestoring, s.P_bar);
  RestoreChamberExit(s);
  RestoreFirstHeatingExit(s, s.P_bar);
  s.Q_cool = Fixed4{0};
}

}  // namespace airwash
