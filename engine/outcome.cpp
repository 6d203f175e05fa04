/*
 * Carries one calculation from its inputs to a finished Outcome. The inputs are stored into the
 * outcome's state, the chosen basis calculates on that state in place, and Describe turns the
 * results into texts. A refused input or a fault handed back by the calculation is recorded in the
 * Outcome and ends the run, so the texts are made only after completion.
 */
#include "outcome.h"

#include "fault_explanation.h"
#include "relations.h"

namespace airwash {

CalculationInputs InputsFromTexts(const InputTexts& texts) {
  CalculationInputs inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = texts[i];
  return inputs;
}

// Values given this way skip the parsing in StoreInputs and so cannot be refused there.
CalculationInputs InputsFromValues(const std::array<Fixed4, kInputCount>& values) {
  CalculationInputs inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = values[i];
  return inputs;
}

std::string Outcome::FaultMessage() const {
  return fault ? UserMessage(*fault, separator) : std::string();
}

std::string Outcome::FaultExplanation() const { return ExplainFault(*this); }

namespace {

// The place of P_bar in input order.
constexpr int kPressureInput = [] {
  // The search needs no bound: it runs at compile time, where stepping past the end of kInputs is
  // a compile error.
  int i = 0;
  while (kInputs[static_cast<std::size_t>(i)].member != &CalculationState::P_bar) ++i;
  return i;
}();

// Stores the inputs in order up to the first text that is not a number; records its fault and
// place and returns false there.
bool StoreInputs(Outcome& outcome, const CalculationInputs& inputs) {
  // A refusal at i = 3 leaves members 0 to 2 overwritten and the others as the start state had
  // them.
  for (int i = 0; i < kInputCount; ++i) {
    const CalculationInput& input = inputs[static_cast<std::size_t>(i)];
    std::optional<Fixed4> value;
    if (const Fixed4* given = std::get_if<Fixed4>(&input)) {
      value = *given;
    } else {
      const std::string_view text = std::get<std::string_view>(input);
      value = ReadFixed4(text, outcome.separator);
      if (!value) {
        outcome.fault = Fault(NotANumberMessage(text));
        outcome.refused_input = i;
        // Copied, because the view's characters belong to the caller and may not outlive the
        // outcome.
        outcome.refused_text = std::string(text);
        return false;
      }
    }
    outcome.state.*kInputs[static_cast<std::size_t>(i)].member = *value;
  }
  // Filled only once every input is stored, so a refused run leaves it empty.
  std::array<Fixed4, kInputCount>& read = outcome.inputs.emplace();
  for (std::size_t i = 0; i < read.size(); ++i) read[i] = outcome.state.*kInputs[i].member;
  return true;
}

Outcome Begin(std::optional<Scheme> scheme, char32_t separator, const CalculationState& start,
              CompareWithStandard compare) {
  Outcome outcome;
  outcome.scheme = scheme;
  outcome.separator = separator;
  outcome.compare = compare;
  outcome.state = start;
  return outcome;
}

void Describe(Outcome& outcome) {
  // Without a scheme there is no page to fill, and no plausibility check is made.
  if (!outcome.scheme) {
    outcome.texts.results = FormatResultLines(outcome.state, outcome.separator);
    return;
  }
  outcome.warnings = CheckPlausibility(outcome.state, *outcome.scheme, outcome.compare);
  outcome.texts = FillPage(outcome.state, *outcome.scheme, outcome.warnings, outcome.separator);
  // One entry per page point, in the page's order, so both lists share an index.
  if (outcome.compare == CompareWithStandard::kYes)
    for (const PagePoint& p : outcome.texts.page->points)
      outcome.standard.push_back(StandardHumidityAt(outcome.state, *p.point));
}

}  // namespace

Outcome CalculateOutcome(const CalculationInputs& inputs, std::optional<Scheme> scheme,
                         char32_t separator, const CalculationState& start,
                         CompareWithStandard compare, Basis basis) {
  // The standard basis switches the comparison off, which leaves outcome.standard empty.
  Outcome outcome = Begin(scheme, separator, start,
                          basis == Basis::kStandard ? CompareWithStandard::kNo : compare);
  outcome.basis = basis;
  if (!StoreInputs(outcome, inputs)) return outcome;
  if (basis == Basis::kStandard) {
    outcome.fault = CalculateStandardStored(outcome.state, scheme, &outcome.method_refusal,
                                            &outcome.refused_input);
    if (outcome.completed()) Describe(outcome);
    return outcome;
  }
  // Checked before RunStored, so a refused pressure names its input but no stopped step.
  if (std::optional<Fault> refused = PressureRefusal(outcome.state.P_bar)) {
    outcome.fault = std::move(refused);
    outcome.refused_input = kPressureInput;
    return outcome;
  }
  outcome.fault = RunStored(outcome.state, scheme);
  if (outcome.fault) {
    outcome.stopped_step = outcome.fault->step();
    // With no scheme to give a season, summer is taken.
    const std::span<const int> read =
        StepInputs(outcome.stopped_step, scheme ? PageOf(*scheme).season : Season::kSummer);
    outcome.stopped_inputs.assign(read.begin(), read.end());
  }
  if (outcome.completed()) Describe(outcome);
  return outcome;
}

// The state comes in already calculated, so nothing is read or run and outcome.inputs stays empty.
Outcome CompletedOutcome(const CalculationState& s, Scheme scheme, char32_t separator,
                         CompareWithStandard compare) {
  Outcome outcome = Begin(scheme, separator, s, compare);
  Describe(outcome);
  return outcome;
}

}  // namespace airwash
