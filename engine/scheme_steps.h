// The steps the four schemes share, each a named group of assignments in a fixed order. A scheme
// calls them in its own order; where schemes differ inside a step, the difference is an argument:
// the pressure a relative humidity is taken under (the barometric P_bar or the standard
// 101325 Pa), which air is mixed with the outdoor air, where a saturation pressure comes in. A
// fault ends a step at the failing assignment, leaving the quantity being assigned unchanged and
// every earlier assignment in place, exactly as if the step's lines stood in the scheme.
#pragma once

#include "calculation_state.h"
#include "calculation_step.h"
#include "extended.h"
#include "formula_constants.h"
#include "relations.h"

namespace airwash {

// The two scale changes every scheme applies: x / k_bar and x · k_bar on counts.
inline Fixed4 Reduced(Fixed4 x, Fixed4 k) { return Store(C(x) / C(k) * kScale); }
inline Fixed4 Restored(Fixed4 x, Fixed4 k) { return Store(C(x) * C(k) / kScale); }

// One degree, as the supply air stands above П' and В' above the room air.
inline constexpr Fixed4 kOneDegree{10000};

// Room air В in the reduced scale: t_V and phi_V reduced in place (phi_V is never multiplied
// back), then Ps_V, d_V, I_V.
inline void ReduceRoomAir(CalculationState& s) {
  EnterStep(CalculationStep::kRoomAir);
  const Fixed4 k = s.k_bar;
  s.t_V = Reduced(s.t_V, k);
  s.phi_V = Reduced(s.phi_V, k);
  s.Ps_V = SaturationPressure(s.t_V, "tв");
  s.d_V = MoistureContent(s.phi_V, s.Ps_V);
  s.I_V = Enthalpy(s.t_V, s.d_V);
}

// The working temperature difference that carries the sensible heat gains (winter schemes).
inline Fixed4 WorkingDifferenceFromHeatGains(const CalculationState& s) {
  EnterStep(CalculationStep::kWorkingDifference);
  return Store(C(s.Q_sens) / (formula::kWorkingDifferenceHeat * C(s.G_full)) * kScale);
}

// Supply air П in the reduced scale, dt_work below the room air on the room's process ray:
// t_P, eps, d_P, I_P.
inline void ReduceSupplyAir(CalculationState& s) {
  EnterStep(CalculationStep::kSupplyAir);
  const Fixed4 k = s.k_bar;
  s.t_P = Store(C(s.t_V) - C(s.dt_work) / C(k) * kScale);
  s.eps = Store(C(s.Q_full) / C(s.W_sum) * kScale);
  s.d_P = ProcessRayMoisture(s.t_P, s.I_V, s.d_V, s.eps);
  s.I_P = Enthalpy(s.t_P, s.d_P);
}

// Outdoor moisture d_N and the spray-chamber exit О at the supply air's moisture, in the reduced
// scale: d_N, d_O, Ps_O, t_O, I_O.
inline void ReduceOutdoorAirAndChamberExit(CalculationState& s) {
  EnterStep(CalculationStep::kOutdoorAir);
  const Fixed4 k = s.k_bar;
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, k);
  s.d_O = s.d_P;
  s.Ps_O = SaturationPressureFromHumidity(s.d_O, s.phi_O, k);
  s.t_O = SaturationTemperature(s.Ps_O);
  s.I_O = Enthalpy(s.t_O, s.d_O);
}

// П', the second heating's entry, one degree below the supply air, reduced: t_P1, d_P1, I_P1.
inline void ReduceSecondHeatingEntry(CalculationState& s) {
  EnterStep(CalculationStep::kSecondHeatingEntry);
  s.t_P1 = Store(C(s.t_P) - C(kOneDegree) / C(s.k_bar) * kScale);
  s.d_P1 = s.d_P;
  s.I_P1 = Enthalpy(s.t_P1, s.d_P1);
}

// The air mixed with the outdoor flow G_out: its flow is G_rec.
struct MixedAir {
  Fixed4 I, d, t;
};

// The mixture С of G_out outdoor air and G_rec of `air`, in the reduced scale: I_S, d_S, t_S. The
// outdoor enthalpy and temperature are reduced inside the formulas; d_N already is. (Inlined
// like the other steps: GCC would otherwise call it, at a cost the winter scheme shows.)
[[gnu::always_inline]] inline void ReduceMixture(CalculationState& s, MixedAir air) {
  EnterStep(CalculationStep::kMixture);
  const Fixed4 k = s.k_bar;
  s.I_S = Store((C(s.G_out) * C(s.I_N) / C(k) * kScale + C(s.G_rec) * C(air.I)) / C(s.G_full));
  s.d_S = Store((C(s.G_out) * C(s.d_N) + C(s.G_rec) * C(air.d)) / C(s.G_full));
  s.t_S = Store((C(s.G_out) * C(s.t_N) / C(k) * kScale + C(s.G_rec) * C(air.t)) / C(s.G_full));
}

// Restoring: every reduced quantity multiplied back by k_bar, point by point, each point's
// relative humidity after it under the pressure given.

// В: d_V, t_V, I_V (phi_V stays reduced).
inline void RestoreRoomAir(CalculationState& s) {
  EnterStep(CalculationStep::kRoomAir);
  const Fixed4 k = s.k_bar;
  s.d_V = Restored(s.d_V, k);
  s.t_V = Restored(s.t_V, k);
  s.I_V = Restored(s.I_V, k);
}

// П: d_P, t_P, I_P, Ps_P, phi_P.
template <class Pressure>
void RestoreSupplyAir(CalculationState& s, Pressure P) {
  EnterStep(CalculationStep::kSupplyAir);
  const Fixed4 k = s.k_bar;
  s.d_P = Restored(s.d_P, k);
  s.t_P = Restored(s.t_P, k);
  s.I_P = Restored(s.I_P, k);
  s.Ps_P = SaturationPressure(s.t_P, "tп");
  s.phi_P = RelativeHumidity(s.d_P, s.Ps_P, P);
}

// Where the outdoor saturation pressure comes in restoring Н; it decides whether a fault in it
// (t_N of 45 °C or more) leaves d_N reduced or restored.
enum class OutdoorSaturation { kAfterRestoring, kBeforeRestoring };

// Н: d_N restored, Ps_N from t_N (in the order given), phi_N.
template <class Pressure>
void RestoreOutdoorAir(CalculationState& s, OutdoorSaturation order, Pressure P) {
  EnterStep(CalculationStep::kOutdoorAir);
  if (order == OutdoorSaturation::kBeforeRestoring) s.Ps_N = SaturationPressure(s.t_N, "tн");
  s.d_N = Restored(s.d_N, s.k_bar);
  if (order == OutdoorSaturation::kAfterRestoring) s.Ps_N = SaturationPressure(s.t_N, "tн");
  s.phi_N = RelativeHumidity(s.d_N, s.Ps_N, P);
}

// О: t_O, I_O, and d_O again the supply air's (restored) moisture.
inline void RestoreChamberExit(CalculationState& s) {
  EnterStep(CalculationStep::kChamberExit);
  const Fixed4 k = s.k_bar;
  s.t_O = Restored(s.t_O, k);
  s.I_O = Restored(s.I_O, k);
  s.d_O = s.d_P;
}

// П': t_P1, d_P1 the supply air's moisture, I_P1, Ps_P1, phi_P1.
template <class Pressure>
void RestoreSecondHeatingEntry(CalculationState& s, Pressure P) {
  EnterStep(CalculationStep::kSecondHeatingEntry);
  const Fixed4 k = s.k_bar;
  s.t_P1 = Restored(s.t_P1, k);
  s.d_P1 = s.d_P;
  s.I_P1 = Restored(s.I_P1, k);
  s.Ps_P1 = SaturationPressure(s.t_P1, "tп'");
  s.phi_P1 = RelativeHumidity(s.d_P1, s.Ps_P1, P);
}

// К: I_K, d_K, t_K, Ps_K, phi_K.
template <class Pressure>
void RestoreFirstHeatingExit(CalculationState& s, Pressure P) {
  EnterStep(CalculationStep::kFirstHeating);
  const Fixed4 k = s.k_bar;
  s.I_K = Restored(s.I_K, k);
  s.d_K = Restored(s.d_K, k);
  s.t_K = Restored(s.t_K, k);
  s.Ps_K = SaturationPressure(s.t_K, "tк");
  s.phi_K = RelativeHumidity(s.d_K, s.Ps_K, P);
}

// С: d_S, I_S, t_S, Ps_S, phi_S.
template <class Pressure>
void RestoreMixture(CalculationState& s, Pressure P) {
  EnterStep(CalculationStep::kMixture);
  const Fixed4 k = s.k_bar;
  s.d_S = Restored(s.d_S, k);
  s.I_S = Restored(s.I_S, k);
  s.t_S = Restored(s.t_S, k);
  s.Ps_S = SaturationPressure(s.t_S, "tс");
  s.phi_S = RelativeHumidity(s.d_S, s.Ps_S, P);
}

}  // namespace airwash
