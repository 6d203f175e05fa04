// Writing the I-d diagram of a calculation to a file, for tools that know nothing of Qt.
#pragma once

#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "id_diagram.h"
#include "outcome.h"
#include "status.h"

namespace airwash::chart {

// Whether `path` ends in an extension WriteChartFile knows, in any letter case.
bool IsChartFileName(const std::string& path);

// Writes the diagram of a calculation of `scheme` that completed on `s` to `path`; the format
// follows the extension: .svg, .png or .pdf (any letter case). Numbers in the legend use
// `separator`. The file is written whole or not at all (see WriteDiagram).
//
// Runs a QGuiApplication for the time of the call when none exists, always on the offscreen
// platform (it paints only into files, so an inherited QT_QPA_PLATFORM naming a display it cannot
// reach does not matter), and leaves the C library's locale as it found it.
Status WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                      char32_t separator = '.');
// The same for a calculation's outcome, completed with a scheme: its texts are taken as they
// are; numbers in the legend use its separator; the diagram is drawn with `options` (their
// separator aside).
Status WriteChartFile(const Outcome& outcome, const std::string& path,
                      diagram::DiagramOptions options = {});

}  // namespace airwash::chart
