// Once-through unit, summer: outdoor air Н through the spray chamber to О, second heating to П',
// supply air П one degree above П' on the room's process ray through В. No first heating.
#include "schemes.h"

namespace airwash {

void OnceThroughSummer(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В, supply air П, outdoor air Н, spray-chamber exit О and П', reduced.
  ReduceRoomAir(s);
  ReduceSupplyAir(s);
  ReduceOutdoorAirAndChamberExit(s);
  ReduceSecondHeatingEntry(s);
  // Results of the reduced scale.
  EnterStep(CalculationStep::kDuties);
  s.Q1 = Fixed4{0};
  s.Q2 = Store(C(s.G_full) * C(k) * (C(s.I_P1) - C(s.I_O)) / kScale2);
  s.W_chamber = Store(C(s.G_full) * C(k) * (C(s.d_O) - C(s.d_N)) / 1000 / kScale2);
  // Restoring, the relative humidities and the cooling capacity.
  RestoreRoomAir(s);
  RestoreSupplyAir(s, s.P_bar);
  RestoreOutdoorAir(s, OutdoorSaturation::kAfterRestoring, s.P_bar);
  RestoreChamberExit(s);
  RestoreSecondHeatingEntry(s, s.P_bar);
  EnterStep(CalculationStep::kDuties);
  s.Q_cool = Store((C(s.I_N) - C(s.I_O)) * C(s.G_full) / kScale);
}

}  // namespace airwash
