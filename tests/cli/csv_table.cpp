/*
 * Parses CSV text into rows of strings and pairs a row with its header, throwing instead of
 * returning partial data.
 */
#include "csv_table.h"

#include <stdexcept>

#include "csv.h"
#include "io.h"

namespace airwash::cli::test {

std::vector<Record> ReadCsv(const std::string& text, char separator) {
  MemorySource source(text);
  CsvReader reader(source, separator);
  std::vector<Record> records;
  for (CsvReader::Result r; (r = reader.Next()) != CsvReader::Result::kEnd;) {
    // field_count() also counts fields past kMaxFields that the reader does not keep, so such a
    // record must fail before field(i) is called.
    if (r != CsvReader::Result::kRecord || reader.field_count() > CsvReader::kMaxFields)
      throw std::runtime_error("unreadable CSV");
    Record record;
    for (std::size_t i = 0; i < reader.field_count(); ++i) record.emplace_back(reader.field(i));
    records.push_back(std::move(record));
  }
  return records;
}

std::map<std::string, std::string> ByColumn(const Record& header, const Record& row) {
  if (header.size() != row.size()) throw std::runtime_error("row and header differ in length");
  std::map<std::string, std::string> values;
  // A repeated column name keeps its last value: header a,a with row 1,2 gives a=2.
  for (std::size_t i = 0; i < header.size(); ++i) values[header[i]] = row[i];
  return values;
}

}  // namespace airwash::cli::test
