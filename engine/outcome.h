// The outcome of one calculation, as every front end reads it: the state the calculation left,
// and either the page's texts and findings of a completed calculation, or the fault that stopped
// it together with the input it refused. A front end calculates through CalculateOutcome once per
// command and reads all it shows from the result; none of them reads an input, calculates,
// formats a page or checks the findings a second time.
//
// The batch, which meets many rows, keeps its own path without allocation (CalculateChecked and
// AppendFixed4 into its row buffer); the outcome allocates its texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "fault.h"
#include "page.h"
#include "plausibility.h"
#include "standard_basis.h"
#include "standard_comparison.h"

namespace airwash {

// One input as a front end holds it: a value (a project file's), or a text as the user entered
// it, read with the calculation's decimal separator. The views must outlive the call only.
using CalculationInput = std::variant<Fixed4, std::string_view>;
using CalculationInputs = std::array<CalculationInput, kInputCount>;  // in input order

// The twelve field texts, or the twelve values, as inputs.
CalculationInputs InputsFromTexts(const InputTexts& texts);
CalculationInputs InputsFromValues(const std::array<Fixed4, kInputCount>& values);

struct Outcome {
  // The scheme that ran; none where no page was showing (the calculation stopped after k_bar).
  std::optional<Scheme> scheme;
  // The decimal separator of every text below and of the fault's message.
  char32_t separator = U'.';
  // As the calculation left it; after a fault, everything stored before the fault kept.
  CalculationState state;
  // The twelve inputs as read, in input order, before a scheme changed any of them; none where
  // one of them was a text that is not a number, and for an outcome of a state (CompletedOutcome).
  std::optional<std::array<Fixed4, kInputCount>> inputs;

  // The relations the calculation took: the method's, or the standard's at P_bar (then the
  // state holds the standard's points and duties).
  Basis basis = Basis::kMethod;
  // On the standard basis, the method's refusal of the same inputs, if it refuses: the standard
  // is then shown alone, with this stated.
  std::optional<Fault> method_refusal;

  // What stopped the calculation; none when it completed.
  std::optional<Fault> fault;
  // The input the fault refused, by its place in input order (kInputs): the first text that is
  // not a number, or a barometric pressure out of range. None for a fault of the scheme itself.
  std::optional<int> refused_input;
  // The text refused as not a number, as the user entered it.
  std::string refused_text;
  // A fault of the scheme itself: the named step it stopped in, and the inputs that step reads
  // by their place in input order (StepInputs); kNone and none for a refused input.
  CalculationStep stopped_step = CalculationStep::kNone;
  std::vector<int> stopped_inputs;

  // Whether the user asked for the standard beside the method (the tool's --ashrae, the option
  // "по ASHRAE"): then the findings include where the two part, and `standard` is filled. Never
  // on the standard basis, whose φ are the standard's.
  CompareWithStandard compare = CompareWithStandard::kNo;
  // A completed calculation's findings (empty without a scheme or after a fault).
  Warnings warnings;
  // Asked for and completed with a scheme: each point of the page, in its order, by the standard.
  std::vector<StandardHumidity> standard;
  // A completed calculation's texts: the page's cells, variant, result lines and findings. With
  // no scheme only the result lines (texts.page is nullptr, no cells, no findings); after a fault
  // nothing (texts.page is nullptr, every text empty).
  PageTexts texts{};

  bool completed() const { return !fault.has_value(); }
  // The page that ran, or nullptr.
  const Page* page() const { return texts.page; }
  // The fault's message as the user reads it (UserMessage, values with the separator); empty
  // when the calculation completed.
  std::string FaultMessage() const;
  // The fault explained in Russian, what stopped and which input to look at (ExplainFault), for
  // every surface but the described window; empty when the calculation completed.
  std::string FaultExplanation() const;
};

// Stores the inputs in order (a text that is not a number stops it there), refuses a barometric
// pressure out of range, computes k_bar and runs the scheme, if any, starting from `start` (the
// window keeps its state from one calculation to the next: the winter recirculation scheme's
// heater variant stays chosen); then builds the findings and texts of a completed calculation.
// On the standard basis the same inputs are calculated by the standard instead
// (CalculateStandardStored): its refusals of an input, and the method's refusal kept beside.
Outcome CalculateOutcome(const CalculationInputs& inputs, std::optional<Scheme> scheme,
                         char32_t separator, const CalculationState& start = {},
                         CompareWithStandard compare = CompareWithStandard::kNo,
                         Basis basis = Basis::kMethod);

// The outcome of a calculation of `scheme` that completed on `s` elsewhere (a state read back, a
// batch row): its findings and texts, built once.
Outcome CompletedOutcome(const CalculationState& s, Scheme scheme, char32_t separator,
                         CompareWithStandard compare = CompareWithStandard::kNo);

}  // namespace airwash
