// The browser's module: the engine, the page model, the findings and the project file behind a
// small C interface. The page passes UTF-8 texts in and reads one JSON answer per call; the module
// keeps the one calculation state of the page, as the window keeps its own, so a page that a
// calculation does not touch shows what an earlier one left.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <cmath>
#include "calculation.h"
#include "calculation_state.h"
#include "design.h"
#include "fault.h"
#include "fixed4.h"
#include "input_captions.h"
#include "json.h"
#include "outcome.h"
#include "page.h"
#include "plausibility.h"
#include "project_file.h"
#include "readout.h"
#include "relations.h"
#include "report_json.h"
#include "standard_comparison.h"
#include "svg_writer.h"
#include "view.h"

namespace airwash::web {
namespace {

CalculationState g_state;  // the page's calculation state
// The design's texts as the page holds them: the twelve common ones and each period's own.
BasicDesign<std::string> g_design;
std::string g_answer;  // the last answer, read by the page at once

// The last calculation that completed, and the diagram's view of it (diagram/view.h) in the
// page's box; the count of the view's layouts when the page last took its SVG.
std::optional<Outcome> g_shown;
diagram::View g_view;
std::uint64_t g_drawn_layouts = ~std::uint64_t{0};

const char* Answer(const Json& json) {
  g_answer = json.text();
  return g_answer.c_str();
}

// The texts scheme `scheme` is calculated on: its period's (InputsOf, the one rule).
using Texts = BasicDesign<std::string>::Inputs;
Texts TextsOf(Scheme scheme) { return InputsOf(g_design, scheme); }

InputTexts ViewOf(const Texts& texts) {
  InputTexts view;
  for (std::size_t i = 0; i < view.size(); ++i) view[i] = texts[i];
  return view;
}

void WriteQuantities(Json& json, const CalculationState& s, char32_t separator) {
  json.Key("quantities").BeginObject();
  for (const NamedQuantity& q : kQuantities)
    json.Key(q.name).String(FormatFixed4(s.*q.member, separator));
  json.Key("heater_variant").Int(HeaterVariantNumber(s.heater_variant));
  json.EndObject();
}

void WritePageTexts(Json& json, const PageTexts& texts) {
  json.Key("cells").BeginArray();
  for (const auto& column : texts.cells) {
    json.BeginArray();
    for (const std::string& cell : column) json.String(cell);
    json.EndArray();
  }
  json.EndArray();
  json.Key("variant");
  if (texts.variant) {
    json.BeginArray();
    for (const char* line : texts.variant->lines) json.String(line);
    json.EndArray();
  } else {
    json.Null();
  }
  json.Key("results").BeginArray();
  for (std::string_view line : texts.results.InOrder()) json.String(line);
  json.EndArray();
  json.Key("findings").BeginArray();
  for (const std::string& line : texts.findings) json.String(line);
  json.EndArray();
}

std::optional<Scheme> SchemeOf(int number) { return SchemeFromNumber(std::to_string(number)); }

// A text handed by the page with its length in bytes: a NUL in it is a character like any other,
// refused where the window refuses it, never the text's end.
std::string Text(const char* text, int length) {
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// The refusal of a text that is not a number: the window's words, the text quoted by its first
// kQuotedCharacters characters and "…" when longer, so that the page's alert stays short.
constexpr std::size_t kQuotedCharacters = 60;
std::string NotANumber(const std::string& text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts_character && characters++ == kQuotedCharacters) break;
  }
  return UserMessage(NotANumberMessage(end < text.size() ? text.substr(0, end) + "…" : text));
}

// The name of a design's set of texts in the page's answers: "" for the common ones.
const char* SetName(std::optional<Period> period) {
  return !period ? "" : *period == Period::kWarm ? "warm" : "cold";
}

// The refusal of the first of `texts` (a set named `period`) that is not a number, written into
// `json`: {"ok":false, "fault", "refused": input index, "period"}; false when all are numbers.
bool RefuseNotANumber(Json& json, const Texts& texts, std::optional<Period> period,
                      char32_t separator) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!ReadFixed4(texts[i], separator)) {
      json.Key("ok").Bool(false);
      json.Key("fault").String(NotANumber(texts[i]));
      json.Key("refused").Int(static_cast<std::int64_t>(i));
      json.Key("period").String(SetName(period));
      return true;
    }
  }
  return false;
}

// The design's values, or its refusal written into `json` (the common texts first, then each
// period's own).
std::optional<Design> DesignValues(Json& json, char32_t separator) {
  Texts own;
  if (RefuseNotANumber(json, g_design.inputs, std::nullopt, separator)) return std::nullopt;
  for (const Period period : kPeriods) {
    const BasicDesign<std::string>::Overrides& texts = g_design.OverridesOf(period);
    for (std::size_t i = 0; i < own.size(); ++i) own[i] = texts[i].value_or("0");
    if (RefuseNotANumber(json, own, period, separator)) return std::nullopt;
  }
  Design design;
  for (std::size_t i = 0; i < design.inputs.size(); ++i) {
    design.inputs[i] = *ReadFixed4(g_design.inputs[i], separator);
    for (const Period period : kPeriods)
      if (const std::optional<std::string>& text = g_design.OverridesOf(period)[i])
        design.OverridesOf(period)[i] = *ReadFixed4(*text, separator);
  }
  design.DropPlainOverrides();
  return design;
}

CompareWithStandard CompareOf(int on) {
  return on ? CompareWithStandard::kYes : CompareWithStandard::kNo;
}

}  // namespace
}  // namespace airwash::web

using namespace airwash;
using namespace airwash::web;

extern "C" {

// The texts the page is built from: the twelve input rows, the four pages with their letters and
// the period each is designed for, the two periods' names, the heater-variant panels and the
// project file's extension.
EMSCRIPTEN_KEEPALIVE const char* aw_page_model() {
  Json json;
  json.BeginObject();
  json.Key("inputs").BeginArray();
  for (int i = 0; i < kInputCount; ++i) {
    const InputCaption& c = kInputCaptions[i];
    json.BeginObject();
    json.Key("name").String(kInputs[i].name);
    json.Key("caption").String(c.caption);
    json.Key("caption2");
    c.caption2 ? json.String(c.caption2) : json.Null();
    json.Key("greek");
    c.greek ? json.String(c.greek) : json.Null();
    json.Key("symbol").String(c.symbol);
    // As a table names it: "Температура в помещении", "tв", "°С".
    const InputDescription d = DescribeInput(c);
    json.Key("meaning").String(d.meaning);
    json.Key("short_symbol").String(d.symbol);
    json.Key("unit").String(d.unit);
    json.EndObject();
  }
  json.EndArray();
  json.Key("pages").BeginArray();
  for (const Page& page : kPages) {
    json.BeginObject();
    json.Key("scheme").Int(static_cast<int>(page.scheme));
    json.Key("caption").String(page.caption);
    json.Key("print_title").String(page.print_title);
    json.Key("period").String(SetName(PeriodOf(page.scheme)));
    json.Key("points").BeginArray();
    for (const PagePoint& p : page.points) {
      json.BeginObject();
      json.Key("name").String(p.point->name);
      json.Key("letter").String(p.letter);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("rows").BeginArray();
  for (const GridRow& row : kGridRows) json.String(row.head);
  json.EndArray();
  json.Key("periods").BeginArray();
  for (const Period period : kPeriods) {
    json.BeginObject();
    json.Key("key").String(SetName(period));
    json.Key("heading").String(PeriodHeading(period));
    json.Key("in_text").String(PeriodInText(period));
    json.EndObject();
  }
  json.EndArray();
  json.Key("previous_inputs").String(diagram::kPreviousInputs);
  json.Key("extension").String(project::kExtension);
  json.Key("max_file_size").Int(static_cast<std::int64_t>(project::kMaxFileSize));
  json.EndObject();
  return Answer(json);
}

// The drawing (assets/pictures/NAME.svg) of page `scheme` as the window chooses it: on the winter
// recirculation page the heater variant of its last calculation, variant 2's drawing until one
// chose variant 1.
EMSCRIPTEN_KEEPALIVE const char* aw_picture(int scheme_number) {
  const std::optional<Scheme> scheme = SchemeOf(scheme_number);
  g_answer = PictureOf(scheme.value_or(Scheme::kOnceThroughSummer), g_state.heater_variant).drawing;
  return g_answer.c_str();
}

// Sets the common text of input `index` (input order), `length` bytes.
EMSCRIPTEN_KEEPALIVE void aw_set_field(int index, const char* text, int length) {
  if (index >= 0 && index < kInputCount)
    g_design.inputs[static_cast<std::size_t>(index)] = Text(text, length);
}

// Sets the text of input `index` of period `period` (1: warm, 2: cold), `length` bytes; without
// `own` the period takes the common text.
EMSCRIPTEN_KEEPALIVE void aw_set_period_field(int period, int index, int own, const char* text,
                                              int length) {
  if ((period != 1 && period != 2) || index < 0 || index >= kInputCount) return;
  std::optional<std::string>& value = g_design.OverridesOf(
      period == 1 ? Period::kWarm : Period::kCold)[static_cast<std::size_t>(index)];
  if (own)
    value = Text(text, length);
  else
    value.reset();
}

// A text as a value of an input: {"ok":true, "text": the value as the fields show it} or
// {"ok":false, "fault"} in the words a calculation refuses it with.
EMSCRIPTEN_KEEPALIVE const char* aw_value(const char* text, int length, int separator_code) {
  const char32_t separator = static_cast<char32_t>(separator_code);
  const std::string t = Text(text, length);
  Json json;
  json.BeginObject();
  const std::optional<Fixed4> value = ReadFixed4(t, separator);
  json.Key("ok").Bool(value.has_value());
  if (value)
    json.Key("text").String(FormatFixed4(*value, separator));
  else
    json.Key("fault").String(NotANumber(t));
  json.EndObject();
  return Answer(json);
}

// One calculation of the scheme numbered `scheme` from its period's texts, on the page's state, as
// the calculate command does it, with the standard beside the method when `compare` (the option "по
// ASHRAE": its findings among the findings): {"ok":true, cells, variant, results, findings,
// quantities} or {"ok":false, "fault": message for the user, "explanation": what stopped and
// which input to look at, in Russian, "refused": input index or -1, quantities}.
EMSCRIPTEN_KEEPALIVE const char* aw_calculate(int scheme_number, int separator_code, int compare) {
  const char32_t separator = static_cast<char32_t>(separator_code);
  Json json;
  json.BeginObject();
  const std::optional<Scheme> scheme = SchemeOf(scheme_number);
  if (!scheme) {
    json.Key("ok").Bool(false).Key("fault").String("unknown scheme").Key("refused").Int(-1);
    json.EndObject();
    return Answer(json);
  }
  const Texts texts = TextsOf(*scheme);
  Outcome outcome = CalculateOutcome(InputsFromTexts(ViewOf(texts)), scheme, separator, g_state,
                                     CompareOf(compare));
  g_state = outcome.state;
  json.Key("ok").Bool(outcome.completed());
  if (outcome.completed()) {
    WritePageTexts(json, outcome.texts);
    g_shown = std::move(outcome);
    g_view.ShowCalculation(*g_shown);
  } else {
    g_view.MarkPreviousInputs(true);
    const int refused = outcome.refused_input.value_or(-1);
    const bool not_a_number =
        refused >= 0 && !ReadFixed4(texts[static_cast<std::size_t>(refused)], separator);
    json.Key("fault").String(not_a_number ? NotANumber(texts[static_cast<std::size_t>(refused)])
                                          : outcome.FaultMessage());
    json.Key("explanation").String(outcome.FaultExplanation());
    json.Key("refused").Int(refused);
  }
  WriteQuantities(json, g_state, separator);
  json.EndObject();
  return Answer(json);
}

// The option "по ASHRAE" switched on or off: the last completed calculation shown again, with the
// standard beside the method or without it, from the state it left (nothing calculated again):
// {"ok":true, scheme, cells, variant, results, findings}, or {"ok":false} before any completed.
EMSCRIPTEN_KEEPALIVE const char* aw_compare(int compare) {
  Json json;
  json.BeginObject();
  json.Key("ok").Bool(g_shown.has_value());
  if (g_shown) {
    Outcome again =
        CompletedOutcome(g_shown->state, *g_shown->scheme, g_shown->separator, CompareOf(compare));
    // The inputs as read go along: the diagram calculates the standard's process from them.
    again.inputs = g_shown->inputs;
    g_shown = std::move(again);
    g_view.ShowSameCalculation(*g_shown);
    json.Key("scheme").Int(static_cast<int>(*g_shown->scheme));
    WritePageTexts(json, g_shown->texts);
  }
  json.EndObject();
  return Answer(json);
}

// The diagram's view in the page's box. Each call answers the view as it stands, in the box's
// CSS pixels: {svg: whether the drawing changed (aw_view_svg gives it), width, height (the
// canvas), factor, left, top (where the canvas stands in the box: left + x · factor), fitted,
// previous (the previous inputs' diagram), calculated, mark: [x, y] or null, plot: [x, y, w, h]
// and points: [[x, y]] in the box's pixels, view: [d_min, y_min, scale] of the chart shown}.
static const char* ViewAnswer() {
  const diagram::IdDiagram& d = g_view.Diagram();
  Json json;
  json.BeginObject();
  json.Key("svg").Bool(g_view.layouts() != g_drawn_layouts);
  json.Key("width").Int(d.size().width);
  json.Key("height").Int(d.size().height);
  json.Key("factor").Number(g_view.factor());
  json.Key("left").Number(g_view.offset().x);
  json.Key("top").Number(g_view.offset().y);
  json.Key("fitted").Bool(g_view.IsFitted());
  json.Key("previous").Bool(g_view.ShowsPreviousInputs());
  json.Key("calculated").Bool(g_view.HasCalculation());
  const diagram::Point top_left = g_view.ToRoom(d.plot().top_left());
  const diagram::Point bottom_right = g_view.ToRoom(d.plot().bottom_right());
  json.Key("plot")
      .BeginArray()
      .Number(top_left.x)
      .Number(top_left.y)
      .Number(bottom_right.x - top_left.x)
      .Number(bottom_right.y - top_left.y)
      .EndArray();
  const diagram::IdTransform& t = d.transform();
  json.Key("view").BeginArray().Number(t.d_min()).Number(t.y_min()).Number(t.scale()).EndArray();
  json.Key("points").BeginArray();
  for (const diagram::ChartPoint& c : d.points()) {
    const diagram::Point p = g_view.PixelOfPoint(c);
    json.BeginArray().Number(p.x).Number(p.y).EndArray();
  }
  json.EndArray();
  json.Key("mark");
  if (const std::optional<diagram::AirState> mark = g_view.Mark()) {
    const diagram::Point m = g_view.PixelOf(*mark);
    json.BeginArray().Number(m.x).Number(m.y).EndArray();
  } else {
    json.Null();
  }
  json.EndObject();
  return Answer(json);
}

// The grid alone with the page's separator, before any calculation.
EMSCRIPTEN_KEEPALIVE const char* aw_view_start(int separator_code) {
  if (!g_view.HasCalculation()) g_view.ShowNoCalculation(static_cast<char32_t>(separator_code));
  return ViewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char* aw_view_room(double width, double height) {
  g_view.SetRoom(width, height);
  return ViewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char* aw_view_fit() {
  g_view.Fit();
  return ViewAnswer();
}

// Zooms by `steps` wheel notches or key presses (out where negative) about the box's pixel x, y;
// with `centre` about the middle of the plot.
EMSCRIPTEN_KEEPALIVE const char* aw_view_zoom(double steps, int centre, double x, double y) {
  const double factor = std::pow(diagram::View::kZoomStep, steps);
  if (centre)
    g_view.ZoomAboutCentre(factor);
  else
    g_view.Zoom(factor, {x, y});
  return ViewAnswer();
}

// Zooms by `factor` (two fingers' pinch) about the box's pixel x, y.
EMSCRIPTEN_KEEPALIVE const char* aw_view_pinch(double factor, double x, double y) {
  if (factor > 0 && std::isfinite(factor)) g_view.Zoom(factor, {x, y});
  return ViewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char* aw_view_pan(double dx, double dy) {
  g_view.Pan({dx, dy});
  return ViewAnswer();
}

// Moves the keyboard's reading mark by dx, dy arrow key presses, with `fine` (Shift) by a pixel
// of the box each.
EMSCRIPTEN_KEEPALIVE const char* aw_view_mark(int dx, int dy, int fine) {
  const double step = fine ? 1 : diagram::View::kMarkStep;
  g_view.MoveMark({dx * step, dy * step});
  return ViewAnswer();
}

// The option "линии по соотношениям методики": the grid's lines from the method's relations at
// 101325 Pa (`on`) or the standard's at P_bar; the view is fitted again when it changes.
EMSCRIPTEN_KEEPALIVE const char* aw_view_method_lines(int on) {
  g_view.SetMethodLines(on != 0);
  return ViewAnswer();
}

// The diagram as shown, as SVG for the page, which loads the shipped face. Its curves are drawn
// within a twentieth of a pixel of every computed point, not through each of them: a quarter of
// the text to write, parse and lay out.
constexpr double kScreenTolerance = 0.05;

EMSCRIPTEN_KEEPALIVE const char* aw_view_svg() {
  g_answer =
      diagram::DiagramSvg(g_view.Diagram(), diagram::Glyphs::kByTheShippedFace, kScreenTolerance);
  g_drawn_layouts = g_view.layouts();
  return g_answer.c_str();
}

// The diagram as shown, with the points' table, the results and the findings where the box shows
// the key alone (diagram/view.h), as an SVG file that shows alike in any viewer, with or without
// the shipped face (the page's own copy leaves the characters to the face it loads).
EMSCRIPTEN_KEEPALIVE const char* aw_diagram_file() {
  g_answer = diagram::DiagramSvg(g_view.FileDiagram());
  return g_answer.c_str();
}

// The read-out under a pointer at the box's pixel x, y (`pointer` 0: the mark's), in the diagram
// window's words (diagram/readout.h): {text, near: the pixel of the point within reach, or null}.
EMSCRIPTEN_KEEPALIVE const char* aw_readout(int pointer, double x, double y) {
  std::optional<diagram::Point> at;
  if (pointer) at = diagram::Point{x, y};
  Json json;
  json.BeginObject();
  json.Key("text").String(g_view.Readout(at));
  if (!at)
    if (const std::optional<diagram::AirState> mark = g_view.Mark()) at = g_view.PixelOf(*mark);
  json.Key("near");
  const diagram::ChartPoint* near = at ? g_view.PointNear(*at) : nullptr;
  if (near) {
    const diagram::Point p = g_view.PixelOfPoint(*near);
    json.BeginArray().Number(p.x).Number(p.y).EndArray();
  } else {
    json.Null();
  }
  json.EndObject();
  return Answer(json);
}

// One row as the batch calculates it: from an all-zero state, its period's texts with '.', the
// status "ok" or the fault's message, the state as the calculation left it and the findings'
// codes. With `standard_basis` the row is calculated by the standard at P_bar (the tool's --basis
// standard); with `compare` (the tool's --ashrae, on the method's basis) "ashrae" holds each point
// of the scheme's page by its name with its φ by the standard at P_bar, or null where the
// standard does not reach.
EMSCRIPTEN_KEEPALIVE const char* aw_batch_row(int scheme_number, int standard_basis, int compare) {
  CalculationState s;
  Json json;
  json.BeginObject();
  const std::optional<Scheme> scheme = SchemeOf(scheme_number);
  const CompareWithStandard comparison =
      CompareOf(compare && !standard_basis);  // the standard's own φ need no comparison
  std::string status = "ok";
  std::string warnings;
  bool completed = false;
  if (!scheme) {
    status = "unknown scheme";
  } else if (standard_basis) {
    std::optional<Fault> fault;
    try {
      StoreInputs(s, ViewOf(TextsOf(*scheme)), '.');
      fault = CalculateStandardStored(s, *scheme);
    } catch (const Fault& refused) {
      fault = refused;
    }
    completed = !fault;
    if (fault) status = fault->Message('.');
  } else if (const std::optional<Fault> fault =
                 CalculateChecked(s, *scheme, ViewOf(TextsOf(*scheme)), '.')) {
    status = fault->Message('.');
  } else {
    completed = true;
  }
  if (completed) warnings = WarningCodes(CheckPlausibility(s, *scheme, comparison));
  json.Key("status").String(status);
  json.Key("warnings").String(warnings);
  WriteQuantities(json, s, '.');
  if (comparison == CompareWithStandard::kYes && completed) {
    json.Key("ashrae").BeginObject();
    for (const PagePoint& p : PageOf(*scheme).points) {
      const StandardHumidity h = StandardHumidityAt(s, *p.point);
      json.Key(p.point->name);
      h.phi ? json.String(FormatStandardValue(h.phi, '.')) : json.Null();
    }
    json.EndObject();
  }
  json.EndObject();
  return Answer(json);
}

// Whether a file of `size` bytes named `file_name` (`name_length` bytes) can be a project, asked
// before the page copies it into the module: {"ok":true} or {"ok":false, "message"} in the
// reader's words (an empty file, one too large).
EMSCRIPTEN_KEEPALIVE const char* aw_project_check(double size, const char* file_name,
                                                  int name_length) {
  const std::size_t bytes =
      size >= 0 && size < 1e15 ? static_cast<std::size_t>(size) : project::kMaxFileSize + 1;
  const Status s = project::CheckProjectSize(bytes, Text(file_name, name_length));
  Json json;
  json.BeginObject();
  json.Key("ok").Bool(s.ok());
  if (!s.ok()) json.Key("message").String(s.message());
  json.EndObject();
  return Answer(json);
}

// Reads a project file's `size` bytes, as read from the disk: {"ok":true, title, engineer,
// organisation, scheme (0: none), inputs (the common values) as texts with the separator, warm
// and cold: each period's own values as texts, null where it takes the common one} or
// {"ok":false, "message": "FILE:LINE: ..."}.
EMSCRIPTEN_KEEPALIVE const char* aw_project_read(const char* bytes, int size, const char* file_name,
                                                 int name_length, int separator_code) {
  const char32_t separator = static_cast<char32_t>(separator_code);
  project::Project p;
  Json json;
  json.BeginObject();
  const Status s =
      project::ParseProject(std::string_view(bytes, static_cast<std::size_t>(std::max(size, 0))),
                            Text(file_name, name_length), p);
  if (!s.ok()) {
    json.Key("ok").Bool(false);
    json.Key("message").String(s.message());
  } else {
    json.Key("ok").Bool(true);
    json.Key("title").String(p.title);
    json.Key("engineer").String(p.engineer);
    json.Key("organisation").String(p.organisation);
    json.Key("scheme").Int(p.scheme ? static_cast<int>(*p.scheme) : 0);
    json.Key("inputs").BeginArray();
    for (const Fixed4 value : p.inputs) json.String(FormatFixed4(value, separator));
    json.EndArray();
    for (const Period period : kPeriods) {
      json.Key(SetName(period)).BeginArray();
      for (const std::optional<Fixed4>& own : p.OverridesOf(period))
        own ? json.String(FormatFixed4(*own, separator)) : json.Null();
      json.EndArray();
    }
  }
  json.EndObject();
  return Answer(json);
}

// The project file of the design as it stands (its common texts and each period's own), the page
// numbered `scheme` and the properties (each handed with its length), to be saved as `file_name`:
// {"ok":true, "text"}; {"ok":false, "fault", "refused", "period"} when a text is not a number
// ("period": "" for a common one, "warm", "cold"); {"ok":false, "fault", "refused": -1} when the
// reader would refuse the file (larger than its limit). A period's value equal to the common one
// is not written.
EMSCRIPTEN_KEEPALIVE const char* aw_project_write(const char* title, int title_length,
                                                  const char* engineer, int engineer_length,
                                                  const char* organisation, int organisation_length,
                                                  int scheme_number, int separator_code,
                                                  const char* file_name, int name_length) {
  const char32_t separator = static_cast<char32_t>(separator_code);
  Json json;
  json.BeginObject();
  const std::optional<Design> design = DesignValues(json, separator);
  if (!design) {
    json.EndObject();
    return Answer(json);
  }
  project::Project p;
  static_cast<Design&>(p) = *design;
  p.title = Text(title, title_length);
  p.engineer = Text(engineer, engineer_length);
  p.organisation = Text(organisation, organisation_length);
  p.scheme = SchemeOf(scheme_number);
  std::string text;
  const Status s = project::FormatProjectChecked(p, Text(file_name, name_length), text);
  json.Key("ok").Bool(s.ok());
  if (s.ok()) {
    json.Key("text").String(text);
  } else {
    json.Key("fault").String(s.message());
    json.Key("refused").Int(-1);
  }
  json.EndObject();
  return Answer(json);
}

// The design report of the design as it stands, as the report model (report_json.h): the schemes
// chosen (`choice` 0: the page numbered `scheme`, 1: the two of its season, 2: all four), each
// calculated from a fresh state on its period's texts; the project's properties and its file's
// name (each handed with its length) and whether the design differs from the file; with `compare`
// (the option "по ASHRAE") each point's φ by the standard and its finding. {"ok":false, "fault",
// "refused", "period"} when a text the report needs is not a number.
EMSCRIPTEN_KEEPALIVE const char* aw_report(const char* title, int title_length,
                                           const char* engineer, int engineer_length,
                                           const char* organisation, int organisation_length,
                                           const char* file_name, int name_length, int changed,
                                           int scheme_number, int choice, int separator_code,
                                           int compare) {
  const char32_t separator = static_cast<char32_t>(separator_code);
  Json json;
  json.BeginObject();
  const Page& selected = PageOf(SchemeOf(scheme_number).value_or(Scheme::kOnceThroughSummer));
  std::vector<Scheme> chosen;
  for (const Page& page : kPages)
    if (choice == 2 || (choice == 1 && page.season == selected.season) ||
        page.scheme == selected.scheme)
      chosen.push_back(page.scheme);
  // The inputs shown are the selected page's period's (a chosen scheme's); each scheme is
  // calculated on its own period's.
  for (const Scheme scheme : chosen) {
    if (RefuseNotANumber(json, TextsOf(scheme), PeriodOf(scheme), separator)) {
      json.EndObject();
      return Answer(json);
    }
  }
  report::ReportInput input;
  const Texts shown = TextsOf(selected.scheme);
  for (std::size_t i = 0; i < shown.size(); ++i) input.inputs[i] = *ReadFixed4(shown[i], separator);
  for (const Scheme scheme : chosen)
    input.schemes.push_back(CalculateOutcome(InputsFromTexts(ViewOf(TextsOf(scheme))), scheme,
                                             separator, {}, CompareOf(compare)));
  input.title = Text(title, title_length);
  input.engineer = Text(engineer, engineer_length);
  input.organisation = Text(organisation, organisation_length);
  input.file_name = Text(file_name, name_length);
  input.changed_since_saved = changed != 0;
  input.separator = separator;
  json.Key("ok").Bool(true);
  WriteReport(json, report::BuildReport(input));
  json.EndObject();
  return Answer(json);
}

}  // extern "C"
