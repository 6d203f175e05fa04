#include "plausibility_cases.h"

namespace airwash::testing_support {

const std::vector<PlausibilityCase>& PlausibilityWorkedExamples() {
  const Inputs& kSummer1 = OnceThroughSummerExample();
  const Inputs& kWinter1 = OnceThroughWinterRunA();
  const Inputs& kSummer2 = RecirculationSummerRunA();
  const Inputs& kWinter2A = RecirculationWinterRunA();
  const Inputs& kWinter2B = RecirculationWinterRunB();
  static const std::vector<PlausibilityCase> cases = {
      {"OnceThroughSummer", Scheme::kOnceThroughSummer, kSummer1, "", ""},
      {"OnceThroughWinter", Scheme::kOnceThroughWinter, kWinter1, "", ""},
      {"OnceThroughWinterLowPressure", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"P_bar", "95000"}}), "", ""},
      {"FirstRecirculationSummer", Scheme::kFirstRecirculationSummer, kSummer2, "", ""},
      {"FirstRecirculationSummerLowPressure", Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"P_bar", "95000"}}), "", ""},
      // The unheated mixture of run B lies above 100 %; the variant chosen avoids it.
      {"FirstRecirculationWinterVariant1", Scheme::kFirstRecirculationWinter, kWinter2A, "", ""},
      {"FirstRecirculationWinterVariant2", Scheme::kFirstRecirculationWinter, kWinter2B, "", ""}};
  return cases;
}

const std::vector<PlausibilityCase>& PlausibilityFindings() {
  const Inputs& kSummer1 = OnceThroughSummerExample();
  const Inputs& kWinter1 = OnceThroughWinterRunA();
  const Inputs& kSummer2 = RecirculationSummerRunA();
  const Inputs& kWinter2A = RecirculationWinterRunA();
  static const std::vector<PlausibilityCase> cases = {
      // Outdoor air wetter than saturation at its temperature.
      {"OutdoorAirAboveSaturation",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"I_N", "100"}}),
       "phi_N>100",
       "N",
       {"ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 114,9092 %)"}},
      {"ChamberHumidityAbove100",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"phi_O", "105"}}),
       "phi_O>100",
       "O",
       {"ПРЕДУПРЕЖДЕНИЕ phi_O>100: точка О лежит выше кривой φ = 100 % (φ = 105 %)"}},
      // An enthalpy below that of dry air at the outdoor temperature; the first heating
      // keeps the moisture content.
      {"NegativeOutdoorMoisture",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"I_N", "-25"}}),
       "d_N<0;d_K<0",
       "N K",
       {"ПРЕДУПРЕЖДЕНИЕ d_N<0: влагосодержание в точке Н отрицательно (d = -1,9886 г/кг)",
        "ПРЕДУПРЕЖДЕНИЕ d_K<0: влагосодержание в точке К отрицательно (d = -1,9886 г/кг)"}},
      {"OutdoorFlowAboveFull",
       Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"G_out", "12000"}}),
       "G_out>G_full",
       "S",
       {"ПРЕДУПРЕЖДЕНИЕ G_out>G_full: расход наружного воздуха больше полного "
        "(Gнар = 12000 кг/ч, Gполн = 10000 кг/ч), точка С лежит за точкой Н"}},
      {"OutdoorFlowAboveFullMixtureBelowZero",
       Scheme::kFirstRecirculationWinter,
       With(kWinter2A, {{"G_out", "12000"}}),
       "d_S<0;d_K<0;G_out>G_full",
       "S K",
       {"ПРЕДУПРЕЖДЕНИЕ d_S<0: влагосодержание в точке С отрицательно (d = -0,6748 г/кг)",
        "ПРЕДУПРЕЖДЕНИЕ d_K<0: влагосодержание в точке К отрицательно (d = -0,6748 г/кг)",
        "ПРЕДУПРЕЖДЕНИЕ G_out>G_full: расход наружного воздуха больше полного "
        "(Gнар = 12000 кг/ч, Gполн = 10000 кг/ч), точка С лежит за точкой Н"}},
      {"SupplyWarmerThanRoomInSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"dt_work", "-3"}}),
       "t_P>t_V",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ t_P>t_V: температура приточного воздуха выше температуры в "
        "помещении (tп = 25 °C, tв = 22 °C)"}},
      {"SupplyWarmerThanRoomInRecirculationSummer",
       Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"dt_work", "-2"}}),
       "t_P>t_V",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ t_P>t_V: температура приточного воздуха выше температуры в "
        "помещении (tп = 24 °C, tв = 22 °C)"}},
      // Not findings: a winter supply is warmer than the room by design, and the
      // once-through schemes take no outdoor flow.
      {"WinterSupplyWarmerThanRoom", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"Q_sens", "-36000"}}), "", ""},
      {"OutdoorFlowIgnoredOnceThrough", Scheme::kOnceThroughSummer,
       With(kSummer1, {{"G_out", "20000"}}), "", ""},
      {"EqualFlowsAreFine", Scheme::kFirstRecirculationSummer, With(kSummer2, {{"G_out", "10000"}}),
       "", ""}};
  return cases;
}

}  // namespace airwash::testing_support
