// Times airwash-calc --batch end to end on generated files of varied, plausible rows, output to
// /dev/null, and reports rows per second and the peak resident memory of each run; then the same
// for rows that all fault, and the figure the batch is held to: its throughput on the largest file
// against the calculation alone on one core (1 / the mean of engine_bench's four BM_Calculate
// medians). The figure is taken in pairs, the calculation alone on one core over the same rows
// and then one batch run, and its median over the pairs reported, so that a machine whose speed
// drifts during the run does not tilt it.
//
//   batch_bench PATH/TO/airwash-calc PATH/TO/engine_bench [--rows 10000,1000000] [--repeat 5]
//               [--dir /tmp]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation.h"

namespace {

volatile long long benchmark_sink = 0;  // keeps the timed calculations from being left out

// Appends "x" with `decimals` fraction digits, without locale (snprintf under "C").
void AppendNumber(std::string& out, double x, int decimals) {
  char text[48];
  const int n = std::snprintf(text, sizeof text, "%.*f", decimals, x);
  out.append(text, static_cast<std::size_t>(n));
}

// How a generated row ends.
enum class RowKind { kOk, kFault };

// One row in the order of the header below, for a unit of a plausible size and climate. A fault
// row takes one of three faults in turn: a division by zero inside the scheme (no moisture
// release), a pressure outside the table, a text that is not a number.
void AppendRow(std::string& out, std::mt19937_64& random, RowKind kind, long index) {
  auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  const int scheme = 1 + static_cast<int>(random() % 4);
  const bool summer = scheme == 1 || scheme == 3;
  const double G_full = std::round(uniform(2000, 60000) / 10) * 10;
  const double Q_full = std::round(G_full * uniform(3, 7));
  const double Q_sens = std::round(Q_full * uniform(0.6, 0.9));
  const double W_sum = Q_full / uniform(7000, 14000);
  const double t_V = summer ? uniform(20, 26) : uniform(18, 22);
  const double phi_V = summer ? uniform(40, 60) : uniform(35, 55);
  const double P_bar = std::round(uniform(92000, 101325));
  const double t_N = summer ? uniform(24, 35) : uniform(-32, -5);
  const double d_N = summer ? uniform(8, 13) : uniform(0.3, 1.2);
  const double I_N = 1.005 * t_N + 0.001 * d_N * (2500 + 1.8 * t_N);
  const double phi_O = summer ? uniform(85, 95) : uniform(90, 95);
  const double dt_work = uniform(3, 8);
  const double G_out = std::round(G_full * uniform(0.2, 0.6));

  const int fault = kind == RowKind::kFault ? 1 + static_cast<int>(index % 3) : 0;
  out += static_cast<char>('0' + scheme);
  int column = 0;
  for (const auto& [value, decimals] : {std::pair{G_full, 0},
                                        {Q_sens, 0},
                                        {Q_full, 0},
                                        {W_sum, 3},
                                        {t_V, 1},
                                        {phi_V, 1},
                                        {P_bar, 0},
                                        {t_N, 1},
                                        {I_N, 2},
                                        {phi_O, 0},
                                        {dt_work, 1},
                                        {G_out, 0}}) {
    out += ',';
    ++column;
    if (fault == 1 && column == 4) {
      out += '0';  // W_sum
    } else if (fault == 2 && column == 7) {
      out += "90000";  // P_bar
    } else if (fault == 3 && column == 8) {
      out += "-5.5x";  // t_N
    } else {
      AppendNumber(out, value, decimals);
    }
  }
  out += '\n';
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `rows` rows of `kind` to `path`; returns the file's size in bytes.
std::size_t Generate(const std::string& path, long rows, RowKind kind) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::mt19937_64 random(20240611);
  std::string block =
      "scheme,G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out\n";
  std::size_t size = 0;
  for (long i = 0; i < rows; ++i) {
    AppendRow(block, random, kind, i);
    if (block.size() > (1 << 20)) {
      if (!WriteAll(fd, block)) std::exit(1);
      size += block.size();
      block.clear();
    }
  }
  if (!WriteAll(fd, block)) std::exit(1);
  size += block.size();
  ::close(fd);
  return size;
}

struct Run {
  double seconds;      // wall clock, start to exit
  double cpu_seconds;  // user and system time of the tool, on all its threads
  long peak_kib;
};

// Runs the tool on `input`, standard output to `output`.
Run RunOnce(const char* tool, const std::string& input, const char* output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::dup2(out, 1) < 0) _exit(127);
    ::execl(tool, tool, "--batch", input.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed on %s (status %d)\n", tool, input.c_str(), status);
    std::exit(1);
  }
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return {seconds, cpu, usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Share of rows whose status is "ok" in an output file.
double OkShare(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  char line[4096];
  long rows = 0, ok = 0;
  if (std::fgets(line, sizeof line, f) != nullptr) {  // the header
    while (std::fgets(line, sizeof line, f)) {
      ++rows;
      if (std::strncmp(line + 2, "ok,", 3) == 0) ++ok;
    }
  }
  std::fclose(f);
  return rows ? static_cast<double>(ok) / static_cast<double>(rows) : 0;
}

struct Timing {
  double rows_per_second;  // median
  long peak_kib;           // median
};

// Times the tool on `rows` generated rows of `kind` and prints one line of figures.
Timing TimeFile(const char* tool, const std::string& dir, long rows, RowKind kind, int repeat) {
  const char* name = kind == RowKind::kOk ? "ok" : "fault";
  const std::string base = dir + "/airwash-batch-bench-" + name + "-" + std::to_string(rows);
  const std::string input = base + ".csv", output = base + ".out.csv";
  const std::size_t size = Generate(input, rows, kind);
  RunOnce(tool, input, output.c_str());  // warms the page cache; its output is checked
  const double ok = OkShare(output);
  ::unlink(output.c_str());
  std::vector<double> seconds, rates, cpu_per_row;
  std::vector<long> peaks;
  for (int r = 0; r < repeat; ++r) {
    const Run run = RunOnce(tool, input, "/dev/null");
    seconds.push_back(run.seconds);
    rates.push_back(static_cast<double>(rows) / run.seconds);
    cpu_per_row.push_back(run.cpu_seconds * 1e6 / static_cast<double>(rows));
    peaks.push_back(run.peak_kib);
  }
  ::unlink(input.c_str());
  const auto [smin, smax] = std::minmax_element(seconds.begin(), seconds.end());
  const auto [rmin, rmax] = std::minmax_element(rates.begin(), rates.end());
  const auto [pmin, pmax] = std::minmax_element(peaks.begin(), peaks.end());
  std::printf(
      "%-6s %9ld %8.1f %6.1f%% %7.4f (%.4f-%.4f)   %8.0f (%.0f-%.0f)   %6.3f              %6ld "
      "(%ld-%ld)\n",
      name, rows, static_cast<double>(size) / 1e6, ok * 100, Median(seconds), *smin, *smax,
      Median(rates), *rmin, *rmax, Median(cpu_per_row), Median(peaks), *pmin, *pmax);
  return {Median(rates), Median(peaks)};
}

// The calculation alone on one core, ns: the mean of engine_bench's four BM_Calculate medians.
double CalculateNanoseconds(const std::vector<double>& medians) {
  return (medians[0] + medians[1] + medians[2] + medians[3]) / 4;
}

// The calculation alone on one core: engine_bench's BM_Calculate/scheme:1..4 medians (real time,
// ns), read from its CSV report.
std::vector<double> CalculateMedians(const char* engine_bench, int repeat) {
  const std::string command =
      std::string("'") + engine_bench +
      "' --benchmark_filter='^BM_Calculate/' --benchmark_repetitions=" + std::to_string(repeat) +
      " --benchmark_report_aggregates_only=true --benchmark_format=csv"
      " 2>/dev/null";
  FILE* report = ::popen(command.c_str(), "r");
  if (report == nullptr) {
    std::perror(engine_bench);
    std::exit(1);
  }
  std::vector<double> medians;
  char line[1024];
  while (std::fgets(line, sizeof line, report)) {
    // "BM_Calculate/scheme:N_median",iterations,real_time,cpu_time,time_unit,...
    const char* name = std::strstr(line, "BM_Calculate/scheme:");
    if (name == nullptr || std::strstr(line, "_median\"") == nullptr) continue;
    const char* field = std::strchr(std::strchr(line + 1, ',') + 1, ',') + 1;  // real_time
    const double time = std::strtod(field, nullptr);
    const double to_ns = std::strstr(line, ",us,") ? 1e3 : std::strstr(line, ",ms,") ? 1e6 : 1;
    medians.push_back(time * to_ns);
  }
  if (::pclose(report) != 0 || medians.size() != 4) {
    std::fprintf(stderr, "%s did not report the four BM_Calculate medians\n", engine_bench);
    std::exit(1);
  }
  return medians;
}

struct Figure {
  double median, min, max;
};

// The calculation alone on one core over the rows of the CSV file `path` (as Generate writes
// them: the scheme, then the twelve inputs in input order): each row from an all-zero state, the
// file read and split outside the timed stretches; rows per second.
double CalculationsPerSecond(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  constexpr std::size_t kChunk = 4096;
  std::vector<std::string> lines(kChunk);
  std::vector<std::pair<airwash::Scheme, airwash::InputTexts>> rows;
  std::vector<char> line(1 << 16);
  std::fgets(line.data(), static_cast<int>(line.size()), f);  // the header
  double seconds = 0;
  long count = 0;
  for (bool more = true; more;) {
    rows.clear();
    std::size_t n = 0;
    while (n < kChunk &&
           (more = std::fgets(line.data(), static_cast<int>(line.size()), f) != nullptr)) {
      std::string& text = lines[n++];
      text.assign(line.data());
      if (!text.empty() && text.back() == '\n') text.pop_back();
      std::string_view rest = text;
      const std::size_t comma = rest.find(',');
      airwash::InputTexts texts;
      const std::optional<airwash::Scheme> scheme =
          airwash::SchemeFromNumber(rest.substr(0, comma));
      rest.remove_prefix(comma + 1);
      for (std::string_view& t : texts) {
        const std::size_t end = std::min(rest.find(','), rest.size());
        t = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
      if (scheme) rows.emplace_back(*scheme, texts);
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [scheme, texts] : rows) {
      airwash::CalculationState s;
      const std::optional<airwash::Fault> fault = airwash::CalculateChecked(s, scheme, texts, '.');
      benchmark_sink = benchmark_sink + s.I_V.count + (fault ? 1 : 0);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    count += static_cast<long>(rows.size());
  }
  std::fclose(f);
  return static_cast<double>(count) / seconds;
}

// The figure in `repeat` pairs, each measured in this one run on the same rows: the calculation
// alone on one core (CalculationsPerSecond), then one batch run on all cores; the median, least
// and greatest of the pairs' figures. `engine_bench`'s figure, from the worked examples, is
// printed beside it.
Figure PairedFigure(const char* tool, const char* engine_bench, const std::string& dir, long rows,
                    int repeat) {
  const std::string input = dir + "/airwash-batch-bench-figure-" + std::to_string(rows) + ".csv";
  Generate(input, rows, RowKind::kOk);
  RunOnce(tool, input, "/dev/null");  // warms the page cache
  std::vector<double> figures;
  for (int r = 0; r < repeat; ++r) {
    const double alone = CalculationsPerSecond(input);
    const Run run = RunOnce(tool, input, "/dev/null");
    const double batch = static_cast<double>(rows) / run.seconds;
    figures.push_back(batch / alone);
    std::printf("  pair %d: calculation alone %.0f rows/s, batch %.0f rows/s: %.3f\n", r + 1, alone,
                batch, figures.back());
  }
  const double examples_ns = CalculateNanoseconds(CalculateMedians(engine_bench, 3));
  std::printf("  (the worked examples alone, engine_bench: %.0f calculations/s)\n",
              1e9 / examples_ns);
  ::unlink(input.c_str());
  const auto [least, greatest] = std::minmax_element(figures.begin(), figures.end());
  return {Median(figures), *least, *greatest};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s AIRWASH_CALC ENGINE_BENCH [--rows N,N...] [--repeat R] [--dir DIR]\n",
                 argv[0]);
    return 1;
  }
  const char* tool = argv[1];
  const char* engine_bench = argv[2];
  std::vector<long> row_counts = {10000, 1000000};
  int repeat = 5;
  std::string dir = "/tmp";
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rows") {
      row_counts.clear();
      for (const char* p = argv[i + 1]; *p;) {
        char* end = nullptr;
        row_counts.push_back(std::strtol(p, &end, 10));
        p = *end == ',' ? end + 1 : end;
      }
    } else if (option == "--repeat") {
      repeat = std::max(1, std::atoi(argv[i + 1]));
    } else if (option == "--dir") {
      dir = argv[i + 1];
    }
  }

  const std::vector<double> calculate = CalculateMedians(engine_bench, repeat);
  const double calculate_ns = CalculateNanoseconds(calculate);
  std::printf(
      "calculation alone, one core: BM_Calculate medians %.0f %.0f %.0f %.0f ns, mean %.0f ns"
      " = %.0f calculations/s\n\n",
      calculate[0], calculate[1], calculate[2], calculate[3], calculate_ns, 1e9 / calculate_ns);

  std::printf("%-6s %9s %8s %7s %-26s %-28s %-20s %-26s\n", "rows", "count", "input MB", "ok rows",
              "seconds median (min-max)", "rows/s median (min-max)", "CPU µs/row median",
              "peak RSS KiB median (min-max)");
  std::vector<Timing> ok;
  for (const long rows : row_counts) ok.push_back(TimeFile(tool, dir, rows, RowKind::kOk, repeat));
  const long largest = row_counts.back();
  const Timing fault = TimeFile(tool, dir, largest, RowKind::kFault, repeat);

  std::printf("\nbatch on two cores, %ld ok rows: %.0f rows/s\n", largest,
              ok.back().rows_per_second);
  const Figure figure = PairedFigure(tool, engine_bench, dir, largest, repeat);
  std::printf(
      "figure (batch rows/s / calculations/s on one core), median of %d pairs: %.3f"
      " (%.3f-%.3f)   (held to >= 0.8)\n",
      repeat, figure.median, figure.min, figure.max);
  std::printf("a fault row costs %.2f ok rows   (held to <= 2)\n",
              ok.back().rows_per_second / fault.rows_per_second);
  std::printf("peak RSS:");
  for (std::size_t i = 0; i < row_counts.size(); ++i)
    std::printf(" %ld KiB at %ld rows%s", ok[i].peak_kib, row_counts[i],
                i + 1 < row_counts.size() ? "," : "\n");
  return 0;
}
