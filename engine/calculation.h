// One whole calculation as the calculate command does it, shared by the window and the tools.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation_state.h"
#include "fault.h"

namespace airwash {

enum class Scheme {
  kOnceThroughSummer = 1,
  kOnceThroughWinter = 2,
  kFirstRecirculationSummer = 3,
  kFirstRecirculationWinter = 4,
};

// The scheme a text numbers: "1" to "4", exactly, as the tool's options, the batch column and
// project files write it; nothing for any other text.
std::optional<Scheme> SchemeFromNumber(std::string_view text);

// The place in input order of the input named `name` (G_full … G_out), or -1.
int InputIndex(std::string_view name);

// Runs the scheme on the state as it stands; a fault is thrown, unless a FaultRecorder stands.
void RunScheme(Scheme scheme, CalculationState& s);

// The twelve input texts in input order (G_full, Q_sens, Q_full, W_sum, t_V, phi_V, P_bar, t_N,
// I_N, phi_O, dt_work, G_out).
using InputTexts = std::array<std::string_view, kInputCount>;

// Stores the twelve texts in input order, each before the next is read. A conversion fault
// propagates with the earlier inputs stored.
void StoreInputs(CalculationState& s, const InputTexts& texts, char32_t separator);

// Stores the inputs, computes k_bar and runs the scheme; with no scheme (the window shows no
// page) it stops after k_bar. A fault propagates with everything stored before it kept.
void Calculate(CalculationState& s, std::optional<Scheme> scheme, const InputTexts& texts,
               char32_t separator);
// The same, with the fault returned rather than thrown, for a caller that meets many (the
// batch): no fault costs an exception on the way (a fault inside the scheme is recorded, see
// fault_recorder.h).
std::optional<Fault> CalculateChecked(CalculationState& s, std::optional<Scheme> scheme,
                                      const InputTexts& texts, char32_t separator);

// The calculation after the inputs: on inputs stored in `s` whose barometric pressure is within
// range (PressureRefusal), computes k_bar and runs the scheme, if any; the fault is returned as by
// CalculateChecked.
std::optional<Fault> RunStored(CalculationState& s, std::optional<Scheme> scheme);

// A heat in kJ/h in watts: the count times 0.278, rounded like any stored quantity.
Fixed4 Watts(Fixed4 heat);

}  // namespace airwash
