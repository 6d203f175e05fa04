/*
 * Compares the typed air flow with the loads a completed calculation had to meet, and words the
 * result as Russian text lines. BalanceOf converts the stored quantities to double and takes their
 * differences; the AirBalance methods derive flows from those, and BalanceLines calls both to
 * build its text. Nothing is written back to the calculation state.
 */
#include "balance.h"

#include <cmath>

#include "standard_comparison.h"

namespace airwash {
namespace {

// The count is in ten-thousandths, so a count of 14400 is 1.44.
double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

// A double to 0.1 and to 0.0001, written as every quantity is.
std::string Tenths(double x, char32_t separator) {
  // Rounds to one decimal before the conversion, because FormatFixed4 takes only a Fixed4: 26.24
  // becomes 262.4, then 262, then 26.2.
  return FormatFixed4(RoundedToFixed4(std::round(x * 10) / 10), separator);
}
std::string Four(double x, char32_t separator) {
  return FormatFixed4(RoundedToFixed4(x), separator);
}
// "больше на 26.2 %" for a share of 0.262.
std::string MoreOrLess(double share, char32_t separator) {
  // The sign goes into the word and the number stays positive; a share of exactly zero reads
  // "больше".
  return std::string(share < 0 ? "меньше" : "больше") + " на " +
         Tenths(std::abs(share) * 100, separator) + " %";
}

}  // namespace

AirBalance BalanceOf(const CalculationState& s) {
  AirBalance b;
  b.G_full = Value(s.G_full);
  b.Q_full = Value(s.Q_full);
  b.W_sum = Value(s.W_sum);
  b.enthalpy_rise = Value(s.I_V) - Value(s.I_P);
  b.moisture_rise = Value(s.d_V) - Value(s.d_P);
  b.dt_work = Value(s.t_V) - Value(s.t_P);
  // Uses two fields set above, so it has to follow them.
  b.removed = b.G_full * b.enthalpy_rise;
  return b;
}

std::optional<double> AirBalance::FlowByHeat() const {
  // Written as negated comparisons so that a NaN is refused along with zero and negative values;
  // the division below then has a positive divisor.
  if (!(enthalpy_rise > 0) || !(Q_full > 0)) return std::nullopt;
  return Q_full / enthalpy_rise;
}

std::optional<double> AirBalance::FlowByMoisture() const {
  if (!(moisture_rise > 0) || !(W_sum > 0)) return std::nullopt;
  // The factor 1000 turns kilograms of moisture into grams, since the rise is in g/kg: 5 kg/h over
  // 2 g/kg needs 2500 kg/h.
  return W_sum * 1000 / moisture_rise;
}

std::vector<std::string> BalanceLines(const CalculationState& s, Season season, char32_t separator,
                                      Basis basis) {
  auto F = [separator](Fixed4 x) { return FormatFixed4(x, separator); };
  const AirBalance b = BalanceOf(s);
  const std::string rise = Four(b.enthalpy_rise, separator);
  std::vector<std::string> lines;
  if (season == Season::kSummer) {
    lines.push_back("Баланс воздуха: задано Gполн = " + F(s.G_full) + " кг/ч");
    const std::optional<double> by_heat = b.FlowByHeat();
    // Departure() is empty only when FlowByHeat() is, so dereferencing it under by_heat is sound.
    lines.push_back("  по полному теплу G = Qполн/(Iв − Iп) = " + F(s.Q_full) + "/" + rise +
                    (by_heat ? " = " + Tenths(*by_heat, separator) + " кг/ч: заданный " +
                                   MoreOrLess(*b.Departure(), separator)
                             : ": не определён"));
    const std::optional<double> by_moisture = b.FlowByMoisture();
    lines.push_back(
        "  по влаге G = ΣW·1000/(dв − dп) = " + F(s.W_sum) + "·1000/" +
        Four(b.moisture_rise, separator) +
        (by_moisture ? " = " + Tenths(*by_moisture, separator) + " кг/ч" : ": не определён"));
    return lines;
  }
  // The comparison is left out when Q_full is not above zero, which also avoids dividing by it.
  // With 33000 removed against 30000 the share is 0.1, written as 10 % more.
  lines.push_back("Баланс воздуха: G·(Iв − Iп) = " + F(s.G_full) + "·" + rise + " = " +
                  Tenths(b.removed, separator) + " кДж/ч, Qполн = " + F(s.Q_full) + " кДж/ч" +
                  (b.Q_full > 0 ? ": " + MoreOrLess(b.removed / b.Q_full - 1, separator) : ""));
  // The coefficients 1.006 and 1.86 are given as counts so that they are printed with the caller's
  // separator. Only winter lines depend on the basis.
  if (basis == Basis::kStandard) {
    lines.push_back("  Δtр = Qявн/(Gполн·(" + F(Fixed4{10060}) + " + " + F(Fixed4{18600}) +
                    "·dп/1000)) = " + F(s.dt_work) +
                    " °C: по явным теплопоступлениям и теплоёмкости влажного воздуха");
    return lines;
  }
  const std::string constant = F(Fixed4{14400});  // the method's 1.44 of Δtр
  lines.push_back("  Δtр = Qявн/(" + constant + "·Gполн) = " + F(s.dt_work) + " °C: коэффициент " +
                  constant +
                  " — постоянная методики, поэтому G·(Iв − Iп) отличается от Qполн одинаково в "
                  "каждом зимнем расчёте");
  return lines;
}

std::optional<double> AirBalance::Departure() const {
  const std::optional<double> needed = FlowByHeat();
  if (!needed) return std::nullopt;
  // A typed 1262 kg/h against a needed 1000 gives 0.262.
  return G_full / *needed - 1;
}

}  // namespace airwash
