/*
 * Checks the humid-air formulas against fixed decimal texts. Inputs are parsed into Fixed4 and
 * results formatted back, so each comparison is exact to four decimals and needs no tolerance.
 * Inputs that a formula cannot take are run through a helper that turns the thrown Fault into its
 * message, and the test compares that wording. The tests share no state and can run in any order.
 */
#include "relations.h"

#include <gtest/gtest.h>

namespace airwash {
namespace {

Fixed4 Q(const char* text) { return ParseFixed4(text, '.'); }
std::string T(Fixed4 x) { return FormatFixed4(x, '.'); }

// A call that throws nothing yields "no fault", which fails the comparison. Messages are built
// with a decimal comma although inputs are parsed with a point, hence "90999,9999" below.
std::string FaultOf(auto&& f) {
  try {
    f();
  } catch (const Fault& fault) {
    return fault.Message(',');
  }
  return "no fault";
}

// 100662.5 lies midway between 100000 (1.01) and 101325 (1), giving 1.005. The cases one step
// inside each end round to the end value.
TEST(PressureFactor, InterpolatesInsideTheTable) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"101325", "1"},     {"100662.5", "1.005"}, {"100000", "1.01"}, {"99999", "1.01"},
      {"96500", "1.045"},  {"93500", "1.0825"},   {"92000", "1.1"},   {"91500", "1.105"},
      {"91000", "1.11"},   {"99000", "1.02"},     {"95000", "1.06"},  {"97500", "1.035"},
      {"91000.0001", "1.11"}, {"101324.9999", "1"},
  };
  // clang-format on
  for (const auto& [P, k] : cases) EXPECT_EQ(T(PressureFactor(Q(P))), k) << P;
}

TEST(PressureFactor, RefusesPressuresOutsideTheTable) {
  EXPECT_EQ(FaultOf([] { PressureFactor(Q("0")); }),
            "Барометрическое давление 0 Па вне диапазона 91000…101325 Па");
  EXPECT_EQ(FaultOf([] { PressureFactor(Q("90999.9999")); }),
            "Барометрическое давление 90999,9999 Па вне диапазона 91000…101325 Па");
  EXPECT_EQ(FaultOf([] { PressureFactor(Q("101325.0001")); }),
            "Барометрическое давление 101325,0001 Па вне диапазона 91000…101325 Па");
}

// The branches do not join: 610.6067 just below 0 but 616.95 at 0, and 2298.9374 just below 20 but
// 2337.5681 at 20. So 0 and 20 belong to the warmer branch.
TEST(SaturationPressure, PicksTheBranchOfTheTemperature) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"0", "616.95"},        {"-0.0001", "610.6067"}, {"19.9999", "2298.9374"},
      {"20", "2337.5681"},    {"10", "1247.7"},        {"30", "4207.2281"},
      {"-10", "263.5716"},    {"-17.05", "192"},       {"-20", "204.5316"},
      {"44.9999", "9450.1109"},
  };
  // clang-format on
  for (const auto& [t, Ps] : cases) EXPECT_EQ(T(SaturationPressure(Q(t))), Ps) << t;
}

TEST(SaturationPressure, RefusesFortyFiveDegreesAndAbove) {
  EXPECT_EQ(FaultOf([] { SaturationPressure(Q("45"), "tн"); }),
            "Температура tн 45 °C вне диапазона кривой насыщения: ниже 45 °C");
  EXPECT_EQ(FaultOf([] { SaturationPressure(Q("1000.5"), "tп"); }),
            "Температура tп 1000,5 °C вне диапазона кривой насыщения: ниже 45 °C");
}

// 4207.2281 is the direct function's value at 30, yet 32.5162 comes back, because the middle
// branch is inverted even above 20. Below its minimum of 406.7, at -10, the square root has no
// real value.
TEST(SaturationTemperature, InvertsTheMiddleBranch) {
  const std::pair<const char*, const char*> cases[] = {
      {"616.95", "0"},
      {"2298.95", "20"},
      {"406.7", "-10"},
      {"4207.2281", "32.5162"},
  };
  for (const auto& [Ps, t] : cases) EXPECT_EQ(T(SaturationTemperature(Q(Ps))), t) << Ps;
  EXPECT_EQ(FaultOf([] { SaturationTemperature(Q("406.6999")); }),
            "Invalid floating point operation");
}

TEST(Relations, HumidAirExamples) {
  EXPECT_EQ(T(MoistureContent(Q("50"), Q("2337.5681"))), "7.2702");
  EXPECT_EQ(T(RelativeHumidity(Q("7.2702"), Q("2337.5681"), kStandardPressure)), "50.0002");
  EXPECT_EQ(T(RelativeHumidity(Q("7.2702"), Q("2337.5681"), Q("101325"))), "50.0002");
  // Humidity scales with pressure: 50.0002 · 99000 / 101325 = 48.8529.
  EXPECT_EQ(T(RelativeHumidity(Q("7.2702"), Q("2337.5681"), Q("99000"))), "48.8529");
  EXPECT_EQ(T(Enthalpy(Q("20"), Q("7.2"))), "38.3592");
  EXPECT_EQ(T(TemperatureFromEnthalpy(Q("38.3592"), Q("7.2"))), "20");
  EXPECT_EQ(T(Enthalpy(Q("-10"), Q("1.5"))), "-6.327");
  EXPECT_EQ(T(MoistureFromEnthalpy(Q("55"), Q("28"), Q("1"))), "10.5317");
}

TEST(Relations, DivisionFaults) {
  EXPECT_EQ(FaultOf([] { MoistureContent(Q("0"), Q("2337.5681")); }),
            "Floating point division by zero");
  // phi·Ps = 10132500 makes the outer denominator zero.
  EXPECT_EQ(FaultOf([] { MoistureContent(Q("100"), Q("101325")); }),
            "Floating point division by zero");
  EXPECT_EQ(FaultOf([] { SaturationPressureFromHumidity(Q("8"), Q("0"), Q("1")); }),
            "Floating point division by zero");
  // Zero over zero is reported as an invalid operation, unlike 8 over zero above.
  EXPECT_EQ(FaultOf([] { SaturationPressureFromHumidity(Q("0"), Q("0"), Q("1")); }),
            "Invalid floating point operation");
  // eps = 1.8·t + 2500: the ray runs along the isotherm.
  EXPECT_EQ(FaultOf([] { ProcessRayMoisture(Q("10"), Q("40"), Q("8"), Q("2518")); }),
            "Floating point division by zero");
}

}  // namespace
}  // namespace airwash
