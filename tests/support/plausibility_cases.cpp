#include "plausibility_cases.h"

namespace airwash::testing_support {

namespace {

// The typed flow of the summer worked examples is out of balance with their full heat gains
// (G_balance): the supply point lies at the typed Δtр, and G·(Iв − Iп) exceeds Qполн.
constexpr const char* kOnceThroughSummerBalance =
    "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: при "
    "Iв − Iп = 5,6793 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7923,5 кг/ч, задано Gполн = "
    "10000 кг/ч (+26,2 %)";
constexpr const char* kRecirculationSummerBalance =
    "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: при "
    "Iв − Iп = 8,2002 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7316,9 кг/ч, задано Gполн = "
    "10000 кг/ч (+36,7 %)";

}  // namespace

const std::vector<PlausibilityCase>& PlausibilityWorkedExamples() {
  const Inputs& kSummer1 = OnceThroughSummerExample();
  const Inputs& kWinter1 = OnceThroughWinterRunA();
  const Inputs& kSummer2 = RecirculationSummerRunA();
  const Inputs& kWinter2A = RecirculationWinterRunA();
  const Inputs& kWinter2B = RecirculationWinterRunB();
  static const std::vector<PlausibilityCase> cases = {
      {"OnceThroughSummer",
       Scheme::kOnceThroughSummer,
       kSummer1,
       "G_balance",
       "P",
       {kOnceThroughSummerBalance}},
      {"OnceThroughWinter", Scheme::kOnceThroughWinter, kWinter1, "", ""},
      {"OnceThroughWinterLowPressure", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"P_bar", "95000"}}), "", ""},
      {"FirstRecirculationSummer",
       Scheme::kFirstRecirculationSummer,
       kSummer2,
       "G_balance",
       "P",
       {kRecirculationSummerBalance}},
      {"FirstRecirculationSummerLowPressure",
       Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"P_bar", "95000"}}),
       "G_balance",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: "
        "при Iв − Iп = 8,183 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7332,3 кг/ч, задано "
        "Gполн = 10000 кг/ч (+36,4 %)"}},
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
       "phi_N>100;G_balance",
       "N P",
       {"ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 114,9092 %)",
        kOnceThroughSummerBalance}},
      {"ChamberHumidityAbove100",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"phi_O", "105"}}),
       "phi_O>100;G_balance",
       "O P",
       {"ПРЕДУПРЕЖДЕНИЕ phi_O>100: точка О лежит выше кривой φ = 100 % (φ = 105 %)",
        kOnceThroughSummerBalance}},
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
       "G_out>G_full;G_balance",
       "S P",
       {"ПРЕДУПРЕЖДЕНИЕ G_out>G_full: расход наружного воздуха больше полного "
        "(Gнар = 12000 кг/ч, Gполн = 10000 кг/ч), точка С лежит за точкой Н",
        kRecirculationSummerBalance}},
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
      // The summer schemes fed with page 4's winter air (run A), as a report of all four
      // schemes does: the chamber heats the air, Δtр is that of the winter example, and the
      // outdoor air is colder than the room.
      {"WinterAirInOnceThroughSummer",
       Scheme::kOnceThroughSummer,
       kWinter2A,
       "Q_cool<0;dt_work=0;t_N<t_V",
       "N O P",
       {"ПРЕДУПРЕЖДЕНИЕ Q_cool<0: охлаждающая мощность камеры орошения отрицательна: энтальпия "
        "в точке О выше, чем на входе в камеру, воздух в камере нагревается "
        "(Qохл = -466447 кДж/ч)",
        "ПРЕДУПРЕЖДЕНИЕ dt_work=0: рабочий перепад температур в помещении равен нулю, точка П "
        "совпадает с точкой В (Δtр = 0 °C)",
        "ПРЕДУПРЕЖДЕНИЕ t_N<t_V: наружный воздух холоднее воздуха в помещении, а схема летняя "
        "(tн = -20 °C, tв = 20 °C)"}},
      {"WinterAirInRecirculationSummer",
       Scheme::kFirstRecirculationSummer,
       kWinter2A,
       "Q_cool<0;dt_work=0;t_N<t_V",
       "N O P",
       {"ПРЕДУПРЕЖДЕНИЕ Q_cool<0: охлаждающая мощность камеры орошения отрицательна: энтальпия "
        "в точке О выше, чем на входе в камеру, воздух в камере нагревается "
        "(Qохл = -60060 кДж/ч)",
        "ПРЕДУПРЕЖДЕНИЕ dt_work=0: рабочий перепад температур в помещении равен нулю, точка П "
        "совпадает с точкой В (Δtр = 0 °C)",
        "ПРЕДУПРЕЖДЕНИЕ t_N<t_V: наружный воздух холоднее воздуха в помещении, а схема летняя "
        "(tн = -20 °C, tв = 20 °C)"}},
      // Summer outdoor air drier than the chamber's exit: warm, yet of lower enthalpy.
      {"NegativeCoolingInSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"I_N", "30"}}),
       "Q_cool<0;G_balance",
       "O P",
       {"ПРЕДУПРЕЖДЕНИЕ Q_cool<0: охлаждающая мощность камеры орошения отрицательна: энтальпия "
        "в точке О выше, чем на входе в камеру, воздух в камере нагревается "
        "(Qохл = -29298 кДж/ч)",
        kOnceThroughSummerBalance}},
      {"NoWorkingDifferenceInSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"dt_work", "0"}}),
       "dt_work=0",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ dt_work=0: рабочий перепад температур в помещении равен нулю, точка П "
        "совпадает с точкой В (Δtр = 0 °C)"}},
      {"OutdoorColderThanRoomInSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"t_N", "18"}, {"I_N", "40"}}),
       "t_N<t_V;G_balance",
       "N P",
       {"ПРЕДУПРЕЖДЕНИЕ t_N<t_V: наружный воздух холоднее воздуха в помещении, а схема летняя "
        "(tн = 18 °C, tв = 22 °C)",
        kOnceThroughSummerBalance}},
      // Mild, humid outdoor air in winter: its enthalpy is above that of К, which the chamber's
      // exit fixes, so the "heating" cools the air, and К lies above saturation.
      {"NegativeFirstHeating",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"t_N", "15"}, {"I_N", "35"}}),
       "phi_K>100;Q1<0",
       "K",
       {"ПРЕДУПРЕЖДЕНИЕ phi_K>100: точка К лежит выше кривой φ = 100 % (φ = 129,3806 %)",
        "ПРЕДУПРЕЖДЕНИЕ Q1<0: расход тепла первого подогрева отрицателен: энтальпия в точке К "
        "ниже, чем на входе в секцию (Q1 = -86679 кДж/ч)"}},
      // A dry chamber exit (φо = 40 %) lies warmer than the supply point.
      {"NegativeSecondHeating",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"phi_O", "40"}}),
       "Q2<0",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ Q2<0: расход тепла второго подогрева отрицателен: энтальпия в точке П "
        "ниже, чем в точке О (Q2 = -60994 кДж/ч)"}},
      {"OutdoorWarmerThanRoomInWinter",
       Scheme::kFirstRecirculationWinter,
       With(kWinter2A, {{"t_N", "25"}, {"I_N", "45"}}),
       "phi_K>100;Q1<0;t_N>t_V",
       "N K",
       {"ПРЕДУПРЕЖДЕНИЕ phi_K>100: точка К лежит выше кривой φ = 100 % (φ = 112,808 %)",
        "ПРЕДУПРЕЖДЕНИЕ Q1<0: расход тепла первого подогрева отрицателен: энтальпия в точке К "
        "ниже, чем на входе в секцию (Q1 = -141439 кДж/ч)",
        "ПРЕДУПРЕЖДЕНИЕ t_N>t_V: наружный воздух теплее воздуха в помещении, а схема зимняя "
        "(tн = 25 °C, tв = 20 °C)"}},
      // Inputs no design has. G_full = 0 calculates in scheme 1 only (the others divide by
      // it); with ΣW = -5 the room ray runs to wetter supply air.
      {"NoFlowThroughOnceThroughSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"G_full", "0"}}),
       "G_full<=0;G_balance",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ G_full<=0: полная производительность кондиционера не больше нуля "
        "(Gполн = 0 кг/ч): через кондиционер не идёт воздух",
        "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: "
        "при Iв − Iп = 5,6793 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7923,5 кг/ч, задано "
        "Gполн = 0 кг/ч (-100 %)"}},
      {"NegativeFlowThroughWinter",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"G_full", "-10000"}}),
       "G_full<=0;Q1<0;Q2<0",
       "K P",
       {"ПРЕДУПРЕЖДЕНИЕ G_full<=0: полная производительность кондиционера не больше нуля "
        "(Gполн = -10000 кг/ч): через кондиционер не идёт воздух",
        "ПРЕДУПРЕЖДЕНИЕ Q1<0: расход тепла первого подогрева отрицателен: энтальпия в точке К "
        "ниже, чем на входе в секцию (Q1 = -484274 кДж/ч)",
        "ПРЕДУПРЕЖДЕНИЕ Q2<0: расход тепла второго подогрева отрицателен: энтальпия в точке П "
        "ниже, чем в точке О (Q2 = -121560 кДж/ч)"}},
      {"NegativeOutdoorFlow",
       Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"G_out", "-1000"}}),
       "G_out<0;G_balance",
       "S P",
       {"ПРЕДУПРЕЖДЕНИЕ G_out<0: расход наружного воздуха отрицателен (Gнар = -1000 кг/ч): "
        "рециркуляционного воздуха больше полного расхода, точка С лежит за рециркуляционным "
        "воздухом, а не между ним и точкой Н",
        kRecirculationSummerBalance}},
      {"NegativeMoistureRelease",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"W_sum", "-5"}}),
       "W_sum<0;G_balance",
       "P",
       {"ПРЕДУПРЕЖДЕНИЕ W_sum<0: суммарные влаговыделения отрицательны (ΣW = -5 кг/ч): воздух "
        "в помещении осушается, точка П влажнее точки В",
        "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: "
        "при Iв − Iп = 3,1855 кДж/кг их снимает G = Qполн/(Iв − Iп) = 14126,5 кг/ч, задано "
        "Gполн = 10000 кг/ч (-29,2 %)"}},
      {"SensibleAboveFullHeat",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"Q_sens", "50000"}}),
       "Q_sens>Q_full",
       "",
       {"ПРЕДУПРЕЖДЕНИЕ Q_sens>Q_full: явные теплопоступления больше полных (Qявн = 50000 "
        "кДж/ч, Qполн = 45000 кДж/ч): скрытые теплопоступления отрицательны"}},
      {"OutdoorBelowAbsoluteZero",
       Scheme::kOnceThroughWinter,
       With(kWinter1, {{"t_N", "-300"}}),
       "t_N<-273.15",
       "N",
       {"ПРЕДУПРЕЖДЕНИЕ t_N<-273.15: температура в точке Н ниже абсолютного нуля, -273,15 °C "
        "(t = -300 °C)"}},
      // Exactly at the boundaries, not findings: a summer chamber that neither heats nor cools
      // (I_N = I_O, Qохл = 0), a winter Δtр of 0 from Qявн = 0 (the field's own 0 is overwritten,
      // so only the heat gains can make it), winter outdoor air as warm as the room.
      {"NoCoolingIsNotNegativeCooling",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"I_N", "32.9298"}}),
       "G_balance",
       "P",
       {kOnceThroughSummerBalance}},
      {"NoSensibleGainsInWinter", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"Q_sens", "0"}, {"dt_work", "0"}}), "", ""},
      {"OutdoorAsWarmAsRoomInWinter",
       Scheme::kFirstRecirculationWinter,
       With(kWinter2A, {{"t_N", "20"}, {"I_N", "30"}}),
       "Q1<0",
       "K",
       {"ПРЕДУПРЕЖДЕНИЕ Q1<0: расход тепла первого подогрева отрицателен: энтальпия в точке К "
        "ниже, чем на входе в секцию (Q1 = -96439 кДж/ч)"}},
      // A flow within 10 % of Qполн/(Iв − Iп) is in balance.
      {"FlowInBalanceInSummer", Scheme::kOnceThroughSummer, With(kSummer1, {{"G_full", "8500"}}),
       "", ""},
      // Not findings (but the summer examples' balance): outdoor air as warm as the room; Δtр = 0
      // in a winter scheme (the worked
      // winter examples type it: those schemes take the supply from the heat gains).
      {"OutdoorAsWarmAsRoomInSummer",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"t_N", "22"}, {"I_N", "50"}}),
       "G_balance",
       "P",
       {kOnceThroughSummerBalance}},
      {"NoWorkingDifferenceInWinter", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"dt_work", "0"}}), "", ""},
      // Not findings (but the summer examples' balance): a winter supply is warmer than the
      // room by design, and the once-through schemes take no outdoor flow.
      {"WinterSupplyWarmerThanRoom", Scheme::kOnceThroughWinter,
       With(kWinter1, {{"Q_sens", "-36000"}}), "", ""},
      {"OutdoorFlowIgnoredOnceThrough",
       Scheme::kOnceThroughSummer,
       With(kSummer1, {{"G_out", "20000"}}),
       "G_balance",
       "P",
       {kOnceThroughSummerBalance}},
      {"EqualFlowsAreFine",
       Scheme::kFirstRecirculationSummer,
       With(kSummer2, {{"G_out", "10000"}}),
       "G_balance",
       "P",
       {kRecirculationSummerBalance}}};
  return cases;
}

}  // namespace airwash::testing_support
