// The I-d diagram window: a separate, non-modal window beside the main window that shows the
// diagram of the last completed calculation, reads air states under the mouse or a keyboard
// mark, zooms and pans, and saves or prints what it shows.
#pragma once

#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "calculation_state.h"
#include "id_diagram.h"  // the diagram model
#include "outcome.h"
#include "page.h"
#include "print_dialog.h"
#include "view.h"  // the view of it every front end shares

class QCheckBox;
class QLabel;
class QPushButton;

namespace airwash {

// The canvas: the diagram laid out for the widget's size and the view, painted once into a
// picture that every repaint reuses; the read-out, the keyboard mark and the hovered point are
// drawn over it.
class DiagramView : public QWidget {
  Q_OBJECT
 public:
  explicit DiagramView(QWidget* parent = nullptr);
  ~DiagramView() override;

  // The diagram of a calculation that completed with a scheme; numbers with its separator, its
  // texts read from it, not built again.
  void ShowCalculation(const Outcome& outcome);
  // The same calculation shown another way (with the standard beside the method, or again
  // without): a zoomed or panned view stays where the fitted layout keeps its legend's place.
  void ShowSameCalculation(const Outcome& outcome);
  // The grid alone, before any calculation.
  void ShowNoCalculation(char32_t separator);
  bool HasCalculation() const { return view_.HasCalculation(); }
  // After a fault, the diagram says it belongs to the previous inputs (beside its title, so that a
  // saved or printed diagram says what the window says); a completed calculation clears it.
  void MarkPreviousInputs(bool previous);
  // The grid's lines from the method's relations at 101325 Pa instead of the standard's at P_bar
  // (the option "линии по соотношениям методики").
  void SetMethodLines(bool method_lines);

  // The diagram as it is shown now, in the current view; laid out first if need be.
  const diagram::IdDiagram& Diagram();
  // What a saved file and a print carry: the chart as shown with its values (diagram/view.h).
  const diagram::IdDiagram& FileDiagram();

  // The view: fitted to the window, or zoomed and panned from there.
  void Fit();
  bool IsFitted() const { return view_.IsFitted(); }
  // Zooms by `factor` about a pixel of the widget, which keeps its air state.
  void Zoom(double factor, QPointF about);
  // Zooms about the middle of the plot.
  void ZoomAboutCentre(double factor);
  // Moves the diagram by `by` pixels of the widget.
  void Pan(QPointF by);

  // The widget's pixel of an air state, and the air state at a pixel, in the current view.
  QPointF PixelOf(diagram::AirState state);
  diagram::AirState StateAt(QPointF pixel);
  // Where a point of Diagram().points() is drawn, in the widget's pixels.
  QPointF PixelOfPoint(const diagram::ChartPoint& point);

  // The read-out at a pixel of the widget: near a process point its letter and its four values
  // as the page shows them, elsewhere t, φ, I and d at the pixel, φ as the drawn curves give it
  // (at 101325 Pa), or beyond the 100 % curve that the pixel lies in the fog.
  QString ReadoutAt(QPointF pixel);
  QString Readout() const { return readout_; }
  // The keyboard mark, if the arrow keys have placed one.
  std::optional<diagram::AirState> Mark() const { return view_.Mark(); }

 signals:
  void ReadoutChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Paints the shown diagram into the picture, when anything changed since the last time.
  void Prepare();
  // Drops the picture and reads again; the next paint lays out what changed.
  void ViewChanged();
  // Sets the read-out for a pixel (none: the mark's, or nothing).
  void Probe(std::optional<QPointF> pixel);
  void MoveMark(QPointF by);

  diagram::View view_;
  QPixmap picture_;  // the shown diagram, painted at the widget's size
  bool picture_ready_ = false;
  std::optional<QPointF> hovered_;  // the mouse, while it is over the widget
  std::optional<QPointF> drag_;     // the last pixel of a drag with the left button
  QString readout_;
};

// The first place of the diagram window (size `wanted`, no less than `least`) on `screen`:
// beside the main window `main` where the screen leaves room for it, to the right first; else,
// at the wanted size, wherever it covers the fewest of the main window's input `fields`.
QRect FirstWindowPlace(const QRect& screen, const QRect& main, const std::vector<QRect>& fields,
                       QSize wanted, QSize least);

class DiagramWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DiagramWindow(char32_t separator, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  // After each calculation of the main window: one of a page's scheme that completed, or one
  // that faulted (the diagram then stays, marked as belonging to the previous inputs).
  void CalculationCompleted(const Outcome& outcome);  // completed, with a scheme
  // The same for a state calculated elsewhere (its texts are built here).
  void CalculationCompleted(const CalculationState& s, Scheme scheme, char32_t separator);
  void CalculationFaulted();
  bool ShowsPreviousInputs() const { return previous_inputs_; }

  DiagramView* View = nullptr;
  QPushButton* FitButton = nullptr;    // "Вписать"
  QPushButton* SaveButton = nullptr;   // "Сохранить как…"
  QPushButton* PrintButton = nullptr;  // "Печать…"
  // "по ASHRAE", off by default: the diagram of the same calculation with the standard beside
  // the method (its φ = 100 % curve, each point's φ by it in the read-out, the rings of the
  // points where the two part). The main window is not touched: the window builds that outcome
  // from the state it was handed.
  QCheckBox* StandardOption = nullptr;
  // "линии по соотношениям методики", off by default: the grid drawn by the method's own
  // relations at 101325 Pa, for those who study the method; by default by the standard at P_bar.
  QCheckBox* MethodLinesOption = nullptr;
  QLabel* PreviousInputsNote = nullptr;
  QLabel* ReadoutLine = nullptr;

  // The file dialog of "Сохранить как…": the chosen path, empty when cancelled. Tests replace
  // it to write without asking.
  using SaveDialog = std::function<QString(QWidget* parent)>;
  void SetSaveDialog(SaveDialog dialog);
  // The print dialog in place of the system's (see print_dialog.h).
  void SetPrintDialog(PrintDialog dialog);

  // The commands; a failure goes to the application's error handler.
  void SaveAs();
  void Print();

 protected:
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SaveGeometry() const;
  void EnableFileCommands();
  // Shows the handed outcome, or the one with the standard while "по ASHRAE" is on: a new
  // calculation fitted, the same one switched between the two in the view it had.
  void ShowHanded(bool same_calculation = false);

  // Placed by FirstWindowPlace when first shown, unless a remembered geometry placed it.
  void PlaceBesideMainWindow();

  std::optional<Outcome> handed_;  // the last completed calculation, as the main window handed it
  bool previous_inputs_ = false;
  bool placed_ = false;
  SaveDialog save_dialog_;
  PrintDialog print_dialog_;
  std::unique_ptr<QPrinter> printer_;  // made on first use, landscape
};

}  // namespace airwash
