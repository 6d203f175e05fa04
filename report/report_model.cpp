/*
 * Turns a ReportInput into a Document: a flat list of headings, paragraphs, tables, pictures and
 * diagrams in reading order, with no page layout done here. BuildReport runs the Add… functions
 * one after another, and they append to the same Document, so the order of the calls is the order
 * of the report. Values stay Fixed4 counts of 1/10000 until they are turned into text, and the
 * rounded ones meet in RoundedCount, so one rule rounds the whole report. Stopped schemes are
 * carried along: they get dashes or their fault where results would stand, and they keep the
 * sign-off out of the document.
 */
#include "report_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>

#include "balance.h"
#include "design.h"
#include "input_captions.h"
#include "page.h"
#include "standard_comparison.h"

namespace airwash::report {
namespace {

// The version text comes from the macro AIRWASH_VERSION; the header's program line and the footer
// both take it from here, so the two agree.
const char* ProgramVersion() { return AIRWASH_VERSION; }

// Encodes one code point by its size: below 0x80 it is a single byte, so ',' stays 2C, while
// U+066B takes two, D9 AB. The value is not checked for being a valid code point. Texts are
// assembled as UTF-8 bytes, so a separator held as char32_t has to pass through here first.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// A count of units of 1/`unit` written with `decimals` places, half away from zero.
std::string RoundedCount(std::int64_t count, std::int64_t unit, int decimals, char32_t separator) {
  // `scale` becomes 10^decimals. It must divide `unit` without remainder and not exceed it, since
  // unit / scale is the divisor below: 10000 with 2 places gives 100.
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = count < 0;
  // Negating in unsigned arithmetic keeps the lowest int64 value defined, where a signed minus
  // would overflow. Rounding then works on the magnitude, which makes it symmetrical about zero.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const std::uint64_t divisor = static_cast<std::uint64_t>(unit / scale);
  // Half a divisor is added before the whole division, so halves go up in magnitude. For unit
  // 10000 and 2 places, 12345 gives (12345 + 50) / 100 = 123 and prints 1.23, while 12350 gives
  // 124 and prints 1.24.
  const std::uint64_t steps = (magnitude + divisor / 2) / divisor;
  std::string text = std::to_string(steps / static_cast<std::uint64_t>(scale));
  if (decimals > 0) {
    // The remainder loses its leading zeros in to_string, so they are put back: 105 steps at 2
    // places have the fraction "5", which is padded to "05" and gives 1.05.
    std::string fraction = std::to_string(steps % static_cast<std::uint64_t>(scale));
    text += Utf8(separator) +
            std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  // The sign depends on the rounded steps and not on the count, so -40 of 10000 at 2 places prints
  // 0.00 and never -0.00. Signed relies on this when it looks for zeros.
  return negative && steps != 0 ? "-" + text : text;
}

// The value as FormatFixed4 writes it, with no rounding to places chosen here; used for entered
// inputs and kбар, where Rounded would hide digits.
std::string Number(Fixed4 value, char32_t separator) { return FormatFixed4(value, separator); }

// The degree sign with the Latin C, as every label of the report writes it.
std::string LatinDegrees(std::string text) {
  // The Cyrillic С looks the same as the Latin C on paper but is another character, so a search of
  // the PDF for "°C" would miss it.
  const std::string cyrillic = "°\xD0\xA1";  // ° and the Cyrillic С
  // The step of 3 is the byte length of the "°C" just written (two bytes for the sign, one for the
  // letter), so the search goes on behind the replacement.
  for (std::size_t at = 0; (at = text.find(cyrillic, at)) != std::string::npos; at += 3)
    text.replace(at, cyrillic.size(), "°C");
  return text;
}

// Cuts at the last slash of either kind, whatever platform the path came from. A name without a
// slash is returned whole, and a path that ends in one gives an empty string.
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The local calendar date, not UTC. It is read anew on each call, so the header and the sign-off
// ask for it separately when the input gives no date.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  // The two platform functions take their arguments in opposite order; both fill the caller's own
  // struct instead of a shared static one.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // "15.12.2026" needs 10 characters and the terminating zero, so 16 leave room.
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

// The number is the enumerator's own value, so the numbering of Scheme shows in the report and in
// the "scheme-N" anchors. The outcome must have its scheme set, because it is dereferenced without
// a test.
std::string SchemeNumber(const Outcome& o) { return std::to_string(static_cast<int>(*o.scheme)); }

// Level 0 is the report's title, 1 a section and 2 a part of a section. The anchor stays empty for
// headings that pass none.
Element Heading(std::string text, int level, std::string anchor = {}) {
  Element e;
  e.kind = Element::Kind::kHeading;
  e.level = level;
  e.text = std::move(text);
  e.anchor = std::move(anchor);
  return e;
}

Element Paragraph(std::string text, TextStyle style = TextStyle::kBody) {
  Element e;
  e.kind = Element::Kind::kParagraph;
  e.style = style;
  e.text = std::move(text);
  return e;
}

Element TableElement(Table table) {
  Element e;
  e.kind = Element::Kind::kTable;
  e.table = std::move(table);
  return e;
}

// Schemes may be calculated on inputs of their own, as the periods of one design are; those win
// over the report's inputs. The result is a reference into `o` or `in`, so it must not outlive
// them.
const std::array<Fixed4, kInputCount>& InputsOf(const Outcome& o, const ReportInput& in) {
  return o.inputs ? *o.inputs : in.inputs;
}

// Looks an input up by its symbolic name. The index is used as it comes, so the name must be one
// that InputIndex knows.
Fixed4 InputOf(const std::array<Fixed4, kInputCount>& inputs, const char* name) {
  return inputs[static_cast<std::size_t>(InputIndex(name))];
}

// The schemes' numbers joined: "1, 3".
std::string Numbers(const std::vector<const Outcome*>& schemes) {
  std::string text;
  for (const Outcome* o : schemes) text += (text.empty() ? "" : ", ") + SchemeNumber(*o);
  return text;
}

// The report's schemes grouped by the inputs they were calculated on, in the order of their
// first use: one group, or a design's periods (or schemes of one period on inputs of their own).
struct InputColumn {
  // A copy of the whole input set; the grouping compares all of its values, so a difference in a
  // single input opens a new column.
  std::array<Fixed4, kInputCount> values;
  // Pointers into ReportInput::schemes. They hold while that vector is neither changed nor
  // destroyed, and SchemeHeading compares them by address.
  std::vector<const Outcome*> users;
  // The period the group's schemes are designed for, where there are several groups and this
  // names the group alone.
  std::optional<Period> period;
};

std::vector<InputColumn> InputColumns(const ReportInput& in) {
  std::vector<InputColumn> columns;
  for (const Outcome& o : in.schemes) {
    // A linear search is enough for a handful of schemes and keeps the groups in order of first
    // use, which is the order of the columns in the inputs table.
    const auto& values = InputsOf(o, in);
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const InputColumn& c) { return c.values == values; });
    if (found == columns.end())
      columns.push_back({values, {&o}, std::nullopt});
    else
      found->users.push_back(&o);
  }
  // With one group there is nothing to tell apart, so its period stays empty and headings and
  // tables are written without one.
  if (columns.size() < 2) return columns;
  std::vector<std::optional<Period>> periods;
  for (const InputColumn& c : columns) {
    std::optional<Period> period = PeriodOf(*c.users.front()->scheme);
    for (const Outcome* o : c.users)
      if (PeriodOf(*o->scheme) != *period) period.reset();
    periods.push_back(period);
  }
  // A period names a group only if no other group has the same one. Two winter groups on different
  // inputs would both read "холодный период", so both stay unnamed and the inputs table falls back
  // to their scheme numbers.
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (periods[k] && std::count(periods.begin(), periods.end(), periods[k]) == 1)
      columns[k].period = periods[k];
  return columns;
}

// A scheme's heading; where the report's schemes were calculated on their periods' inputs, it
// names the period: "Схема 2. Прямоточный (зима) — холодный период".
std::string SchemeHeading(const Outcome& o, const ReportInput& in) {
  // The scheme is found in its group by address, so `o` must be an element of in.schemes itself;
  // an equal copy would get a heading without its period.
  std::string heading = "Схема " + SchemeNumber(o) + ". " + PageOf(*o.scheme).caption;
  for (const InputColumn& c : InputColumns(in))
    if (c.period && std::find(c.users.begin(), c.users.end(), &o) != c.users.end())
      heading += std::string(" — ") + PeriodInText(*c.period);
  return heading;
}

// Whether the report's schemes were calculated by the standard at P_bar (the tool's --basis
// standard) rather than by the method.
bool OnStandardBasis(const ReportInput& in) {
  // One scheme on the standard basis is enough to mark the whole report, so the wording chosen
  // from this assumes that the schemes of a report share one basis.
  return std::any_of(in.schemes.begin(), in.schemes.end(),
                     [](const Outcome& o) { return o.basis == Basis::kStandard; });
}

void AddHeader(const ReportInput& in, Document& doc) {
  doc.elements.push_back(Heading("Расчёт центрального кондиционера с камерой орошения", 0));
  // Facts with an empty value are left out, so a project without an engineer or organisation shows
  // no bare label.
  auto fact = [&](const std::string& label, const std::string& value) {
    if (!value.empty()) doc.elements.push_back(Paragraph(label + ": " + value, TextStyle::kFact));
  };
  fact("Проект", in.title);
  fact("Инженер", in.engineer);
  fact("Организация", in.organisation);
  if (!in.file_name.empty())
    // A report of inputs changed since the file was saved must not pass for the file's design.
    fact("Файл проекта",
         BaseName(in.file_name) + (in.changed_since_saved
                                       ? " — изменено после сохранения: исходные данные отчёта "
                                         "отличаются от сохранённых в файле"
                                       : ""));
  fact("Дата", in.date.empty() ? Today() : in.date);
  fact("Программа", std::string("airwash ") + ProgramVersion());
  // A report of the standard basis must not pass for the method's.
  if (OnStandardBasis(in))
    fact("Основа расчёта",
         "по ASHRAE — формулы Хайланда — Векслера (ASHRAE Handbook — Fundamentals) при "
         "барометрическом давлении расчёта; точки, мощности и проверка правдоподобия отчёта — по "
         "этим формулам, а не по соотношениям методики");
  // Stopped schemes are announced in bold at the very top, before any table. The closing sentence
  // holds because BuildReport adds no sign-off once a scheme has stopped.
  for (const Outcome& o : in.schemes)
    if (!o.completed())
      doc.elements.push_back(Paragraph("Расчёт схемы " + SchemeNumber(o) +
                                           " остановлен: " + o.FaultMessage() + " " +
                                           o.FaultExplanation() + ". Отчёт не подписывается.",
                                       TextStyle::kStrong));
}

// The inputs as entered; schemes calculated from different inputs (a design's periods) each get
// a column of their own.
void AddInputs(const ReportInput& in, Document& doc) {
  doc.elements.push_back(Heading("Исходные данные", 1, "inputs"));
  std::vector<InputColumn> columns = InputColumns(in);
  // A report without schemes still shows its inputs, in one column without users. With a single
  // column the heading is "Значение", so the empty list of users is never asked for its numbers.
  if (columns.empty()) columns.push_back({in.inputs, {}, std::nullopt});
  Table t;
  // The value columns take their width from "Параметр", so the shares add up to 1 for any number
  // of groups: with two, 0.06 + 0.33 + 0.16 + 0.32 + 0.13.
  const double values = 0.16 * static_cast<double>(columns.size());
  t.columns = {{"№", ColumnKind::kSymbol, 0.06},
               {"Параметр", ColumnKind::kText, 0.65 - values},
               {"Обозначение", ColumnKind::kSymbol, 0.16}};
  for (const InputColumn& c : columns)
    t.columns.push_back({columns.size() == 1 ? "Значение"
                         : c.period          ? PeriodHeading(*c.period)
                                    : (c.users.size() > 1 ? "Схемы " : "Схема ") + Numbers(c.users),
                         ColumnKind::kNumber, 0.16});
  t.columns.push_back({"Единица", ColumnKind::kText, 0.13});
  for (int i = 0; i < kInputCount; ++i) {
    // The caption and the values share one index, the input order, so kInputCaptions and the input
    // arrays must be kept in the same sequence.
    const InputDescription d = DescribeInput(kInputCaptions[static_cast<std::size_t>(i)]);
    std::vector<std::string> row = {std::to_string(i + 1), d.meaning, d.symbol};
    for (const InputColumn& c : columns)
      row.push_back(Number(c.values[static_cast<std::size_t>(i)], in.separator));
    row.push_back(LatinDegrees(d.unit));
    t.rows.push_back(std::move(row));
  }
  doc.elements.push_back(TableElement(std::move(t)));
}

// The letters of the points whose φ the scheme takes under `pressure`.
std::string PointsUnder(Scheme scheme, HumidityPressure pressure) {
  // Keeps the order of HumidityPressures. The result is empty when no point of the scheme is taken
  // under that pressure, and the caller then drops that half of the sentence.
  std::string letters;
  for (const PointPressure& p : HumidityPressures(scheme))
    if (p.pressure == pressure)
      letters += (letters.empty() ? "" : ", ") + std::string(p.point->letter);
  return letters;
}

// What the method does to the engineer's inputs and how it completes them, each with its value
// in this design.
void AddConventions(const ReportInput& in, Document& doc) {
  // Only completed schemes are used, since the paragraphs quote calculated values such as kбар, ε
  // and Δtр. If none completed, the section and its heading are left out.
  std::vector<const Outcome*> done;
  for (const Outcome& o : in.schemes)
    if (o.completed()) done.push_back(&o);
  if (done.empty()) return;
  const bool standard = OnStandardBasis(in);
  doc.elements.push_back(
      Heading(standard ? "Допущения расчёта по ASHRAE" : "Допущения методики", 1, "conventions"));
  const char32_t sep = in.separator;
  // The formulas are literal text with a gap for the decimal separator, so that "1,006" in a
  // formula agrees with the numbers around it.
  const std::string point = Utf8(sep);
  // Once per pressure and room humidity the schemes were calculated with (a design's periods may
  // differ in them), named by the period where there are several.
  std::vector<const Outcome*> distinct;
  // The first scheme of each pair of Pбар and φв stands for the others. Two schemes at 99000 Pa
  // and 50 % give one paragraph; a winter period at 45 % adds a second.
  for (const Outcome* o : done) {
    const auto same = [&](const Outcome* d) {
      return InputOf(InputsOf(*d, in), "P_bar") == InputOf(InputsOf(*o, in), "P_bar") &&
             InputOf(InputsOf(*d, in), "phi_V") == InputOf(InputsOf(*o, in), "phi_V");
    };
    if (std::none_of(distinct.begin(), distinct.end(), same)) distinct.push_back(o);
  }
  for (const Outcome* o : distinct) {
    const auto& entered = InputsOf(*o, in);
    const CalculationState& s = o->state;
    // The period's name is put in front only when there are several paragraphs to tell apart.
    const std::string period =
        distinct.size() > 1 ? std::string(PeriodHeading(PeriodOf(*o->scheme))) + ": " : "";
    // On the standard basis neither kбар nor a corrected φв takes part, so a paragraph of its own
    // says so and the method's is skipped.
    if (standard) {
      doc.elements.push_back(Paragraph(
          period + "Барометрическое давление Pбар = " + Number(InputOf(entered, "P_bar"), sep) +
          " Па берётся как есть, без коэффициента kбар; относительная влажность в помещении φв = " +
          Number(InputOf(entered, "phi_V"), sep) + " % — как введена."));
      continue;
    }
    doc.elements.push_back(Paragraph(
        period + "Барометрическое давление Pбар = " + Number(InputOf(entered, "P_bar"), sep) +
        " Па даёт коэффициент kбар = " + Number(s.k_bar, sep) +
        ". Относительная влажность в помещении делится на kбар: введено φв = " +
        Number(InputOf(entered, "phi_V"), sep) +
        " %, в расчёт и в таблицу точек взято φв = " + Rounded(s.phi_V, 2, sep) + " %."));
  }
  if (standard)
    doc.elements.push_back(Paragraph(
        "Давление насыщения водяного пара — над льдом ниже 0 °C и над водой от 0 °C (формулы "
        "Хайланда — Векслера); влагосодержание d = 621" +
        point + "945 · pп / (Pбар − pп) г/кг, энтальпия I = 1" + point +
        "006 · t + d / 1000 · (2501 + 1" + point + "86 · t) кДж/кг; все точки — при Pбар."));
  // Gathered over the completed schemes for the fan paragraph below: the summer flag decides
  // whether it appears, the second whether it mentions В'.
  bool summer = false, summer_recirculation = false;
  for (const Outcome* o : done) {
    const Page& page = PageOf(*o->scheme);
    summer |= page.season == Season::kSummer;
    summer_recirculation |= page.season == Season::kSummer && page.recirculation;
  }
  // One paragraph is enough for the season: the loop stops after the first completed summer
  // scheme, and the quoted ε and Δtр are that scheme's.
  for (const Outcome* o : done) {
    if (PageOf(*o->scheme).season != Season::kSummer) continue;
    doc.elements.push_back(
        Paragraph("Летом приточная точка П лежит на луче процесса помещения (ε = Qполн / ΣW = " +
                  Rounded(o->state.eps, 0, sep) + " кДж/кг) на введённый рабочий перепад Δtр = " +
                  Number(InputOf(InputsOf(*o, in), "dt_work"), sep) + " °C ниже tв."));
    break;
  }
  // The winter counterpart, again for the first completed winter scheme. It prints the calculated
  // Δtр beside the entered one, because the entered value has no effect on the result and the
  // reader would otherwise expect it to.
  for (const Outcome* o : done) {
    if (PageOf(*o->scheme).season != Season::kWinter) continue;
    // The two bases differ in the heat capacity they divide by: the standard's depends on the
    // moisture dп of the supply air, the method's is the fixed factor 1.44. The formula printed
    // must match the basis that gave dt_work.
    if (standard) {
      doc.elements.push_back(Paragraph(
          "Зимой рабочий перепад не берётся из исходных данных, а рассчитывается по явным "
          "теплопоступлениям вместе с лучом процесса: Δtр = Qявн / (Gполн · (1" +
          point + "006 + 1" + point + "86 · dп / 1000)) = " + Rounded(o->state.dt_work, 1, sep) +
          " °C (введено " + Number(InputOf(InputsOf(*o, in), "dt_work"), sep) +
          " °C); приточная точка П лежит на луче процесса помещения на Δtр ниже tв."));
      break;
    }
    doc.elements.push_back(
        Paragraph("Зимой рабочий перепад не берётся из исходных данных, а рассчитывается по явным "
                  "теплопоступлениям: Δtр = Qявн / (1" +
                  Utf8(sep) + "44 · Gполн) = " + Rounded(o->state.dt_work, 1, sep) +
                  " °C (введено " + Number(InputOf(InputsOf(*o, in), "dt_work"), sep) +
                  " °C); приточная точка П лежит на луче процесса помещения на Δtр ниже tв."));
    break;
  }
  if (summer)
    doc.elements.push_back(Paragraph(
        std::string("Вентилятор и воздуховоды нагревают воздух на 1 °C: точка П' лежит на 1 °C "
                    "ниже приточной точки П") +
        (summer_recirculation ? ", рециркуляционный воздух В' на 1 °C выше В." : ".")));
  // What follows tells which points take φ at Pбар and which at 101325 Pa. On the standard basis
  // all points are at Pбар, as already said above.
  if (standard) return;
  doc.elements.push_back(
      Paragraph("Относительная влажность точек связывается с их t и d при разных давлениях:"));
  for (const Outcome* o : done) {
    const Scheme scheme = *o->scheme;
    // The scheme's points are split by pressure. When both lists have letters the sentence joins
    // them with a semicolon; with one list it has just that part.
    const std::string bar = PointsUnder(scheme, HumidityPressure::kBarometric),
                      standard = PointsUnder(scheme, HumidityPressure::kStandard);
    std::string text = "схема " + SchemeNumber(*o) + ":";
    if (!bar.empty())
      text += " " + bar + " — при Pбар = " + Number(InputOf(InputsOf(*o, in), "P_bar"), sep) +
              " Па" + (standard.empty() ? "" : ";");
    if (!standard.empty()) text += " " + standard + " — при 101325 Па";
    // The paragraphs read as one list: they end in semicolons, and the last completed scheme's
    // ends in a full stop.
    doc.elements.push_back(Paragraph(text + (o == done.back() ? "." : ";")));
  }
}

// The quantities every scheme is summed up by.
struct Duty {
  const char* name;
  // A pointer to a member, so one loop over the table can read the same quantity from any scheme's
  // state, the method's or the standard's.
  Fixed4 CalculationState::*value;
  // Decides how DutyText rounds the value and whether it converts it; the text in `name` has to
  // state the same unit.
  enum class Unit { kKilowatts, kKilogramsPerHour, kPerKilogram } unit;
};
// The order matters beyond the look of the table: AddStandardBeside takes the first kBasisDuties
// entries, so ε must stay last and a new duty put before it would shift that selection.
constexpr Duty kDuties[] = {
    {"Первый подогрев Q1, кВт", &CalculationState::Q1, Duty::Unit::kKilowatts},
    {"Второй подогрев Q2, кВт", &CalculationState::Q2, Duty::Unit::kKilowatts},
    {"Охлаждение в камере орошения Qохл, кВт", &CalculationState::Q_cool, Duty::Unit::kKilowatts},
    {"Влагообмен в камере орошения W, кг/ч", &CalculationState::W_chamber,
     Duty::Unit::kKilogramsPerHour},
    {"Угловой коэффициент луча ε, кДж/кг влаги", &CalculationState::eps, Duty::Unit::kPerKilogram},
};

// Also used for differences of two values, which works because the conversions are plain scaling.
// Heat is held in kJ/h and turned into kW here; the moisture flow gets one place.
std::string DutyText(const Duty& d, Fixed4 value, char32_t sep) {
  switch (d.unit) {
    case Duty::Unit::kKilowatts:
      return Kilowatts(value, sep);
    case Duty::Unit::kKilogramsPerHour:
      return Rounded(value, 1, sep);
    case Duty::Unit::kPerKilogram:
      break;
  }
  // Reached for kPerKilogram, whose case leaves the switch: ε is printed whole.
  return Rounded(value, 0, sep);
}

// A stopped scheme gets a dash, since whatever its state holds is not a finished result and must
// not be read as one.
std::string DutyValue(const Duty& d, const Outcome& o, char32_t sep) {
  return o.completed() ? DutyText(d, o.state.*d.value, sep) : "—";
}

// b − a in per cent of a, whole, rounded half away from zero; none where a is zero.
std::optional<std::int64_t> PercentChange(Fixed4 a, Fixed4 b) {
  if (a.count == 0) return std::nullopt;
  // Dividing by the magnitude of `a` makes the sign tell the direction of the change: from -200 to
  // -150 is +25 %, where dividing by -200 would give -25 %.
  const long double magnitude =
      a.count < 0 ? -static_cast<long double>(a.count) : static_cast<long double>(a.count);
  const long double share = static_cast<long double>(b.count - a.count) * 100 / magnitude;
  // The cast cuts towards zero, so half is added on the value's own side first: from 200 to 201 is
  // 0.5 and gives 1, from 3 to 2 is -33.3 and gives -33.
  return static_cast<std::int64_t>(share < 0 ? share - 0.5L : share + 0.5L);
}

// Adds the plus that to_string leaves out; zero stays bare, and a change from zero is a dash
// because it has no percentage.
std::string Percent(Fixed4 a, Fixed4 b) {
  const std::optional<std::int64_t> whole = PercentChange(a, b);
  if (!whole) return "—";
  return *whole > 0 ? "+" + std::to_string(*whole) : std::to_string(*whole);
}

// Works on the rounded text, so a difference that rounds away is shown as "0.0" without a plus.
// Zeros are recognised with a point or a comma as the separator.
std::string Signed(const std::string& text) {
  return text.starts_with("-") || text == "—" || text.find_first_not_of("0.,") == std::string::npos
             ? text
             : "+" + text;
}

// The heat a scheme needs (Q1 + Q2) or the cold (Qохл), whichever its season spends.
Fixed4 SeasonDuty(const Outcome& o, Season season) {
  // The sum is made on the exact counts, so Q1 + Q2 is rounded once, when printed, and not twice.
  return season == Season::kWinter ? Fixed4{o.state.Q1.count + o.state.Q2.count} : o.state.Q_cool;
}

void AddComparison(const ReportInput& in, Document& doc) {
  const char32_t sep = in.separator;
  // The section heading waits for the first season that has two schemes, so a report of a single
  // scheme has no empty "Сравнение схем".
  bool heading = false;
  for (const Season season : {Season::kSummer, Season::kWinter}) {
    std::vector<const Outcome*> of;
    for (const Outcome& o : in.schemes)
      if (PageOf(*o.scheme).season == season) of.push_back(&o);
    // Stopped schemes count here too: they keep their column, filled with dashes, but no
    // difference is worked out against them.
    if (of.size() < 2) continue;
    if (!heading) doc.elements.push_back(Heading("Сравнение схем", 1, "comparison"));
    heading = true;
    std::string title = season == Season::kSummer ? "Летние схемы:" : "Зимние схемы:";
    for (const Outcome* o : of)
      title += " " + SchemeNumber(*o) + ". " + PageOf(*o->scheme).caption + ";";
    // Takes off the semicolon that the loop leaves after the last caption; it is a single byte, so
    // the UTF-8 text stays whole.
    title.pop_back();
    doc.elements.push_back(Heading(title, 2));
    // The table and the sentence below set the season's first two schemes against each other, in
    // the report's order; differences are the second minus the first.
    const Outcome &a = *of[0], &b = *of[1];
    Table t;
    t.columns = {
        {"Величина", ColumnKind::kText, 0.44},
        {"Схема " + SchemeNumber(a), ColumnKind::kNumber, 0.14},
        {"Схема " + SchemeNumber(b), ColumnKind::kNumber, 0.14},
        {"Разница " + SchemeNumber(b) + " − " + SchemeNumber(a), ColumnKind::kNumber, 0.16},
        {"Разница, %", ColumnKind::kNumber, 0.12}};
    const bool both = a.completed() && b.completed();
    for (const Duty& d : kDuties) {
      // Differences are taken from exact values and then rounded, so they may not match the
      // printed columns: 1.04 and 1.16 kW print as 1.0 and 1.2, while their difference of 0.12
      // prints as +0.1.
      const Fixed4 va = a.state.*d.value, vb = b.state.*d.value;
      t.rows.push_back({d.name, DutyValue(d, a, sep), DutyValue(d, b, sep),
                        both ? Signed(DutyText(d, Fixed4{vb.count - va.count}, sep)) : "—",
                        both ? Percent(va, vb) : "—"});
    }
    doc.elements.push_back(TableElement(std::move(t)));
    // Without both results there is no telling which scheme needs less, so the season ends with
    // its table.
    if (!both) continue;
    const Fixed4 da = SeasonDuty(a, season), db = SeasonDuty(b, season);
    const std::string what =
        season == Season::kWinter ? "на нагрев (Q1 + Q2)" : "на охлаждение (Qохл)";
    // Equality is tested on the exact counts; duties that merely print alike go on to the sentence
    // below and may be said to differ by 0.0 kW.
    if (da == db) {
      doc.elements.push_back(Paragraph("Схемы " + SchemeNumber(a) + " и " + SchemeNumber(b) +
                                       " требуют " + what + " одинаковой мощности."));
      continue;
    }
    const Outcome &less = db < da ? b : a, &more = db < da ? a : b;
    const Fixed4 low = db < da ? db : da, high = db < da ? da : db;
    // The share is taken of the larger duty, as "less than" calls for. From 50 kW down to 40 kW
    // PercentChange gives -20, and the minus in the sentence turns it into 20 %.
    const std::optional<std::int64_t> percent = PercentChange(high, low);
    doc.elements.push_back(Paragraph("Схема " + SchemeNumber(less) + " требует " + what + " на " +
                                     Kilowatts(Fixed4{high.count - low.count}, sep) + " кВт" +
                                     (percent ? " (" + std::to_string(-*percent) + " %)" : "") +
                                     " меньше, чем схема " + SchemeNumber(more) + "."));
  }
}

std::string HeaterVariantSentence(const CalculationState& s) {
  switch (s.heater_variant) {
    case HeaterVariant::kMixBeforeHeating:
      return "Вариант 1: рециркуляционный воздух подмешивается перед секцией первого подогрева.";
    case HeaterVariant::kMixAfterHeating:
      return "Вариант 2: рециркуляционный воздух подмешивается после секции первого подогрева.";
    // Empty for a scheme without a variant; callers look at texts.variant first, so no empty
    // paragraph is added.
    default:
      return "";
  }
}

// The limit in the note comes from kDepartureLimit, so the text follows the constant if it is
// changed.
std::string StandardMeaning(char32_t separator) {
  return "φ по ASHRAE — относительная влажность воздуха с теми же t и d точки по формулам "
         "Хайланда — Векслера (ASHRAE Handbook — Fundamentals) при барометрическом давлении P "
         "расчёта, под которым воздух в установке; Δφ = φ по ASHRAE − φ. Кривая насыщения "
         "методики "
         "приближённая и верна примерно выше -10 °C; где Δφ больше " +
         FormatStandardValue(kDepartureLimit, separator) +
         " п. п. по модулю или по ASHRAE воздух за кривой насыщения, это сказано в проверке "
         "правдоподобия. Расчёт по методике от сравнения не меняется.";
}

std::string StandardRounded(const std::optional<double>& value, int decimals, char32_t sep) {
  // A value the standard does not give is shown as a dash, so the cell keeps its place in the row.
  if (!value) return "—";
  std::int64_t scale = 1;
  for (int i = 0; i < 4; ++i) scale *= 10;
  // The double is first brought to the same 1/10000 counts as Fixed4, half away from zero, and
  // then shares RoundedCount with the method's numbers: 54.6 becomes 546000 and prints as 55 with
  // no places. `decimals` must be from 0 to 4.
  const long double v = static_cast<long double>(*value) * static_cast<long double>(scale);
  const std::int64_t count = static_cast<std::int64_t>(v < 0 ? v - 0.5L : v + 0.5L);
  return RoundedCount(count, scale, decimals, sep);
}

// A scheme's points as engineers write them: t, I, d to 0.1, φ whole; with `standard` each
// point's φ by the standard under the method's, their difference and the pressure it is taken at.
Table PointsTable(const CalculationState& s, const Page& page, char32_t sep,
                  const std::vector<StandardHumidity>* standard = nullptr) {
  Table points;
  points.columns.push_back({"", ColumnKind::kText, 0});
  for (const PagePoint& p : page.points)
    points.columns.push_back({p.point->letter, ColumnKind::kNumber, 0});
  // Places go by the index of the row in kGridRows, so the second row is the whole one. Reordering
  // that grid without this array would round the wrong quantities.
  constexpr int kDecimals[kGridRowCount] = {1, 0, 1, 1};
  for (std::size_t r = 0; r < kGridRowCount; ++r) {
    std::vector<std::string> row = {LatinDegrees(kGridRows[r].head)};
    for (const PagePoint& p : page.points)
      row.push_back(Rounded(s.*(p.point->*kGridRows[r].quantity), kDecimals[r], sep));
    points.rows.push_back(std::move(row));
    // The three extra rows go directly under φ. Their cells are filled in the order of `standard`,
    // which therefore needs one entry per page point in page order, or values would stand under
    // the wrong letters.
    if (kGridRows[r].quantity == &AirPoint::phi && standard) {
      std::vector<std::string> phi = {"φ по ASHRAE, %"}, difference = {"Δφ, п. п."},
                               pressure = {"P для φ, Па"};
      for (const StandardHumidity& h : *standard) {
        phi.push_back(StandardRounded(h.phi, 0, sep));
        difference.push_back(StandardRounded(h.Difference(), 1, sep));
        pressure.push_back(StandardRounded(h.pressure_value, 0, sep));
      }
      points.rows.push_back(std::move(phi));
      points.rows.push_back(std::move(difference));
      points.rows.push_back(std::move(pressure));
    }
  }
  return points;
}

// b − a in per cent of a to 0.1, signed, half away from zero; "—" where a is zero.
std::string PercentTenths(Fixed4 a, Fixed4 b, char32_t sep) {
  if (a.count == 0) return "—";
  const long double magnitude =
      a.count < 0 ? -static_cast<long double>(a.count) : static_cast<long double>(a.count);
  // The factor 1000 gives tenths of a per cent, which RoundedCount then prints with unit 10: from
  // 2000 to 2031 is 15.5, rounded to 16 and written +1.6.
  const long double share = static_cast<long double>(b.count - a.count) * 1000 / magnitude;
  const auto tenths = static_cast<std::int64_t>(share < 0 ? share - 0.5L : share + 0.5L);
  return (tenths > 0 ? "+" : "") + RoundedCount(tenths, 10, 1, sep);
}

// The duties compared between the bases: the heat, the cold and the chamber's moisture.
constexpr std::size_t kBasisDuties = 4;

// With "по ASHRAE": the same scheme calculated by the standard at the design's P_bar (the same
// inputs, the same heater variant), its points and the duties by both bases, kW = kJ/h ÷ 3600
// for both, with the standard's departure in kW and per cent of the method's value. A scheme the
// standard refuses has the refusal instead; one the method stopped has the standard alone.
void AddStandardBeside(const Outcome& o, const ReportInput& in, Document& doc) {
  const char32_t sep = in.separator;
  const auto& inputs = InputsOf(o, in);
  // The scheme is calculated afresh on the standard basis, with the comparison switched off, since
  // here the standard is the result and not the thing compared with. The method's outcome `o` is
  // left unchanged.
  const Outcome standard = CalculateOutcome(InputsFromValues(inputs), *o.scheme, sep, {},
                                            CompareWithStandard::kNo, Basis::kStandard);
  doc.elements.push_back(
      Heading("Расчёт по ASHRAE при Pбар = " + Number(InputOf(inputs, "P_bar"), sep) + " Па", 2));
  // The heading is already in place, so the refusal appears under it and the reader sees that the
  // comparison was tried.
  if (!standard.completed()) {
    doc.elements.push_back(Paragraph(
        "По ASHRAE схема не рассчитывается: " + standard.FaultMessage(), TextStyle::kStrong));
    return;
  }
  doc.elements.push_back(Paragraph(
      "Те же точки по тем же условиям, что и в методике, но по формулам Хайланда — Векслера "
      "(ASHRAE Handbook — Fundamentals) при Pбар без kбар, с φв как введено" +
          std::string(PageOf(*o.scheme).season == Season::kWinter
                          ? "; зимний рабочий перепад Δtр = Qявн / (Gполн · (1" + Utf8(sep) +
                                "006 + 1" + Utf8(sep) + "86 · dп / 1000)) = " +
                                Rounded(standard.state.dt_work, 1, sep) + " °C"
                          : "") +
          ".",
      TextStyle::kNote));
  doc.elements.push_back(TableElement(PointsTable(standard.state, PageOf(*o.scheme), sep)));
  if (standard.texts.variant)
    doc.elements.push_back(Paragraph(HeaterVariantSentence(standard.state)));
  Table duties;
  duties.columns = {{"Величина", ColumnKind::kText, 0.4},
                    {"По методике", ColumnKind::kNumber, 0.14},
                    {"По ASHRAE", ColumnKind::kNumber, 0.14},
                    {"Разница ASHRAE − методика", ColumnKind::kNumber, 0.18},
                    {"Разница, %", ColumnKind::kNumber, 0.14}};
  // Past this point the standard has completed, so its values are printed directly; the method may
  // still have stopped, which turns its own column and both differences into dashes.
  for (std::size_t i = 0; i < kBasisDuties; ++i) {
    const Duty& d = kDuties[i];
    const Fixed4 method = o.state.*d.value, by_standard = standard.state.*d.value;
    duties.rows.push_back(
        {d.name, DutyValue(d, o, sep), DutyText(d, by_standard, sep),
         o.completed() ? Signed(DutyText(d, Fixed4{by_standard.count - method.count}, sep)) : "—",
         o.completed() ? PercentTenths(method, by_standard, sep) : "—"});
  }
  doc.elements.push_back(TableElement(std::move(duties)));
  doc.elements.push_back(Paragraph(
      "Мощности обеих основ в кВт = кДж/ч ÷ 3600; разница в процентах — от значения по методике.",
      TextStyle::kNote));
}

void AddScheme(const Outcome& o, std::size_t index, const ReportInput& in, Document& doc) {
  const char32_t sep = in.separator;
  // The standard beside the method when asked for, on the inputs as read (none where one was not
  // a number).
  const bool beside = o.compare == CompareWithStandard::kYes && o.basis == Basis::kMethod &&
                      o.scheme && (o.completed() || o.inputs);
  doc.elements.push_back(Heading(SchemeHeading(o, in), 1, "scheme-" + SchemeNumber(o)));
  // Here the numbers that follow are the standard's although the method refused the scheme, so
  // this is said in bold before any of them.
  if (o.method_refusal)
    doc.elements.push_back(
        Paragraph("По методике не рассчитывается: " + UserMessage(*o.method_refusal, sep) +
                      " Показан расчёт по ASHRAE.",
                  TextStyle::kStrong));
  if (!o.completed()) {
    // A stopped scheme shows its fault, the explanation and perhaps the standard's result, and
    // then returns: points, duties and diagram would need a finished state.
    doc.elements.push_back(Paragraph("Расчёт остановлен: " + o.FaultMessage(), TextStyle::kStrong));
    // What stopped, in words, and which input to look at.
    doc.elements.push_back(Paragraph(o.FaultExplanation() + "."));
    if (beside) AddStandardBeside(o, in, doc);
    return;
  }
  const CalculationState& s = o.state;
  const Page& page = PageOf(*o.scheme);
  doc.elements.push_back(Heading("Расчётные точки", 2));
  // A null pointer leaves out the three φ rows of the standard, so the table and the note after it
  // depend on the same condition.
  doc.elements.push_back(TableElement(
      PointsTable(s, page, sep, o.compare == CompareWithStandard::kYes ? &o.standard : nullptr)));
  if (o.compare == CompareWithStandard::kYes)
    doc.elements.push_back(Paragraph(StandardMeaning(sep), TextStyle::kNote));
  if (o.texts.variant) doc.elements.push_back(Paragraph(HeaterVariantSentence(s)));

  doc.elements.push_back(Heading("Основные величины", 2));
  Table duties;
  duties.columns = {{"Величина", ColumnKind::kText, 0.7}, {"Значение", ColumnKind::kNumber, 0.3}};
  for (const Duty& d : kDuties) duties.rows.push_back({d.name, DutyValue(d, o, sep)});
  doc.elements.push_back(TableElement(std::move(duties)));
  Element picture;
  picture.kind = Element::Kind::kPicture;
  picture.text = "Схема установки";
  // The drawing depends on the heater variant as well as on the scheme, so it shows the place of
  // mixing that the variant's sentence describes.
  picture.drawing = PictureOf(*o.scheme, s.heater_variant).drawing;
  picture.beside = true;
  doc.elements.push_back(std::move(picture));
  // Whether the typed flow takes up the room's loads, in numbers (the picture stands beside the
  // duties, so this follows it).
  for (const std::string& line : BalanceLines(s, page.season, sep, o.basis))
    doc.elements.push_back(Paragraph(line.substr(line.find_first_not_of(' '))));

  if (beside) AddStandardBeside(o, in, doc);

  doc.elements.push_back(Heading("Проверка правдоподобия", 2));
  // Said outright, so that an empty list of findings reads as a check that was made and not as a
  // section left unfinished.
  if (o.texts.findings.empty()) doc.elements.push_back(Paragraph("Замечаний нет."));
  for (const std::string& finding : o.texts.findings)
    doc.elements.push_back(Paragraph(FindingSentence(finding)));

  Element diagram;
  diagram.kind = Element::Kind::kDiagram;
  // The diagram is stored as an index and not as data. It points into Document::schemes, which
  // BuildReport copies from the input in the same order, so that order must not change afterwards.
  diagram.scheme = index;
  doc.elements.push_back(std::move(diagram));
}

// The method's pages as the program shows them: the grid at full precision under the page's own
// letters, the heater variant and the five result lines, character for character.
void AddAppendix(const ReportInput& in, Document& doc) {
  // With no completed scheme there are no page texts to repeat, so neither the heading nor the
  // note is written.
  bool any = false;
  for (const Outcome& o : in.schemes) any |= o.completed();
  if (!any) return;
  doc.elements.push_back(Heading(
      OnStandardBasis(in) ? "Приложение. Расчёт по ASHRAE" : "Приложение. Расчёт по методике", 1,
      "appendix"));
  doc.elements.push_back(Paragraph(
      "Расчётные точки и результаты в том виде, в каком их показывает программа: все знаки, без "
      "округления.",
      TextStyle::kNote));
  for (const Outcome& o : in.schemes) {
    if (!o.completed()) continue;
    const PageTexts& texts = o.texts;
    doc.elements.push_back(Heading(SchemeHeading(o, in), 2));
    Table grid;
    grid.columns.push_back({"", ColumnKind::kText, 0});
    for (const PagePoint& p : texts.page->points) {
      // The page's letters may carry trailing spaces; they are cut from a copy, and the cells
      // below keep their text untouched.
      std::string letter = p.letter;
      while (!letter.empty() && letter.back() == ' ') letter.pop_back();
      grid.columns.push_back({letter, ColumnKind::kNumber, 0});
    }
    for (std::size_t r = 0; r < kGridRowCount; ++r) {
      // The head is taken as the grid has it, without LatinDegrees, because the appendix repeats
      // the program's own characters.
      std::vector<std::string> row = {kGridRows[r].head};
      // The cells are stored column by column, one column per point, while a Table is built by
      // rows, so the grid is turned here.
      for (const auto& column : texts.cells) row.push_back(column[r]);
      grid.rows.push_back(std::move(row));
    }
    doc.elements.push_back(TableElement(std::move(grid)));
    if (texts.variant)
      doc.elements.push_back(Paragraph(texts.variant->OneLine(), TextStyle::kVerbatim));
    for (std::string_view line : texts.results.InOrder())
      doc.elements.push_back(Paragraph(std::string(line), TextStyle::kVerbatim));
  }
}

void AddSignOff(const ReportInput& in, Document& doc) {
  doc.elements.push_back(Heading("Подписи", 1, "sign-off"));
  Element e;
  e.kind = Element::Kind::kSignOff;
  // The same rule as for "Дата" in the header: the given date, or today's when it is empty.
  const std::string date = in.date.empty() ? Today() : in.date;
  // The first line alone is filled in, with the engineer and the date; the other three are left
  // blank to be completed by hand.
  e.sign_off.signatures = {{"Разработал", in.engineer, date},
                           {"Проверил", "", ""},
                           {"Н. контр.", "", ""},
                           {"Утвердил", "", ""}};
  e.sign_off.organisation = in.organisation;
  doc.elements.push_back(std::move(e));
}

}  // namespace

std::string Rounded(Fixed4 value, int decimals, char32_t separator) {
  // The clamp keeps the divisor above zero: at 5 places unit / scale would be 10000 / 100000 = 0,
  // and RoundedCount would divide by it.
  return RoundedCount(value.count, 10000, std::clamp(decimals, 0, 4), separator);
}

std::string Kilowatts(Fixed4 kilojoules_per_hour, char32_t separator) {
  // 1/10000 kJ/h per count; 3600 kJ/h per kW: a tenth of a kW is 3 600 000 counts.
  return RoundedCount(kilojoules_per_hour.count, 36000000, 1, separator);
}

std::string FindingSentence(const std::string& message) {
  std::string text = message;
  const std::string prefix = "ПРЕДУПРЕЖДЕНИЕ ";
  if (text.starts_with(prefix)) {
    // Drops everything up to the first colon and space, the warning's label included. Without a
    // colon only the prefix goes, so the message itself is not lost.
    const std::size_t colon = text.find(": ");
    text = colon == std::string::npos ? text.substr(prefix.size()) : text.substr(colon + 2);
  }
  // A lower-case Cyrillic first letter made capital: а…п are D0 B0…BF, р…я D1 80…8F, ё D1 91.
  if (text.size() >= 2) {
    // Viewed as unsigned bytes, because plain char may be signed and 0xD0 would then be negative
    // and match none of the tests.
    auto& lead = reinterpret_cast<unsigned char&>(text[0]);
    auto& next = reinterpret_cast<unsigned char&>(text[1]);
    // Both cases of these letters take two bytes, so the change is made in place. а (D0 B0)
    // becomes А (D0 90) by subtracting 0x20.
    if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) {
      next = static_cast<unsigned char>(next - 0x20);
    } else if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {
      // The capitals of р…я lie in the D0 block, so the lead byte changes too: р (D1 80) becomes Р
      // (D0 A0).
      lead = 0xD0;
      next = static_cast<unsigned char>(next + 0x20);
    } else if (lead == 0xD1 && next == 0x91) {
      // ё stands outside the alphabet's run and has its own capital, D0 81.
      lead = 0xD0;
      next = 0x81;
    }
  }
  // A full stop is added only where the message lacks one; an empty message stays empty.
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

Document BuildReport(const ReportInput& input) {
  Document doc;
  doc.separator = input.separator;
  doc.schemes = input.schemes;
  // One stopped scheme marks the whole document; with no schemes at all it stays unmarked.
  for (const Outcome& o : input.schemes) doc.stopped |= !o.completed();
  doc.title = input.title.empty() ? "Расчёт кондиционера" : input.title;
  doc.program = std::string("airwash ") + ProgramVersion();
  doc.footer = doc.program;
  if (!input.title.empty()) doc.footer += " — " + input.title;
  AddHeader(input, doc);
  AddInputs(input, doc);
  AddConventions(input, doc);
  AddComparison(input, doc);
  for (std::size_t i = 0; i < input.schemes.size(); ++i) AddScheme(input.schemes[i], i, input, doc);
  AddAppendix(input, doc);
  // Comes last because it needs the flag set above: a report with a stopped scheme must not offer
  // lines to sign.
  if (!doc.stopped) AddSignOff(input, doc);
  return doc;
}

}  // namespace airwash::report
