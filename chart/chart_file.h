// Writing the I-d diagram of a calculation to a file, for tools that know nothing of Qt.
#pragma once

#include <string>

#include "calculation.h"
#include "calculation_state.h"

namespace airwash::chart {

// Whether `path` ends in an extension WriteChartFile knows, in any letter case.
bool IsChartFileName(const std::string& path);

// Writes the diagram of a calculation of `scheme` that completed on `s` to `path`; the format
// follows the extension: .svg, .png or .pdf (any letter case). Numbers in the legend use
// `separator`. Returns an empty string on success, otherwise a message for the user.
//
// Runs a QGuiApplication for the time of the call when none exists, on the offscreen platform
// unless QT_QPA_PLATFORM names another, and leaves the C library's locale as it found it.
std::string WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                           char32_t separator = '.');

}  // namespace airwash::chart
