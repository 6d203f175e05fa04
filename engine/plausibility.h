// Plausibility of a completed calculation: findings that an engineer should look at. They never
// stop a calculation and never change a digit; each has a short code for tables and scripts.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "calculation.h"
#include "calculation_state.h"
#include "page.h"
#include "standard_comparison.h"

namespace airwash {

enum class WarningKind {
  kHumidityAbove100,       // a point lies above the curve φ = 100 %: "phi_X>100"
  kNegativeMoisture,       // a point has a negative moisture content: "d_X<0"
  kOutdoorFlowAboveFull,   // G_out exceeds G_full, the mixture lies beyond Н: "G_out>G_full"
  kSupplyAboveRoom,        // summer supply air warmer than the room: "t_P>t_V"
  kNegativeCooling,        // summer spray chamber heats the air (О above its entry): "Q_cool<0"
  kNegativeFirstHeating,   // winter first heating cools the air (К below its entry): "Q1<0"
  kNegativeSecondHeating,  // winter second heating cools the air (П below О): "Q2<0"
  kNoWorkingDifference,  // summer Δtр = 0: the supply point П is the room point В: "dt_work=0"
  kOutdoorWarmInWinter,  // winter scheme, outdoor air warmer than the room: "t_N>t_V"
  kOutdoorColdInSummer,  // summer scheme, outdoor air colder than the room: "t_N<t_V"
  kDepartsFromStandard,  // the standard's φ of a point is not the method's: "phi_X<>ashrae"
  kBelowAbsoluteZero,  // a point's temperature, typed or computed, below −273.15 °C: "t_X<-273.15"
  kNoFullFlow,         // G_full is 0 or negative: "G_full<=0"
  kNegativeOutdoorFlow,      // recirculation scheme, G_out below 0, С lies beyond the room air:
                             // "G_out<0"
  kNegativeMoistureRelease,  // ΣW below 0, the room dries its air: "W_sum<0"
  kSensibleAboveFull,        // Q_sens above Q_full, negative latent gains: "Q_sens>Q_full"
  kFlowOutOfBalance,  // summer: G_full is more than 10 % off Q_full/(I_V − I_P): "G_balance"
};

struct Warning {
  WarningKind kind;
  const AirPoint* point;  // the point the finding names, which the diagram rings; or nullptr
  const char* code;
};

// At most three findings per point of a page (seven points: φ above 100 %, d below 0, t below
// absolute zero) and ten about the whole unit (the five of the inputs: G_full, G_out twice,
// ΣW, Q_sens; a summer scheme's five: the supply, the cooling, Δtр, the outdoor air and the
// balance; a winter scheme raises three of its own). The standard's finding needs a moisture
// content of 0 or more and a temperature the formulation reaches, so it never joins a point's
// d_X<0 or t_X<-273.15: still three a point.
class Warnings {
 public:
  static constexpr std::size_t kCapacity = 3 * 7 + 10;
  const Warning* begin() const { return items_.data(); }
  const Warning* end() const { return items_.data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void Add(const Warning& w) { items_[size_++] = w; }
  void Clear() { size_ = 0; }

 private:
  std::array<Warning, kCapacity> items_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

// Whether the findings include where the standard's φ of a point departs from the method's
// (standard_comparison.h): only when the user asks for the comparison.
enum class CompareWithStandard { kNo, kYes };

// The findings for the points of the scheme's page as the calculation left them, in the page's
// order of points and then the unit's; cheap enough for every row of a batch.
Warnings CheckPlausibility(const CalculationState& s, Scheme scheme,
                           CompareWithStandard standard = CompareWithStandard::kNo);

// The codes joined by ';' ("phi_S>100;d_S<0"), appended at `out`; returns the end. Writes at most
// kMaxWarningCodesLength bytes. The codes contain no quote, comma, separator or line break.
inline constexpr std::size_t kMaxWarningCodesLength = Warnings::kCapacity * 16;
char* AppendWarningCodes(char* out, const Warnings& warnings);
std::string WarningCodes(const Warnings& warnings);

// A Russian line that explains one finding, with the offending value written with `separator`,
// e.g. "ПРЕДУПРЕЖДЕНИЕ phi_S>100: точка С лежит выше кривой φ = 100 % (φ = 104.2 %)".
std::string WarningMessage(const Warning& w, const CalculationState& s, char32_t separator);

}  // namespace airwash
