// The design report, read back from the PDF with pdftotext: what it says about the inputs and
// each scheme must be what the page and the tool say, and its pages are numbered "стр. N из M".
#include "report.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "page.h"
#include "plausibility.h"
#include "single.h"
#include "tool_run.h"
#include "worked_examples.h"

namespace airwash::report {
namespace {

using testing_support::Inputs;
using testing_support::RunProgram;

// `text` with every run of blanks made one space and none at either end.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\f';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The PDF's text as pdftotext lays it out, one collapsed line per line.
std::vector<std::string> PdfLines(const QString& path) {
  std::vector<std::string> lines;
  std::istringstream in(RunProgram("pdftotext", {"-layout", path.toStdString(), "-"}).out);
  for (std::string line; std::getline(in, line);) lines.push_back(Collapsed(line));
  return lines;
}

int PageCount(const QString& path) {
  std::istringstream in(RunProgram("pdfinfo", {path.toStdString()}).out);
  int pages = -1;
  for (std::string line; std::getline(in, line);) std::sscanf(line.c_str(), "Pages: %d", &pages);
  return pages;
}

bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& start,
             const std::string& end) {
  for (const std::string& line : lines)
    if (line.starts_with(start) && line.ends_with(end)) return true;
  return false;
}

std::array<Fixed4, kInputCount> InputValues(const Inputs& inputs) {
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = testing_support::TextsOf(inputs, storage);
  std::array<Fixed4, kInputCount> values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ParseFixed4(texts[i], '.');
  return values;
}

ReportInput ReportOf(const Inputs& inputs, const std::vector<Scheme>& schemes) {
  ReportInput r;
  r.inputs = InputValues(inputs);
  for (Scheme scheme : schemes)
    r.schemes.push_back({scheme, testing_support::Calculated(scheme, inputs), {}});
  r.title = "Зал заседаний, вариант 2";
  r.file_name = "/home/engineer/zal.airwash";
  r.date = "01.02.2027";
  return r;
}

struct Written {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("report.pdf"));
  std::vector<std::string> lines;
};

void Write(const ReportInput& input, Written& w) {
  const Status s = WriteReport(input, w.path);
  ASSERT_TRUE(s.ok()) << s.message();
  w.lines = PdfLines(w.path);
}

// Every line the tool prints for the scheme (caption, points under their letters, heater
// variant, result lines, findings) stands in the report as a line of its own or inside one.
void ExpectPageOfScheme(const std::vector<std::string>& lines, const CalculationState& s,
                        Scheme scheme) {
  std::istringstream page(cli::FormatPage(s, scheme, '.'));
  for (std::string line; std::getline(page, line);) {
    if (Collapsed(line).empty()) continue;
    EXPECT_TRUE(HasLineContaining(lines, Collapsed(line))) << "missing: " << line;
  }
}

struct Example {
  const char* name;
  Scheme scheme;
  const Inputs& (*inputs)();
  friend void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }
};
const Example kExamples[] = {
    {"OnceThroughSummer", Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample},
    {"OnceThroughWinterRunA", Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunA},
    {"OnceThroughWinterRunB", Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunB},
    {"RecirculationSummerRunA", Scheme::kFirstRecirculationSummer,
     testing_support::RecirculationSummerRunA},
    {"RecirculationSummerRunB", Scheme::kFirstRecirculationSummer,
     testing_support::RecirculationSummerRunB},
    {"RecirculationWinterRunA", Scheme::kFirstRecirculationWinter,
     testing_support::RecirculationWinterRunA},
    {"RecirculationWinterRunB", Scheme::kFirstRecirculationWinter,
     testing_support::RecirculationWinterRunB},
};

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, ReportShowsThePageOfItsScheme) {
  const Example& e = GetParam();
  const ReportInput input = ReportOf(e.inputs(), {e.scheme});
  Written w;
  Write(input, w);
  ExpectPageOfScheme(w.lines, input.schemes[0].state, e.scheme);
  EXPECT_TRUE(HasLineContaining(w.lines, "Схема " + std::to_string(static_cast<int>(e.scheme)) +
                                             ". " + PageOf(e.scheme).caption));
  // One scheme: no comparison; its page and its diagram.
  EXPECT_FALSE(HasLineContaining(w.lines, "Сравнение схем"));
  EXPECT_EQ(PageCount(w.path), 3);
}

INSTANTIATE_TEST_SUITE_P(Report, WorkedExample, testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// The inputs table: each input's meaning, symbol, value and unit as the window's caption and
// symbol name them.
TEST(Report, ListsTheTwelveInputsWithCaptionsSymbolsAndUnits) {
  struct Row {
    const char* meaning;
    const char* symbol_value_unit;
  };
  const Row kRows[] = {
      {"Полная производительность кондиционера", "Gполн 10000 кг/ч"},
      {"Суммарные явные теплопоступления", "Qявн 36000 кДж/ч"},
      {"Суммарные полные теплопоступления", "Qполн 45000 кДж/ч"},
      {"Суммарные влаговыделения", "ΣW 5 кг/ч"},
      {"Температура в помещении", "tв 20 °С"},
      {"Относительная влажность воздуха в помещении", "φв 50 %"},
      {"Барометрическое давление", "Pбар 101325 Па"},
      {"Температура наружного воздуха", "tн -20 °С"},
      {"Энтальпия наружного воздуха", "Iн -18.5 кДж/кг"},
      {"Относительная влажность воздуха после камеры", "φо 95 %"},  // "орошения" below
      {"Рабочий перепад температур в помещении", "Δtр 0 °С"},
      {"Количество наружного воздуха", "Gнар 3000 кг/ч"},
  };
  Written w;
  Write(ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter}),
        w);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    EXPECT_TRUE(HasLineContaining(w.lines, kRows[i].meaning)) << i + 1;
    // Row 10's meaning takes two lines; its number stands level with its value.
    EXPECT_TRUE(HasLine(w.lines, std::to_string(i + 1) + " ", kRows[i].symbol_value_unit)) << i + 1;
  }
  for (const char* fact :
       {"Проект: Зал заседаний, вариант 2", "Файл проекта: /home/engineer/zal.airwash",
        "Дата: 01.02.2027", "Программа: airwash "})
    EXPECT_TRUE(HasLineContaining(w.lines, fact)) << fact;
}

// Page 4's run A through all four schemes: the duties side by side, then each scheme's pages,
// every page numbered.
TEST(Report, AllFourSchemesCompareTheirDutiesFirst) {
  const std::vector<Scheme> all = {Scheme::kOnceThroughSummer, Scheme::kOnceThroughWinter,
                                   Scheme::kFirstRecirculationSummer,
                                   Scheme::kFirstRecirculationWinter};
  const ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), all);
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Сравнение схем"));
  // The values of each duty in scheme order on one line.
  for (Fixed4 CalculationState::*duty :
       {&CalculationState::Q1, &CalculationState::Q2, &CalculationState::Q_cool,
        &CalculationState::W_chamber, &CalculationState::eps}) {
    std::string row;
    for (const SchemeReport& r : input.schemes) row += " " + FormatFixed4(r.state.*duty, '.');
    EXPECT_TRUE(HasLineContaining(w.lines, row.substr(1))) << row;
  }
  EXPECT_TRUE(HasLineContaining(w.lines, "0 448321 0 49061"));  // Q1 of the four, written out
  for (const SchemeReport& r : input.schemes) ExpectPageOfScheme(w.lines, r.state, r.scheme);

  const int pages = PageCount(w.path);
  EXPECT_EQ(pages, 9);  // the inputs and the comparison, then two pages per scheme
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(HasLineContaining(w.lines,
                                  "стр. " + std::to_string(page) + " из " + std::to_string(pages)));
}

TEST(Report, SchemeThatFaultedShowsItsFaultAndNoDuties) {
  ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(),
                               {Scheme::kOnceThroughSummer, Scheme::kFirstRecirculationWinter});
  input.schemes[0].fault = "Floating point division by zero.";
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Расчёт остановлен: Floating point division by zero."));
  EXPECT_TRUE(HasLineContaining(w.lines, "— 49061"));  // Q1: none for the faulted scheme
  ExpectPageOfScheme(w.lines, input.schemes[1].state, input.schemes[1].scheme);
}

TEST(Report, FindingsStandUnderTheirScheme) {
  const Inputs more_outdoor_air =
      testing_support::With(testing_support::RecirculationWinterRunA(), {{"G_out", "12000"}});
  const ReportInput input = ReportOf(more_outdoor_air, {Scheme::kFirstRecirculationWinter});
  ASSERT_FALSE(
      CheckPlausibility(input.schemes[0].state, Scheme::kFirstRecirculationWinter).empty());
  Written w;
  Write(input, w);
  ExpectPageOfScheme(w.lines, input.schemes[0].state, Scheme::kFirstRecirculationWinter);
  EXPECT_FALSE(HasLineContaining(w.lines, "Замечаний нет."));
}

// A summer scheme fed with winter air: the report says what is wrong with it, line by line,
// where it said "Замечаний нет." before.
TEST(Report, SummerSchemeWithWinterAirIsNotPassedOver) {
  const ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kOnceThroughSummer});
  Written w;
  Write(input, w);
  ExpectPageOfScheme(w.lines, input.schemes[0].state, Scheme::kOnceThroughSummer);
  EXPECT_FALSE(HasLineContaining(w.lines, "Замечаний нет."));
  for (const char* code : {"ПРЕДУПРЕЖДЕНИЕ Q_cool<0", "ПРЕДУПРЕЖДЕНИЕ dt_work=0",
                           "ПРЕДУПРЕЖДЕНИЕ t_N<t_V"})
    EXPECT_TRUE(HasLineContaining(w.lines, code)) << code;
}

TEST(Report, NumbersUseTheSeparatorAsked) {
  ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
  input.separator = ',';
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Iн -18,5 кДж/кг"));
  EXPECT_TRUE(HasLineContaining(w.lines, "Q1=49061 кДж/ч, или Q1=13638,958 Вт"));
}

}  // namespace
}  // namespace airwash::report

int main(int argc, char** argv) {
  // Painting needs a QGuiApplication, and it needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
