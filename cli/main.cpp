// airwash-calc: single and batch calculations on the engine.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "batch.h"
#ifdef AIRWASH_CHART
#include "chart_file.h"
#endif
#include "io.h"
#include "locale_separator.h"
#include "options.h"
#include "plausibility.h"
#include "single.h"

namespace airwash::cli {
namespace {

constexpr int kDone = 0, kRefused = 1, kFault = 2;

void Say(int fd, const std::string& text) { FdSink(fd).Write(text.data(), text.size()); }

int Refuse(const std::string& why) {
  Say(2, "airwash-calc: " + why + "\n");
  return kRefused;
}

int RunSingle(const Options& options) {
  Scheme scheme{};
  const std::string& n = *options.scheme;
  if (n.size() != 1 || n[0] < '1' || n[0] > '4')
    return Refuse("unknown scheme '" + n + "': the schemes are 1, 2, 3 and 4");
  scheme = static_cast<Scheme>(n[0] - '0');

  char32_t separator = EnvironmentDecimalSeparator();
  if (options.sep) {
    BatchFormat format;
    if (!BatchFormatFor(*options.sep, format)) return Refuse("--sep takes . or ,");
    separator = format.decimal;
  }

  if (options.chart) {
#ifdef AIRWASH_CHART
    if (!chart::IsChartFileName(*options.chart))
      return Refuse("the chart file '" + *options.chart +
                    "' needs the extension .svg, .png or .pdf");
#endif
  }

  InputTexts texts;
  texts.fill("0");
  bool given[kInputCount] = {};
  for (const std::string& assignment : options.assignments) {
    const std::size_t eq = assignment.find('=');
    const std::string_view name = std::string_view(assignment).substr(0, eq);
    int input = -1;
    for (int i = 0; i < kInputCount; ++i)
      if (name == kInputs[i].name) input = i;
    if (eq == std::string::npos || input < 0)
      return Refuse("'" + assignment + "' is not NAME=VALUE with one of the inputs " +
                    "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out");
    if (given[input]) return Refuse("input " + std::string(name) + " is given twice");
    given[input] = true;
    texts[static_cast<std::size_t>(input)] = std::string_view(assignment).substr(eq + 1);
  }

  CalculationState state;
  try {
    Calculate(state, scheme, texts, separator);
  } catch (const Fault& fault) {
    std::string message = fault.Message(separator);
    // As the window's error box: a full stop after a message that ends in a letter or digit.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    Say(2, message + "\n");
    return kFault;
  }
  std::string page = FormatPage(state, scheme, separator);
  const Warnings warnings = CheckPlausibility(state, scheme);
  if (!warnings.empty()) page += "\n";
  for (const Warning& w : warnings) page += WarningMessage(w, state, separator) + "\n";
  if (!FdSink(1).Write(page.data(), page.size()))
    return Refuse(std::string("cannot write the output: ") + std::strerror(errno));
#ifdef AIRWASH_CHART
  if (options.chart) {
    const std::string error = chart::WriteChartFile(state, scheme, *options.chart, separator);
    if (!error.empty()) return Refuse(error);
  }
#endif
  return kDone;
}

int RunBatchMode(const Options& options) {
  if (!options.assignments.empty())
    return Refuse("batch mode takes its inputs from the file, not '" + options.assignments[0] + "'");
  BatchFormat format;
  if (options.sep && !BatchFormatFor(*options.sep, format)) return Refuse("--sep takes . or ,");
  const std::string& path = *options.batch;
  int fd = 0;
  if (path != "-") {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Refuse("cannot open '" + path + "': " + std::strerror(errno));
  }
  FdSource in(fd);
  FdSink out(1);
  const BatchResult result = RunBatch(in, out, format);
  if (fd != 0) ::close(fd);
  if (result.exit_code != 0) return Refuse(result.error);
  return kDone;
}

#if !defined(AIRWASH_CHART)
// Replaces this process by the chart companion with the same arguments; returns only when it
// cannot be started. The companion is looked up by a fixed name next to this program, never
// through PATH or a shell.
int RunChartCompanion(const char* const* argv) {
#ifdef AIRWASH_CHART_PROGRAM
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n > 0) {
    self.resize(static_cast<std::size_t>(n));
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    for (const std::string& path : {dir + AIRWASH_CHART_PROGRAM, dir + AIRWASH_CHART_PROGRAM_INSTALLED}) {
      std::vector<char*> args;
      args.push_back(const_cast<char*>(path.c_str()));
      for (const char* const* a = argv + 1; *a; ++a) args.push_back(const_cast<char*>(*a));
      args.push_back(nullptr);
      ::execv(path.c_str(), args.data());
    }
  }
#endif
  (void)argv;
  return Refuse("--chart needs the chart program airwash-calc-chart, which this build or "
                "installation lacks (build with AIRWASH_GUI=ON)");
}
#endif

int Main(int argc, const char* const* argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) return Refuse(error + "; see --help");
  if (options.help) {
    Say(1, kUsage);
    return kDone;
  }
  if (options.scheme && options.batch) return Refuse("give --scheme or --batch, not both");
  if (options.chart && !options.scheme) return Refuse("--chart goes with --scheme");
#if !defined(AIRWASH_CHART)
  if (options.chart) return RunChartCompanion(argv);
#endif
  if (options.batch) return RunBatchMode(options);
  if (options.scheme) return RunSingle(options);
  return Refuse("give --scheme N NAME=VALUE ... or --batch FILE; see --help");
}

}  // namespace
}  // namespace airwash::cli

int main(int argc, char** argv) { return airwash::cli::Main(argc, argv); }
