// One calculation's outcome as the front ends read it: the refused input and the fault's message
// from the calculation itself, values and texts mixed, the page's texts and findings built once;
// and the scheme facts of the page model (season, recirculation, picture, process lines).
#include "outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_counts.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using namespace testing_support;

struct Texts {
  std::array<std::string, kInputCount> storage;
  InputTexts views;
};

CalculationInputs InputsOf(const Inputs& named, Texts& texts) {
  texts.views = TextsOf(named, texts.storage);
  return InputsFromTexts(texts.views);
}

struct RefusalCase {
  const char* name;
  Inputs changes;  // to the once-through summer example, entered with ','
  const char* message;
  std::optional<int> refused;  // place in input order
  const char* explanation;     // what stopped and which input to look at
  Basis basis = Basis::kMethod;
};

// clang-format off
const RefusalCase kRefusals[] = {
    {"first text no number", {{"G_full", "abc"}, {"t_N", "x"}},
     "'abc' is not a valid floating point value.", 0, "Поле 1 (Gполн): «abc» — не число"},
    {"a later text no number", {{"phi_O", "9O"}}, "'9O' is not a valid floating point value.", 9,
     "Поле 10 (φо): «9O» — не число"},
    {"a point in place of the comma", {{"t_V", "22.5"}},
     "'22.5' is not a valid floating point value.", 4,
     "Поле 5 (tв): «22.5» — не число; разделитель дробной части — «,»"},
    {"pressure below the table", {{"P_bar", "90999,5"}},
     "Барометрическое давление 90999,5 Па вне диапазона 91000…101325 Па.", 6,
     "Поле 7 (Pбар): барометрическое давление вне таблицы методики; допустимо от 91000 до "
     "101325 Па"},
    {"pressure above the table", {{"P_bar", "101326"}},
     "Барометрическое давление 101326 Па вне диапазона 91000…101325 Па.", 6,
     "Поле 7 (Pбар): барометрическое давление вне таблицы методики; допустимо от 91000 до "
     "101325 Па"},
    {"a fault of the scheme refuses no input", {{"W_sum", "0"}},
     "Floating point division by zero.", std::nullopt,
     "Деление на ноль при расчёте точки П (приточный воздух на луче процесса с угловым "
     "коэффициентом ε = Qполн/ΣW): ΣW = 0 кг/ч"},
    {"standard: outdoor air colder than its range", {{"t_N", "-61"}},
     "Температура наружного воздуха tн -61 °C вне диапазона -60…60 °C расчёта по ASHRAE.", 7,
     "Поле 8 (tн): вне диапазона расчёта по ASHRAE; допустимы температуры от -60 до 60 °C и "
     "барометрическое давление от 50000 до 110000 Па", Basis::kStandard},
    {"standard: pressure below its range", {{"P_bar", "49999"}},
     "Барометрическое давление 49999 Па вне диапазона 50000…110000 Па расчёта по ASHRAE.", 6,
     "Поле 7 (Pбар): вне диапазона расчёта по ASHRAE; допустимы температуры от -60 до 60 °C и "
     "барометрическое давление от 50000 до 110000 Па", Basis::kStandard},
};
// clang-format on

TEST(Outcome, AFaultSaysWhichInputItRefused) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.name);
    Texts texts;
    const Outcome o =
        CalculateOutcome(InputsOf(With(OnceThroughSummerExample(), c.changes), texts),
                         Scheme::kOnceThroughSummer, u',', {}, CompareWithStandard::kNo, c.basis);
    ASSERT_FALSE(o.completed());
    EXPECT_EQ(o.FaultMessage(), c.message);
    EXPECT_EQ(o.refused_input, c.refused);
    EXPECT_EQ(o.FaultExplanation(), c.explanation);
    EXPECT_EQ(o.page(), nullptr);
    EXPECT_TRUE(o.texts.cells.empty());
    EXPECT_TRUE(o.texts.results.Q1.empty());
    EXPECT_TRUE(o.warnings.empty());
  }
}

// A fault of a scheme names the step it stopped in and the inputs that step reads; the sentence
// names the input to look at: a division by zero the inputs that are zero, a dew point below the
// method's curve the room's humidity, any other fault every input the step reads.
TEST(Outcome, AFaultOfTheSchemeNamesItsStepAndTheInputsToLookAt) {
  struct Case {
    const char* name;
    Scheme scheme;
    Inputs inputs;
    CalculationStep step;
    std::vector<int> step_inputs;
    const char* explanation;
  };
  const Inputs& summer = OnceThroughSummerExample();
  const Case cases[] = {
      {"DryRoom",
       Scheme::kOnceThroughSummer,
       With(summer, {{"phi_V", "15"}}),
       CalculationStep::kOutdoorAir,
       {7, 8, 9},
       "Недопустимая операция при расчёте точки Н (наружный воздух) и точки О (после камеры "
       "орошения): точка росы приточного воздуха ниже начала кривой насыщения методики (φв = 15 "
       "%: воздух помещения суше, чем допускает методика)"},
      {"RoomWithoutHumidity",
       Scheme::kOnceThroughSummer,
       With(summer, {{"phi_V", "0"}}),
       CalculationStep::kRoomAir,
       {4, 5, 6},
       "Деление на ноль при расчёте точки В (воздух в помещении): φв = 0 %"},
      {"NoFlowInWinter",
       Scheme::kOnceThroughWinter,
       With(OnceThroughWinterRunA(), {{"G_full", "0"}}),
       CalculationStep::kWorkingDifference,
       {0, 1},
       "Деление на ноль при расчёте рабочего перепада температур Δtр из явных теплопоступлений: "
       "Gполн = 0 кг/ч"},
      {"RecirculatedAirBeyondTheCurve",
       Scheme::kFirstRecirculationSummer,
       With(RecirculationSummerRunA(), {{"t_V", "44.5"}}),
       CalculationStep::kRecirculatedAir,
       {4},
       "Выход за пределы кривой насыщения при расчёте точки В' (рециркуляционный воздух): "
       "tв = 44.5 °C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texts texts;
    const Outcome o = CalculateOutcome(InputsOf(c.inputs, texts), c.scheme, u'.');
    ASSERT_FALSE(o.completed());
    EXPECT_EQ(o.stopped_step, c.step);
    EXPECT_EQ(o.stopped_inputs, c.step_inputs);
    EXPECT_EQ(o.FaultExplanation(), c.explanation);
  }
}

// The inputs before the refused one are stored, the later ones are not.
TEST(Outcome, ARefusedTextLeavesTheEarlierInputsStored) {
  Texts texts;
  CalculationState start;
  start.G_out = Fixed4{77};
  const Outcome o =
      CalculateOutcome(InputsOf(With(OnceThroughSummerExample(), {{"t_N", "?"}}), texts),
                       Scheme::kOnceThroughSummer, u',', start);
  EXPECT_EQ(o.refused_input, 7);
  EXPECT_EQ(o.state.P_bar, Fixed4{990000000});
  EXPECT_EQ(o.state.t_N, Fixed4{});
  EXPECT_EQ(o.state.G_out, Fixed4{77});
  EXPECT_EQ(o.state.k_bar, Fixed4{});
}

// A project's values and typed texts give the digits the texts alone give.
TEST(Outcome, ValuesAndTextsMixedCalculateAsTexts) {
  for (const auto& [scheme, example] :
       {std::pair{Scheme::kOnceThroughSummer, &OnceThroughSummerExample},
        std::pair{Scheme::kFirstRecirculationWinter, &RecirculationWinterRunB}}) {
    Texts texts;
    const CalculationInputs all_texts = InputsOf(example(), texts);
    const Outcome by_texts = CalculateOutcome(all_texts, scheme, u'.');
    ASSERT_TRUE(by_texts.completed());
    CalculationInputs mixed = all_texts;
    for (int i = 0; i < kInputCount; i += 2) mixed[i] = by_texts.state.*kInputs[i].member;
    const Outcome by_mixed = CalculateOutcome(mixed, scheme, u'.');
    ASSERT_TRUE(by_mixed.completed());
    for (const NamedQuantity& q : kQuantities)
      EXPECT_EQ(by_mixed.state.*q.member, by_texts.state.*q.member) << q.name;
    EXPECT_EQ(by_mixed.state.heater_variant, by_texts.state.heater_variant);
    EXPECT_EQ(by_mixed.texts.cells, by_texts.texts.cells);
  }
}

TEST(Outcome, ACompletedCalculationCarriesItsPageAndFindings) {
  Texts texts;
  const Outcome o =
      CalculateOutcome(InputsOf(With(OnceThroughSummerExample(), {{"I_N", "100"}}), texts),
                       Scheme::kOnceThroughSummer, u',');
  ASSERT_TRUE(o.completed());
  EXPECT_EQ(o.FaultMessage(), "");
  EXPECT_EQ(o.refused_input, std::nullopt);
  EXPECT_EQ(o.page(), &kPages[0]);
  EXPECT_EQ(o.texts.cells.size(), 5u);
  EXPECT_EQ(o.texts.variant, nullptr);
  EXPECT_EQ(WarningCodes(o.warnings), "phi_N>100;G_balance");
  ASSERT_EQ(o.texts.findings.size(), 2u);
  EXPECT_EQ(o.texts.findings[0].rfind("ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой", 0), 0u)
      << o.texts.findings[0];
}

// The window with no page showing: the inputs and k_bar, the result lines, no page.
TEST(Outcome, NoSchemeGivesTheResultLinesOnly) {
  Texts texts;
  const Outcome o =
      CalculateOutcome(InputsOf(OnceThroughSummerExample(), texts), std::nullopt, u'.');
  ASSERT_TRUE(o.completed());
  EXPECT_EQ(o.page(), nullptr);
  EXPECT_TRUE(o.texts.cells.empty());
  EXPECT_TRUE(o.texts.findings.empty());
  EXPECT_EQ(o.state.k_bar, Fixed4{10200});  // 1.02 at 99000 Pa
  EXPECT_EQ(o.state.t_P, Fixed4{});
  EXPECT_EQ(o.texts.results.eps, "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  0  кДж/кг влаги");
}

// The calculation continues from the state it is given: the winter recirculation page keeps the
// variant it chose when a later calculation does not reach the choice.
TEST(Outcome, StartsFromTheGivenState) {
  CalculationState start;
  start.heater_variant = HeaterVariant::kMixAfterHeating;
  start.t_K = Fixed4{123};
  Texts texts;
  const Outcome o = CalculateOutcome(InputsOf(OnceThroughSummerExample(), texts),
                                     Scheme::kOnceThroughSummer, u'.', start);
  ASSERT_TRUE(o.completed());
  EXPECT_EQ(o.state.heater_variant, HeaterVariant::kMixAfterHeating);
  EXPECT_EQ(o.state.t_K, Fixed4{123});
}

TEST(Outcome, OneCalculationBuildsItsTextsAndFindingsOnce) {
  Texts texts;
  const CalculationInputs inputs = InputsOf(RecirculationWinterRunA(), texts);
  ThreadCallCounts() = {};
  const Outcome o = CalculateOutcome(inputs, Scheme::kFirstRecirculationWinter, u'.');
  EXPECT_EQ(ThreadCallCounts().calculations, 1);
  EXPECT_EQ(ThreadCallCounts().page_texts, 1);
  EXPECT_EQ(ThreadCallCounts().findings, 1);
  ThreadCallCounts() = {};
  const Outcome again = CompletedOutcome(o.state, Scheme::kFirstRecirculationWinter, u'.');
  EXPECT_EQ(ThreadCallCounts().calculations, 0);
  EXPECT_EQ(ThreadCallCounts().page_texts, 1);
  EXPECT_EQ(ThreadCallCounts().findings, 1);
  EXPECT_EQ(again.texts.cells, o.texts.cells);
  EXPECT_EQ(again.texts.variant, &kVariant1Panel);
}

struct SchemeFacts {
  Scheme scheme;
  Season season;
  bool recirculation;
  // The picture file by heater variant: not chosen, 1, 2.
  std::array<const char*, 3> pictures;
  // By heater variant (not chosen, 1, 2): the process lines as "from-to:kind", kinds h heating,
  // s spray chamber, w fan and duct warming, r room, m mixing, u unheated mixing.
  std::array<std::vector<std::string>, 3> lines;
};

const std::vector<std::string> kSummer1Lines = {"N-O:s", "O-P1:h", "P1-P:w", "P-V:r"};
const std::vector<std::string> kWinter1Lines = {"N-K:h", "K-O:s", "O-P:h", "P-V:r"};
const std::vector<std::string> kSummer2Lines = {"N-S:m",  "V1-S:m", "V-V1:w", "S-O:s",
                                                "O-P1:h", "P1-P:w", "P-V:r"};
const std::vector<std::string> kVariant1Lines = {"N-S:m", "V-S:m", "S-K:h",
                                                 "K-O:s", "O-P:h", "P-V:r"};
const std::vector<std::string> kVariant2Lines = {"N-V:u", "N-K:h", "K-S:m", "V-S:m",
                                                 "S-O:s", "O-P:h", "P-V:r"};

// clang-format off
const SchemeFacts kSchemeFacts[] = {
    {Scheme::kOnceThroughSummer, Season::kSummer, false,
     {"Лето1.jpg", "Лето1.jpg", "Лето1.jpg"}, {kSummer1Lines, kSummer1Lines, kSummer1Lines}},
    {Scheme::kOnceThroughWinter, Season::kWinter, false,
     {"Зима1.jpg", "Зима1.jpg", "Зима1.jpg"}, {kWinter1Lines, kWinter1Lines, kWinter1Lines}},
    {Scheme::kFirstRecirculationSummer, Season::kSummer, true,
     {"Лето2.jpg", "Лето2.jpg", "Лето2.jpg"}, {kSummer2Lines, kSummer2Lines, kSummer2Lines}},
    {Scheme::kFirstRecirculationWinter, Season::kWinter, true,
     {"Зима22.jpg", "Зима21.jpg", "Зима22.jpg"}, {kVariant1Lines, kVariant1Lines, kVariant2Lines}},
};
// clang-format on

std::string Line(const ProcessLine& l) {
  static const char kKinds[] = "hswrmu";
  return std::string(l.from->name) + "-" + l.to->name + ":" + kKinds[static_cast<int>(l.kind)];
}

TEST(Page, SchemeFacts) {
  ASSERT_EQ(std::size(kSchemeFacts), kPages.size());
  for (const SchemeFacts& c : kSchemeFacts) {
    const Page& page = PageOf(c.scheme);
    SCOPED_TRACE(page.caption);
    EXPECT_EQ(page.season, c.season);
    EXPECT_EQ(page.recirculation, c.recirculation);
    for (int v = 0; v < 3; ++v) {
      const HeaterVariant variant = static_cast<HeaterVariant>(v);
      EXPECT_STREQ(PictureOf(c.scheme, variant).file, c.pictures[v]) << "variant " << v;
      std::vector<std::string> lines;
      for (const ProcessLine& l : ProcessLinesOf(c.scheme, variant)) lines.push_back(Line(l));
      EXPECT_EQ(lines, c.lines[v]) << "variant " << v;
    }
  }
}

// Every process line joins two points of its page.
TEST(Page, ProcessLinesJoinThePagesPoints) {
  for (const Page& page : kPages)
    for (HeaterVariant v : {HeaterVariant::kMixBeforeHeating, HeaterVariant::kMixAfterHeating})
      for (const ProcessLine& l : ProcessLinesOf(page.scheme, v))
        for (const AirPoint* p : {l.from, l.to}) {
          bool on_page = false;
          for (const PagePoint& q : page.points) on_page = on_page || q.point == p;
          EXPECT_TRUE(on_page) << page.caption << ": " << p->name;
        }
}

}  // namespace
}  // namespace airwash
