// airwash-calc --chart and the findings of single mode, through the real tool started the way a
// user starts it: no display, no Qt settings in the environment.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using airwash::testing_support::RunCalc;
using airwash::testing_support::ToolRun;

std::string Slurp(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

const std::vector<std::string> kSummer = {"--scheme", "1",      "G_full=10000", "Q_full=45000",
                                          "W_sum=5",  "t_V=22", "phi_V=55",     "P_bar=99000",
                                          "t_N=28",   "I_N=55", "phi_O=90",     "dt_work=4"};

// The arguments with more added; NAME=VALUE replaces the base's value of NAME.
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  for (const std::string& m : more) {
    const std::size_t eq = m.find('=');
    auto same = std::find_if(base.begin(), base.end(), [&](const std::string& b) {
      return eq != std::string::npos && b.compare(0, eq + 1, m, 0, eq + 1) == 0;
    });
    if (same != base.end())
      *same = m;
    else
      base.push_back(m);
  }
  return base;
}

// An SVG chart needs no Qt: the tool writes it without its companion, which a copy of the tool
// alone in a directory cannot find; a PNG still asks for the companion.
TEST(ChartOption, WritesSvgWithoutTheCompanion) {
  QTemporaryDir dir;
  const QString tool = dir.filePath(QStringLiteral("airwash-calc"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(AIRWASH_CALC_PATH), tool));
  const QString svg = dir.filePath(QStringLiteral("alone.svg"));
  ToolRun run = airwash::testing_support::RunProgram(tool.toStdString(),
                                                     With(kSummer, {"--chart", svg.toStdString()}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string written = Slurp(svg);
  EXPECT_NE(written.find("clip-path=\"url(#plot)\""), std::string::npos);
  EXPECT_EQ(written.rfind("</svg>\n"), written.size() - 7);
  run = airwash::testing_support::RunProgram(
      tool.toStdString(), With(kSummer, {"--chart", dir.filePath("alone.png").toStdString()}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("airwash-calc-chart"), std::string::npos) << run.err;
}

TEST(ChartOption, WritesTheDiagramInTheFormatOfItsExtension) {
  QTemporaryDir dir;
  for (const char* name : {"summer.svg", "summer.png", "summer.pdf"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    const ToolRun run = RunCalc(With(kSummer, {"--chart", path.toStdString()}));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "") << "no start-up notes from the toolkit";
    EXPECT_NE(run.out.find("УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА"), std::string::npos);
    EXPECT_GT(QFile(path).size(), 1000);
  }
  const std::string svg = Slurp(dir.filePath(QStringLiteral("summer.svg")));
  for (const char* letter : {">Н<", ">О<", ">П'<", ">П<", ">В<"})
    EXPECT_NE(svg.find(letter), std::string::npos) << letter;
  EXPECT_NE(svg.find("53.9216"), std::string::npos) << "the legend's room humidity";
  EXPECT_EQ(Slurp(dir.filePath(QStringLiteral("summer.png"))).substr(1, 3), "PNG");
  EXPECT_EQ(Slurp(dir.filePath(QStringLiteral("summer.pdf"))).substr(0, 4), "%PDF");
}

TEST(ChartOption, LegendUsesTheToolsDecimalSeparator) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("summer.svg"));
  std::vector<std::string> args = {"--sep", ",", "--chart", path.toStdString()};
  for (std::string a : kSummer) {
    std::replace(a.begin(), a.end(), '.', ',');
    args.push_back(a);
  }
  const ToolRun run = RunCalc(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string svg = Slurp(path);
  EXPECT_NE(svg.find("53,9216"), std::string::npos);
  EXPECT_EQ(svg.find("53.9216"), std::string::npos);
}

// --chart-lines chooses whose relations draw the grid: the standard's at P_bar by default, the
// method's at 101325 Pa on request; the companion, which paints a PNG, is handed the choice too.
TEST(ChartOption, ChartLinesChooseTheRelationsOfTheGrid) {
  QTemporaryDir dir;
  auto chart = [&](const char* name, std::vector<std::string> lines) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    lines.insert(lines.begin(), {"--chart", path.toStdString()});
    const ToolRun run = RunCalc(With(kSummer, lines));
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
    return Slurp(path);
  };
  const std::string standard = chart("default.svg", {});
  const std::string method = chart("method.svg", {"--chart-lines", "method"});
  EXPECT_NE(standard.find("Линии диаграммы построены по формулам Хайланда — Векслера при Pбар = "
                          "99000 Па"),
            std::string::npos);
  EXPECT_NE(method.find("Линии диаграммы построены при 101325 Па по соотношениям расчёта"),
            std::string::npos);
  EXPECT_EQ(chart("standard.svg", {"--chart-lines", "standard"}), standard);
  // The points keep the method's values on either grid.
  EXPECT_NE(method.find("53.9216"), std::string::npos);
  EXPECT_NE(chart("method.png", {"--chart-lines=method"}), chart("default.png", {}));
}

// The findings follow the result lines; a calculation without findings (the worked example with a
// flow that takes up its heat gains) prints none; the worked example's exact output is checked
// with the tool's own tests. With the supply above the room air no flow takes the gains up, and
// the balance is no finding.
TEST(ChartOption, SingleModePrintsTheFindingsAfterTheResultLines) {
  const ToolRun run = RunCalc(With(kSummer, {"I_N=100", "dt_work=-3"}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string tail =
      "\n"
      "ПРЕДУПРЕЖДЕНИЕ phi_N>100: точка Н лежит выше кривой φ = 100 % (φ = 114.9092 %)\n"
      "ПРЕДУПРЕЖДЕНИЕ t_P>t_V: температура приточного воздуха выше температуры в помещении "
      "(tп = 25 °C, tв = 22 °C)\n";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
  EXPECT_EQ(RunCalc(With(kSummer, {"G_full=8000"})).out.find("ПРЕДУПРЕЖДЕНИЕ"), std::string::npos);
}

TEST(ChartOption, RefusalsWriteNoFile) {
  QTemporaryDir dir;
  const std::string svg = dir.filePath(QStringLiteral("c.svg")).toStdString();
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int exit_code;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {"unknown extension", With(kSummer, {"--chart", svg + ".txt"}), 1,
       "needs the extension .svg, .png or .pdf"},
      {"batch mode", {"--batch", "-", "--chart", svg}, 1, "--chart goes with --scheme"},
      {"all schemes", {"--scheme", "all", "--chart", svg}, 1,
       "--chart draws one scheme: give --scheme 1, 2, 3 or 4"},
      {"chart lines without a chart", With(kSummer, {"--chart-lines", "method"}), 1,
       "--chart-lines goes with --chart"},
      {"unknown chart lines", With(kSummer, {"--chart", svg, "--chart-lines", "book"}), 1,
       "--chart-lines takes standard or method"},
      {"a calculation fault", With(kSummer, {"W_sum=0", "--chart", svg}), 2,
       "Floating point division by zero."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunCalc(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(svg)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(svg + ".txt")));
  }
  const ToolRun nowhere = RunCalc(
      With(kSummer, {"--chart", dir.filePath(QStringLiteral("no/dir/c.png")).toStdString()}));
  EXPECT_EQ(nowhere.exit_code, 1);
  EXPECT_NE(nowhere.err.find("cannot write the chart"), std::string::npos);
}

}  // namespace
