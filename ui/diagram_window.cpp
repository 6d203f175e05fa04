/*
 * Shows a calculation's diagram on a canvas that can be zoomed, panned and probed, inside a window
 * that also saves and prints it. DiagramView leaves the geometry and the readout to view_, turns
 * input events into calls on it, and draws the result into a cached pixmap that paintEvent
 * overlays with the mark and a ring. Changes that alter the picture end in ViewChanged, which
 * drops the cache. DiagramWindow keeps the last outcome handed to it, so ShowHanded can build the
 * picture again when the standard's option is toggled, and it remembers its place on the screen
 * between runs.
 */
#include "diagram_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "chart_writer.h"
#include "command_boundary.h"
#include "diagram_painter.h"
#include "readout.h"

namespace airwash {
namespace {

using diagram::AirState;
using diagram::ChartPoint;
using diagram::IdDiagram;
using diagram::IdTransform;

QPointF ToQt(diagram::Point p) { return {p.x, p.y}; }
diagram::Point FromQt(QPointF p) { return {p.x(), p.y()}; }
QSizeF SizeOf(const IdDiagram& d) { return QSizeF(d.size().width, d.size().height); }

const QString kPreviousInputs = QString::fromUtf8(diagram::kPreviousInputs);
constexpr double kZoomStep = diagram::View::kZoomStep;
// The window's size when first opened, the least it takes beside the main window rather than
// over it, and the gap it leaves to the main window.
constexpr QSize kWantedSize(1100, 800);
constexpr QSize kLeastSize(620, 480);
constexpr int kWindowGap = 8;

QString SettingsKey() { return QStringLiteral("DiagramWindow/geometry"); }

QString AskSavePath(QWidget* parent) {
  QString filter = QStringLiteral("SVG (*.svg)");
  QString path = QFileDialog::getSaveFileName(
      parent, QStringLiteral("Сохранить диаграмму"), QStringLiteral("id-diagram.svg"),
      QStringLiteral("SVG (*.svg);;PNG (*.png);;PDF (*.pdf)"), &filter);
  // A name without an extension takes the chosen format's.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += QLatin1Char('.') + filter.section(u'.', 1).chopped(1);
  return path;
}

}  // namespace

// The canvas.

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DiagramView"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Prepare fills the whole pixmap white and paintEvent covers the widget with it, so Qt need not
  // erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(400, 300);
  view_.SetRoom(width(), height());
}

DiagramView::~DiagramView() = default;

void DiagramView::ShowCalculation(const Outcome& outcome) {
  view_.ShowCalculation(outcome);
  ViewChanged();
}

void DiagramView::ShowSameCalculation(const Outcome& outcome) {
  view_.ShowSameCalculation(outcome);
  ViewChanged();
}

void DiagramView::MarkPreviousInputs(bool previous) {
  view_.MarkPreviousInputs(previous);
  ViewChanged();
}

void DiagramView::SetMethodLines(bool method_lines) {
  view_.SetMethodLines(method_lines);
  ViewChanged();
}

void DiagramView::ShowNoCalculation(char32_t separator) {
  view_.ShowNoCalculation(separator);
  ViewChanged();
}

const IdDiagram& DiagramView::Diagram() { return view_.Diagram(); }

const IdDiagram& DiagramView::FileDiagram() { return view_.FileDiagram(); }

// Draws the diagram once into a pixmap and reuses it until ViewChanged clears picture_ready_, so
// moving the pointer or the mark redraws only the overlay.
void DiagramView::Prepare() {
  const IdDiagram& diagram = Diagram();
  if (picture_ready_) return;
  const qreal ratio = devicePixelRatioF();
  // The pixmap is sized in device pixels, 800 x 600 at ratio 1.5 giving 1200 x 900. Setting the
  // ratio before the painter opens lets the drawing below keep widget coordinates.
  picture_ = QPixmap(size() * ratio);
  picture_.setDevicePixelRatio(ratio);
  picture_.fill(Qt::white);
  QPainter p(&picture_);
  // Translating before scaling puts a diagram point at offset + factor * point: with offset (10,
  // 20) and factor 2, (100, 50) lands at (210, 120). The other order would scale the offset as
  // well.
  p.translate(ToQt(view_.offset()));
  p.scale(view_.factor(), view_.factor());
  chart::PaintDiagram(p, diagram);
  picture_ready_ = true;
}

// Probes again because a change of view can put another state under a pointer that has not moved.
void DiagramView::ViewChanged() {
  picture_ready_ = false;
  Probe(hovered_);
  update();
}

void DiagramView::Fit() {
  view_.Fit();
  ViewChanged();
}

void DiagramView::Zoom(double factor, QPointF about) {
  view_.Zoom(factor, FromQt(about));
  ViewChanged();
}

void DiagramView::ZoomAboutCentre(double factor) {
  view_.ZoomAboutCentre(factor);
  ViewChanged();
}

void DiagramView::Pan(QPointF by) {
  view_.Pan(FromQt(by));
  ViewChanged();
}

QPointF DiagramView::PixelOf(AirState state) { return ToQt(view_.PixelOf(state)); }

AirState DiagramView::StateAt(QPointF pixel) { return view_.StateAt(FromQt(pixel)); }

QPointF DiagramView::PixelOfPoint(const ChartPoint& point) {
  return ToQt(view_.PixelOfPoint(point));
}

QString DiagramView::ReadoutAt(QPointF pixel) {
  return QString::fromStdString(view_.ReadoutAt(FromQt(pixel)));
}

// An unchanged text emits nothing, so the readout label is not set again on every small move of
// the pointer.
void DiagramView::Probe(std::optional<QPointF> pixel) {
  const QString text =
      QString::fromStdString(view_.Readout(pixel ? std::optional(FromQt(*pixel)) : std::nullopt));
  if (text == readout_) return;
  readout_ = text;
  emit ReadoutChanged(readout_);
}

// Keeps the cached picture, as the mark is drawn over it. The readout is asked without a pixel
// although hovered_ may be set; the next mouse move or ViewChanged gives it back to the pointer.
void DiagramView::MoveMark(QPointF by) {
  view_.MoveMark(FromQt(by));
  Probe(std::nullopt);
  update();
}

void DiagramView::paintEvent(QPaintEvent*) {
  Prepare();
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
  p.setRenderHint(QPainter::Antialiasing);
  const std::optional<AirState> mark = view_.Mark();
  const std::optional<QPointF> probe = hovered_ ? hovered_
                                       : mark   ? std::optional(PixelOf(*mark))
                                                : std::nullopt;
  if (probe)
    if (const ChartPoint* c = view_.PointNear(FromQt(*probe))) {
      p.setPen(QPen(QColor(255, 140, 0), 2.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(PixelOfPoint(*c), 9, 9);
    }
  if (mark) {
    const QPointF m = PixelOf(*mark);
    p.setPen(QPen(QColor(200, 0, 120), 1.5));
    p.drawLine(m - QPointF(12, 0), m + QPointF(12, 0));
    p.drawLine(m - QPointF(0, 12), m + QPointF(0, 12));
    p.drawEllipse(m, 4, 4);
  }
}

void DiagramView::resizeEvent(QResizeEvent*) {
  view_.SetRoom(width(), height());
  ViewChanged();
}

void DiagramView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 units for a usual wheel notch. The step is raised to the number of notches: 240
  // zooms by the step squared, -120 by its inverse. A purely horizontal scroll gives 0 and changes
  // nothing.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) Zoom(std::pow(diagram::View::kZoomStep, notches), event->position());
  event->accept();
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // drag_ moves along, so each step pans by the increment alone: a press at x = 100 followed by
  // moves to 110 and 125 pans 10 and then 15.
  if (drag_ && (event->buttons() & Qt::LeftButton)) {
    const QPointF by = at - *drag_;
    drag_ = at;
    Pan(by);
  }
  // During a drag Pan has probed with the position before this move, so the new one is probed
  // here. The repaint is needed even for an unchanged text, because the ringed point may differ.
  hovered_ = at;
  Probe(hovered_);
  update();
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_.reset();
    unsetCursor();
  }
}

void DiagramView::leaveEvent(QEvent*) {
  hovered_.reset();
  Probe(std::nullopt);
  update();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  // Shift gives single-pixel steps for fine placing. Pixel y grows downwards, so up is negative.
  const double step = event->modifiers() & Qt::ShiftModifier ? 1 : diagram::View::kMarkStep;
  switch (event->key()) {
    case Qt::Key_Left:
      return MoveMark({-step, 0});
    case Qt::Key_Right:
      return MoveMark({step, 0});
    case Qt::Key_Up:
      return MoveMark({0, -step});
    case Qt::Key_Down:
      return MoveMark({0, step});
    default:
      QWidget::keyPressEvent(event);
  }
}

// The window.

DiagramWindow::DiagramWindow(char32_t separator, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DiagramWindow"));
  setWindowTitle(QStringLiteral("I-d диаграмма"));
  // The main window alone keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromUtf8(name));
    // Taking focus by Tab alone leaves it on the canvas after a click, so the arrow keys go on
    // moving the mark.
    b->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(b);
    return b;
  };
  FitButton = button("FitButton", QStringLiteral("Вписать"));
  SaveButton = button("SaveButton", QStringLiteral("Сохранить как…"));
  PrintButton = button("PrintButton", QStringLiteral("Печать…"));
  StandardOption = new QCheckBox(QStringLiteral("по ASHRAE"), this);
  StandardOption->setObjectName(QStringLiteral("StandardOption"));
  StandardOption->setFocusPolicy(Qt::TabFocus);
  StandardOption->setToolTip(QStringLiteral(
      "Кривая φ = 100 % и φ точек по ASHRAE (Hyland–Wexler) рядом с принятыми в расчёте"));
  bar->addSpacing(12);
  bar->addWidget(StandardOption);
  MethodLinesOption = new QCheckBox(QStringLiteral("линии по соотношениям методики"), this);
  MethodLinesOption->setObjectName(QStringLiteral("MethodLinesOption"));
  MethodLinesOption->setFocusPolicy(Qt::TabFocus);
  MethodLinesOption->setToolTip(QStringLiteral(
      "Линии диаграммы по соотношениям методики при 101325 Па вместо линий по ASHRAE при Pбар"));
  bar->addSpacing(12);
  bar->addWidget(MethodLinesOption);
  PreviousInputsNote = new QLabel(kPreviousInputs, this);
  PreviousInputsNote->setObjectName(QStringLiteral("PreviousInputsNote"));
  PreviousInputsNote->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
  PreviousInputsNote->hide();
  bar->addSpacing(12);
  bar->addWidget(PreviousInputsNote);
  bar->addStretch();
  layout->addLayout(bar);

  View = new DiagramView(this);
  View->ShowNoCalculation(separator);
  layout->addWidget(View, 1);

  ReadoutLine = new QLabel(this);
  ReadoutLine->setObjectName(QStringLiteral("ReadoutLine"));
  ReadoutLine->setTextFormat(Qt::PlainText);
  // One line's height is reserved, so an empty readout does not resize the canvas.
  ReadoutLine->setMinimumHeight(ReadoutLine->fontMetrics().height() + 4);
  layout->addWidget(ReadoutLine);
  connect(View, &DiagramView::ReadoutChanged, ReadoutLine, &QLabel::setText);

  connect(FitButton, &QPushButton::clicked, View, &DiagramView::Fit);
  connect(StandardOption, &QCheckBox::toggled, this, [this] { ShowHanded(true); });
  connect(MethodLinesOption, &QCheckBox::toggled, View, &DiagramView::SetMethodLines);
  connect(SaveButton, &QPushButton::clicked, this, &DiagramWindow::SaveAs);
  connect(PrintButton, &QPushButton::clicked, this, &DiagramWindow::Print);
  auto shortcut = [this](QKeySequence keys, auto slot) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence(Qt::Key_Home), [this] { View->Fit(); });
  shortcut(QKeySequence(Qt::Key_Plus), [this] { View->ZoomAboutCentre(kZoomStep); });
  shortcut(QKeySequence(Qt::Key_Equal), [this] { View->ZoomAboutCentre(kZoomStep); });
  shortcut(QKeySequence(Qt::Key_Minus), [this] { View->ZoomAboutCentre(1 / kZoomStep); });
  shortcut(QKeySequence::Save, [this] { SaveAs(); });
  EnableFileCommands();

  // The size is set before restoreGeometry, whose result it would otherwise override. With nothing
  // stored, restoreGeometry returns false and placed_ tells showEvent to choose a place.
  resize(kWantedSize);
  placed_ = restoreGeometry(QSettings(QStringLiteral("airwash"), QStringLiteral("airwash"))
                                .value(SettingsKey())
                                .toByteArray());
}

// A window destroyed while visible would not be saved otherwise: by the time the base destructor
// hides it, this class's hideEvent is no longer reached.
DiagramWindow::~DiagramWindow() {
  if (isVisible()) SaveGeometry();
}

void DiagramWindow::CalculationCompleted(const CalculationState& s, Scheme scheme,
                                         char32_t separator) {
  CalculationCompleted(CompletedOutcome(s, scheme, separator));
}

// Stores the outcome first, since ShowHanded reads handed_, and then takes back the marks set by
// CalculationFaulted.
void DiagramWindow::CalculationCompleted(const Outcome& outcome) {
  handed_ = outcome;
  ShowHanded();
  previous_inputs_ = false;
  PreviousInputsNote->hide();
  View->MarkPreviousInputs(false);
  EnableFileCommands();
}

// Works on a copy so that handed_ stays as it came and unticking the option shows it again. An
// outcome without a scheme leaves the picture untouched.
void DiagramWindow::ShowHanded(bool same_calculation) {
  if (!handed_ || !handed_->scheme) return;
  Outcome shown = *handed_;
  if (StandardOption->isChecked()) {
    shown = CompletedOutcome(handed_->state, *handed_->scheme, handed_->separator,
                             CompareWithStandard::kYes);
    // The inputs as read go along: the diagram calculates the standard's process from them.
    shown.inputs = handed_->inputs;
  }
  if (same_calculation)
    View->ShowSameCalculation(shown);
  else
    View->ShowCalculation(shown);
}

void DiagramWindow::CalculationFaulted() {
  if (!View->HasCalculation()) return;  // nothing shown yet that could be taken for its result
  previous_inputs_ = true;
  PreviousInputsNote->show();
  View->MarkPreviousInputs(true);  // the saved and printed diagram say so too
}

void DiagramWindow::EnableFileCommands() {
  SaveButton->setEnabled(View->HasCalculation());
  PrintButton->setEnabled(View->HasCalculation());
}

void DiagramWindow::SetSaveDialog(SaveDialog dialog) { save_dialog_ = std::move(dialog); }

void DiagramWindow::SetPrintDialog(PrintDialog dialog) { print_dialog_ = std::move(dialog); }

void DiagramWindow::SaveAs() {
  // Needed although the button is disabled: the Save shortcut comes here without it.
  if (!View->HasCalculation()) return;
  const QString path = save_dialog_ ? save_dialog_(this) : AskSavePath(this);
  if (path.isEmpty()) return;
  const Status written = chart::WriteDiagram(View->FileDiagram(), path);
  HandleStatus(written);
}

void DiagramWindow::Print() {
  if (!View->HasCalculation()) return;
  // The printer is made on first use and kept, so settings left in it carry over; landscape is
  // only the starting choice.
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
  }
  if (!ConfirmPrinting(print_dialog_, *printer_, this)) return;
  // The diagram as shown, with its values where the window shows the key alone, scaled to fit
  // one page, centred.
  const IdDiagram& diagram = View->FileDiagram();
  printer_->setDocName(windowTitle());
  HandleStatus(PrintPage(*printer_, [&](QPainter& p) {
    const QRectF page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const QSizeF size = SizeOf(diagram);
    // The smaller ratio lets both sides fit. For a page of 6000 x 4000 and a diagram of 1000 x 800
    // the ratios are 6 and 5; at 5 it measures 5000 x 4000 and starts at (500, 0).
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    p.translate((page.width() - size.width() * scale) / 2,
                (page.height() - size.height() * scale) / 2);
    p.scale(scale, scale);
    chart::PaintDiagram(p, diagram);
  }));
}

QRect FirstWindowPlace(const QRect& screen, const QRect& main, const std::vector<QRect>& fields,
                       QSize wanted, QSize least) {
  const int height = std::min(wanted.height(), screen.height());
  // height is at most the screen's, so the upper bound is not below the lower one, as std::clamp
  // requires.
  const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
  // Beside the main window: the room right of it, then left of it.
  const int right_room = screen.right() - main.right() - kWindowGap;
  const int left_room = main.left() - screen.left() - kWindowGap;
  // QRect::right() is the last column inside, hence the + 1. On a screen ending at 1919 with the
  // main window ending at 1199, 712 columns remain; that reaches a least width of 620, and a
  // wanted 1100 is cut to columns 1208 to 1919.
  if (right_room >= least.width())
    return QRect(main.right() + 1 + kWindowGap, top, std::min(wanted.width(), right_room), height);
  if (left_room >= least.width()) {
    const int width = std::min(wanted.width(), left_room);
    return QRect(main.left() - kWindowGap - width, top, width, height);
  }
  // Over it: the wanted size where it hides the fewest fields, the farther right the better
  // among equals; a screen smaller than that takes it at its top left corner.
  const QSize size = wanted;
  QRect best;
  int best_covered = 0;
  // Tries places 4 pixels apart, row by row from the top and each row from the right; the strict
  // comparison keeps the first among equals. A size larger than the screen in either direction
  // leaves best null.
  for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 4)
    for (int x = screen.right() + 1 - size.width(); x >= screen.left(); x -= 4) {
      const QRect place(QPoint(x, y), size);
      int covered = 0;
      for (const QRect& field : fields) covered += place.intersects(field) ? 1 : 0;
      if (best.isNull() || covered < best_covered) best = place, best_covered = covered;
    }
  return best.isNull() ? QRect(screen.topLeft(), size) : best;
}

void DiagramWindow::PlaceBesideMainWindow() {
  // The main window: the other visible window with input fields.
  const QWidget* main = nullptr;
  std::vector<QRect> fields;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible()) continue;
    std::vector<QRect> own;
    for (const QLineEdit* edit : w->findChildren<QLineEdit*>())
      if (edit->isVisible()) own.emplace_back(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    // The window with the most visible line edits wins. fields starts empty and the comparison is
    // strict, so a window without a visible one is not chosen, and of two equals the first stays.
    if (own.size() > fields.size()) main = w, fields = std::move(own);
  }
  const QScreen* screen = main ? main->screen() : this->screen();
  if (!main || !screen) return;
  setGeometry(FirstWindowPlace(screen->availableGeometry(), main->frameGeometry(), fields, size(),
                               kLeastSize));
}

void DiagramWindow::showEvent(QShowEvent* event) {
  // Runs on the first show when no geometry was restored; later shows keep the place the user gave
  // the window.
  if (!placed_) {
    placed_ = true;
    PlaceBesideMainWindow();
  }
  QWidget::showEvent(event);
}

void DiagramWindow::hideEvent(QHideEvent* event) {
  SaveGeometry();
  QWidget::hideEvent(event);
}

void DiagramWindow::SaveGeometry() const {
  QSettings(QStringLiteral("airwash"), QStringLiteral("airwash"))
      .setValue(SettingsKey(), saveGeometry());
}

}  // namespace airwash
