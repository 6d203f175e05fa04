#include "calculation.h"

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
  if (text.size() != 1 || text[0] < '1' || text[0] > '4') return std::nullopt;
  return static_cast<Scheme>(text[0] - '0');
}

int InputIndex(std::string_view name) {
  for (int i = 0; i < kInputCount; ++i)
    if (name == kInputs[i].name) return i;
  return -1;
}

void StoreInputs(CalculationState& s, const InputTexts& texts, char32_t separator) {
  for (int i = 0; i < kInputCount; ++i) s.*kInputs[i].member = ParseFixed4(texts[i], separator);
}

void Calculate(CalculationState& s, std::optional<Scheme> scheme, const InputTexts& texts,
               char32_t separator) {
  StoreInputs(s, texts, separator);
  s.k_bar = PressureFactor(s.P_bar);
  if (scheme) RunScheme(*scheme, s);
}

Fixed4 Watts(Fixed4 heat) { return Store(C(heat) * 0.278L); }

const NamedQuantity* FindQuantity(std::string_view name) {
  for (const NamedQuantity& q : kQuantities)
    if (name == q.name) return &q;
  return nullptr;
}

}  // namespace airwash
