// airwash-calc --chart on extreme inputs the tool accepts: every run ends by itself, within its
// memory limit and with a file of bounded size, with exit 0 or 1 and a message, never by a
// signal. A hang is killed by the runner's watchdog and so shows as a signal.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tool_run.h"

namespace airwash::chart_testing {
namespace {

using namespace testing_support;

struct Extreme {
  std::string name;
  std::vector<std::string> arguments;
};

void PrintTo(const Extreme& e, std::ostream* os) { *os << e.name; }

std::vector<std::string> OnceThroughSummer(const std::string& I_N) {
  return {"--scheme", "1",           "G_full=10000", "Q_full=45000", "W_sum=5",   "t_V=22",
          "phi_V=55", "P_bar=99000", "t_N=28",       "phi_O=90",     "dt_work=4", "I_N=" + I_N};
}

std::vector<Extreme> Extremes() {
  std::vector<Extreme> cases;
  // The outdoor enthalpy far above the chart: the outdoor point's d grows with it.
  for (const char* I_N : {"1e5", "1e6", "1e7", "1e8", "1e9", "2e9", "3e9", "5e9", "1e10"}) {
    std::string name = std::string("OnceThroughSummerI_N_") + I_N;
    cases.push_back({name, OnceThroughSummer(I_N)});
  }
  cases.push_back({"OnceThroughSummerI_N_Minus1e10", OnceThroughSummer("-1e10")});
  // A billion kg/h of outdoor air into a winter recirculation: the mixture far off the chart.
  cases.push_back(
      {"RecirculationWinterG_out1e9",
       {"--scheme", "4", "G_full=95067", "Q_full=-100000", "W_sum=-5", "t_V=23", "phi_V=43.49",
        "P_bar=96130.6", "t_N=-9.03", "I_N=-100000", "phi_O=90.67", "dt_work=7.2", "G_out=1e9"}});
  return cases;
}

class ExtremeChart : public testing::TestWithParam<Extreme> {};

TEST_P(ExtremeChart, EndsWithAFileOfBoundedSizeOrAMessage) {
  // The single mode accepts the inputs: the chart is the only thing in question.
  const ToolRun page = RunCalc(GetParam().arguments);
  ASSERT_EQ(page.exit_code, 0) << page.err;

  QTemporaryDir dir;
  for (const char* format : {"svg", "png", "pdf"}) {
    SCOPED_TRACE(format);
    const QString path = dir.filePath(QStringLiteral("chart.") + QString::fromLatin1(format));
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"--chart", path.toStdString()});
    const ToolRun run = RunCalc(arguments);
    ASSERT_EQ(run.signal, 0) << "ended by a signal: " << run.err;
    ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 1) << run.exit_code << ": " << run.err;
    if (run.exit_code == 0) {
      EXPECT_EQ(run.err, "");
      EXPECT_GT(QFileInfo(path).size(), 1000);
      EXPECT_LT(QFileInfo(path).size(), 4 << 20);
    } else {
      EXPECT_NE(run.err.find("airwash-calc: "), std::string::npos) << run.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AcceptedInputs, ExtremeChart, testing::ValuesIn(Extremes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace airwash::chart_testing
