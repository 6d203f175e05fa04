/*
 * Builds the text of one scheme's page. FormatPage fills a grid of strings from an outcome's
 * texts, FormatGrid aligns it in two passes, first measuring the columns and then writing them,
 * and the remaining lines follow below. Printing is left to the caller.
 */
#include "single.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "balance.h"
#include "page.h"

namespace airwash::cli {

namespace {

// Characters, not bytes: every text here is UTF-8 of one column per character.
std::size_t Width(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "φ, %" counts as 4 although
  // it takes 5 bytes.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The position is carried in at because line.size() counts bytes. At least one blank is added, and
// the test keeps the unsigned subtraction from wrapping.
void PadTo(std::string& line, std::size_t width, std::size_t& at) {
  line.append(width > at ? width - at : 1, ' ');
  at = std::max(width, at + 1);
}

}  // namespace

std::string FormatGrid(const std::vector<std::vector<std::string>>& grid) {
  // The first row sets the column count, so no row may be shorter.
  const std::size_t columns = grid.empty() ? 0 : grid[0].size();
  std::vector<std::size_t> widths(columns, 0);
  for (const auto& row : grid)
    for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], Width(row[c]));

  std::string text;
  for (const auto& row : grid) {
    std::string line;
    std::size_t at = 0, column_end = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) PadTo(line, column_end, at);
      line += row[c];
      at += Width(row[c]);
      // Widths of 4 and 6 start the second column at 7 and the third at 16.
      column_end += widths[c] + 3;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

std::string PageLetter(std::string_view letter) {
  // For a letter of blanks only, npos + 1 wraps to 0 and the result is empty.
  return std::string(letter.substr(0, letter.find_last_not_of(' ') + 1));
}

std::string FormatPage(const CalculationState& s, Scheme scheme, char32_t separator) {
  return FormatPage(CompletedOutcome(s, scheme, separator));
}

std::string FormatPage(const Outcome& outcome) {
  const PageTexts& page = outcome.texts;
  const std::size_t columns = page.cells.size();

  // The grid's texts: row 0 holds the letters, column 0 the row heads.
  std::vector<std::vector<std::string>> grid(1 + kGridRowCount,
                                             std::vector<std::string>(1 + columns));
  for (std::size_t c = 0; c < columns; ++c)
    grid[0][1 + c] = PageLetter(page.page->points[c].letter);
  for (std::size_t r = 0; r < kGridRowCount; ++r) {
    grid[1 + r][0] = kGridRows[r].head;
    // The indices swap: cells are held by point, the grid by row.
    for (std::size_t c = 0; c < columns; ++c) grid[1 + r][1 + c] = page.cells[c][r];
  }

  std::string text = std::string(page.page->caption) + "\n\n" + FormatGrid(grid);
  if (page.variant) text += "\n" + page.variant->OneLine() + "\n";

  text += "\n";
  for (std::string_view line : page.results.InOrder()) text += std::string(line) + "\n";

  // The air balance in numbers: whether the typed flow takes up the room's loads.
  text += "\n";
  for (const std::string& line :
       BalanceLines(outcome.state, page.page->season, outcome.separator, outcome.basis))
    text += line + "\n";

  if (!page.findings.empty()) text += "\n";
  for (const std::string& finding : page.findings) text += finding + "\n";
  return text;
}

}  // namespace airwash::cli
