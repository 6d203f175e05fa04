// A fault explained for the engineer, in Russian: what stopped the calculation and which input to
// look at. The described error box and window show the fault's own message; every other front end
// (the tool's standard error, the report, the browser page) adds this sentence after it.
#pragma once

#include <span>
#include <string>

#include "calculation_step.h"
#include "page.h"

namespace airwash {

struct Outcome;

// The step as a sentence names it, after "при расчёте": "точки П (приточный воздух на луче
// процесса)".
const char* StepDescription(CalculationStep step);

// The inputs a step reads, by their place in input order; a winter scheme's supply air takes its
// Δtр from the heat gains, not from the field.
std::span<const int> StepInputs(CalculationStep step, Season season);

// The sentence for the outcome's fault, values written with its separator; empty when it
// completed. "Деление на ноль при расчёте точки П (…): ΣW = 0", "Поле 6 (φв): «22.5» — не
// число; разделитель дробной части — «,»".
std::string ExplainFault(const Outcome& outcome);

}  // namespace airwash
