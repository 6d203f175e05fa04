// The plausibility cases that the engine's and the chart's tests share: the worked examples and
// variations of them, each with the findings it raises: the codes as a batch column writes them,
// the messages as the single mode prints them (separator ','), and the points the chart rings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "calculation.h"
#include "worked_examples.h"

namespace airwash::testing_support {

struct PlausibilityCase {
  std::string name;
  Scheme scheme;
  Inputs inputs;
  std::string codes;                       // as the batch column shows them
  std::string marked;                      // the points the chart rings, by name
  std::vector<std::string> messages = {};  // as the single mode prints them, separator ','
};

inline void PrintTo(const PlausibilityCase& c, std::ostream* os) { *os << c.name; }

// The worked examples, some at a lower pressure: no finding but the summer ones' G_balance.
const std::vector<PlausibilityCase>& PlausibilityWorkedExamples();
// A case for each finding, and near misses that raise none.
const std::vector<PlausibilityCase>& PlausibilityFindings();

}  // namespace airwash::testing_support
