// What a design report holds: the inputs as entered, the calculated schemes (one, or the four
// side by side), the project's title and file. Free of Qt, so that tools may fill it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "outcome.h"
#include "status.h"

namespace airwash::report {

// One scheme of the report: the outcome of its calculation from the report's inputs, with its
// scheme, completed (its texts and findings as the page shows them) or stopped by its fault.
using SchemeReport = Outcome;

struct ReportInput {
  std::array<Fixed4, kInputCount> inputs{};  // as entered, in input order
  std::vector<SchemeReport> schemes;         // in the order they are reported
  std::string title;                         // the project's title; may be empty
  std::string engineer;                      // who made the design; may be empty
  std::string organisation;                  // whose design it is; may be empty
  std::string file_name;                     // the project file; empty when there is none
  bool changed_since_saved = false;          // the inputs differ from what the file holds
  char32_t separator = '.';                  // decimal separator of every number
  std::string date;                          // as printed ("15.12.2026"); empty: today
};

// Writes the report as an A4 PDF at `path`, for tools without Qt: runs a QGuiApplication for the
// time of the call when none runs. A failed write leaves whatever was at `path` as it was.
Status WriteReportFile(const ReportInput& input, const std::string& path);

}  // namespace airwash::report
