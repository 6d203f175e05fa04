// Unit with first recirculation, summer: outdoor air Н mixed with recirculated room air В' into
// С, the spray chamber takes С to О, second heating to П', supply air П one degree above П' on
// the room's process ray through В. No first heating.
#include "relations.h"
#include "schemes.h"

namespace airwash {

void FirstRecirculationSummer(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  // Room air В and supply air П, reduced.
  s.t_V = Reduced(s.t_V, k);
  s.phi_V = Reduced(s.phi_V, k);  // never multiplied back
  s.Ps_V = SaturationPressure(s.t_V, "tв");
  s.d_V = MoistureContent(s.phi_V, s.Ps_V);
  s.I_V = Enthalpy(s.t_V, s.d_V);
  s.t_P = Store(C(s.t_V) - C(s.dt_work) / C(k) * 1e4L);
  s.eps = Store(C(s.Q_full) / C(s.W_sum) * 1e4L);
  s.d_P = ProcessRayMoisture(s.t_P, s.I_V, s.d_V, s.eps);
  s.I_P = Enthalpy(s.t_P, s.d_P);
  // Outdoor air Н, spray-chamber exit О, П' and В', reduced.
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, k);
  s.d_O = s.d_P;
  s.Ps_O = SaturationPressureFromHumidity(s.d_O, s.phi_O, k);
  s.t_O = SaturationTemperature(s.Ps_O);
  s.I_O = Enthalpy(s.t_O, s.d_O);
  s.t_P1 = Store(C(s.t_P) - 1e4L / C(k) * 1e4L);
  s.d_P1 = s.d_P;
  s.I_P1 = Enthalpy(s.t_P1, s.d_P1);
  s.t_V1 = Store(1e4L / C(k) * 1e4L + C(s.t_V));
  s.d_V1 = s.d_V;
  s.I_V1 = Enthalpy(s.t_V1, s.d_V1);
  // Mixture С, reduced.
  s.G_rec = Store(C(s.G_full) - C(s.G_out));
  s.I_S = Store((C(s.G_out) * C(s.I_N) / C(k) * 1e4L + C(s.G_rec) * C(s.I_V1)) / C(s.G_full));
  s.d_S = Store((C(s.G_out) * C(s.d_N) + C(s.G_rec) * C(s.d_V1)) / C(s.G_full));
  s.t_S = Store((C(s.G_out) * C(s.t_N) / C(k) * 1e4L + C(s.G_rec) * C(s.t_V1)) / C(s.G_full));
  // Results of the reduced scale.
  s.Q1 = Fixed4{0};
  s.Q2 = Store(C(s.G_full) * C(k) * (C(s.I_P1) - C(s.I_O)) / 1e8L);
  s.W_chamber = Store(C(s.G_full) * C(k) * (C(s.d_O) - C(s.d_S)) / 1000 / 1e8L);
  // Restoring, the relative humidities and the cooling capacity.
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
  s.phi_N = RelativeHumidity(s.d_N, s.Ps_N, kStandardPressure);
  s.t_O = Restored(s.t_O, k);
  s.I_O = Restored(s.I_O, k);
  s.d_O = s.d_P;
  s.t_P1 = Restored(s.t_P1, k);
  s.d_P1 = s.d_P;
  s.I_P1 = Restored(s.I_P1, k);
  s.Ps_P1 = SaturationPressure(s.t_P1, "tп'");
  s.phi_P1 = RelativeHumidity(s.d_P1, s.Ps_P1, s.P_bar);
  s.d_V1 = Restored(s.d_V1, k);
  s.I_V1 = Restored(s.I_V1, k);
  s.t_V1 = Restored(s.t_V1, k);
  s.Ps_V1 = SaturationPressure(s.t_V1, "tв'");
  s.phi_V1 = RelativeHumidity(s.d_V1, s.Ps_V1, s.P_bar);
  s.d_S = Restored(s.d_S, k);
  s.I_S = Restored(s.I_S, k);
  s.t_S = Restored(s.t_S, k);
  s.Ps_S = SaturationPressure(s.t_S, "tс");
  s.phi_S = RelativeHumidity(s.d_S, s.Ps_S, s.P_bar);
  s.Q_cool = Store((C(s.I_S) - C(s.I_O)) * C(s.G_full) / 1e4L);
}

}  // namespace airwash
