/*
 * Lays the standard's humidities out as a table with a Russian note on reading it. The standard
 * values, the page's points and its cells are read with one index, so they must run in the same
 * order.
 */
#include "standard_block.h"

#include <vector>

#include "page.h"
#include "single.h"
#include "standard_comparison.h"

namespace airwash::cli {

std::string FormatStandardBlock(const Outcome& outcome) {
  const PageTexts& page = outcome.texts;
  const char32_t separator = outcome.separator;
  auto F = [separator](std::optional<double> x) { return FormatStandardValue(x, separator); };

  // Each row gains one cell per point, which keeps the rows equally long, as FormatGrid needs.
  std::vector<std::vector<std::string>> grid = {
      {""}, {"φ, %"}, {"φ ASHRAE, %"}, {"Δφ, п. п."}, {"P, Па"}};
  for (std::size_t c = 0; c < outcome.standard.size(); ++c) {
    const StandardHumidity& h = outcome.standard[c];
    grid[0].push_back(PageLetter(page.page->points[c].letter));
    // Index 1 is the φ row, in the page's own text.
    grid[1].push_back(page.cells[c][1]);
    grid[2].push_back(F(h.phi));
    grid[3].push_back(F(h.Difference()));
    grid[4].push_back(F(h.pressure_value));
  }
  return "По ASHRAE (формулы Хайланда — Векслера, ASHRAE Handbook — Fundamentals):\n\n" +
         FormatGrid(grid) +
         "\nφ ASHRAE — относительная влажность воздуха с t и d точки по ASHRAE при "
         "барометрическом\nдавлении P расчёта, под которым воздух в установке; Δφ = φ ASHRAE − φ. "
         "Расчёт по\n"
         "методике от этого не меняется.\n";
}

}  // namespace airwash::cli
