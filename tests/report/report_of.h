// The report input of worked-example calculations, shared by the model's and the painter's tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "page.h"
#include "report_model.h"
#include "worked_examples.h"

namespace airwash::report {

inline std::array<Fixed4, kInputCount> InputValues(const testing_support::Inputs& inputs) {
  std::array<std::string, kInputCount> storage;
  const InputTexts texts = testing_support::TextsOf(inputs, storage);
  std::array<Fixed4, kInputCount> values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = ParseFixed4(texts[i], '.');
  return values;
}

// The report of the schemes' calculations, their texts written with `separator`.
inline ReportInput ReportOf(const testing_support::Inputs& inputs,
                            const std::vector<Scheme>& schemes, char32_t separator = '.',
                            CompareWithStandard compare = CompareWithStandard::kNo) {
  ReportInput r;
  r.separator = separator;
  r.inputs = InputValues(inputs);
  for (Scheme scheme : schemes)
    r.schemes.push_back(
        CompletedOutcome(testing_support::Calculated(scheme, inputs), scheme, separator, compare));
  r.title = "Зал заседаний, вариант 2";
  r.file_name = "/home/engineer/zal.airwash";
  r.date = "01.02.2027";
  return r;
}

}  // namespace airwash::report
