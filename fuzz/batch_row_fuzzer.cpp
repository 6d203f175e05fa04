// One batch input through the schemes: whatever the bytes, the batch reads to the end, writes
// a header and one well-formed row of every column for each row it read, and never crashes.
//
// Input: one byte of flags, then the CSV. Flag 1: --sep , (decimal ',', fields ';'); flag 2:
// the CSV brings its own header (otherwise a header of every input comes first); the upper
// bits choose how many bytes each read returns and the longest row, so refills, the too-long
// path and unclosed quotes are met. Inputs of odd length share their rows between two threads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch.h"
#include "csv.h"
#include "io.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace airwash::cli;
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  BatchFormat format;
  Check(BatchFormatFor((flags & 1) ? "," : ".", format).ok());
  std::string input;
  if (!(flags & 2)) {
    const char* names[] = {"scheme", "G_full", "Q_sens", "Q_full", "W_sum",   "t_V",  "phi_V",
                           "P_bar",  "t_N",    "I_N",    "phi_O",  "dt_work", "G_out"};
    for (const char* name : names) {
      if (name != names[0]) input += format.field;
      input += name;
    }
    input += '\n';
  }
  input.append(reinterpret_cast<const char*>(data + 1), size - 1);

  static constexpr std::size_t kPieces[] = {1, 3, 7, 64, 4096, SIZE_MAX};
  static constexpr std::size_t kMaxRows[] = {64, 256, 1024, 1 << 16};
  MemorySource source(input, kPieces[(flags >> 2) % 6]);
  StringSink sink;
  const int threads = 1 + static_cast<int>(size & 1);
  const BatchResult result = RunBatch(source, sink, format, kMaxRows[(flags >> 5) % 4], threads);
  if (!result.status.ok()) {
    Check(sink.text.empty() && !result.status.message().empty());
    return 0;
  }

  // Read the output back: the header and every row with every column.
  MemorySource written(sink.text);
  CsvReader reader(written, format.field, sink.text.size() + 16);
  std::uint64_t records = 0;
  for (CsvReader::Result r; (r = reader.Next()) != CsvReader::Result::kEnd; ++records) {
    Check(r == CsvReader::Result::kRecord);
    Check(reader.field_count() == kBatchColumnCount);
    if (records == 0) Check(reader.field(0) == "scheme" && reader.field(1) == "status");
  }
  Check(records == result.rows + 1);
  return 0;
}
