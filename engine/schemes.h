// The four schemes of air treatment. Each runs its steps in order on the calculation state,
// one rounding per stored quantity; a fault ends it at the failing step, leaving what earlier
// steps stored.
#pragma once

#include "calculation_state.h"
#include "extended.h"

namespace airwash {

void OnceThroughSummer(CalculationState& s);
void OnceThroughWinter(CalculationState& s);
void FirstRecirculationSummer(CalculationState& s);
void FirstRecirculationWinter(CalculationState& s);

// Parts of FirstRecirculationWinter: the mixture and the choice of the heater arrangement.
void MixturePoint(CalculationState& s);
void HeaterVariant1(CalculationState& s);
void HeaterVariant2(CalculationState& s);

// The two scale changes every scheme applies: x / k_bar and x · k_bar on counts.
inline Fixed4 Reduced(Fixed4 x, Fixed4 k) { return Store(C(x) / C(k) * 1e4L); }
inline Fixed4 Restored(Fixed4 x, Fixed4 k) { return Store(C(x) * C(k) / 1e4L); }

}  // namespace airwash
