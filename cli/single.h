// Single mode: one calculation, shown as the scheme's page shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation.h"
#include "outcome.h"

namespace airwash::cli {

// The page of `scheme`: its caption, its grid of points (letters as the page heads its columns;
// rows t, φ, I, d), on the winter recirculation page the chosen heater variant, the five result
// lines, then the plausibility findings, if any.
std::string FormatPage(const CalculationState& s, Scheme scheme, char32_t separator);
// The same for a calculation's outcome, completed with a scheme: its texts as they are.
std::string FormatPage(const Outcome& outcome);

// Rows of cells as a text table: each column three blanks wider than its widest cell, counted
// in characters; no blanks at a line's end.
std::string FormatGrid(const std::vector<std::vector<std::string>>& grid);

// A page letter without the blanks its label keeps after it.
std::string PageLetter(std::string_view letter);

}  // namespace airwash::cli
