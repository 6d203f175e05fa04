// Plausibility findings: each raised by a case that should raise it, none by the worked
// examples; the codes as a batch column writes them, the messages as the single mode prints
// them, and the point the chart marks.
#include "plausibility.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "id_diagram.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using namespace testing_support;

const Inputs& kSummer1 = OnceThroughSummerExample();
const Inputs& kWinter1 = OnceThroughWinterRunA();
const Inputs& kSummer2 = RecirculationSummerRunA();
const Inputs& kWinter2A = RecirculationWinterRunA();
const Inputs& kWinter2B = RecirculationWinterRunB();

struct Case {
  std::string name;
  Scheme scheme;
  Inputs inputs;
  std::string codes;                       // as the batch column shows them
  std::string marked;                      // the points the chart marks, by name
  std::vector<std::string> messages = {};  // as the single mode prints them, separator ','
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Plausibility : public testing::TestWithParam<Case> {};

TEST_P(Plausibility, RaisesExactlyTheExpectedFindings) {
  const Case& c = GetParam();
  const CalculationState s = Calculated(c.scheme, c.inputs);
  const Warnings warnings = CheckPlausibility(s, c.scheme);
  EXPECT_EQ(WarningCodes(warnings), c.codes);
  std::vector<std::string> messages;
  for (const Warning& w : warnings) messages.push_back(WarningMessage(w, s, ','));
  EXPECT_EQ(messages, c.messages);

  const chart::IdDiagram diagram(s, c.scheme);
  std::string marked;
  for (const chart::ChartPoint& p : diagram.points())
    if (p.flagged) marked += std::string(marked.empty() ? "" : " ") + p.point->name;
  EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Plausibility,
    testing::Values(Case{"OnceThroughSummer", Scheme::kOnceThroughSummer, kSummer1, "", ""},
                    Case{"OnceThroughWinter", Scheme::kOnceThroughWinter, kWinter1, "", ""},
                    Case{"OnceThroughWinterLowPressure", Scheme::kOnceThroughWinter,
                         With(kWinter1, {{"P_bar", "95000"}}), "", ""},
                    Case{"FirstRecirculationSummer", Scheme::kFirstRecirculationSummer, kSummer2,
                         "", ""},
                    Case{"FirstRecirculationSummerLowPressure", Scheme::kFirstRecirculationSummer,
                         With(kSummer2, {{"P_bar", "95000"}}), "", ""},
                    // The unheated mixture of run B lies above 100 %; the variant chosen avoids it.
                    Case{"FirstRecirculationWinterVariant1", Scheme::kFirstRecirculationWinter,
                         kWinter2A, "", ""},
                    Case{"FirstRecirculationWinterVariant2", Scheme::kFirstRecirculationWinter,
                         kWinter2B, "", ""}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Findings, Plausibility,
    testing::Values(
        // Outdoor air wetter than saturation at its temperature.
        Case{"OutdoorAirAboveSaturation",
             Scheme::kOnceThroughSummer,
             With(kSummer1, {{"I_N", "100"}}),
             "phi_N>100",
             "N",
             {"ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 114,9092 %)"}},
        Case{"ChamberHumidityAbove100",
             Scheme::kOnceThroughSummer,
             With(kSummer1, {{"phi_O", "105"}}),
             "phi_O>100",
             "O",
             {"ПРЕДУПРЕЖДЕНИЕ phi_O>100: точка О лежит выше кривой φ = 100 % (φ = 105 %)"}},
        // An enthalpy below that of dry air at the outdoor temperature; the first heating
        // keeps the moisture content.
        Case{"NegativeOutdoorMoisture",
             Scheme::kOnceThroughWinter,
             With(kWinter1, {{"I_N", "-25"}}),
             "d_N<0;d_K<0",
             "N K",
             {"ПРЕДУПРЕЖДЕНИЕ d_N<0: влагосодержание в точке Н отрицательно (d = -1,9886 г/кг)",
              "ПРЕДУПРЕЖДЕНИЕ d_K<0: влагосодержание в точке К отрицательно (d = -1,9886 г/кг)"}},
        Case{"OutdoorFlowAboveFull",
             Scheme::kFirstRecirculationSummer,
             With(kSummer2, {{"G_out", "12000"}}),
             "G_out>G_full",
             "S",
             {"ПРЕДУПРЕЖДЕНИЕ G_out>G_full: расход наружного воздуха больше полного "
              "(Gнар = 12000 кг/ч, Gполн = 10000 кг/ч), точка С лежит за точкой Н"}},
        Case{"OutdoorFlowAboveFullMixtureBelowZero",
             Scheme::kFirstRecirculationWinter,
             With(kWinter2A, {{"G_out", "12000"}}),
             "d_S<0;d_K<0;G_out>G_full",
             "S K",
             {"ПРЕДУПРЕЖДЕНИЕ d_S<0: влагосодержание в точке С отрицательно (d = -0,6748 г/кг)",
              "ПРЕДУПРЕЖДЕНИЕ d_K<0: влагосодержание в точке К отрицательно (d = -0,6748 г/кг)",
              "ПРЕДУПРЕЖДЕНИЕ G_out>G_full: расход наружного воздуха больше полного "
              "(Gнар = 12000 кг/ч, Gполн = 10000 кг/ч), точка С лежит за точкой Н"}},
        Case{"SupplyWarmerThanRoomInSummer",
             Scheme::kOnceThroughSummer,
             With(kSummer1, {{"dt_work", "-3"}}),
             "t_P>t_V",
             "P",
             {"ПРЕДУПРЕЖДЕНИЕ t_P>t_V: температура приточного воздуха выше температуры в "
              "помещении (tп = 25 °C, tв = 22 °C)"}},
        Case{"SupplyWarmerThanRoomInRecirculationSummer",
             Scheme::kFirstRecirculationSummer,
             With(kSummer2, {{"dt_work", "-2"}}),
             "t_P>t_V",
             "P",
             {"ПРЕДУПРЕЖДЕНИЕ t_P>t_V: температура приточного воздуха выше температуры в "
              "помещении (tп = 24 °C, tв = 22 °C)"}},
        // Not findings: a winter supply is warmer than the room by design, and the
        // once-through schemes take no outdoor flow.
        Case{"WinterSupplyWarmerThanRoom", Scheme::kOnceThroughWinter,
             With(kWinter1, {{"Q_sens", "-36000"}}), "", ""},
        Case{"OutdoorFlowIgnoredOnceThrough", Scheme::kOnceThroughSummer,
             With(kSummer1, {{"G_out", "20000"}}), "", ""},
        Case{"EqualFlowsAreFine", Scheme::kFirstRecirculationSummer,
             With(kSummer2, {{"G_out", "10000"}}), "", ""}),
    [](const auto& info) { return info.param.name; });

// A row can carry every finding at once; the codes still fit the bound the batch writer gives
// them and need no quoting in CSV.
TEST(PlausibilityCodes, FitTheirBoundAndNeedNoQuoting) {
  CalculationState s;
  s.G_full = Fixed4{10000 * 10000};
  s.G_out = Fixed4{20000 * 10000};
  s.t_P = Fixed4{30 * 10000};
  for (const NamedQuantity& q : kQuantities) {
    const std::string name = q.name;
    if (name.rfind("phi_", 0) == 0) s.*q.member = Fixed4{150 * 10000};
    if (name.rfind("d_", 0) == 0) s.*q.member = Fixed4{-1};
  }
  const Warnings all = CheckPlausibility(s, Scheme::kFirstRecirculationSummer);
  EXPECT_EQ(all.size(), 2 * 7 + 2u);
  const std::string codes = WarningCodes(all);
  EXPECT_LE(codes.size(), kMaxWarningCodesLength);
  EXPECT_EQ(codes.find_first_of("\",\r\n"), std::string::npos);
}

}  // namespace
}  // namespace airwash
