// The diagram window's repaints at 1100 × 800, each as the window meets it: after a calculation
// (the diagram laid out anew and painted), on a zoom or pan step (laid out for the new view and
// painted) and on a mouse move (the cached picture, the read-out and the marks). The budget is
// 50 ms for each.
//   build/bench/diagram_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "diagram_window.h"
#include "worked_examples.h"

namespace {

using namespace airwash;

struct Example {
  Scheme scheme;
  const testing_support::Inputs& (*inputs)();
};
const Example kExamples[] = {
    {Scheme::kOnceThroughSummer, testing_support::OnceThroughSummerExample},
    {Scheme::kOnceThroughWinter, testing_support::OnceThroughWinterRunA},
    {Scheme::kFirstRecirculationSummer, testing_support::RecirculationSummerRunA},
    {Scheme::kFirstRecirculationWinter, testing_support::RecirculationWinterRunA},
};

// A shown diagram window of 1100 × 800 with a calculation of the example.
struct Shown {
  DiagramWindow window{U','};
  QImage canvas;
  explicit Shown(const Example& e) {
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    window.CalculationCompleted(testing_support::Calculated(e.scheme, e.inputs()), e.scheme, U',');
    canvas = QImage(window.View->size(), QImage::Format_RGB32);
    Repaint();
  }
  void Repaint() { window.View->render(&canvas); }
};

void BM_RepaintAfterCalculation(benchmark::State& state) {
  const Example& e = kExamples[state.range(0)];
  Shown shown(e);
  const CalculationState s = testing_support::Calculated(e.scheme, e.inputs());
  for (auto _ : state) {
    shown.window.CalculationCompleted(s, e.scheme, U',');
    shown.Repaint();
  }
}
BENCHMARK(BM_RepaintAfterCalculation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RepaintOnZoomStep(benchmark::State& state) {
  Shown shown(kExamples[state.range(0)]);
  DiagramView& view = *shown.window.View;
  const QPointF about(view.width() * 0.4, view.height() * 0.3);
  bool in = true;
  for (auto _ : state) {
    view.Zoom(in ? 1.25 : 0.8, about);
    in = !in;
    shown.Repaint();
  }
}
BENCHMARK(BM_RepaintOnZoomStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RepaintOnPanStep(benchmark::State& state) {
  Shown shown(kExamples[state.range(0)]);
  DiagramView& view = *shown.window.View;
  view.Zoom(2, QPointF(view.width() * 0.4, view.height() * 0.3));
  double sign = 1;
  for (auto _ : state) {
    view.Pan(QPointF(12, 8) * sign);
    sign = -sign;
    shown.Repaint();
  }
}
BENCHMARK(BM_RepaintOnPanStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RepaintOnMouseMove(benchmark::State& state) {
  Shown shown(kExamples[state.range(0)]);
  DiagramView& view = *shown.window.View;
  int x = 0;
  for (auto _ : state) {
    const QPointF at(300 + x, 300);
    x = (x + 3) % 300;
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    shown.Repaint();
  }
}
BENCHMARK(BM_RepaintOnMouseMove)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
