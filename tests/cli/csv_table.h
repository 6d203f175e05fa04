// CSV text as a table of strings, and the batch output's columns by name.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace airwash::cli::test {

using Record = std::vector<std::string>;

// Every record of `text` read with the tool's own reader, with fields separated by `separator`.
std::vector<Record> ReadCsv(const std::string& text, char separator = ',');

// One output row by column name.
std::map<std::string, std::string> ByColumn(const Record& header, const Record& row);

}  // namespace airwash::cli::test
