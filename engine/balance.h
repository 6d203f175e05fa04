// The air balance of a completed calculation: whether the typed air flow G_full takes up the
// room's loads at the supply point the method found. A summer scheme puts its supply point П on
// the room's ray at the typed Δtр, so nothing makes G_full·(I_V − I_P) equal Q_full; a winter
// scheme works Δtр out from Q_sens with its constant 1.44. Computed in double from the page's
// values, for the findings and the statements of the tool and the report; never a digit of the
// method.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculation_state.h"
#include "page.h"
#include "standard_basis.h"

namespace airwash {

struct AirBalance {
  double G_full = 0;         // typed, kg/h
  double Q_full = 0;         // kJ/h
  double W_sum = 0;          // kg/h
  double enthalpy_rise = 0;  // I_V − I_P, kJ/kg
  double moisture_rise = 0;  // d_V − d_P, g/kg
  double dt_work = 0;        // t_V − t_P as the method took it, °C
  // G_full·(I_V − I_P), kJ/h: the full heat the typed flow takes up.
  double removed = 0;

  // The flow the full heat needs, Q_full/(I_V − I_P), kg/h: only where both are above zero.
  std::optional<double> FlowByHeat() const;
  // The flow the moisture needs, ΣW·1000/(d_V − d_P), kg/h: only where both are above zero.
  std::optional<double> FlowByMoisture() const;
  // How far the typed flow is from the one the full heat needs, G_full/G − 1 (0.262 for 26.2 %
  // more); nothing where that flow is not defined.
  std::optional<double> Departure() const;
};

// The balance of the state as a completed calculation left it.
AirBalance BalanceOf(const CalculationState& s);

// The typed flow departs from the flow the full heat needs by more than this share (summer).
inline constexpr double kBalanceTolerance = 0.10;

// The balance stated in numbers, no decision, for the tool's single mode and the report: a
// heading line, then for a summer scheme the typed flow and the flows the full heat and the
// moisture need; for a winter scheme G·(I_V − I_P) against Q_full and the Δtр the calculation
// took: the method's with its constant 1.44, the standard's from the moist air's heat capacity.
// Values with `separator`, flows to 0.1 kg/h.
std::vector<std::string> BalanceLines(const CalculationState& s, Season season, char32_t separator,
                                      Basis basis = Basis::kMethod);

}  // namespace airwash
