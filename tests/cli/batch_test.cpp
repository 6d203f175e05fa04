// Batch mode through the real tool: header and columns, rows equal to the engine's digits,
// faulted and malformed rows, quoting, --sep , and the exit codes; the streaming reader over
// awkward read sizes in the process itself.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch.h"
#include "calculation.h"
#include "csv_table.h"
#include "io.h"
#include "plausibility.h"
#include "tool_run.h"
#include "worked_examples.h"

namespace airwash::cli::test {
namespace {

using namespace testing_support;

const char kHeader[] =
    "scheme,status,G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out,k_bar,"
    "G_rec,heater_variant,phi_N,d_N,I_V,d_V,t_P,phi_P,I_P,d_P,t_O,I_O,d_O,t_P1,phi_P1,I_P1,d_P1,"
    "t_V1,phi_V1,I_V1,d_V1,t_S,phi_S,I_S,d_S,t_K,phi_K,I_K,d_K,Q1,Q2,Q_cool,W_chamber,eps,Ps_V,"
    "Ps_P,Ps_O,Ps_N,Ps_P1,Ps_V1,Ps_S,Ps_K,warnings";

// The worked example of each scheme.
const Inputs kExamples[] = {OnceThroughSummerExample(), OnceThroughWinterRunB(),
                            RecirculationSummerRunB(), RecirculationWinterRunB()};

// The output row the engine itself gives for these inputs, by column: a fresh state, the
// calculation, every column's text.
std::map<std::string, std::string> EngineRow(int scheme, const Inputs& inputs, char32_t decimal) {
  std::array<std::string, kInputCount> storage;
  CalculationState s;
  std::string status = "ok";
  try {
    Calculate(s, static_cast<Scheme>(scheme), TextsOf(inputs, storage), decimal);
  } catch (const Fault& f) {
    status = f.Message(decimal);
  }
  std::map<std::string, std::string> row{{"scheme", std::to_string(scheme)}, {"status", status}};
  for (std::size_t c = 0; c < kBatchColumnCount; ++c) {
    const BatchColumn& column = kBatchColumns[c];
    if (column.kind == BatchColumn::kQuantity)
      row[column.name] = FormatFixed4(s.*column.member, decimal);
    else if (column.kind == BatchColumn::kHeaterVariant)
      row[column.name] = std::to_string(HeaterVariantNumber(s.heater_variant));
    else if (column.kind == BatchColumn::kWarnings)
      row[column.name] =
          status == "ok" ? WarningCodes(CheckPlausibility(s, static_cast<Scheme>(scheme))) : "";
  }
  return row;
}

// A CSV line of `inputs` under `header` (scheme first).
std::string Line(int scheme, const std::vector<std::string>& header, const Inputs& inputs,
                 char field = ',') {
  std::string line = std::to_string(scheme);
  for (std::size_t i = 1; i < header.size(); ++i) {
    line += field;
    auto it = inputs.find(header[i]);
    const std::string text = it == inputs.end() ? "0" : it->second;
    line += text.find(field) == std::string::npos ? text : "\"" + text + "\"";
  }
  return line + "\n";
}

std::string Joined(const std::vector<std::string>& names, char field = ',') {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : std::string(1, field)) + n;
  return text + "\n";
}

// The inputs in an order unlike the output's, to show columns are matched by name.
const std::vector<std::string> kShuffled = {"scheme", "P_bar",   "t_N",   "G_out", "I_N",
                                            "phi_O",  "dt_work", "t_V",   "phi_V", "W_sum",
                                            "Q_full", "Q_sens",  "G_full"};

TEST(Batch, HeaderAndColumnOrder) {
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput("scheme\n"));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kHeader) + "\n");
}

TEST(Batch, WorkedExampleOfEachSchemeHasTheEnginesDigits) {
  std::string input = Joined(kShuffled);
  for (int scheme = 1; scheme <= 4; ++scheme)
    input += Line(scheme, kShuffled, kExamples[scheme - 1]);
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput(input));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), 5u);
  for (int scheme = 1; scheme <= 4; ++scheme) {
    SCOPED_TRACE("scheme " + std::to_string(scheme));
    const auto row = ByColumn(out[0], out[static_cast<std::size_t>(scheme)]);
    EXPECT_EQ(row, EngineRow(scheme, kExamples[scheme - 1], '.'));
    EXPECT_EQ(row.at("status"), "ok");
  }
  // A few digits of the worked examples themselves, so the comparison cannot agree on nothing.
  EXPECT_EQ(ByColumn(out[0], out[1]).at("Q_cool"), "220702");
  EXPECT_EQ(ByColumn(out[0], out[1]).at("phi_V"), "53.9216");
  EXPECT_EQ(ByColumn(out[0], out[2]).at("Q1"), "426396.98");
  EXPECT_EQ(ByColumn(out[0], out[3]).at("Ps_V"), "2433.3006");
  EXPECT_EQ(ByColumn(out[0], out[4]).at("heater_variant"), "2");
  EXPECT_EQ(ByColumn(out[0], out[4]).at("Q1"), "199725.4825");
  EXPECT_EQ(ByColumn(out[0], out[4]).at("d_K"), "0.6271");
}

TEST(Batch, EveryRowStartsFromAnAllZeroState) {
  // The winter recirculation row sets the mixture, the heater and G_rec; the summer row after
  // it must not show them.
  const std::vector<std::string> header = kShuffled;
  const std::string input =
      Joined(header) + Line(4, header, kExamples[3]) + Line(1, header, kExamples[0]);
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput(input));
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), 3u);
  const auto summer = ByColumn(out[0], out[2]);
  EXPECT_EQ(summer, EngineRow(1, kExamples[0], '.'));
  for (const char* name : {"t_S", "d_K", "G_rec", "heater_variant", "Q1", "Ps_S"})
    EXPECT_EQ(summer.at(name), "0") << name;
}

TEST(Batch, FaultedRowShowsTheStateTheFaultLeft) {
  struct Case {
    const char* name;
    int scheme;
    Inputs inputs;
    const char* status;
    Inputs left;  // columns as the fault leaves them
  };
  // clang-format off
  const Case cases[] = {
      {"pressure outside the table", 1, With(kExamples[0], {{"P_bar", "0"}}),
       "Барометрическое давление 0 Па вне диапазона 91000…101325 Па",
       {{"G_full", "10000"}, {"t_V", "22"}, {"phi_V", "55"}, {"k_bar", "0"}, {"I_V", "0"}}},
      {"division by zero inside the scheme", 1, With(kExamples[0], {{"W_sum", "0"}}),
       "Floating point division by zero",
       {{"k_bar", "1.02"}, {"I_V", "43.391"}, {"t_P", "17.647"}, {"eps", "0"}, {"d_P", "0"}}},
      {"text that is not a number", 2,
       With(kExamples[1], {{"t_N", "12,5"}, {"G_out", "77"}}),
       "'12,5' is not a valid floating point value",
       {{"P_bar", "95000"}, {"t_N", "0"}, {"G_out", "0"}, {"k_bar", "0"}}},
      {"empty field", 3, With(kExamples[2], {{"W_sum", ""}}),
       "'' is not a valid floating point value", {{"Q_full", "60000"}, {"W_sum", "0"}}},
  };
  // clang-format on
  std::string input = Joined(kShuffled);
  for (const Case& c : cases) input += Line(c.scheme, kShuffled, c.inputs);
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput(input));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto row = ByColumn(out[0], out[i + 1]);
    EXPECT_EQ(row.at("status"), c.status);
    for (const auto& [name, value] : c.left) EXPECT_EQ(row.at(name), value) << name;
    EXPECT_EQ(row, EngineRow(c.scheme, c.inputs, '.'));
  }
}

TEST(Batch, MalformedRowsAreReportedAndTheBatchGoesOn) {
  const std::string good = "1,10000,45000,5,22,55,99000,28,55,90,4\n";
  const std::string input =
      "scheme,G_full,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work\n" + good +
      "1,10000,45000\n" + good + "1,10000,45000,5,22,55,99000,28,55,90,4,7\n" +
      "5,10000,45000,5,22,55,99000,28,55,90,4\n" + " x ,10000,45000,5,22,55,99000,28,55,90,4\n" +
      ",10000,45000,5,22,55,99000,28,55,90,4\n" + good;
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput(input));
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), 9u);
  const std::string empty_numbers(kBatchColumnCount - 2, ',');
  const std::vector<std::string> expected_starts = {
      "1,ok,",
      "1,wrong number of fields: 3 instead of 11",
      "1,ok,",
      "1,wrong number of fields: 12 instead of 11",
      "5,unknown scheme '5': the schemes are 1, 2, 3 and 4",
      " x ,unknown scheme ' x ': the schemes are 1, 2, 3 and 4",
      ",unknown scheme '': the schemes are 1, 2, 3 and 4",
      "1,ok,"};
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> l;
    std::size_t at = 0;
    for (std::size_t nl; (nl = run.out.find('\n', at)) != std::string::npos; at = nl + 1)
      l.push_back(run.out.substr(at, nl - at));
    return l;
  }();
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < expected_starts.size(); ++i) {
    const std::string& line = lines[i + 1];
    const std::string& start = expected_starts[i];
    if (start.ends_with(",ok,")) {
      EXPECT_EQ(ByColumn(out[0], out[i + 1]).at("Q_cool"), "220702");
    } else {
      // Status quoted where it holds commas; every number empty.
      const std::string scheme = start.substr(0, start.find(','));
      const std::string status = start.substr(start.find(',') + 1);
      const bool quoted = status.find(',') != std::string::npos;
      EXPECT_EQ(line, scheme + "," + (quoted ? "\"" + status + "\"" : status) + empty_numbers);
    }
  }
}

TEST(Batch, QuotedFieldsAreReadAndWrittenAsRfc4180Says) {
  const std::string input =
      "\"scheme\",\"t_V\",P_bar,\"W_sum\"\r\n"
      "\"1\",\"22\",\"99000\",\"5\"\r\n"  // quoted numbers are numbers
      "1,\"2\"\"2\",99000,5\r\n"          // a doubled quote inside a quoted field
      "1,\"12,5\",99000,5\r\n"            // the field separator inside quotes
      "1,\"line\nbreak\",99000,5\r\n";    // a line break inside quotes
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput(input));
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(ByColumn(out[0], out[1]).at("status"), "Floating point division by zero");
  EXPECT_EQ(ByColumn(out[0], out[1]).at("t_V"), "21.5686");  // reduced, as the fault left it
  EXPECT_EQ(ByColumn(out[0], out[2]).at("status"), "'2\"2' is not a valid floating point value");
  EXPECT_EQ(ByColumn(out[0], out[3]).at("status"), "'12,5' is not a valid floating point value");
  EXPECT_EQ(ByColumn(out[0], out[4]).at("status"),
            "'line\nbreak' is not a valid floating point value");
  // The raw output quotes exactly the fields that need it.
  EXPECT_NE(run.out.find("\n1,\"'2\"\"2' is not a valid floating point value\",0,"),
            std::string::npos);
  EXPECT_NE(run.out.find("\n1,\"'12,5' is not a valid floating point value\",0,"),
            std::string::npos);
  EXPECT_NE(run.out.find("\n1,\"'line\nbreak' is not a valid floating point value\",0,"),
            std::string::npos);
}

TEST(Batch, SepCommaSwitchesDecimalsToCommaAndFieldsToSemicolon) {
  Inputs example = kExamples[1];  // I_N = -18.5
  Inputs with_comma = example;
  with_comma["I_N"] = "-18,5";
  const std::string input = Joined(kShuffled, ';') + Line(2, kShuffled, with_comma, ';') +
                            Line(2, kShuffled, example, ';');
  const ToolRun run = RunCalc({"--batch", "-", "--sep", ","}, WithInput(input));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::vector<Record> out = ReadCsv(run.out, ';');
  ASSERT_EQ(out.size(), 3u);
  std::string header = kHeader;
  std::replace(header.begin(), header.end(), ',', ';');
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), header);
  EXPECT_EQ(ByColumn(out[0], out[1]), EngineRow(2, with_comma, ','));
  EXPECT_EQ(ByColumn(out[0], out[1]).at("Q2"), "94139,66");
  // '.' is no longer the decimal separator.
  EXPECT_EQ(ByColumn(out[0], out[2]).at("status"), "'-18.5' is not a valid floating point value");
}

TEST(Batch, MissingInputColumnsAreZero) {
  const ToolRun run = RunCalc({"--batch", "-"}, WithInput("P_bar,scheme\n101325,1\n"));
  const std::vector<Record> out = ReadCsv(run.out);
  ASSERT_EQ(out.size(), 2u);
  const auto row = ByColumn(out[0], out[1]);
  EXPECT_EQ(row, EngineRow(1, {{"P_bar", "101325"}}, '.'));
  EXPECT_EQ(row.at("G_full"), "0");
  EXPECT_EQ(row.at("k_bar"), "1");
}

TEST(Batch, ReadsAFileByName) {
  const TemporaryFile file("scheme,P_bar\n1,101325\n");
  const ToolRun from_file = RunCalc({"--batch", file.path()});
  const ToolRun from_stdin = RunCalc({"--batch", "-"}, WithInput("scheme,P_bar\n1,101325\n"));
  EXPECT_EQ(from_file.exit_code, 0);
  EXPECT_EQ(from_file.out, from_stdin.out);
}

TEST(Batch, BadFileOrHeaderExitsWithOneAndWritesNoRows) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string error;
  };
  // clang-format off
  const Case cases[] = {
      {"no such file", {"--batch", "/nonexistent/rows.csv"}, "",
       "airwash-calc: cannot open '/nonexistent/rows.csv': No such file or directory\n"},
      {"a directory", {"--batch", "/"}, "", "airwash-calc: cannot read the input: Is a directory\n"},
      {"empty input", {"--batch", "-"}, "", "airwash-calc: the input is empty: it has no header\n"},
      {"unknown column", {"--batch", "-"}, "scheme,t_v\n1,22\n",
       "airwash-calc: unknown column 't_v' in the header; the columns are scheme and the inputs "
       "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
      {"column twice", {"--batch", "-"}, "scheme,t_V,t_V\n1,22,22\n",
       "airwash-calc: column 't_V' appears twice in the header\n"},
      {"no scheme column", {"--batch", "-"}, "t_V\n22\n",
       "airwash-calc: the header has no column 'scheme'\n"},
      {"semicolons without --sep ,", {"--batch", "-"}, "scheme;t_V\n1;22\n",
       "airwash-calc: unknown column 'scheme;t_V' in the header; the columns are scheme and the "
       "inputs G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunCalc(c.arguments, WithInput(c.input));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.error);
  }
}

// A header is refused as soon as it passes the record limit, whether or not its line ever ends;
// an input without a line end (/dev/zero, an endless pipe) ends the batch with exit 1.
TEST(Batch, AHeaderPastTheLimitIsRefusedWithoutWaitingForItsEnd) {
  struct Case {
    const char* name;
    std::string file;  // "-": standard input
    std::string head, endless;
  };
  // clang-format off
  const Case cases[] = {
      {"/dev/zero", "/dev/zero", "", ""},
      {"a pipe without end", "-", "scheme,t_V", "0123456789"},
      {"a long header that ends", "-", "scheme," + std::string(kMaxRowLength, 'x') + "\n1\n", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolOptions options = WithInput(c.head);
    options.endless_line = c.endless;
    options.watchdog_seconds = 30;
    const ToolRun run = RunCalc({"--batch", c.file}, options);
    EXPECT_EQ(run.signal, 0) << "killed by the watchdog: the tool read on";
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "airwash-calc: the header is too long\n");
  }
}

// In the process itself: the same output whatever sizes the reads come in, with line ends,
// a byte-order mark, empty lines and a row too long to keep.
TEST(Batch, StreamingGivesTheSameRowsWhateverTheReadSizes) {
  const std::string input =
      "\xEF\xBB\xBFscheme,t_V,phi_V,P_bar,W_sum,Q_full,G_full,t_N,I_N,phi_O,dt_work\r\n"
      "1,22,55,99000,5,45000,10000,28,55,90,4\r\n"
      "\r\n"
      "1,\"" +
      std::string(150, '7') + "\",\"" + std::string(150, '5') +
      "\",99000,5,45000,10000,28,55,90,4\n"
      "\n"
      "3,22,55,101325,6,60000,10000,30,60,90,6\n"
      "1,22,55,99000,5,45000,10000,28,55,90,4";  // no line end at the end
  StringSink whole;
  {
    MemorySource source(input);
    const BatchResult r = RunBatch(source, whole, BatchFormat{}, 256);
    EXPECT_TRUE(r.status.ok()) << r.status.message();
    EXPECT_EQ(r.rows, 4u);
  }
  const std::vector<Record> out = ReadCsv(whole.text);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(ByColumn(out[0], out[1]).at("Q_cool"), "220702");
  EXPECT_EQ(ByColumn(out[0], out[2]).at("status"), "row longer than 256 bytes");
  EXPECT_EQ(ByColumn(out[0], out[2]).at("scheme"), "");
  EXPECT_EQ(ByColumn(out[0], out[3]).at("G_rec"), "10000");  // no G_out column: all recirculated
  EXPECT_EQ(out[4], out[1]);
  for (const std::size_t piece : {1, 2, 3, 5, 64, 255, 256, 257}) {
    SCOPED_TRACE(piece);
    MemorySource source(input, piece);
    StringSink pieces;
    RunBatch(source, pieces, BatchFormat{}, 256);
    EXPECT_EQ(pieces.text, whole.text);
  }
}

// A quote that never closes costs the row it opens in, whatever follows: the row's status names
// the line, and every row after that line is calculated.
TEST(Batch, UnclosedQuoteCostsOneRowAndNamesItsLine) {
  struct Case {
    const char* name;
    std::string stray_row;  // line 3
    int rows_after;
  };
  // clang-format off
  const Case cases[] = {
      {"not closed within the row limit", "2,\"6\n", 500},
      {"not closed by the end of the input", "2,\"6\n", 3},
      {"opened after the limit of a long row", "2," + std::string(300, '5') + ",\"6\n", 500},
      {"on a line longer than the row limit", "2,\"" + std::string(300, '6') + "\n", 500},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = "scheme,G_full\n1,5\n" + c.stray_row;
    for (int i = 0; i < c.rows_after; ++i) input += "3," + std::to_string(i) + "\n";
    MemorySource source(input, 100);
    StringSink sink;
    const BatchResult result = RunBatch(source, sink, BatchFormat{}, 256);
    EXPECT_TRUE(result.status.ok()) << result.status.message();
    EXPECT_EQ(result.rows, 2u + static_cast<unsigned>(c.rows_after));
    const std::vector<Record> out = ReadCsv(sink.text);
    ASSERT_EQ(out.size(), 3u + static_cast<std::size_t>(c.rows_after));
    EXPECT_EQ(ByColumn(out[0], out[1]).at("G_full"), "5");
    EXPECT_EQ(ByColumn(out[0], out[2]).at("status"),
              "a quoted field opened on line 3 is not closed");
    EXPECT_EQ(ByColumn(out[0], out[2]).at("G_full"), "");
    for (int i = 0; i < c.rows_after; ++i)
      ASSERT_EQ(ByColumn(out[0], out[3 + static_cast<std::size_t>(i)]).at("G_full"),
                std::to_string(i));
  }
}

// The last column holds the plausibility findings' codes: none for a winter worked example or a
// faulted row, the balance for the summer one, several joined by ';' and then quoted where ';'
// separates the fields; and the inputs no design has, each with its code.
TEST(Batch, WarningsColumnHoldsTheFindingsCodes) {
  struct Row {
    int scheme;
    Inputs inputs;
    const char* status;
    const char* warnings;
  };
  const Row rows[] = {
      {2, kExamples[1], "ok", ""},
      {1, kExamples[0], "ok", "G_balance"},
      {1, With(kExamples[0], {{"I_N", "100"}}), "ok", "phi_N>100;G_balance"},
      {2, With(kExamples[1], {{"I_N", "-25"}}), "ok", "d_N<0;d_K<0"},
      {2, With(kExamples[1], {{"W_sum", "0"}}), kDivisionByZero, ""},
      {3, With(kExamples[2], {{"G_out", "-1000"}}), "ok", "G_out<0;G_balance"},
      {2, With(kExamples[1], {{"W_sum", "-5"}}), "ok", "W_sum<0"},
      {2, With(kExamples[1], {{"Q_sens", "50000"}}), "ok", "Q_sens>Q_full"},
      {1, With(kExamples[0], {{"G_full", "0"}}), "ok", "G_full<=0;G_balance"},
      {2, With(kExamples[1], {{"t_N", "-300"}}), "ok", "t_N<-273.15"},
  };
  constexpr std::size_t kRows = std::size(rows);
  for (const char field : {',', ';'}) {
    SCOPED_TRACE(std::string("fields separated by ") + field);
    std::string input = Joined(kShuffled, field);
    for (const Row& row : rows) {
      Inputs inputs = row.inputs;
      if (field == ';')
        for (auto& [name, value] : inputs) std::replace(value.begin(), value.end(), '.', ',');
      input += Line(row.scheme, kShuffled, inputs, field);
    }
    const ToolRun run =
        RunCalc(field == ',' ? std::vector<std::string>{"--batch", "-"}
                             : std::vector<std::string>{"--batch", "-", "--sep", ","},
                WithInput(input));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<Record> out = ReadCsv(run.out, field);
    ASSERT_EQ(out.size(), kRows + 1);
    for (std::size_t i = 0; i < kRows; ++i) {
      EXPECT_EQ(ByColumn(out[0], out[i + 1]).at("status"), rows[i].status) << i;
      EXPECT_EQ(ByColumn(out[0], out[i + 1]).at("warnings"), rows[i].warnings) << i;
    }
    const std::string two = field == ';' ? ";\"d_N<0;d_K<0\"\n" : ",d_N<0;d_K<0\n";
    EXPECT_NE(run.out.find(two), std::string::npos);
  }
}

// --strict: a finding on a calculated page or in any batch row makes the exit code 3, once
// everything is written as without it; a fault (2) and a file or output failure (1) come first.
TEST(Strict, FindingsCountInTheExitCodeAfterEverythingIsWritten) {
  const std::string header = "scheme,G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O\n";
  const std::string winter = "2,10000,36000,45000,5,20,50,101325,-20,-18.5,95\n";
  const std::string negative_moisture = "2,10000,36000,45000,-5,20,50,101325,-20,-18.5,95\n";
  const std::string no_pressure = "2,10000,36000,45000,5,20,50,0,-20,-18.5,95\n";
  const std::vector<std::string> summer = {"--scheme", "1",      "G_full=10000", "Q_full=45000",
                                           "W_sum=5",  "t_V=22", "phi_V=55",     "P_bar=99000",
                                           "t_N=28",   "I_N=55", "phi_O=90",     "dt_work=4"};
  std::vector<std::string> winter_single = {"--scheme", "2"};
  for (const auto& [name, value] : kExamples[1]) winter_single.push_back(name + "=" + value);
  // Page 1 calculates, with findings; page 3's В', a degree above the room, leaves the
  // saturation curve.
  const std::vector<std::string> summer_fault = {
      "--scheme", "summer",      "G_full=10000", "Q_full=45000", "W_sum=5",  "t_V=44.5",
      "phi_V=55", "P_bar=99000", "t_N=28",       "I_N=55",       "phi_O=90", "dt_work=4"};
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int exit_code;
  };
  const Case cases[] = {
      {"SummerPageWithItsBalance", summer, "", 3},
      {"WinterPageWithout", winter_single, "", 0},
      {"FaultFirst", summer_fault, "", 2},
      {"BatchRowWithAFinding", {"--batch", "-"}, header + winter + negative_moisture, 3},
      {"BatchFaultedRowIsNoFinding", {"--batch", "-"}, header + winter + no_pressure, 0},
      {"BatchRowsWithout", {"--batch", "-"}, header + winter, 0},
      {"BadFileFirst", {"--batch", "/nonexistent/rows.csv"}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun plain = RunCalc(c.arguments, WithInput(c.input));
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--strict");
    const ToolRun strict = RunCalc(arguments, WithInput(c.input));
    EXPECT_EQ(strict.exit_code, c.exit_code) << strict.err;
    EXPECT_EQ(plain.exit_code, c.exit_code == 3 ? 0 : c.exit_code);
    EXPECT_EQ(strict.out, plain.out);
    EXPECT_EQ(strict.err, plain.err);
  }
}

// Rows shared between two threads come out exactly as from one, in order, across more batches
// than can be between reading and writing at once.
TEST(Batch, TwoThreadsWriteWhatOneWrites) {
  constexpr int kRows = 30000;
  std::string input = Joined(kShuffled);
  for (int i = 0; i < kRows; ++i) {
    const int scheme = 1 + i % 4;
    Inputs inputs = kExamples[scheme - 1];
    inputs["G_full"] = std::to_string(8000 + i);  // every row its own digits
    if (i % 31 == 0) inputs["W_sum"] = "0";       // a fault
    if (i % 37 == 0) inputs["t_N"] = "x";         // a text that is not a number
    input += i % 97 == 0 ? "9,1,2\n" : Line(scheme, kShuffled, inputs);  // a malformed row
  }
  StringSink one, two;
  {
    MemorySource source(input);
    EXPECT_EQ(RunBatch(source, one, BatchFormat{}, kMaxRowLength, 1).rows, std::uint64_t{kRows});
  }
  {
    MemorySource source(input, 4099);
    EXPECT_EQ(RunBatch(source, two, BatchFormat{}, kMaxRowLength, 2).rows, std::uint64_t{kRows});
  }
  EXPECT_EQ(one.text, two.text);
  const std::vector<Record> out = ReadCsv(two.text);
  ASSERT_EQ(out.size(), kRows + 1u);
  EXPECT_EQ(ByColumn(out[0], out[1234]).at("G_full"), "9233");
}

// Batches that complete out of reading order are still written in it. Calculated batches
// alternate with batches of malformed rows, which take no calculation: while one thread
// calculates a batch, the other reads and completes the cheap one after it, so a pipeline that
// wrote batches as they complete would write them out of order at every alternation.
TEST(Batch, BatchesCompletedOutOfOrderAreWrittenInOrder) {
  std::string input = Joined(kShuffled);
  int row = 0;
  for (int round = 0; round < 6; ++round) {
    for (std::size_t i = 0; i < kRowsPerBatch; ++i, ++row) {
      Inputs inputs = kExamples[3];
      inputs["G_full"] = std::to_string(8000 + row);
      input += Line(4, kShuffled, inputs);
    }
    for (std::size_t i = 0; i < kRowsPerBatch; ++i, ++row)
      input += "m" + std::to_string(row) + ",1\n";  // a wrong number of fields
  }
  StringSink one, two;
  {
    MemorySource source(input);
    RunBatch(source, one, BatchFormat{}, kMaxRowLength, 1);
  }
  {
    MemorySource source(input);
    EXPECT_EQ(RunBatch(source, two, BatchFormat{}, kMaxRowLength, 2).rows, std::uint64_t(row));
  }
  ASSERT_EQ(one.text.size(), two.text.size());
  EXPECT_TRUE(one.text == two.text) << "the rows came out in another order";
}

}  // namespace
}  // namespace airwash::cli::test
