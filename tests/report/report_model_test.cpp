// The design report as data: what it says about the inputs, the method's conventions, the
// comparison, each scheme and the sign-off, read from the model every painter draws.
#include "report_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design.h"
#include "page.h"
#include "report_of.h"
#include "worked_examples.h"

namespace airwash::report {
namespace {

using testing_support::Inputs;

const std::vector<Scheme> kWinterPair = {Scheme::kOnceThroughWinter,
                                         Scheme::kFirstRecirculationWinter};
const std::vector<Scheme> kAll = {Scheme::kOnceThroughSummer, Scheme::kOnceThroughWinter,
                                  Scheme::kFirstRecirculationSummer,
                                  Scheme::kFirstRecirculationWinter};

// The document as lines of text: a heading or paragraph each, a table row each (its cells joined
// by " | "), a signature each.
std::vector<std::string> TextLines(const Document& doc) {
  std::vector<std::string> lines;
  auto row = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i == 0 ? "" : " | ") + cells[i];
    lines.push_back(line);
  };
  for (const Element& e : doc.elements) {
    switch (e.kind) {
      case Element::Kind::kHeading:
      case Element::Kind::kParagraph:
        lines.push_back(e.text);
        break;
      case Element::Kind::kTable: {
        std::vector<std::string> heads;
        for (const Column& c : e.table.columns) heads.push_back(c.head);
        row(heads);
        for (const auto& cells : e.table.rows) row(cells);
        break;
      }
      case Element::Kind::kPicture:
        lines.push_back("[" + e.drawing + "]");
        break;
      case Element::Kind::kDiagram:
        lines.push_back("[diagram " + std::to_string(e.scheme) + "]");
        break;
      case Element::Kind::kSignOff:
        for (const Signature& s : e.sign_off.signatures) row({s.role, s.name, s.date});
        lines.push_back("Организация | " + e.sign_off.organisation);
        break;
    }
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasPart(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The lines from the first that starts with `from` up to the one before the first after it that
// starts with `to`.
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
  auto begin = std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(from); });
  auto end = std::find_if(begin == lines.end() ? begin : begin + 1, lines.end(),
                          [&](const std::string& l) { return l.starts_with(to); });
  return {begin, end};
}

TEST(ReportNumbers, RoundHalfAwayFromZero) {
  struct Case {
    std::int64_t count;
    int decimals;
    const char* text;
  };
  // clang-format off
  const Case kCases[] = {
      {179999, 1, "18.0"},  {-179999, 1, "-18.0"}, {5000, 0, "1"},     {-5000, 0, "-1"},
      {4999, 0, "0"},       {-4999, 0, "0"},       {-400, 1, "0.0"},   {69428571, 0, "6943"},
      {12345, 4, "1.2345"}, {1050, 1, "0.1"},      {-1050, 1, "-0.1"}, {0, 1, "0.0"},
  };
  // clang-format on
  for (const Case& c : kCases) EXPECT_EQ(Rounded(Fixed4{c.count}, c.decimals, '.'), c.text);
  EXPECT_EQ(Rounded(Fixed4{179999}, 1, U'٫'), "18٫0");
  // kJ/h ÷ 3600: 180 kJ/h is 0.05 kW, rounded away from zero.
  EXPECT_EQ(Kilowatts(Fixed4{1800000}, '.'), "0.1");
  EXPECT_EQ(Kilowatts(Fixed4{-1800000}, ','), "-0,1");
  EXPECT_EQ(Kilowatts(Fixed4{1799999}, '.'), "0.0");
  EXPECT_EQ(Kilowatts(Fixed4{4483210000}, '.'), "124.5");  // 448321 kJ/h
}

TEST(ReportFindings, AreSentencesWithoutCodes) {
  EXPECT_EQ(FindingSentence("ПРЕДУПРЕЖДЕНИЕ phi_S>100: точка С лежит выше кривой φ = 100 % (φ = "
                            "104.2 %)"),
            "Точка С лежит выше кривой φ = 100 % (φ = 104.2 %).");
  EXPECT_EQ(FindingSentence("ПРЕДУПРЕЖДЕНИЕ Q1<0: расход тепла отрицателен."),
            "Расход тепла отрицателен.");
  EXPECT_EQ(FindingSentence("ёлка"), "Ёлка.");
}

// The header: the project's facts, the file's base name, a design changed since its file was
// saved said so.
TEST(ReportModel, HeaderNamesTheProjectAndAChangedDesign) {
  for (const bool changed : {false, true}) {
    ReportInput input =
        ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
    input.engineer = "Иванов И. И.";
    input.organisation = "ООО «Вентпроект»";
    input.changed_since_saved = changed;
    const std::vector<std::string> lines = TextLines(BuildReport(input));
    for (const char* fact : {"Проект: Зал заседаний, вариант 2", "Инженер: Иванов И. И.",
                             "Организация: ООО «Вентпроект»", "Дата: 01.02.2027"})
      EXPECT_TRUE(Has(lines, fact)) << fact;
    EXPECT_TRUE(HasPart(lines, "Программа: airwash "));
    EXPECT_EQ(Has(lines, "Файл проекта: zal.airwash"), !changed);
    EXPECT_EQ(HasPart(lines, "Файл проекта: zal.airwash — изменено после сохранения"), changed);
  }
}

TEST(ReportModel, InputsTableHasTheTwelveInputsWithLatinDegrees) {
  const Document doc = BuildReport(
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kOnceThroughWinter}));
  const std::vector<std::string> lines = TextLines(doc);
  EXPECT_TRUE(Has(lines, "№ | Параметр | Обозначение | Значение | Единица"));
  EXPECT_TRUE(Has(lines, "1 | Полная производительность кондиционера | Gполн | 10000 | кг/ч"));
  EXPECT_TRUE(Has(lines, "8 | Температура наружного воздуха | tн | -20 | °C"));
  EXPECT_TRUE(Has(lines, "9 | Энтальпия наружного воздуха | Iн | -18.5 | кДж/кг"));
  EXPECT_TRUE(Has(lines, "12 | Количество наружного воздуха | Gнар | 3000 | кг/ч"));
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("°С"), std::string::npos) << "Cyrillic С after the degree: " << line;
}

// Schemes calculated on their period's inputs get a column per period; schemes of one period on
// inputs of their own are named by their numbers.
TEST(ReportModel, SchemesWithTheirOwnInputsGetAColumnEach) {
  ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), kAll);
  Design design;
  design.inputs = input.inputs;
  design.SetOf(Period::kWarm, InputIndex("t_N"), Fixed4{280000});
  for (Outcome& o : input.schemes) o.inputs = InputsOf(design, *o.scheme);
  std::vector<std::string> lines = TextLines(BuildReport(input));
  EXPECT_TRUE(Has(lines, "№ | Параметр | Обозначение | Тёплый период | Холодный период | Единица"));
  EXPECT_TRUE(Has(lines, "8 | Температура наружного воздуха | tн | 28 | -20 | °C"));

  input.schemes[2].inputs->at(static_cast<std::size_t>(InputIndex("t_N"))) = Fixed4{300000};
  lines = TextLines(BuildReport(input));
  EXPECT_TRUE(
      Has(lines, "№ | Параметр | Обозначение | Схема 1 | Холодный период | Схема 3 | Единица"));
}

// Each scheme's points as engineers write them: t, I, d to 0.1, φ whole, letters Cyrillic with
// one prime; its duties in kW to 0.1, W to 0.1 kg/h, ε whole.
TEST(ReportModel, PointsAndDutiesAreRoundedAndLettersAreOneAlphabet) {
  const Document doc = BuildReport(
      ReportOf(testing_support::OnceThroughSummerExample(), {Scheme::kOnceThroughSummer}));
  const std::vector<std::string> lines = TextLines(doc);
  const std::vector<std::string> points = Between(lines, "Расчётные точки", "Основные величины");
  ASSERT_GE(points.size(), 6u);
  EXPECT_EQ(points[1], " | Н | О | П' | П | В");
  for (std::size_t r = 2; r < 6; ++r) {
    std::size_t at = points[r].find(" | ");
    while (at != std::string::npos) {
      const std::size_t next = points[r].find(" | ", at + 3);
      const std::string cell =
          points[r].substr(at + 3, next == std::string::npos ? next : next - at - 3);
      const std::size_t dot = cell.find('.');
      EXPECT_EQ(dot == std::string::npos ? 0 : cell.size() - dot - 1, r == 3 ? 0u : 1u)
          << points[r];
      at = next;
    }
  }
  // The worked example's page: Qохл = 220702 kJ/h, 220702 / 3600 = 61.306 kW; W = −24.428 kg/h;
  // ε = 9000 kJ/kg.
  EXPECT_TRUE(Has(lines, "Охлаждение в камере орошения Qохл, кВт | 61.3"));
  EXPECT_TRUE(Has(lines, "Влагообмен в камере орошения W, кг/ч | -24.4"));
  EXPECT_TRUE(Has(lines, "Угловой коэффициент луча ε, кДж/кг влаги | 9000"));
  // Outside the appendix no Latin point letter, no typographic prime, no upper-case result line.
  for (const std::string& line : Between(lines, "Расчёт центрального", "Приложение")) {
    EXPECT_EQ(line.find("’"), std::string::npos) << line;
    EXPECT_EQ(line.find(" K "), std::string::npos) << line;
    EXPECT_EQ(line.find("РАСХОД ТЕПЛА"), std::string::npos) << line;
  }
}

// The appendix keeps the method's page: its grid under the page's own letters and the five
// result lines, character for character.
TEST(ReportModel, AppendixHoldsTheMethodsPageVerbatim) {
  const ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), kWinterPair);
  const std::vector<std::string> lines = TextLines(BuildReport(input));
  const std::vector<std::string> appendix = Between(lines, "Приложение", "Подписи");
  for (const Outcome& o : input.schemes) {
    for (std::string_view line : o.texts.results.InOrder())
      EXPECT_TRUE(Has(appendix, std::string(line))) << line;
    for (std::size_t r = 0; r < kGridRowCount; ++r) {
      std::string row = kGridRows[r].head;
      for (const auto& column : o.texts.cells) row += " | " + column[r];
      EXPECT_TRUE(Has(appendix, row)) << row;
    }
  }
  EXPECT_TRUE(Has(appendix, " | Н | K | О | П | В"));  // page 2's Latin K, kept there
  EXPECT_TRUE(Has(appendix, kVariant1Panel.OneLine()));
}

// "Допущения методики": the room's φ reduced by k_bar, the winter supply difference worked out,
// the fan's degree in summer, and which pressure each point's φ takes.
TEST(ReportModel, ConventionsStateWhatChangedTheInputs) {
  const Inputs low = testing_support::With(testing_support::RecirculationWinterRunA(),
                                           {{"P_bar", "95000"}, {"phi_V", "55"}});
  const std::vector<std::string> lines = TextLines(BuildReport(ReportOf(low, kAll)));
  const std::vector<std::string> conventions =
      Between(lines, "Допущения методики", "Сравнение схем");
  const CalculationState s = testing_support::Calculated(Scheme::kOnceThroughSummer, low);
  EXPECT_TRUE(HasPart(conventions, "kбар = " + FormatFixed4(s.k_bar, '.')));
  EXPECT_TRUE(HasPart(conventions, "введено φв = 55 %, в расчёт и в таблицу точек взято φв = " +
                                       Rounded(s.phi_V, 2, '.') + " %"));
  EXPECT_NE(Rounded(s.phi_V, 2, '.'), "55.00");
  EXPECT_TRUE(HasPart(conventions, "Δtр = Qявн / (1.44 · Gполн) = 2.5 °C (введено 0 °C)"));
  EXPECT_TRUE(HasPart(conventions, "на 1 °C"));
  EXPECT_TRUE(Has(conventions, "схема 1: Н, П', П — при Pбар = 95000 Па; О, В — при 101325 Па;"));
  EXPECT_TRUE(Has(conventions, "схема 4: Н, С, К, О, П, В — при 101325 Па."));
  // Periods of their own pressure: the reduction stated for each.
  ReportInput periods = ReportOf(low, kAll);
  Design design;
  design.inputs = periods.inputs;
  design.SetOf(Period::kWarm, InputIndex("P_bar"), Fixed4{1013250000});
  for (Outcome& o : periods.schemes) {
    o.state = testing_support::Calculated(
        *o.scheme,
        testing_support::With(
            low, {{"P_bar", PeriodOf(*o.scheme) == Period::kWarm ? "101325" : "95000"}}));
    o.inputs = InputsOf(design, *o.scheme);
  }
  const std::vector<std::string> both = TextLines(BuildReport(periods));
  EXPECT_TRUE(HasPart(both,
                      "Тёплый период: Барометрическое давление Pбар = 101325 Па даёт "
                      "коэффициент kбар = 1."));
  EXPECT_TRUE(HasPart(both, "Холодный период: Барометрическое давление Pбар = 95000 Па"));
  // A winter report has no summer convention.
  const std::vector<std::string> winter = TextLines(BuildReport(ReportOf(low, kWinterPair)));
  EXPECT_FALSE(HasPart(winter, "на 1 °C"));
}

// All four schemes: compared within each season, with the difference in kW and per cent and one
// sentence; the seasons are not compared with each other.
TEST(ReportModel, ComparisonIsWithinASeasonWithDifferencesAndASentence) {
  const ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), kAll);
  const std::vector<std::string> lines = TextLines(BuildReport(input));
  EXPECT_TRUE(Has(lines, "Летние схемы: 1. Прямоточный (лето); 3. С 1-й рециркуляцией (лето)"));
  EXPECT_TRUE(Has(lines, "Зимние схемы: 2. Прямоточный (зима); 4. С 1-й рециркуляцией (зима)"));
  EXPECT_TRUE(Has(lines, "Величина | Схема 2 | Схема 4 | Разница 4 − 2 | Разница, %"));
  // 448321 and 49061 kJ/h: 124.5 and 13.6 kW, 110.9 kW less, 89 % less.
  EXPECT_TRUE(Has(lines, "Первый подогрев Q1, кВт | 124.5 | 13.6 | -110.9 | -89"));
  EXPECT_TRUE(Has(lines, "Второй подогрев Q2, кВт | 24.1 | 24.1 | 0.0 | 0"));
  EXPECT_TRUE(Has(lines, "Охлаждение в камере орошения Qохл, кВт | 0.0 | 0.0 | 0.0 | —"));
  // (448321 + 86638) − (49061 + 86638) = 399260 kJ/h = 110.9 kW, 74.6 % of 534959.
  EXPECT_TRUE(
      Has(lines, "Схема 4 требует на нагрев (Q1 + Q2) на 110.9 кВт (75 %) меньше, чем схема 2."));
  EXPECT_TRUE(HasPart(lines, "на охлаждение (Qохл)"));

  // One scheme of each season: nothing to compare.
  const std::vector<std::string> apart = TextLines(BuildReport(
      ReportOf(testing_support::RecirculationWinterRunA(),
               {Scheme::kFirstRecirculationSummer, Scheme::kFirstRecirculationWinter})));
  EXPECT_FALSE(HasPart(apart, "Сравнение схем"));
}

// A stopped scheme: said at the top with what stopped, its section says why and which input to
// look at, its duties are "—", no sign-off.
TEST(ReportModel, StoppedSchemeIsStatedAndTheReportIsNotSigned) {
  ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), kWinterPair);
  input.schemes[0].fault = Fault(kDivisionByZero);
  input.schemes[0].stopped_step = CalculationStep::kWorkingDifference;
  input.schemes[0].stopped_inputs = {0, 1};
  const Document doc = BuildReport(input);
  const std::vector<std::string> lines = TextLines(doc);
  EXPECT_TRUE(doc.stopped);
  ASSERT_GE(lines.size(), 10u);
  const auto stated =
      std::find(lines.begin(), lines.end(),
                "Расчёт схемы 2 остановлен: Floating point division by zero. Деление на ноль при "
                "расчёте рабочего перепада температур Δtр из явных теплопоступлений. Отчёт не "
                "подписывается.");
  const auto inputs = std::find(lines.begin(), lines.end(), "Исходные данные");
  EXPECT_LT(stated, inputs);
  EXPECT_TRUE(Has(lines, "Расчёт остановлен: Floating point division by zero."));
  EXPECT_TRUE(Has(lines,
                  "Деление на ноль при расчёте рабочего перепада температур Δtр из явных "
                  "теплопоступлений."));
  EXPECT_TRUE(Has(lines, "Первый подогрев Q1, кВт | — | 13.6 | — | —"));
  EXPECT_FALSE(HasPart(lines, "Разработал"));
  EXPECT_FALSE(HasPart(lines, "Подписи"));
}

TEST(ReportModel, SignOffHasTheRolesOfADesignDocument) {
  ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
  input.engineer = "Петров П. П.";
  input.organisation = "ООО «Вентпроект»";
  const std::vector<std::string> lines = TextLines(BuildReport(input));
  const std::vector<std::string> last = Between(lines, "Подписи", "\x01");
  const std::vector<std::string> expected = {
      "Подписи",        "Разработал | Петров П. П. | 01.02.2027",
      "Проверил |  | ", "Н. контр. |  | ",
      "Утвердил |  | ", "Организация | ООО «Вентпроект»"};
  EXPECT_EQ(last, expected);
}

// Findings stand as sentences under their scheme: a summer scheme fed winter air says what is
// wrong with it, with no code in the text.
TEST(ReportModel, FindingsAreSentencesUnderTheirScheme) {
  const ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kOnceThroughSummer});
  const std::vector<std::string> lines = TextLines(BuildReport(input));
  const std::vector<std::string> findings = Between(lines, "Проверка правдоподобия", "[diagram");
  ASSERT_EQ(findings.size(), input.schemes[0].texts.findings.size() + 1);
  for (std::size_t i = 1; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i], FindingSentence(input.schemes[0].texts.findings[i - 1]));
    EXPECT_EQ(findings[i].find("ПРЕДУПРЕЖДЕНИЕ"), std::string::npos);
    EXPECT_EQ(findings[i].find("Q_cool<0"), std::string::npos);
  }
  EXPECT_TRUE(Has(lines, "Охлаждение в камере орошения Qохл, кВт | -129.6"));  // -466447 kJ/h
  const std::vector<std::string> quiet = TextLines(BuildReport(
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter})));
  EXPECT_TRUE(Has(quiet, "Замечаний нет."));
}

TEST(ReportModel, NumbersUseTheSeparatorAsked) {
  const std::vector<std::string> lines = TextLines(BuildReport(ReportOf(
      testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter}, ',')));
  EXPECT_TRUE(Has(lines, "9 | Энтальпия наружного воздуха | Iн | -18,5 | кДж/кг"));
  EXPECT_TRUE(Has(lines, "Первый подогрев Q1, кВт | 13,6"));
  EXPECT_TRUE(HasPart(lines, "Q1=49061  кДж/ч, или Q1=13638,958 Вт"));
}

// Asked for, each point's φ by ASHRAE stands under the method's, with their difference and the
// design's pressure it is taken at, and a note on what it means; not asked for, none of it.
TEST(ReportModel, StandardHumidityStandsBesideTheMethodsWhenAskedFor) {
  const Inputs cold = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                       {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                       {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                       {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  const char* const rows[] = {"φ по ASHRAE, % | 94 | 2 | 88 | 52 | 47",
                              "Δφ, п. п. | 76.5 | 0.0 | -1.7 | -1.2 | -2.0",
                              "P для φ, Па | 99000 | 99000 | 99000 | 99000 | 99000"};
  for (const CompareWithStandard compare : {CompareWithStandard::kNo, CompareWithStandard::kYes}) {
    const bool asked = compare == CompareWithStandard::kYes;
    SCOPED_TRACE(asked);
    const std::vector<std::string> lines =
        TextLines(BuildReport(ReportOf(cold, {Scheme::kOnceThroughWinter}, '.', compare)));
    EXPECT_TRUE(Has(lines, "φ, % | 17 | 2 | 90 | 53 | 49"));
    for (const char* row : rows) EXPECT_EQ(Has(lines, row), asked) << row;
    EXPECT_EQ(HasPart(lines, "φ по ASHRAE — относительная влажность"), asked);
    EXPECT_EQ(HasPart(lines, "По ASHRAE φ в точке Н = 93.9826 %"), asked);
  }
}

}  // namespace
}  // namespace airwash::report
