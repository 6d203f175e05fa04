// The page model: each page's points in order with the letters exactly as the page prints them,
// its caption, print title and cell rule; the heater-variant texts; what a filled page holds.
#include "page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plausibility.h"
#include "worked_examples.h"

namespace airwash {
namespace {

using namespace testing_support;

struct PageCase {
  Scheme scheme;
  const char* caption;
  const char* print_title;
  CellRule cell_rule;
  std::vector<std::string> letters;  // left to right, as the labels print them
  std::vector<std::string> points;   // the points under them
};

// Page 2's "K" is Latin, page 1's prime typographic, page 3's plain; "В " and "В' " keep the
// blank their labels end in.
const PageCase kPageCases[] = {
    {Scheme::kOnceThroughSummer,
     "Прямоточный (лето)",
     "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Летний период) :",
     CellRule::kFloat15,
     {"Н", "О", "П’", "П", "В "},
     {"N", "O", "P1", "P", "V"}},
    {Scheme::kOnceThroughWinter,
     "Прямоточный (зима)",
     "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Зимний период) :",
     CellRule::kFixed4,
     {"Н", "K", "О", "П", "В "},
     {"N", "K", "O", "P", "V"}},
    {Scheme::kFirstRecirculationSummer,
     "С 1-й рециркуляцией (лето)",
     "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Летний период) :",
     CellRule::kFixed4,
     {"Н", "С", "О", "П'", "П", "В", "В' "},
     {"N", "S", "O", "P1", "P", "V", "V1"}},
    {Scheme::kFirstRecirculationWinter,
     "С 1-й рециркуляцией (зима)",
     "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Зимний период) :",
     CellRule::kFixed4,
     {"Н", "С", "К", "О", "П", "В"},
     {"N", "S", "K", "O", "P", "V"}},
};

TEST(Page, EachPageAsItPrintsItself) {
  ASSERT_EQ(kPages.size(), std::size(kPageCases));
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const PageCase& c = kPageCases[i];
    SCOPED_TRACE(c.caption);
    const Page& page = PageOf(c.scheme);
    EXPECT_EQ(&page, &kPages[i]) << "the tabs stand in the schemes' order";
    EXPECT_EQ(PageIndex(c.scheme), i);
    EXPECT_STREQ(page.caption, c.caption);
    EXPECT_STREQ(page.print_title, c.print_title);
    EXPECT_EQ(page.cell_rule, c.cell_rule);
    std::vector<std::string> letters, points;
    for (const PagePoint& p : page.points) {
      letters.push_back(p.letter);
      points.push_back(p.point->name);
    }
    EXPECT_EQ(letters, c.letters);
    EXPECT_EQ(points, c.points);
  }
}

TEST(Page, VariantPanelsAndTheirOneLineText) {
  const struct {
    const VariantPanel& panel;
    std::array<std::string, 6> lines;
    std::string one_line;
    // clang-format off
  } cases[] = {
      {kVariant1Panel,
       {"ВАРИАНТ 1", "C подмешиванием", "воздуха", " ПЕРЕД", "секцией первого", "подогрева"},
       "ВАРИАНТ 1: C подмешиванием воздуха ПЕРЕД секцией первого подогрева"},
      {kVariant2Panel,
       {" ВАРИАНТ 2", "C подмешиванием", " воздуха", " ПОСЛЕ", "секции  первого", "подогрева"},
       "ВАРИАНТ 2: C подмешиванием воздуха ПОСЛЕ секции первого подогрева"},
  };
  // clang-format on
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.panel.lines[i], c.lines[i]);
    EXPECT_EQ(c.panel.OneLine(), c.one_line);
  }
}

// Page 1 writes 15 significant digits where the exact text has more; the others the exact text.
TEST(FillPage, CellsFollowThePagesRule) {
  CalculationState s;
  s.t_N = Fixed4{1234567890123456789};
  s.d_V = Fixed4{255000};
  const PageTexts summer = FillPage(s, Scheme::kOnceThroughSummer, ',');
  const PageTexts winter = FillPage(s, Scheme::kOnceThroughWinter, ',');
  EXPECT_EQ(summer.cells[0][0], "123456789012346");
  EXPECT_EQ(winter.cells[0][0], "123456789012345,6789");
  EXPECT_EQ(summer.cells[4][3], "25,5");
  EXPECT_EQ(winter.cells[4][3], "25,5");
  EXPECT_EQ(summer.cells[1][1], "0");
  EXPECT_EQ(summer.page, &kPages[0]);
}

TEST(FillPage, VariantOnlyOnTheWinterRecirculationPageOnceChosen) {
  const CalculationState variant1 =
      Calculated(Scheme::kFirstRecirculationWinter, RecirculationWinterRunA());
  const CalculationState variant2 =
      Calculated(Scheme::kFirstRecirculationWinter, RecirculationWinterRunB());
  EXPECT_EQ(FillPage(variant1, Scheme::kFirstRecirculationWinter, '.').variant, &kVariant1Panel);
  EXPECT_EQ(FillPage(variant2, Scheme::kFirstRecirculationWinter, '.').variant, &kVariant2Panel);
  EXPECT_EQ(FillPage(variant1, Scheme::kFirstRecirculationSummer, '.').variant, nullptr);
  EXPECT_EQ(FillPage(CalculationState{}, Scheme::kFirstRecirculationWinter, '.').variant, nullptr);
}

// The result lines top to bottom (Q_cool the fourth, as the window stands them) and the findings,
// written out.
TEST(FillPage, ResultLinesAndFindingsOfTheState) {
  const Inputs inputs = With(OnceThroughSummerExample(), {{"I_N", "100"}});
  const CalculationState s = Calculated(Scheme::kOnceThroughSummer, inputs);
  const PageTexts page = FillPage(s, Scheme::kOnceThroughSummer, ',');
  const std::array<std::string_view, 5> expected = {
      "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ",
      "     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=46303,92  кДж/ч,  или Q2=12872,4898 Вт ",
      "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=-200,939  кг/ч",
      "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=670702  кДж/ч, или Qохл=186455,156 Вт ",
      "     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  9000  кДж/кг влаги",
  };
  EXPECT_EQ(page.results.InOrder(), expected);
  EXPECT_EQ(page.results.Q_cool, expected[3]);
  EXPECT_EQ(page.findings,
            (std::vector<std::string>{
                "ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 114,9092 %)",
                "ПРЕДУПРЕЖДЕНИЕ G_balance: расход воздуха не согласован с полными "
                "теплопоступлениями: при Iв − Iп = 5,6793 кДж/кг их снимает G = Qполн/(Iв − Iп) "
                "= 7923,5 кг/ч, задано Gполн = 10000 кг/ч (+26,2 %)"}));
}

// With no page showing the window stores the inputs and k_bar and runs no scheme.
TEST(Calculate, NoSchemeStopsAfterTheBarometricFactor) {
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = TextsOf(OnceThroughSummerExample(), storage);
  CalculationState s;
  Calculate(s, std::nullopt, texts, '.');
  const CalculationState full = Calculated(Scheme::kOnceThroughSummer, OnceThroughSummerExample());
  EXPECT_EQ(s.P_bar, full.P_bar);
  EXPECT_EQ(s.dt_work, full.dt_work);
  EXPECT_EQ(s.k_bar, full.k_bar);
  EXPECT_NE(s.k_bar, Fixed4{});
  EXPECT_EQ(s.t_P, Fixed4{});
  EXPECT_EQ(s.Q2, Fixed4{});
}

}  // namespace
}  // namespace airwash
