// The diagram's titles and legend: the points' table, the key of the lines, the note on the
// saturation curve, the result lines and the findings, under the plot or beside it.
#include <algorithm>
#include <cmath>
#include <utility>

#include "id_diagram.h"
#include "layout.h"
#include "relations.h"

namespace airwash::diagram {

using namespace layout;

namespace {

const char* const kTableHeads[] = {"точка", "t, °C", "φ, %", "I, кДж/кг", "d, г/кг"};
constexpr const char* kKeyRayCaption = "луч процесса в помещении через В";
constexpr const char* kKeyHumidityCaption = "φ = 100 %;  тонкие зелёные линии — φ = 10…90 %";
// A row of the table and of the key, a line of the results.
constexpr double kRow = 21, kResultRow = 20;
// A key row's sample and the gap after it; a further line of a caption wrapped in a compact
// diagram.
constexpr double kKeySampleWidth = 50, kKeyLine = 16;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string IdDiagram::StandardProcessCaption() const {
  return "процесс по ASHRAE при Pбар = " + Fixed(s_.P_bar, options_.separator) +
         " Па, точки — кружки";
}

std::string IdDiagram::ComparedCurveCaption() const {
  if (!options_.method_lines) return "φ = 100 % по соотношениям методики, при 101325 Па";
  return "φ = 100 % по ASHRAE (Hyland–Wexler), при " + Fixed(s_.P_bar, options_.separator) + " Па";
}

void IdDiagram::ReadTitles(const PageTexts& page) {
  const char32_t sep = options_.separator;
  title_ = std::string("I-d диаграмма: ") + page.page->caption;
  // A report states the heater arrangement in its own words above the diagram.
  if (page.variant && options_.values_in_legend) variant_ = page.variant->OneLine();
  if (!options_.method_lines) {
    subtitle_ = "Линии диаграммы построены по формулам Хайланда — Векслера при Pбар = " +
                Fixed(s_.P_bar, sep) + " Па;  kбар = " + Fixed(s_.k_bar, sep);
  } else {
    subtitle_ = "Линии диаграммы построены при " + Fixed(StandardPressure::kValue, sep) +
                " Па по соотношениям расчёта;  Pбар = " + Fixed(s_.P_bar, sep) +
                " Па,  kбар = " + Fixed(s_.k_bar, sep);
  }
}

void IdDiagram::ReadPage(const PageTexts& page) {
  const char32_t sep = options_.separator;
  // The saturation curve's lowest branch has its minimum at −17.05 °C and rises below it; the
  // method's lines follow it there, as the points' humidities do, and say so.
  if (options_.method_lines && transform_.y_min() < kDryAirHeat * -17.05) {
    const std::string t = "−17" + EncodeSeparator(sep) + "05 °C";
    note_ = "Ниже " + t +
            " кривые φ следуют принятой аппроксимации давления насыщения: её нижняя ветвь имеет "
            "минимум 192 Па при " +
            t + " и ниже снова растёт.";
  }
  if (!options_.values_in_legend) return;
  for (std::string_view line : page.results.InOrder()) result_lines_.push_back(Trimmed(line));
  for (const std::string& finding : page.findings) warning_lines_.push_back(finding);
}

std::vector<LineKind> IdDiagram::KindsInUse() const {
  std::vector<LineKind> kinds;
  for (LineKind kind : {LineKind::kMixing, LineKind::kHeating, LineKind::kSprayChamber,
                        LineKind::kDuctWarming, LineKind::kRoom, LineKind::kUnheatedMixing}) {
    for (const ProcessLine& l : lines_)
      if (l.kind == kind) {
        kinds.push_back(kind);
        break;
      }
  }
  return kinds;
}

void IdDiagram::BuildLegend() {
  LayOutLegendColumns(kTitleLeft);
  if (options_.legend_beside)
    PlaceLegendBeside();
  else
    PlaceLegendUnder();
  WriteLegend();
}

void IdDiagram::PlaceLegendUnder() {
  legend_top_ = key_top_ = transform_.plot().bottom() + kAxisBand;
  if (options_.compact) {
    // The table, the key, the note and the results one under another, wrapped at the canvas's
    // width.
    note_width_ = options_.width - kTitleLeft - kPlotRightMargin;
    StackLegend();
  } else {
    // The table and the key side by side under the plot, the note and the results under them.
    key_left_ =
        options_.values_in_legend ? std::max(columns_[0] + 560, columns_[4] + 90) : columns_[0];
    notes_top_ = legend_top_ + std::max(kRow * TableRows(), KeyHeight()) + 14;
  }
  const double y = notes_top_ + NoteHeight() + ResultsHeight();
  size_ = {CanvasWidth(), static_cast<int>(std::ceil(y))};
}

void IdDiagram::PlaceLegendBeside() {
  // The table, the key, the note and the results one under another, right of the plot.
  const Rect& plot = transform_.plot();
  LayOutLegendColumns(plot.right() + kLegendGap);
  note_width_ = StackedLegendWidth();
  legend_top_ = plot.top;
  StackLegend();
  const double y = std::max(notes_top_ + NoteHeight() + ResultsHeight(), plot.bottom() + kAxisBand);
  size_ = {CanvasWidth(), static_cast<int>(std::ceil(y))};
}

void IdDiagram::StackLegend() {
  key_left_ = columns_[0];
  key_top_ = legend_top_ + (options_.values_in_legend ? kRow * TableRows() + 14 : 0);
  notes_top_ = key_top_ + KeyHeight() + 14;
}

std::vector<std::string> IdDiagram::KeyCaptions() const {
  std::vector<std::string> captions;
  for (LineKind kind : KindsInUse()) captions.push_back(LineCaption(kind));
  captions.push_back(kKeyRayCaption);
  captions.push_back(kKeyHumidityCaption);
  if (compares_) captions.push_back(ComparedCurveCaption());
  if (!standard_lines_.empty()) captions.push_back(StandardProcessCaption());
  return captions;
}

std::vector<std::string> IdDiagram::KeyLines(const std::string& caption) const {
  if (!options_.compact) return {caption};
  return WrapText(caption, fonts::kText,
                  options_.width - kTitleLeft - kKeySampleWidth - kPlotRightMargin);
}

double IdDiagram::KeyHeight() const {
  double height = 0;
  for (const std::string& caption : KeyCaptions())
    height += kRow + kKeyLine * static_cast<double>(KeyLines(caption).size() - 1);
  return height;
}

double IdDiagram::NoteHeight() const {
  if (note_.empty()) return 0;
  if (note_width_ <= 0) return 26;
  return static_cast<double>(WrapText(note_, fonts::kNote, note_width_).size()) *
             LineHeight(fonts::kNote) +
         10;
}

std::vector<std::string> IdDiagram::Wrapped(const std::string& line) const {
  if (note_width_ <= 0) return {line};
  return WrapText(line, fonts::kText, note_width_);
}

double IdDiagram::ResultsHeight() const {
  std::size_t rows = 0;
  for (const auto* lines : {&result_lines_, &warning_lines_})
    for (const std::string& line : *lines) rows += Wrapped(line).size();
  return kResultRow * static_cast<double>(rows) + 16;
}

double IdDiagram::TableRows() const {
  return options_.values_in_legend ? static_cast<double>(points_.size()) + 1 : 0;
}

double IdDiagram::KeyWidth() const {
  double width = 0;
  for (const std::string& caption : KeyCaptions())
    for (const std::string& line : KeyLines(caption))
      width = std::max(width, kKeySampleWidth + TextWidth(line, fonts::kText));
  return width;
}

double IdDiagram::StackedLegendWidth() const {
  double width = options_.values_in_legend ? columns_[4] - columns_[0] : 0;
  // The result lines and the findings wrap at the table's or the key's width: a finding runs to
  // a couple of hundred characters.
  return std::max(width, KeyWidth());
}

Rect IdDiagram::PlotRoom(double width, double height, bool legend_beside) const {
  const Rect& plot = transform_.plot();
  double right = kPlotRightMargin, below = size_.height - plot.bottom();
  if (legend_beside) right = kLegendGap + StackedLegendWidth() + kPlotRightMargin;
  if (legend_beside) below = kAxisBand;
  return Rect{plot.left, plot.top, width - plot.left - right, height - plot.top - below};
}

void IdDiagram::LayOutLegendColumns(double left) {
  // The points' table: the letters' column, then t, φ, I and d right-aligned, each at least as
  // wide as its longest number.
  const double least_widths[] = {150, 100, 100, 120};
  columns_[0] = left;
  for (int k = 0; k < 4; ++k) {
    double widest = TextWidth(kTableHeads[k + 1], fonts::kHead);
    for (const ChartPoint& c : points_) {
      const Fixed4 values[] = {c.t, c.phi, c.I, c.d};
      widest = std::max(widest, TextWidth(Fixed(values[k], options_.separator), fonts::kText));
    }
    columns_[k + 1] = columns_[k] + std::max(least_widths[k], widest + (k == 0 ? 60 : 20));
  }
}

double IdDiagram::LegendRight() const {
  double right = options_.values_in_legend ? columns_[4] : columns_[0];
  right = std::max(right, key_left_ + KeyWidth());
  if (note_width_ <= 0)
    for (const auto* lines : {&result_lines_, &warning_lines_})
      for (const std::string& line : *lines)
        right = std::max(right, columns_[0] + TextWidth(line, fonts::kText));
  if (note_width_ <= 0 && !note_.empty())
    right = std::max(right, columns_[0] + TextWidth(note_, fonts::kNote));
  return right;
}

double IdDiagram::LeastCanvasWidth() const {
  return calculated_ ? LegendRight() + kPlotRightMargin : 0;
}

int IdDiagram::CanvasWidth() const {
  // The plot's width, or more where the legend's texts need it; a compact diagram the width its
  // titles are wrapped at.
  const double right = calculated_ ? LegendRight() : 0;
  const int width =
      static_cast<int>(std::ceil(std::max(transform_.plot().right(), right) + kPlotRightMargin));
  return options_.compact ? std::max(width, options_.width) : width;
}

// The points' values, as the page shows them.
void IdDiagram::WriteTable() {
  const char32_t sep = options_.separator;
  auto text = [this](std::string t, const Font& font, Color color, Point at, int align) {
    legend_.push_back(MakeText(std::move(t), font, color, at, align));
  };
  const auto& columns = columns_;
  for (int k = 0; k < 5; ++k)
    text(kTableHeads[k], fonts::kHead, colors::kInk, {columns[k], legend_top_},
         (k == 0 ? kAlignLeft : kAlignRight) | kAlignTop);
  double row = legend_top_ + kRow;
  for (const ChartPoint& c : points_) {
    const Color color = c.flagged ? colors::kWarning : colors::kInk;
    text(c.point->letter, fonts::kHead, color, {columns[0] + 14, row}, kAlignLeft | kAlignTop);
    const Fixed4 values[] = {c.t, c.phi, c.I, c.d};
    for (int k = 0; k < 4; ++k)
      text(Fixed(values[k], sep), fonts::kText, color, {columns[k + 1], row},
           kAlignRight | kAlignTop);
    row += kRow;
  }
}

void IdDiagram::WriteLegend() {
  const double left = columns_[0];
  auto text = [this](std::string t, const Font& font, Color color, Point at, int align) {
    legend_.push_back(MakeText(std::move(t), font, color, at, align));
  };

  // The points' values, as the page shows them.
  if (options_.values_in_legend) WriteTable();

  // The key of the line styles.
  double key = key_top_;
  auto key_row = [&](const Stroke& stroke, const std::string& caption) {
    key_samples_.push_back({{key_left_, key + 9}, {key_left_ + 40, key + 9}, stroke});
    double y = key + 9;
    for (std::string& line : KeyLines(caption)) {
      text(std::move(line), fonts::kText, colors::kInk, {key_left_ + kKeySampleWidth, y},
           kAlignLeft);
      y += kKeyLine;
    }
    key += kRow + (y - key - 9 - kKeyLine);
  };
  for (LineKind kind : KindsInUse()) key_row(KeyStroke(kind), LineCaption(kind));
  key_row(RayStroke(), kKeyRayCaption);
  Stroke saturation = SaturationStroke();
  saturation.cap = Cap::kSquare, saturation.join = Join::kBevel;
  key_row(saturation, kKeyHumidityCaption);
  if (compares_) key_row(StandardSaturationStroke(), ComparedCurveCaption());
  if (!standard_lines_.empty()) key_row(StandardProcessStroke(), StandardProcessCaption());

  double notes = notes_top_;
  if (!note_.empty()) {
    if (note_width_ > 0) {
      double y = notes;
      for (std::string& line : WrapText(note_, fonts::kNote, note_width_)) {
        text(std::move(line), fonts::kNote, colors::kSaturation, {left, y}, kAlignLeft | kAlignTop);
        y += LineHeight(fonts::kNote);
      }
    } else {
      text(note_, fonts::kNote, colors::kSaturation, {left, notes}, kAlignLeft | kAlignTop);
    }
    notes += NoteHeight();
  }
  for (const auto& [lines, color] :
       {std::pair{&result_lines_, colors::kResults}, std::pair{&warning_lines_, colors::kWarning}})
    for (const std::string& line : *lines)
      for (std::string& row : Wrapped(line)) {
        text(std::move(row), fonts::kText, color, {left, notes}, kAlignLeft | kAlignTop);
        notes += kResultRow;
      }
}

// The title, the heater variant and the subtitle on their baselines, with the note that the
// diagram belongs to the previous inputs beside the title; a compact diagram wraps them at its
// width and puts that note under them.
std::vector<Text> IdDiagram::LayOutTitles() const {
  std::vector<Text> titles;
  const bool stale = !options_.stale_note.empty();
  if (!options_.compact) {
    titles.push_back(
        MakeText(title_, fonts::kTitle, colors::kInk, {kTitleLeft, 32}, kAlignBaseline));
    double y = 54;
    if (!variant_.empty()) {
      titles.push_back(
          MakeText(variant_, fonts::kVariant, colors::kInk, {kTitleLeft, y}, kAlignBaseline));
      y += 22;
    }
    titles.push_back(
        MakeText(subtitle_, fonts::kText, colors::kInk, {kTitleLeft, y}, kAlignBaseline));
    if (stale) {
      const double left = kTitleLeft + titles.front().box.width + 24;
      titles.push_back(MakeText(options_.stale_note, fonts::kHead, colors::kWarning, {left, 32},
                                kAlignBaseline));
    }
    return titles;
  }
  const double width = options_.width - kTitleLeft - kPlotRightMargin;
  double y = 32;
  auto lines = [&](const std::string& text, const Font& font, Color color, double step) {
    for (std::string& line : WrapText(text, font, width)) {
      titles.push_back(MakeText(std::move(line), font, color, {kTitleLeft, y}, kAlignBaseline));
      y += step;
    }
  };
  lines(title_, fonts::kTitle, colors::kInk, 24);
  y -= 2;
  if (!variant_.empty()) lines(variant_, fonts::kVariant, colors::kInk, 20);
  lines(subtitle_, fonts::kText, colors::kInk, 18);
  if (stale) lines(options_.stale_note, fonts::kHead, colors::kWarning, 18);
  return titles;
}

double IdDiagram::PlotTop() const {
  if (!options_.compact) return kPlotTop;
  // As far under the last title's baseline as the subtitle's stands above the plot's top.
  return LayOutTitles().back().at.y + (kPlotTop - 54);
}

void IdDiagram::BuildTitles() {
  titles_ = LayOutTitles();
  if (!options_.compact && !options_.stale_note.empty()) {
    const double right = titles_.back().at.x + titles_.back().box.width + kPlotRightMargin;
    size_.width = std::max(size_.width, static_cast<int>(std::ceil(right)));
  }
}

}  // namespace airwash::diagram
