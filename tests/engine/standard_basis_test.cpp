// The standard basis: its relations against the ASHRAE Handbook's table of moist air, each
// scheme's points against the conditions that define them at P_bar, the duties, the winter
// supply difference, the refusals naming the input, and the method's refusal kept beside.
#include "standard_basis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "ashrae.h"
#include "outcome.h"
#include "page.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using testing_support::Inputs;
using testing_support::With;

double V(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

// ASHRAE Handbook — Fundamentals (2017, SI), chapter 1 "Psychrometrics", table 2
// "Thermodynamic properties of moist air at standard atmospheric pressure, 101.325 kPa": the
// humidity ratio Ws and the enthalpy hs of saturated air. The table's values include the
// enhancement factor of real air (about 1.004), which the Handbook's ideal-gas relations, the
// ones the standard basis takes, leave out: they agree within 0.6 per cent.
TEST(StandardRelations, AgreeWithTheHandbooksTableOfSaturatedAir) {
  struct Row {
    double t, Ws, hs;  // °C, kg/kg, kJ/kg
  };
  for (const Row& row : {Row{-20, 0.000637, -18.546}, Row{0, 0.003789, 9.475},
                         Row{20, 0.014758, 57.544}, Row{40, 0.049141, 166.685}}) {
    SCOPED_TRACE(row.t);
    const double W = ashrae::HumidityRatio(row.t, 100, 101325);
    EXPECT_NEAR(W, row.Ws, row.Ws * 6e-3);
    EXPECT_NEAR(ashrae::Enthalpy(row.t, W), row.hs, std::abs(row.hs) * 6e-3 + 0.02);
  }
}

struct Both {
  Outcome method, standard;
};

Both Calculate(Scheme scheme, const Inputs& inputs) {
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = testing_support::TextsOf(inputs, storage);
  return {CalculateOutcome(InputsFromTexts(texts), scheme, '.'),
          CalculateOutcome(InputsFromTexts(texts), scheme, '.', {}, CompareWithStandard::kNo,
                           Basis::kStandard)};
}

// A point of the state as numbers.
struct State {
  double t, phi, I, d;
};
State Of(const CalculationState& s, const AirPoint& p) {
  return {V(s.*p.t), V(s.*p.phi), V(s.*p.I), V(s.*p.d)};
}

// Every point of every worked example, at its own pressure and at a site above the method's
// table, stands where its two defining conditions put it, by the standard at P_bar; the duties
// are G·ΔI of those points. Stored to four decimals, the checks allow for that rounding.
TEST(StandardBasis, BuildsEveryPointFromItsConditionsAtTheSitesPressure) {
  struct Case {
    Scheme scheme;
    const Inputs& inputs;
  };
  for (const Case& c :
       {Case{Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample()},
        Case{Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunB()},
        Case{Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunB()},
        Case{Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunA()},
        Case{Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunB()}}) {
    for (const char* pressure : {"", "80000"}) {
      const Inputs inputs = *pressure ? With(c.inputs, {{"P_bar", pressure}}) : c.inputs;
      SCOPED_TRACE(std::to_string(static_cast<int>(c.scheme)) + " at " + inputs.at("P_bar"));
      const Both run = Calculate(c.scheme, inputs);
      ASSERT_TRUE(run.standard.completed()) << run.standard.FaultMessage();
      EXPECT_EQ(run.standard.method_refusal.has_value(), !run.method.completed());
      const CalculationState& s = run.standard.state;
      const double P = V(s.P_bar), G = V(s.G_full);
      EXPECT_EQ(s.k_bar, Fixed4{10000});
      // Every point of the page: φ, I and Ps by the standard from its t and d at P_bar.
      for (const PagePoint& page_point : PageOf(c.scheme).points) {
        const AirPoint& p = *page_point.point;
        SCOPED_TRACE(p.name);
        const State x = Of(s, p);
        EXPECT_NEAR(x.phi, ashrae::RelativeHumidity(x.t, x.d / 1000, P), x.phi * 3e-4 + 1e-3);
        EXPECT_NEAR(x.I, ashrae::Enthalpy(x.t, x.d / 1000), 3e-4);
        const Fixed4 Ps = s.*FindQuantity(std::string("Ps_") + p.name)->member;
        EXPECT_NEAR(V(Ps), ashrae::SaturationPressure(x.t), V(Ps) * 1e-5);
      }
      const State N = Of(s, kPointN), Vr = Of(s, kPointV), Pp = Of(s, kPointP), O = Of(s, kPointO);
      // В: the typed φ, not reduced; Н: the typed t and I.
      EXPECT_EQ(s.phi_V, run.standard.inputs->at(5));
      EXPECT_NEAR(Vr.d, ashrae::HumidityRatio(Vr.t, V(s.phi_V), P) * 1000, 1e-4);
      EXPECT_NEAR(N.I, ashrae::Enthalpy(N.t, N.d / 1000), 3e-4);
      // П on the room's ray; О at П's moisture and the typed φ_O.
      EXPECT_NEAR(Pp.I - Vr.I, V(s.eps) * (Pp.d - Vr.d) / 1000, 1e-3);
      EXPECT_NEAR(O.d, Pp.d, 1e-12);
      EXPECT_NEAR(O.phi, V(s.phi_O), 1e-3);
      const bool summer =
          c.scheme == Scheme::kOnceThroughSummer || c.scheme == Scheme::kFirstRecirculationSummer;
      if (summer) {
        const State P1 = Of(s, kPointP1);
        EXPECT_NEAR(Vr.t - Pp.t, V(s.dt_work), 1e-9);
        EXPECT_NEAR(Pp.t - P1.t, 1, 1e-9);
        EXPECT_EQ(s.d_P1, s.d_P);
        EXPECT_NEAR(V(s.Q2), G * (P1.I - O.I), G * 2e-4);
      } else {
        // The winter supply difference carries the sensible gains with the supply air's heat
        // capacity.
        EXPECT_NEAR(V(s.dt_work), V(s.Q_sens) / (G * (1.006 + 1.86 * Pp.d / 1000)), 1e-4);
        EXPECT_NEAR(Vr.t - Pp.t, V(s.dt_work), 1e-4);
        EXPECT_NEAR(V(s.Q2), G * (Pp.I - O.I), G * 2e-4);
      }
      if (c.scheme == Scheme::kFirstRecirculationSummer) {
        const State S = Of(s, kPointS), V1 = Of(s, kPointV1);
        EXPECT_NEAR(V1.t, Vr.t + 1, 1e-9);
        const double out = V(s.G_out), rec = G - out;
        EXPECT_NEAR(S.I, (out * N.I + rec * V1.I) / G, 1e-3);
        EXPECT_NEAR(S.d, (out * N.d + rec * V1.d) / G, 1e-3);
        EXPECT_NEAR(V(s.Q_cool), G * (S.I - O.I), G * 2e-4);
      }
      if (c.scheme == Scheme::kFirstRecirculationWinter) {
        // The method's heater arrangement, so that the duties compare like for like.
        if (run.method.completed()) {
          EXPECT_EQ(s.heater_variant, run.method.state.heater_variant);
        }
        const State K = Of(s, kPointK), S = Of(s, kPointS);
        if (s.heater_variant == HeaterVariant::kMixAfterHeating) {
          EXPECT_NEAR(S.I, O.I, 1e-9);  // the mixture of heated outdoor air and room air
          EXPECT_EQ(s.d_K, s.d_N);      // at the outdoor moisture, no k_bar
          // К, С and В on one line.
          EXPECT_NEAR((K.I - S.I) * (Vr.d - S.d), (Vr.I - S.I) * (K.d - S.d), 1e-2);
          EXPECT_NEAR(V(s.Q1), V(s.G_out) * (K.I - N.I), G * 2e-4);
        } else {
          EXPECT_NEAR(K.I, O.I, 1e-9);
          EXPECT_EQ(s.d_K, s.d_S);
          EXPECT_NEAR(V(s.Q1), G * (K.I - S.I), G * 2e-4);
        }
      }
    }
  }
}

// The cold design point: the standard puts the outdoor air at −26 °C near saturation, where the
// method says 17 %; its page has the method's words and the standard's numbers.
TEST(StandardBasis, PutsTheColdOutdoorAirNearSaturation) {
  const Inputs cold = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                       {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                       {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                       {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  const Both run = Calculate(Scheme::kOnceThroughWinter, cold);
  ASSERT_TRUE(run.standard.completed());
  EXPECT_NEAR(V(run.standard.state.phi_N), 96.99, 0.01);
  EXPECT_EQ(FormatFixed4(run.method.state.phi_N, '.'), "17.4765");
  EXPECT_EQ(run.standard.texts.results.InOrder().size(), run.method.texts.results.InOrder().size());
  EXPECT_TRUE(run.standard.standard.empty());
}

// Outside its range the standard refuses, naming the input; where only the method refuses
// (below its pressure table, at 45 °C and above) the standard calculates and the method's
// refusal is kept.
TEST(StandardBasis, RefusesOutsideItsRangeNamingTheInput) {
  struct Case {
    const char* name;
    const char* value;
    const char* message;  // "": calculates
    bool method_refuses;
  };
  const Inputs base = testing_support::OnceThroughSummerExample();
  for (const Case& c : {Case{"P_bar", "49999",
                             "Барометрическое давление 49999 Па вне диапазона 50000…110000 Па "
                             "расчёта по ASHRAE.",
                             true},
                        Case{"P_bar", "110001",
                             "Барометрическое давление 110001 Па вне диапазона 50000…110000 "
                             "Па расчёта по ASHRAE.",
                             true},
                        Case{"P_bar", "50000", "", true},
                        Case{"t_N", "-60.5",
                             "Температура наружного воздуха tн -60.5 °C вне диапазона -60…60 °C "
                             "расчёта по ASHRAE.",
                             false},
                        Case{"t_V", "61",
                             "Температура в помещении tв 61 °C вне диапазона -60…60 °C расчёта по "
                             "ASHRAE.",
                             true},
                        Case{"t_N", "46", "", true}}) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    const Both run = Calculate(Scheme::kOnceThroughSummer, With(base, {{c.name, c.value}}));
    EXPECT_EQ(run.standard.FaultMessage(), c.message);
    if (*c.message != '\0') {
      EXPECT_EQ(run.standard.refused_input, InputIndex(c.name));
    }
    EXPECT_EQ(run.standard.method_refusal.has_value(), c.method_refuses);
    EXPECT_EQ(run.method.completed(), !c.method_refuses);
  }
}

// A point the construction carries beyond the range, or a quantity with no value, stops the
// standard with a Russian message naming it.
TEST(StandardBasis, StopsWhereAPointLeavesTheRange) {
  const Inputs base = testing_support::OnceThroughWinterRunA();
  const Both hot = Calculate(Scheme::kOnceThroughWinter, With(base, {{"I_N", "200"}}));
  EXPECT_EQ(hot.standard.FaultMessage().rfind("По ASHRAE температура в точке К", 0), 0u)
      << hot.standard.FaultMessage();
  const Both no_gains = Calculate(Scheme::kOnceThroughWinter, With(base, {{"W_sum", "0"}}));
  EXPECT_EQ(no_gains.standard.FaultMessage(),
            "По ASHRAE величина ε не определена: деление на ноль или переполнение.");
}

// Where the room's ray meets the supply temperature only at a moisture that is not positive,
// there is no supply air: refused naming the inputs that set the ray and the difference. The
// winter row is a seeded random design whose ε = 2531.86 kJ/kg runs almost along the room's
// isotherm: 1.2 K below the room the ray is at about −360 g/kg, and the iteration of the winter
// difference ran off towards the heat capacity's zero ("Δtр не определена", naming nothing).
TEST(StandardBasis, RefusesWhereTheRayHasNoSupplyAir) {
  const char* const winter =
      "По ASHRAE точка П не определена: на луче процесса в помещении (ε = Qполн/ΣW = 2531.86 "
      "кДж/кг) нет приточного воздуха с dп > 0 на Δtр = Qявн/(Gполн·(1.006 + 1.86·dп/1000)) "
      "ниже tв; проверьте Qявн, Qполн, ΣW и Gполн.";
  struct Case {
    Scheme scheme;
    Inputs inputs;
    const char* message;
  };
  const Inputs random_design = {
      {"G_full", "62323"}, {"Q_sens", "75319.46"}, {"Q_full", "123845.93"}, {"W_sum", "48.915"},
      {"t_V", "16.02"},    {"phi_V", "51.23"},     {"P_bar", "69858.4"},    {"t_N", "-9.8395"},
      {"I_N", "-4.4601"},  {"phi_O", "88.73"},     {"dt_work", "0"},        {"G_out", "22622"}};
  for (const Case& c :
       {Case{Scheme::kFirstRecirculationWinter, random_design, winter},
        Case{Scheme::kOnceThroughWinter, random_design, winter},
        // In summer the typed difference: 6 K below the room on a ray of 2600 kJ/kg, a little
        // steeper than the isotherm.
        Case{Scheme::kOnceThroughSummer,
             With(testing_support::OnceThroughSummerExample(),
                  {{"Q_full", "13000"}, {"dt_work", "6"}}),
             "По ASHRAE точка П не определена: на луче процесса в помещении (ε = Qполн/ΣW = 2600 "
             "кДж/кг) нет приточного воздуха с dп > 0 на Δtр ниже tв; проверьте Qполн, ΣW и "
             "Δtр."}}) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    const Both run = Calculate(c.scheme, c.inputs);
    EXPECT_EQ(run.standard.FaultMessage(), c.message);
    // The refusal names its inputs itself: no sentence of the method's faults is added to it.
    EXPECT_EQ(run.standard.FaultExplanation(), "");
  }
}

}  // namespace
}  // namespace airwash
