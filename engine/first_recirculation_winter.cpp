// Unit with first recirculation, winter: outdoor air Н mixed with room air В into С, first
// heating to К, humidification at constant enthalpy to О, second heating to the supply point П.
// The first heating stands before the mixing (variant 1) or after it (variant 2), whichever the
// unheated mixture allows.
#include "relations.h"
#include "schemes.h"

namespace airwash {

void FirstRecirculationWinter(CalculationState& s) {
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
  // Outdoor air Н and spray-chamber exit О, reduced.
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, k);
  s.d_O = s.d_P;
  s.Ps_O = SaturationPressureFromHumidity(s.d_O, s.phi_O, k);
  s.t_O = SaturationTemperature(s.Ps_O);
  s.I_O = Enthalpy(s.t_O, s.d_O);
  s.G_rec = Store(C(s.G_full) - C(s.G_out));
  MixturePoint(s);
  // Second heating, restoring and the relative humidities.
  s.Q2 = Store((C(s.I_P) * C(k) - C(s.I_O) * C(k)) * C(s.G_full) / 1e8L);
  s.d_V = Restored(s.d_V, k);
  s.t_V = Restored(s.t_V, k);
  s.I_V = Restored(s.I_V, k);
  s.d_P = Restored(s.d_P, k);
  s.t_P = Restored(s.t_P, k);
  s.I_P = Restored(s.I_P, k);
  s.Ps_P = SaturationPressure(s.t_P, "tп");
  s.phi_P = RelativeHumidity(s.d_P, s.Ps_P, kStandardPressure);
  s.Ps_N = SaturationPressure(s.t_N, "tн");
  s.d_N = Restored(s.d_N, k);
  s.phi_N = RelativeHumidity(s.d_N, s.Ps_N, kStandardPressure);
  s.t_O = Restored(s.t_O, k);
  s.I_O = Restored(s.I_O, k);
  s.d_O = s.d_P;
  s.I_K = Restored(s.I_K, k);
  s.d_K = Restored(s.d_K, k);
  s.t_K = Restored(s.t_K, k);
  s.Ps_K = SaturationPressure(s.t_K, "tк");
  s.phi_K = RelativeHumidity(s.d_K, s.Ps_K, kStandardPressure);
  s.d_S = Restored(s.d_S, k);
  s.I_S = Restored(s.I_S, k);
  s.t_S = Restored(s.t_S, k);
  s.Ps_S = SaturationPressure(s.t_S, "tс");
  s.phi_S = RelativeHumidity(s.d_S, s.Ps_S, kStandardPressure);
  s.Q_cool = Fixed4{0};
}

// The unheated mixture of outdoor and room air, reduced; above 100 % it would fog, so the first
// heating then moves before the mixing point.
void MixturePoint(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  s.I_S = Store((C(s.G_out) * C(s.I_N) / C(k) * 1e4L + C(s.G_rec) * C(s.I_V)) / C(s.G_full));
  s.d_S = Store((C(s.G_out) * C(s.d_N) + C(s.G_rec) * C(s.d_V)) / C(s.G_full));
  s.t_S = Store((C(s.G_out) * C(s.t_N) / C(k) * 1e4L + C(s.G_rec) * C(s.t_V)) / C(s.G_full));
  s.Ps_S = SaturationPressure(s.t_S, "tс");
  s.phi_S = RelativeHumidity(s.d_S, s.Ps_S, kStandardPressure);
  if (s.phi_S > Fixed4{1000000})
    HeaterVariant2(s);
  else
    HeaterVariant1(s);
}

// Mixing before the first heating: the whole flow is heated from С to К.
void HeaterVariant1(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  s.heater_variant = HeaterVariant::kMixBeforeHeating;
  s.d_K = s.d_S;
  s.I_K = s.I_O;
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_S) * C(k)) * C(s.G_full) / 1e8L);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_K) * C(k)) * C(s.G_full) / 1000 / 1e8L);
}

// Mixing after the first heating: only the outdoor flow is heated, from Н to К on the line
// through С and В.
void HeaterVariant2(CalculationState& s) {
  const Fixed4 k = s.k_bar;
  s.heater_variant = HeaterVariant::kMixAfterHeating;
  s.I_S = s.I_O;
  s.t_S = TemperatureFromEnthalpy(s.I_S, s.d_S);
  s.d_K = Reduced(s.d_N, k);
  s.I_K = Store((C(s.I_V) - C(s.I_O)) * (C(s.d_K) - C(s.d_S)) / (C(s.d_V) - C(s.d_S)) +
                C(s.I_O));
  s.t_K = TemperatureFromEnthalpy(s.I_K, s.d_K);
  s.Q1 = Store((C(s.I_K) * C(k) - C(s.I_N) * 1e4L) * C(s.G_out) / 1e8L);
  s.W_chamber = Store((C(s.d_O) * C(k) - C(s.d_S) * C(k)) * C(s.G_full) / 1000 / 1e8L);
}

}  // namespace airwash
