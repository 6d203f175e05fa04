// Plausibility findings: each raised by a case that should raise it, none by the worked
// examples but the summer ones' balance; the codes as a batch column writes them, the messages as
// the single mode prints them. The chart's tests ring the points of the same cases.
#include "plausibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plausibility_cases.h"

namespace airwash {
namespace {

using testing_support::PlausibilityCase;

class Plausibility : public testing::TestWithParam<PlausibilityCase> {};

TEST_P(Plausibility, RaisesExactlyTheExpectedFindings) {
  const PlausibilityCase& c = GetParam();
  const CalculationState s = testing_support::Calculated(c.scheme, c.inputs);
  const Warnings warnings = CheckPlausibility(s, c.scheme);
  EXPECT_EQ(WarningCodes(warnings), c.codes);
  std::vector<std::string> messages;
  for (const Warning& w : warnings) messages.push_back(WarningMessage(w, s, ','));
  EXPECT_EQ(messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Plausibility,
                         testing::ValuesIn(testing_support::PlausibilityWorkedExamples()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Findings, Plausibility,
                         testing::ValuesIn(testing_support::PlausibilityFindings()),
                         [](const auto& info) { return info.param.name; });

// A row can carry every finding at once; the codes still fit the bound the batch writer gives
// them and need no quoting in CSV.
TEST(PlausibilityCodes, FitTheirBoundAndNeedNoQuoting) {
  CalculationState s;
  s.G_full = Fixed4{-2 * 10000};  // not above 0, and below an outdoor flow below 0
  s.G_out = Fixed4{-1 * 10000};
  s.W_sum = Fixed4{-1};
  s.Q_sens = Fixed4{2};
  s.Q_full = Fixed4{1};  // and I_V above I_P: the flow is out of balance
  s.I_V = Fixed4{10 * 10000};
  s.Q_cool = Fixed4{-1};
  for (const NamedQuantity& q : kQuantities) {
    const std::string name = q.name;
    if (name.rfind("phi_", 0) == 0) s.*q.member = Fixed4{150 * 10000};
    if (name.rfind("d_", 0) == 0) s.*q.member = Fixed4{-1};
    if (name.rfind("t_", 0) == 0) s.*q.member = Fixed4{-400 * 10000};
  }
  s.t_N = Fixed4{-500 * 10000};  // colder than the room, and the supply warmer
  s.t_P = Fixed4{-300 * 10000};
  const Warnings all = CheckPlausibility(s, Scheme::kFirstRecirculationSummer);
  EXPECT_EQ(all.size(), 3 * 7 + 10u);  // and Δtр = 0, as the state starts
  EXPECT_EQ(all.size(), Warnings::kCapacity);
  const std::string codes = WarningCodes(all);
  EXPECT_LE(codes.size(), kMaxWarningCodesLength);
  EXPECT_EQ(codes.find_first_of("\",\r\n"), std::string::npos);
}

}  // namespace
}  // namespace airwash
