/*
 * Checks a calculated state for values that no air or sensible design has, and words what it finds
 * in Russian. CheckPlausibility walks the points of the scheme's page, then the inputs, then the
 * rules of the season, and last, if asked, the distance from the standard. A finding carries a
 * kind, a point or null, and a short code, but no numbers. WarningMessage therefore needs the same
 * state again to fill in the values, while AppendWarningCodes needs the codes alone. The state is
 * read and not changed.
 */
#include "plausibility.h"

#include <cmath>
#include <cstring>

#include "balance.h"
#include "call_counts.h"
#include "relations.h"

namespace airwash {
namespace {

// The codes are spelled out per point as literals, so a finding carries a ready, zero-terminated
// string and nothing is assembled during the check.
struct PointCodes {
  const AirPoint* point;
  const char* humidity;
  const char* moisture;
  const char* temperature;
  const char* standard;
};

// A point added to a page needs a row here; without one CodesOf would give it the codes of point
// N.
constexpr PointCodes kPointCodes[] = {
    {&kPointN, "phi_N>100", "d_N<0", "t_N<-273.15", "phi_N<>ashrae"},
    {&kPointV, "phi_V>100", "d_V<0", "t_V<-273.15", "phi_V<>ashrae"},
    {&kPointP, "phi_P>100", "d_P<0", "t_P<-273.15", "phi_P<>ashrae"},
    {&kPointO, "phi_O>100", "d_O<0", "t_O<-273.15", "phi_O<>ashrae"},
    {&kPointP1, "phi_P1>100", "d_P1<0", "t_P1<-273.15", "phi_P1<>ashrae"},
    {&kPointV1, "phi_V1>100", "d_V1<0", "t_V1<-273.15", "phi_V1<>ashrae"},
    {&kPointS, "phi_S>100", "d_S<0", "t_S<-273.15", "phi_S<>ashrae"},
    {&kPointK, "phi_K>100", "d_K<0", "t_K<-273.15", "phi_K<>ashrae"},
};

// −273.15 °C: no air is colder.
constexpr Fixed4 kAbsoluteZero{-2731500};

// The typed flow against the one the full heat needs at the supply point found: only where that
// flow is defined (I_V − I_P > 0, Q_full > 0), in double.
bool OutOfBalance(const CalculationState& s) {
  const AirBalance b = BalanceOf(s);
  const std::optional<double> needed = b.FlowByHeat();
  // The tolerance is relative to the needed flow. With 10000 typed and 7923.5 needed, the gap of
  // 2076.5 is compared with kBalanceTolerance times 7923.5. An undefined flow stops the expression
  // before it is dereferenced and gives no finding.
  return needed && std::abs(b.G_full - *needed) > kBalanceTolerance * *needed;
}

// Compares addresses, not names. This works because the points are inline constexpr objects, which
// have one address across the whole program.
const PointCodes& CodesOf(const AirPoint* p) {
  for (const PointCodes& c : kPointCodes)
    if (c.point == p) return c;
  return kPointCodes[0];  // every page point is in the table
}

// A summer scheme cools and dries outdoor air: its chamber must take heat out, the supply must be
// cooler than the room (the room's heat gains warm it by Δtр), and the outdoor air warmer.
void AddSummerFindings(const CalculationState& s, Warnings& w) {
  const Fixed4 zero{};
  // A supply exactly as warm as the room passes here; a working difference of zero is caught by
  // its own check below.
  if (s.t_P > s.t_V) w.Add({WarningKind::kSupplyAboveRoom, &kPointP, "t_P>t_V"});
  // Zero is not a finding: FormatResultLines describes it as an adiabatic process.
  if (s.Q_cool < zero) w.Add({WarningKind::kNegativeCooling, &kPointO, "Q_cool<0"});
  if (s.dt_work == zero) w.Add({WarningKind::kNoWorkingDifference, &kPointP, "dt_work=0"});
  if (s.t_N < s.t_V) w.Add({WarningKind::kOutdoorColdInSummer, &kPointN, "t_N<t_V"});
  if (OutOfBalance(s)) w.Add({WarningKind::kFlowOutOfBalance, &kPointP, "G_balance"});
}

// Inputs no design has, whatever the scheme: the flow through the unit, the room's moisture and
// the split of its heat gains. An outdoor flow matters only where room air is mixed in.
void AddInputFindings(const CalculationState& s, const Page& page, Warnings& w) {
  const Fixed4 zero{};
  // The null point marks a finding about the unit as a whole, so its message must not read
  // w.point.
  if (s.G_full <= zero) w.Add({WarningKind::kNoFullFlow, nullptr, "G_full<=0"});
  // With 12000 kg/h outdoors and 10000 in full, the recirculated share would be −2000. Without
  // recirculation G_out is not looked at, so a leftover value there raises nothing.
  if (page.recirculation && s.G_out > s.G_full)
    w.Add({WarningKind::kOutdoorFlowAboveFull, &kPointS, "G_out>G_full"});
  if (page.recirculation && s.G_out < zero)
    w.Add({WarningKind::kNegativeOutdoorFlow, &kPointS, "G_out<0"});
  if (s.W_sum < zero) w.Add({WarningKind::kNegativeMoistureRelease, &kPointP, "W_sum<0"});
  // Equal gains pass: the latent part is then zero, not negative.
  if (s.Q_sens > s.Q_full) w.Add({WarningKind::kSensibleAboveFull, nullptr, "Q_sens>Q_full"});
}

// A winter scheme heats cold outdoor air. Δtр is not checked: these schemes work the supply out
// from the heat gains, and a typed 0 is usual there.
void AddWinterFindings(const CalculationState& s, Warnings& w) {
  const Fixed4 zero{};
  // Zero passes, as it means the section is not working. The second heating below follows the same
  // rule.
  if (s.Q1 < zero) w.Add({WarningKind::kNegativeFirstHeating, &kPointK, "Q1<0"});
  if (s.Q2 < zero) w.Add({WarningKind::kNegativeSecondHeating, &kPointP, "Q2<0"});
  // The mirror of the summer check; equal outdoor and room temperatures pass in both seasons.
  if (s.t_N > s.t_V) w.Add({WarningKind::kOutdoorWarmInWinter, &kPointN, "t_N>t_V"});
}

// What the standard says of the point and how far the method is from it, e.g. "по ASHRAE φ в
// точке Н = 93.9826 % при 99000 Па, по методике 17.4765 %: расхождение 76.5061 п. п.".
std::string StandardDepartureText(const Warning& w, const CalculationState& s, char32_t separator) {
  auto F = [separator](Fixed4 x) { return FormatFixed4(x, separator); };
  // Computed again from the state because the finding holds no numbers. The state must be the one
  // the finding came from, as the optional results are dereferenced below without a test.
  const StandardHumidity h = StandardHumidityAt(s, *w.point);
  const std::string letter = w.point->letter;
  const std::string standard =
      F(RoundedToFixed4(*h.phi)) + " % при " + F(RoundedToFixed4(h.pressure_value)) + " Па";
  // The two disagree here on which side of the saturation curve the point lies, which matters more
  // to the reader than the size of the gap, so this case gets its own sentence.
  if (h.SaturatedOnlyByStandard())
    return "по ASHRAE точка " + letter + " лежит выше кривой φ = 100 % (φ = " + standard +
           "), по методике — нет (φ = " + F(h.method_phi) + " %)";
  // The absolute value gives the size of the gap; which side is higher shows from the two
  // humidities printed before it.
  return "по ASHRAE φ в точке " + letter + " = " + standard + ", по методике " + F(h.method_phi) +
         " %: расхождение " + F(RoundedToFixed4(std::abs(*h.Difference()))) + " п. п.";
}

}  // namespace

// The order of the checks is the order in which codes and messages appear, so moving one changes
// the output. A point can raise several findings at once.
Warnings CheckPlausibility(const CalculationState& s, Scheme scheme, CompareWithStandard standard) {
  ++ThreadCallCounts().findings;
  const Page& page = PageOf(scheme);
  Warnings w;
  // Limited to the points the page shows: a state kept from one calculation to the next may hold
  // values of other points left by another scheme.
  for (const PagePoint& page_point : page.points) {
    const AirPoint* p = page_point.point;
    const PointCodes& codes = CodesOf(p);
    // The limits are strict: a humidity equal to kFullHumidity, a moisture content of 0 and a
    // temperature of −273.15 °C raise nothing.
    if (s.*p->phi > kFullHumidity) w.Add({WarningKind::kHumidityAbove100, p, codes.humidity});
    if (s.*p->d < Fixed4{}) w.Add({WarningKind::kNegativeMoisture, p, codes.moisture});
    if (s.*p->t < kAbsoluteZero) w.Add({WarningKind::kBelowAbsoluteZero, p, codes.temperature});
  }
  AddInputFindings(s, page, w);
  if (page.season == Season::kSummer)
    AddSummerFindings(s, w);
  else
    AddWinterFindings(s, w);
  // A second pass over the points, kept after the other checks so that these findings are added
  // last rather than mixed in among the point findings.
  if (standard == CompareWithStandard::kYes) {
    for (const PagePoint& page_point : page.points) {
      const StandardHumidity h = StandardHumidityAt(s, *page_point.point);
      if (h.Departs())
        w.Add({WarningKind::kDepartsFromStandard, h.point, CodesOf(h.point).standard});
    }
  }
  return w;
}

// Writes no terminating zero and returns the end of what it wrote; with no warnings that is `out`
// itself. The caller provides enough room. A negative first heating in a winter with warm outdoor
// air gives "Q1<0;t_N>t_V", 12 characters.
char* AppendWarningCodes(char* out, const Warnings& warnings) {
  bool first = true;
  for (const Warning& w : warnings) {
    if (!first) *out++ = ';';
    first = false;
    const std::size_t n = std::strlen(w.code);
    std::memcpy(out, w.code, n);
    out += n;
  }
  return out;
}

std::string WarningCodes(const Warnings& warnings) {
  // Left uninitialized, since the string is built from the written part alone.
  // kMaxWarningCodesLength must cover the longest possible joined list, so a new or longer code
  // has to be counted in it.
  char buffer[kMaxWarningCodesLength];
  return std::string(buffer, AppendWarningCodes(buffer, warnings));
}

// The flow the full heat needs beside the typed one, e.g. "... при Iв − Iп = 5,6793 кДж/кг их
// снимает G = Qполн/(Iв − Iп) = 7923,5 кг/ч, задано Gполн = 10000 кг/ч (+26,2 %)".
std::string BalanceText(const CalculationState& s, char32_t separator) {
  auto F = [separator](Fixed4 x) { return FormatFixed4(x, separator); };
  // Rounds in double to one decimal before the conversion: 7923.46 becomes 79234.6, then 79235,
  // then 7923.5.
  auto Tenths = [](double x) { return RoundedToFixed4(std::round(x * 10) / 10); };
  const AirBalance b = BalanceOf(s);
  // OutOfBalance raises this finding only where the flow is defined, so for the same state the 0
  // is not used; it keeps an empty optional from being read.
  const double needed = b.FlowByHeat().value_or(0);
  // In the example above, 10000 against 7923.5 is 0.262 too much, hence 26.2 %. The plus is added
  // by hand for a positive value; a negative one brings its own sign.
  const double percent = b.Departure().value_or(0) * 100;
  return "расход воздуха не согласован с полными теплопоступлениями: при Iв − Iп = " +
         F(RoundedToFixed4(b.enthalpy_rise)) +
         " кДж/кг их снимает G = Qполн/(Iв − Iп) = " + F(Tenths(needed)) +
         " кг/ч, задано Gполн = " + F(s.G_full) + " кг/ч (" + (percent > 0 ? "+" : "") +
         F(Tenths(percent)) + " %)";
}

std::string WarningMessage(const Warning& w, const CalculationState& s, char32_t separator) {
  // The test is needed because findings about the whole unit have no point, and building a string
  // from a null pointer is undefined.
  const std::string letter = w.point ? w.point->letter : "";
  std::string text = "ПРЕДУПРЕЖДЕНИЕ " + std::string(w.code) + ": ";
  // Each case returns, and there is no default, so compilers that check enum switches can point
  // out a new kind without a text. Cases that read w.point rely on CheckPlausibility having set it
  // for that kind.
  switch (w.kind) {
    case WarningKind::kHumidityAbove100:
      return text + "точка " + letter +
             " лежит выше кривой φ = 100 % (φ = " + FormatFixed4(s.*w.point->phi, separator) +
             " %)";
    case WarningKind::kNegativeMoisture:
      return text + "влагосодержание в точке " + letter +
             " отрицательно (d = " + FormatFixed4(s.*w.point->d, separator) + " г/кг)";
    case WarningKind::kOutdoorFlowAboveFull:
      return text +
             "расход наружного воздуха больше полного (Gнар = " + FormatFixed4(s.G_out, separator) +
             " кг/ч, Gполн = " + FormatFixed4(s.G_full, separator) +
             " кг/ч), точка С лежит за точкой Н";
    case WarningKind::kSupplyAboveRoom:
      return text + "температура приточного воздуха выше температуры в помещении (tп = " +
             FormatFixed4(s.t_P, separator) + " °C, tв = " + FormatFixed4(s.t_V, separator) +
             " °C)";
    case WarningKind::kNegativeCooling:
      return text +
             "охлаждающая мощность камеры орошения отрицательна: энтальпия в точке О выше, чем "
             "на входе в камеру, воздух в камере нагревается (Qохл = " +
             FormatFixed4(s.Q_cool, separator) + " кДж/ч)";
    case WarningKind::kNegativeFirstHeating:
      return text +
             "расход тепла первого подогрева отрицателен: энтальпия в точке К ниже, чем на входе "
             "в секцию (Q1 = " +
             FormatFixed4(s.Q1, separator) + " кДж/ч)";
    case WarningKind::kNegativeSecondHeating:
      return text +
             "расход тепла второго подогрева отрицателен: энтальпия в точке П ниже, чем в точке О "
             "(Q2 = " +
             FormatFixed4(s.Q2, separator) + " кДж/ч)";
    case WarningKind::kNoWorkingDifference:
      return text +
             "рабочий перепад температур в помещении равен нулю, точка П совпадает с точкой В "
             "(Δtр = " +
             FormatFixed4(s.dt_work, separator) + " °C)";
    case WarningKind::kOutdoorWarmInWinter:
      return text + "наружный воздух теплее воздуха в помещении, а схема зимняя (tн = " +
             FormatFixed4(s.t_N, separator) + " °C, tв = " + FormatFixed4(s.t_V, separator) +
             " °C)";
    case WarningKind::kOutdoorColdInSummer:
      return text + "наружный воздух холоднее воздуха в помещении, а схема летняя (tн = " +
             FormatFixed4(s.t_N, separator) + " °C, tв = " + FormatFixed4(s.t_V, separator) +
             " °C)";
    case WarningKind::kDepartsFromStandard:
      return text + StandardDepartureText(w, s, separator);
    // The limit is printed from the constant used in the check, so the text and the test cannot
    // drift apart.
    case WarningKind::kBelowAbsoluteZero:
      return text + "температура в точке " + letter + " ниже абсолютного нуля, " +
             FormatFixed4(kAbsoluteZero, separator) +
             " °C (t = " + FormatFixed4(s.*w.point->t, separator) + " °C)";
    case WarningKind::kNoFullFlow:
      return text + "полная производительность кондиционера не больше нуля (Gполн = " +
             FormatFixed4(s.G_full, separator) + " кг/ч): через кондиционер не идёт воздух";
    // With −500 outdoors of 10000 in full, the recirculated air would have to be 10500, more than
    // the unit passes; this is what the sentence explains.
    case WarningKind::kNegativeOutdoorFlow:
      return text +
             "расход наружного воздуха отрицателен (Gнар = " + FormatFixed4(s.G_out, separator) +
             " кг/ч): рециркуляционного воздуха больше полного расхода, точка С лежит за "
             "рециркуляционным воздухом, а не между ним и точкой Н";
    case WarningKind::kNegativeMoistureRelease:
      return text +
             "суммарные влаговыделения отрицательны (ΣW = " + FormatFixed4(s.W_sum, separator) +
             " кг/ч): воздух в помещении осушается, точка П влажнее точки В";
    case WarningKind::kSensibleAboveFull:
      return text +
             "явные теплопоступления больше полных (Qявн = " + FormatFixed4(s.Q_sens, separator) +
             " кДж/ч, Qполн = " + FormatFixed4(s.Q_full, separator) +
             " кДж/ч): скрытые теплопоступления отрицательны";
    case WarningKind::kFlowOutOfBalance:
      return text + BalanceText(s, separator);
  }
  // Reached by a kind that has no case above; the reader then gets the heading and the code
  // without an explanation.
  return text;
}

}  // namespace airwash
