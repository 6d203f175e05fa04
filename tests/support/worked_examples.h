// The worked examples of the four schemes and the helpers the suites build cases with: inputs by
// name (an input not given is "0", like an untouched field), variations of a base set, and a
// calculation from a fresh state.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>

#include "calculation.h"

namespace airwash::testing_support {

using Inputs = std::map<std::string, std::string>;

// `base` with some inputs replaced or added.
Inputs With(Inputs base, const Inputs& changes);

// The twelve texts in input order; `storage` keeps them alive while the views are used.
InputTexts TextsOf(const Inputs& inputs, std::array<std::string, kInputCount>& storage);

// A calculation from an all-zero state, with '.' as the separator; a fault propagates.
CalculationState Calculated(Scheme scheme, const Inputs& inputs);

// The worked examples' inputs. Functions rather than globals, so that suites may build their
// case tables from them during static initialisation.
const Inputs& OnceThroughSummerExample();  // at 99000 Pa
const Inputs& OnceThroughWinterRunA();     // 101325 Pa
const Inputs& OnceThroughWinterRunB();     // 95000 Pa
const Inputs& RecirculationSummerRunA();   // 101325 Pa
const Inputs& RecirculationSummerRunB();   // 95000 Pa
const Inputs& RecirculationWinterRunA();   // 101325 Pa, heater variant 1
const Inputs& RecirculationWinterRunB();   // 97500 Pa, heater variant 2

// One worked example of each scheme, the winter recirculation with both heater variants: the
// diagrams the layouts are tried and timed on.
struct SchemeExample {
  const char* name;
  Scheme scheme;
  const Inputs& inputs;
};
std::span<const SchemeExample> DiagramExamples();

}  // namespace airwash::testing_support
