/*
 * Builds the input sets of the worked examples as maps from input name to text and turns such a
 * map into a calculation state. The base sets in the unnamed namespace hold what two runs share,
 * and With() lays each run's pressure and other differences over them. Calculated() passes a map
 * through TextsOf() to Calculate(). Each set is a function-local static, built on first use and
 * never destroyed before exit, so the references handed out stay valid for the tests.
 */
#include "worked_examples.h"

namespace airwash::testing_support {

Inputs With(Inputs base, const Inputs& changes) {
  // A name that is not an input is added all the same, but TextsOf() looks up only the names in
  // kInputs and so passes over it.
  for (const auto& [name, value] : changes) base[name] = value;
  return base;
}

InputTexts TextsOf(const Inputs& inputs, std::array<std::string, kInputCount>& storage) {
  InputTexts texts;
  for (int i = 0; i < kInputCount; ++i) {
    const auto it = inputs.find(kInputs[i].name);
    storage[i] = it == inputs.end() ? "0" : it->second;
    // The view is taken after the string has its final value: assigning to storage[i] later could
    // move its characters and leave the view dangling.
    texts[i] = storage[i];
  }
  return texts;
}

CalculationState Calculated(Scheme scheme, const Inputs& inputs) {
  // Declared here so that it outlives the call to Calculate(), which reads the texts through views
  // into it.
  std::array<std::string, kInputCount> storage;
  CalculationState s;
  Calculate(s, scheme, TextsOf(inputs, storage), '.');
  return s;
}

const Inputs& OnceThroughSummerExample() {
  static const Inputs inputs = {
      {"G_full", "10000"}, {"Q_full", "45000"}, {"W_sum", "5"}, {"t_V", "22"},   {"phi_V", "55"},
      {"P_bar", "99000"},  {"t_N", "28"},       {"I_N", "55"},  {"phi_O", "90"}, {"dt_work", "4"}};
  return inputs;
}

namespace {

// dt_work and G_out are given values of their own: the winter schemes must not depend on them.
const Inputs& OnceThroughWinter() {
  // There is no P_bar here: each run must add one, since the "0" that TextsOf() would put in its
  // place lies outside the pressure table and faults.
  static const Inputs inputs = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                                {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                                {"t_N", "-20"},      {"I_N", "-18.5"},    {"phi_O", "95"},
                                {"dt_work", "7"},    {"G_out", "1234"}};
  return inputs;
}

// Q_sens is given a value of its own: the summer scheme must not depend on it.
const Inputs& RecirculationSummer() {
  static const Inputs inputs = {{"G_full", "10000"}, {"Q_sens", "777"}, {"Q_full", "60000"},
                                {"W_sum", "6"},      {"t_V", "22"},     {"phi_V", "55"},
                                {"t_N", "30"},       {"I_N", "60"},     {"phi_O", "90"},
                                {"dt_work", "6"},    {"G_out", "4000"}};
  return inputs;
}

const Inputs& RecirculationWinter() {
  // phi_V, P_bar and G_out are left to the runs, which differ in all three.
  static const Inputs inputs = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                                {"W_sum", "5"},      {"t_V", "20"},       {"t_N", "-20"},
                                {"I_N", "-18.5"},    {"phi_O", "95"},     {"dt_work", "0"}};
  return inputs;
}

}  // namespace

const Inputs& OnceThroughWinterRunA() {
  static const Inputs inputs = With(OnceThroughWinter(), {{"P_bar", "101325"}});
  return inputs;
}
const Inputs& OnceThroughWinterRunB() {
  static const Inputs inputs = With(OnceThroughWinter(), {{"P_bar", "95000"}});
  return inputs;
}
const Inputs& RecirculationSummerRunA() {
  static const Inputs inputs = With(RecirculationSummer(), {{"P_bar", "101325"}});
  return inputs;
}
const Inputs& RecirculationSummerRunB() {
  static const Inputs inputs = With(RecirculationSummer(), {{"P_bar", "95000"}});
  return inputs;
}
const Inputs& RecirculationWinterRunA() {
  static const Inputs inputs =
      With(RecirculationWinter(), {{"phi_V", "50"}, {"P_bar", "101325"}, {"G_out", "3000"}});
  return inputs;
}
const Inputs& RecirculationWinterRunB() {
  static const Inputs inputs =
      With(RecirculationWinter(), {{"phi_V", "60"}, {"P_bar", "97500"}, {"G_out", "5000"}});
  return inputs;
}

std::span<const SchemeExample> DiagramExamples() {
  // The elements hold references to the static sets and the array is static too, so the returned
  // span stays usable after the call.
  static const SchemeExample examples[] = {
      {"once-through summer", Scheme::kOnceThroughSummer, OnceThroughSummerExample()},
      {"once-through winter A", Scheme::kOnceThroughWinter, OnceThroughWinterRunA()},
      {"recirculation summer A", Scheme::kFirstRecirculationSummer, RecirculationSummerRunA()},
      {"recirculation winter A", Scheme::kFirstRecirculationWinter, RecirculationWinterRunA()},
      {"recirculation winter B", Scheme::kFirstRecirculationWinter, RecirculationWinterRunB()},
  };
  return examples;
}

}  // namespace airwash::testing_support
