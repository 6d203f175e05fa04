// The same four schemes computed by the standard's relations (ashrae.h) at the design's
// barometric pressure: the standard basis, beside the method's (the default everywhere).
//
// Every point is built from the same two conditions as the method builds it — О at the supply
// air's moisture and the typed φ after the spray chamber, П' one degree below П at its moisture,
// С by the mass balance of the two flows, the supply on the room's process ray — but evaluated in
// `double` with the standard's saturation pressure (over ice below 0 °C, over water from 0 °C),
// d = 621.945·p_w / (P_bar − p_w) g/kg and I = 1.006·t + d/1000·(2501 + 1.86·t) kJ/kg, at P_bar
// itself: no barometric factor, the room's φ the one typed. Inversions (a temperature from a
// saturation pressure, the winter supply difference together with the ray) iterate to
// convergence. The results are stored in the calculation state rounded to four decimals, so that
// the pages, the findings and the batch read them as they read the method's; k_bar is 1 and the
// Ps_* are the standard's saturation pressures.
//
// docs/DEVELOPING.md lists each point and duty with the method's relation and the standard's.
#pragma once

#include <optional>

#include "calculation.h"
#include "calculation_state.h"
#include "fault.h"

namespace airwash {

// Which relations a calculation takes: the method's (its digits, the default everywhere) or the
// standard's at P_bar.
enum class Basis { kMethod, kStandard };

// The range the standard basis is computed over: every point's temperature, °C, and the
// barometric pressure, Pa.
inline constexpr double kStandardLowestTemperature = -60;
inline constexpr double kStandardHighestTemperature = 60;
inline constexpr Fixed4 kStandardLowestPressure{500000000};
inline constexpr Fixed4 kStandardHighestPressure{1100000000};

// A refused input of the standard basis: the fault, and the input's place in input order.
struct StandardRefusal {
  Fault fault;
  int input;
};

// The inputs stored in `s` that the standard basis refuses, the first in input order: P_bar
// outside 50000…110000 Pa, t_V or t_N outside −60…60 °C.
std::optional<StandardRefusal> StandardInputRefusal(const CalculationState& s);

// Runs `scheme` (none: nothing but k_bar = 1) by the standard on inputs stored in `s` that
// StandardInputRefusal accepts. The first-recirculation winter scheme takes `variant`, the heater
// arrangement the method chose on the same inputs; kNotChosen (the method refused) lets the
// standard choose by its own test, the unheated mixture above φ = 100 % at P_bar. A fault (a
// point's temperature outside the range, a quantity that is not defined) is returned, with
// everything stored before it kept.
std::optional<Fault> RunStandard(CalculationState& s, std::optional<Scheme> scheme,
                                 HeaterVariant variant = HeaterVariant::kNotChosen);

// The method's calculation of the same inputs, run on a copy: its fault, if it refuses, and
// the heater arrangement it chose.
struct MethodRun {
  std::optional<Fault> fault;
  HeaterVariant variant = HeaterVariant::kNotChosen;
};
MethodRun RunMethodBeside(const CalculationState& inputs, std::optional<Scheme> scheme);

// Both together on inputs stored in `s`, as every front end runs the standard basis: the method
// beside (its refusal into `method_refusal`, its heater arrangement taken), the standard's
// refusal of an input (its place into `refused_input`), then the standard's run.
std::optional<Fault> CalculateStandardStored(CalculationState& s, std::optional<Scheme> scheme,
                                             std::optional<Fault>* method_refusal = nullptr,
                                             std::optional<int>* refused_input = nullptr);

}  // namespace airwash
