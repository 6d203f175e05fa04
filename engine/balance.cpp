#include "balance.h"

#include <cmath>

namespace airwash {
namespace {

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

}  // namespace

AirBalance BalanceOf(const CalculationState& s) {
  AirBalance b;
  b.G_full = Value(s.G_full);
  b.Q_full = Value(s.Q_full);
  b.W_sum = Value(s.W_sum);
  b.enthalpy_rise = Value(s.I_V) - Value(s.I_P);
  b.moisture_rise = Value(s.d_V) - Value(s.d_P);
  b.dt_work = Value(s.t_V) - Value(s.t_P);
  b.removed = b.G_full * b.enthalpy_rise;
  return b;
}

std::optional<double> AirBalance::FlowByHeat() const {
  if (!(enthalpy_rise > 0) || !(Q_full > 0)) return std::nullopt;
  return Q_full / enthalpy_rise;
}

std::optional<double> AirBalance::FlowByMoisture() const {
  if (!(moisture_rise > 0) || !(W_sum > 0)) return std::nullopt;
  return W_sum * 1000 / moisture_rise;
}

std::optional<double> AirBalance::Departure() const {
  const std::optional<double> needed = FlowByHeat();
  if (!needed) return std::nullopt;
  return G_full / *needed - 1;
}

}  // namespace airwash
