// Once-through unit, winter: outdoor air Н heated to К, humidified at constant enthalpy in the
// spray chamber to О, heated to the supply point П on the room's process ray through В. The
// working temperature difference follows from the sensible heat gains.
#include "relations.h"
#include "schemes.h"

namespace airwash {

void OnceThroughWinter(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В and supply air П, reduced.
  s.t_V = Reduced(s.t_V, k);
  s.phi_V = Reduced(s.phi_V, k);  // never multiplied back
  s.Ps_V = SaturationPressure(s.t_V, "tв");
  s.d_V = MoistureContent(s.phi_V, s.Ps_V);
  s.I_V = Enthalpy(s.t_V, s.d_V);
  s.dt_work = Store(C(s.Q_sens) / (1.44L * C(s.G_full)) * 1e4L);
  s.t_P = Store(C(s.t_V) - C(s.dt_work) / C(k) * 1e4L);
  s.eps = Store(C(s.Q_full) / C(s.W_sum) * 1e4L);
  s.d_P = ProcessRayMoisture(s.t_P, s.I_V, s.d_V, s.eps);
  s.I_P = Enthalpy(s.t_P, s.d_P);
  // Outdoor air Н, spray-chamber exit О and first-heating exit К, reduced.
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, k);
  s.d_O = s.d_P;
  s.Ps_O = SaturationPressureFromHumidity(s.d_O, s.phi_O, k);
  s.t_O = SaturationTemperature(s.Ps_O);
  s.I_O = Enthalpy(s.t_O, s.d_O);
  s.I_K = s.I_O;
  s.d_K = s.d_N;
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  // Results.
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_N) * 1e4L) * C(s.G_full) / 1e8L);
  s.Q2 = Store((C(s.I_P) * C(k) - C(s.I_O) * C(k)) * C(s.G_full) / 1e8L);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_N) * C(k)) * C(s.G_full) / 1000 / 1e8L);
  // Restoring and the relative humidities.
  s.d_V = Restored(s.d_V, k);
  s.t_V = Restored(s.t_V, k);
  s.I_V = Restored(s.I_V, k);
  s.d_P = Restored(s.d_P, k);
  s.t_P = Restored(s.t_P, k);
  s.I_P = Restored(s.I_P, k);
  s.Ps_P = SaturationPressure(s.t_P, "tп");
  s.phi_P = RelativeHumidity(s.d_P, s.Ps_P, kStandardPressure);
  s.d_N = Restored(s.d_N, k);
  s.Ps_N = SaturationPressure(s.t_N, "tн");
  s.phi_N = RelativeHumidity(s.d_N, s.Ps_N, s.P_bar);
  s.t_O = Restored(s.t_O, k);
  s.I_O = Restored(s.I_O, k);
  s.d_O = s.d_P;
  s.I_K = Restored(s.I_K, k);
  s.d_K = Restored(s.d_K, k);
  s.t_K = Restored(s.t_K, k);
  s.Ps_K = SaturationPressure(s.t_K, "tк");
  s.phi_K = RelativeHumidity(s.d_K, s.Ps_K, s.P_bar);
  s.Q_cool = Fixed4{0};
}

}  // namespace airwash
