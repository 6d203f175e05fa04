// Output that cannot be written ends every mode of the tool with a message and exit code 1 —
// the batch at its first failed write, even while its input never ends.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace airwash::cli::test
