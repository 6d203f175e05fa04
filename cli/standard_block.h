// Single mode's block under a page with --ashrae: each point's φ by the standard beside the
// method's, its difference and the pressure it is taken under. The findings where the two part
// are among the page's own.
#pragma once

#include <string>

#include "outcome.h"

namespace airwash::cli {

// The block of an outcome completed with a scheme and the comparison asked for.
std::string FormatStandardBlock(const Outcome& outcome);

}  // namespace airwash::cli
