// Single mode through the real tool: the page as the window shows it, faults, the locale's
// decimal separator and the command line's errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "russian_locale.h"
#include "tool_run.h"

namespace airwash::cli::test {
namespace {

using namespace testing_support;

// Shared by the worked example, which checks the whole page, and by the separator test, which
// checks the φ under В, so a changed value alters the expectations of both. That φ is not the 55
// given here: at 99000 Pa it reads 55/1.02 = 53.9216, while the same phi_V at 101325 Pa shows 55.
const std::vector<std::string> kSummerExample = {
    "--scheme", "1",           "G_full=10000", "Q_full=45000", "W_sum=5",  "t_V=22",
    "phi_V=55", "P_bar=99000", "t_N=28",       "I_N=55",       "phi_O=90", "dt_work=4"};

// The page is compared whole, so the blanks before some line ends, the two different apostrophes
// used for П' across the pages and the column widths all count.
TEST(Single, OnceThroughSummerWorkedExample) {
  const ToolRun run = RunCalc(kSummerExample);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // The result lines follow from the grid: Qохл = 10000·(55 − 32.9298) = 220702 kJ/h and Wко =
  // 10000·(8.093 − 10.5358)/1000 = −24.428 kg/h. Watts are kJ/h times 0.278, not divided by 3.6:
  // 220702·0.278 = 61355.156. The balance takes 44.2588 − 38.5795 = 5.6793 kJ/kg, so 45000/5.6793
  // = 7923.5 kg/h, and the 10000 given is 26.2 % above it.
  EXPECT_EQ(
      run.out,
      "Прямоточный (лето)\n"
      "\n"
      "            Н         О         П’        П         В\n"
      "t, °C       28        12.4572   16.9999   17.9999   22\n"
      "φ, %        44.1478   90        65.4608   61.7774   53.9216\n"
      "I, кДж/кг   55        32.9298   37.5602   38.5795   44.2588\n"
      "d, г/кг     10.5358   8.093     8.093     8.093     8.7241\n"
      "\n"
      "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ \n"
      "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=46303.92  кДж/ч,  или Q2=12872.4898 Вт \n"
      "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=-24.428  кг/ч\n"
      "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=220702  кДж/ч, или Qохл=61355.156 Вт \n"
      "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги\n"
      "\n"
      "Баланс воздуха: задано Gполн = 10000 кг/ч\n"
      "  по полному теплу G = Qполн/(Iв − Iп) = 45000/5.6793 = 7923.5 кг/ч: заданный больше на "
      "26.2 %\n"
      "  по влаге G = ΣW·1000/(dв − dп) = 5·1000/0.6311 = 7922.7 кг/ч\n"
      "\n"
      "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: при "
      "Iв − Iп = 5.6793 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7923.5 кг/ч, задано Gполн = "
      "10000 кг/ч (+26.2 %)\n");
}

// Cells of a grid line: the texts between runs of two or more spaces.
std::vector<std::string> Cells(const std::string& line) {
  // A single blank stays inside its cell, so "φ, %        44.1478   90" gives "φ, %", "44.1478"
  // and "90". The label is a cell too: the row of letters has none and comes out one cell shorter
  // than the rows under it.
  std::vector<std::string> cells;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t gap = line.find("  ", at);
    // The last cell has no gap after it and runs to the end of the line.
    if (gap == std::string::npos) gap = line.size();
    // Skips the empty text in front of a line that begins with two or more blanks, as the row of
    // letters does. Later rounds start on a non-blank, so their cell is not empty.
    if (gap > at) cells.push_back(line.substr(at, gap - at));
    at = line.find_first_not_of(' ', gap);
    // Reached after the last cell, with or without trailing blanks; npos must not go on as an
    // index.
    if (at == std::string::npos) break;
  }
  return cells;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(text.substr(at, nl - at));
  return lines;
}

// Each page's points under its letters and its result lines, written out: run B of the
// once-through winter and summer recirculation examples and both runs of the winter
// recirculation example, the latter with the line of the heater variant it chose.
TEST(Single, EachPageShowsItsPointsUnderItsLetters) {
  struct Case {
    int scheme;
    std::vector<std::string> inputs;
    const char* out;
  };
  // What the three winter runs have in common; phi_V and P_bar are left out because each run adds
  // its own, and an input given twice is a command line error.
  const std::vector<std::string> winter = {"G_full=10000", "Q_sens=36000", "Q_full=45000",
                                           "W_sum=5",      "t_V=20",       "t_N=-20",
                                           "I_N=-18.5",    "phi_O=95"};
  // Takes `a` by value, so `winter` stays as it is and can be extended again for the next run.
  auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The winter П lies Q_sens/(1.44·G_full) = 36000/14400 = 2.5 °C under t_V, at 17.5, whatever
  // dt_work says (7 in the first run); the summer П lies dt_work under it, 22 − 6 = 16. The two
  // scheme 4 runs differ in the air their heater takes: variant 1 heats the whole mixture, Q1 =
  // 10000·(26.3321 − 21.426) = 49061, variant 2 only the G_out of outdoor air, Q1 = 5000·(21.4451
  // + 18.5) = 199725.5.
  const Case cases[] = {
      {2, plus(winter, {"phi_V=50", "P_bar=95000", "dt_work=7", "G_out=1234"}),
       "Прямоточный (зима)\n"
       "\n"
       "            Н         K         О         П         В\n"
       "t, °C       -20       22.3811   8.2316    17.5      20\n"
       "φ, %        48.3208   3.7088    95        50.8941   47.1698\n"
       "I, кДж/кг   -18.5     24.1397   24.1397   33.5537   37.0881\n"
       "d, г/кг     0.6488    0.6488    6.3115    6.3115    6.7042\n"
       "\n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=426396.98  кДж/ч, или Q1=118538.3604 Вт \n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=94139.66  кДж/ч,  или Q2=26170.8255 Вт \n"
       "     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=56.6263  кг/ч\n"
       "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС \n"
       "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги\n"
       "\n"
       "Баланс воздуха: G·(Iв − Iп) = 10000·3.5344 = 35344 кДж/ч, Qполн = 45000 кДж/ч: меньше на "
       "21.5 %\n"
       "  Δtр = Qявн/(1.44·Gполн) = 2.5 °C: коэффициент 1.44 — постоянная методики, поэтому G·(Iв "
       "− Iп) отличается от Qполн одинаково в каждом зимнем расчёте\n"},
      {3,
       {"G_full=10000", "Q_sens=777", "Q_full=60000", "W_sum=6", "t_V=22", "phi_V=55",
        "P_bar=95000", "t_N=30", "I_N=60", "phi_O=90", "dt_work=6", "G_out=4000"},
       "С 1-й рециркуляцией (лето)\n"
       "\n"
       "            Н         С         О         П'        П         В         В'\n"
       "t, °C       30        25.8      11.7645   15        16        22        23\n"
       "φ, %        44.4014   44.5376   90        65.7946   66.0588   51.8868   45.3979\n"
       "I, кДж/кг   60        50.5631   30.7591   34.052    35.0697   43.2527   44.2719\n"
       "d, г/кг     11.7016   9.6801    7.5142    7.5142    7.5142    8.3326    8.3326\n"
       "\n"
       "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ \n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=32928.9  кДж/ч,  или Q2=9154.2342 Вт \n"
       "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=-21.659  кг/ч\n"
       "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=198040  кДж/ч, или Qохл=55055.12 Вт \n"
       "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  10000  кДж/кг влаги\n"
       "\n"
       "Баланс воздуха: задано Gполн = 10000 кг/ч\n"
       "  по полному теплу G = Qполн/(Iв − Iп) = 60000/8.183 = 7332.3 кг/ч: заданный больше на "
       "36.4 %\n"
       "  по влаге G = ΣW·1000/(dв − dп) = 6·1000/0.8184 = 7331.4 кг/ч\n"
       "\n"
       "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: "
       "при Iв − Iп = 8.183 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7332.3 кг/ч, задано Gполн "
       "= 10000 кг/ч (+36.4 %)\n"},
      {4, plus(winter, {"phi_V=50", "P_bar=101325", "G_out=3000"}),
       "С 1-й рециркуляцией (зима)\n"
       "\n"
       "            Н         С         К         О         П         В\n"
       "t, °C       -20       8         12.9344   8.9842    17.5      20\n"
       "φ, %        51.5855   78.3304   56.3382   95        55.4019   50\n"
       "I, кДж/кг   -18.5     21.426    26.3321   26.3321   34.9959   38.5372\n"
       "d, г/кг     0.6494    5.284     5.284     6.8767    6.8767    7.2702\n"
       "\n"
       "ВАРИАНТ 1: C подмешиванием воздуха ПЕРЕД секцией первого подогрева\n"
       "\n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=49061  кДж/ч, или Q1=13638.958 Вт \n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=86638  кДж/ч,  или Q2=24085.364 Вт \n"
       "     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=15.927  кг/ч\n"
       "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС \n"
       "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги\n"
       "\n"
       "Баланс воздуха: G·(Iв − Iп) = 10000·3.5413 = 35413 кДж/ч, Qполн = 45000 кДж/ч: меньше на "
       "21.3 %\n"
       "  Δtр = Qявн/(1.44·Gполн) = 2.5 °C: коэффициент 1.44 — постоянная методики, поэтому G·(Iв "
       "− Iп) отличается от Qполн одинаково в каждом зимнем расчёте\n"},
      {4, plus(winter, {"phi_V=60", "P_bar=97500", "G_out=5000"}),
       "С 1-й рециркуляцией (зима)\n"
       "\n"
       "            Н         С         К         О         П         В\n"
       "t, °C       -20       19.8797   19.757    11.3733   17.5      20\n"
       "φ, %        51.5538   31.5493   4.4916    95        63.3904   57.971\n"
       "I, кДж/кг   -18.5     31.288    21.4451   31.288    37.5293   41.0747\n"
       "d, г/кг     0.649     4.4619    0.6271    7.8808    7.8808    8.2747\n"
       "\n"
       "ВАРИАНТ 2: C подмешиванием воздуха ПОСЛЕ секции первого подогрева\n"
       "\n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=199725.4825  кДж/ч, или Q1=55523.6841 Вт \n"
       "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=62412.57  кДж/ч,  или Q2=17350.6945 Вт \n"
       "     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=34.1892  кг/ч\n"
       "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС \n"
       "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги\n"
       "\n"
       "Баланс воздуха: G·(Iв − Iп) = 10000·3.5454 = 35454 кДж/ч, Qполн = 45000 кДж/ч: меньше на "
       "21.2 %\n"
       "  Δtр = Qявн/(1.44·Gполн) = 2.5 °C: коэффициент 1.44 — постоянная методики, поэтому G·(Iв "
       "− Iп) отличается от Qполн одинаково в каждом зимнем расчёте\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--scheme", std::to_string(c.scheme)};
    arguments.insert(arguments.end(), c.inputs.begin(), c.inputs.end());
    // Each run's last argument is its G_out, and the four values differ, so this names the run
    // even though scheme 4 comes twice. A new run needs a last argument of its own.
    SCOPED_TRACE(arguments.back());
    const ToolRun run = RunCalc(arguments);
    // Ends the test at the first run that fails and prints the tool's own message, which tells
    // more than a comparison with an empty page would.
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

// Page 1 writes its cells with 15 significant digits: an outdoor enthalpy of 16 digits shows
// rounded, where the result lines keep every digit. The other points are those of the worked
// example at 101325 Pa; the outdoor point lies far above saturation, and the finding says so
// (and that one kg/h cannot take up the heat gains).
TEST(Single, PageOneShowsFifteenSignificantDigits) {
  // With G_full=1 the result lines show plain differences of the grid, so the digits can be
  // checked directly: Qохл = 123456789012.3456 − 33.6531 = 123456788978.6925, with all 16 digits
  // of the input still in play.
  const ToolRun run =
      RunCalc({"--scheme", "1", "G_full=1", "Q_full=45000", "W_sum=5", "t_V=22", "phi_V=55",
               "P_bar=101325", "t_N=28", "I_N=123456789012.3456", "phi_O=90", "dt_work=4"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // The cell 123456789012.346 is 16 characters long and widens the whole Н column, which moves the
  // letters after it as well. The balance's 100 % is rounded: 1 kg/h against 7917.5 is 99.99 %
  // less.
  EXPECT_EQ(
      run.out,
      "Прямоточный (лето)\n"
      "\n"
      "            Н                  О         П’        П         В\n"
      "t, °C       28                 12.6194   17        18        22\n"
      "φ, %        2717.0298          90        68.7926   64.9217   55\n"
      "I, кДж/кг   123456789012.346   33.6531   38.1211   39.1411   44.8247\n"
      "d, г/кг     48406833823.7945   8.3127    8.3127    8.3127    8.9442\n"
      "\n"
      "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ \n"
      "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=4.468  кДж/ч,  или Q2=1.2421 Вт \n"
      "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ "
      "Wко=-48406833.8155  кг/ч\n"
      "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=123456788978.6925  кДж/ч, "
      "или Qохл=34320987336.0765 Вт \n"
      "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги\n"
      "\n"
      "Баланс воздуха: задано Gполн = 1 кг/ч\n"
      "  по полному теплу G = Qполн/(Iв − Iп) = 45000/5.6836 = 7917.5 кг/ч: заданный меньше на 100 "
      "%\n"
      "  по влаге G = ΣW·1000/(dв − dп) = 5·1000/0.6315 = 7917.7 кг/ч\n"
      "\n"
      "ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 2717.0298 %)\n"
      "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными теплопоступлениями: при "
      "Iв − Iп = 5.6836 кДж/кг их снимает G = Qполн/(Iв − Iп) = 7917.5 кг/ч, задано Gполн = "
      "1 кг/ч (-100 %)\n");
}

// The fault's own message first, exactly as the window's error box shows it; then, in Russian,
// what stopped and which input to look at.
TEST(Single, FaultWritesItsMessageWithAFullStopAndExitsWithTwo) {
  // An input left out counts as 0: the first case is refused for a pressure of 0 Pa, and the
  // fourth divides 45000 by a W_sum nobody gave. A blank value is different, a fault of its own
  // and not a zero. The hint about the separator comes with "12,5", which has the wrong one, and
  // not with the blank. In the last case 45 °C is itself outside the range, whose upper end is
  // excluded.
  struct Case {
    std::vector<std::string> arguments;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {{"--scheme", "2"}, "Барометрическое давление 0 Па вне диапазона 91000…101325 Па.\n"
       "Поле 7 (Pбар): барометрическое давление вне таблицы методики; допустимо от 91000 до 101325 Па\n"},
      {{"--scheme", "1", "P_bar=101325", "t_N=12,5"}, "'12,5' is not a valid floating point value.\n"
       "Поле 8 (tн): «12,5» — не число; разделитель дробной части — «.»\n"},
      {{"--scheme", "1", "P_bar=101325", "t_V= "}, "' ' is not a valid floating point value.\n"
       "Поле 5 (tв): « » — не число\n"},
      {{"--scheme", "1", "P_bar=101325", "Q_full=45000", "t_V=22", "phi_V=55", "phi_O=90"},
       "Floating point division by zero.\n"
       "Деление на ноль при расчёте точки П (приточный воздух на луче процесса с угловым "
       "коэффициентом ε = Qполн/ΣW): ΣW = 0 кг/ч, Δtр = 0 °C\n"},
      {{"--scheme", "3", "P_bar=101325", "t_V=45", "phi_V=55"},
       "Температура tв 45 °C вне диапазона кривой насыщения: ниже 45 °C.\n"
       "Выход за пределы кривой насыщения при расчёте точки В (воздух в помещении): tв = 45 °C, "
       "φв = 55 %, Pбар = 101325 Па\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The expected messages all differ, so the text also identifies the case.
    SCOPED_TRACE(c.err);
    const ToolRun run = RunCalc(c.arguments);
    // 2 stands for a fault in the inputs or the calculation, 1 for a command line that could not
    // be understood.
    EXPECT_EQ(run.exit_code, 2);
    // A fault must leave standard output empty, without a title or a part of the grid, also when
    // it arises at a late point of the calculation.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(Single, NumbersUseTheDecimalSeparatorOfTheLocale) {
  // Throws when the locale cannot be made, which fails the test here instead of letting the cases
  // with a comma fail one by one.
  const std::string locales = RussianLocaleDirectory();
  // The cases fix the precedence: --sep, then LC_ALL, LC_NUMERIC and LANG. An empty variable is
  // passed over, and a locale that cannot be loaded leaves the point.
  struct Case {
    const char* name;
    Environment environment;
    std::vector<std::string> extra;
    const char* cell;  // φ under В
  };
  // clang-format off
  const Case cases[] = {
      {"nothing set", {}, {}, "53.9216"},
      {"LANG", {{"LANG", "ru_RU.UTF-8"}}, {}, "53,9216"},
      {"LC_NUMERIC before LANG", {{"LANG", "C"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, {}, "53,9216"},
      {"LC_ALL before LC_NUMERIC", {{"LC_ALL", "C"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, {}, "53.9216"},
      {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "ru_RU.UTF-8"}}, {}, "53.9216"},
      {"empty LC_ALL is not set", {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, {}, "53,9216"},
      {"locale not installed", {{"LANG", "xx_YY.UTF-8"}}, {}, "53.9216"},
      {"--sep before the locale", {{"LANG", "ru_RU.UTF-8"}}, {"--sep", "."}, "53.9216"},
  };
  // clang-format on
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    // Added to every case, also to those that expect a point, so that the point comes from the
    // other variables and not from a Russian locale that could not be found. The loop works on a
    // copy of the case, which makes this possible.
    c.environment.emplace_back("LOCPATH", locales);
    std::vector<std::string> arguments = kSummerExample;  // whole numbers: read under either
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const ToolRun run = RunCalc(arguments, WithEnvironment(c.environment));
    // Must stop the test: after a fault the output is empty, and index 4 below would lie outside
    // the vector.
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(Cells(Lines(run.out)[4]).back(), c.cell);
  }

  // Read with the separator too, and written in the result lines and the fault messages.
  const Environment russian = {{"LOCPATH", locales}, {"LC_ALL", "ru_RU.UTF-8"}};
  // The inputs are those of the scheme 2 run above, without its G_out and with I_N written
  // "-18,5". Q2 must come out the same, 94139.66, now with a comma, which shows that the value was
  // read in full and not cut off at the separator.
  const ToolRun comma =
      RunCalc({"--scheme", "2", "G_full=10000", "Q_sens=36000", "Q_full=45000", "W_sum=5", "t_V=20",
               "phi_V=50", "P_bar=95000", "t_N=-20", "I_N=-18,5", "phi_O=95", "dt_work=7"},
              WithEnvironment(russian));
  ASSERT_EQ(comma.exit_code, 0) << comma.err;
  EXPECT_NE(comma.out.find("Q2=94139,66  кДж/ч,  или Q2=26170,8255 Вт \n"), std::string::npos)
      << comma.out;
  // No P_bar is given, and its 0 would be refused too; that the message is about I_N shows that
  // the texts are read as numbers before the pressure is checked.
  const ToolRun point = RunCalc({"--scheme", "2", "I_N=-18.5"}, WithEnvironment(russian));
  EXPECT_EQ(point.exit_code, 2);
  EXPECT_EQ(point.err,
            "'-18.5' is not a valid floating point value.\n"
            "Поле 9 (Iн): «-18.5» — не число; разделитель дробной части — «,»\n");
  // Half a pascal below the lower limit of 91000: near enough to test the limit, and with a
  // fraction so that the message has to write a separator.
  const ToolRun pressure = RunCalc({"--scheme", "2", "P_bar=90999,5"}, WithEnvironment(russian));
  // Compares the first line only, line break included. Without a line break, npos + 1 wraps to 0
  // and the empty text fails the comparison.
  EXPECT_EQ(pressure.err.substr(0, pressure.err.find('\n') + 1),
            "Барометрическое давление 90999,5 Па вне диапазона 91000…101325 Па.\n");
}

// Covers what is refused before any calculation: options that are unknown, repeated, contradictory
// or lacking a value, and inputs whose name is not known.
TEST(Single, CommandLineErrorsExitWithOne) {
  // Names are matched with their case, so T_V is unknown, and take one prefix at most. t_V and
  // cold.t_V are separate inputs: in the case that gives both, only the second cold.t_V is the
  // duplicate. Four of the messages list the input names, so a new input changes all four.
  struct Case {
    std::vector<std::string> arguments;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {{}, "airwash-calc: give --scheme N NAME=VALUE ..., --input FILE or --batch FILE; see --help\n"},
      {{"--scheme", "5"}, "airwash-calc: unknown scheme '5': the schemes are 1, 2, 3, 4 and all\n"},
      {{"--scheme"}, "airwash-calc: option '--scheme' needs a value; see --help\n"},
      {{"--scheme", "1", "--scheme", "2"}, "airwash-calc: option '--scheme' is given twice; see --help\n"},
      {{"--scheme", "1", "T_V=22"},
       "airwash-calc: 'T_V=22' is not NAME=VALUE, warm.NAME=VALUE or cold.NAME=VALUE with one of the inputs "
       "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
      {{"--scheme", "1", "t_V"},
       "airwash-calc: 't_V' is not NAME=VALUE, warm.NAME=VALUE or cold.NAME=VALUE with one of the inputs "
       "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
      {{"--scheme", "1", "t_V=22", "t_V=23"}, "airwash-calc: input t_V is given twice\n"},
      {{"--scheme", "1", "cold.t_V=22", "t_V=23", "cold.t_V=23"}, "airwash-calc: input cold.t_V is given twice\n"},
      {{"--scheme", "1", "summer.t_V=22"},
       "airwash-calc: 'summer.t_V=22' is not NAME=VALUE, warm.NAME=VALUE or cold.NAME=VALUE with one of the inputs "
       "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
      {{"--scheme", "1", "warm.cold.t_V=22"},
       "airwash-calc: 'warm.cold.t_V=22' is not NAME=VALUE, warm.NAME=VALUE or cold.NAME=VALUE with one of the inputs "
       "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n"},
      {{"--scheme", "1", "--sep", ";"}, "airwash-calc: --sep takes . or ,\n"},
      {{"--scheme", "1", "--batch", "-"}, "airwash-calc: give --scheme or --batch, not both\n"},
      {{"--batch", "-", "t_V=22"},
       "airwash-calc: batch mode takes its inputs from the file, not 't_V=22'\n"},
      {{"--verbose"}, "airwash-calc: unknown option '--verbose'; see --help\n"},
      {{"--help=yes"}, "airwash-calc: option '--help' takes no value; see --help\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const ToolRun run = RunCalc(c.arguments);
    EXPECT_EQ(run.exit_code, 1);
    // Messages go to standard error alone, so that a caller who redirects the page never finds an
    // error text in it.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// Looks for fragments only, so the wording around them may change, but the two ways of calling the
// tool and the --sep example must stay.
TEST(Single, HelpExplainsBothModes) {
  const ToolRun run = RunCalc({"--help"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("airwash-calc --scheme N"), std::string::npos);
  EXPECT_NE(run.out.find("airwash-calc --batch FILE"), std::string::npos);
  EXPECT_NE(run.out.find("--sep ,"), std::string::npos);
  // Its batch example runs as written.
  const ToolRun example =
      RunCalc({"--batch", "-"},
              WithInput("scheme,G_full,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work\n"
                        "1,10000,45000,5,22,55,99000,28,55,90,4\n"));
  // Ties the row run above to the one printed in the help: if the help's example changes, both
  // texts here must change with it.
  EXPECT_NE(run.out.find("1,10000,45000,5,22,55,99000,28,55,90,4"), std::string::npos);
  EXPECT_EQ(example.exit_code, 0);
}

}  // namespace
}  // namespace airwash::cli::test
