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

// Standard error is where failures go; when it fails too there is nowhere left to say so.
void SayError(const std::string& text) { (void)FdSink(2).Write(text.data(), text.size()); }

Status WriteOutput(std::string_view text) {
  return FdSink(1).Write(text.data(), text.size()) ? Status() : OutputFailure(errno);
}

int Refuse(const Status& why) {
  SayError("airwash-calc: " + why.message() + "\n");
  return kRefused;
}

Status ReadScheme(const std::string& n, Scheme& scheme) {
  if (n.size() != 1 || n[0] < '1' || n[0] > '4')
    return Status::Failed("unknown scheme '" + n + "': the schemes are 1, 2, 3 and 4");
  scheme = static_cast<Scheme>(n[0] - '0');
  return {};
}

// The NAME=VALUE inputs of single mode over `texts`, each input at most once.
Status ReadAssignments(const std::vector<std::string>& assignments, InputTexts& texts) {
  bool given[kInputCount] = {};
  for (const std::string& assignment : assignments) {
    const std::size_t eq = assignment.find('=');
    const std::string_view name = std::string_view(assignment).substr(0, eq);
    int input = -1;
    for (int i = 0; i < kInputCount; ++i)
      if (name == kInputs[i].name) input = i;
    if (eq == std::string::npos || input < 0)
      return Status::Failed("'" + assignment + "' is not NAME=VALUE with one of the inputs " +
                            "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out");
    if (given[input]) return Status::Failed("input " + std::string(name) + " is given twice");
    given[input] = true;
    texts[static_cast<std::size_t>(input)] = std::string_view(assignment).substr(eq + 1);
  }
  return {};
}

int RunSingle(const Options& options) {
  Scheme scheme{};
  if (Status s = ReadScheme(*options.scheme, scheme); !s.ok()) return Refuse(s);

  char32_t separator = EnvironmentDecimalSeparator();
  if (options.sep) {
    BatchFormat format;
    if (Status s = BatchFormatFor(*options.sep, format); !s.ok()) return Refuse(s);
    separator = format.decimal;
  }

  if (options.chart) {
#ifdef AIRWASH_CHART
    if (!chart::IsChartFileName(*options.chart))
      return Refuse(Status::Failed("the chart file '" + *options.chart +
                                   "' needs the extension .svg, .png or .pdf"));
#endif
  }

  InputTexts texts;
  texts.fill("0");
  if (Status s = ReadAssignments(options.assignments, texts); !s.ok()) return Refuse(s);

  CalculationState state;
  try {
    Calculate(state, scheme, texts, separator);
  } catch (const Fault& fault) {
    std::string message = fault.Message(separator);
    // As the window's error box: a full stop after a message that ends in a letter or digit.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    SayError(message + "\n");
    return kFault;
  }
  std::string page = FormatPage(state, scheme, separator);
  const Warnings warnings = CheckPlausibility(state, scheme);
  if (!warnings.empty()) page += "\n";
  for (const Warning& w : warnings) page += WarningMessage(w, state, separator) + "\n";
  if (Status s = WriteOutput(page); !s.ok()) return Refuse(s);
#ifdef AIRWASH_CHART
  if (options.chart) {
    const std::string error = chart::WriteChartFile(state, scheme, *options.chart, separator);
    if (!error.empty()) return Refuse(Status::Failed(error));
  }
#endif
  return kDone;
}

int RunBatchMode(const Options& options) {
  if (!options.assignments.empty())
    return Refuse(Status::Failed("batch mode takes its inputs from the file, not '" +
                                 options.assignments[0] + "'"));
  BatchFormat format;
  if (options.sep)
    if (Status s = BatchFormatFor(*options.sep, format); !s.ok()) return Refuse(s);
  const std::string& path = *options.batch;
  int fd = 0;
  if (path != "-") {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return Refuse(Status::Failed("cannot open '" + path + "': " + std::strerror(errno)));
  }
  FdSource in(fd);
  FdSink out(1);
  const BatchResult result = RunBatch(in, out, format);
  if (fd != 0) ::close(fd);
  return result.status.ok() ? kDone : Refuse(result.status);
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
  return Refuse(Status::Failed("--chart needs the chart program airwash-calc-chart, which this "
                               "build or installation lacks (build with AIRWASH_GUI=ON)"));
}
#endif

int Main(int argc, const char* const* argv) {
  Options options;
  if (Status s = ParseOptions(argc, argv, options); !s.ok())
    return Refuse(Status::Failed(s.message() + "; see --help"));
  if (options.help) {
    const Status written = WriteOutput(kUsage);
    return written.ok() ? kDone : Refuse(written);
  }
  auto refuse = [](const char* why) { return Refuse(Status::Failed(why)); };
  if (options.scheme && options.batch) return refuse("give --scheme or --batch, not both");
  if (options.chart && !options.scheme) return refuse("--chart goes with --scheme");
#if !defined(AIRWASH_CHART)
  if (options.chart) return RunChartCompanion(argv);
#endif
  if (options.batch) return RunBatchMode(options);
  if (options.scheme) return RunSingle(options);
  return refuse("give --scheme N NAME=VALUE ... or --batch FILE; see --help");
}

}  // namespace
}  // namespace airwash::cli

int main(int argc, char** argv) { return airwash::cli::Main(argc, argv); }
