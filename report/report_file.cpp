/*
 * Keeps a ToolGuiApplication alive while WriteReportNamed paints the PDF.
 */
#include "report.h"
#include "tool_gui.h"

namespace airwash::report {

Status WriteReportFile(const ReportInput& input, const std::string& path) {
  const chart::ToolGuiApplication gui;
  return WriteReportNamed(input, path);
}

}  // namespace airwash::report
