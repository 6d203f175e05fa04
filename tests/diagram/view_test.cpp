// The diagram as every front end shows it in a room: fitted, zoomed about a point within its
// limits, panned within reach of the chart, a point picked under the pointer, the keyboard's mark
// read, the previous inputs marked.
#include "view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "layout.h"
#include "worked_examples.h"

namespace airwash::diagram {
namespace {

using namespace testing_support;

Outcome WinterOutcome(CompareWithStandard compare = CompareWithStandard::kNo) {
  return CompletedOutcome(Calculated(Scheme::kOnceThroughWinter, OnceThroughWinterRunA()),
                          Scheme::kOnceThroughWinter, ',', compare);
}

View Shown(double width = 1000, double height = 700) {
  View view;
  view.SetRoom(width, height);
  view.ShowCalculation(WinterOutcome());
  return view;
}

bool Near(Point a, Point b, double within = 1e-6) { return Distance(a, b) <= within; }

TEST(DiagramView, ZoomKeepsTheStateUnderThePointerWithinItsLimits) {
  View view = Shown();
  const double fitted = view.Diagram().transform().scale();
  const Point about{420, 260};
  const AirState under = view.StateAt(about);
  view.Zoom(View::kZoomStep * View::kZoomStep, about);
  EXPECT_FALSE(view.IsFitted());
  EXPECT_NEAR(view.Diagram().transform().scale() / fitted, 1.5625, 1e-12);
  EXPECT_TRUE(Near(view.PixelOf(under), about));
  for (Point p : {Point{200, 200}, Point{600, 400}})
    EXPECT_TRUE(Near(view.PixelOf(view.StateAt(p)), p));

  for (int i = 0; i < 40; ++i) view.Zoom(View::kZoomStep, about);
  EXPECT_NEAR(view.Diagram().transform().scale(), fitted * View::kMostZoom, 1e-9);
  for (int i = 0; i < 80; ++i) view.Zoom(1 / View::kZoomStep, about);
  EXPECT_NEAR(view.Diagram().transform().scale(), fitted * View::kLeastZoom, 1e-9);

  view.Fit();
  EXPECT_TRUE(view.IsFitted());
  EXPECT_EQ(view.Diagram().transform().scale(), fitted);
}

// A drag moves every state by the drag; however far it goes, the middle of the plot stays within
// the moisture contents and skewed enthalpies the chart reaches.
TEST(DiagramView, PanFollowsTheDragAndStopsAtTheChartsReach) {
  View view = Shown();
  view.Zoom(2, {500, 300});
  const AirState state = view.StateAt({300, 300});
  view.Pan({40, -25});
  EXPECT_TRUE(Near(view.PixelOf(state), Point{340, 275}));

  struct Case {
    Point by;
    double d_middle, skewed_middle;  // NaN: not at a bound
  };
  const double nan = std::nan("");
  for (const Case& c : {Case{{-1e6, 0}, 80, nan}, Case{{1e6, 0}, -20, nan}, Case{{0, 1e6}, nan, 80},
                        Case{{0, -1e6}, nan, -80}}) {
    View v = Shown();
    v.Pan(c.by);
    const IdTransform& t = v.Diagram().transform();
    const AirState middle = t.FromPixel(t.plot().center());
    if (!std::isnan(c.d_middle)) {
      EXPECT_NEAR(middle.d, c.d_middle, 1e-9);
    }
    if (!std::isnan(c.skewed_middle)) {
      EXPECT_NEAR(middle.I - IdTransform::kSkew * middle.d, c.skewed_middle, 1e-9);
    }
  }
}

// A room of the same aspect shows the same layout scaled, a zoomed view of it included (a compact
// one only in a larger room); a room of another aspect is fitted again.
TEST(DiagramView, OneLayoutWhileTheRoomKeepsItsAspect) {
  View view = Shown(1000, 700);
  const IdDiagram* fitted = &view.Diagram();
  const double factor = view.factor();
  const AirState state = view.StateAt({400, 300});
  view.SetRoom(1200, 840);
  EXPECT_EQ(&view.Diagram(), fitted);
  EXPECT_NEAR(view.factor(), factor * 1.2, 1e-12);
  EXPECT_TRUE(Near(view.PixelOf(state), Point{400, 300} * 1.2));

  view.Zoom(2, {400, 300});
  const double zoomed = view.Diagram().transform().scale();
  view.SetRoom(600, 420);
  EXPECT_FALSE(view.IsFitted());
  EXPECT_EQ(view.Diagram().transform().scale(), zoomed);

  view.SetRoom(1400, 600);
  EXPECT_TRUE(view.IsFitted());
  EXPECT_LE(view.Diagram().size().width * view.factor(), 1400 + 1e-6);

  // A compact diagram, laid out for its texts to keep their size, is not shown smaller.
  View tall = Shown(900, 1350);
  EXPECT_EQ(tall.factor(), 1);
  tall.SetRoom(600, 900);
  EXPECT_EQ(tall.factor(), 1);
  EXPECT_EQ(tall.Diagram().size().width, 600);
}

// Near a point the read-out is its letter and the page's cells, the nearest point within reach
// answering; elsewhere on the plot the air state there; outside the plot nothing.
TEST(DiagramView, PointPickAndReadout) {
  View view = Shown();
  const IdDiagram& d = view.Diagram();
  const ChartPoint& n = d.points()[d.Find("N")];
  const Point at = view.PixelOfPoint(n);
  for (Point off : {Point{0, 0}, Point{4, -4}, Point{0, View::kPointReach}}) {
    ASSERT_EQ(view.PointNear(at + off), &n);
    EXPECT_EQ(view.ReadoutAt(at + off).rfind("Н:    t = ", 0), 0u) << view.ReadoutAt(at + off);
  }
  EXPECT_NE(view.PointNear(at + Point{0, View::kPointReach + 0.5}), &n);
  EXPECT_EQ(view.ReadoutAt(view.ToRoom(d.plot().center())).rfind("t = ", 0), 0u);
  EXPECT_EQ(view.ReadoutAt(view.ToRoom({1, 1})), "");

  View grid;
  grid.SetRoom(1000, 700);
  grid.ShowNoCalculation(',');
  EXPECT_FALSE(grid.HasCalculation());
  EXPECT_EQ(grid.PointNear(grid.ToRoom(grid.Diagram().plot().center())), nullptr);
  EXPECT_EQ(grid.Diagram().titles().back().text, kNoCalculation);
}

// The arrow keys' mark starts at the middle of the plot, moves by the step (by one with Shift),
// stays on the plot and is read where there is no pointer.
TEST(DiagramView, TheMarkMovesWithinThePlotAndReads) {
  View view = Shown();
  EXPECT_FALSE(view.Mark());
  EXPECT_EQ(view.Readout(std::nullopt), "");
  view.MoveMark({View::kMarkStep, 0});
  ASSERT_TRUE(view.Mark());
  const Point first = view.PixelOf(*view.Mark());
  EXPECT_TRUE(Near(first, view.ToRoom(view.Diagram().plot().center()) + Point{5, 0}));
  view.MoveMark({-1, View::kMarkStep});
  EXPECT_TRUE(Near(view.PixelOf(*view.Mark()), first + Point{-1, 5}));
  EXPECT_EQ(view.Readout(std::nullopt), view.ReadoutAt(view.PixelOf(*view.Mark())));
  EXPECT_EQ(view.Readout(Point{1, 1}), "");  // a pointer outside the plot: its own read-out

  view.MoveMark({1e5, 1e5});
  const Rect& plot = view.Diagram().plot();
  EXPECT_TRUE(Near(view.PixelOf(*view.Mark()), view.ToRoom(plot.bottom_right())));
}

// After a fault the diagram says it belongs to the previous inputs, in a zoomed view too; the
// grid alone is never marked; a calculation that completes clears the mark.
TEST(DiagramView, PreviousInputsMarked) {
  auto noted = [](View& v) {
    for (const Text& t : v.Diagram().titles())
      if (t.text == kPreviousInputs) return true;
    return false;
  };
  View grid;
  grid.ShowNoCalculation(',');
  grid.MarkPreviousInputs(true);
  EXPECT_FALSE(grid.ShowsPreviousInputs());
  EXPECT_FALSE(noted(grid));

  View view = Shown(1080, 730);
  view.Zoom(2, {400, 300});
  const IdTransform zoomed = view.Diagram().transform();
  view.MarkPreviousInputs(true);
  EXPECT_TRUE(noted(view));
  EXPECT_FALSE(view.IsFitted());
  EXPECT_EQ(view.Diagram().transform().d_min(), zoomed.d_min());

  view.ShowSameCalculation(WinterOutcome(CompareWithStandard::kYes));
  EXPECT_TRUE(view.Diagram().compares());
  EXPECT_FALSE(view.IsFitted());
  EXPECT_EQ(view.Diagram().transform().scale(), zoomed.scale());

  view.ShowCalculation(WinterOutcome());
  EXPECT_FALSE(noted(view));
  EXPECT_TRUE(view.IsFitted());
}

// Fitted, the process takes at least 60 % of the plot's width or height, on the diagram window's
// canvas, in the page's box at 1366 × 768, in a tall window, on a tablet and on a phone; the
// legend stands beside the plot in a wide room and under it in a tall one, the points' table in
// it where the room leaves the plot height beside it.
TEST(DiagramView, FittedProcessFillsThePlot) {
  struct Room {
    const char* name;
    double width, height;
    bool table;
  };
  const Room rooms[] = {{"window", 1080, 730, true},
                        {"page box", 640, 520, true},
                        {"tall window", 600, 900, false},
                        {"tablet", 800, 1100, true},
                        {"phone", 372, 680, false}};
  for (const Room& room : rooms)
    for (const SchemeExample& c : DiagramExamples()) {
      SCOPED_TRACE(std::string(c.name) + " in the " + room.name);
      View view;
      view.SetRoom(room.width, room.height);
      view.ShowCalculation(CompletedOutcome(Calculated(c.scheme, c.inputs), c.scheme, ','));
      const IdDiagram& d = view.Diagram();
      const Rect& plot = d.plot();
      double left = plot.right(), right = plot.left, top = plot.bottom(), bottom = plot.top;
      for (const ChartPoint& p : d.points()) {
        EXPECT_TRUE(p.values.empty()) << p.letter << " pinned to the plot's edge";
        left = std::min(left, p.pixel.x), right = std::max(right, p.pixel.x);
        top = std::min(top, p.pixel.y), bottom = std::max(bottom, p.pixel.y);
      }
      const double share = std::max((right - left) / plot.width, (bottom - top) / plot.height);
      EXPECT_GE(share, 0.6);
      const bool beside = d.legend().front().at.x > plot.right();
      EXPECT_EQ(beside, room.width > room.height) << "legend beside: " << beside;
      const bool table = d.legend().front().text == "точка";
      EXPECT_EQ(table, room.table) << "the points' table shown: " << table;
    }
}

// In a room no wider than tall, the page's box on a phone (390 px wide), a tall diagram window or
// a tablet's page, the diagram is compact: every text at no less than 10 px as shown, on the
// canvas and off the plot where it belongs beside it, the titles above the plot; with "по ASHRAE"
// and marked as the previous inputs' too (both add lines).
TEST(DiagramView, InATallRoomEveryTextKeepsItsSize) {
  struct Room {
    const char* name;
    double width, height;
  };
  const Room rooms[] = {{"phone", 372, 680}, {"tall window", 600, 900}, {"tablet", 800, 1100}};
  for (const Room& room : rooms)
    for (const SchemeExample& c : DiagramExamples())
      for (const bool compared : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (compared ? ", compared" : "") + " in the " + room.name);
        View view;
        view.SetRoom(room.width, room.height);
        view.ShowCalculation(
            CompletedOutcome(Calculated(c.scheme, c.inputs), c.scheme, ',',
                             compared ? CompareWithStandard::kYes : CompareWithStandard::kNo));
        view.MarkPreviousInputs(compared);
        const IdDiagram& d = view.Diagram();
        const double f = view.factor();
        const Rect canvas{0, 0, double(d.size().width), double(d.size().height)};
        const Rect& plot = d.plot();
        auto check = [&](const std::vector<Text>& texts, bool off_the_plot) {
          for (const Text& t : texts) {
            EXPECT_GE(t.font.pixels * f, 10) << t.text;
            const Rect box{t.at.x + t.box.left, t.at.y + t.box.top, t.box.width, t.box.height};
            if (t.angle == 0) {
              EXPECT_TRUE(canvas.Contains(box)) << t.text;
            }
            if (off_the_plot) {
              EXPECT_FALSE(box.Intersects(plot)) << t.text;
            }
          }
        };
        check(d.titles(), true);
        check(d.legend(), true);
        check(d.frame_labels(), false);
        check(d.axis_names(), false);
        check(d.inner_labels(), false);
        check(d.fog_labels(), false);
        for (const ChartPoint& p : d.points()) check(p.texts, false);
        EXPECT_LT(d.titles().back().at.y, plot.top);
      }
}

// A saved or printed diagram stands alone: where the room shows the key alone (a phone, a tall
// window) the file has the chart as shown, fitted or zoomed, with the points' table, the results
// and the findings; the diagram shown stays as it is. Where the room shows them, the file is the
// diagram shown.
TEST(DiagramView, TheFileDiagramCarriesTheValues) {
  struct Room {
    const char* name;
    double width, height;
    bool shown_alike;  // the file is the diagram shown
  };
  const Room rooms[] = {{"phone", 372, 680, false},
                        {"tall window", 600, 900, false},
                        {"tablet", 800, 1100, true},
                        {"window", 1080, 730, true}};
  auto has = [](const IdDiagram& d, const std::string& text) {
    return std::any_of(d.legend().begin(), d.legend().end(),
                       [&](const Text& t) { return t.text == text; });
  };
  // The first row of each result line and finding (a long one wraps).
  auto has_line = [](const IdDiagram& d, std::string_view line) {
    return std::any_of(d.legend().begin(), d.legend().end(), [&](const Text& t) {
      return t.text.size() >= 8 && line.find(t.text) != std::string_view::npos;
    });
  };
  for (const Room& room : rooms)
    for (const SchemeExample& c : DiagramExamples())
      for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (zoomed ? ", zoomed" : "") + " in the " + room.name);
        // Zoomed, also with "по ASHRAE" and the previous inputs' mark: both add texts.
        const Outcome outcome =
            CompletedOutcome(Calculated(c.scheme, c.inputs), c.scheme, ',',
                             zoomed ? CompareWithStandard::kYes : CompareWithStandard::kNo);
        View view;
        view.SetRoom(room.width, room.height);
        view.ShowCalculation(outcome);
        view.MarkPreviousInputs(zoomed);
        if (zoomed) view.Zoom(2, view.ToRoom(view.Diagram().plot().center()) + Point{30, -20});
        const IdDiagram* shown = &view.Diagram();
        const IdTransform range = shown->transform();
        const CanvasSize size = shown->size();
        const std::size_t legend = shown->legend().size();
        const std::uint64_t layouts = view.layouts();

        const IdDiagram& file = view.FileDiagram();
        EXPECT_EQ(&file == shown, room.shown_alike);
        // The chart as shown: its range, scale and plot size; the previous inputs' mark.
        const IdTransform& t = file.transform();
        EXPECT_EQ(t.d_min(), range.d_min());
        EXPECT_EQ(t.y_min(), range.y_min());
        EXPECT_EQ(t.scale(), range.scale());
        EXPECT_EQ(t.plot().width, range.plot().width);
        EXPECT_EQ(t.plot().height, range.plot().height);
        EXPECT_EQ(std::any_of(file.titles().begin(), file.titles().end(),
                              [](const Text& x) { return x.text == kPreviousInputs; }),
                  zoomed);
        // The points' table, row by row, the results and the findings.
        EXPECT_TRUE(has(file, "точка"));
        for (const ChartPoint& p : file.points()) {
          EXPECT_TRUE(has(file, p.point->letter)) << p.letter;
          for (const Fixed4& value : {p.t, p.phi, p.I, p.d})
            EXPECT_TRUE(has(file, layout::Fixed(value, ','))) << p.letter;
        }
        for (std::string_view line : outcome.texts.results.InOrder())
          EXPECT_TRUE(has_line(file, line)) << line;
        for (const std::string& finding : outcome.texts.findings)
          EXPECT_TRUE(has_line(file, finding)) << finding;
        // Every title and legend text on the canvas, off the plot.
        const Rect canvas{0, 0, double(file.size().width), double(file.size().height)};
        for (const auto* texts : {&file.titles(), &file.legend()})
          for (const Text& x : *texts) {
            const Rect box{x.at.x + x.box.left, x.at.y + x.box.top, x.box.width, x.box.height};
            EXPECT_TRUE(canvas.Contains(box)) << x.text;
            EXPECT_FALSE(box.Intersects(file.plot())) << x.text;
          }
        // Nothing shown changed.
        EXPECT_EQ(&view.Diagram(), shown);
        EXPECT_EQ(view.layouts(), layouts);
        EXPECT_EQ(shown->size().width, size.width);
        EXPECT_EQ(shown->size().height, size.height);
        EXPECT_EQ(shown->legend().size(), legend);
        EXPECT_EQ(view.IsFitted(), !zoomed);
      }

  // The grid alone has no values: the file is the grid shown.
  View grid;
  grid.SetRoom(372, 680);
  grid.ShowNoCalculation(',');
  EXPECT_EQ(&grid.FileDiagram(), &grid.Diagram());
}

}  // namespace
}  // namespace airwash::diagram
