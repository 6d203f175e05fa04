// The design report, read back from the PDF with pdftotext: what it says about the inputs and
// each scheme must be what the page and the tool say, and its pages are numbered "стр. N из M".
#include "report.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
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

// The report of the schemes' calculations, their texts written with `separator`.
ReportInput ReportOf(const Inputs& inputs, const std::vector<Scheme>& schemes,
                     char32_t separator = '.',
                     CompareWithStandard compare = CompareWithStandard::kNo) {
  ReportInput r;
  r.separator = separator;
  r.inputs = InputValues(inputs);
  for (Scheme scheme : schemes)
    r.schemes.push_back(
        CompletedOutcome(testing_support::Calculated(scheme, inputs), scheme, separator, compare));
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

// The report's lines one after another, a line break read as a space: a text the report wraps
// is whole again, as a reader's search finds it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + ' ';
  return Collapsed(text);
}

// Every line the tool prints for the scheme (caption, points under their letters, heater
// variant, result lines) stands in the report as a line of its own or inside one; a finding,
// which runs longer than a line of the page, is wrapped but whole.
void ExpectPageOfScheme(const std::vector<std::string>& lines, const CalculationState& s,
                        Scheme scheme) {
  const std::string text = Joined(lines);
  std::istringstream page(cli::FormatPage(s, scheme, '.'));
  for (std::string line; std::getline(page, line);) {
    line = Collapsed(line);
    if (line.empty()) continue;
    const bool finding = line.starts_with("ПРЕДУПРЕЖДЕНИЕ");
    EXPECT_TRUE(finding ? text.find(line) != std::string::npos : HasLineContaining(lines, line))
        << "missing: " << line;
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
  // One scheme: no comparison; the inputs, its page and its diagram with the sign-off take
  // three pages at most (a low diagram shares the scheme's page).
  EXPECT_FALSE(HasLineContaining(w.lines, "Сравнение схем"));
  EXPECT_GE(PageCount(w.path), 2);
  EXPECT_LE(PageCount(w.path), 3);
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
  // clang-format off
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
  // clang-format on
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

// A heat in kW with one decimal, worked out from the watts a result line writes ("Q1=13638.958
// Вт" gives 13.6): the digits divided by 1000, rounded half away from zero.
std::string KilowattsOfLine(const std::string& line, const std::string& name, char separator) {
  const std::size_t at = line.find(name + "=", line.find(" или "));
  if (line.find(" или ") == std::string::npos || at == std::string::npos)
    return "0" + std::string(1, separator) + "0";
  std::string watts = line.substr(at + name.size() + 1);
  watts = watts.substr(0, watts.find(' '));
  const bool negative = watts[0] == '-';
  if (negative) watts.erase(0, 1);
  const std::size_t point = watts.find(separator);
  std::string whole = watts.substr(0, point),
              fraction = point == std::string::npos ? "" : watts.substr(point + 1);
  fraction.resize(4, '0');
  // tenths of a kW = whole watts / 100 with the rest for rounding
  const long long milliwatts = std::stoll(whole) * 10000 + std::stoll(fraction);  // 1/10000 W
  const long long tenths = (milliwatts + 500000) / 1000000;
  std::string text = std::to_string(tenths / 10) + separator + std::to_string(tenths % 10);
  return negative && tenths != 0 ? "-" + text : text;
}

// The summary rows as the report labels them, each with the result line its value comes from
// (heats) or the quantity it shows.
struct SummaryRow {
  const char* label;
  const char* line_name;  // the name in the result line ("Q1"), or nullptr
  Fixed4 CalculationState::*value;
};
const SummaryRow kSummaryRows[] = {
    {"Первый подогрев Q1, кВт", "Q1", &CalculationState::Q1},
    {"Второй подогрев Q2, кВт", "Q2", &CalculationState::Q2},
    {"Охлаждение в камере орошения Qохл, кВт", "Qохл", &CalculationState::Q_cool},
    {"Влагообмен в камере орошения W, кг/ч", nullptr, &CalculationState::W_chamber},
    {"Угловой коэффициент луча ε, кДж/кг влаги", nullptr, &CalculationState::eps},
};

// A summary row's value for a scheme: the heats from the result lines' watts, the rest as the
// page writes them.
std::string SummaryValue(const SummaryRow& row, const SchemeReport& r, char separator) {
  if (!r.completed()) return "—";
  if (!row.line_name) return FormatFixed4(r.state.*row.value, separator);
  const ResultLines lines = FormatResultLines(r.state, separator);
  const std::string& line = row.value == &CalculationState::Q1   ? lines.Q1
                            : row.value == &CalculationState::Q2 ? lines.Q2
                                                                 : lines.Q_cool;
  return KilowattsOfLine(line, row.line_name, separator);
}

// The diagram page does not repeat what the scheme's section printed: the result lines stand
// once in the report, and the diagram's legend has no table of the points.
TEST_P(WorkedExample, DiagramDoesNotRepeatTheTableAndResults) {
  const Example& e = GetParam();
  Written w;
  Write(ReportOf(e.inputs(), {e.scheme}), w);
  int q2_lines = 0, table_heads = 0;
  for (const std::string& line : w.lines) {
    q2_lines += line.find("РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА") != std::string::npos;
    table_heads += line.starts_with("точка ");
  }
  EXPECT_EQ(q2_lines, 1);
  EXPECT_EQ(table_heads, 0);
}

// Each summary row of a scheme's section stands on one line: its label, then its value.
TEST_P(WorkedExample, KilowattsAreTheResultLinesWattsDividedBy1000) {
  const Example& e = GetParam();
  for (const char separator : {'.', ','}) {
    const ReportInput input = ReportOf(e.inputs(), {e.scheme}, separator);
    Written w;
    Write(input, w);
    for (const SummaryRow& row : kSummaryRows) {
      const std::string value = SummaryValue(row, input.schemes[0], separator);
      EXPECT_TRUE(HasLine(w.lines, row.label, " " + value)) << row.label << " " << value;
    }
  }
}

// Page 4's run A through all four schemes: the duties of the schemes of one season side by side,
// each row's values beside its label, and the sentence that all four share the outdoor air.
TEST(Report, AllFourSchemesCompareTheirDutiesBySeason) {
  const std::vector<Scheme> all = {Scheme::kOnceThroughSummer, Scheme::kOnceThroughWinter,
                                   Scheme::kFirstRecirculationSummer,
                                   Scheme::kFirstRecirculationWinter};
  const ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), all);
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Сравнение схем"));
  EXPECT_TRUE(HasLineContaining(
      w.lines, "Летние схемы: 1. Прямоточный (лето); 3. С 1-й рециркуляцией (лето)"));
  EXPECT_TRUE(HasLineContaining(
      w.lines, "Зимние схемы: 2. Прямоточный (зима); 4. С 1-й рециркуляцией (зима)"));
  EXPECT_TRUE(HasLineContaining(w.lines, "по одному и тому же"));
  EXPECT_TRUE(HasLineContaining(w.lines, "(tн = -20 °С, Iн = -18.5 кДж/кг)"));
  // Row by row: the label, then the summer pair's values; the label, then the winter pair's.
  const std::string comparison = [&] {
    std::string text;
    for (const std::string& line : w.lines) {
      if (line.starts_with("Схема 1. ")) break;
      text += line + "\n";
    }
    return text;
  }();
  for (const SummaryRow& row : kSummaryRows)
    for (const auto& [a, b] : {std::pair{0, 2}, std::pair{1, 3}}) {
      const std::string line = std::string(row.label) + " " +
                               SummaryValue(row, input.schemes[a], '.') + " " +
                               SummaryValue(row, input.schemes[b], '.') + "\n";
      EXPECT_NE(comparison.find(line), std::string::npos) << line;
    }
  // The first heating of the winter pair, written out: swapped rows or columns show.
  EXPECT_NE(comparison.find("Первый подогрев Q1, кВт 124.6 13.6\n"), std::string::npos);
  EXPECT_NE(comparison.find("Второй подогрев Q2, кВт 24.1 24.1\n"), std::string::npos);
  for (const SchemeReport& r : input.schemes) ExpectPageOfScheme(w.lines, r.state, *r.scheme);

  const int pages = PageCount(w.path);
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(HasLineContaining(w.lines,
                                  "стр. " + std::to_string(page) + " из " + std::to_string(pages)));
}

// A scheme of one season alone is compared with nothing.
TEST(Report, ASchemeWithoutItsSeasonsPairIsNotCompared) {
  const ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(),
               {Scheme::kFirstRecirculationSummer, Scheme::kFirstRecirculationWinter});
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Сравнение схем"));
  EXPECT_FALSE(HasLineContaining(w.lines, "Летние схемы:"));
  EXPECT_FALSE(HasLineContaining(w.lines, "Зимние схемы:"));
}

TEST(Report, SchemeThatFaultedShowsItsFaultAndNoDuties) {
  ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(),
                               {Scheme::kOnceThroughWinter, Scheme::kFirstRecirculationWinter});
  input.schemes[0].fault = Fault(kDivisionByZero);
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Расчёт остановлен: Floating point division by zero."));
  EXPECT_TRUE(HasLine(w.lines, "Первый подогрев Q1, кВт", " — 13.6"));  // none for the faulted
  ExpectPageOfScheme(w.lines, input.schemes[1].state, *input.schemes[1].scheme);
}

// The header names who made the design; a design changed since its file was saved says so
// instead of passing for the file's.
TEST(Report, HeaderNamesTheEngineerAndAChangedDesign) {
  for (const bool changed : {false, true}) {
    ReportInput input =
        ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
    input.engineer = "Иванов И. И.";
    input.organisation = "ООО «Вентпроект»";
    input.changed_since_saved = changed;
    Written w;
    Write(input, w);
    EXPECT_TRUE(HasLineContaining(w.lines, "Инженер: Иванов И. И."));
    EXPECT_TRUE(HasLineContaining(w.lines, "Организация: ООО «Вентпроект»"));
    EXPECT_EQ(HasLineContaining(w.lines,
                                "Файл проекта: /home/engineer/zal.airwash — изменено "
                                "после сохранения"),
              changed);
    EXPECT_EQ(HasLine(w.lines, "Файл проекта: /home/engineer/zal.airwash", "zal.airwash"),
              !changed);
  }
}

// The words of each page, from pdftotext's boxes: per page, the lowest bottom edge of a word
// above the footer, in points from the top of the page.
std::vector<double> LowestTextPerPage(const QString& path) {
  const std::string html = RunProgram("pdftotext", {"-bbox", path.toStdString(), "-"}).out;
  std::vector<double> lowest;
  constexpr double kFooterTop = (297 - 18) * 72 / 25.4;
  for (std::size_t at = 0; (at = html.find("<", at)) != std::string::npos; ++at) {
    if (html.compare(at, 5, "<page") == 0) lowest.push_back(0);
    if (html.compare(at, 5, "<word") != 0 || lowest.empty()) continue;
    const std::size_t y = html.find("yMax=\"", at);
    const double bottom = std::stod(html.substr(y + 6));
    if (bottom < kFooterTop) lowest.back() = std::max(lowest.back(), bottom);
  }
  return lowest;
}

// No page but the last is left more than half empty, and the sign-off stands at the end of the
// last page, filled with the engineer, organisation and date.
TEST(Report, PagesAreFilledAndTheLastIsSigned) {
  constexpr double kHalfPage = (15 + (297 - 15 - 18) / 2.0) * 72 / 25.4;
  const std::vector<std::vector<Scheme>> reports = {
      {Scheme::kOnceThroughSummer},
      {Scheme::kFirstRecirculationWinter},
      {Scheme::kOnceThroughSummer, Scheme::kOnceThroughWinter, Scheme::kFirstRecirculationSummer,
       Scheme::kFirstRecirculationWinter}};
  for (const auto& schemes : reports) {
    SCOPED_TRACE(schemes.size());
    ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), schemes);
    input.engineer = "Петров П. П.";
    input.organisation = "ООО «Вентпроект»";
    Written w;
    Write(input, w);
    const std::vector<double> lowest = LowestTextPerPage(w.path);
    ASSERT_EQ(static_cast<int>(lowest.size()), PageCount(w.path));
    for (std::size_t page = 0; page + 1 < lowest.size(); ++page)
      EXPECT_GT(lowest[page], kHalfPage) << "page " << page + 1;
    // The last page's text, from the sign-off's heading on.
    std::string last;
    for (auto line = w.lines.rbegin();
         line != w.lines.rend() && last.find("Подписи") == std::string::npos; ++line)
      if (!line->empty()) last = *line + "\n" + last;
    for (const char* part : {"Расчёт выполнил Петров П. П.", "01.02.2027", "Проверил",
                             "Организация ООО «Вентпроект»", "подпись"})
      EXPECT_NE(last.find(part), std::string::npos) << part << "\n" << last;
    EXPECT_NE(last.find("стр. " + std::to_string(lowest.size()) + " из"), std::string::npos);
  }
}

// A long title wraps in the header and is shortened with "…" in every footer, so that it never
// runs into the page number; one longer than a page goes on over the next pages, nothing lost.
TEST(Report, LongTitlesWrapAndTheFooterShortensThem) {
  for (const int words : {12, 3000}) {
    SCOPED_TRACE(words);
    ReportInput input =
        ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
    input.title.clear();
    for (int i = 0; i < words; ++i) input.title += "слово" + std::to_string(i) + " ";
    input.title += "конец";
    Written w;
    Write(input, w);
    std::string text;
    for (const std::string& line : w.lines) text += line + " ";
    for (int i = 0; i < words; i += words / 12)
      EXPECT_NE(text.find(" слово" + std::to_string(i) + " "), std::string::npos) << i;
    EXPECT_NE(text.find(" конец "), std::string::npos);
    const int pages = PageCount(w.path);
    if (words > 100) {
      EXPECT_GT(pages, 3);
    }
    for (int page = 1; page <= pages; ++page) {
      const std::string number = " стр. " + std::to_string(page) + " из " + std::to_string(pages);
      EXPECT_TRUE(HasLine(w.lines, "airwash ", "…" + number)) << number;
    }
  }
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
  for (const char* code :
       {"ПРЕДУПРЕЖДЕНИЕ Q_cool<0", "ПРЕДУПРЕЖДЕНИЕ dt_work=0", "ПРЕДУПРЕЖДЕНИЕ t_N<t_V"})
    EXPECT_TRUE(HasLineContaining(w.lines, code)) << code;
  // Negative numbers with the plain '-' the window writes, in the kW table as in the lines.
  EXPECT_TRUE(HasLine(w.lines, "Охлаждение в камере орошения Qохл, кВт", " -129.7"));
  EXPECT_TRUE(HasLineContaining(w.lines, "Qохл=-466447 кДж/ч, или Qохл=-129672.266 Вт"));
}

TEST(Report, NumbersUseTheSeparatorAsked) {
  const ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(),
                                     {Scheme::kFirstRecirculationWinter}, ',');
  Written w;
  Write(input, w);
  EXPECT_TRUE(HasLineContaining(w.lines, "Iн -18,5 кДж/кг"));
  EXPECT_TRUE(HasLineContaining(w.lines, "Q1=49061 кДж/ч, или Q1=13638,958 Вт"));
}

// Asked for, each point's φ by ASHRAE stands beside the method's, with their difference, the
// design's pressure it is taken at, a sentence on what it means and the finding where they part;
// not asked for, none of it. A cold design point, where the method's curve departs.
TEST(Report, StandardHumidityStandsBesideTheMethodsWhenAskedFor) {
  const Inputs cold = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                       {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                       {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                       {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  const char* const rows[] = {"φ по ASHRAE, % 93.9826 1.6942 88.3299 51.9672 47.0622",
                              "Δφ, п. п. 76.5061 -0.0294 -1.6701 -1.2252 -1.9574",
                              "P для φ, Па 99000 99000 99000 99000 99000"};
  const char* const finding = "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE φ в точке Н = 93.9826 %";
  for (const CompareWithStandard compare : {CompareWithStandard::kNo, CompareWithStandard::kYes}) {
    const bool asked = compare == CompareWithStandard::kYes;
    SCOPED_TRACE(asked);
    Written w;
    Write(ReportOf(cold, {Scheme::kOnceThroughWinter}, '.', compare), w);
    EXPECT_TRUE(HasLine(w.lines, "φ, % 17.4765", "49.0196"));
    for (const std::string row : rows)
      EXPECT_EQ(std::find(w.lines.begin(), w.lines.end(), row) != w.lines.end(), asked) << row;
    const std::string text = Joined(w.lines);
    EXPECT_EQ(text.find("φ по ASHRAE — относительная влажность воздуха с теми же t и d точки") !=
                  std::string::npos,
              asked);
    EXPECT_EQ(text.find(finding) != std::string::npos, asked);
    EXPECT_EQ(HasLineContaining(w.lines, "Замечаний нет."), !asked);
  }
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
