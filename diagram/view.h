// The diagram as a front end shows it in a room (the diagram window's canvas widget, the browser
// page's box), one home for every front end: the fitted layout, zoom about a point within its
// limits, panning kept within reach of the chart, the point under a pointer, the keyboard's
// reading mark and the read-out line, the grid alone before any calculation and the mark that
// the diagram belongs to the previous inputs. The front end only paints the diagram at
// ToRoom(canvas) and hands its pointer, wheel and keys on, in the room's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fit.h"
#include "id_diagram.h"
#include "outcome.h"
#include "transform.h"

namespace airwash::diagram {

// The subtitle of the grid alone, and the note a diagram carries after a calculation faulted.
inline constexpr const char* kNoCalculation = "Расчёт ещё не выполнен";
inline constexpr const char* kPreviousInputs =
    "Диаграмма предыдущих исходных данных: последний расчёт завершился ошибкой";

class View {
 public:
  // One wheel notch or key press zooms by this factor.
  static constexpr double kZoomStep = 1.25;
  // The view zooms out to half the fitted scale and in to fifty times it.
  static constexpr double kLeastZoom = 0.5, kMostZoom = 50;
  // A process point answers the read-out within this many pixels of the room.
  static constexpr double kPointReach = 6;
  // An arrow key moves the mark by this many pixels of the room (with Shift, by one).
  static constexpr double kMarkStep = 5;

  View();
  ~View();
  View(View&&) noexcept;
  View& operator=(View&&) noexcept;

  // A calculation that completed with a scheme, fitted again; numbers with its separator.
  void ShowCalculation(const Outcome& outcome);
  // The same calculation shown another way (with the standard beside the method, or again
  // without): a zoomed or panned view stays while the fitted layout keeps its legend's place.
  void ShowSameCalculation(const Outcome& outcome);
  // The grid alone, before any calculation.
  void ShowNoCalculation(char32_t separator);
  bool HasCalculation() const { return calculation_.has_value(); }
  // After a calculation faulted: the diagram shown stays and says that it belongs to the previous
  // inputs (a saved or printed one too); a calculation that completes clears it. Nothing is
  // marked while there is no calculation to be taken for the result.
  void MarkPreviousInputs(bool previous);
  bool ShowsPreviousInputs() const { return previous_inputs_; }
  // The grid's lines from the method's relations at 101325 Pa instead of the standard's at P_bar
  // (DiagramOptions::method_lines); the view is fitted again.
  void SetMethodLines(bool method_lines);

  // The room, in its pixels (at least 400 × 300 are laid out). A room of the aspect the fitted
  // layout was made for shows that layout scaled (a compact one only larger); another one is
  // fitted again.
  void SetRoom(double width, double height);
  double room_width() const { return room_width_; }
  double room_height() const { return room_height_; }

  // The diagram as it is shown now, fitted or zoomed; laid out first if need be.
  const IdDiagram& Diagram();
  // The diagram a saved file or a print carries: it stands alone, so it has the points' table,
  // the results and the findings. Where the room shows the key alone (a phone, whose page shows
  // the values beside the diagram, or a tall window too narrow for the table under the plot) the
  // chart as shown (its range, its scale, its plot's size) with the legend beside it, as in a
  // wide room; otherwise the diagram as shown.
  const IdDiagram& FileDiagram();
  // Canvas pixels to the room's: offset() + canvas · factor().
  double factor();
  Point offset();
  Point ToRoom(Point canvas);
  Point ToCanvas(Point room);

  void Fit();
  bool IsFitted() const { return !view_.has_value(); }
  // Zooms by `factor` about a pixel of the room, which keeps its air state; within the limits.
  void Zoom(double factor, Point about);
  void ZoomAboutCentre(double factor);
  // Moves the chart by `by` pixels of the room; the middle of the plot stays within reach of
  // the chart.
  void Pan(Point by);

  Point PixelOf(AirState state);
  AirState StateAt(Point room);
  Point PixelOfPoint(const ChartPoint& point);
  // The process point drawn within kPointReach of a pixel, the nearest (none without a
  // calculation).
  const ChartPoint* PointNear(Point room);

  // The read-out at a pixel: near a process point its letter and the page's four cells, elsewhere
  // on the plot the air state there (diagram/readout.h); outside the plot empty.
  std::string ReadoutAt(Point room);
  // The read-out of a pointer over the room, or without one the mark's, or empty.
  std::string Readout(std::optional<Point> pointer);

  // The keyboard's reading mark: an air state, moved by `by` pixels of the room from where it is
  // (at first from the middle of the plot), kept on the plot.
  void MoveMark(Point by);
  std::optional<AirState> Mark() const { return mark_; }

  // How many layouts the view has made: a front end that keeps a drawing of Diagram() draws it
  // again when the count moved since.
  std::uint64_t layouts() const { return layouts_; }

 private:
  DiagramOptions Options(int canvas_width, std::optional<IdTransform> view,
                         LegendPlace place) const;
  IdDiagram LayOut(int canvas_width, std::optional<IdTransform> view, LegendPlace place) const;
  void LayOutFitted();
  void Changed();  // the content changed: fitted again
  // The same content shown another way: a zoomed view stays where the legend keeps its place.
  void ChangedKeepingView();

  std::optional<Outcome> calculation_;
  char32_t separator_ = U'.';
  bool previous_inputs_ = false;
  bool method_lines_ = false;
  double room_width_ = 400, room_height_ = 300;
  // The fitted layout and the room it was made for; the zoomed one while there is a view.
  std::unique_ptr<IdDiagram> fitted_;
  double fitted_width_ = 0, fitted_height_ = 0, fitted_factor_ = 1;
  std::unique_ptr<IdDiagram> zoomed_;
  std::optional<IdTransform> view_;
  std::unique_ptr<IdDiagram> file_;  // the last FileDiagram() laid out apart from the shown one
  LegendPlace legend_place_ = LegendPlace::kUnder;
  double factor_ = 1;
  Point offset_;
  std::optional<AirState> mark_;
  mutable std::uint64_t layouts_ = 0;
};

}  // namespace airwash::diagram
