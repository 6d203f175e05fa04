// The air points of the four pages: each point's name, its letter and its four quantities, and
// which points each scheme's page shows, in the order the air passes them.
#pragma once

#include <span>

#include "calculation.h"
#include "calculation_state.h"

namespace airwash {

struct AirPoint {
  const char* name;    // the quantities' suffix: "N" for t_N, phi_N, I_N, d_N
  const char* letter;  // the point's letter on the page, UTF-8: "Н", "П'"
  Fixed4 CalculationState::*t;
  Fixed4 CalculationState::*phi;
  Fixed4 CalculationState::*I;
  Fixed4 CalculationState::*d;
};

inline constexpr AirPoint kPointN{"N",
                                  "Н",
                                  &CalculationState::t_N,
                                  &CalculationState::phi_N,
                                  &CalculationState::I_N,
                                  &CalculationState::d_N};
inline constexpr AirPoint kPointV{"V",
                                  "В",
                                  &CalculationState::t_V,
                                  &CalculationState::phi_V,
                                  &CalculationState::I_V,
                                  &CalculationState::d_V};
inline constexpr AirPoint kPointP{"P",
                                  "П",
                                  &CalculationState::t_P,
                                  &CalculationState::phi_P,
                                  &CalculationState::I_P,
                                  &CalculationState::d_P};
inline constexpr AirPoint kPointO{"O",
                                  "О",
                                  &CalculationState::t_O,
                                  &CalculationState::phi_O,
                                  &CalculationState::I_O,
                                  &CalculationState::d_O};
inline constexpr AirPoint kPointP1{"P1",
                                   "П'",
                                   &CalculationState::t_P1,
                                   &CalculationState::phi_P1,
                                   &CalculationState::I_P1,
                                   &CalculationState::d_P1};
inline constexpr AirPoint kPointV1{"V1",
                                   "В'",
                                   &CalculationState::t_V1,
                                   &CalculationState::phi_V1,
                                   &CalculationState::I_V1,
                                   &CalculationState::d_V1};
inline constexpr AirPoint kPointS{"S",
                                  "С",
                                  &CalculationState::t_S,
                                  &CalculationState::phi_S,
                                  &CalculationState::I_S,
                                  &CalculationState::d_S};
inline constexpr AirPoint kPointK{"K",
                                  "К",
                                  &CalculationState::t_K,
                                  &CalculationState::phi_K,
                                  &CalculationState::I_K,
                                  &CalculationState::d_K};

// The points a scheme's page shows, left to right as the page shows them, which is the order in
// which the air passes them.
inline std::span<const AirPoint* const> PagePoints(Scheme scheme) {
  static constexpr const AirPoint* kPage1[] = {&kPointN, &kPointO, &kPointP1, &kPointP, &kPointV};
  static constexpr const AirPoint* kPage2[] = {&kPointN, &kPointK, &kPointO, &kPointP, &kPointV};
  static constexpr const AirPoint* kPage3[] = {&kPointN, &kPointS, &kPointO, &kPointP1,
                                               &kPointP, &kPointV, &kPointV1};
  static constexpr const AirPoint* kPage4[] = {&kPointN, &kPointS, &kPointK,
                                               &kPointO, &kPointP, &kPointV};
  switch (scheme) {
    case Scheme::kOnceThroughSummer:
      return kPage1;
    case Scheme::kOnceThroughWinter:
      return kPage2;
    case Scheme::kFirstRecirculationSummer:
      return kPage3;
    case Scheme::kFirstRecirculationWinter:
      return kPage4;
  }
  return {};
}

}  // namespace airwash
