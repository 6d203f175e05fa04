// How the diagram's parts look: colours, pens and the fonts of its texts. One place for every
// painter (Qt, SVG, the browser), so that they draw the same diagram.
#pragma once

#include <cstdint>
#include <string>

#include "page.h"
#include "text_metrics.h"

namespace airwash::diagram {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class Dash { kSolid, kDash, kDot, kDashDot };
enum class Cap { kFlat, kSquare, kRound };
enum class Join { kBevel, kRound };

// A pen. Dashes are measured in widths of the pen: a dash 4, a dot 1, the gaps 2.
struct Stroke {
  Color color;
  double width = 1;
  Dash dash = Dash::kSolid;
  Cap cap = Cap::kSquare;
  Join join = Join::kBevel;
};

// What happens to the air along a process line (the page model's kinds); each has its own pen.
using LineKind = ProcessKind;

namespace colors {
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kHalo{255, 255, 255, 220};
inline constexpr Color kInk{25, 25, 25};
inline constexpr Color kFrame{60, 60, 60};
inline constexpr Color kIsothermMinor{150, 175, 205};
inline constexpr Color kIsothermMajor{70, 110, 160};
inline constexpr Color kIsothermLabel{54, 85, 123};  // the major isotherms' colour, darker
inline constexpr Color kEnthalpyMinor{205, 205, 205};
inline constexpr Color kEnthalpyMajor{150, 150, 150};
inline constexpr Color kMoistureMinor{228, 228, 228};
inline constexpr Color kMoistureMajor{190, 190, 190};
inline constexpr Color kHumidity{60, 140, 90};
inline constexpr Color kHumidityLabel{50, 117, 75};  // the humidity curves' colour, darker
inline constexpr Color kSaturation{20, 45, 90};
inline constexpr Color kFog{238, 242, 247};
inline constexpr Color kStandard{175, 40, 150};  // the standard's curve beside the method's
// The standard's process beside the method's, apart from every process line's and curve's hue.
inline constexpr Color kStandardProcess{0, 140, 140};
inline constexpr Color kWarning{215, 25, 25};
inline constexpr Color kEnthalpyLabel{100, 100, 100};
inline constexpr Color kResults{0, 110, 110};
inline constexpr Color kRayLabel{29, 112, 46};  // the room line's colour, darker
}  // namespace colors

Color LineColor(LineKind kind);
// The pen of a process line (round ends) and of its sample in the key (square ends).
Stroke LineStroke(LineKind kind);
Stroke KeyStroke(LineKind kind);
Stroke RayStroke();
Stroke SaturationStroke();
Stroke StandardSaturationStroke();  // the standard's φ = 100 % curve
// The standard's process beside the method's: its lines dashed, its points circles of
// kStandardDotRadius filled white with this edge.
Stroke StandardProcessStroke();
Stroke StandardDotOutline();
inline constexpr double kStandardDotRadius = 4;
Stroke FrameStroke();
Stroke RingStroke();  // around a point a finding concerns
inline constexpr double kRingRadius = 10;
inline constexpr double kDotRadius = 5;
Stroke DotOutline();  // the white edge of a point's dot or edge marker
std::string LineCaption(LineKind kind);

// Fonts of the diagram's texts.
namespace fonts {
inline constexpr Font kTitle{20, Face::kBold};
inline constexpr Font kVariant{15, Face::kBold};
inline constexpr Font kText{13, Face::kRegular};  // subtitle, legend, results
inline constexpr Font kHead{13, Face::kBold};     // table heads and letters, axis names
inline constexpr Font kGrid{12, Face::kRegular};  // grid values; the values of a point beyond
inline constexpr Font kNote{12, Face::kOblique};
inline constexpr Font kHumidity{11, Face::kRegular};
inline constexpr Font kLetter{18, Face::kBold};
}  // namespace fonts

}  // namespace airwash::diagram
