// The worked examples of the four schemes, digit for digit, and the state a fault leaves.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "calculation.h"
#include "relations.h"
#include "schemes.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using namespace testing_support;
using Expected = std::vector<std::pair<std::string, std::string>>;

// Compares formatted text, so expected values are written as FormatFixed4 prints them, "50" and
// not "50.0000". The heater variant is an enum and is handled apart from the quantities looked up
// by name. An unknown name ends this function at the ASSERT, leaving the rest of the list
// unchecked, while the calling test goes on.
void ExpectQuantities(const CalculationState& s, const Expected& expected) {
  for (const auto& [name, value] : expected) {
    if (name == "heater_variant") {
      EXPECT_EQ(std::to_string(HeaterVariantNumber(s.heater_variant)), value);
      continue;
    }
    const NamedQuantity* q = FindQuantity(name);
    ASSERT_NE(q, nullptr) << name;
    EXPECT_EQ(FormatFixed4(s.*q->member, '.'), value) << name;
  }
}

// "t_V phi_V I_V d_V" with "22 53.9216 44.2588 8.7241" → four expectations.
Expected Point(const std::string& names, const std::string& values) {
  // Pairing ends with the shorter list, so both strings must hold the same number of words for
  // each name to be checked.
  std::istringstream n(names), v(values);
  Expected e;
  std::string a, b;
  while (n >> a && v >> b) e.emplace_back(a, b);
  return e;
}

Expected Join(std::initializer_list<Expected> parts) {
  // Repeated names are kept and simply checked again, as eps is where it stands both beside
  // dt_work and in Results.
  Expected all;
  for (const Expected& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct SchemeCase {
  // Becomes the suffix of the test's name, so it must be unique within its suite and hold only
  // letters, digits or underscores.
  std::string name;
  Scheme scheme;
  Inputs inputs;
  Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SchemeCase; without it a failure would dump the struct's bytes.
void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class WorkedExample : public testing::TestWithParam<SchemeCase> {};

TEST_P(WorkedExample, EveryDigit) {
  const SchemeCase& c = GetParam();
  std::array<std::string, kInputCount> storage;
  CalculationState s;
  Calculate(s, c.scheme, TextsOf(c.inputs, storage), '.');
  ExpectQuantities(s, c.expected);
  // A second run from the state the first left gives the same digits.
  CalculationState again = s;
  // Starts from a state already filled with results, which shows that Calculate takes its inputs
  // from the texts again and that nothing left over, such as a chosen heater variant, leaks into
  // the new run.
  Calculate(again, c.scheme, TextsOf(c.inputs, storage), '.');
  ExpectQuantities(again, c.expected);
}

// The order is temperature, relative humidity, enthalpy, moisture content; the value strings below
// rely on it.
const std::string V = "t_V phi_V I_V d_V", N = "t_N phi_N I_N d_N", P = "t_P phi_P I_P d_P",
                  P1 = "t_P1 phi_P1 I_P1 d_P1", O = "t_O phi_O I_O d_O", K = "t_K phi_K I_K d_K",
                  S = "t_S phi_S I_S d_S", V1 = "t_V1 phi_V1 I_V1 d_V1";
const std::string Results = "Q1 Q2 Q_cool W_chamber eps";

// At 101325 the factor is 1 and the results follow from the points with a flow of 10000: Q2 =
// (38.1211 − 33.6531) · 10000 = 44680, Q_cool = (55 − 33.6531) · 10000 = 213469, W_chamber =
// (8.3127 − 10.5317) · 10 = -22.19. At 99000 Q2 is worked on the reduced scale and multiplied
// back: 4.5396 · 10000 · 1.02 = 46303.92, where the printed enthalpies would give 46304. W_chamber
// turns positive once outdoor air is drier than point O.
INSTANTIATE_TEST_SUITE_P(
    OnceThroughSummer, WorkedExample,
    testing::Values(
        SchemeCase{
            "P99000", Scheme::kOnceThroughSummer, OnceThroughSummerExample(),
            Join({Point("k_bar", "1.02"), Point(V, "22 53.9216 44.2588 8.7241"),
                  Point(N, "28 44.1478 55 10.5358"), Point(P, "17.9999 61.7774 38.5795 8.093"),
                  Point(P1, "16.9999 65.4608 37.5602 8.093"), Point(O, "12.4572 90 32.9298 8.093"),
                  Point(Results, "0 46303.92 220702 -24.428 9000")})},
        SchemeCase{
            "P101325", Scheme::kOnceThroughSummer,
            With(OnceThroughSummerExample(), {{"P_bar", "101325"}}),
            Join({Point("k_bar", "1"), Point(V, "22 55 44.8247 8.9442"),
                  Point(N, "28 45.1673 55 10.5317"), Point(P, "18 64.9217 39.1411 8.3127"),
                  Point(P1, "17 68.7926 38.1211 8.3127"), Point(O, "12.6194 90 33.6531 8.3127"),
                  Point("Q2 Q_cool W_chamber", "44680 213469 -22.19")})},
        SchemeCase{"DryOutdoorAir", Scheme::kOnceThroughSummer,
                   With(OnceThroughSummerExample(), {{"t_N", "30"}, {"I_N", "45"}}),
                   Point("d_N W_chamber", "5.8169 22.7613")},
        SchemeCase{"SensibleGainsAndOutdoorFlowIgnored", Scheme::kOnceThroughSummer,
                   With(OnceThroughSummerExample(), {{"Q_sens", "123456"}, {"G_out", "9999"}}),
                   Point("Q2 Q_cool W_chamber t_P", "46303.92 220702 -24.428 17.9999")}),
    [](const auto& info) { return info.param.name; });

// Run A: Q1 = (26.3321 + 18.5) · 10000 = 448321 and Q2 = (34.9959 − 26.3321) · 10000 = 86638. K
// has the moisture of N and the enthalpy of O. In the double rounding case 20.0013 / 1.06 rounds
// to 18.8692, and 18.8692 · 1.06 rounds to 20.0014, so the room temperature comes back one step
// higher than entered.
INSTANTIATE_TEST_SUITE_P(
    OnceThroughWinter, WorkedExample,
    testing::Values(
        SchemeCase{
            "RunA", Scheme::kOnceThroughWinter, OnceThroughWinterRunA(),
            Join({Point("k_bar", "1"), Point(V, "20 50 38.5372 7.2702"),
                  Point(K, "24.5571 3.4841 26.3321 0.6494"), Point(N, "-20 51.5855 -18.5 0.6494"),
                  Point(O, "8.9842 95 26.3321 6.8767"), Point(P, "17.5 55.4019 34.9959 6.8767"),
                  Point("dt_work eps", "2.5 9000"), Point(Results, "448321 86638 0 62.273 9000"),
                  Point("Ps_V Ps_O Ps_P Ps_N Ps_K",
                        "2337.5681 1164.4411 1996.7156 204.5316 3028.3039")})},
        SchemeCase{"RunB", Scheme::kOnceThroughWinter, OnceThroughWinterRunB(),
                   Join({Point("k_bar", "1.06"), Point(V, "20 47.1698 37.0881 6.7042"),
                         Point(K, "22.3811 3.7088 24.1397 0.6488"),
                         Point(N, "-20 48.3208 -18.5 0.6488"), Point(O, "8.2316 95 24.1397 6.3115"),
                         Point(P, "17.5 50.8941 33.5537 6.3115"), Point("dt_work eps", "2.5 9000"),
                         Point(Results, "426396.98 94139.66 0 56.6263 9000"),
                         Point("Ps_V Ps_O Ps_P Ps_N Ps_K",
                               "2158.8303 1070.2944 1996.7156 204.5316 2664.7886")})},
        SchemeCase{"RunBRoomTemperatureRoundedTwice", Scheme::kOnceThroughWinter,
                   With(OnceThroughWinterRunB(), {{"t_V", "20.0013"}}), Point("t_V", "20.0014")}),
    [](const auto& info) { return info.param.name; });

// Run A mixes 4000 of outdoor air with 6000 recirculated: t_S = 0.4 · 30 + 0.6 · 23 = 25.8, where
// 23 is t_V plus one degree. With no outdoor air S falls on V1. With outdoor air alone S takes N's
// temperature, enthalpy and moisture but not its humidity: 41.6297 / 44.4014 equals 95000 /
// 101325, as phi_S allows for the barometric pressure and phi_N does not.
INSTANTIATE_TEST_SUITE_P(
    FirstRecirculationSummer, WorkedExample,
    testing::Values(
        SchemeCase{
            "RunA", Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(),
            Join({Point("k_bar", "1"), Point(V, "22 55 44.8247 8.9442"),
                  Point(P1, "15 75.7986 35.6049 8.1242"), Point(N, "30 44.3488 60 11.6875"),
                  Point(O, "12.2678 90 32.819 8.1242"), Point(P, "16 71.3524 36.6245 8.1242"),
                  Point(V1, "23 51.9241 45.8458 8.9442"), Point(S, "25.8 49.2482 51.5075 10.0415"),
                  Point("G_rec eps", "6000 10000"), Point(Results, "0 27859 186885 -19.173 10000"),
                  Point("Ps_V Ps_O Ps_P Ps_N Ps_P1 Ps_V1 Ps_S",
                        "2607.4601 1449.2385 1827.99 4207.2281 1720.7625 2761.9136 "
                        "3263.57")})},
        SchemeCase{
            "RunB", Scheme::kFirstRecirculationSummer, RecirculationSummerRunB(),
            Join({Point("k_bar", "1.06"), Point(V, "22 51.8868 43.2527 8.3326"),
                  Point(P1, "15 65.7946 34.052 7.5142"), Point(N, "30 44.4014 60 11.7016"),
                  Point(O, "11.7645 90 30.7591 7.5142"), Point(P, "16 66.0588 35.0697 7.5142"),
                  Point(V1, "23 45.3979 44.2719 8.3326"), Point(S, "25.8 44.5376 50.5631 9.6801"),
                  Point("G_rec eps", "6000 10000"),
                  Point(Results, "0 32928.9 198040 -21.659 10000"),
                  Point("Ps_V Ps_O Ps_P Ps_N Ps_P1 Ps_V1 Ps_S",
                        "2433.3006 1342.632 1827.99 4207.2281 1720.7625 2761.9136 "
                        "3263.57")})},
        SchemeCase{"RunBNoOutdoorAirMixesToBPrime", Scheme::kFirstRecirculationSummer,
                   With(RecirculationSummerRunB(), {{"G_out", "0"}}),
                   Point("t_S phi_S I_S d_S", "23 45.3979 44.2719 8.3326")},
        SchemeCase{"RunBAllOutdoorAir", Scheme::kFirstRecirculationSummer,
                   With(RecirculationSummerRunB(), {{"G_out", "10000"}}),
                   Point("G_rec t_S I_S d_S phi_S phi_N", "0 30 60 11.7016 41.6297 44.4014")},
        SchemeCase{"RunBRoomTemperatureRoundedTwice", Scheme::kFirstRecirculationSummer,
                   With(RecirculationSummerRunB(), {{"t_V", "20.0013"}}),
                   Point("t_V t_V1", "20.0014 21.0014")}),
    [](const auto& info) { return info.param.name; });

// Run A mixes first and heats the whole flow: t_S = 0.3 · (-20) + 0.7 · 20 = 8, Q1 = (26.3321 −
// 21.426) · 10000 = 49061. Run B heats only the 5000 of outdoor air, from N to K, and then mixes,
// so S gets the enthalpy of O. Out-of-range flows are neither clamped nor refused: no outdoor air
// gives a negative Q1, and 12000 gives G_rec = -2000 and t_S = (12000 · (-20) − 2000 · 20) / 10000
// = -28.
INSTANTIATE_TEST_SUITE_P(
    FirstRecirculationWinter, WorkedExample,
    testing::Values(
        SchemeCase{
            "RunA", Scheme::kFirstRecirculationWinter, RecirculationWinterRunA(),
            Join({Point("k_bar heater_variant", "1 1"), Point(V, "20 50 38.5372 7.2702"),
                  Point(P, "17.5 55.4019 34.9959 6.8767"), Point(N, "-20 51.5855 -18.5 0.6494"),
                  Point(O, "8.9842 95 26.3321 6.8767"), Point(S, "8 78.3304 21.426 5.284"),
                  Point(K, "12.9344 56.3382 26.3321 5.284"),
                  Point("G_rec dt_work eps", "7000 2.5 9000"),
                  Point(Results, "49061 86638 0 15.927 9000")})},
        SchemeCase{
            "RunB", Scheme::kFirstRecirculationWinter, RecirculationWinterRunB(),
            Join({Point("k_bar", "1.035"), Point(V, "20 57.971 41.0747 8.2747"),
                  Point(P, "17.5 63.3904 37.5293 7.8808"), Point(N, "-20 51.5538 -18.5 0.649"),
                  Point(O, "11.3733 95 31.288 7.8808"), Point(S, "19.8797 31.5493 31.288 4.4619"),
                  Point(K, "19.757 4.4916 21.4451 0.6271"),
                  Point("G_rec dt_work eps", "5000 2.5 9000"),
                  Point(Results, "199725.4825 62412.57 0 34.1892 9000")})},
        SchemeCase{"RunANoOutdoorAir", Scheme::kFirstRecirculationWinter,
                   With(RecirculationWinterRunA(), {{"G_out", "0"}}),
                   Point("G_rec Q1 W_chamber", "10000 -122051 -3.935")},
        // The unheated mixture at exactly 100 % keeps variant 1; one step of G_out more fogs it.
        SchemeCase{"MixtureAtExactlyOneHundredPercent", Scheme::kFirstRecirculationWinter,
                   With(RecirculationWinterRunA(), {{"phi_V", "60.011"}, {"G_out", "3446.3374"}}),
                   Point("heater_variant phi_S", "1 100")},
        SchemeCase{"MixtureJustAboveOneHundredPercent", Scheme::kFirstRecirculationWinter,
                   With(RecirculationWinterRunA(), {{"phi_V", "60.011"}, {"G_out", "3446.3375"}}),
                   Point("heater_variant", "2")},
        SchemeCase{"RunAMoreOutdoorAirThanTheUnitTakes", Scheme::kFirstRecirculationWinter,
                   With(RecirculationWinterRunA(), {{"G_out", "12000"}}),
                   Point("G_rec t_S phi_S", "-2000 -28 -30.1291")}),
    [](const auto& info) { return info.param.name; });

// The choice of the heater arrangement is made on the reduced mixture: run B's inputs brought to
// the reduced scale through the relations, then the mixture point alone.
TEST(MixturePoint, ChoosesOnTheReducedMixture) {
  CalculationState s;
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = TextsOf(RecirculationWinterRunB(), storage);
  StoreInputs(s, texts, '.');
  s.k_bar = PressureFactor(s.P_bar);
  // Reduced divides by k_bar, so the factor must be set first. Ps_V, d_V and I_V then build on the
  // reduced values in that order; swapping the steps would mix the two scales.
  s.t_V = Reduced(s.t_V, s.k_bar);
  s.phi_V = Reduced(s.phi_V, s.k_bar);
  s.Ps_V = SaturationPressure(s.t_V);
  s.d_V = MoistureContent(s.phi_V, s.Ps_V);
  s.I_V = Enthalpy(s.t_V, s.d_V);
  // Outdoor temperature and enthalpy stay as entered; k_bar brings only the moisture to the
  // reduced scale.
  s.d_N = MoistureFromEnthalpy(s.I_N, s.t_N, s.k_bar);
  s.I_O = Fixed4{302300};  // the reduced I_O of run B, which variant 2 gives to С
  // Fixed4 counts ten-thousandths, so this is 5000. MixturePoint reads it from the state and does
  // not derive it from the flows.
  s.G_rec = Fixed4{50000000};
  MixturePoint(s);
  // Ps_S and phi_S describe the unheated mixture: equal flows at -20 and 20 meet at 0, where
  // saturation is 616.95. Its 112.8656 % exceeds 100, so variant 2 is chosen. I_S and t_S already
  // describe the mixture with heated air: I_S is I_O, and t_S follows from it and d_S. Multiplied
  // by 1.035, t_S becomes the 19.8797 of run B.
  ExpectQuantities(s, Point("Ps_S d_S phi_S I_S t_S", "616.95 4.311 112.8656 30.23 19.2074"));
  EXPECT_EQ(s.heater_variant, HeaterVariant::kMixAfterHeating);
}

}  // namespace
}  // namespace airwash
