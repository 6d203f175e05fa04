// The I-d diagram of one calculation, laid out without any window library: the chart's lines
// built by the standard (ashrae.h) at the design's P_bar, as a printed I-d chart is, or on request
// from the method's own relations at 101325 Pa; the scheme's points where their digits put
// them, the process lines in the order the air passes them, the room's process ray, the findings'
// rings and a legend with the results. Everything is in canvas pixels (96 per inch) and UTF-8
// texts measured with the shipped faces' advance widths; painters only draw what it holds.
//
// Painting order (every painter keeps it, so that parts cover each other alike):
//   1. the canvas white; the titles;
//   2. clipped to plot(): the grid families (moisture, enthalpy, isotherms, humidity curves but
//      the 100 % one), then the fog region filled, then the 100 % curve, then (with the standard
//      beside the method) the standard's 100 % curve;
//   3. the plot's frame; the frame labels and axis names;
//   4. clipped to plot(): fog_labels();
//   5. clipped to process_clip(): the ray, the inner labels, (with the standard beside the
//      method) the standard's process lines and its points' circles, the process lines (mixing
//      first) with their arrowheads, and per point its ring (if flagged) and its dot or edge
//      marker;
//   6. the points' letters and values; the legend's samples and texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "geometry.h"
#include "outcome.h"
#include "page.h"
#include "plausibility.h"
#include "style.h"
#include "transform.h"

namespace airwash::diagram {

// How a text stands around its anchor (flags; none: centred both ways). kBaseline puts the
// anchor on the text's baseline at its left end.
enum Align : int {
  kAlignCenter = 0,
  kAlignLeft = 0x1,
  kAlignRight = 0x2,
  kAlignTop = 0x20,
  kAlignBottom = 0x40,
  kAlignBaseline = 0x100,
};

// A text of the diagram.
struct Text {
  std::string text;  // UTF-8
  Font font;
  Color color;
  Point at;           // the anchor, canvas pixels
  double angle = 0;   // turned about the anchor, degrees clockwise
  Rect box;           // the text's box around the anchor before turning: its advance wide,
                      // ascent + descent high
  bool halo = false;  // on a white ground (kHalo), the box widened by 2 px each side

  // Where the painter starts the text: the left end of its baseline, relative to the anchor
  // before turning.
  Point Origin() const { return {box.left, box.top + Ascent(font)}; }
  // The box widened by 2 px each side, turned and placed: what the text covers on the canvas.
  Polyline Outline() const;
};
Text MakeText(std::string text, const Font& font, Color color, Point at, int align = 0,
              double angle = 0, bool halo = false);

struct GridLine {
  double value;  // °C, kJ/kg, g/kg or %
  bool major;    // labelled and drawn heavier
  Polyline pixels;
  Stroke stroke;
};

struct ChartPoint {
  const AirPoint* point;
  Fixed4 t, phi, I, d;   // as the calculation left them
  AirState state;        // I and d as the diagram places the point
  Point pixel;           // where the dot is drawn; on the plot's edge for a point beyond it
  Rect label;            // where its letter is drawn (with the values of a point beyond)
  bool flagged = false;  // a plausibility finding concerns this point
  // For a point beyond the plot: the unit direction from `pixel` towards it, and its I and d,
  // written after its letter. Zero and empty for a point on the plot.
  Point outward;
  std::string values;
  // Its marker: empty for a dot of kDotRadius at `pixel`; for a point beyond the plot the
  // arrowhead whose tip stands on the edge and points towards it.
  Polyline marker;
  // Its letter, and for a point beyond the plot its values, placed in `label`.
  std::vector<Text> texts;
  // The page's letter (trimmed) and its four cells t, φ, I, d as the page writes them.
  std::string letter;
  std::array<std::string, 4> cells;
  // With the standard beside the method: the point's φ by the standard, %, where it reaches
  // (StandardHumidity::phi); otherwise none.
  std::optional<double> standard_phi;
};

struct ProcessLine {
  int from, to;  // indices into points()
  LineKind kind;
  Point a, b;  // the points' pixels
  Stroke stroke;
  Polyline arrow;  // the arrowhead along the line; empty on a short or unheated line
  bool mixing() const { return kind == LineKind::kMixing || kind == LineKind::kUnheatedMixing; }
};

// With the standard beside the method: a point of the same scheme calculated by the standard at
// the design's P_bar, drawn as a small circle where its I and d fall (beyond the plot it is
// clipped away, as are the lines to it).
struct StandardPoint {
  const AirPoint* point;
  AirState state;  // the standard's I and d
  Point pixel;
};

// A finding's mark: a ring around the point it concerns.
struct Ring {
  Point center;
  double radius = kRingRadius;
};

// A sample of a pen in the legend's key.
struct KeySample {
  Point a, b;
  Stroke stroke;
};

struct CanvasSize {
  int width = 0, height = 0;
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
  // The points' table, the result lines and the findings in the legend. A report that prints
  // them beside the diagram leaves them out; the key of the lines stays.
  bool values_in_legend = true;
  // A line beside the title in the findings' colour, e.g. that the diagram belongs to inputs
  // the last calculation no longer used; empty: none.
  std::string stale_note = {};
  // The grid's humidity curves and isotherms from the method's relations at 101325 Pa (the
  // option "линии по соотношениям методики", for those who study the method) instead of the
  // standard's at the design's P_bar.
  bool method_lines = false;
  // A room no wider than the canvas (a phone, a tall window): the titles wrap at the canvas's
  // width with the plot under them, and under the plot stand the points' table, the key of the
  // lines, the note and the results one under another, the key's captions, the results and the
  // findings wrapped: every text keeps its size. On a phone, without values_in_legend, the key
  // alone: the page beside the diagram shows the values, the results and the findings.
  bool compact = false;
};

class IdDiagram {
 public:
  // Lays out the diagram of a calculation's outcome, which must have completed with a scheme:
  // its state, findings and texts are taken as they are, none of them built again.
  explicit IdDiagram(const Outcome& outcome, const DiagramOptions& options = {});
  // The diagram of a calculation of `scheme` that completed on `s` elsewhere.
  IdDiagram(const CalculationState& s, Scheme scheme, const DiagramOptions& options = {});
  // The grid alone, with no calculation: titled, `subtitle` below the title, no legend.
  static IdDiagram GridOnly(const std::string& subtitle, const DiagramOptions& options = {});

  bool calculated() const { return calculated_; }
  CanvasSize size() const { return size_; }
  const IdTransform& transform() const { return transform_; }
  const Rect& plot() const { return transform_.plot(); }
  // What belongs inside the plot is clipped to it; the process a pixel wider, so that a line
  // along the edge keeps its width.
  Rect clip() const { return plot(); }
  Rect process_clip() const { return plot().Adjusted(-1, -1, 1, 1); }

  // The title, the heater variant (winter recirculation), the subtitle and the stale note.
  const std::vector<Text>& titles() const { return titles_; }
  const std::vector<GridLine>& moisture_lines() const { return moisture_lines_; }
  const std::vector<GridLine>& enthalpy_lines() const { return enthalpy_lines_; }
  const std::vector<GridLine>& isotherms() const { return isotherms_; }
  // 10…100 %; the 100 % curve is drawn as saturation(), after the fog.
  const std::vector<GridLine>& humidity_curves() const { return humidity_; }
  const Polyline& saturation() const { return saturation_; }
  // Whether the outcome was calculated with the standard beside the method (the option "по
  // ASHRAE"); then the other basis's φ = 100 % curve is drawn and the points carry the
  // standard's φ.
  bool compares() const { return compares_; }
  // Whether the grid's lines are the method's (DiagramOptions::method_lines) rather than the
  // standard's, and the pressure they are drawn at, Pa: 101325 for the method's, the design's
  // P_bar for the standard's (101325 for the grid alone).
  bool method_lines() const { return options_.method_lines; }
  double lines_pressure() const { return lines_pressure_; }
  // With compares(), the φ = 100 % curve of the basis the grid is not drawn by: over the
  // method's lines the standard's at P_bar, placed as the method's curves are (its t on the
  // diagram's isotherm t); over the standard's lines the method's at 101325 Pa. Empty otherwise.
  const Polyline& standard_saturation() const { return standard_saturation_; }
  // With compares() and the outcome's inputs (a calculation run through CalculateOutcome): the
  // same scheme by the standard at P_bar (the standard basis, the method's heater variant), its
  // points and its process lines (from and to index standard_points()), drawn dashed beside the
  // method's and keyed in the legend. Empty otherwise, and where the standard refuses the inputs.
  const std::vector<StandardPoint>& standard_points() const { return standard_points_; }
  const std::vector<ProcessLine>& standard_lines() const { return standard_lines_; }
  char32_t separator() const { return options_.separator; }
  const Polyline& fog() const { return fog_; }  // the region below the 100 % curve, a polygon
  const std::vector<Text>& frame_labels() const { return outer_labels_; }
  const std::vector<Text>& axis_names() const { return axis_names_; }
  const std::vector<Text>& fog_labels() const { return fog_labels_; }
  // The room's process ray across the plot: its two ends, or none.
  const Polyline& ray() const { return ray_; }
  // Labels inside the plot (the ray's ε, humidities, enthalpies), none covering another.
  const std::vector<Text>& inner_labels() const { return inner_labels_; }
  const std::vector<ProcessLine>& lines() const { return lines_; }
  const std::vector<ChartPoint>& points() const { return points_; }
  const std::vector<Ring>& rings() const { return rings_; }
  const Warnings& warnings() const { return warnings_; }
  const std::vector<KeySample>& key_samples() const { return key_samples_; }
  const std::vector<Text>& legend() const { return legend_; }

  // The part of the chart the points take (the standard's beside them included), with room for
  // their letters, within the chart's bounds: the least a diagram of them shows before spare room
  // on the canvas widens it.
  Extent PointsExtent() const;
  // The part of the chart the process takes (the standard's beside it included) with a margin for
  // the points' letters, not widened to whole grid steps or to d = 0: what a fitted view shows as
  // large as its room allows.
  Extent ProcessExtent() const;
  // The room the plot would have on a canvas of `width` × `height` pixels with this diagram's
  // texts, its legend beside the plot or under it.
  Rect PlotRoom(double width, double height, bool legend_beside) const;
  // The canvas width the legend under the plot needs, whatever the plot's width.
  double LeastCanvasWidth() const;
  // The index of the point with the given name ("N", "P1"), or -1.
  int Find(const char* name) const;

 private:
  IdDiagram(const DiagramOptions& options, const std::string& subtitle);
  void CollectPoints(const Outcome& outcome);
  void CollectLines();
  void CollectStandardProcess(const Outcome& outcome);
  void ChooseRanges();
  void PinToPlot(ChartPoint& c) const;
  // Grid (grid.cpp).
  void BuildGrid();
  void BuildHumidityCurves();
  void BuildStandardHumidityCurves();
  GridLine HumidityCurve(double phi) const;
  void BuildFog();
  void BuildStandardSaturation();
  void BuildMethodSaturation();
  double LineEnthalpy(double t, double d) const;
  void BuildIsotherms();
  std::vector<Text> BuildEnthalpyLines();  // returns their labels inside the plot
  void BuildMoistureLines();
  void LabelHumidityCurves();
  void BuildRay();
  void AddFrameLabel(Text label);
  void BuildAxisNames();
  // Placing the labels of the process (labels.cpp).
  void PlaceLetters();
  void PlaceRayLabel();
  void DropCoveringLabels();
  void BuildMarks();
  // The legend (legend.cpp).
  void ReadTitles(const PageTexts& page);
  void ReadPage(const PageTexts& page);
  std::vector<Text> LayOutTitles() const;
  double PlotTop() const;
  std::vector<std::string> KeyLines(const std::string& caption) const;  // a key row's lines
  double KeyHeight() const;
  void BuildLegend();
  void LayOutLegendColumns(double left);
  void PlaceLegendUnder();
  void PlaceLegendBeside();
  void StackLegend();  // the table, the key, the note and the results one under another
  void WriteLegend();
  void BuildTitles();
  std::string ComparedCurveCaption() const;
  std::string StandardProcessCaption() const;
  void WriteTable();
  double TableRows() const;  // the points' table's rows with its head; 0 without it
  double StackedLegendWidth() const;
  double NoteHeight() const;
  double ResultsHeight() const;
  std::vector<std::string> Wrapped(const std::string& line) const;  // a result line's rows
  double LegendRight() const;
  std::vector<std::string> KeyCaptions() const;  // the line kinds', the ray's, the curves'
  double KeyWidth() const;  // the widest of the key's rows, its sample included
  int CanvasWidth() const;
  std::vector<LineKind> KindsInUse() const;  // in the order the legend lists them

  CalculationState s_{};  // a copy, so the diagram never outlives its numbers
  Scheme scheme_ = Scheme::kOnceThroughSummer;
  bool calculated_ = true;  // false: the grid alone
  bool compares_ = false;
  DiagramOptions options_;
  double lines_pressure_ = 101325;
  Warnings warnings_;
  std::vector<ChartPoint> points_;
  std::vector<ProcessLine> lines_;
  std::vector<StandardPoint> standard_points_;
  std::vector<ProcessLine> standard_lines_;
  std::vector<Ring> rings_;
  IdTransform transform_;
  CanvasSize size_;

  std::vector<GridLine> isotherms_, enthalpy_lines_, moisture_lines_, humidity_;
  Polyline saturation_, fog_, ray_, standard_saturation_;
  std::vector<Text> titles_, outer_labels_, axis_names_, fog_labels_;
  std::vector<Text> inner_labels_;  // in order of precedence while they are placed

  // Legend.
  std::string title_, variant_, subtitle_, note_;
  std::vector<std::string> result_lines_, warning_lines_;
  // The top of the points' table, of the key of the lines, and of the note and the results.
  double legend_top_ = 0, key_top_ = 0, notes_top_ = 0;
  // The left edge of the points' table, the right edges of its four number columns, and the
  // left edge of the key of the lines.
  std::array<double, 5> columns_{};
  double key_left_ = 0;
  // Beside the plot the note, the result lines and the findings wrap at this width; 0: one line
  // each.
  double note_width_ = 0;
  std::vector<KeySample> key_samples_;
  std::vector<Text> legend_;
};

}  // namespace airwash::diagram
