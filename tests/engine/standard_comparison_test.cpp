// The standard's relations against the handbook's saturation pressures, and each point's φ by
// the standard beside the method's: the pressure each scheme takes a point's φ under, the
// comparison and the finding it raises.
#include "standard_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ashrae.h"
#include "outcome.h"
#include "plausibility.h"
#include "relations.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using testing_support::Calculated;
using testing_support::Inputs;
using testing_support::With;

// The handbook's saturation pressures, over ice below 0 °C and over water from 0 °C.
TEST(AshraeSaturationPressure, MatchesTheHandbookWithinATenthOfAPercent) {
  struct Row {
    double t, Pa;
  };
  for (const Row& row : {Row{-40, 12.845}, Row{-20, 103.26}, Row{20, 2338.8}, Row{40, 7383.5}})
    EXPECT_NEAR(ashrae::SaturationPressure(row.t), row.Pa, row.Pa * 1e-3) << row.t << " °C";
}

// At exactly 0 °C the curve is the one over liquid water. The two curves are 0.059 Pa apart
// there, so the row's tolerance of 0.01 Pa tells them apart: over water 611.213 Pa (the IAPWS
// saturation-pressure equation of Wagner and Pruß at 273.15 K, which the handbook's equation
// over water matches to 0.001 Pa), over ice 611.154 Pa (the IAPWS sublimation equation, and
// psychrolib 1.1.1's GetSatVapPres(0), which takes the ice curve up to the triple point).
TEST(AshraeSaturationPressure, AtZeroIsOverWater) {
  EXPECT_NEAR(ashrae::SaturationPressure(0), 611.213, 0.01);
  EXPECT_NEAR(ashrae::SaturationPressure(-1e-9), 611.154, 0.01);  // just below: over ice
}

// Below 0 °C the curve is over ice, which lies below the curve over (supercooled) water; the
// two meet at the triple point, so the curve is continuous at 0 °C.
TEST(AshraeSaturationPressure, IsOverIceBelowZeroAndContinuousThere) {
  EXPECT_NEAR(ashrae::SaturationPressure(-1e-9), ashrae::SaturationPressure(0), 0.1);
  EXPECT_NEAR(ashrae::SaturationPressure(-10), 259.9, 0.3);  // over water it would be 286
}

// Both directions against psychrolib 1.1.1 (GetHumRatioFromRelHum, the same formulation): over
// ice and over water, dry to saturated, at two pressures. The humidity ratio of a row's φ is the
// library's, and that ratio gives back the row's φ.
TEST(AshraeRelations, HumidityRatioAndRelativeHumidityAreTheFormulationsAtAPressure) {
  struct Row {
    double t, phi, P, W;
  };
  // clang-format off
  const Row rows[] = {
      {-30, 50, 91000, 0.000129937362612}, {-5, 100, 101325, 0.00247589353415},
      {22, 5, 101325, 0.000812751318474},  {22, 50, 91000, 0.00917113410099},
      {45, 100, 101325, 0.0650424004402},  {45, 50, 91000, 0.0346068476533},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.t) + " °C " + std::to_string(row.phi) + " % " +
                 std::to_string(row.P) + " Pa");
    EXPECT_NEAR(ashrae::HumidityRatio(row.t, row.phi, row.P), row.W, row.W * 1e-9);
    EXPECT_NEAR(ashrae::RelativeHumidity(row.t, row.W, row.P), row.phi, row.phi * 1e-9);
  }
  // Saturated air at 20 °C and 101325 Pa holds 14.7 g of water per kg of dry air.
  EXPECT_NEAR(ashrae::HumidityRatio(20, 100, 101325) * 1000, 14.69, 0.01);
}

// The same air by both: the units agree (kJ/kg; g/kg in the method, kg/kg in the standard)
// and the two enthalpies differ only in their heat capacities.
TEST(AshraeRelations, EnthalpyAgreesWithTheMethodsAtRoomConditions) {
  const double method = static_cast<double>(Enthalpy(Fixed4{200000}, Fixed4{100000}).count) / 1e4;
  EXPECT_NEAR(ashrae::Enthalpy(20, 0.010), method, 0.1);
  EXPECT_NEAR(ashrae::Enthalpy(0, 0.001), 2.501, 1e-12);
}

// Each point whose φ a scheme computes from its d and Ps: recomputed under the pressure the
// table gives, it is the page's φ digit for digit, and under the other pressure it is not.
// В and О take their φ from the inputs and are left out.
TEST(HumidityPressures, AreThePressuresTheSchemesTakeEachPointsHumidityUnder) {
  struct Run {
    Scheme scheme;
    const Inputs& inputs;
  };
  const Inputs lower = {{"P_bar", "95000"}};
  for (const Run& run :
       {Run{Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample()},
        Run{Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunB()},
        Run{Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunB()},
        Run{Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunA()},
        Run{Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunB()}}) {
    const CalculationState s = Calculated(run.scheme, With(run.inputs, lower));
    const std::span<const PointPressure> table = HumidityPressures(run.scheme);
    const std::span<const PagePoint> page = PageOf(run.scheme).points;
    ASSERT_EQ(table.size(), page.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      const AirPoint& point = *table[i].point;
      EXPECT_EQ(&point, page[i].point);
      if (&point == &kPointV || &point == &kPointO) {
        EXPECT_EQ(table[i].pressure, HumidityPressure::kStandard);
        continue;
      }
      const Fixed4 Ps = s.*FindQuantity(std::string("Ps_") + point.name)->member;
      const Fixed4 under_bar = RelativeHumidity(s.*point.d, Ps, s.P_bar);
      const Fixed4 under_standard = RelativeHumidity(s.*point.d, Ps, kStandardPressure);
      const bool barometric = table[i].pressure == HumidityPressure::kBarometric;
      EXPECT_EQ(s.*point.phi, barometric ? under_bar : under_standard)
          << "scheme " << static_cast<int>(run.scheme) << " point " << point.name;
      EXPECT_NE(s.*point.phi, barometric ? under_standard : under_bar)
          << "scheme " << static_cast<int>(run.scheme) << " point " << point.name;
    }
  }
}

TEST(HumidityPressures, NameNoPointTheSchemeLacks) {
  EXPECT_FALSE(HumidityPressureOf(Scheme::kOnceThroughSummer, kPointK));
  EXPECT_FALSE(HumidityPressureOf(Scheme::kFirstRecirculationWinter, kPointV1));
  EXPECT_EQ(HumidityPressureOf(Scheme::kFirstRecirculationSummer, kPointV1),
            HumidityPressure::kBarometric);
}

// A typical cold-period design point, where the method's saturation curve has left the
// standard's far behind.
const Inputs& ColdDesignPoint() {
  static const Inputs inputs = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                                {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                                {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                                {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  return inputs;
}

// Н at −26 °C with the method's 0.3382 g/kg, at 99000 Pa: psychrolib 1.1.1's
// GetRelHumFromHumRatio(−26, 0.0003382, 99000) is 93.982554788 %, 76.506054788 points above the
// method's 17.4765 %.
TEST(StandardHumidity, OfTheColdDesignPointIsNearSaturationWhereTheMethodSaysDry) {
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, ColdDesignPoint());
  const StandardHumidity N = StandardHumidityAt(s, kPointN);
  EXPECT_EQ(FormatFixed4(N.method_phi, '.'), "17.4765");
  EXPECT_EQ(FormatFixed4(s.d_N, '.'), "0.3382");
  EXPECT_EQ(N.pressure_value, 99000);
  ASSERT_TRUE(N.phi);
  EXPECT_NEAR(*N.phi, 93.982554788, 1e-6);
  EXPECT_TRUE(N.Departs());

  const Warnings without = CheckPlausibility(s, Scheme::kOnceThroughWinter);
  const Warnings with = CheckPlausibility(s, Scheme::kOnceThroughWinter, CompareWithStandard::kYes);
  EXPECT_EQ(WarningCodes(with), WarningCodes(without).empty()
                                    ? "phi_N<>ashrae"
                                    : WarningCodes(without) + ";phi_N<>ashrae");
  EXPECT_EQ(WarningMessage(*(with.end() - 1), s, ','),
            "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE φ в точке Н = 93,9826 % при 99000 Па, по "
            "методике 17,4765 %: расхождение 76,5061 п. п.");
}

// The outcome carries the comparison only when asked: each page point by the standard, and the
// finding among the page's findings.
TEST(StandardHumidity, IsInTheOutcomeOnlyWhenAsked) {
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = testing_support::TextsOf(ColdDesignPoint(), storage);
  const Outcome plain = CalculateOutcome(InputsFromTexts(texts), Scheme::kOnceThroughWinter, '.');
  const Outcome asked = CalculateOutcome(InputsFromTexts(texts), Scheme::kOnceThroughWinter, '.',
                                         {}, CompareWithStandard::kYes);
  EXPECT_TRUE(plain.standard.empty());
  ASSERT_EQ(asked.standard.size(), PageOf(Scheme::kOnceThroughWinter).points.size());
  EXPECT_EQ(asked.standard[0].point, &kPointN);
  EXPECT_NEAR(*asked.standard[0].phi, 93.98, 0.1);
  ASSERT_EQ(asked.texts.findings.size(), plain.texts.findings.size() + 1);
  EXPECT_EQ(asked.texts.findings.back().rfind("ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: ", 0), 0u);
  EXPECT_EQ(asked.texts.cells, plain.texts.cells);
}

// The worked examples at their own pressures. In summer at 101325 Pa the two agree within the
// limit at every point; at 95000 Pa the chamber's О, whose moisture the method takes from φ_O
// under 101325 Pa, is drier by the standard at the site's pressure by more than the limit. The
// winter examples' outdoor air at −20 °C, which the method puts at half saturation, is at or
// beyond saturation by the standard.
TEST(StandardHumidity, OfTheWorkedExamplesPartsAtTheWinterOutdoorAirAndTheLowPressureChamber) {
  struct Run {
    Scheme scheme;
    const Inputs& inputs;
    const char* codes;
    double standard_phi_N;  // 0: not checked
    bool saturated_only_by_standard;
  };
  for (const Run& run :
       {Run{Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample(), "", 0, false},
        Run{Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunA(), "", 0,
            false},
        Run{Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunB(),
            "phi_O<>ashrae", 0, false},
        Run{Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunA(), "phi_N<>ashrae",
            102.35, true},
        Run{Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunB(),
            "phi_N<>ashrae", 98.43, false}}) {
    SCOPED_TRACE(static_cast<int>(run.scheme));
    const CalculationState s = Calculated(run.scheme, run.inputs);
    const Warnings warnings = CheckPlausibility(s, run.scheme, CompareWithStandard::kYes);
    std::string codes;
    for (const Warning& w : warnings)
      if (w.kind == WarningKind::kDepartsFromStandard) codes += w.code;
    EXPECT_EQ(codes, run.codes);
    if (run.standard_phi_N != 0) {
      const StandardHumidity N = StandardHumidityAt(s, kPointN);
      EXPECT_EQ(N.SaturatedOnlyByStandard(), run.saturated_only_by_standard);
      EXPECT_NEAR(*N.phi, run.standard_phi_N, 0.01);
    }
  }
}

// Every point of every scheme is compared at the design's P_bar, whatever pressure the method
// took its φ under: the same outdoor air has one φ by the standard in every scheme.
TEST(StandardHumidity, OfEveryPointIsTakenAtTheSitesPressure) {
  const Inputs low = {{"P_bar", "91119"}};
  std::optional<double> outdoor;
  for (int n = 1; n <= 4; ++n) {
    const Scheme scheme = static_cast<Scheme>(n);
    const Inputs& example = n == 1   ? testing_support::OnceThroughSummerExample()
                            : n == 2 ? testing_support::OnceThroughWinterRunA()
                            : n == 3 ? testing_support::RecirculationSummerRunA()
                                     : testing_support::RecirculationWinterRunA();
    const CalculationState s = Calculated(scheme, With(example, low));
    for (const PagePoint& p : PageOf(scheme).points) {
      SCOPED_TRACE(std::to_string(n) + " " + p.point->name);
      const StandardHumidity h = StandardHumidityAt(s, *p.point);
      EXPECT_EQ(h.pressure_value, 91119);
      ASSERT_TRUE(h.phi);
      const double t = static_cast<double>((s.*p.point->t).count) / 1e4;
      const double d = static_cast<double>((s.*p.point->d).count) / 1e4;
      EXPECT_DOUBLE_EQ(*h.phi, ashrae::RelativeHumidity(t, d / 1000, 91119));
    }
  }
  // The cold design point's outdoor air in both winter schemes.
  for (const Scheme scheme : {Scheme::kOnceThroughWinter, Scheme::kFirstRecirculationWinter}) {
    const CalculationState s = Calculated(scheme, ColdDesignPoint());
    const double phi = *StandardHumidityAt(s, kPointN).phi;
    if (outdoor) {
      EXPECT_DOUBLE_EQ(phi, *outdoor);
    }
    outdoor = phi;
  }
}

// Point Н of the once-through summer page (taken under P_bar) at 20 °C and 98000 Pa, set to a
// method's φ and a moisture content. Each case's moisture, φ by the standard and finding are
// psychrolib 1.1.1's: d_N is its GetHumRatioFromVapPres of the chosen φ × GetSatVapPres(20) at
// 98000 Pa, rounded to the page's 4 decimals; standard_phi its GetRelHumFromHumRatio of that d_N.
struct DepartureCase {
  const char* name;
  double method_phi, d_N, standard_phi;
  const char* message;  // the finding with separator ','; "" where none
  // A case prints as its name, so that the listed test names are the same in every build.
  friend void PrintTo(const DepartureCase& c, std::ostream* os) { *os << c.name; }
};

class StandardDeparture : public testing::TestWithParam<DepartureCase> {};

TEST_P(StandardDeparture, IsFoundBeyondTheLimitOrBeyondSaturation) {
  const DepartureCase& c = GetParam();
  CalculationState s;
  s.P_bar = Fixed4{980000000};
  s.t_N = Fixed4{200000};
  s.phi_N = RoundedToFixed4(c.method_phi);
  s.d_N = RoundedToFixed4(c.d_N);
  const StandardHumidity h = StandardHumidityAt(s, kPointN);
  ASSERT_TRUE(h.phi);
  EXPECT_NEAR(*h.phi, c.standard_phi, 1e-6);
  const std::string expected = c.message;
  EXPECT_EQ(h.Departs(), !expected.empty());
  const Warnings w = CheckPlausibility(s, Scheme::kOnceThroughSummer, CompareWithStandard::kYes);
  std::vector<std::string> messages;
  for (const Warning& warning : w)
    if (warning.kind == WarningKind::kDepartsFromStandard)
      messages.push_back(WarningMessage(warning, s, ','));
  EXPECT_EQ(messages,
            expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardDeparture,
    testing::Values(
        // φ 56 %: 55.9998 % by the standard, 5.9998 points above the method's 50 %.
        DepartureCase{"MoreHumid", 50, 8.4246, 55.999781482925,
                      "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE φ в точке Н = 55,9998 % при "
                      "98000 Па, по методике 50 %: расхождение 5,9998 п. п."},
        // φ 44.5 %: 44.49997 % by the standard, 5.49997 points below.
        DepartureCase{"LessHumid", 50, 6.676, 44.499972879510,
                      "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE φ в точке Н = 44,5 % при "
                      "98000 Па, по методике 50 %: расхождение 5,5 п. п."},
        // φ 54.9 %: 4.9003 points, within the limit of 5.
        DepartureCase{"WithinTheLimit", 50, 8.257, 54.900311794841, ""},
        DepartureCase{"SaturatedOnlyByTheStandard", 99, 15.5175, 101.999822474197,
                      "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE точка Н лежит выше кривой "
                      "φ = 100 % (φ = 101,9998 % при 98000 Па), по методике — нет (φ = 99 %)"},
        DepartureCase{"SaturatedByBoth", 101, 15.6735, 103.000037401367, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every point above φ = 100 % by the method and far from the standard, with every finding about
// the unit: two findings a point (the standard's never joins d_X<0 or t_X<-273.15, the third a
// point may have), all ten about the unit, and the codes within their bound.
TEST(StandardDeparture, WithEveryOtherFindingFitsTheBound) {
  CalculationState s;
  s.P_bar = Fixed4{1013250000};
  s.G_full = Fixed4{-2 * 10000};  // not above 0, and below an outdoor flow below 0
  s.G_out = Fixed4{-1 * 10000};
  s.W_sum = Fixed4{-1};
  s.Q_sens = Fixed4{2};
  s.Q_full = Fixed4{1};
  s.Q_cool = Fixed4{-1};
  for (const PagePoint& p : PageOf(Scheme::kFirstRecirculationSummer).points) {
    s.*p.point->t = Fixed4{30 * 10000};
    s.*p.point->phi = Fixed4{150 * 10000};
    s.*p.point->d = Fixed4{10 * 10000};  // about 37 % by the standard
  }
  s.I_V = Fixed4{10 * 10000};  // above I_P: the flow is out of balance
  s.t_N = Fixed4{-20 * 10000};
  s.d_N = Fixed4{1000};
  s.t_P = Fixed4{31 * 10000};  // warmer than the room
  const Warnings all =
      CheckPlausibility(s, Scheme::kFirstRecirculationSummer, CompareWithStandard::kYes);
  EXPECT_EQ(all.size(), 2 * 7 + 10u);
  EXPECT_LE(all.size(), Warnings::kCapacity);
  EXPECT_LE(WarningCodes(all).size(), kMaxWarningCodesLength);
}

TEST(StandardHumidity, IsNotGivenWhereTheStandardDoesNotReach) {
  CalculationState s;
  s.P_bar = Fixed4{980000000};
  s.phi_N = Fixed4{500000};
  for (auto [t, d] : {std::pair{-101.0, 1.0}, std::pair{201.0, 1.0}, std::pair{20.0, -0.5}}) {
    s.t_N = RoundedToFixed4(t);
    s.d_N = RoundedToFixed4(d);
    const StandardHumidity h = StandardHumidityAt(s, kPointN);
    EXPECT_FALSE(h.phi) << t << " °C, " << d << " g/kg";
    EXPECT_FALSE(h.Departs());
  }
}

}  // namespace
}  // namespace airwash
