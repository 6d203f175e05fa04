// A design: the twelve inputs common to the warm and the cold period and, where the periods
// differ, each period's own values. A summer scheme is designed for the warm period, a winter
// scheme for the cold one; InputsOf(design, scheme) is the one place that says which inputs a
// scheme is calculated on, and every front end (the window, the tool, the report, the browser's
// module) calls it.
//
// The value type is the front end's: the project file holds values (Design), the tool holds a
// file's values and the texts of its NAME=VALUE arguments (a design of CalculationInput).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calculation.h"
#include "calculation_state.h"
#include "page.h"

namespace airwash {

enum class Period { kWarm, kCold };
inline constexpr std::array<Period, 2> kPeriods = {Period::kWarm, Period::kCold};

// The period a scheme is designed for: its page's season.
constexpr Period PeriodOf(Scheme scheme) {
  return kPages[PageIndex(scheme)].season == Season::kSummer ? Period::kWarm : Period::kCold;
}

// The prefix of a period's keys in a project file and of the tool's arguments: "warm.", "cold.".
constexpr std::string_view PeriodPrefix(Period period) {
  return period == Period::kWarm ? "warm." : "cold.";
}

// The period's name as a heading writes it ("Тёплый период") and inside a sentence or a title
// bar ("тёплый период").
constexpr const char* PeriodHeading(Period period) {
  return period == Period::kWarm ? "Тёплый период" : "Холодный период";
}
constexpr const char* PeriodInText(Period period) {
  return period == Period::kWarm ? "тёплый период" : "холодный период";
}

template <class Value>
struct BasicDesign {
  using Inputs = std::array<Value, kInputCount>;
  using Overrides = std::array<std::optional<Value>, kInputCount>;

  Inputs inputs{};   // common to both periods, in input order (kInputs)
  Overrides warm{};  // the warm period's own values, where they differ from the common ones
  Overrides cold{};  // the cold period's

  Overrides& OverridesOf(Period period) { return period == Period::kWarm ? warm : cold; }
  const Overrides& OverridesOf(Period period) const {
    return period == Period::kWarm ? warm : cold;
  }

  // Whether any input differs between the periods' values and the common ones.
  bool HasPeriods() const {
    for (const Overrides* o : {&warm, &cold})
      for (const std::optional<Value>& v : *o)
        if (v) return true;
    return false;
  }

  // The input at `index` (input order) in `period`.
  const Value& InputOf(Period period, int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::optional<Value>& own = OverridesOf(period)[i];
    return own ? *own : inputs[i];
  }
  // The twelve inputs of `period`.
  Inputs InputsOf(Period period) const {
    Inputs of;
    for (int i = 0; i < kInputCount; ++i) of[static_cast<std::size_t>(i)] = InputOf(period, i);
    return of;
  }

  // Sets the input for both periods: the common value, with no period's own left.
  void SetCommon(int index, Value value) {
    const auto i = static_cast<std::size_t>(index);
    inputs[i] = std::move(value);
    warm[i].reset();
    cold[i].reset();
  }
  // Sets the input of one period; a value equal to the common one is no value of its own.
  void SetOf(Period period, int index, Value value) {
    const auto i = static_cast<std::size_t>(index);
    std::optional<Value>& own = OverridesOf(period)[i];
    if (value == inputs[i])
      own.reset();
    else
      own = std::move(value);
  }
  // Drops every period's value that equals the common one (a file may hold such a line).
  void DropPlainOverrides() {
    for (Overrides* o : {&warm, &cold})
      for (std::size_t i = 0; i < kInputCount; ++i)
        if ((*o)[i] && *(*o)[i] == inputs[i]) (*o)[i].reset();
  }

  friend bool operator==(const BasicDesign&, const BasicDesign&) = default;
};

using Design = BasicDesign<Fixed4>;

// The inputs scheme `scheme` is calculated on: its period's values.
template <class Value>
typename BasicDesign<Value>::Inputs InputsOf(const BasicDesign<Value>& design, Scheme scheme) {
  return design.InputsOf(PeriodOf(scheme));
}

}  // namespace airwash
