// airwash-calc-chart: the tool with its Qt painters, for PNG and PDF charts and the report. The
// tool hands it its whole command line (see tool.h).
#include "chart_file.h"
#include "report_input.h"
#include "tool.h"

namespace {

airwash::Status WriteChart(const airwash::Outcome& outcome, const std::string& path,
                           const airwash::diagram::DiagramOptions& options) {
  return airwash::chart::WriteChartFile(outcome, path, options);
}

}  // namespace

int main(int argc, char** argv) {
  airwash::cli::Painters painters;
  painters.is_chart_file_name = airwash::chart::IsChartFileName;
  painters.write_chart = WriteChart;
  painters.write_report = airwash::report::WriteReportFile;
  return airwash::cli::RunTool(argc, argv, painters);
}
