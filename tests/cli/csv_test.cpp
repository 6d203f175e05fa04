// The streaming CSV reader and the quoting of output fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv.h"
#include "io.h"

namespace airwash::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Every record, "<too long>" for a skipped one, "<quote on line N>" for one cut at the line of
// a quote that does not close.
Records ReadAll(const std::string& text, std::size_t piece, std::size_t max_record,
                char sep = ',') {
  MemorySource source(text, piece);
  CsvReader reader(source, sep, max_record);
  Records records;
  for (CsvReader::Result r; (r = reader.Next()) != CsvReader::Result::kEnd;) {
    if (r == CsvReader::Result::kTooLong) {
      records.push_back({"<too long>"});
      continue;
    }
    if (r == CsvReader::Result::kUnclosedQuote) {
      records.push_back({"<quote on line " + std::to_string(reader.quote_line()) + ">"});
      continue;
    }
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < reader.field_count(); ++i) fields.emplace_back(reader.field(i));
    records.push_back(fields);
  }
  return records;
}

TEST(CsvReader, ReadsRecordsWhateverTheReadSizes) {
  struct Case {
    const char* name;
    std::string text;
    Records records;
  };
  // clang-format off
  const Case cases[] = {
      {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CRLF and no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"empty fields", ",\n,,x\n", {{"", ""}, {"", "", "x"}}},
      {"quoted", "\"a,b\",\"say \"\"hi\"\"\",\"\"\n", {{"a,b", "say \"hi\"", ""}}},
      {"line breaks inside quotes", "\"1\r\n2\",3\r\n", {{"1\r\n2", "3"}}},
      {"text after the closing quote is kept", "\"ab\"cd,e\n", {{"abcd", "e"}}},
      {"a quote inside an unquoted field is text", "a\"b,c\n", {{"a\"b", "c"}}},
      {"empty lines are skipped", "\n\r\na\n\n\nb\n\n", {{"a"}, {"b"}}},
      {"byte-order mark", "\xEF\xBB\xBFscheme\n1\n", {{"scheme"}, {"1"}}},
      // A quote that does not close within the limit (32 bytes here) or by the end of the input
      // costs its own line only: reading goes on at the next line.
      {"unclosed quote at the end", "a,\"b\nc", {{"<quote on line 1>"}, {"c"}}},
      {"quote not closed within the limit", "h\n1,\"x\n" + std::string(20, '3') + "\n" + std::string(20, '4') + "\n",
       {{"h"}, {"<quote on line 2>"}, {std::string(20, '3')}, {std::string(20, '4')}}},
      {"lines counted across quoted line breaks and empty lines", "\"1\n2\",3\n\nx,\"y\nz\n",
       {{"1\n2", "3"}, {"<quote on line 4>"}, {"z"}}},
      {"unclosed quote after the limit of a long record", "a\n" + std::string(40, 'x') + ",\"y\nb\nc\n",
       {{"a"}, {"<quote on line 2>"}, {"b"}, {"c"}}},
      {"unclosed quote on a line longer than the limit", "\"" + std::string(40, 'y') + "\nb\n",
       {{"<quote on line 1>"}, {"b"}}},
      {"record too long", "a\n" + std::string(40, 'x') + "\nb\n", {{"a"}, {"<too long>"}, {"b"}}},
      {"too long with quoted line breaks",
       "\"" + std::string(10, '\n') + std::string(10, 'x') + "\"," + std::string(20, 'y') + "\nb\nc,\"d\ne\n",
       {{"<too long>"}, {"b"}, {"<quote on line 13>"}, {"e"}}},
      {"too long at the end", "a\n" + std::string(40, 'x'), {{"a"}, {"<too long>"}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const std::size_t piece : {1, 2, 3, 7, 1000}) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(piece));
      EXPECT_EQ(ReadAll(c.text, piece, 32), c.records);
    }
  }
}

TEST(CsvReader, FieldsBeyondTheKeptOnesAreCounted) {
  const std::string text = std::string(100, ',') + "x\n";
  MemorySource source(text);
  CsvReader reader(source, ',');
  ASSERT_EQ(reader.Next(), CsvReader::Result::kRecord);
  EXPECT_EQ(reader.field_count(), 101u);
  EXPECT_EQ(reader.field(CsvReader::kMaxFields - 1), "");
}

TEST(CsvReader, SemicolonSeparatedFields) {
  EXPECT_EQ(ReadAll("a;\"b;c\";1,5\n", 5, 64, ';'), (Records{{"a", "b;c", "1,5"}}));
}

TEST(PutField, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string text;
    char separator;
    std::string written;
  };
  // clang-format off
  const Case cases[] = {
      {"12.5", ',', "12.5"},
      {"12,5", ';', "12,5"},
      {"12,5", ',', "\"12,5\""},
      {"a;b", ';', "\"a;b\""},
      {"'2\"2'", ',', "\"'2\"\"2'\""},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\r", ',', "\"cr\r\""},
      {"", ',', ""},
      {" spaced ", ',', " spaced "},
  };
  // clang-format on
  for (const Case& c : cases) {
    StringSink sink;
    {
      OutputBuffer out(sink, 4);  // a buffer smaller than the field: Put works in pieces
      PutField(out, c.text, c.separator);
      ASSERT_TRUE(out.Flush().ok());
    }
    EXPECT_EQ(sink.text, c.written) << c.text;
  }
}

}  // namespace
}  // namespace airwash::cli
