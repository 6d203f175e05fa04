// The diagram model: the transform's geometry, the worked examples' points where their digits
// say (on the chart's own lines), the process lines of each scheme, and labels that stay clear
// of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

#include "ashrae.h"
#include "id_diagram.h"
#include "readout.h"
#include "relations.h"
#include "svg_writer.h"
#include "view.h"
#include "worked_examples.h"

namespace airwash::diagram {
namespace {

using namespace testing_support;

struct Example {
  std::string name;
  Scheme scheme;
  Inputs inputs;
  std::string process;  // the process lines: from>to, in the order the air passes them
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

const Example kExamples[] = {
    {"OnceThroughSummer", Scheme::kOnceThroughSummer, OnceThroughSummerExample(),
     "N>O O>P1 P1>P P>V"},
    {"OnceThroughWinter", Scheme::kOnceThroughWinter, OnceThroughWinterRunA(), "N>K K>O O>P P>V"},
    {"OnceThroughWinterRunB", Scheme::kOnceThroughWinter, OnceThroughWinterRunB(),
     "N>K K>O O>P P>V"},
    {"FirstRecirculationSummer", Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(),
     "N>S V1>S V>V1 S>O O>P1 P1>P P>V"},
    {"FirstRecirculationSummerRunB", Scheme::kFirstRecirculationSummer, RecirculationSummerRunB(),
     "N>S V1>S V>V1 S>O O>P1 P1>P P>V"},
    {"FirstRecirculationWinterVariant1", Scheme::kFirstRecirculationWinter,
     RecirculationWinterRunA(), "N>S V>S S>K K>O O>P P>V"},
    {"FirstRecirculationWinterVariant2", Scheme::kFirstRecirculationWinter,
     RecirculationWinterRunB(), "N>V N>K K>S V>S S>O O>P P>V"},
};

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

double DistanceToPolyline(Point p, const Polyline& line) {
  double best = 1e300;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Point a = line[i - 1], ab = line[i] - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0;
    best = std::min(best, Distance(p, a + ab * t));
  }
  return best;
}

class WorkedExampleDiagram : public testing::TestWithParam<Example> {
 protected:
  void SetUp() override {
    state_ = Calculated(GetParam().scheme, GetParam().inputs);
    // Both legend places: beside the plot the legend stacks and the note wraps.
    under_.emplace(state_, GetParam().scheme);
    beside_.emplace(state_, GetParam().scheme, DiagramOptions{',', 1600, std::nullopt, true});
  }
  CalculationState state_;
  std::optional<IdDiagram> under_, beside_;
};

// Each point's dot stands where its I and d put it, maps back to them within half a pixel, and
// leaves room around it inside the plot; its letter stays inside the plot.
TEST_P(WorkedExampleDiagram, PointsMapBackToTheirDigits) {
  const IdDiagram& diagram = *under_;
  const IdTransform& T = diagram.transform();
  ASSERT_EQ(diagram.points().size(), PageOf(GetParam().scheme).points.size());
  for (const ChartPoint& c : diagram.points()) {
    SCOPED_TRACE(c.point->name);
    const AirState digits{Value(state_.*c.point->d), Value(state_.*c.point->I)};
    EXPECT_LT(Distance(c.pixel, T.ToPixel(digits)), 0.5);
    const AirState back = T.FromPixel(c.pixel);
    EXPECT_NEAR(back.d, digits.d, 1e-9);
    EXPECT_NEAR(back.I, digits.I, 1e-9);
    EXPECT_TRUE(T.plot().Adjusted(10, 10, -10, -10).Contains(c.pixel));
    EXPECT_TRUE(T.plot().Contains(c.label)) << "the letter stays inside the plot";
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0].text, c.point->letter);
  }
}

// The screen's copy of the diagram draws each curve through fewer points, none of the computed
// ones farther than the tolerance from what is drawn, both ends kept.
TEST_P(WorkedExampleDiagram, ThinnedCurvesStayWithinTheirTolerance) {
  constexpr double kTolerance = 0.05;
  std::size_t computed = 0, drawn = 0;
  for (const GridLine& curve : under_->humidity_curves()) {
    const Polyline thinned = Thinned(curve.pixels, kTolerance);
    ASSERT_GE(thinned.size(), 2u);
    EXPECT_EQ(thinned.front(), curve.pixels.front());
    EXPECT_EQ(thinned.back(), curve.pixels.back());
    for (Point p : curve.pixels)
      ASSERT_LE(DistanceToPolyline(p, thinned), kTolerance) << curve.value;
    computed += curve.pixels.size();
    drawn += thinned.size();
  }
  EXPECT_LT(drawn * 3, computed);
}

// The process lines run through the scheme's points in the order the air passes them, from dot
// to dot; a winter recirculation chart follows the heater arrangement the calculation chose.
TEST_P(WorkedExampleDiagram, ProcessLinesFollowTheAir) {
  std::string process;
  for (const ProcessLine& l : under_->lines()) {
    if (!process.empty()) process += ' ';
    process += std::string(under_->points()[l.from].point->name) + ">" +
               under_->points()[l.to].point->name;
    EXPECT_EQ(l.a, under_->points()[l.from].pixel);
    EXPECT_EQ(l.b, under_->points()[l.to].pixel);
  }
  EXPECT_EQ(process, GetParam().process);
}

// No two letters, no letter and inner label, no two inner labels cover each other; every text
// of the legend lies on the canvas, and the legend clears the plot and its axis band.
TEST_P(WorkedExampleDiagram, LabelsStayApartAndOnTheCanvas) {
  for (const IdDiagram* diagram : {&*under_, &*beside_}) {
    const CanvasSize size = diagram->size();
    const Rect canvas{0, 0, double(size.width), double(size.height)};
    std::vector<Polyline> taken;
    for (const ChartPoint& c : diagram->points()) {
      for (const Polyline& t : taken) EXPECT_FALSE(Overlaps(Outline(c.label), t)) << c.point->name;
      taken.push_back(Outline(c.label));
    }
    for (const Text& l : diagram->inner_labels()) {
      for (const Polyline& t : taken) EXPECT_FALSE(Overlaps(l.Outline(), t)) << l.text;
      taken.push_back(l.Outline());
    }
    const Rect plot = diagram->plot();
    for (const Text& t : diagram->legend()) {
      const Rect box = BoundingRect(t.Outline()).Adjusted(2, 0, -2, 0);
      EXPECT_TRUE(canvas.Contains(box)) << t.text;
      EXPECT_FALSE(box.Intersects(plot.Adjusted(0, 0, 0, 40))) << t.text;
    }
  }
}

// Each letter stands nearer to its own dot than to any other, so that no letter is read as
// another point's (page 3's В and В' as two points, each at its own dot): under the plot, beside
// it, and as a front end fits it into rooms of two shapes.
TEST_P(WorkedExampleDiagram, LettersStandNearestTheirOwnDots) {
  std::vector<std::pair<std::string, View>> views;
  for (const auto& [width, height] : {std::pair{1000.0, 700.0}, std::pair{1600.0, 800.0}}) {
    View view;
    view.SetRoom(width, height);
    view.ShowCalculation(CompletedOutcome(state_, GetParam().scheme, ','));
    views.emplace_back(std::to_string(int(width)) + "×" + std::to_string(int(height)),
                       std::move(view));
  }
  std::vector<std::pair<std::string, const IdDiagram*>> diagrams = {{"under", &*under_},
                                                                    {"beside", &*beside_}};
  for (auto& [name, view] : views) diagrams.emplace_back(name, &view.Diagram());
  for (const auto& [name, diagram] : diagrams) {
    SCOPED_TRACE(name);
    for (const ChartPoint& c : diagram->points()) {
      const Point center = c.label.center();
      for (const ChartPoint& other : diagram->points()) {
        if (&other == &c) continue;
        EXPECT_LE(Distance(center, c.pixel), Distance(center, other.pixel))
            << c.point->name << " stands nearer to " << other.point->name;
      }
      ASSERT_FALSE(c.texts.empty());
      EXPECT_EQ(c.texts[0].text, c.point->letter);
    }
  }
}

// Without the values (a report prints the points' table and the result lines beside the
// diagram): the legend keeps the key of the lines alone, stays on the canvas and clear of the
// plot, and the canvas is lower by what it left out.
TEST_P(WorkedExampleDiagram, WithoutValuesTheLegendIsTheKeyAlone) {
  DiagramOptions options{','};
  options.values_in_legend = false;
  for (const bool beside : {false, true}) {
    options.legend_beside = beside;
    options.width = beside ? 1600 : 1100;
    const IdDiagram key_only(state_, GetParam().scheme, options);
    const CanvasSize size = key_only.size();
    const Rect canvas{0, 0, double(size.width), double(size.height)};
    std::set<std::string> texts;
    for (const Text& t : key_only.legend()) {
      texts.insert(t.text);
      const Rect box = BoundingRect(t.Outline()).Adjusted(2, 0, -2, 0);
      EXPECT_TRUE(canvas.Contains(box)) << t.text;
      EXPECT_FALSE(box.Intersects(key_only.plot().Adjusted(0, 0, 0, 40))) << t.text;
    }
    EXPECT_TRUE(texts.count("луч процесса в помещении через В"));
    for (const char* gone : {"точка", "t, °C", "d, г/кг"}) EXPECT_FALSE(texts.count(gone)) << gone;
    for (const std::string& t : texts) {
      EXPECT_EQ(t.find("РАСХОД ТЕПЛА"), std::string::npos) << t;
      EXPECT_EQ(t.find("ПРЕДУПРЕЖДЕНИЕ"), std::string::npos) << t;
    }
    // The heater arrangement, which the report states above the diagram, is not its title's.
    for (const Text& t : key_only.titles()) EXPECT_EQ(t.text.find("ВАРИАНТ"), std::string::npos);
    if (!beside) {
      EXPECT_LT(size.height, under_->size().height);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSchemes, WorkedExampleDiagram, testing::ValuesIn(kExamples),
                         [](const auto& info) { return info.param.name; });

// With the method's lines ("линии по соотношениям методики"), the chart's own isotherms and
// humidity curves pass through the points whose temperature or humidity they carry: the grid and
// the points come from the same relations. (A mixture С is
// placed by its I and d on the mixing line; its temperature, a mean of temperatures, may stand
// a little off its isotherm, so it is not among these.)
TEST(WorkedExampleGrid, PointsLieOnTheChartsOwnLines) {
  struct OnLine {
    Scheme scheme;
    Inputs inputs;
    const char* point;
    const char* kind;  // "t" isotherm or "phi" humidity curve
    double value;
  };
  const Inputs summer1 = With(OnceThroughSummerExample(), {{"P_bar", "101325"}});
  // clang-format off
  const OnLine cases[] = {
      {Scheme::kOnceThroughSummer, summer1, "V", "t", 22},
      {Scheme::kOnceThroughSummer, summer1, "N", "t", 28},
      {Scheme::kOnceThroughSummer, summer1, "P", "t", 18},
      {Scheme::kOnceThroughSummer, summer1, "P1", "t", 17},
      {Scheme::kOnceThroughSummer, summer1, "O", "phi", 90},
      {Scheme::kOnceThroughWinter, OnceThroughWinterRunA(), "V", "t", 20},
      {Scheme::kOnceThroughWinter, OnceThroughWinterRunA(), "V", "phi", 50},
      {Scheme::kOnceThroughWinter, OnceThroughWinterRunA(), "N", "t", -20},
      {Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(), "V1", "t", 23},
      {Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(), "P", "t", 16},
      {Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(), "P1", "t", 15},
      {Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(), "N", "t", 30},
      {Scheme::kFirstRecirculationSummer, RecirculationSummerRunA(), "O", "phi", 90},
      {Scheme::kFirstRecirculationWinter, RecirculationWinterRunA(), "N", "t", -20},
      {Scheme::kFirstRecirculationWinter, RecirculationWinterRunA(), "V", "t", 20},
      {Scheme::kFirstRecirculationWinter, RecirculationWinterRunA(), "V", "phi", 50},
  };
  // clang-format on
  for (const OnLine& c : cases) {
    SCOPED_TRACE(std::string(c.point) + " on " + c.kind + " " + std::to_string(c.value));
    DiagramOptions method_lines;
    method_lines.method_lines = true;
    const IdDiagram diagram(Calculated(c.scheme, c.inputs), c.scheme, method_lines);
    const int i = diagram.Find(c.point);
    ASSERT_GE(i, 0);
    const auto& lines =
        std::string_view(c.kind) == "t" ? diagram.isotherms() : diagram.humidity_curves();
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const GridLine& l) { return std::abs(l.value - c.value) < 1e-9; });
    ASSERT_NE(line, lines.end()) << "the chart draws no such line";
    EXPECT_LT(DistanceToPolyline(diagram.points()[i].pixel, line->pixels), 0.5);
  }
}

// The moisture content, g/kg, where a curve of the diagram crosses the isotherm of t: at its
// vertex nearest that temperature (the curves are sampled every 0.1 °C).
double MoistureWhere(const IdDiagram& diagram, const Polyline& curve, double t) {
  double best = 1e300, d = 0;
  for (const Point& p : curve) {
    const AirState a = diagram.transform().FromPixel(p);
    const double at = Value(
        TemperatureFromEnthalpy(Fixed4{std::llround(a.I * 1e4)}, Fixed4{std::llround(a.d * 1e4)}));
    if (std::abs(at - t) < best) best = std::abs(at - t), d = a.d;
  }
  EXPECT_LT(best, 0.06) << "no vertex near " << t << " °C";
  return d;
}

// By default the grid is the standard's at the design's P_bar, as a printed I-d chart: a cold
// design point's saturation curve rises with t everywhere and point Н stands between its 90 % and
// 100 % curves, where the method's lines put it at 17 %; with the method's lines the method's
// curve, which bends back below −17 °C, is drawn. The free read-out gives the φ of the lines
// drawn, at their pressure.
TEST(StandardLines, AreTheDefaultGridAtTheDesignsPressure) {
  const Inputs cold = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                       {"W_sum", "5"},      {"t_V", "20"},       {"phi_V", "50"},
                       {"P_bar", "99000"},  {"t_N", "-26"},      {"I_N", "-25.3"},
                       {"phi_O", "90"},     {"dt_work", "4"},    {"G_out", "3000"}};
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, cold);
  DiagramOptions options;
  options.view =
      IdTransform(Rect{76, 104, 800, 1000}, -1, kDryAirHeat * -35, 1000 / (kDryAirHeat * 70));
  const IdDiagram standard(s, Scheme::kOnceThroughWinter, options);
  options.method_lines = true;
  const IdDiagram method(s, Scheme::kOnceThroughWinter, options);
  EXPECT_FALSE(standard.method_lines());
  EXPECT_EQ(standard.lines_pressure(), 99000);
  EXPECT_EQ(method.lines_pressure(), 101325);

  auto rises = [](const IdDiagram& d) {
    const Polyline& c = d.saturation();
    for (std::size_t i = 1; i < c.size(); ++i)
      if (d.transform().FromPixel(c[i]).d < d.transform().FromPixel(c[i - 1]).d - 1e-9)
        return false;
    return c.size() > 100;
  };
  EXPECT_TRUE(rises(standard));
  EXPECT_FALSE(rises(method));  // the method's curve bends back below −17 °C

  // Н between the 90 % and 100 % curves: on its isotherm (by the standard's enthalpy, as drawn)
  // the 90 % curve is to its left and the 100 % curve to its right.
  const ChartPoint& N = standard.points()[0];
  ASSERT_STREQ(N.point->name, "N");
  auto moisture_at_t = [&](double phi, double t) {
    return ashrae::HumidityRatio(t, phi, 99000) * 1000;
  };
  const double t_N = (N.state.I - 2.501 * N.state.d) / (1.006 + 0.00186 * N.state.d);
  EXPECT_LT(moisture_at_t(90, t_N), N.state.d);
  EXPECT_GT(moisture_at_t(100, t_N), N.state.d);
  EXPECT_NE(standard.titles().size(), 0u);
  bool subtitle = false;
  for (const Text& t : standard.titles())
    subtitle = subtitle || t.text.find("по формулам Хайланда — Векслера при Pбар = 99000 Па") !=
                               std::string::npos;
  EXPECT_TRUE(subtitle);

  EXPECT_EQ(FreeReadout(standard, {2, 20}),
            "t = 14.9 °C    φ = 18.8 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
            "(φ по кривым диаграммы, при 99000 Па)");
}

// Away from the points the read-out gives the φ of the curves drawn, at their pressure: the
// method's lines at 101325 Pa whatever the design's P_bar, the standard's at P_bar. Each case
// reads the air of d = 2 g/kg, I = 20 kJ/kg, and every humidity curve of its chart where it
// runs on the plot.
TEST(FreeReadout, GivesThePhiOfTheCurvesDrawnAtTheirPressure) {
  struct Case {
    const char* name;
    Scheme scheme;
    const Inputs& inputs;
    bool method_lines;
    double pressure;
    const char* line;  // the read-out at d = 2 g/kg, I = 20 kJ/kg
  };
  // By the method: t = (20 − 2.5·2) / (1.005 + 0.0018·2) = 14.8721 °C, its saturation pressure
  // (1.45·t + 14.5)² + 406.7 = 1707.35 Pa and φ = 100·2·101325 / ((2 + 623)·1707.35) = 18.99 %
  // (at 97500 Pa it would be 18.27 %). By the standard: t = (20 − 2.501·2) / (1.006 + 0.00186·2)
  // = 14.8536 °C; psychrolib 1.1.1's GetRelHumFromHumRatio(14.8536, 0.002, P) is 18.4989 % at
  // 97500 Pa and 18.0246 % at 95000 Pa.
  const Case cases[] = {
      {"MethodLinesAtTheStandardPressure", Scheme::kFirstRecirculationWinter,
       RecirculationWinterRunB(), true, 101325,
       "t = 14.9 °C    φ = 19.0 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)"},
      {"StandardLinesAtTheDesignPressure", Scheme::kFirstRecirculationWinter,
       RecirculationWinterRunB(), false, 97500,
       "t = 14.9 °C    φ = 18.5 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 97500 Па)"},
      {"MethodLinesInSummer", Scheme::kOnceThroughSummer, OnceThroughSummerExample(), true, 101325,
       "t = 14.9 °C    φ = 19.0 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)"},
      {"StandardLinesAtALowPressure", Scheme::kOnceThroughWinter, OnceThroughWinterRunB(), false,
       95000,
       "t = 14.9 °C    φ = 18.0 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 95000 Па)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiagramOptions options;
    options.method_lines = c.method_lines;
    const IdDiagram diagram(Calculated(c.scheme, c.inputs), c.scheme, options);
    EXPECT_EQ(diagram.lines_pressure(), c.pressure);
    EXPECT_EQ(FreeReadout(diagram, {2, 20}), c.line);

    int probed = 0;
    for (const GridLine& curve : diagram.humidity_curves()) {
      if (curve.value >= 100) continue;
      for (std::size_t i = 0; i < curve.pixels.size(); i += 7) {
        if (!diagram.plot().Adjusted(10, 10, -10, -10).Contains(curve.pixels[i])) continue;
        const std::string text =
            FreeReadout(diagram, diagram.transform().FromPixel(curve.pixels[i]));
        const std::size_t at = text.find("φ = ");
        ASSERT_NE(at, std::string::npos) << text;
        const double read = std::strtod(text.c_str() + at + std::string("φ = ").size(), nullptr);
        EXPECT_NEAR(read, curve.value, 0.3) << text;
        ++probed;
      }
    }
    EXPECT_GT(probed, 20);
  }
}

// With the standard beside the method (the option "по ASHRAE") the diagram draws the standard's
// 100 % curve, keys it, rings the point where the two part and reads the standard's φ out beside
// the method's; without it none of that. Winter run A, on a view from −30 to 25 °C: the
// standard's saturation lies far to the left of the method's at −25 °C, where the method's
// approximation no longer holds, and on it at 20 °C.
TEST(StandardBesideTheMethod, CurveKeyRingAndReadoutOnlyWithTheOption) {
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, OnceThroughWinterRunA());
  DiagramOptions options;
  options.method_lines = true;
  options.view =
      IdTransform(Rect{76, 104, 800, 1000}, -1, kDryAirHeat * -32, 1000 / (kDryAirHeat * 62));
  const IdDiagram plain(CompletedOutcome(s, Scheme::kOnceThroughWinter, '.'), options);
  const IdDiagram compared(
      CompletedOutcome(s, Scheme::kOnceThroughWinter, '.', CompareWithStandard::kYes), options);
  auto keyed = [](const IdDiagram& d) {
    return std::any_of(d.legend().begin(), d.legend().end(),
                       [](const Text& t) { return t.text.find("ASHRAE") != std::string::npos; });
  };

  EXPECT_FALSE(plain.compares());
  EXPECT_TRUE(plain.standard_saturation().empty());
  EXPECT_FALSE(keyed(plain));
  EXPECT_FALSE(plain.points()[0].flagged);
  for (const ChartPoint& c : plain.points()) EXPECT_FALSE(c.standard_phi.has_value());

  ASSERT_TRUE(compared.compares());
  EXPECT_TRUE(keyed(compared));
  EXPECT_EQ(compared.key_samples().size(), plain.key_samples().size() + 1);
  EXPECT_TRUE(compared.points()[0].flagged);  // Н: phi_N<>ashrae
  ASSERT_TRUE(compared.points()[0].standard_phi.has_value());
  EXPECT_NEAR(*compared.points()[0].standard_phi, 102.35, 0.05);
  const double method_cold = MoistureWhere(compared, compared.saturation(), -25);
  const double standard_cold = MoistureWhere(compared, compared.standard_saturation(), -25);
  EXPECT_NEAR(standard_cold, ashrae::HumidityRatio(-25, 100, 101325) * 1000, 0.01);
  EXPECT_LT(standard_cold, method_cold - 1);
  EXPECT_NEAR(MoistureWhere(compared, compared.standard_saturation(), 20),
              MoistureWhere(compared, compared.saturation(), 20), 0.05);

  EXPECT_EQ(PointReadout(plain, 0),
            "Н:    t = -20 °C    φ = 51.5855 %    I = -18.5 кДж/кг    d = 0.6494 г/кг");
  EXPECT_EQ(PointReadout(compared, 0),
            "Н:    t = -20 °C    φ = 51.5855 % (ASHRAE 102.3505 %)    I = -18.5 кДж/кг    "
            "d = 0.6494 г/кг");
  struct Free {
    AirState at;
    const char* plain;
    const char* compared;
  };
  const Free cases[] = {
      {{2, 20},
       "t = 14.9 °C    φ = 19.0 %    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)",
       "t = 14.9 °C    φ = 19.0 % (ASHRAE 19.2 %)    I = 20.0 кДж/кг    d = 2.00 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)"},
      // Beyond the method's 100 % curve: fog by both.
      {{8, 10},
       "t = -9.8 °C    за кривой φ = 100 %: область тумана    I = 10.0 кДж/кг    d = 8.00 г/кг",
       "t = -9.8 °C    за кривой φ = 100 %: область тумана (ASHRAE 486.8 %)    I = 10.0 кДж/кг"
       "    d = 8.00 г/кг"},
      // No water at all: the standard has no φ there.
      {{-0.5, 0},
       "t = 1.2 °C    φ = -12.1 %    I = 0.0 кДж/кг    d = -0.50 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)",
       "t = 1.2 °C    φ = -12.1 % (ASHRAE —)    I = 0.0 кДж/кг    d = -0.50 г/кг    "
       "(φ по кривым диаграммы, при 101325 Па)"},
  };
  for (const Free& c : cases) {
    EXPECT_EQ(FreeReadout(plain, c.at), c.plain);
    EXPECT_EQ(FreeReadout(compared, c.at), c.compared);
  }
}

// The outcome of `inputs` as a front end calculates it (its inputs kept), "по ASHRAE" or not.
Outcome CalculatedOutcome(Scheme scheme, const Inputs& inputs, CompareWithStandard compare) {
  std::array<std::string, kInputCount> storage;
  return CalculateOutcome(InputsFromTexts(TextsOf(inputs, storage)), scheme, '.', {}, compare);
}

bool KeyedStandardProcess(const IdDiagram& d) {
  const bool sample = std::any_of(d.key_samples().begin(), d.key_samples().end(), [](auto& k) {
    return k.stroke.color == colors::kStandardProcess;
  });
  const bool caption = std::any_of(d.legend().begin(), d.legend().end(), [](const Text& t) {
    return t.text.starts_with("процесс по ASHRAE при Pбар = ");
  });
  EXPECT_EQ(sample, caption);
  return sample && caption;
}

// With "по ASHRAE" the same scheme by the standard at P_bar stands beside the method's: a circle
// per point, the process lines in the same order dashed, the plot wide enough for all of it, one
// row of the key; Н at the typed t and I, В at the typed φ under P_bar (no k_bar), worked out
// here from the standard's relations. The SVG draws a circle per point.
TEST_P(WorkedExampleDiagram, StandardProcessBesideTheMethodsWhenAskedFor) {
  const Example& e = GetParam();
  const IdDiagram plain(CalculatedOutcome(e.scheme, e.inputs, CompareWithStandard::kNo));
  EXPECT_TRUE(plain.standard_points().empty());
  EXPECT_TRUE(plain.standard_lines().empty());
  EXPECT_FALSE(KeyedStandardProcess(plain));

  const IdDiagram d(CalculatedOutcome(e.scheme, e.inputs, CompareWithStandard::kYes));
  ASSERT_EQ(d.standard_points().size(), d.points().size());
  std::string process;
  for (const ProcessLine& l : d.standard_lines()) {
    process += (process.empty() ? "" : " ") + std::string(d.standard_points()[l.from].point->name) +
               ">" + d.standard_points()[l.to].point->name;
    EXPECT_EQ(l.a, d.standard_points()[l.from].pixel);
    EXPECT_EQ(l.b, d.standard_points()[l.to].pixel);
    EXPECT_EQ(l.stroke.color, colors::kStandardProcess);
    EXPECT_EQ(l.stroke.dash, Dash::kDash);
  }
  EXPECT_EQ(process, e.process);
  for (const StandardPoint& c : d.standard_points()) {
    EXPECT_GE(c.pixel.x, d.plot().left) << c.point->name;
    EXPECT_LE(c.pixel.x, d.plot().right()) << c.point->name;
    EXPECT_GE(c.pixel.y, d.plot().top) << c.point->name;
    EXPECT_LE(c.pixel.y, d.plot().bottom()) << c.point->name;
  }
  EXPECT_TRUE(KeyedStandardProcess(d));
  EXPECT_EQ(d.key_samples().size(), plain.key_samples().size() + 2);  // and the other curve

  const double t_N = std::stod(e.inputs.at("t_N")), I_N = std::stod(e.inputs.at("I_N"));
  const double P = std::stod(e.inputs.at("P_bar"));
  const AirState N = d.standard_points()[static_cast<std::size_t>(d.Find("N"))].state;
  EXPECT_NEAR(N.I, I_N, 1e-4);
  EXPECT_NEAR(N.d, (I_N - 1.006 * t_N) / (2501 + 1.86 * t_N) * 1000, 1e-3);
  const AirState V = d.standard_points()[static_cast<std::size_t>(d.Find("V"))].state;
  EXPECT_NEAR(
      V.d,
      ashrae::HumidityRatio(std::stod(e.inputs.at("t_V")), std::stod(e.inputs.at("phi_V")), P) *
          1000,
      1e-3);

  const std::string svg = DiagramSvg(d), plain_svg = DiagramSvg(plain);
  auto circles = [](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find("r=\"4\"", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(circles(svg), circles(plain_svg) + d.standard_points().size());
}

// Nothing of the standard's process where it cannot be drawn: an outcome without its inputs (a
// state calculated elsewhere), or inputs the standard refuses (outdoor air below −60 °C); the
// method's diagram and the other curve stay.
TEST(StandardBesideTheMethod, NoProcessWithoutInputsOrWhereTheStandardRefuses) {
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, OnceThroughWinterRunA());
  const IdDiagram without_inputs(
      CompletedOutcome(s, Scheme::kOnceThroughWinter, '.', CompareWithStandard::kYes));
  const IdDiagram refused(CalculatedOutcome(
      Scheme::kOnceThroughWinter, With(OnceThroughWinterRunA(), {{"t_N", "-61"}, {"I_N", "-61.3"}}),
      CompareWithStandard::kYes));
  for (const IdDiagram* d : {&without_inputs, &refused}) {
    EXPECT_TRUE(d->compares());
    EXPECT_FALSE(d->standard_saturation().empty());
    EXPECT_TRUE(d->standard_points().empty());
    EXPECT_TRUE(d->standard_lines().empty());
    EXPECT_FALSE(KeyedStandardProcess(*d));
  }
}

// The I-d form of Russian practice: d constant along verticals, I constant along lines falling at
// 45° (135° to the enthalpy axis), the 0 °C isotherm level, warmer isotherms rising to the right.
TEST(IdTransform, HasTheShapeOfTheRussianChart) {
  const IdTransform T(Rect{50, 40, 900, 700}, 0, -20, 17.5);
  for (const AirState s : {AirState{0, 0}, AirState{7.27, 38.5}, AirState{0.65, -18.5}}) {
    const Point p = T.ToPixel(s);
    const Point up = T.ToPixel({s.d, s.I + 10});
    EXPECT_DOUBLE_EQ(up.x, p.x) << "constant d is vertical";
    EXPECT_LT(up.y, p.y) << "enthalpy grows upwards";
    const Point right = T.ToPixel({s.d + 3, s.I});
    EXPECT_GT(right.x, p.x);
    EXPECT_NEAR(right.x - p.x, right.y - p.y, 1e-9) << "constant I falls at 45°";
    const AirState back = T.FromPixel(p);
    EXPECT_NEAR(back.d, s.d, 1e-9);
    EXPECT_NEAR(back.I, s.I, 1e-9);
  }
  auto isotherm_rise = [&T](double t) {
    const Point a = T.ToPixel({0, Value(Enthalpy(Fixed4{std::llround(t * 1e4)}, Fixed4{}))});
    const Point b = T.ToPixel({20, Value(Enthalpy(Fixed4{std::llround(t * 1e4)}, Fixed4{200000}))});
    return a.y - b.y;  // pixels the isotherm rises over 20 g/kg
  };
  EXPECT_NEAR(isotherm_rise(0), 0, 1e-6);
  EXPECT_GT(isotherm_rise(30), 10);
  EXPECT_LT(isotherm_rise(-20), 0);
}

// The overlap test the labels are placed by: edges crossing, one inside the other, a segment
// through a box, a vertical segment (no width) along one.
TEST(Geometry, OverlapsOfBoxesAndSegments) {
  const Polyline box = Outline(Rect{0, 0, 10, 10});
  struct Case {
    const char* name;
    Polyline other;
    bool overlaps;
  };
  // clang-format off
  const Case cases[] = {
      {"crossing box", Outline(Rect{5, 5, 10, 10}), true},
      {"box inside", Outline(Rect{2, 2, 2, 2}), true},
      {"box around", Outline(Rect{-5, -5, 30, 30}), true},
      {"box apart", Outline(Rect{11, 0, 5, 5}), false},
      {"segment through", {{-5, 5}, {15, 5}}, true},
      {"segment inside", {{2, 2}, {3, 3}}, true},
      {"vertical segment through", {{5, -5}, {5, 15}}, true},
      {"segment apart", {{12, -5}, {12, 15}}, false},
      {"turned box over a corner", {{9, 9}, {13, 5}, {17, 9}, {13, 13}, {9, 9}}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(box, c.other), c.overlaps) << c.name;
    EXPECT_EQ(Overlaps(c.other, box), c.overlaps) << c.name << ", the other way";
  }
}

// Thinning keeps what strays from a straight run by more than the tolerance, whichever way the
// line turns, and every point of what it cannot shorten.
TEST(Geometry, ThinnedKeepsWhatStraysBeyondTheTolerance) {
  struct Case {
    const char* name;
    Polyline line;
    double tolerance;
    Polyline thinned;
  };
  // clang-format off
  const Case cases[] = {
      {"straight run", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.05, {{0, 0}, {3, 3}}},
      {"a bend beyond", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 0.05, {{0, 0}, {2, 0}, {2, 2}}},
      {"a bump within", {{0, 0}, {1, 0.04}, {2, 0}}, 0.05, {{0, 0}, {2, 0}}},
      {"a bump beyond", {{0, 0}, {1, 0.06}, {2, 0}}, 0.05, {{0, 0}, {1, 0.06}, {2, 0}}},
      // Past the end of the chord, however close to its line.
      {"turning back", {{0, 0}, {2, 0}, {1, 0}}, 0.05, {{0, 0}, {2, 0}, {1, 0}}},
      {"no tolerance", {{0, 0}, {1, 1}, {2, 2}}, 0, {{0, 0}, {1, 1}, {2, 2}}},
      {"two points", {{0, 0}, {5, 5}}, 0.05, {{0, 0}, {5, 5}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Polyline thinned = Thinned(c.line, c.tolerance);
    ASSERT_EQ(thinned.size(), c.thinned.size()) << c.name;
    for (std::size_t k = 0; k < thinned.size(); ++k) EXPECT_EQ(thinned[k], c.thinned[k]) << c.name;
  }
}

// A text turned by 45° covers its box turned about its anchor.
TEST(Geometry, TurnedTextOutline) {
  const Text t = MakeText("10", fonts::kGrid, colors::kInk, {100, 100}, kAlignLeft, 90);
  const Rect r = BoundingRect(t.Outline());
  EXPECT_NEAR(r.left, 100 - t.box.bottom(), 1e-9);
  EXPECT_NEAR(r.top, 100 - 2, 1e-9);
  EXPECT_NEAR(r.height, t.box.width + 4, 1e-9);
}

}  // namespace
}  // namespace airwash::diagram
