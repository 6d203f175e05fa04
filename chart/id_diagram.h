// The I-d diagram of one calculation: the chart's lines built from the engine's own relations at
// 101325 Pa, the scheme's points where their digits put them, the process lines in the order the
// air passes them, the room's process ray and a legend with the results.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "id_transform.h"
#include "outcome.h"
#include "page.h"
#include "plausibility.h"

namespace airwash::chart {

// What happens to the air along a process line (the page model's kinds); each has its own pen.
using LineKind = ProcessKind;

struct ChartPoint {
  const AirPoint* point;
  Fixed4 t, phi, I, d;   // as the calculation left them
  AirState state;        // I and d as the diagram places the point
  QPointF pixel;         // where the dot is drawn; on the plot's edge for a point beyond it
  QRectF label;          // where its letter is drawn
  bool flagged = false;  // a plausibility finding concerns this point
  // For a point beyond the plot: the unit direction from `pixel` towards it, and its I and d,
  // written after its letter. Zero and empty for a point on the plot.
  QPointF outward;
  QString values;
};

struct ProcessLine {
  int from, to;  // indices into points()
  LineKind kind;
};

struct GridLine {
  double value;  // °C, kJ/kg, g/kg or %
  bool major;    // labelled and drawn heavier
  QPolygonF pixels;
};

// A part of the chart: moisture contents d_min…d_max, g/kg, and skewed enthalpies y_min…y_max.
struct Extent {
  double d_min = 0, d_max = 0, y_min = 0, y_max = 0;
};

struct DiagramOptions {
  char32_t separator = '.';  // decimal separator of the legend's numbers
  int width = 1100;          // canvas width in pixels; the height follows the legend
  // The plot's place on the canvas, its extent and its scale. Unset, the diagram chooses them
  // from its points; a window that zooms and pans sets them.
  std::optional<IdTransform> view = std::nullopt;
  // The legend to the right of the plot instead of under it: in a wide, low window a tall
  // process gets the height that way.
  bool legend_beside = false;
};

// The view that shows `needed` as large as `room` allows, both axes on one scale, the plot at the
// room's top left corner. Spare width goes to the larger moisture contents, spare height half up,
// half down, both within the chart's bounds; where the room reaches beyond them, the plot stops
// short of the room.
IdTransform FitToRoom(const Extent& needed, const QRectF& room);

class IdDiagram {
 public:
  // Lays out the diagram of a calculation of `scheme` that completed on `s`. Text is measured,
  // so a QGuiApplication must be running.
  IdDiagram(const CalculationState& s, Scheme scheme, const DiagramOptions& options = {});
  // The same from a calculation's outcome, which must have completed with a scheme: its state,
  // findings and texts are taken as they are, none of them built again.
  explicit IdDiagram(const Outcome& outcome, const DiagramOptions& options = {});
  // The grid alone, with no calculation: titled, `subtitle` below the title, no legend.
  static IdDiagram GridOnly(const QString& subtitle, const DiagramOptions& options = {});

  const IdTransform& transform() const { return transform_; }
  const std::vector<ChartPoint>& points() const { return points_; }
  const std::vector<ProcessLine>& lines() const { return lines_; }
  const Warnings& warnings() const { return warnings_; }
  const std::vector<GridLine>& humidity_curves() const { return humidity_; }
  const std::vector<GridLine>& isotherms() const { return isotherms_; }
  QSize size() const { return size_; }
  // The outlines of the labels along the plot's frame (temperatures, enthalpies, moistures).
  std::vector<QPolygonF> FrameLabelOutlines() const;
  // The part of the chart the points take, with room for their letters, within the chart's
  // bounds: the least a diagram of them shows before spare room on the canvas widens it.
  Extent PointsExtent() const;
  // The room the plot would have on a canvas of `canvas` pixels with this diagram's texts, its
  // legend beside the plot or under it.
  QRectF PlotRoom(QSizeF canvas, bool legend_beside) const;
  // The canvas width the legend under the plot needs, whatever the plot's width.
  double LeastCanvasWidth() const;
  // The index of the point with the given name ("N", "P1"), or -1.
  int Find(const char* name) const;

  // Paints the whole canvas, size() pixels at 96 dpi, from its top left corner.
  void Paint(QPainter& p) const;

 private:
  void CollectPoints();
  void CollectLines();
  void ChooseRanges();
  IdDiagram(const DiagramOptions& options, const QString& subtitle);
  void PinToPlot(ChartPoint& c) const;
  void BuildGrid();
  void BuildHumidityCurves();
  void BuildIsotherms();
  void BuildMoistureLines();
  void LabelHumidityCurves();
  void BuildRay();
  void PlaceLetters();
  void PlaceRayLabel();
  void DropCoveringLabels();
  void BuildLegend();
  void LayOutLegendColumns(double left);
  void PlaceLegendUnder();
  void PlaceLegendBeside();
  // The width of the legend's parts one under another, as they stand beside the plot.
  double StackedLegendWidth() const;
  double NoteHeight() const;
  double ResultsHeight() const;
  double LegendRight() const;  // the right edge of the legend's texts
  int CanvasWidth() const;
  std::vector<LineKind> KindsInUse() const;  // in the order the legend lists them

  void PaintGrid(QPainter& p) const;
  void PaintProcess(QPainter& p) const;
  void PaintLegend(QPainter& p) const;

  CalculationState s_;  // a copy, so the diagram never outlives its numbers
  Scheme scheme_;
  bool calculated_ = true;  // false: the grid alone
  DiagramOptions options_;
  Warnings warnings_;
  PageTexts texts_{};  // the page's texts: the variant, the result lines, the findings
  std::vector<ChartPoint> points_;
  std::vector<ProcessLine> lines_;
  IdTransform transform_;
  QSize size_;

  // Grid, in pixels.
  std::vector<GridLine> isotherms_, enthalpy_lines_, moisture_lines_, humidity_;
  QPolygonF saturation_;  // the 100 % curve, sampled below the chart to above it
  QPolygonF fog_;         // the region below the 100 % curve
  // A text of the chart: at `at`, turned by `angle` degrees clockwise, aligned around `at` by
  // `align` (Qt::Alignment flags).
  struct Label {
    QString text;
    QPointF at;
    double angle = 0;
    int align = 0;
    QFont font;
    QColor color;
    bool halo = false;  // on a white ground, over the grid
    QPolygonF Outline() const;
    // The text's box around `at` before turning, measured once: text, font and alignment do not
    // change once a label is made, while the layout tries it at many places.
    mutable QRectF box{};
  };
  void PaintLabel(QPainter& p, const Label& l) const;
  std::vector<Label> BuildEnthalpyLines();  // returns their labels inside the plot
  void AddFrameLabel(Label label);
  // Labels inside the plot, in order of precedence: one that would cover a point, a letter or an
  // earlier label is left out.
  std::vector<Label> inner_labels_;
  std::vector<Label> outer_labels_;  // temperatures and moisture contents along the frame
  QPolygonF ray_;                    // the room's process ray across the plot

  // Legend.
  QString title_, variant_, subtitle_, note_;
  std::vector<QString> result_lines_, warning_lines_;
  // The top of the points' table, of the key of the lines, and of the note and the results.
  double legend_top_ = 0, key_top_ = 0, notes_top_ = 0;
  // The left edge of the points' table, the right edges of its four number columns, and the
  // left edge of the key of the lines.
  std::array<double, 5> columns_{};
  double key_left_ = 0;
  double note_width_ = 0;  // beside the plot the note wraps at this width; 0: one line
};

}  // namespace airwash::chart
