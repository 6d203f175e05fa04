// Runs cases "scheme;12 input texts" from standard input through the engine and writes the
// status and every quantity's count, in the reference model's order, for comparison.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calculation.h"

// The text conversions alone, one per line: "parse<TAB>separator<TAB>text" gives the count or
// "invalid"; "float15<TAB>separator<TAB>count" gives FormatFloat15's text.
int Texts() {
  using namespace airwash;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    const std::string kind = line.substr(0, a), sep_text = line.substr(a + 1, b - a - 1);
    const std::string rest = line.substr(b + 1);
    // The separator arrives as UTF-8: decode its one character.
    char32_t sep = static_cast<unsigned char>(sep_text[0]);
    if (sep >= 0x80) sep = ((sep & 0x1F) << 6) | (static_cast<unsigned char>(sep_text[1]) & 0x3F);
    if (kind == "parse") {
      try {
        std::puts(std::to_string(ParseFixed4(rest, sep).count).c_str());
      } catch (const Fault&) {
        std::puts("invalid");
      }
    } else {
      std::puts(FormatFloat15(Fixed4{std::stoll(rest)}, sep).c_str());
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  using namespace airwash;
  if (argc > 1 && std::string(argv[1]) == "--texts") return Texts();
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = line.find(';', start);
      fields.push_back(line.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    InputTexts texts;
    for (int i = 0; i < kInputCount; ++i) texts[i] = fields[1 + i];
    CalculationState s;
    std::string status = "ok";
    try {
      Calculate(s, static_cast<Scheme>(std::stoi(fields[0])), texts, '.');
    } catch (const Fault& f) {
      status = f.Message('.');
      if (status.rfind("Барометрическое", 0) == 0) status = "refused pressure";
      if (status.rfind("Температура", 0) == 0) status = "refused temperature";
    }
    std::string out = status;
    for (const NamedQuantity& q : kQuantities) out += ";" + std::to_string((s.*q.member).count);
    out += ";" + std::to_string(HeaterVariantNumber(s.heater_variant));
    std::puts(out.c_str());
  }
}
