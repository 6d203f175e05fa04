// The design report, read back from the PDF with pdftotext: what it says about the inputs and
// each scheme must be what the page and the tool say, and its pages are numbered "стр. N из M".
#include "report.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "balance.h"
#include "page.h"
#include "plausibility.h"
#include "report_of.h"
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
// variant, result lines) stands in the report's appendix as a line of its own or inside one.
void ExpectPageOfScheme(const std::vector<std::string>& lines, const CalculationState& s,
                        Scheme scheme) {
  const std::string text = Joined(lines);
  std::vector<std::string> balance;
  for (const std::string& line : BalanceLines(s, PageOf(scheme).season, '.'))
    balance.push_back(Collapsed(line));
  std::istringstream page(cli::FormatPage(s, scheme, '.'));
  for (std::string line; std::getline(page, line);) {
    line = Collapsed(line);
    // Findings stand as sentences in the scheme's section, without their codes.
    if (line.empty() || line.starts_with("ПРЕДУПРЕЖДЕНИЕ")) continue;
    // The balance stands as paragraphs in the scheme's section, wrapped where they are long.
    if (std::find(balance.begin(), balance.end(), line) != balance.end()) {
      EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line;
      continue;
    }
    EXPECT_TRUE(HasLineContaining(lines, line)) << "missing: " << line;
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
  // One scheme: the inputs, its section, its diagram, the appendix and the sign-off take four
  // pages at most.
  EXPECT_GE(PageCount(w.path), 3);
  EXPECT_LE(PageCount(w.path), 4);
}

INSTANTIATE_TEST_SUITE_P(Report, WorkedExample, testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // The last page's text, from the footer of the page before it on.
    const std::string before = "стр. " + std::to_string(lowest.size() - 1) + " из";
    std::string last;
    for (auto line = w.lines.rbegin();
         line != w.lines.rend() && line->find(before) == std::string::npos; ++line)
      if (!line->empty()) last = *line + "\n" + last;
    // The sign-off shares its page with the end of the appendix.
    EXPECT_LT(last.find("УГЛОВОЙ КОЭФФИЦИЕНТ"), last.find("Подписи")) << last;
    for (std::size_t page = 1; page <= lowest.size(); ++page)
      EXPECT_TRUE(HasLineContaining(
          w.lines, "стр. " + std::to_string(page) + " из " + std::to_string(lowest.size())));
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

// A property of one word wider than a line is broken between its characters, a letter with its
// combining mark never parted, every character kept in order, and the text after it follows.
TEST(Report, AWordWiderThanALineIsBrokenBetweenItsCharacters) {
  ReportInput input =
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter});
  std::string word, shown;         // shown: as the PDF's text gives it back, the letter composed
  for (int i = 0; i < 300; ++i) {  // each property some twenty lines: page 1 holds both
    word += "Щи\u0306" + std::to_string(i % 10);  // й as и and its breve
    shown += "Щй" + std::to_string(i % 10);
  }
  input.engineer = word;
  input.organisation = word + " после";
  Written w;
  Write(input, w);
  std::string spaceless;
  int word_lines = 0;
  for (const std::string& line : w.lines) {
    for (char c : line)
      if (c != ' ') spaceless += c;
    if (line.starts_with("Щ") || line.starts_with("и") || std::isdigit(line[0])) ++word_lines;
    EXPECT_FALSE(line.starts_with("\u0306")) << line;
  }
  EXPECT_NE(spaceless.find(shown + "после"), std::string::npos);
  EXPECT_NE(spaceless.find(shown), spaceless.find(shown + "после")) << "the engineer's word too";
  EXPECT_GT(word_lines, 2 * 1200 / 120) << "broken into lines of the column's width";
}

// The PDF's text page by page, as pdftotext lays it out, one collapsed line per line.
std::vector<std::vector<std::string>> PdfPages(const QString& path) {
  std::vector<std::vector<std::string>> pages;
  std::istringstream in(RunProgram("pdftotext", {"-layout", path.toStdString(), "-"}).out);
  for (std::string page; std::getline(in, page, '\f');) {
    pages.emplace_back();
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) pages.back().push_back(Collapsed(line));
  }
  if (!pages.empty() && pages.back().empty()) pages.pop_back();  // after the last form feed
  return pages;
}

// Nothing runs past the right margin, whatever the length of a word, and every character stays
// in the text, in order: a heading, the title (the heading of level 0) or a line of the method's
// page is broken by the same rule as the body text, a word wider than a line cut between its
// characters.
TEST(Report, NoWordRunsPastTheRightMargin) {
  std::string word, spaced;
  for (int i = 0; i < 150; ++i) word += "Щ" + std::to_string(i % 10);
  for (int i = 0; i < 40; ++i) spaced += "слово" + std::to_string(i) + " ";
  using Kind = Element::Kind;
  struct Case {
    const char* name;
    Kind kind;
    int level;  // of a heading
    std::string text;
  };
  const Case cases[] = {
      {"a title of one word", Kind::kHeading, 0, word},
      {"a title of one word after a short one", Kind::kHeading, 0, "Зал " + word},
      {"a title of many words and a long one", Kind::kHeading, 0, spaced + word},
      {"a section's heading", Kind::kHeading, 1, word},
      {"a part's heading", Kind::kHeading, 2, word},
      {"the body", Kind::kParagraph, 0, word},
  };
  constexpr double kRightEdge = (210 - 15) * 72 / 25.4;  // points
  const Document report = BuildReport(
      ReportOf(testing_support::RecirculationWinterRunA(), {Scheme::kFirstRecirculationWinter}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = report;
    auto e = std::find_if(doc.elements.begin(), doc.elements.end(), [&](const Element& e) {
      return e.kind == c.kind && (c.kind != Kind::kHeading || e.level == c.level);
    });
    ASSERT_NE(e, doc.elements.end());
    e->text = c.text;
    Written w;
    const Status status = WriteDocument(doc, w.path.toStdString());
    ASSERT_TRUE(status.ok()) << status.message();
    const std::string html = RunProgram("pdftotext", {"-bbox", w.path.toStdString(), "-"}).out;
    double rightmost = 0;
    for (std::size_t at = 0; (at = html.find("xMax=\"", at)) != std::string::npos; ++at)
      rightmost = std::max(rightmost, std::stod(html.substr(at + 6)));
    EXPECT_LE(rightmost, kRightEdge + 0.5);
    std::string spaceless, expected;
    for (const std::string& line : PdfLines(w.path))
      for (char ch : line)
        if (ch != ' ') spaceless += ch;
    for (char ch : c.text)
      if (ch != ' ') expected += ch;
    EXPECT_NE(spaceless.find(expected), std::string::npos);
  }
}

// Small groups are not parted by a page break: the method's page of each scheme in the appendix
// (its grid, heater variant and result lines) stands on one page, so no result line is left
// alone on the next page; and a section starts on the page it falls on where its heading and
// first lines fit, so the method's conventions follow the inputs on page 1.
TEST(Report, TheMethodsPageOfASchemeIsNotPartedAndSectionsFollowOn) {
  using S = Scheme;
  std::string organisation;  // some six lines: page 1 more than half full before the conventions
  for (int i = 0; i < 80; ++i) organisation += "отдел" + std::to_string(i) + " ";
  const struct {
    std::vector<Scheme> schemes;
    std::string organisation;
  } reports[] = {
      {{S::kFirstRecirculationWinter}, ""},
      {{S::kFirstRecirculationWinter}, organisation},
      {{S::kOnceThroughSummer, S::kOnceThroughWinter, S::kFirstRecirculationSummer,
        S::kFirstRecirculationWinter},
       organisation},
      {{S::kFirstRecirculationWinter, S::kFirstRecirculationWinter, S::kFirstRecirculationWinter,
        S::kFirstRecirculationWinter, S::kOnceThroughWinter},
       ""},
      {{S::kOnceThroughSummer, S::kFirstRecirculationWinter, S::kFirstRecirculationWinter,
        S::kFirstRecirculationWinter, S::kFirstRecirculationWinter, S::kOnceThroughSummer},
       ""},
  };
  for (const auto& [schemes, organisation_text] : reports) {
    SCOPED_TRACE(std::to_string(schemes.size()) + " schemes, organisation of " +
                 std::to_string(organisation_text.size()) + " bytes");
    ReportInput input = ReportOf(testing_support::RecirculationWinterRunA(), schemes);
    input.organisation = organisation_text;
    Written w;
    Write(input, w);
    const auto pages = PdfPages(w.path);
    bool appendix = false;
    int groups = 0;
    std::size_t group_page = 0;  // where the method's page of the scheme last named starts
    for (std::size_t page = 0; page < pages.size(); ++page)
      for (const std::string& line : pages[page]) {
        if (line.starts_with("Допущения методики")) {
          EXPECT_EQ(page, 0u);
        }
        appendix |= line.starts_with("Приложение.");
        if (!appendix) continue;
        if (line.starts_with("Схема ")) {
          group_page = page;
          ++groups;
        }
        if (line.starts_with("УГЛОВОЙ")) {
          EXPECT_EQ(page, group_page) << "scheme " << groups;
        }
      }
    EXPECT_EQ(groups, static_cast<int>(schemes.size()));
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
