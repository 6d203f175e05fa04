/*
 * Gives every kind of process line its colour, pen and caption, and the other curves, the frame
 * and the markers their fixed pens. LineStroke starts from KeyStroke, which asks LineColor for the
 * hue, so a changed colour or width reaches the chart's line and its legend sample together.
 */
#include "style.h"

namespace airwash::diagram {

Color LineColor(LineKind kind) {
  switch (kind) {
    case LineKind::kHeating:
      return {205, 45, 30};
    case LineKind::kSprayChamber:
      return {30, 90, 190};
    case LineKind::kDuctWarming:
      return {230, 135, 20};
    case LineKind::kRoom:
      return {35, 135, 55};
    case LineKind::kMixing:
      return {45, 45, 45};
    case LineKind::kUnheatedMixing:
      return {140, 140, 140};
  }
  // Reached by a value outside the six cases; without a default label compilers can warn of a kind
  // left out.
  return colors::kInk;
}

Stroke KeyStroke(LineKind kind) {
  // Dashes scale with the width: kMixing at 2.6 gets dashes of 10.4 and gaps of 5.2.
  const Dash dash = kind == LineKind::kMixing           ? Dash::kDash
                    : kind == LineKind::kUnheatedMixing ? Dash::kDot
                                                        : Dash::kSolid;
  return {LineColor(kind), kind == LineKind::kUnheatedMixing ? 1.6 : 2.6, dash, Cap::kSquare,
          Join::kBevel};
}

Stroke LineStroke(LineKind kind) {
  Stroke s = KeyStroke(kind);
  s.cap = Cap::kRound;
  return s;
}

// Recolouring the room line recolours the ray too, but colors::kRayLabel is a separate constant.
Stroke RayStroke() {
  return {LineColor(LineKind::kRoom), 1.3, Dash::kDashDot, Cap::kSquare, Join::kBevel};
}

// WriteLegend replaces this cap and join in its sample.
Stroke SaturationStroke() {
  return {colors::kSaturation, 2.6, Dash::kSolid, Cap::kFlat, Join::kRound};
}

Stroke StandardSaturationStroke() {
  return {colors::kStandard, 2.2, Dash::kDash, Cap::kFlat, Join::kRound};
}

Stroke StandardProcessStroke() {
  return {colors::kStandardProcess, 1.8, Dash::kDash, Cap::kFlat, Join::kRound};
}

Stroke StandardDotOutline() { return {colors::kStandardProcess, 1.8}; }

Stroke FrameStroke() { return {colors::kFrame, 1.2}; }

Stroke RingStroke() { return {colors::kWarning, 2.2}; }

Stroke DotOutline() { return {colors::kWhite, 1.5}; }

// KeyWidth measures these texts, so a longer one can widen the legend.
std::string LineCaption(LineKind kind) {
  switch (kind) {
    case LineKind::kHeating:
      return "нагрев в калорифере (d = const)";
    case LineKind::kSprayChamber:
      return "обработка в камере орошения";
    case LineKind::kDuctWarming:
      return "подогрев в вентиляторе и воздуховодах";
    case LineKind::kRoom:
      return "ассимиляция тепла и влаги в помещении";
    case LineKind::kMixing:
      return "смешение наружного и рециркуляционного воздуха";
    case LineKind::kUnheatedMixing:
      return "смешение без подогрева: φ смеси выше 100 %";
  }
  return {};
}

}  // namespace airwash::diagram
