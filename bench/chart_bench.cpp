// Drawing the I-d diagram of each worked example, as a file would be written but without the
// disk: the layout (grid, letters, labels, legend), the painting and the encoding into SVG or PNG
// at the canvas size of the diagrams in docs/. The window's diagram lives on this budget.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "chart_writer.h"
#include "diagram_painter.h"
#include "id_diagram.h"
#include "worked_examples.h"

namespace airwash::chart {
namespace {

using namespace testing_support;
using diagram::IdDiagram;

// The whole drawing: layout, paint and encode.
void Draw(benchmark::State& state, const SchemeExample& e, const char* format) {
  const CalculationState s = Calculated(e.scheme, e.inputs);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const IdDiagram diagram(s, e.scheme);
    const QByteArray file = EncodeDiagram(diagram, QString::fromLatin1(format));
    bytes = static_cast<std::size_t>(file.size());
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Its parts, to see where the time goes.
void Layout(benchmark::State& state, const SchemeExample& e) {
  const CalculationState s = Calculated(e.scheme, e.inputs);
  for (auto _ : state) {
    const IdDiagram diagram(s, e.scheme);
    benchmark::DoNotOptimize(&diagram);
  }
}

void PaintOnly(benchmark::State& state, const SchemeExample& e) {
  const IdDiagram diagram(Calculated(e.scheme, e.inputs), e.scheme);
  QImage image(diagram.size().width, diagram.size().height, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintDiagram(painter, diagram);
  }
}

void RegisterAll() {
  for (const SchemeExample& e : DiagramExamples()) {
    const std::string name = e.name;
    benchmark::RegisterBenchmark(("draw svg/" + name).c_str(), Draw, e, "svg")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("draw png/" + name).c_str(), Draw, e, "png")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("layout/" + name).c_str(), Layout, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("paint png/" + name).c_str(), PaintOnly, e)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace airwash::chart

int main(int argc, char** argv) {
  // Text is measured and painted without a screen.
  int qt_argc = 3;
  char name[] = "chart_bench", platform_option[] = "-platform", platform[] = "offscreen";
  char* qt_argv[] = {name, platform_option, platform, nullptr};
  QGuiApplication app(qt_argc, qt_argv);
  airwash::chart::RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
