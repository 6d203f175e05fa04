// A whole calculation from the twelve texts: the faults, the state they leave, and the result
// lines as the window writes them.
#include "calculation.h"

#include <gtest/gtest.h>

#include <map>

#include "page.h"
#include "relations.h"

namespace airwash {
namespace {

using Inputs = std::map<std::string, std::string>;

// What one run leaves: the state as far as the calculation got, and the fault's message. A run
// that completes keeps "no fault", so a test can compare this text in either case.
struct Outcome {
  CalculationState state;
  std::string fault = "no fault";
};

// The twelve texts in input order, "0" for an input not given.
InputTexts Texts(const Inputs& inputs) {
  static const std::string kZero = "0";
  InputTexts texts;
  for (int i = 0; i < kInputCount; ++i) {
    // The lookup goes from the table of inputs to the map, so a key that matches no input name is
    // silently ignored and the misspelt input reads as "0".
    auto it = inputs.find(kInputs[i].name);
    texts[i] = it == inputs.end() ? kZero : it->second;
  }
  return texts;
}

// Runs one calculation on its own copy of start, so a caller can chain runs by passing an earlier
// result's state. Calculate changes run.state in place, which is why the partly filled state
// survives a Fault. Exceptions of other types pass through to the test. Input texts and fault
// messages use the decimal comma here.
Outcome Calc(Scheme scheme, const Inputs& inputs, CalculationState start = {}) {
  const InputTexts texts = Texts(inputs);
  Outcome run{start};
  try {
    Calculate(run.state, scheme, texts, ',');
  } catch (const Fault& f) {
    run.fault = f.Message(',');
  }
  return run;
}

// Replaces or adds inputs in a copy; base is taken by value, so the shared example sets stay as
// they are. It cannot remove a key, but setting "0" has the same effect, since Texts writes "0"
// for a missing input.
Inputs With(Inputs base, const Inputs& changes) {
  for (const auto& [name, value] : changes) base[name] = value;
  return base;
}

// Expected numbers are written with a point, although the inputs are typed with a comma: "-18,5"
// goes in and "-18.5" is compared.
std::string F(Fixed4 x) { return FormatFixed4(x, '.'); }

// Q_sens and G_out are not given and are stored as 0. The pressure of 99000 Pa matters: it is the
// one set here in which the room's inputs get reduced by the pressure factor.
const Inputs kSummer1 = {{"G_full", "10000"}, {"Q_full", "45000"}, {"W_sum", "5"}, {"t_V", "22"},
                         {"phi_V", "55"},     {"P_bar", "99000"},  {"t_N", "28"},  {"I_N", "55"},
                         {"phi_O", "90"},     {"dt_work", "4"}};
// dt_work is left out on purpose of the checks below: it is stored as 0 and the winter scheme then
// sets it to 2.5, which gives t_P = 20 - 2.5 = 17.5.
const Inputs kWinter1 = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                         {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                         {"P_bar", "101325"}, {"t_N", "-20"},      {"I_N", "-18,5"},
                         {"phi_O", "95"}};
// At 101325 Pa the room's inputs stay as entered, so t_P is simply 22 - 6 = 16.
const Inputs kSummer2 = {{"G_full", "10000"}, {"Q_full", "60000"}, {"W_sum", "6"},   {"t_V", "22"},
                         {"phi_V", "55"},     {"P_bar", "101325"}, {"t_N", "30"},    {"I_N", "60"},
                         {"phi_O", "90"},     {"dt_work", "6"},    {"G_out", "4000"}};
// The inputs of kWinter1 with G_out added; the recirculated flow is then G_rec = 10000 - 3000 =
// 7000.
const Inputs kWinter2 = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                         {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                         {"P_bar", "101325"}, {"t_N", "-20"},      {"I_N", "-18,5"},
                         {"phi_O", "95"},     {"G_out", "3000"}};

// Expected when a nonzero quantity is divided by zero, as with W_sum 0 alone. When the dividend is
// zero as well, as with W_sum and Q_full both 0, the expected message is kInvalid.
constexpr const char* kDivZero = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";

// One failing calculation and what it must leave behind. Quantities not listed in left are not
// checked by FaultsStopAtTheFailingStep, but the comparison with a thrown fault covers the whole
// quantity table.
struct FaultCase {
  const char* name;
  Scheme scheme;
  Inputs inputs;
  const char* fault;
  // Quantities as the fault leaves them, starting from an all-zero state.
  std::vector<std::pair<const char*, const char*>> left;
  // All twelve inputs in input order as the fault leaves them (one case per scheme): stored
  // before the scheme ran, the room's reduced by it where the fault came first.
  const char* stored = nullptr;
};

// The table is shared by two tests and built on the first call. In left, a nonzero value shows a
// step that ran before the fault and a 0 one that did not take effect: with W_sum 0 in summer, t_P
// is already 17.647 while eps and d_P are still 0. A new case needs the exact message and values
// formatted as F writes them.
const std::vector<FaultCase>& FaultCases() {
  // clang-format off
  static const std::vector<FaultCase> cases = {
      {"summer W_sum 0", Scheme::kOnceThroughSummer, With(kSummer1, {{"W_sum", "0"}}), kDivZero,
       {{"t_P", "17.647"}, {"eps", "0"}, {"d_P", "0"}, {"I_V", "43.391"}},
       "10000 0 45000 0 21.5686 53.9216 99000 28 55 90 4 0"},
      {"summer phi_V 0", Scheme::kOnceThroughSummer, With(kSummer1, {{"phi_V", "0"}}), kDivZero,
       {{"Ps_V", "2544.8442"}, {"d_V", "0"}}},
      {"summer phi_O 0", Scheme::kOnceThroughSummer, With(kSummer1, {{"phi_O", "0"}}), kDivZero,
       {{"d_O", "7.9343"}, {"Ps_O", "0"}}},
      {"summer dry room", Scheme::kOnceThroughSummer,
       With(kSummer1, {{"t_V", "15"}, {"phi_V", "20"}, {"phi_O", "95"}}), kInvalid,
       {{"t_O", "0"}}},
      {"summer outdoor 45", Scheme::kOnceThroughSummer, With(kSummer1, {{"t_N", "45"}}),
       "Температура tн 45 °C вне диапазона кривой насыщения: ниже 45 °C",
       {{"d_N", "3.7896"}, {"phi_P", "61.7774"}, {"Ps_N", "0"}}},
      {"winter W_sum 0", Scheme::kOnceThroughWinter, With(kWinter1, {{"W_sum", "0"}}), kDivZero,
       {{"dt_work", "2.5"}, {"t_P", "17.5"}},
       "10000 36000 45000 0 20 50 101325 -20 -18.5 95 2.5 0"},
      {"winter W_sum and Q_full 0", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"W_sum", "0"}, {"Q_full", "0"}}), kInvalid, {}},
      {"winter G_full 0", Scheme::kOnceThroughWinter, With(kWinter1, {{"G_full", "0"}}),
       kDivZero, {{"I_V", "38.5372"}, {"dt_work", "0"}}},
      {"winter G_full and Q_sens 0", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"G_full", "0"}, {"Q_sens", "0"}}), kInvalid, {}},
      {"winter phi_O 0", Scheme::kOnceThroughWinter, With(kWinter1, {{"phi_O", "0"}}), kDivZero,
       {{"d_N", "0.6494"}}},
      {"recirculation summer W_sum 0", Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"W_sum", "0"}}), kDivZero, {{"t_P", "16"}, {"eps", "0"}}},
      {"recirculation summer G_full 0", Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"G_full", "0"}}), kDivZero,
       {{"G_rec", "-4000"}, {"I_V1", "45.8458"}, {"I_S", "0"}},
       "0 0 60000 6 22 55 101325 30 60 90 6 4000"},
      {"recirculation summer G_full and G_out 0", Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"G_full", "0"}, {"G_out", "0"}}), kInvalid, {{"G_rec", "0"}}},
      {"recirculation summer phi_O 0", Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"phi_O", "0"}}), kDivZero, {}},
      {"recirculation winter dry room", Scheme::kFirstRecirculationWinter,
       With(kWinter2, {{"phi_V", "15"}}), kInvalid, {{"Ps_O", "302.7622"}, {"t_O", "0"}},
       "10000 36000 45000 5 20 15 101325 -20 -18.5 95 2.5 3000"},
      {"recirculation winter W_sum 0", Scheme::kFirstRecirculationWinter,
       With(kWinter2, {{"W_sum", "0"}}), kDivZero, {{"dt_work", "2.5"}}},
      {"recirculation winter W_sum and Q_full 0", Scheme::kFirstRecirculationWinter,
       With(kWinter2, {{"W_sum", "0"}, {"Q_full", "0"}}), kInvalid, {}},
      {"recirculation winter phi_O 0", Scheme::kFirstRecirculationWinter,
       With(kWinter2, {{"phi_O", "0"}}), kDivZero, {{"heater_variant", "0"}}},
      {"default inputs", Scheme::kOnceThroughSummer, {},
       "Барометрическое давление 0 Па вне диапазона 91000…101325 Па", {{"k_bar", "0"}}},
      {"default inputs, winter", Scheme::kFirstRecirculationWinter, {},
       "Барометрическое давление 0 Па вне диапазона 91000…101325 Па", {{"t_V", "0"}}},
  };
  // clang-format on
  return cases;
}

TEST(Calculate, FaultsStopAtTheFailingStep) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    const Outcome run = Calc(c.scheme, c.inputs);
    EXPECT_EQ(run.fault, c.fault);
    for (const auto& [name, value] : c.left) {
      // The variant is an enum and not a Fixed4 member, so it is compared by its number before the
      // name reaches FindQuantity. Any other name in left must be a known quantity, because the
      // result is dereferenced at once.
      if (std::string(name) == "heater_variant") {
        EXPECT_EQ(std::to_string(HeaterVariantNumber(run.state.heater_variant)), value);
        continue;
      }
      EXPECT_EQ(F(run.state.*FindQuantity(name)->member), value) << name;
    }
    // All twelve inputs were stored before the fault.
    EXPECT_EQ(F(run.state.P_bar), c.inputs.count("P_bar") ? c.inputs.at("P_bar") : "0");
    // Joins the inputs in table order with single spaces, the form in which the cases write them.
    if (c.stored != nullptr) {
      std::string stored;
      for (const NamedQuantity& q : kInputs)
        stored += (stored.empty() ? "" : " ") + F(run.state.*q.member);
      EXPECT_EQ(stored, c.stored);
    }
  }
}

// A fault inside a scheme is recorded, the scheme runs on and the state is put back: it must
// leave every quantity as the same fault thrown from the scheme leaves it, on a fresh state and
// on one a previous calculation filled. Afterwards faults are thrown again.
TEST(Calculate, RecordedFaultLeavesWhatAThrownOneLeaves) {
  // A completed run supplies a start full of nonzero values. From an all-zero state alone, a
  // quantity wrongly reset to zero would go unnoticed.
  const Outcome filled = Calc(Scheme::kFirstRecirculationWinter, kWinter2);
  for (const FaultCase& c : FaultCases()) {
    for (const CalculationState& start : {CalculationState{}, filled.state}) {
      SCOPED_TRACE(c.name);
      const Outcome recorded = Calc(c.scheme, c.inputs, start);
      Outcome thrown{start};
      // The same steps by hand, with RunScheme throwing straight out of the scheme. The order
      // matters: PressureFactor needs the P_bar just stored, and the scheme needs k_bar.
      try {
        StoreInputs(thrown.state, Texts(c.inputs), ',');
        thrown.state.k_bar = PressureFactor(thrown.state.P_bar);
        RunScheme(c.scheme, thrown.state);
      } catch (const Fault& f) {
        thrown.fault = f.Message(',');
      }
      // This also shows that recording ended with the run before: were it still on, RunScheme
      // would not throw and the text would remain "no fault".
      EXPECT_EQ(recorded.fault, thrown.fault);
      for (const NamedQuantity& q : kQuantities)
        EXPECT_EQ(F(recorded.state.*q.member), F(thrown.state.*q.member)) << q.name;
      EXPECT_EQ(recorded.state.heater_variant, thrown.state.heater_variant);
    }
  }
}

TEST(Calculate, ConversionFaultStoresTheEarlierInputsOnly) {
  CalculationState before;
  // Fixed4 is built from ten-thousandths, so this is -1, a value none of the entered inputs has.
  // An input still at -1 afterwards was never stored.
  for (const NamedQuantity& q : kInputs) before.*q.member = Fixed4{-10000};
  // t_N (input 8) holds "12.5" under the separator ','.
  const Outcome run = Calc(Scheme::kOnceThroughSummer, With(kSummer1, {{"t_N", "12.5"}}), before);
  EXPECT_EQ(run.fault, "'12.5' is not a valid floating point value");
  EXPECT_EQ(F(run.state.P_bar), "99000");
  EXPECT_EQ(F(run.state.phi_V), "55");
  EXPECT_EQ(F(run.state.t_N), "-1");
  EXPECT_EQ(F(run.state.G_out), "-1");
  // k_bar is not an input and was not set to -1; its 0 shows that the pressure factor was not
  // computed after the failed conversion.
  EXPECT_EQ(F(run.state.k_bar), "0");

  // An empty text is a fault and not a zero. G_full is the first input, so even it keeps its
  // earlier value.
  const Outcome empty = Calc(Scheme::kOnceThroughSummer, With(kSummer1, {{"G_full", ""}}), before);
  EXPECT_EQ(empty.fault, "'' is not a valid floating point value");
  EXPECT_EQ(F(empty.state.G_full), "-1");
}

// The failed run has already changed the state, for instance dt_work to 2.5; the next run must
// still complete with its own results.
TEST(Calculate, NextCalculationStartsFromTheStateAFaultLeft) {
  const Outcome failed = Calc(Scheme::kFirstRecirculationWinter, With(kWinter2, {{"W_sum", "0"}}));
  const Outcome next = Calc(Scheme::kFirstRecirculationWinter, kWinter2, failed.state);
  EXPECT_EQ(next.fault, "no fault");
  EXPECT_EQ(F(next.state.Q1), "49061");
  EXPECT_EQ(next.state.heater_variant, HeaterVariant::kMixBeforeHeating);
}

TEST(Calculate, SchemesLeaveWhatTheyDoNotAssign) {
  const Outcome winter = Calc(Scheme::kFirstRecirculationWinter, kWinter2);
  const Outcome summer = Calc(Scheme::kOnceThroughSummer, kSummer1, winter.state);
  // These come from the winter run: the once-through summer scheme assigns none of them, so they
  // survive it unchanged.
  EXPECT_EQ(F(summer.state.t_S), "8");
  EXPECT_EQ(F(summer.state.t_K), "12.9344");
  EXPECT_EQ(F(summer.state.G_rec), "7000");
  EXPECT_EQ(summer.state.heater_variant, HeaterVariant::kMixBeforeHeating);
  // The scheme overwrites the entered room humidity with the reduced one: at 99000 Pa, 55 / 1.02 =
  // 53.9216.
  EXPECT_EQ(F(summer.state.phi_V), "53.9216");
  // The next calculation stores the entered values again before its scheme runs.
  const Outcome again = Calc(Scheme::kOnceThroughWinter, kWinter1, summer.state);
  // Without storing the inputs afresh, each run would reduce the already reduced value again. The
  // dt_work of 4 left by the summer inputs is likewise replaced, first by 0 and then by the
  // scheme's 2.5.
  EXPECT_EQ(F(again.state.phi_V), "50");
  EXPECT_EQ(F(again.state.dt_work), "2.5");
}

TEST(ResultLines, TextsOfEachCase) {
  CalculationState s;
  s.Q1 = Fixed4{0};
  s.Q2 = Fixed4{0};
  s.W_chamber = Fixed4{-125000};
  s.Q_cool = Fixed4{0};
  s.eps = Fixed4{90000000};
  ResultLines lines = FormatResultLines(s, ',');
  EXPECT_EQ(
      lines.Q1,
      "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ");
  EXPECT_EQ(lines.Q2, "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=0  кДж/ч,  или Q2=0 Вт ");
  EXPECT_EQ(
      lines.W_chamber,
      "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=-12,5  кг/ч");
  EXPECT_EQ(lines.Q_cool,
            "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС ");
  EXPECT_EQ(lines.eps, "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги");

  s.Q1 = Fixed4{10000000};
  s.Q2 = Fixed4{-463039200};
  s.W_chamber = Fixed4{227613};
  s.Q_cool = Fixed4{2207020000};
  lines = FormatResultLines(s, ',');
  EXPECT_EQ(lines.Q1,
            "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=1000  кДж/ч, или Q1=278 Вт ");
  EXPECT_EQ(
      lines.Q2,
      "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=-46303,92  кДж/ч,  или Q2=-12872,4898 Вт ");
  EXPECT_EQ(lines.W_chamber,
            "     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=22,7613  кг/ч");
  EXPECT_EQ(lines.Q_cool,
            "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=220702  кДж/ч, или Qохл=61355,156 Вт ");
}

// Lines that would otherwise keep an earlier calculation's text state the current value.
TEST(ResultLines, NegativeHeatsAndNoMoistureExchange) {
  // Negative heats take the ordinary wording with their sign kept, also in watts: -122051 * 0.278
  // = -33930.178. Only an exact zero of W_chamber gets the text for no moisture exchange.
  CalculationState s;
  s.Q1 = Fixed4{-1220510000};
  s.W_chamber = Fixed4{0};
  s.Q_cool = Fixed4{-10000000};
  const ResultLines lines = FormatResultLines(s, ',');
  EXPECT_EQ(
      lines.Q1,
      "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=-122051  кДж/ч, или Q1=-33930,178 Вт ");
  EXPECT_EQ(lines.W_chamber, "     ВЛАГООБМЕНА В КАМЕРЕ ОРОШЕНИЯ НЕТ Wко=0  кг/ч");
  EXPECT_EQ(lines.Q_cool,
            "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=-1000  кДж/ч, или Qохл=-278 Вт ");
}

// The product is rounded to four decimals and not cut: 0.0001 * 0.278 = 0.0000278 becomes 0, while
// 0.0002 * 0.278 = 0.0000556 becomes 0.0001.
TEST(Watts, TimesExactly0278) {
  EXPECT_EQ(F(Watts(ParseFixed4("1000", '.'))), "278");
  EXPECT_EQ(F(Watts(ParseFixed4("46303.92", '.'))), "12872.4898");
  EXPECT_EQ(F(Watts(ParseFixed4("0.0001", '.'))), "0");
  EXPECT_EQ(F(Watts(ParseFixed4("0.0002", '.'))), "0.0001");
}

}  // namespace
}  // namespace airwash
