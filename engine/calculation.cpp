/*
 * Takes a calculation from twelve input texts to a finished state, in a fixed order: store the
 * inputs, refuse an unsuitable pressure, compute k_bar, run the scheme. StoreReadInputs and
 * RunStored do the work and return a fault as a value; StoreInputs and Calculate wrap the same
 * path and throw it instead. All results go into the caller's CalculationState, which keeps what
 * was stored before a fault.
 */
#include "calculation.h"

#include "calculation_step.h"
#include "call_counts.h"
#include "fault_recorder.h"
#include "formula_constants.h"
#include "relations.h"
#include "schemes.h"

namespace airwash {

void RunScheme(Scheme scheme, CalculationState& s) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return OnceThroughSummer(s);
    case Scheme::kOnceThroughWinter:
      return OnceThroughWinter(s);
    case Scheme::kFirstRecirculationSummer:
      return FirstRecirculationSummer(s);
    case Scheme::kFirstRecirculationWinter:
      return FirstRecirculationWinter(s);
  }
}

std::optional<Scheme> SchemeFromNumber(std::string_view text) {
  // The length is tested first, so an empty text never reaches text[0].
  if (text.size() != 1 || text[0] < '1' || text[0] > '4') return std::nullopt;
  // Relies on the enumerators being numbered 1 to 4: '3' gives 3, kFirstRecirculationSummer.
  return static_cast<Scheme>(text[0] - '0');
}

int InputIndex(std::string_view name) {
  for (int i = 0; i < kInputCount; ++i)
    if (name == kInputs[i].name) return i;
  return -1;
}

namespace {

// Stores the inputs in order up to the first text that is not a number, whose fault it returns.
std::optional<Fault> StoreReadInputs(CalculationState& s, const InputTexts& texts,
                                     char32_t separator) {
  for (int i = 0; i < kInputCount; ++i) {
    if (!ReadFixed4(texts[i], separator, s.*kInputs[i].member))
      return Fault(NotANumberMessage(texts[i]));
  }
  return std::nullopt;
}

}  // namespace

void StoreInputs(CalculationState& s, const InputTexts& texts, char32_t separator) {
  if (std::optional<Fault> fault = StoreReadInputs(s, texts, separator)) throw *fault;
}

void Calculate(CalculationState& s, std::optional<Scheme> scheme, const InputTexts& texts,
               char32_t separator) {
  if (std::optional<Fault> fault = CalculateChecked(s, scheme, texts, separator)) throw *fault;
}

std::optional<Fault> CalculateChecked(CalculationState& s, std::optional<Scheme> scheme,
                                      const InputTexts& texts, char32_t separator) {
  if (std::optional<Fault> fault = StoreReadInputs(s, texts, separator)) return fault;
  // Checked after all twelve texts are read, so a text that is not a number is reported ahead of a
  // refused pressure. A refusal leaves k_bar as it was.
  if (std::optional<Fault> refused = PressureRefusal(s.P_bar)) return refused;
  return RunStored(s, scheme);
}

std::optional<Fault> RunStored(CalculationState& s, std::optional<Scheme> scheme) {
  ++ThreadCallCounts().calculations;
  // Must stand before the first step: faults raised while it exists are recorded rather than
  // thrown, and Finish() hands back the outcome.
  FaultRecorder recorder(s);
  EnterStep(CalculationStep::kPressureFactor);
  s.k_bar = PressureFactor(s.P_bar);
  if (scheme) RunScheme(*scheme, s);
  return recorder.Finish();
}

CallCounts& ThreadCallCounts() {
  // Each thread counts for itself, so the increment needs no lock; a caller sees only its own
  // thread's counts.
  thread_local CallCounts counts;
  return counts;
}

Fixed4 Watts(Fixed4 heat) { return Store(C(heat) * formula::kWattsPerKilojoulePerHour); }

const NamedQuantity* FindQuantity(std::string_view name) {
  for (const NamedQuantity& q : kQuantities)
    if (name == q.name) return &q;
  return nullptr;
}

}  // namespace airwash
