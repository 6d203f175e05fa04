// Runs cases "scheme;12 input texts" from standard input through the engine and writes the
// status and every quantity's count, in the reference model's order, for comparison.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calculation.h"

int main() {
  using namespace airwash;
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
    out += ";" + std::to_string(s.heater_variant);
    std::puts(out.c_str());
  }
}
