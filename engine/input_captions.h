// The twelve inputs as the window labels them: each row's caption (row 10 on two lines), its
// symbol (a Greek letter drawn larger where there is one, then the rest). The report and any
// other front end name an input with the same words, read from these texts, so that a caption
// lives in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calculation_state.h"

namespace airwash {

struct InputCaption {
  const char* caption;   // exactly as the window's row shows it
  const char* caption2;  // the row's second line, or nullptr
  const char* greek;     // the Greek letter before the symbol, or nullptr
  const char* symbol;    // the rest of the symbol, with its " ="
};

// In input order (G_full, Q_sens, ..., G_out), which is also the window's row order.
inline constexpr std::array<InputCaption, kInputCount> kInputCaptions = {{
    {"1. Полная производительность кондиционера,  кг/ч ,", nullptr, nullptr, " Gполн ="},
    {"2. Суммарные  явные теплопоступления,  кДж/ч,", nullptr, nullptr, " Qявн ="},
    {"3. Суммарные  полные теплопоступления,  кДж/ч,", nullptr, nullptr, " Qполн ="},
    {"4. Суммарные влаговыделения,  кг/ч ,", nullptr, " Σ", " W ="},
    {"5. Температура в помещении,  °С ,", nullptr, nullptr, " tв ="},
    {"6. Относительная влажность воздуха в помещении, % ,", nullptr, " φ ", " в ="},
    {"7. Барометрическое давление,  Па :", nullptr, nullptr, " Pбар ="},
    {"8. Температура наружного воздуха,  °С  :", nullptr, nullptr, " tн ="},
    {"9. Энтальпия наружного воздуха,  кДж/кг,", nullptr, nullptr, " Iн ="},
    {"10. Относительная влажность воздуха", "      после камеры орошения,  % ,", " φ ", " о ="},
    {"11. Рабочий перепад температур в помещении, °С,", nullptr, "Δ", " tр ="},
    {"12. Количество наружного воздуха,  кг/ч ,", nullptr, nullptr, " Gнар ="},
}};

// An input named for a table: "Полная производительность кондиционера", "Gполн", "кг/ч".
struct InputDescription {
  std::string meaning, symbol, unit;
};

namespace input_captions_detail {

// `text` with every run of spaces made one space and none at either end.
inline std::string CollapseSpaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace input_captions_detail

// The window's caption read as "N. meaning, unit" followed by its closing ',' or ':'; the symbol
// without its spaces and " =".
inline InputDescription DescribeInput(const InputCaption& c) {
  using input_captions_detail::CollapseSpaces;
  std::string caption = c.caption;
  if (c.caption2) caption += std::string(" ") + c.caption2;
  caption = CollapseSpaces(caption);
  caption.erase(0, caption.find(". ") + 2);                         // the row number
  caption = CollapseSpaces(caption.substr(0, caption.size() - 1));  // the closing ',' or ':'
  if (caption.ends_with(',')) caption.pop_back();
  const std::size_t comma = caption.rfind(", ");
  InputDescription d;
  d.meaning = caption.substr(0, comma);
  d.unit = caption.substr(comma + 2);
  for (const char* part : {c.greek, c.symbol})
    for (const char* p = part; p && *p; ++p)
      if (*p != ' ' && *p != '=') d.symbol += *p;
  return d;
}

}  // namespace airwash
