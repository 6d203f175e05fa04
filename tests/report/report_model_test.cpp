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

// Schemes calculated on their period's inputs get a column per period, and each scheme's heading
// names its period; schemes of one period on inputs of their own are named by their numbers.
TEST(ReportModel, SchemesWithTheirOwnInputsGetAColumnEach) {
  ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), kAll);
  Design design;
  design.inputs = input.inputs;
  design.SetOf(Period::kWarm, InputIndex("t_N"), Fixed4{280000});
  for (Outcome& o : input.schemes) o.inputs = InputsOf(design, *o.scheme);
  std::vector<std::string> lines = TextLines(BuildReport(input));
  EXPECT_TRUE(Has(lines, "№ | Параметр | Обозначение | Тёплый период | Холодный период | Единица"));
  EXPECT_TRUE(Has(lines, "8 | Температура наружного воздуха | tн | 28 | -20 | °C"));
  for (const char* heading : {"Схема 1. Прямоточный (лето) — тёплый период",
                              "Схема 2. Прямоточный (зима) — холодный период",
                              "Схема 3. С 1-й рециркуляцией (лето) — тёплый период",
                              "Схема 4. С 1-й рециркуляцией (зима) — холодный период"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), heading), 2) << heading;  // and appendix

  input.schemes[2].inputs->at(static_cast<std::size_t>(InputIndex("t_N"))) = Fixed4{300000};
  lines = TextLines(BuildReport(input));
  EXPECT_TRUE(
      Has(lines, "№ | Параметр | Обозначение | Схема 1 | Холодный период | Схема 3 | Единица"));
  EXPECT_TRUE(Has(lines, "Схема 1. Прямоточный (лето)"));
  EXPECT_TRUE(Has(lines, "Схема 4. С 1-й рециркуляцией (зима) — холодный период"));

  // One period's schemes alone: one column, no period named.
  input.schemes = {input.schemes[1], input.schemes[3]};
  lines = TextLines(BuildReport(input));
  EXPECT_TRUE(Has(lines, "№ | Параметр | Обозначение | Значение | Единица"));
  EXPECT_TRUE(Has(lines, "Схема 2. Прямоточный (зима)"));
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

// The report of the schemes' calculations as a front end makes it: each calculated from its inputs
// on `basis`, stopped where it stops.
ReportInput CalculatedReport(const Inputs& inputs, const std::vector<Scheme>& schemes,
                             CompareWithStandard compare, Basis basis = Basis::kMethod) {
  ReportInput r = ReportOf(testing_support::OnceThroughSummerExample(), {});
  r.inputs = InputValues(inputs);
  for (Scheme scheme : schemes)
    r.schemes.push_back(
        CalculateOutcome(InputsFromValues(r.inputs), scheme, '.', {}, compare, basis));
  return r;
}

// With "по ASHRAE" each scheme's section holds the same scheme by the standard at P_bar: its
// points, and Q1, Q2, Qохл and W by both bases in kW = kJ/h ÷ 3600 with the standard's departure
// in kW and per cent of the method's; the duties by the method are those of the section above.
TEST(ReportModel, StandardBesideTheMethodHasItsPointsAndTheDutiesByBothBases) {
  struct Case {
    Scheme scheme;
    const Inputs& inputs;
    const char* heading;
    std::vector<std::string> rows;
  };
  // clang-format off
  const Case kCases[] = {
      {Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample(),
       "Расчёт по ASHRAE при Pбар = 99000 Па",
       {"I, кДж/кг | 55.0 | 35.0 | 39.0 | 40.0 | 45.7",
        "Первый подогрев Q1, кВт | 0.0 | 0.0 | 0.0 | —",
        "Второй подогрев Q2, кВт | 12.9 | 11.1 | -1.8 | -13.9",
        // 10000 kg/h · (55.0 − 35.0) kJ/kg ÷ 3600
        "Охлаждение в камере орошения Qохл, кВт | 61.3 | 55.6 | -5.7 | -9.4",
        "Влагообмен в камере орошения W, кг/ч | -24.4 | -18.7 | +5.7 | +23.5"}},
      {Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunB(),
       "Расчёт по ASHRAE при Pбар = 95000 Па",
       {"t, °C | -20.0 | 25.3 | 8.9 | 16.5 | 20.0",
        "Первый подогрев Q1, кВт | 118.4 | 126.7 | +8.2 | +7.0",
        "Второй подогрев Q2, кВт | 26.1 | 21.3 | -4.8 | -18.5",
        "Охлаждение в камере орошения Qохл, кВт | 0.0 | 0.0 | 0.0 | —",
        "Влагообмен в камере орошения W, кг/ч | 56.6 | 65.4 | +8.7 | +15.4"}},
      {Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunB(),
       "Расчёт по ASHRAE при Pбар = 95000 Па",
       {"d, г/кг | 11.7 | 10.5 | 8.8 | 8.8 | 8.8 | 9.7 | 9.7",
        "Второй подогрев Q2, кВт | 9.1 | 6.2 | -3.0 | -32.4",
        "Охлаждение в камере орошения Qохл, кВт | 55.0 | 48.3 | -6.7 | -12.1",
        "Влагообмен в камере орошения W, кг/ч | -21.7 | -16.2 | +5.5 | +25.2"}},
      // Heater variant 2 by both: К at the outdoor air's moisture.
      {Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunB(),
       "Расчёт по ASHRAE при Pбар = 97500 Па",
       {"d, г/кг | 0.7 | 4.9 | 0.7 | 8.5 | 8.5 | 9.1",
        "Вариант 2: рециркуляционный воздух подмешивается после секции первого подогрева.",
        "Первый подогрев Q1, кВт | 55.5 | 58.6 | +3.1 | +5.6",
        "Второй подогрев Q2, кВт | 17.3 | 13.2 | -4.2 | -24.1",
        "Влагообмен в камере орошения W, кг/ч | 34.2 | 36.6 | +2.4 | +6.9"}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    for (const CompareWithStandard compare :
         {CompareWithStandard::kNo, CompareWithStandard::kYes}) {
      const std::vector<std::string> lines =
          TextLines(BuildReport(ReportOf(c.inputs, {c.scheme}, '.', compare)));
      const std::vector<std::string> section =
          Between(lines, "Основные величины", "Проверка правдоподобия");
      if (compare == CompareWithStandard::kNo) {
        EXPECT_FALSE(HasPart(lines, "Расчёт по ASHRAE")) << c.heading;
        continue;
      }
      const std::vector<std::string> beside = Between(section, c.heading, "\x01");
      ASSERT_FALSE(beside.empty()) << c.heading;
      EXPECT_TRUE(Has(beside,
                      "Величина | По методике | По ASHRAE | Разница ASHRAE − методика | "
                      "Разница, %"));
      for (const std::string& row : c.rows) EXPECT_TRUE(Has(beside, row)) << row;
      // The method's column is the method's duty as the scheme's section states it.
      for (const std::string& row : beside) {
        const std::size_t second = row.find(" | ", row.find(" | ") + 3);
        if (row.find(", кВт | ") == std::string::npos && row.find(", кг/ч | ") == std::string::npos)
          continue;
        EXPECT_TRUE(Has(section, row.substr(0, second))) << row;
      }
    }
  }
}

// Where the standard refuses the inputs its refusal is said instead of its figures; where the
// method stops, the standard's figures stand alone beside the stopped section.
TEST(ReportModel, StandardBesideStatesItsRefusalOrStandsAlone) {
  const Inputs cold = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                       {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                       {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                       {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  struct Case {
    Inputs inputs;
    std::vector<std::string> lines;  // in the scheme's section
    std::vector<std::string> absent;
  };
  const Case kCases[] = {
      // Colder than the standard's range; the method calculates.
      {testing_support::With(cold, {{"t_N", "-61"}, {"I_N", "-61.3"}}),
       {"Расчёт по ASHRAE при Pбар = 99000 Па",
        "По ASHRAE схема не рассчитывается: Температура наружного воздуха tн -61 °C вне "
        "диапазона -60…60 °C расчёта по ASHRAE."},
       {"Величина | По методике | По ASHRAE | Разница ASHRAE − методика | Разница, %"}},
      // Below the method's barometric table; the standard calculates alone.
      {testing_support::With(cold, {{"P_bar", "85000"}}),
       {"Расчёт остановлен: Барометрическое давление 85000 Па вне диапазона 91000…101325 Па.",
        "Расчёт по ASHRAE при Pбар = 85000 Па", "d, г/кг | 0.3 | 0.3 | 8.1 | 8.1 | 8.7",
        "Первый подогрев Q1, кВт | — | 154.7 | — | —",
        "Влагообмен в камере орошения W, кг/ч | — | 77.7 | — | —"},
       {"По ASHRAE схема не рассчитывается"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines.front());
    const std::vector<std::string> lines =
        Between(TextLines(BuildReport(CalculatedReport(c.inputs, {Scheme::kOnceThroughWinter},
                                                       CompareWithStandard::kYes))),
                "Схема 2. ", "\x01");
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(lines, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(HasPart(lines, line)) << line;
  }
}

// A report of the standard basis says so at the top, states the standard's conventions instead
// of the method's, names the method's refusal under the scheme it concerns and heads its appendix
// by the standard; a report of the method says nothing of a basis.
TEST(ReportModel, StandardBasisReportSaysWhichRelationsItsFiguresTake) {
  const Inputs below_the_table =
      testing_support::With(testing_support::RecirculationWinterRunB(), {{"P_bar", "85000"}});
  struct Case {
    Inputs inputs;
    Basis basis;
    std::vector<std::string> parts;
    std::vector<std::string> absent;
  };
  const Case kCases[] = {
      {below_the_table,
       Basis::kStandard,
       {"Основа расчёта: по ASHRAE — формулы Хайланда — Векслера", "Допущения расчёта по ASHRAE",
        "Барометрическое давление Pбар = 85000 Па берётся как есть, без коэффициента kбар; "
        "относительная влажность в помещении φв = 60 % — как введена.",
        "d = 621.945 · pп / (Pбар − pп) г/кг",
        "Δtр = Qявн / (Gполн · (1.006 + 1.86 · dп / 1000)) = 3.5 °C (введено 0 °C)",
        "По методике не рассчитывается: Барометрическое давление 85000 Па вне диапазона "
        "91000…101325 Па. Показан расчёт по ASHRAE.",
        "Приложение. Расчёт по ASHRAE",
        "Δtр = Qявн/(Gполн·(1.006 + 1.86·dп/1000)) = 3.5143 °C: по явным теплопоступлениям"},
       {"kбар =", "1.44", "при 101325 Па", "Допущения методики", "Приложение. Расчёт по методике",
        "Расчёт остановлен"}},
      {testing_support::RecirculationWinterRunB(),
       Basis::kStandard,
       {"Основа расчёта: по ASHRAE", "Допущения расчёта по ASHRAE"},
       {"По методике не рассчитывается", "kбар ="}},
      {testing_support::RecirculationWinterRunB(),
       Basis::kMethod,
       {"Допущения методики", "даёт коэффициент kбар = ", "Приложение. Расчёт по методике"},
       {"Основа расчёта", "ASHRAE"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.parts.front());
    const ReportInput input =
        CalculatedReport(c.inputs, kWinterPair, CompareWithStandard::kNo, c.basis);
    const std::vector<std::string> lines = TextLines(BuildReport(input));
    for (const std::string& part : c.parts) EXPECT_TRUE(HasPart(lines, part)) << part;
    for (const std::string& part : c.absent) EXPECT_FALSE(HasPart(lines, part)) << part;
  }
}

}  // namespace
}  // namespace airwash::report
