#include "standard_basis.h"

#include <cmath>
#include <string>

#include "ashrae.h"
#include "relations.h"
#include "standard_comparison.h"

namespace airwash {
namespace {

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

// The largest magnitude a stored quantity may have: its count within a 64-bit integer, with room.
constexpr double kLargestStored = 9e14;

// `value` stored as the state stores every quantity, rounded to four decimals; a value that is
// not defined (a division by zero on the way) or too large to store stops the calculation,
// naming the quantity.
Fixed4 Put(double value, const char* symbol) {
  if (!std::isfinite(value) || std::abs(value) > kLargestStored)
    throw Fault(std::string("По ASHRAE величина ") + symbol +
                " не определена: деление на ноль или переполнение");
  return RoundedToFixed4(value);
}

// A point's temperature within the range the standard basis is computed over.
double Checked(double t, const char* letter) {
  if (std::isfinite(t) && t >= kStandardLowestTemperature && t <= kStandardHighestTemperature)
    return t;
  if (!std::isfinite(t))
    throw Fault(std::string("По ASHRAE температура в точке ") + letter + " не определена");
  throw Fault(std::string("По ASHRAE температура в точке ") + letter + " ", RoundedToFixed4(t),
              " °C вне диапазона -60…60 °C");
}

// Moist air by the standard at the pressure P, Pa: t in °C, φ in %, d in g/kg, I in kJ/kg.
struct Air {
  double P;

  double Saturation(double t) const { return ashrae::SaturationPressure(t); }
  double Moisture(double t, double phi) const { return ashrae::HumidityRatio(t, phi, P) * 1000; }
  double Humidity(double t, double d) const { return ashrae::RelativeHumidity(t, d / 1000, P); }
  static double Enthalpy(double t, double d) { return ashrae::Enthalpy(t, d / 1000); }
  // The enthalpy relation solved for t (linear in t at a given d).
  static double TemperatureOf(double I, double d) {
    return (I - d / 1000 * 2501) / (1.006 + 1.86 * d / 1000);
  }
  // ... and for d at a given t.
  static double MoistureOf(double I, double t) {
    return 1000 * (I - 1.006 * t) / (2501 + 1.86 * t);
  }
  // The room's process ray through (d_V, I_V) with slope eps, kJ per kg of moisture, against the
  // isotherm t: I − I_V = eps·(d − d_V)/1000 with I = Enthalpy(t, d), solved for d.
  static double RayMoisture(double t, double I_V, double d_V, double eps) {
    return (1000 * (I_V - 1.006 * t) - eps * d_V) / (2501 + 1.86 * t - eps);
  }
  // The temperature at which the saturation pressure is `ps`, Pa, by bisection over the
  // basis's range (the saturation pressure rises with t over ice and over water alike): the
  // dew point of air whose vapour pressure is ps.
  double TemperatureOfSaturation(double ps, const char* letter) const {
    double lo = kStandardLowestTemperature, hi = kStandardHighestTemperature;
    if (!(ps >= Saturation(lo) && ps <= Saturation(hi))) {
      const bool defined = std::isfinite(ps) && ps > 0;
      throw Fault(std::string("По ASHRAE температура в точке ") + letter +
                  (!defined              ? " не определена"
                   : ps < Saturation(lo) ? " ниже -60 °C"
                                         : " выше 60 °C"));
    }
    for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
      const double mid = (lo + hi) / 2;
      (Saturation(mid) < ps ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
  }
};

// A point as the standard leaves it, written into the state's four quantities and Ps.
void StorePoint(CalculationState& s, Fixed4 CalculationState::*t, Fixed4 CalculationState::*phi,
                Fixed4 CalculationState::*I, Fixed4 CalculationState::*d,
                Fixed4 CalculationState::*Ps, const Air& air, double tv, double dv,
                const char* letter) {
  Checked(tv, letter);
  s.*t = Put(tv, letter);
  s.*d = Put(dv, letter);
  s.*I = Put(Air::Enthalpy(tv, dv), letter);
  const double ps = air.Saturation(tv);
  s.*Ps = Put(ps, letter);
  if (phi != nullptr) s.*phi = Put(air.Humidity(tv, dv), letter);
}

struct Point {
  double t, d, I;
};

// Builds a point at t and d: I from them.
Point At(double t, double d, const char* letter) {
  Checked(t, letter);
  return {t, d, Air::Enthalpy(t, d)};
}
// At I and d: t from them.
Point FromEnthalpy(double I, double d, const char* letter) {
  return {Checked(Air::TemperatureOf(I, d), letter), d, I};
}

// The standard's scheme, point by point in the method's order.
class StandardScheme {
 public:
  explicit StandardScheme(CalculationState& s) : s_(s), air_{Value(s.P_bar)} {}

  void Run(Scheme scheme, HeaterVariant variant) {
    s_.k_bar = Fixed4{10000};
    G_ = Value(s_.G_full);
    const bool winter =
        scheme == Scheme::kOnceThroughWinter || scheme == Scheme::kFirstRecirculationWinter;
    Room();
    Supply(winter);
    Outdoor();
    ChamberExit();
    switch (scheme) {
      case Scheme::kOnceThroughSummer:
        SecondHeatingEntry();
        Put(&CalculationState::Q1, 0);
        Put(&CalculationState::Q2, G_ * (P1_.I - O_.I), "Q2");
        Put(&CalculationState::W_chamber, G_ * (O_.d - N_.d) / 1000, "W");
        Put(&CalculationState::Q_cool, (N_.I - O_.I) * G_, "Qохл");
        break;
      case Scheme::kOnceThroughWinter: {
        const Point K = FromEnthalpy(O_.I, N_.d, "К");
        Store(K, kPointK, &CalculationState::Ps_K);
        Put(&CalculationState::Q1, G_ * (K.I - N_.I), "Q1");
        Put(&CalculationState::Q2, G_ * (P_.I - O_.I), "Q2");
        Put(&CalculationState::W_chamber, G_ * (O_.d - N_.d) / 1000, "W");
        Put(&CalculationState::Q_cool, 0);
        break;
      }
      case Scheme::kFirstRecirculationSummer: {
        SecondHeatingEntry();
        const Point V1 = At(V_.t + 1, V_.d, "В'");
        Store(V1, kPointV1, &CalculationState::Ps_V1);
        const Point S = Mixture(V1);
        Store(S, kPointS, &CalculationState::Ps_S);
        Put(&CalculationState::Q1, 0);
        Put(&CalculationState::Q2, G_ * (P1_.I - O_.I), "Q2");
        Put(&CalculationState::W_chamber, G_ * (O_.d - S.d) / 1000, "W");
        Put(&CalculationState::Q_cool, (S.I - O_.I) * G_, "Qохл");
        break;
      }
      case Scheme::kFirstRecirculationWinter:
        RecirculationWinter(variant);
        break;
    }
  }

 private:
  void Put(Fixed4 CalculationState::*member, double value, const char* symbol = "") {
    s_.*member = airwash::Put(value, symbol);
  }
  void Store(const Point& p, const AirPoint& point, Fixed4 CalculationState::*Ps) {
    StorePoint(s_, point.t, point.phi, point.I, point.d, Ps, air_, p.t, p.d, point.letter);
  }

  // В: the typed t and φ at P_bar.
  void Room() {
    const double t = Checked(Value(s_.t_V), "В");
    V_ = At(t, air_.Moisture(t, Value(s_.phi_V)), "В");
    Put(&CalculationState::Ps_V, air_.Saturation(t), "Ps_V");
    Put(&CalculationState::d_V, V_.d, "dв");
    Put(&CalculationState::I_V, V_.I, "Iв");
  }

  // П on the room's process ray: in summer dt_work below the room; in winter the difference
  // that carries the sensible heat gains with the supply air's own heat capacity,
  // Δt = Q_sens / (G·(1.006 + 1.86·d_П/1000)), solved together with the ray.
  void Supply(bool winter) {
    const double eps = Value(s_.Q_full) / Value(s_.W_sum);
    Put(&CalculationState::eps, eps, "ε");
    double dt = Value(s_.dt_work);
    double d = V_.d;
    if (winter) {
      for (int i = 0; i < 100; ++i) {
        const double next_dt = Value(s_.Q_sens) / (G_ * (1.006 + 1.86 * d / 1000));
        const double next_d = Air::RayMoisture(V_.t - next_dt, V_.I, V_.d, eps);
        const bool settled = std::abs(next_dt - dt) < 1e-12 && std::abs(next_d - d) < 1e-12;
        dt = next_dt;
        d = next_d;
        if (settled || !std::isfinite(dt) || !std::isfinite(d)) break;
      }
      // Where the ray runs almost along the room's isotherm, or the gains are inconsistent, the
      // ray reaches the supply temperature only at a negative moisture (or the iteration runs
      // off towards the heat capacity's zero): there is no supply air.
      if (!(d > 0) || !std::isfinite(dt)) throw NoSupplyOnTheRay(true);
      Put(&CalculationState::dt_work, dt, "Δtр");
    }
    const double t = V_.t - dt;
    d = Air::RayMoisture(t, V_.I, V_.d, eps);
    if (!std::isfinite(d)) Put(&CalculationState::d_P, d, "dп");
    if (!(d > 0)) throw NoSupplyOnTheRay(winter);
    P_ = At(t, d, "П");
    Store(P_, kPointP, &CalculationState::Ps_P);
  }

  // The room's ray meets the isotherm Δtр below the room only at a moisture that is not
  // positive: refused naming the inputs that set the ray and the difference.
  Fault NoSupplyOnTheRay(bool winter) const {
    return Fault(
        "По ASHRAE точка П не определена: на луче процесса в помещении (ε = Qполн/ΣW = ", s_.eps,
        winter ? " кДж/кг) нет приточного воздуха с dп > 0 на Δtр = Qявн/(Gполн·(1.006 + "
                 "1.86·dп/1000)) ниже tв; проверьте Qявн, Qполн, ΣW и Gполн"
               : " кДж/кг) нет приточного воздуха с dп > 0 на Δtр ниже tв; проверьте "
                 "Qполн, ΣW и Δtр");
  }

  // Н: t and I typed, d from them.
  void Outdoor() {
    const double t = Checked(Value(s_.t_N), "Н");
    N_ = {t, Air::MoistureOf(Value(s_.I_N), t), Value(s_.I_N)};
    Put(&CalculationState::d_N, N_.d, "dн");
    Put(&CalculationState::Ps_N, air_.Saturation(t), "Ps_N");
    Put(&CalculationState::phi_N, air_.Humidity(t, N_.d), "φн");
  }

  // О: the supply air's moisture at the typed φ after the spray chamber; its temperature is
  // where the saturation pressure is the vapour pressure over φ_O.
  void ChamberExit() {
    const double phi = Value(s_.phi_O);
    const double pw = air_.P * (P_.d / 1000) / (ashrae::kMolarMassRatio + P_.d / 1000);
    if (!(phi > 0) || !(P_.d > 0))
      throw Fault("По ASHRAE точка О не определена: нужны φо > 0 и dп > 0");
    const double ps = pw / (phi / 100);
    O_ = At(air_.TemperatureOfSaturation(ps, "О"), P_.d, "О");
    Put(&CalculationState::t_O, O_.t, "tо");
    Put(&CalculationState::d_O, O_.d, "dо");
    Put(&CalculationState::I_O, O_.I, "Iо");
    Put(&CalculationState::Ps_O, ps, "Ps_O");
  }

  // П': one degree below П at its moisture (the fan's rise).
  void SecondHeatingEntry() {
    P1_ = At(P_.t - 1, P_.d, "П'");
    Store(P1_, kPointP1, &CalculationState::Ps_P1);
  }

  // С of G_out outdoor air and G_rec of `air`: I and d by the mass balance, t from them.
  Point Mixture(const Point& air) {
    const double G_out = Value(s_.G_out);
    const double G_rec = G_ - G_out;
    Put(&CalculationState::G_rec, G_rec, "Gрец");
    const double I = (G_out * N_.I + G_rec * air.I) / G_;
    const double d = (G_out * N_.d + G_rec * air.d) / G_;
    if (!std::isfinite(I) || !std::isfinite(d)) Put(&CalculationState::I_S, I, "Iс");
    return FromEnthalpy(I, d, "С");
  }

  void RecirculationWinter(HeaterVariant variant) {
    Point S = Mixture(V_);
    if (variant == HeaterVariant::kNotChosen)
      variant = air_.Humidity(S.t, S.d) > 100 ? HeaterVariant::kMixAfterHeating
                                              : HeaterVariant::kMixBeforeHeating;
    s_.heater_variant = variant;
    Point K;
    if (variant == HeaterVariant::kMixBeforeHeating) {
      // The whole mixture heated from С to К at the enthalpy of О.
      K = FromEnthalpy(O_.I, S.d, "К");
      Put(&CalculationState::Q1, G_ * (K.I - S.I), "Q1");
    } else {
      // Only the outdoor air heated, from Н to К at its own moisture, on the line through С
      // (moved to the enthalpy of О) and В.
      S = FromEnthalpy(O_.I, S.d, "С");
      const double I_K = (V_.I - O_.I) * (N_.d - S.d) / (V_.d - S.d) + O_.I;
      K = FromEnthalpy(I_K, N_.d, "К");
      Put(&CalculationState::Q1, Value(s_.G_out) * (K.I - N_.I), "Q1");
    }
    Store(S, kPointS, &CalculationState::Ps_S);
    Store(K, kPointK, &CalculationState::Ps_K);
    Put(&CalculationState::W_chamber, G_ * (O_.d - S.d) / 1000, "W");
    Put(&CalculationState::Q2, G_ * (P_.I - O_.I), "Q2");
    Put(&CalculationState::Q_cool, 0);
  }

  CalculationState& s_;
  Air air_;
  double G_ = 0;
  Point V_{}, P_{}, N_{}, O_{}, P1_{};
};

// The place of an input in input order.
int InputPlace(Fixed4 CalculationState::*member) {
  int i = 0;
  while (kInputs[static_cast<std::size_t>(i)].member != member) ++i;
  return i;
}

}  // namespace

std::optional<StandardRefusal> StandardInputRefusal(const CalculationState& s) {
  // In input order: t_V, P_bar, t_N.
  auto temperature = [&s](Fixed4 CalculationState::*member,
                          const char* name) -> std::optional<StandardRefusal> {
    const double value = Value(s.*member);
    if (value >= kStandardLowestTemperature && value <= kStandardHighestTemperature)
      return std::nullopt;
    return StandardRefusal{Fault(std::string("Температура ") + name + " ", s.*member,
                                 " °C вне диапазона -60…60 °C расчёта по ASHRAE"),
                           InputPlace(member)};
  };
  if (auto refused = temperature(&CalculationState::t_V, "в помещении tв")) return refused;
  if (s.P_bar < kStandardLowestPressure || s.P_bar > kStandardHighestPressure)
    return StandardRefusal{Fault("Барометрическое давление ", s.P_bar,
                                 " Па вне диапазона 50000…110000 Па расчёта по ASHRAE"),
                           InputPlace(&CalculationState::P_bar)};
  return temperature(&CalculationState::t_N, "наружного воздуха tн");
}

std::optional<Fault> RunStandard(CalculationState& s, std::optional<Scheme> scheme,
                                 HeaterVariant variant) {
  s.k_bar = Fixed4{10000};
  if (!scheme) return std::nullopt;
  try {
    StandardScheme(s).Run(*scheme, variant);
  } catch (const Fault& fault) {
    return fault;
  }
  return std::nullopt;
}

MethodRun RunMethodBeside(const CalculationState& inputs, std::optional<Scheme> scheme) {
  MethodRun run;
  CalculationState s = inputs;
  if (std::optional<Fault> refused = PressureRefusal(s.P_bar)) {
    run.fault = std::move(refused);
    return run;
  }
  run.fault = RunStored(s, scheme);
  if (!run.fault) run.variant = s.heater_variant;
  return run;
}

std::optional<Fault> CalculateStandardStored(CalculationState& s, std::optional<Scheme> scheme,
                                             std::optional<Fault>* method_refusal,
                                             std::optional<int>* refused_input) {
  const MethodRun method = RunMethodBeside(s, scheme);
  if (method_refusal) *method_refusal = method.fault;
  if (std::optional<StandardRefusal> refused = StandardInputRefusal(s)) {
    if (refused_input) *refused_input = refused->input;
    return refused->fault;
  }
  return RunStandard(s, scheme, method.variant);
}

}  // namespace airwash
