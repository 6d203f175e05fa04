// What airwash-calc and its chart companion share: the options, single mode with its chart and
// report, and batch mode. The two programs differ only in their painters (see tool.h).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "design.h"
#include "io.h"
#include "locale_separator.h"
#include "options.h"
#include "page.h"
#include "project_file.h"
#include "report_input.h"
#include "single.h"
#include "standard_block.h"
#include "svg_file.h"
#include "tool.h"
#include "user_file.h"

namespace airwash::cli {
namespace {

constexpr int kDone = 0, kRefused = 1, kFault = 2, kFindings = 3;

// Standard error is where failures go; when it fails too there is nowhere left to say so.
void SayError(const std::string& text) { (void)FdSink(2).Write(text.data(), text.size()); }

Status WriteOutput(std::string_view text) {
  return FdSink(1).Write(text.data(), text.size()) ? Status() : OutputFailure(errno);
}

int Refuse(const Status& why) {
  SayError("airwash-calc: " + why.message() + "\n");
  return kRefused;
}

// The schemes of single mode: one, or with "all" the four in their order, with "summer" or
// "winter" the two of that season (a design's summer or winter report).
Status ReadSchemes(const std::string& n, std::vector<Scheme>& schemes) {
  if (n == "all" || n == "summer" || n == "winter") {
    schemes.clear();
    for (const Page& page : kPages)
      if (n == "all" || (page.season == Season::kSummer) == (n == "summer"))
        schemes.push_back(page.scheme);
    return {};
  }
  const std::optional<Scheme> scheme = SchemeFromNumber(n);
  if (!scheme)
    return Status::Failed("unknown scheme '" + n + "': the schemes are 1, 2, 3, 4 and all");
  schemes = {*scheme};
  return {};
}

// The relations --basis names: the method's (the default) or the standard's.
Status ReadBasis(const std::optional<std::string>& name, Basis& basis) {
  basis = Basis::kMethod;
  if (!name || *name == "method") return {};
  if (*name == "standard") {
    basis = Basis::kStandard;
    return {};
  }
  return Status::Failed("unknown basis '" + *name + "': the bases are method and standard");
}

// The lines --chart-lines names for the chart's grid: the standard's at P_bar (the default) or
// the method's at 101325 Pa.
Status ReadChartLines(const std::optional<std::string>& name, diagram::DiagramOptions& chart) {
  chart.method_lines = name && *name == "method";
  if (!name || *name == "method" || *name == "standard") return {};
  return Status::Failed("unknown chart lines '" + *name +
                        "': --chart-lines takes standard or method");
}

// What heads a page of the standard basis: whose relations, at which pressure, and the method's
// refusal of the same inputs, if it refuses.
std::string StandardBasisHeading(const Outcome& run) {
  std::string text =
      "По ASHRAE (формулы Хайланда — Векслера, ASHRAE Handbook — Fundamentals) при " +
      FormatFixed4(run.state.P_bar, run.separator) + " Па\n";
  if (run.method_refusal)
    text +=
        "По методике не рассчитывается: " + UserMessage(*run.method_refusal, run.separator) + "\n";
  return text + "\n";
}

// The inputs of single mode: a design whose values are the file's or the texts of NAME=VALUE.
using GivenDesign = BasicDesign<CalculationInput>;

// The NAME=VALUE inputs of single mode over `design`, each at most once: a plain NAME sets the
// input for both periods, replacing the file's values of each period, and warm.NAME or
// cold.NAME that period's own (after the plain ones, whatever their order).
Status ReadAssignments(const std::vector<std::string>& assignments, GivenDesign& design) {
  struct Assignment {
    std::optional<Period> period;
    int input;
    std::string_view value;
  };
  std::vector<Assignment> read;
  bool given[1 + kPeriods.size()][kInputCount] = {};
  for (const std::string& assignment : assignments) {
    const std::size_t eq = assignment.find('=');
    std::string_view name = std::string_view(assignment).substr(0, eq);
    std::optional<Period> period;
    for (Period p : kPeriods)
      if (name.substr(0, PeriodPrefix(p).size()) == PeriodPrefix(p)) {
        period = p;
        name.remove_prefix(PeriodPrefix(p).size());
        break;
      }
    const int input = InputIndex(name);
    if (eq == std::string::npos || input < 0)
      return Status::Failed(
          "'" + assignment + "' is not NAME=VALUE, warm.NAME=VALUE or cold.NAME=VALUE with one " +
          "of the inputs G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out");
    bool& seen = given[period ? 1 + static_cast<int>(*period) : 0][input];
    if (seen)
      return Status::Failed("input " + std::string(assignment.substr(0, eq)) + " is given twice");
    seen = true;
    read.push_back({period, input, std::string_view(assignment).substr(eq + 1)});
  }
  for (const Assignment& a : read)
    if (!a.period) design.SetCommon(a.input, a.value);
  for (const Assignment& a : read)
    if (a.period) design.OverridesOf(*a.period)[static_cast<std::size_t>(a.input)] = a.value;
  return {};
}

// Single mode's inputs before the NAME=VALUE texts: a project file's values, or zero; the file's
// scheme, if it names one.
struct SingleInputs {
  Design file_design;  // the inputs as the file holds them
  std::optional<Scheme> scheme;
  std::string title, engineer, organisation;
};

Status ReadInputFile(const std::optional<std::string>& path, SingleInputs& inputs) {
  if (!path) return {};
  project::Project file;
  if (Status s = project::LoadProject(*path, file); !s.ok()) return s;
  inputs.scheme = file.scheme;
  inputs.file_design = file;
  inputs.title = file.title;
  inputs.engineer = file.engineer;
  inputs.organisation = file.organisation;
  return {};
}

int RunSingle(const Options& options, const Painters& painters) {
  char32_t separator = EnvironmentDecimalSeparator();
  if (options.sep) {
    BatchFormat format;
    if (Status s = BatchFormatFor(*options.sep, format); !s.ok()) return Refuse(s);
    separator = format.decimal;
  }

  SingleInputs inputs;
  if (Status s = ReadInputFile(options.input, inputs); !s.ok()) return Refuse(s);
  std::vector<Scheme> schemes;
  if (options.scheme) {
    if (Status s = ReadSchemes(*options.scheme, schemes); !s.ok()) return Refuse(s);
  } else if (inputs.scheme) {
    schemes = {*inputs.scheme};
  } else {
    return Refuse(Status::Failed("the project file '" + *options.input +
                                 "' names no scheme: give --scheme N or all"));
  }

  diagram::DiagramOptions chart;
  if (Status s = ReadChartLines(options.chart_lines, chart); !s.ok()) return Refuse(s);
  if (options.chart) {
    if (schemes.size() != 1)
      return Refuse(Status::Failed("--chart draws one scheme: give --scheme 1, 2, 3 or 4"));
    if (painters.is_chart_file_name && !painters.is_chart_file_name(*options.chart))
      return Refuse(Status::Failed("the chart file '" + *options.chart +
                                   "' needs the extension .svg, .png or .pdf"));
  }

  // A pipe or a device as the chart or the report is refused before anything is calculated or
  // printed: nothing would wait on a pipe nobody reads.
  for (const std::optional<std::string>* target : {&options.chart, &options.report})
    if (*target)
      if (Status s = files::CheckUserFileTarget(**target); !s.ok()) return Refuse(s);

  Basis basis;
  if (Status s = ReadBasis(options.basis, basis); !s.ok()) return Refuse(s);

  // Each scheme is calculated on its own period's inputs.
  GivenDesign given;
  given.inputs = InputsFromValues(inputs.file_design.inputs);
  for (Period period : kPeriods)
    for (std::size_t i = 0; i < kInputCount; ++i)
      if (const std::optional<Fixed4>& own = inputs.file_design.OverridesOf(period)[i])
        given.OverridesOf(period)[i] = *own;
  if (Status s = ReadAssignments(options.assignments, given); !s.ok()) return Refuse(s);

  int exit_code = kDone;
  std::string pages;
  std::vector<Outcome> runs;
  for (Scheme scheme : schemes) {
    const CompareWithStandard compare =
        options.ashrae ? CompareWithStandard::kYes : CompareWithStandard::kNo;
    const Outcome& run = runs.emplace_back(
        CalculateOutcome(InputsOf(given, scheme), scheme, separator, {}, compare, basis));
    if (!run.completed()) {
      // With several schemes, the fault says whose it is; the other pages are still printed.
      // The fault's own message first, as the window's error box shows it; then what stopped,
      // in Russian, and which input to look at.
      SayError((schemes.size() > 1 ? std::string(PageOf(scheme).caption) + ": " : "") +
               run.FaultMessage() + "\n" + run.FaultExplanation() + "\n");
      exit_code = kFault;
      continue;
    }
    if (!pages.empty()) pages += "\n";
    if (basis == Basis::kStandard) pages += StandardBasisHeading(run);
    pages += FormatPage(run);
    if (options.ashrae) pages += "\n" + FormatStandardBlock(run);
  }
  if (Status s = WriteOutput(pages); !s.ok()) return Refuse(s);
  // An SVG chart needs no Qt: the diagram model writes it.
  if (options.chart && exit_code == kDone && diagram::IsSvgFileName(*options.chart)) {
    if (Status s = diagram::WriteSvgChartFile(runs[0], *options.chart, chart); !s.ok())
      return Refuse(s);
  }
  if (painters.write_chart && options.chart && exit_code == kDone &&
      !diagram::IsSvgFileName(*options.chart)) {
    if (Status s = painters.write_chart(runs[0], *options.chart, chart); !s.ok()) return Refuse(s);
  }
  // --strict: a finding on any page counts once everything is written; a fault counts first.
  const bool findings = std::any_of(runs.begin(), runs.end(), [](const Outcome& run) {
    return run.completed() && !run.warnings.empty();
  });
  if (exit_code == kDone && options.strict && findings) exit_code = kFindings;
  if (painters.write_report && options.report) {
    // A text that is no number has stopped every scheme with its fault, and then there is
    // nothing to report.
    if (!runs[0].inputs) return exit_code;
    report::ReportInput report;
    report.inputs = *runs[0].inputs;
    report.schemes = std::move(runs);
    report.title = inputs.title;
    report.engineer = inputs.engineer;
    report.organisation = inputs.organisation;
    report.file_name = options.input.value_or("");
    // NAME=VALUE given with the file: the report does not pass for the file's design.
    report.changed_since_saved =
        options.input && std::any_of(report.schemes.begin(), report.schemes.end(), [&](auto& r) {
          return r.inputs && r.scheme && *r.inputs != InputsOf(inputs.file_design, *r.scheme);
        });
    report.separator = separator;
    if (Status s = painters.write_report(report, *options.report); !s.ok()) return Refuse(s);
  }
  return exit_code;
}

int RunBatchMode(const Options& options) {
  if (!options.assignments.empty())
    return Refuse(Status::Failed("batch mode takes its inputs from the file, not '" +
                                 options.assignments[0] + "'"));
  BatchFormat format;
  if (options.sep)
    if (Status s = BatchFormatFor(*options.sep, format); !s.ok()) return Refuse(s);
  if (options.ashrae) format.standard = CompareWithStandard::kYes;
  if (Status s = ReadBasis(options.basis, format.basis); !s.ok()) return Refuse(s);
  const std::string& path = *options.batch;
  int fd = 0;
  if (path != "-") {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return Refuse(Status::Failed("cannot open '" + path + "': " + std::strerror(errno)));
  }
  // A reader that has gone (`| head`) or a write past the file-size limit (`ulimit -f`) fails
  // the write, as a full disk does: the batch stops with a message and exit code 1 instead of
  // being ended by SIGPIPE or SIGXFSZ, and the output ends with its last whole row.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  FdSource in(fd);
  FdSink out(1, FdSink::Partial::kCutToARecordEnd);
  const BatchResult result = RunBatch(in, out, format);
  if (fd != 0) ::close(fd);
  if (!result.status.ok()) return Refuse(result.status);
  return options.strict && result.rows_with_findings > 0 ? kFindings : kDone;
}

}  // namespace

int RunTool(int argc, const char* const* argv, const Painters& painters) {
  Options options;
  if (Status s = ParseOptions(argc, argv, options); !s.ok())
    return Refuse(Status::Failed(s.message() + "; see --help"));
  if (options.help || options.version) {
    const Status written =
        WriteOutput(options.help ? std::string(kUsage) : "airwash " AIRWASH_VERSION "\n");
    return written.ok() ? kDone : Refuse(written);
  }
  auto refuse = [](const char* why) { return Refuse(Status::Failed(why)); };
  if (options.scheme && options.batch) return refuse("give --scheme or --batch, not both");
  if (options.input && options.batch) return refuse("give --input or --batch, not both");
  if (options.ashrae && options.basis && *options.basis == "standard")
    return refuse(
        "--ashrae compares the method with the standard: give it without --basis standard");
  if (options.chart && !options.scheme && !options.input)
    return refuse("--chart goes with --scheme or --input");
  if (options.chart_lines && !options.chart) return refuse("--chart-lines goes with --chart");
  if (options.report && !options.scheme && !options.input)
    return refuse("--report goes with --scheme or --input");
  // PNG and PDF charts and reports are painted with Qt; SVG is written by the diagram model.
  const bool needs_qt =
      options.report || (options.chart && !diagram::IsSvgFileName(*options.chart));
  if (needs_qt && painters.hand_over) return Refuse(painters.hand_over(argv));
  if (options.batch) return RunBatchMode(options);
  if (options.scheme || options.input) return RunSingle(options, painters);
  return refuse("give --scheme N NAME=VALUE ..., --input FILE or --batch FILE; see --help");
}

}  // namespace airwash::cli
