// Costs of the engine's hot paths: each scheme on its worked example, the text conversions, and
// one batch row from its texts to its CSV line.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "batch.h"
#include "calculation.h"
#include "io.h"
#include "relations.h"

namespace airwash {
namespace {

struct Example {
  Scheme scheme;
  InputTexts
      texts;  // G_full, Q_sens, Q_full, W_sum, t_V, phi_V, P_bar, t_N, I_N, phi_O, dt_work, G_out
};

const Example kExamples[] = {
    {Scheme::kOnceThroughSummer,
     {"10000", "0", "45000", "5", "22", "55", "99000", "28", "55", "90", "4", "0"}},
    {Scheme::kOnceThroughWinter,
     {"10000", "36000", "45000", "5", "20", "50", "101325", "-20", "-18.5", "95", "7", "1234"}},
    {Scheme::kFirstRecirculationSummer,
     {"10000", "777", "60000", "6", "22", "55", "101325", "30", "60", "90", "6", "4000"}},
    {Scheme::kFirstRecirculationWinter,
     {"10000", "36000", "45000", "5", "20", "50", "101325", "-20", "-18.5", "95", "0", "3000"}},
};

// The state as the calculate command hands it to the scheme: inputs stored, k_bar computed.
CalculationState Prepared(const Example& e) {
  CalculationState s;
  StoreInputs(s, e.texts, '.');
  s.k_bar = PressureFactor(s.P_bar);
  return s;
}

// The scheme alone, on a copy of the prepared state (a scheme rewrites t_V and phi_V in place).
void BM_Scheme(benchmark::State& state) {
  const Example& e = kExamples[state.range(0) - 1];
  const CalculationState prepared = Prepared(e);
  for (auto _ : state) {
    CalculationState s = prepared;
    RunScheme(e.scheme, s);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Scheme)->DenseRange(1, 4)->ArgName("scheme");

// The whole calculation from the twelve texts: parsing, the barometric factor and the scheme.
void BM_Calculate(benchmark::State& state) {
  const Example& e = kExamples[state.range(0) - 1];
  for (auto _ : state) {
    CalculationState s;
    Calculate(s, e.scheme, e.texts, '.');
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Calculate)->DenseRange(1, 4)->ArgName("scheme");

// Every quantity the four worked examples leave: the mix of values a batch writes.
std::vector<Fixed4> ExampleValues() {
  std::vector<Fixed4> values;
  for (const Example& e : kExamples) {
    CalculationState s;
    Calculate(s, e.scheme, e.texts, '.');
    for (const NamedQuantity& q : kQuantities) values.push_back(s.*q.member);
  }
  return values;
}

void BM_ParseFixed4(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const Fixed4 v : ExampleValues()) texts.push_back(FormatFixed4(v, '.'));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseFixed4(texts[i], '.'));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_ParseFixed4);

void BM_FormatFixed4(benchmark::State& state) {
  const std::vector<Fixed4> values = ExampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed4(values[i], '.'));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_FormatFixed4);

void BM_AppendFixed4(benchmark::State& state) {
  const std::vector<Fixed4> values = ExampleValues();
  char buffer[kMaxFormattedLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AppendFixed4(buffer, values[i], '.'));
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_AppendFixed4);

void BM_FormatFloat15(benchmark::State& state) {
  const std::vector<Fixed4> values = ExampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat15(values[i], '.'));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_FormatFloat15);

// A sink that only counts, so the row's cost is the calculation and the formatting.
class NullSink final : public cli::Sink {
 public:
  bool Write(const char*, std::size_t size) override {
    bytes += size;
    return true;
  }
  std::size_t bytes = 0;
};

// One batch row: calculation from the texts and its CSV line.
void BM_BatchRow(benchmark::State& state) {
  const Example& e = kExamples[state.range(0) - 1];
  NullSink sink;
  cli::OutputBuffer out(sink);
  cli::RowOutcome row;
  row.scheme = "1";
  const cli::BatchFormat format;
  for (auto _ : state) {
    cli::CalculateRow(e.scheme, e.texts, '.', row);
    cli::WriteRow(out, row, format);
  }
  (void)out.Flush();  // into a sink that cannot fail
  benchmark::DoNotOptimize(sink.bytes);
}
BENCHMARK(BM_BatchRow)->DenseRange(1, 4)->ArgName("scheme");

}  // namespace
}  // namespace airwash

BENCHMARK_MAIN();
