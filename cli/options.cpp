/*
 * Turns the argument list into an Options value by looking each option up in one table, and holds
 * the help text. A table row points at the member of Options it fills, either a text or a flag, so
 * the parser needs no code of its own for an option. Words that do not start with a dash are
 * collected in their order as assignments. Only the form of the command line is judged here: what
 * a value means and which options go together is decided in RunTool and the functions it calls.
 * The first fault ends the parse and leaves options partly filled.
 */
#include "options.h"

#include <string_view>

namespace airwash::cli {

// clang-format off
const OptionEntry kOptionEntries[] = {
    {"--scheme", &Options::scheme, nullptr},
    {"--input", &Options::input, nullptr},
    {"--batch", &Options::batch, nullptr},
    {"--sep", &Options::sep, nullptr},
    {"--chart", &Options::chart, nullptr},
    {"--chart-lines", &Options::chart_lines, nullptr},
    {"--report", &Options::report, nullptr},
    {"--basis", &Options::basis, nullptr},
    {"--help", nullptr, &Options::help},
    {"-h", nullptr, &Options::help},
    {"--version", nullptr, &Options::version},
    {"--ashrae", nullptr, &Options::ashrae},
    {"--strict", nullptr, &Options::strict},
    {nullptr, nullptr, nullptr},
};
// clang-format on

Status ParseOptions(int argc, const char* const* argv, Options& options) {
  // Starts at 1 because argv[0] is the program's name. The body moves i on once more when an
  // option takes the next argument as its value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The empty test must come first, since an empty view has no arg[0] to read. Anything without
    // a leading dash is kept unjudged, so NAME=-5 passes as an assignment while a bare -5 is
    // looked up as an option. Assignments may stand before, between or after the options.
    if (arg.empty() || arg[0] != '-') {
      options.assignments.emplace_back(arg);
      continue;
    }
    // Without a '=' find returns npos and the name is the whole argument. Equal sizes of name and
    // arg therefore mean that no value is attached: --sep=, has a name of 5 characters in an
    // argument of 7.
    const std::string_view name = arg.substr(0, arg.find('='));
    // The walk has no other bound than the table's last row with its null name, so that row must
    // stay last. The null test also has to precede the comparison, because a string_view cannot be
    // compared with a null pointer. Names match whole: --chart does not find --chart-lines, and a
    // shortened name finds nothing.
    const OptionEntry* entry = kOptionEntries;
    while (entry->name != nullptr && name != entry->name) ++entry;
    if (entry->name == nullptr) return Status::Failed("unknown option '" + std::string(arg) + "'");
    // A row must fill exactly one of its two member pointers. A null flag is taken to mean that
    // the value pointer is set, and it is used below without a further test.
    if (entry->flag != nullptr) {
      // Any '=' makes the argument longer than its name, so --strict= is refused as well as
      // --strict=1.
      if (name.size() != arg.size())
        return Status::Failed("option '" + std::string(name) + "' takes no value");
      // Repeating a flag does no harm, unlike repeating an option with a value; -h and --help set
      // the same member.
      options.*entry->flag = true;
      continue;
    }
    // A reference, so that the assignments below write into the caller's options.
    std::optional<std::string>& value = options.*entry->value;
    // Presence counts, not content: after --sep= the member holds an empty text, and a second
    // --sep is still refused.
    if (value) return Status::Failed("option '" + std::string(name) + "' is given twice");
    if (name.size() != arg.size()) {
      // The 1 skips the '='. Only the first '=' splits, so --chart=a=b.svg gives a=b.svg. With
      // nothing after it, substr starts exactly at the end, which is allowed, and the value is an
      // empty text.
      value = std::string(arg.substr(name.size() + 1));
    } else if (i + 1 < argc) {
      // The increment consumes the argument, so the loop does not read it again as an option or an
      // assignment. It is taken even when it starts with a dash, which is what lets --batch - name
      // standard input.
      value = std::string(argv[++i]);
    } else {
      // Reached only when the option is the last argument and carries no '='.
      return Status::Failed("option '" + std::string(name) + "' needs a value");
    }
  }
  // An empty command line succeeds here too; RunTool then refuses it because it names neither a
  // scheme, an input file nor a batch.
  return {};
}

// A raw string: line breaks and backslashes are printed as typed, so the \n in the printf example
// reaches the reader as two characters. The text must not contain a closing parenthesis directly
// followed by a double quote, which would end it. Nothing ties it to the code, so a new option
// needs both a row in kOptionEntries and its words here, and the exit codes have to agree with the
// constants in tool.cpp. The extern declaration in options.h gives this const array external
// linkage; without it tool.cpp could not link to it.
const char kUsage[] =
    R"(Usage:
  airwash-calc --scheme N|all [[warm.|cold.]NAME=VALUE ...] [--chart FILE]
      [--chart-lines method] [--report FILE.pdf] [--ashrae] [--strict] [--basis standard]
  airwash-calc --input FILE.airwash [--scheme N|all] [[warm.|cold.]NAME=VALUE ...]
      [--chart FILE] [--chart-lines method] [--report FILE.pdf] [--ashrae] [--strict]
      [--basis standard]
  airwash-calc --batch FILE [--sep ,] [--ashrae] [--strict] [--basis standard]
  airwash-calc --help | --version

Calculates central air-conditioning units with a spray chamber.

Schemes N: 1 once-through, summer; 2 once-through, winter;
           3 first recirculation, summer; 4 first recirculation, winter.

Inputs NAME (an input not given is 0):
  G_full   full capacity of the unit, kg/h       t_N      outdoor air temperature, °C
  Q_sens   total sensible heat gains, kJ/h       I_N      outdoor air enthalpy, kJ/kg
  Q_full   total heat gains, kJ/h                phi_O    humidity after the spray chamber, %
  W_sum    total moisture release, kg/h          dt_work  working temperature difference, °C
  t_V      room air temperature, °C              G_out    outdoor air flow, kg/h
  phi_V    room air relative humidity, %
  P_bar    barometric pressure, Pa (91000 to 101325)

Single mode prints the scheme's points (t, φ, I, d under each point's letter) and the five
result lines. Numbers are read and written with the decimal separator of the locale
(LC_ALL, LC_NUMERIC, LANG; '.' for C and POSIX); --sep . or --sep , sets it instead.
A calculation fault is written to standard error, its message as the window shows it and then
a line in Russian that says at which step the calculation stopped and which input to look at;
the exit code is then 2.
After the result lines comes the air balance in numbers: for a summer scheme the typed G_full
beside the flows the full heat, Q_full/(I_V - I_P), and the moisture, W_sum*1000/(d_V - d_P),
need at the supply point found; for a winter scheme G_full*(I_V - I_P) against Q_full and the
dt_work the method took from Q_sens with its constant 1.44.
Then come the plausibility findings, if any, one line each: a point above
φ = 100 % (code phi_X>100, X the point: N, V, P, O, P1, V1, S, K), a negative moisture
content (d_X<0), an outdoor flow above the full one (G_out>G_full), a summer supply warmer
than the room (t_P>t_V), a negative cooling in a summer scheme (Q_cool<0), a negative first
or second heating in a winter scheme (Q1<0, Q2<0), dt_work = 0 in a summer scheme
(dt_work=0), outdoor air colder than the room in a summer scheme (t_N<t_V) or warmer in a
winter one (t_N>t_V), a temperature below absolute zero (t_X<-273.15), a full flow of 0 or
less (G_full<=0), a negative outdoor flow in a recirculation scheme (G_out<0), a negative
moisture release (W_sum<0), sensible heat gains above the full ones (Q_sens>Q_full), and in a
summer scheme a full flow more than 10 % off the flow Q_full/(I_V - I_P) that takes up the full
heat at the supply point found (G_balance). They never stop a calculation nor change a digit;
--strict makes them count in the exit code (3).
--ashrae adds under each page a block with each point's relative humidity by ASHRAE (the
Hyland-Wexler formulation of the ASHRAE Handbook - Fundamentals) at the point's t and d,
at the design's barometric pressure P_bar (the air in the unit is at it), and its
difference from the method's φ; and a finding phi_X<>ashrae where the two differ by more than
5 percentage points or ASHRAE puts the air beyond saturation while the method does not.
--basis standard calculates the same schemes point by point by the ASHRAE relations at
P_bar instead of the method's (no barometric factor; valid for t from -60 to 60 °C and
P_bar from 50000 to 110000 Pa); where the method refuses the inputs, the page says so and
the standard still calculates. The batch writes the same columns (k_bar 1, Ps_* the
standard's saturation pressures). It does not go with --ashrae. --basis method is the default.
--chart FILE draws the calculation on the I-d diagram: .svg, .png or .pdf by the extension.
Its grid (saturation curve, φ lines, isotherms) is drawn by the ASHRAE relations at P_bar;
--chart-lines method draws the method's own lines at 101325 Pa instead (the line under the
title says which); --chart-lines standard is the default. The points keep their values.
A design may differ between the warm and the cold period: warm.NAME=VALUE and cold.NAME=VALUE
give that period's own value, which the summer schemes (1, 3) and the winter schemes (2, 4)
take instead of the common one; a plain NAME=VALUE sets the input for both periods, replacing
the periods' own values of the file.
--scheme all calculates the four schemes, each on its period's inputs, and prints the four
pages one after another; a scheme that faults is named on standard error with its fault, the
others are printed, and the exit code is 2. --scheme summer and --scheme winter do the same for the
two schemes of that season (1 and 3, 2 and 4).
--input FILE takes the inputs and the scheme from a project file (.airwash: "NAME = VALUE"
lines, warm.NAME and cold.NAME for the periods' own values, numbers with '.'; see the
README); NAME=VALUE and --scheme given with it override the file's values.
--report FILE.pdf writes the design report, an A4 PDF in Russian: the project's title,
engineer, organisation and file, the inputs, with several schemes the duties of each season's
schemes compared, then per scheme its points, result lines, duties in kW, findings, picture
and I-d diagram, and a sign-off at the end. A scheme that faults is shown
with its fault (the exit code is then 2); a report that cannot be written is not left behind
half written, the old file stays, and the exit code is 1.

  airwash-calc --scheme 1 G_full=10000 Q_full=45000 W_sum=5 t_V=22 phi_V=55 \
      P_bar=99000 t_N=28 I_N=55 phi_O=90 dt_work=4

Batch mode reads CSV from FILE (- for standard input). Its header names the column
scheme and any of the inputs, in any order; a missing input column is 0. Each row is
calculated from an all-zero state and written to standard output as one CSV row:
  scheme,status, the twelve inputs as the calculation left them, k_bar, G_rec,
  heater_variant, the points' other quantities, Q1, Q2, Q_cool, W_chamber, eps, the
  saturation pressures Ps_V ... Ps_K and warnings: the codes of the plausibility findings
  separated by ';', empty when there are none or the row did not calculate to the end.
With --ashrae, after warnings come the columns phi_N_ashrae, phi_V_ashrae, phi_P_ashrae,
phi_O_ashrae, phi_P1_ashrae, phi_V1_ashrae, phi_S_ashrae, phi_K_ashrae: each point's φ by
ASHRAE, empty where the scheme has no such point or the row did not calculate to the end, and
warnings include the findings phi_X<>ashrae.
status is "ok" or the fault's message; a faulted row shows the state the fault left. A row
that cannot be calculated (wrong number of fields, unknown scheme) says so in status and
leaves its numbers empty. Fields may be quoted as RFC 4180 says; empty lines are skipped. A
quote that does not close within 1 MiB or by the end of the file costs its own line only:
the row's status names the line (the header is line 1), and reading goes on after it.
Numbers use '.' and fields ','; with --sep , numbers use ',' and fields ';'.

  printf 'scheme,G_full,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work\n1,10000,45000,5,22,55,99000,28,55,90,4\n' \
      | airwash-calc --batch -

Exit codes: 0 done (in batch mode: every row was read, whatever its status);
            1 bad command line, an input file or header that cannot be read, or output
              that cannot be written;
            2 a calculation fault in single mode (with --scheme all: in any scheme);
            3 with --strict: everything was written, and a calculated page or a batch row
              has a plausibility finding (phi_X<>ashrae counts when --ashrae is given).
              1 and 2 take precedence over 3.
)";

}  // namespace airwash::cli
