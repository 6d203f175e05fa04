// The page model: what each scheme's page shows, without a window. The air points with their
// quantities, each page's points in order with the letters exactly as the page prints them, its
// caption, print title and cell rule, the heater-variant texts, the five result lines and the
// findings. The window, the tool, the diagram and the report all read it; none of them keeps a
// letter, a caption or a result text of its own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "scheme_pictures.h"

namespace airwash {

// An air point: the suffix of its quantities, its letter where no page prints it (the diagram
// and the findings name a point the same way on every scheme), and its four quantities.
struct AirPoint {
  const char* name;    // "N" for t_N, phi_N, I_N, d_N
  const char* letter;  // UTF-8: "Н", "П'"
  Fixed4 CalculationState::*t;
  Fixed4 CalculationState::*phi;
  Fixed4 CalculationState::*I;
  Fixed4 CalculationState::*d;
};

#define AIRWASH_AIR_POINT(X, letter)                                                            \
  AirPoint {                                                                                    \
#X, letter, &CalculationState::t_##X, &CalculationState::phi_##X, &CalculationState::I_##X, \
        &CalculationState::d_##X                                                                \
  }
inline constexpr AirPoint kPointN = AIRWASH_AIR_POINT(N, "Н");     // outdoor air
inline constexpr AirPoint kPointV = AIRWASH_AIR_POINT(V, "В");     // room air
inline constexpr AirPoint kPointP = AIRWASH_AIR_POINT(P, "П");     // supply air
inline constexpr AirPoint kPointO = AIRWASH_AIR_POINT(O, "О");     // after the spray chamber
inline constexpr AirPoint kPointP1 = AIRWASH_AIR_POINT(P1, "П'");  // after the second heating
inline constexpr AirPoint kPointV1 = AIRWASH_AIR_POINT(V1, "В'");  // recirculated room air
inline constexpr AirPoint kPointS = AIRWASH_AIR_POINT(S, "С");     // the mixture
inline constexpr AirPoint kPointK = AIRWASH_AIR_POINT(K, "К");     // after the first heating
#undef AIRWASH_AIR_POINT

// The four rows of every grid, top to bottom: temperature, relative humidity, enthalpy,
// moisture content.
inline constexpr std::size_t kGridRowCount = 4;
struct GridRow {
  Fixed4 CalculationState::*AirPoint::*quantity;
  const char* head;  // as the tool heads the row: "t, °C"
};
inline constexpr std::array<GridRow, kGridRowCount> kGridRows = {{
    {&AirPoint::t, "t, °C"},
    {&AirPoint::phi, "φ, %"},
    {&AirPoint::I, "I, кДж/кг"},
    {&AirPoint::d, "d, г/кг"},
}};

// A column of a page: the point and its letter exactly as the page's label prints it, trailing
// space included ("В "). Page 2 writes the Latin "K", page 1 the typographic prime "П’", page 3
// the plain one "П'".
struct PagePoint {
  const AirPoint* point;
  const char* letter;
};

// The season a scheme designs for.
enum class Season { kSummer, kWinter };

// How a page writes its cells: the once-through summer page 15 significant digits, the others
// the exact text.
enum class CellRule { kFloat15, kFixed4 };

struct Page {
  Scheme scheme;
  const char* caption;      // on its tab
  const char* print_title;  // above the printed window
  CellRule cell_rule;
  Season season;
  bool recirculation;                 // room air is mixed back into the outdoor air (point С)
  std::span<const PagePoint> points;  // left to right, the order in which the air passes them

  std::string Cell(Fixed4 value, char32_t separator) const;
};

namespace page_points {
inline constexpr PagePoint kOnceThroughSummer[] = {
    {&kPointN, "Н"}, {&kPointO, "О"}, {&kPointP1, "П’"}, {&kPointP, "П"}, {&kPointV, "В "}};
inline constexpr PagePoint kOnceThroughWinter[] = {
    {&kPointN, "Н"}, {&kPointK, "K"}, {&kPointO, "О"}, {&kPointP, "П"}, {&kPointV, "В "}};
inline constexpr PagePoint kFirstRecirculationSummer[] = {
    {&kPointN, "Н"}, {&kPointS, "С"}, {&kPointO, "О"},   {&kPointP1, "П'"},
    {&kPointP, "П"}, {&kPointV, "В"}, {&kPointV1, "В' "}};
inline constexpr PagePoint kFirstRecirculationWinter[] = {{&kPointN, "Н"}, {&kPointS, "С"},
                                                          {&kPointK, "К"}, {&kPointO, "О"},
                                                          {&kPointP, "П"}, {&kPointV, "В"}};
}  // namespace page_points

// The four pages in the order of their tabs.
inline constexpr std::array<Page, 4> kPages = {{
    {Scheme::kOnceThroughSummer, "Прямоточный (лето)",
     "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Летний период) :", CellRule::kFloat15, Season::kSummer, false,
     page_points::kOnceThroughSummer},
    {Scheme::kOnceThroughWinter, "Прямоточный (зима)",
     "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Зимний период) :", CellRule::kFixed4, Season::kWinter, false,
     page_points::kOnceThroughWinter},
    {Scheme::kFirstRecirculationSummer, "С 1-й рециркуляцией (лето)",
     "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Летний период) :", CellRule::kFixed4, Season::kSummer, true,
     page_points::kFirstRecirculationSummer},
    {Scheme::kFirstRecirculationWinter, "С 1-й рециркуляцией (зима)",
     "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Зимний период) :", CellRule::kFixed4, Season::kWinter, true,
     page_points::kFirstRecirculationWinter},
}};

// The place of a scheme's page among the tabs, and the page itself.
constexpr std::size_t PageIndex(Scheme scheme) {
  for (std::size_t i = 0; i < kPages.size(); ++i)
    if (kPages[i].scheme == scheme) return i;
  return 0;  // every scheme has its page
}
inline const Page& PageOf(Scheme scheme) { return kPages[PageIndex(scheme)]; }

// The heater arrangement the winter recirculation page shows in a panel beside its grid: the six
// lines of the panel, exactly as it shows them, and the same words on one line for the tool and
// the diagram ("ВАРИАНТ 1: C подмешиванием воздуха ПЕРЕД секцией первого подогрева").
struct VariantPanel {
  std::array<const char*, 6> lines;
  std::string OneLine() const;
};
inline constexpr VariantPanel kVariant1Panel{
    {"ВАРИАНТ 1", "C подмешиванием", "воздуха", " ПЕРЕД", "секцией первого", "подогрева"}};
inline constexpr VariantPanel kVariant2Panel{
    {" ВАРИАНТ 2", "C подмешиванием", " воздуха", " ПОСЛЕ", "секции  первого", "подогрева"}};

// The panel of the variant the state holds, or nullptr while none has been chosen.
const VariantPanel* ChosenVariant(const CalculationState& s);

// The five result lines below the pages: Q1, Q2, W_chamber, Q_cool, eps.
struct ResultLines {
  std::string Q1, Q2, W_chamber, Q_cool, eps;
  // Top to bottom, as the window stands them; views into these lines, so not of a temporary.
  std::array<std::string_view, 5> InOrder() const& { return {Q1, Q2, W_chamber, Q_cool, eps}; }
  std::array<std::string_view, 5> InOrder() const&& = delete;
};
ResultLines FormatResultLines(const CalculationState& s, char32_t separator);

// The picture of a scheme's page. The winter recirculation page has one per heater variant; before
// its calculation has chosen one the page shows the second.
const SchemePicture& PictureOf(Scheme scheme, HeaterVariant variant);

// What happens to the air along a process line of the diagram.
enum class ProcessKind {
  kHeating,         // a heater section, constant d
  kSprayChamber,    // the spray chamber
  kDuctWarming,     // the 1 °C the fan and the ducts add (П' → П, В → В')
  kRoom,            // the supply air taking up the room's heat and moisture, П → В
  kMixing,          // outdoor and recirculated air mixing into С
  kUnheatedMixing,  // the mixture the second heater arrangement avoids (Н → В)
};

// A process line: the air goes from one point of the page to another.
struct ProcessLine {
  const AirPoint* from;
  const AirPoint* to;
  ProcessKind kind;
};

// The process lines of a scheme in the order the diagram draws them. The winter recirculation
// scheme joins its points by the heater variant its calculation chose (the first while none is).
std::span<const ProcessLine> ProcessLinesOf(Scheme scheme, HeaterVariant variant);

// Everything a page shows after a calculation of its scheme completed, as texts.
struct PageTexts {
  const Page* page;
  // Per point of the page, in its order: the cells t, phi, I, d by the page's cell rule.
  std::vector<std::array<std::string, kGridRowCount>> cells;
  const VariantPanel* variant;  // on the winter recirculation page the chosen one, else nullptr
  ResultLines results;
  std::vector<std::string> findings;  // the plausibility findings, one line each
};
PageTexts FillPage(const CalculationState& s, Scheme scheme, char32_t separator);
// The same with the findings of `warnings` (CheckPlausibility's of the state), for a caller that
// holds them already.
class Warnings;
PageTexts FillPage(const CalculationState& s, Scheme scheme, const Warnings& warnings,
                   char32_t separator);

}  // namespace airwash
