// Batch mode: one calculation per CSV row, each from a fresh all-zero state, written as CSV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calculation.h"
#include "io.h"
#include "plausibility.h"
#include "standard_basis.h"
#include "status.h"

namespace airwash::cli {

struct BatchFormat {
  char32_t decimal = '.';  // decimal separator of every number, read and written
  char field = ',';        // field separator of every record, read and written
  // --ashrae: each point's φ by the standard in columns after warnings, and its findings.
  CompareWithStandard standard = CompareWithStandard::kNo;
  // --basis standard: every row calculated by the standard's relations at its P_bar.
  Basis basis = Basis::kMethod;
};
// The format that `--sep` names: "." (the default) or ",", which also switches fields to ';'.
Status BatchFormatFor(std::string_view sep, BatchFormat& format);

// The output columns, in order.
struct BatchColumn {
  enum Kind { kScheme, kStatus, kQuantity, kHeaterVariant, kWarnings };
  const char* name;
  Kind kind;
  Fixed4 CalculationState::*member;  // for kQuantity
};
// The output's columns in order, kBatchColumnCount of them.
extern const BatchColumn* const kBatchColumns;
extern const std::size_t kBatchColumnCount;

// With --ashrae, after them: per point of the columns above, in their order, its φ by the
// standard ("phi_N_ashrae").
struct StandardColumn {
  const char* name;
  const AirPoint* point;
};
inline constexpr StandardColumn kStandardColumns[] = {
    {"phi_N_ashrae", &kPointN}, {"phi_V_ashrae", &kPointV},   {"phi_P_ashrae", &kPointP},
    {"phi_O_ashrae", &kPointO}, {"phi_P1_ashrae", &kPointP1}, {"phi_V1_ashrae", &kPointV1},
    {"phi_S_ashrae", &kPointS}, {"phi_K_ashrae", &kPointK},
};

// What one row gave: the scheme text, the status and the state, or only a status for a row
// that could not be calculated.
struct RowOutcome {
  std::string_view scheme;  // as read; the scheme's number for a calculated row
  bool calculated = false;  // false: a malformed row, whose quantity fields stay empty
  bool completed = false;   // calculated to the end, without a fault
  Scheme calculated_scheme{};
  std::string status;  // "ok", a fault's message, or what is wrong with the row
  CalculationState state;
  Warnings warnings;  // the plausibility findings of a row that calculated to the end
};

// Calculates one row: `texts` in input order, "0" where the file has no column.
void CalculateRow(Scheme scheme, const InputTexts& texts, char32_t decimal, RowOutcome& row,
                  CompareWithStandard standard = CompareWithStandard::kNo,
                  Basis basis = Basis::kMethod);

// Writes the header and one row.
void WriteHeader(OutputBuffer& out, const BatchFormat& format);
void WriteRow(OutputBuffer& out, const RowOutcome& row, const BatchFormat& format);

inline constexpr std::size_t kMaxRowLength = 1 << 20;
// Rows travel from the reader to the calculation in batches of at most this many.
inline constexpr std::size_t kRowsPerBatch = 2048;

struct BatchResult {
  Status status;  // fine when every row was read and written
  std::uint64_t rows = 0;
  std::uint64_t rows_with_findings = 0;  // calculated to the end with a finding
};

// Reads the header and every row from `in`, writes the results to `out`. A row longer than
// `max_record` bytes, or holding a quote that does not close within it, is reported and skipped.
// Stops at the first input or output failure. With `threads` 2 the rows are calculated on two
// cores; the output is the same.
BatchResult RunBatch(Source& in, Sink& out, const BatchFormat& format,
                     std::size_t max_record = kMaxRowLength, int threads = 2);

}  // namespace airwash::cli
