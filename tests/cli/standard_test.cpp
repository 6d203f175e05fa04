// --ashrae through the real tool: the batch's columns phi_X_ashrae and findings, single mode's
// block under each page; the method's columns and page untouched by it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ashrae.h"
#include "batch.h"
#include "csv_table.h"
#include "standard_comparison.h"
#include "tool_run.h"
#include "worked_examples.h"

namespace airwash::cli::test {
namespace {

using namespace testing_support;

// A typical cold-period design point: the method's outdoor φ is far from the standard's.
const Inputs kColdDesignPoint = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                                 {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                                 {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                                 {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};

const std::vector<std::string> kHeader = {"scheme", "G_full",  "Q_sens", "Q_full", "W_sum",
                                          "t_V",    "phi_V",   "P_bar",  "t_N",    "I_N",
                                          "phi_O",  "dt_work", "G_out"};

std::string Row(int scheme, const Inputs& inputs, char field, char decimal) {
  std::string line = std::to_string(scheme);
  for (std::size_t i = 1; i < kHeader.size(); ++i) {
    std::string text = inputs.count(kHeader[i]) ? inputs.at(kHeader[i]) : "0";
    for (char& c : text)
      if (c == '.') c = decimal;
    line += field + text;
  }
  return line + "\n";
}

std::string Header(char field) {
  std::string text;
  for (const std::string& name : kHeader)
    text += (text.empty() ? "" : std::string(1, field)) + name;
  return text + "\n";
}

struct BatchRow {
  int scheme;
  Inputs inputs;
};

// The cold design point, a summer recirculation row (the points П', В', С), a faulted row
// and a malformed one.
const BatchRow kRows[] = {{2, kColdDesignPoint},
                          {3, RecirculationSummerRunB()},
                          {4, RecirculationWinterRunB()},
                          {1, With(OnceThroughSummerExample(), {{"W_sum", "0"}})}};

// Each calculated row's φ by the standard, point by point, at the row's P_bar: psychrolib 1.1.1's
// GetRelHumFromHumRatio of the point's t and d as the batch writes them (the method's digits),
// rounded to 4 decimals; empty where the scheme has no such point.
// clang-format off
const std::map<std::string, std::string> kStandardPhi[] = {
    // scheme 2 at 99000 Pa: Н −26 °C 0.3382 g/kg, В 20 / 6.9926, П 17.4999 / 6.5995,
    // О 9.366 / 6.5995, К 25.035 / 0.3382
    {{"phi_N_ashrae", "93.9826"}, {"phi_V_ashrae", "47.0622"}, {"phi_P_ashrae", "51.9672"},
     {"phi_O_ashrae", "88.3299"}, {"phi_P1_ashrae", ""}, {"phi_V1_ashrae", ""},
     {"phi_S_ashrae", ""}, {"phi_K_ashrae", "1.6942"}},
    // scheme 3 at 95000 Pa: Н 30 / 11.7016, В 22 / 8.3326, П 16 / 7.5142, О 11.7645 / 7.5142,
    // П' 15 / 7.5142, В' 23 / 8.3326, С 25.8 / 9.6801
    {{"phi_N_ashrae", "41.3179"}, {"phi_V_ashrae", "47.4884"}, {"phi_P_ashrae", "62.3649"},
     {"phi_O_ashrae", "82.1218"}, {"phi_P1_ashrae", "66.4967"}, {"phi_V1_ashrae", "44.6887"},
     {"phi_S_ashrae", "43.8069"}, {"phi_K_ashrae", ""}},
    // scheme 4 at 97500 Pa: Н −20 / 0.649, В 20 / 8.2747, П 17.5 / 7.8808, О 11.3733 / 7.8808,
    // С 19.8797 / 4.4619, К 19.757 / 0.6271
    {{"phi_N_ashrae", "98.4262"}, {"phi_V_ashrae", "54.7358"}, {"phi_P_ashrae", "60.9918"},
     {"phi_O_ashrae", "90.66"}, {"phi_P1_ashrae", ""}, {"phi_V1_ashrae", ""},
     {"phi_S_ashrae", "29.9166"}, {"phi_K_ashrae", "4.2629"}},
};
// clang-format on

std::string BatchInput(char field, char decimal) {
  std::string input = Header(field);
  for (const BatchRow& row : kRows) input += Row(row.scheme, row.inputs, field, decimal);
  return input + "7" + std::string(kHeader.size() - 1, field) + "\n";
}

// The codes of a warnings field without the standard's.
std::string WithoutStandardCodes(const std::string& codes) {
  std::string kept;
  std::size_t at = 0;
  while (at <= codes.size() && !codes.empty()) {
    std::size_t end = codes.find(';', at);
    if (end == std::string::npos) end = codes.size();
    const std::string code = codes.substr(at, end - at);
    if (code.find("<>ashrae") == std::string::npos) kept += (kept.empty() ? "" : ";") + code;
    at = end + 1;
  }
  return kept;
}

TEST(Ashrae, BatchAddsEachPointsStandardHumidityAndTheFindings) {
  for (const char* sep : {".", ","}) {
    SCOPED_TRACE(std::string("--sep ") + sep);
    const char decimal = *sep, field = decimal == '.' ? ',' : ';';
    std::vector<std::string> arguments = {"--batch", "-", "--sep", sep};
    const ToolRun plain = RunCalc(arguments, WithInput(BatchInput(field, decimal)));
    arguments.push_back("--ashrae");
    const ToolRun run = RunCalc(arguments, WithInput(BatchInput(field, decimal)));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<Record> out = ReadCsv(run.out, field), before = ReadCsv(plain.out, field);
    ASSERT_EQ(out.size(), 1 + std::size(kRows) + 1);
    ASSERT_EQ(before.size(), out.size());

    // The header: the columns as before, then one per point.
    Record header = before[0];
    for (const StandardColumn& column : kStandardColumns) header.push_back(column.name);
    EXPECT_EQ(out[0], header);

    for (std::size_t r = 1; r < out.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      std::map<std::string, std::string> row = ByColumn(out[0], out[r]);
      const std::map<std::string, std::string> row_before = ByColumn(before[0], before[r]);
      for (const auto& [name, value] : row_before) {
        if (name != "warnings") {
          EXPECT_EQ(row.at(name), value) << name;
        }
      }
      EXPECT_EQ(WithoutStandardCodes(row.at("warnings")), row_before.at("warnings"));
      if (r > 3) {  // the faulted and the malformed row: no comparison
        for (const StandardColumn& column : kStandardColumns) EXPECT_EQ(row.at(column.name), "");
        continue;
      }
      for (const auto& [name, value] : kStandardPhi[r - 1]) {
        std::string expected = value;
        for (char& c : expected)
          if (c == '.') c = decimal;
        EXPECT_EQ(row.at(name), expected) << name;
      }
    }
    // The cold design point: 93.98 % by the standard, and the finding.
    const std::map<std::string, std::string> cold = ByColumn(out[0], out[1]);
    std::string phi = cold.at("phi_N_ashrae");
    for (char& c : phi)
      if (c == ',') c = '.';
    EXPECT_NEAR(std::strtod(phi.c_str(), nullptr), 93.98, 0.1);
    EXPECT_NE(cold.at("warnings").find("phi_N<>ashrae"), std::string::npos);
    EXPECT_EQ(cold.at("phi_V1_ashrae"), "");
    EXPECT_NE(ByColumn(out[0], out[2]).at("phi_V1_ashrae"), "");
  }
}

TEST(Ashrae, SingleModeAddsABlockUnderThePageAndChangesNothingAbove) {
  std::vector<std::string> arguments = {"--scheme", "2"};
  for (const auto& [name, value] : kColdDesignPoint) arguments.push_back(name + "=" + value);
  const ToolRun plain = RunCalc(arguments);
  arguments.push_back("--ashrae");
  const ToolRun run = RunCalc(arguments);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The finding among the page's findings (the page has none of its own), the block under it.
  EXPECT_EQ(
      run.out,
      plain.out +
          "\n"
          "ПРЕДУПРЕЖДЕНИЕ phi_N<>ashrae: по ASHRAE φ в точке Н = 93.9826 % при 99000 Па, по "
          "методике 17.4765 %: расхождение 76.5061 п. п.\n"
          "\n"
          "По ASHRAE (формулы Хайланда — Векслера, ASHRAE Handbook — Fundamentals):\n"
          "\n"
          "              Н         K         О         П         В\n"
          "φ, %          17.4765   1.7236    90        53.1924   49.0196\n"
          "φ ASHRAE, %   93.9826   1.6942    88.3299   51.9672   47.0622\n"
          "Δφ, п. п.     76.5061   -0.0294   -1.6701   -1.2252   -1.9574\n"
          "P, Па         99000     99000     99000     99000     99000\n"
          "\n"
          "φ ASHRAE — относительная влажность воздуха с t и d точки по ASHRAE при барометрическом\n"
          "давлении P расчёта, под которым воздух в установке; Δφ = φ ASHRAE − φ. Расчёт по\n"
          "методике от этого не меняется.\n");
}

// With all four schemes, each page has its block; a scheme that faults has neither.
TEST(Ashrae, EachPageOfAllSchemesHasItsBlock) {
  std::vector<std::string> arguments = {"--scheme", "all", "--ashrae"};
  for (const auto& [name, value] : kColdDesignPoint) arguments.push_back(name + "=" + value);
  const ToolRun run = RunCalc(arguments);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::size_t blocks = 0;
  for (std::size_t at = 0; (at = run.out.find("По ASHRAE (", at)) != std::string::npos; ++at)
    ++blocks;
  EXPECT_EQ(blocks, 4u);
}

// --basis standard through the real tool: the batch's outdoor air on random rows of every scheme
// is the standard's at the row's P_bar (the method's table spans only 91000…101325 Pa); k_bar is
// 1, no comparison columns, and a row the standard refuses says why.
TEST(StandardBasisTool, BatchGivesTheOutdoorAirByTheStandardAtEachRowsPressure) {
  std::srand(32);
  auto uniform = [](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(std::rand()) / RAND_MAX;
  };
  std::string input = Header(',');
  std::vector<std::array<double, 3>> outdoor;  // t_N, I_N, P_bar
  for (int r = 0; r < 200; ++r) {
    const int scheme = 1 + r % 4;
    const bool summer = scheme % 2 == 1;
    const double t = std::round((summer ? uniform(20, 40) : uniform(-45, 0)) * 1e4) / 1e4;
    const double P = std::round(uniform(60000, 105000));
    // d_N between 0.05 and 90 % of saturation by the standard at P.
    const double W = ashrae::HumidityRatio(t, uniform(5, 90), P);
    const double I = std::round(ashrae::Enthalpy(t, W) * 1e4) / 1e4;
    outdoor.push_back({t, I, P});
    char t_text[32], I_text[32], P_text[32];
    std::snprintf(t_text, sizeof t_text, "%.4f", t);
    std::snprintf(I_text, sizeof I_text, "%.4f", I);
    std::snprintf(P_text, sizeof P_text, "%.0f", P);
    input += Row(scheme,
                 With(summer ? OnceThroughSummerExample() : RecirculationWinterRunA(),
                      {{"t_N", t_text}, {"I_N", I_text}, {"P_bar", P_text}}),
                 ',', '.');
  }
  input += Row(1, With(OnceThroughSummerExample(), {{"P_bar", "45000"}}), ',', '.');
  const ToolRun run = RunCalc({"--batch", "-", "--basis", "standard"}, WithInput(input));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<Record> out = ReadCsv(run.out, ',');
  ASSERT_EQ(out.size(), 1 + outdoor.size() + 1);
  EXPECT_EQ(out[0].back(), "warnings");  // no phi_X_ashrae columns
  for (std::size_t r = 0; r < outdoor.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r + 1));
    const std::map<std::string, std::string> row = ByColumn(out[0], out[r + 1]);
    ASSERT_EQ(row.at("status"), "ok");
    EXPECT_EQ(row.at("k_bar"), "1");
    EXPECT_EQ(row.at("warnings").find("ashrae"), std::string::npos);
    const auto [t, I, P] = outdoor[r];
    const double W = (I - 1.006 * t) / (2501 + 1.86 * t);
    EXPECT_NEAR(std::strtod(row.at("d_N").c_str(), nullptr), W * 1000, 0.001);
    EXPECT_NEAR(std::strtod(row.at("phi_N").c_str(), nullptr), ashrae::RelativeHumidity(t, W, P),
                0.01);
    EXPECT_NEAR(std::strtod(row.at("Ps_N").c_str(), nullptr), ashrae::SaturationPressure(t), 1e-4);
  }
  EXPECT_EQ(ByColumn(out[0], out.back()).at("status"),
            "Барометрическое давление 45000 Па вне диапазона 50000…110000 Па расчёта по ASHRAE");
}

TEST(StandardBasisTool, SingleModeNamesTheBasisAndTheMethodsRefusal) {
  std::vector<std::string> arguments = {"--scheme", "4", "--sep", ".", "--basis", "standard"};
  for (const auto& [name, value] : With(kColdDesignPoint, {{"P_bar", "85000"}}))
    arguments.push_back(name + "=" + value);
  const ToolRun run = RunCalc(arguments);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("По ASHRAE (формулы Хайланда — Векслера, ASHRAE Handbook — "
                          "Fundamentals) при 85000 Па\n"
                          "По методике не рассчитывается: Барометрическое давление 85000 Па вне "
                          "диапазона 91000…101325 Па.\n\n"
                          "С 1-й рециркуляцией (зима)\n",
                          0),
            0u)
      << run.out;
  // Refused: a basis that is none, and the comparison on the standard's own basis.
  EXPECT_EQ(RunCalc({"--scheme", "1", "--basis", "book"}).exit_code, 1);
  EXPECT_EQ(RunCalc({"--scheme", "1", "--basis", "standard", "--ashrae"}).exit_code, 1);
}

}  // namespace
}  // namespace airwash::cli::test
