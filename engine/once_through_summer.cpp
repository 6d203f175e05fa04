// Once-through unit, summer: outdoor air Н through the spray chamber to О, second heating to П',
// supply air П one degree above П' on the room's process ray through В. No first heating.
#include "relations.h"
#include "schemes.h"

namespace airwash {

void OnceThroughSummer(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Reduced scale.
  s.t_V = Reduced(s.t_V, k);
  s.phi_V = Reduced(s.phi_V, k);  // never multiplied back
  s.Ps_V = SaturationPressure(s.t_V, "tв");
  s.d_V = MoistureContent(s.phi_V, s.Ps_V);
  s.I_V = Enthalpy(s.t_V, s.d_V);
  s.t_P = Store(C(s.t_V) - C(s.dt_work) / C(k) * 1e4L);
  s.eps = Store(C(s.Q_full) / C(s.W_sum) * 1e4L);
  s.d_P = ProcessRayMoisture(s.t_P, s.I_V, s.d_V, s.eps);
  s.I_P = Enthalpy(s.t_P, s.d_P);
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, k);
  s.d_O = s.d_P;
  s.Ps_O = SaturationPressureFromHumidity(s.d_O, s.phi_O, k);
  s.t_O = SaturationTemperature(s.Ps_O);
  s.I_O = Enthalpy(s.t_O, s.d_O);
  s.t_P1 = Store(C(s.t_P) - 1e4L / C(k) * 1e4L);
  s.d_P1 = s.d_P;
  s.I_P1 = Enthalpy(s.t_P1, s.d_P1);
  s.Q1 = Fixed4{0};
  s.Q2 = Store(C(s.G_full) * C(k) * (C(s.I_P1) - C(s.I_O)) / 1e8L);
  s.W_chamber = Store(C(s.G_full) * C(k) * (C(s.d_O) - C(s.d_N)) / 1000 / 1e8L);
  // Restoring.
  s.d_V = Restored(s.d_V, k);
  s.t_V = Restored(s.t_V, k);
  s.I_V = Restored(s.I_V, k);
  s.d_P = Restored(s.d_P, k);
  s.t_P = Restored(s.t_P, k);
  s.I_P = Restored(s.I_P, k);
  s.Ps_P = SaturationPressure(s.t_P, "tп");
  s.phi_P = RelativeHumidity(s.d_P, s.Ps_P, s.P_bar);
  s.d_N = Restored(s.d_N, k);
  s.Ps_N = SaturationPressure(s.t_N, "tн");
  s.phi_N = RelativeHumidity(s.d_N, s.Ps_N, s.P_bar);
  s.t_O = Restored(s.t_O, k);
  s.I_O = Restored(s.I_O, k);
  s.d_O = s.d_P;
  s.t_P1 = Restored(s.t_P1, k);
  s.d_P1 = s.d_P;
  s.I_P1 = Restored(s.I_P1, k);
  s.Ps_P1 = SaturationPressure(s.t_P1, "tп'");
  s.phi_P1 = RelativeHumidity(s.d_P1, s.Ps_P1, s.P_bar);
  s.Q_cool = Store((C(s.I_N) - C(s.I_O)) * C(s.G_full) / 1e4L);
}

}  // namespace airwash
