// Single mode: one calculation, shown as the scheme's page shows it.
#pragma once

#include <string>

#include "calculation.h"
#include "outcome.h"

namespace airwash::cli {

// The page of `scheme`: its caption, its grid of points (letters as the page heads its columns;
// rows t, φ, I, d), on the winter recirculation page the chosen heater variant, the five result
// lines, then the plausibility findings, if any.
std::string FormatPage(const CalculationState& s, Scheme scheme, char32_t separator);
// The same for a calculation's outcome, completed with a scheme: its texts as they are.
std::string FormatPage(const Outcome& outcome);

}  // namespace airwash::cli
