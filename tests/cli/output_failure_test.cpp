// Output that cannot be written ends every mode of the tool with a message and exit code 1 —
// the batch at its first failed write, even while its input never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tool_run.h"

namespace airwash::cli::test {
namespace {

using namespace testing_support;

TEST(OutputFailure, EveryModeStopsWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string head, line;  // standard input: head, then line without end
  };
  // clang-format off
  const Case cases[] = {
      {"help", {"--help"}, "", ""},
      {"single page",
       {"--scheme", "1", "G_full=10000", "Q_full=45000", "W_sum=5", "t_V=22", "phi_V=55",
        "P_bar=99000", "t_N=28", "I_N=55", "phi_O=90", "dt_work=4"},
       "",
       ""},
      {"batch of one row", {"--batch", "-"}, "scheme\n1\n", ""},
      {"batch with endless input", {"--batch", "-"}, "scheme\n", "1\n"},
      {"batch with endless input, --sep ,",
       {"--batch", "-", "--sep", ","},
       "scheme;t_V\n",
       "2;-5,5\n"},
  };
  // clang-format on
  const struct {
    ToolOutput output;
    const char* reason;
  } outputs[] = {{ToolOutput::kFullDevice, "No space left on device"},
                 {ToolOutput::kClosedPipe, "Broken pipe"}};
  for (const auto& o : outputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " to " + o.reason);
      ToolOptions options = WithInput(c.head);
      options.endless_line = c.line;
      options.output = o.output;
      const ToolRun run = RunCalc(c.arguments, options);
      EXPECT_EQ(run.signal, 0) << "SIGKILL: the watchdog ended a tool that went on";
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.err, std::string("airwash-calc: cannot write the output: ") + o.reason + "\n");
    }
  }
}

// Under `ulimit -f` and into a pipe whose reader has gone, with the signals at their default
// actions as a shell leaves them, the batch stops with a message and exit code 1 instead of being
// ended by SIGXFSZ or SIGPIPE; a file cut by the limit ends with the last whole row.
TEST(OutputFailure, TheBatchOutlivesTheFileSizeLimitAndAClosedPipe) {
  const std::string header = "scheme,G_full,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work\n";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string line;  // repeated without end after the header
    ToolOutput output;
    const char* reason;
  };
  const Case cases[] = {
      {"file-size limit",
       {"--batch", "-"},
       "1,10000,45000,5,22,55,99000,28,55,90,4\n",
       ToolOutput::kCaptured,
       "File too large"},
      // Several findings are quoted where ';' separates the fields.
      {"file-size limit, quoted findings, --sep , --ashrae",
       {"--batch", "-", "--sep", ",", "--ashrae"},
       "1;10000;45000;5;22;55;99000;28;55;90;4\n3;1000;90000;1;15;95;95000;35;80;99;12\n",
       ToolOutput::kCaptured,
       "File too large"},
      {"closed pipe", {"--batch", "-"}, "2,1,,,-5.5\n", ToolOutput::kClosedPipe, "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool semicolons = c.line.find(';') != std::string::npos;
    std::string head = header;
    if (semicolons) std::replace(head.begin(), head.end(), ',', ';');
    ToolOptions options = WithInput(head);
    options.endless_line = c.line;
    options.output = c.output;
    options.pipe_signal_at_default = true;
    if (c.output == ToolOutput::kCaptured) options.file_size = 100'000;
    const ToolRun run = RunCalc(c.arguments, options);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, std::string("airwash-calc: cannot write the output: ") + c.reason + "\n");
    if (c.output != ToolOutput::kCaptured) continue;
    // Every row whole: as many fields as the header, counted outside quotes.
    const char field = semicolons ? ';' : ',';
    std::vector<int> fields{1};
    bool quoted = false;
    for (const char ch : run.out) {
      if (ch == '"') quoted = !quoted;
      if (quoted) continue;
      if (ch == field) ++fields.back();
      if (ch == '\n') fields.push_back(1);
    }
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.find('"') != std::string::npos, semicolons);
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_GT(run.out.size(), 90'000u) << "cut at the last whole row, not before";
    EXPECT_LE(run.out.size(), 100'000u);
    fields.pop_back();  // after the last line end
    ASSERT_GT(fields.size(), 100u);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), fields[0]), fields.size());
  }
}

}  // namespace
}  // namespace airwash::cli::test
