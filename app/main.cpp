#include <cstdio>

#include "calculation.h"

int main() {
  using namespace airwash;
  CalculationState s;
  Calculate(s, Scheme::kOnceThroughSummer,
            {"10000", "0", "45000", "5", "22", "55", "99000", "28", "55", "90", "4", "0"}, '.');
  for (const NamedQuantity& q : kQuantities)
    std::printf("%-10s %s\n", q.name, FormatFixed4(s.*q.member, '.').c_str());
  const ResultLines lines = FormatResultLines(s, '.');
  for (const std::string* l : {&lines.Q1, &lines.Q2, &lines.W_chamber, &lines.Q_cool, &lines.eps})
    std::printf("%s\n", l->c_str());
}
