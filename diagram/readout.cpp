#include "readout.h"

#include <cmath>
#include <cstdio>

#include "ashrae.h"
#include "fault.h"
#include "layout.h"
#include "relations.h"
#include "standard_comparison.h"

namespace airwash::diagram {

using namespace layout;

namespace {

// Away from the points the read-out says which φ it gives: that of the curves under the pointer,
// at the pressure they are drawn at.
std::string CurvesPressure(const IdDiagram& diagram) {
  return "    (φ по кривым диаграммы, при " +
         FormatFixed4(ToFixed4(diagram.lines_pressure()), diagram.separator()) + " Па)";
}
// Beyond the 100 % curve there is no relative humidity to read: the air there is fog.
constexpr std::string_view kBeyondSaturation = "за кривой φ = 100 %: область тумана";
constexpr std::string_view kNoValue = "—";

// A read-out number with a fixed number of decimals, no "-0", with the separator.
std::string Decimal(double v, int decimals, char32_t separator) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (separator != U'.') {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, EncodeSeparator(separator));
  }
  return text;
}

// " (ASHRAE … %)": the standard's φ after the method's, or "—" where it does not reach.
std::string StandardNote(const std::string& value) {
  return " (ASHRAE " + value + (value == kNoValue ? ")" : " %)");
}

}  // namespace

std::string ReadoutLine(std::string_view t, std::string_view phi, std::string_view I,
                        std::string_view d) {
  std::string line = "t = ";
  line.append(t).append(" °C    ").append(phi).append("    I = ").append(I);
  line.append(" кДж/кг    d = ").append(d).append(" г/кг");
  return line;
}

std::string PointReadout(const IdDiagram& diagram, std::size_t k) {
  const ChartPoint& c = diagram.points().at(k);
  std::string phi = "φ = " + c.cells[1] + " %";
  if (diagram.compares())
    phi += StandardNote(FormatStandardValue(c.standard_phi, diagram.separator()));
  return c.letter + ":    " + ReadoutLine(c.cells[0], phi, c.cells[2], c.cells[3]);
}

namespace {

// Over the standard's lines: t from the standard's enthalpy (the isotherms drawn), φ by the
// standard at the lines' pressure; beside it, asked for, the method's φ of the same I and d.
std::string StandardLinesReadout(const IdDiagram& diagram, AirState at) {
  const char32_t sep = diagram.separator();
  const double t = (at.I - 2.501 * at.d) / (1.006 + 0.00186 * at.d);
  std::string t_text(kNoValue), phi_text(kNoValue), method(kNoValue);
  bool fog = false;
  if (std::isfinite(t) && t >= ashrae::kLowestTemperature && t <= ashrae::kHighestTemperature) {
    t_text = Decimal(t, 1, sep);
    if (at.d >= 0) {
      const double phi = ashrae::RelativeHumidity(t, at.d / 1000, diagram.lines_pressure());
      fog = phi > 100;
      phi_text = Decimal(phi, 1, sep);
    }
  }
  if (diagram.compares()) {
    try {
      const Fixed4 d = ToFixed4(at.d), I = ToFixed4(at.I);
      const Fixed4 tm = TemperatureFromEnthalpy(I, d);
      method =
          Decimal(Value(RelativeHumidity(d, SaturationPressure(tm), StandardPressure{})), 1, sep);
    } catch (const Fault&) {
    }
  }
  std::string phi = fog ? std::string(kBeyondSaturation) : "φ = " + phi_text + " %";
  if (diagram.compares()) phi += " (по методике " + method + (method == kNoValue ? ")" : " %)");
  std::string line = ReadoutLine(t_text, phi, Decimal(at.I, 1, sep), Decimal(at.d, 2, sep));
  if (!fog) line += CurvesPressure(diagram);
  return line;
}

}  // namespace

std::string FreeReadout(const IdDiagram& diagram, AirState at) {
  if (!diagram.method_lines()) return StandardLinesReadout(diagram, at);
  const char32_t sep = diagram.separator();
  const Fixed4 d = ToFixed4(at.d), I = ToFixed4(at.I);
  std::string t_text(kNoValue), phi_text(kNoValue), standard(kNoValue);
  bool fog = false;
  try {
    const Fixed4 t = TemperatureFromEnthalpy(I, d);
    t_text = Decimal(Value(t), 1, sep);
    // The standard's φ of the same air, at the same pressure as the drawn curves.
    const double t_value = Value(t);
    if (t_value >= ashrae::kLowestTemperature && t_value <= ashrae::kHighestTemperature &&
        at.d >= 0)
      standard = Decimal(
          ashrae::RelativeHumidity(t_value, Value(d) / 1000, Value(StandardPressure::kValue)), 1,
          sep);
    const Fixed4 phi = RelativeHumidity(d, SaturationPressure(t), StandardPressure{});
    fog = phi.count > 100 * 10000;
    phi_text = Decimal(Value(phi), 1, sep);
  } catch (const Fault&) {
  }
  std::string phi = fog ? std::string(kBeyondSaturation) : "φ = " + phi_text + " %";
  if (diagram.compares()) phi += StandardNote(standard);
  std::string line = ReadoutLine(t_text, phi, Decimal(at.I, 1, sep), Decimal(at.d, 2, sep));
  if (!fog) line += CurvesPressure(diagram);
  return line;
}

}  // namespace airwash::diagram
