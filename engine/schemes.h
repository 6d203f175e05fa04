// The four schemes of air treatment. Each runs its steps in order on the calculation state,
// one rounding per stored quantity; a fault ends it at the failing step, leaving what earlier
// steps stored.
#pragma once

#include "calculation_state.h"
#include "extended.h"
#include "scheme_steps.h"

namespace airwash {

void OnceThroughSummer(CalculationState& s);
void OnceThroughWinter(CalculationState& s);
void FirstRecirculationSummer(CalculationState& s);
void FirstRecirculationWinter(CalculationState& s);

// Parts of FirstRecirculationWinter: the mixture and the choice of the heater arrangement.
void MixturePoint(CalculationState& s);
void HeaterVariant1(CalculationState& s);
void HeaterVariant2(CalculationState& s);

}  // namespace airwash
