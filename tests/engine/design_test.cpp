// A design's periods: which inputs each scheme is calculated on, and how a value is set for one
// period or for both.
#include "design.h"

#include <gtest/gtest.h>

namespace airwash {
namespace {

Fixed4 V(std::int64_t units) { return Fixed4::FromCount(units * 10000); }
constexpr int kT_V = 4, kT_N = 7, kI_N = 8;

// The Moscow hall: t_V common, outdoor air per period, the warm room 23 °C.
Design Hall() {
  Design d;
  d.inputs[kT_V] = V(20);
  d.inputs[kT_N] = V(10);
  d.warm[kT_N] = V(28);
  d.warm[kI_N] = V(54);
  d.warm[kT_V] = V(23);
  d.cold[kT_N] = V(-26);
  return d;
}

TEST(Design, EachSchemeTakesItsSeasonsPeriod) {
  const struct {
    Scheme scheme;
    Period period;
    std::int64_t t_V, t_N, I_N;
  } kCases[] = {
      {Scheme::kOnceThroughSummer, Period::kWarm, 23, 28, 54},
      {Scheme::kOnceThroughWinter, Period::kCold, 20, -26, 0},
      {Scheme::kFirstRecirculationSummer, Period::kWarm, 23, 28, 54},
      {Scheme::kFirstRecirculationWinter, Period::kCold, 20, -26, 0},
  };
  const Design hall = Hall();
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    EXPECT_EQ(PeriodOf(c.scheme), c.period);
    const Design::Inputs in = InputsOf(hall, c.scheme);
    EXPECT_EQ(in[kT_V], V(c.t_V));
    EXPECT_EQ(in[kT_N], V(c.t_N));
    EXPECT_EQ(in[kI_N], V(c.I_N));
    EXPECT_EQ(in[0], Fixed4{});
  }
  // Without periods every scheme takes the common inputs.
  Design plain;
  plain.inputs[kT_N] = V(5);
  EXPECT_FALSE(plain.HasPeriods());
  for (const Page& page : kPages) EXPECT_EQ(InputsOf(plain, page.scheme), plain.inputs);
}

TEST(Design, SettingForBothPeriodsOrForOne) {
  Design d = Hall();
  EXPECT_TRUE(d.HasPeriods());
  d.SetCommon(kT_N, V(15));  // both periods: the periods' own values go
  EXPECT_EQ(d.InputOf(Period::kWarm, kT_N), V(15));
  EXPECT_EQ(d.InputOf(Period::kCold, kT_N), V(15));
  d.SetOf(Period::kWarm, kT_V, V(20));  // equal to the common value: no value of its own
  EXPECT_FALSE(d.warm[kT_V].has_value());
  d.SetOf(Period::kCold, kI_N, V(-25));
  EXPECT_EQ(d.InputOf(Period::kCold, kI_N), V(-25));
  EXPECT_EQ(d.InputOf(Period::kWarm, kI_N), V(54));
  d.SetCommon(kI_N, V(1));
  EXPECT_FALSE(d.HasPeriods());

  Design equal = Hall();
  equal.warm[kT_V] = V(20);  // as a file may hold it
  equal.DropPlainOverrides();
  EXPECT_FALSE(equal.warm[kT_V].has_value());
  EXPECT_EQ(equal.warm[kT_N], V(28));
}

}  // namespace
}  // namespace airwash
