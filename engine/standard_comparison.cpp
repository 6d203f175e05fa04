/*
 * Recomputes a point's relative humidity with the ASHRAE formulation from the t and d already in
 * the calculation state, and sets it beside the method's φ. StandardHumidityAt fills the record;
 * Difference, SaturatedOnlyByStandard and Departs then judge it. The per-scheme pressure tables
 * are a separate lookup which that comparison does not consult.
 */
#include "standard_comparison.h"

#include <cmath>

#include "ashrae.h"
#include "relations.h"

namespace airwash {

std::span<const PointPressure> HumidityPressures(Scheme scheme) {
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return humidity_pressures::kOnceThroughSummer;
    case Scheme::kOnceThroughWinter:
      return humidity_pressures::kOnceThroughWinter;
    case Scheme::kFirstRecirculationSummer:
      return humidity_pressures::kFirstRecirculationSummer;
    case Scheme::kFirstRecirculationWinter:
      return humidity_pressures::kFirstRecirculationWinter;
  }
  return {};
}

std::optional<HumidityPressure> HumidityPressureOf(Scheme scheme, const AirPoint& point) {
  // Points are matched by address, so `point` has to be the very object the table names; an equal
  // copy finds nothing.
  for (const PointPressure& p : HumidityPressures(scheme))
    if (p.point == &point) return p.pressure;
  return std::nullopt;
}

double PressureValue(HumidityPressure pressure, const CalculationState& s) {
  const Fixed4 P = pressure == HumidityPressure::kBarometric ? s.P_bar : StandardPressure::kValue;
  // A Fixed4 counts ten-thousandths: a count of 1013250000 gives 101325.0 Pa.
  return static_cast<double>(P.count) / 1e4;
}

std::optional<double> StandardHumidity::Difference() const {
  if (!phi) return std::nullopt;
  return *phi - static_cast<double>(method_phi.count) / 1e4;
}

bool StandardHumidity::SaturatedOnlyByStandard() const {
  return phi && *phi > 100.0 && method_phi <= kFullHumidity;
}

bool StandardHumidity::Departs() const {
  // Crossing saturation counts however small the gap: 100.3 against 99.9 departs, though only 0.4
  // apart.
  const std::optional<double> difference = Difference();
  return difference && (std::abs(*difference) > kDepartureLimit || SaturatedOnlyByStandard());
}

StandardHumidity StandardHumidityAt(const CalculationState& s, const AirPoint& point) {
  StandardHumidity h;
  h.point = &point;
  h.pressure_value = PressureValue(HumidityPressure::kBarometric, s);
  h.method_phi = s.*point.phi;
  const double t = static_cast<double>((s.*point.t).count) / 1e4;
  const double d = static_cast<double>((s.*point.d).count) / 1e4;  // g/kg
  // Outside these bounds `phi` stays empty, and Departs is then false. The formulation takes
  // kg/kg, hence d / 1000.
  if (t >= ashrae::kLowestTemperature && t <= ashrae::kHighestTemperature && d >= 0)
    h.phi = ashrae::RelativeHumidity(t, d / 1000, h.pressure_value);
  return h;
}

Fixed4 RoundedToFixed4(double value) { return Fixed4{std::llround(value * 1e4)}; }

std::string FormatStandardValue(std::optional<double> value, char32_t separator) {
  return value ? FormatFixed4(RoundedToFixed4(*value), separator) : "—";
}

}  // namespace airwash
