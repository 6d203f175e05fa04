// The chart rings the points of the plausibility findings: for each case the engine's tests
// check the findings of, exactly the points those findings concern.
#include <gtest/gtest.h>

#include <string>

#include "id_diagram.h"
#include "plausibility_cases.h"

namespace airwash {
namespace {

using testing_support::PlausibilityCase;

class PlausibilityMarks : public testing::TestWithParam<PlausibilityCase> {};

TEST_P(PlausibilityMarks, RingsThePointsOfTheFindings) {
  const PlausibilityCase& c = GetParam();
  const CalculationState s = testing_support::Calculated(c.scheme, c.inputs);
  const diagram::IdDiagram diagram(s, c.scheme);
  std::string marked;
  for (const diagram::ChartPoint& p : diagram.points())
    if (p.flagged) marked += std::string(marked.empty() ? "" : " ") + p.point->name;
  EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PlausibilityMarks,
                         testing::ValuesIn(testing_support::PlausibilityWorkedExamples()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Findings, PlausibilityMarks,
                         testing::ValuesIn(testing_support::PlausibilityFindings()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace airwash
