// airwash-calc and its chart companion airwash-calc-chart are one tool with two sets of painters.
// The tool links no Qt: it writes SVG charts through the diagram model and hands a command line
// that asks for a PNG or PDF chart or a report to the companion, which paints them with Qt.
#pragma once

#include <string>

#include "id_diagram.h"
#include "outcome.h"
#include "report_input.h"
#include "status.h"

namespace airwash::cli {

struct Painters {
  // The companion's painters; null in the tool itself.
  bool (*is_chart_file_name)(const std::string& path) = nullptr;
  Status (*write_chart)(const Outcome& outcome, const std::string& path,
                        const diagram::DiagramOptions& options) = nullptr;
  Status (*write_report)(const report::ReportInput& input, const std::string& path) = nullptr;
  // The tool's hand-over to the companion: replaces the process with it and returns only when it
  // cannot be started, saying why. Null in the companion.
  Status (*hand_over)(const char* const* argv) = nullptr;
};

// Runs the tool on its command line; returns the exit code.
int RunTool(int argc, const char* const* argv, const Painters& painters);

}  // namespace airwash::cli
