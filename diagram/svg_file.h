// Writing the diagram's SVG to a file without Qt, for the tool's --chart OUT.svg.
#pragma once

#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "id_diagram.h"
#include "status.h"

namespace airwash::diagram {

// Whether `path` ends in ".svg", in any letter case.
bool IsSvgFileName(const std::string& path);

// Writes the diagram as SVG to `path`, whole or not at all (see files::WriteFileAtomically); a
// target that is not a regular file or a new name is refused at once, in the words a report's
// refusal has (files::CheckUserFileTarget). Any other failure says "cannot write the chart to
// 'PATH': WHY".
Status WriteSvgFile(const IdDiagram& diagram, const std::string& path);

// The diagram of a calculation's outcome (completed, with a scheme), numbers with its
// separator, drawn with `options` (their separator aside), written as SVG to `path`.
Status WriteSvgChartFile(const Outcome& outcome, const std::string& path,
                         DiagramOptions options = {});

}  // namespace airwash::diagram
