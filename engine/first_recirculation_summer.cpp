// Unit with first recirculation, summer: outdoor air Н mixed with recirculated room air В' into
// С, the spray chamber takes С to О, second heating to П', supply air П one degree above П' on
// the room's process ray through В. No first heating.
#include "schemes.h"

namespace airwash {

void FirstRecirculationSummer(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В, supply air П, outdoor air Н, spray-chamber exit О and П', reduced.
  ReduceRoomAir(s);
  ReduceSupplyAir(s);
  ReduceOutdoorAirAndChamberExit(s);
  ReduceSecondHeatingEntry(s);
  // В', the recirculated room air one degree warmer, reduced.
  EnterStep(CalculationStep::kRecirculatedAir);
  s.t_V1 = Store(C(kOneDegree) / C(k) * kScale + C(s.t_V));
  s.d_V1 = s.d_V;
  s.I_V1 = Enthalpy(s.t_V1, s.d_V1);
  // Mixture С of outdoor air and В', reduced.
  EnterStep(CalculationStep::kMixture);
  s.G_rec = Store(C(s.G_full) - C(s.G_out));
  ReduceMixture(s, {.I = s.I_V1, .d = s.d_V1, .t = s.t_V1});
  // Results of the reduced scale.
  EnterStep(CalculationStep::kDuties);
  s.Q1 = Fixed4{0};
  s.Q2 = Store(C(s.G_full) * C(k) * (C(s.I_P1) - C(s.I_O)) / kScale2);
  s.W_chamber = Store(C(s.G_full) * C(k) * (C(s.d_O) - C(s.d_S)) / 1000 / kScale2);
  // Restoring, the relative humidities and the cooling capacity.
  RestoreRoomAir(s);
  RestoreSupplyAir(s, kStandardPressure);
  RestoreOutdoorAir(s, OutdoorSaturation::kAfterRestoring, kStandardPressure);
  RestoreChamberExit(s);
  RestoreSecondHeatingEntry(s, s.P_bar);
  EnterStep(CalculationStep::kRecirculatedAir);
  s.d_V1 = Restored(s.d_V1, k);
  s.I_V1 = Restored(s.I_V1, k);
  s.t_V1 = Restored(s.t_V1, k);
  s.Ps_V1 = SaturationPressure(s.t_V1, "tв'");
  s.phi_V1 = RelativeHumidity(s.d_V1, s.Ps_V1, s.P_bar);
  RestoreMixture(s, s.P_bar);
  EnterStep(CalculationStep::kDuties);
  s.Q_cool = Store((C(s.I_S) - C(s.I_O)) * C(s.G_full) / kScale);
}

}  // namespace airwash
