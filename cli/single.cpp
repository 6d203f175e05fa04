#include "single.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace airwash::cli {

namespace {

struct PageColumn {
  const char* letter;  // as the page heads the column
  const char* point;   // suffix of the point's quantities
};

struct Page {
  std::vector<PageColumn> columns;
};

// The pages left to right as the window lays them out. The "K" of the once-through winter page
// is Latin, the prime of its summer page typographic.
const Page& PageOf(Scheme scheme) {
  static const Page pages[] = {
      {{{"Н", "N"}, {"О", "O"}, {"П’", "P1"}, {"П", "P"}, {"В", "V"}}},
      {{{"Н", "N"}, {"K", "K"}, {"О", "O"}, {"П", "P"}, {"В", "V"}}},
      {{{"Н", "N"}, {"С", "S"}, {"О", "O"}, {"П'", "P1"}, {"П", "P"}, {"В", "V"}, {"В'", "V1"}}},
      {{{"Н", "N"}, {"С", "S"}, {"К", "K"}, {"О", "O"}, {"П", "P"}, {"В", "V"}}},
  };
  return pages[static_cast<int>(scheme) - 1];
}

struct PageRow {
  const char* label;
  const char* quantity;  // prefix of the point's quantity
};
constexpr PageRow kRows[] = {
    {"t, °C", "t"}, {"φ, %", "phi"}, {"I, кДж/кг", "I"}, {"d, г/кг", "d"}};

// Characters, not bytes: every text here is UTF-8 of one column per character.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void PadTo(std::string& line, std::size_t width, std::size_t& at) {
  line.append(width > at ? width - at : 1, ' ');
  at = std::max(width, at + 1);
}

}  // namespace

std::string FormatPage(const CalculationState& s, Scheme scheme, char32_t separator) {
  const Page& page = PageOf(scheme);
  const std::size_t columns = page.columns.size();

  // The grid's texts: row 0 holds the letters, column 0 the row labels.
  std::vector<std::vector<std::string>> grid(1 + std::size(kRows),
                                             std::vector<std::string>(1 + columns));
  for (std::size_t c = 0; c < columns; ++c) grid[0][1 + c] = page.columns[c].letter;
  for (std::size_t r = 0; r < std::size(kRows); ++r) {
    grid[1 + r][0] = kRows[r].label;
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string name = std::string(kRows[r].quantity) + "_" + page.columns[c].point;
      const Fixed4 value = s.*FindQuantity(name)->member;
      grid[1 + r][1 + c] =
          FormatCell(scheme, value, separator);
    }
  }

  std::vector<std::size_t> widths(1 + columns, 0);
  for (const auto& row : grid)
    for (std::size_t c = 0; c <= columns; ++c) widths[c] = std::max(widths[c], Width(row[c]));

  std::string text = std::string(SchemeCaption(scheme)) + "\n\n";
  for (const auto& row : grid) {
    std::string line;
    std::size_t at = 0, column_end = 0;
    for (std::size_t c = 0; c <= columns; ++c) {
      if (c > 0) PadTo(line, column_end, at);
      line += row[c];
      at += Width(row[c]);
      column_end += widths[c] + 3;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }

  if (scheme == Scheme::kFirstRecirculationWinter) {
    if (s.heater_variant == HeaterVariant::kMixBeforeHeating)
      text += "\nВАРИАНТ 1: C подмешиванием воздуха ПЕРЕД секцией первого подогрева\n";
    else if (s.heater_variant == HeaterVariant::kMixAfterHeating)
      text += "\nВАРИАНТ 2: C подмешиванием воздуха ПОСЛЕ секции первого подогрева\n";
  }

  const ResultLines lines = FormatResultLines(s, separator);
  text += "\n";
  for (const std::string* line : {&lines.Q1, &lines.Q2, &lines.W_chamber, &lines.Q_cool, &lines.eps})
    text += *line + "\n";
  return text;
}

}  // namespace airwash::cli
