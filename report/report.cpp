#include "report.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "diagram_painter.h"
#include "id_diagram.h"
#include "input_captions.h"
#include "page.h"
#include "user_file.h"

namespace airwash::report {
namespace {

// Device units of the PDF: fine enough that rounding to them never shows.
constexpr double kDpi = 600;
double Mm(double mm) { return mm * kDpi / 25.4; }

// A4 portrait with a binding margin on the left; page numbers sit in the bottom margin.
constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
constexpr double kLeftMm = 20, kRightMm = 15, kTopMm = 15, kBottomMm = 18;

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QFont Font(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

constexpr double kBodyPoints = 9, kTablePoints = 8.5, kSmallestPoints = 6;
// A diagram made lower to fill a page keeps at least this share of its plot's height.
constexpr double kLeastPlotShare = 0.5;
const QColor kHeadingColour(128, 0, 0);  // maroon, as the window's headings
const QColor kRuleColour(150, 150, 150);
const QColor kHeaderFill(232, 232, 232);

// A piece of the report laid out to the content width: its height and how it paints itself with
// its top left corner at the origin.
struct Block {
  double height = 0;
  std::function<void(QPainter&)> paint;
  bool section = false;         // starts a section: on a new page when this one is half full
  bool keep_with_next = false;  // a heading stays on the page of what it heads
  // A drawing that may be made lower, down to least_height, to fill the rest of a page; it is
  // then painted by `paint_in` into the height it is given.
  double least_height = 0;
  std::function<void(QPainter&, double height)> paint_in = nullptr;
  bool closing = false;  // part of the sign-off, which a drawing before it shrinks to make room for
};
using Blocks = std::vector<Block>;

// Lays blocks out for one paint device, whose fonts and resolution it measures with.
class Composer {
 public:
  Composer(QPaintDevice& device, double width) : device_(device), width_(width) {}
  // The same device, a narrower column.
  Composer(const Composer& wide, double width) : device_(wide.device_), width_(width) {}

  double width() const { return width_; }

  // A paragraph. A text that fits on one line at a smaller size (down to kSmallestPoints) is set
  // smaller rather than broken, so that a line of the page stays one line; anything longer wraps.
  Block Paragraph(const QString& text, QFont font, double space_after = Mm(1.2),
                  const QColor& colour = Qt::black) const {
    FitOnOneLine(text, font, width_);
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    const double w = width_;
    const double h =
        QFontMetricsF(font, &device_).boundingRect(QRectF(0, 0, w, 1e9), flags, text).height();
    return {h + space_after, [=](QPainter& p) {
              p.setFont(font);
              p.setPen(colour);
              p.drawText(QRectF(0, 0, w, h), flags, text);
            }};
  }

  // A text of any length, wrapped to the width (at word boundaries, or anywhere in a word wider
  // than a line), one block per line, so that a page break may fall between any two lines.
  Blocks Lines(const QString& text, const QFont& font, double space_after = Mm(1.2),
               const QColor& colour = Qt::black) const {
    QTextLayout layout(text, font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Blocks lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width_);
      const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
      const double ascent = line.ascent();
      lines.push_back({line.height(), [=](QPainter& p) {
                         p.setFont(font);
                         p.setPen(colour);
                         p.drawText(QPointF(0, ascent), part);
                       }});
    }
    layout.endLayout();
    if (lines.empty()) lines.push_back({QFontMetricsF(font, &device_).height(), [](QPainter&) {}});
    lines.back().height += space_after;
    return lines;
  }

  Block Heading(const QString& text, double points = 12) const {
    Block b = Paragraph(text, Font(points, true), Mm(2), kHeadingColour);
    b.height += Mm(2);
    Block spaced{b.height, [paint = b.paint](QPainter& p) {
                   p.translate(0, Mm(2));
                   paint(p);
                 }};
    spaced.keep_with_next = true;
    return spaced;
  }

  struct Table {
    std::vector<std::vector<QString>> rows;  // row 0 is the header
    std::vector<double> fractions;     // column widths as parts of the width; empty: by content
    std::vector<Qt::Alignment> align;  // per column
    double points = kTablePoints;
  };
  Block TableBlock(Table t) const;

  // An SVG drawing scaled into a box `height` high, at its own proportions, from the left.
  Block Svg(const QString& resource, double height) const {
    auto renderer = std::make_shared<QSvgRenderer>(resource);
    const QSizeF size = renderer->defaultSize();
    const double w = size.isEmpty() ? 0 : height * size.width() / size.height();
    return {height + Mm(2), [=](QPainter& p) { renderer->render(&p, QRectF(0, 0, w, height)); }};
  }

  // The I-d diagram across the page's width (smaller where that would be higher than
  // `max_height`). The section prints the points' table, the result lines and the findings above
  // it, so its legend keeps only the key of the lines. To fill the rest of a page it may be made
  // lower: its texts keep their size and its plot is fitted to the room left, down to
  // kLeastPlotShare of its own height.
  Block Diagram(const Outcome& outcome, char32_t separator, double max_height) const {
    diagram::DiagramOptions options{separator};
    options.values_in_legend = false;
    auto natural = std::make_shared<const diagram::IdDiagram>(outcome, options);
    const QSizeF size(natural->size().width, natural->size().height);
    const double gap = Mm(2);
    const double scale = std::min(width_ / size.width(), (max_height - gap) / size.height());
    const Outcome* shown = &outcome;
    auto paint_in = [=](QPainter& p, double height) {
      std::shared_ptr<const diagram::IdDiagram> diagram = natural;
      const double canvas_height = (height - gap) / scale;
      if (canvas_height < size.height() - 0.5) {
        diagram::DiagramOptions fitted = options;
        fitted.view = diagram::FitToRoom(natural->PointsExtent(),
                                         natural->PlotRoom(size.width(), canvas_height, false));
        diagram = std::make_shared<const diagram::IdDiagram>(*shown, fitted);
      }
      const QSizeF canvas(diagram->size().width, diagram->size().height);
      const double s = std::min(scale, (height - gap) / canvas.height());
      p.scale(s, s);
      p.setClipRect(QRectF(QPointF(0, 0), canvas));
      chart::PaintDiagram(p, *diagram);
    };
    const double height = size.height() * scale + gap;
    Block b{height, [=](QPainter& p) { paint_in(p, height); }};
    b.least_height = (size.height() - natural->plot().height * (1 - kLeastPlotShare)) * scale + gap;
    b.paint_in = paint_in;
    return b;
  }

  // Two blocks side by side, `left` laid out for `left_width` of the width: the taller one sets
  // the height.
  static Block Beside(Block left, Block right, double left_width) {
    return {std::max(left.height, right.height), [=](QPainter& p) {
              p.save();
              left.paint(p);
              p.restore();
              p.translate(left_width, 0);
              right.paint(p);
            }};
  }

 private:
  void FitOnOneLine(const QString& text, QFont& font, double width) const {
    while (font.pointSizeF() > kSmallestPoints &&
           QFontMetricsF(font, &device_).horizontalAdvance(text) > width)
      font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.25));
    if (QFontMetricsF(font, &device_).horizontalAdvance(text) > width)
      font.setPointSizeF(kBodyPoints);  // too long for one line anyway: wrap at the usual size
  }

  QPaintDevice& device_;
  double width_;
};

// Breaks a cell's text where words allow, and anywhere where a single word (a long number) is
// wider than the cell.
int CellFlags(const QFontMetricsF& m, const QString& text, double width) {
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
    if (m.horizontalAdvance(word) > width) return Qt::TextWrapAnywhere;
  return Qt::TextWordWrap;
}

Block Composer::TableBlock(Table t) const {
  const double pad = Mm(1.2), vpad = Mm(0.8);
  const std::size_t columns = t.rows.front().size();
  std::vector<double> widths(columns, 0);
  QFont font = Font(t.points);
  if (t.fractions.empty()) {
    // By content: each column as wide as its widest text; smaller type when that overflows;
    // what is left over shared out evenly.
    for (;;) {
      const QFontMetricsF m(Font(t.points, true), &device_);
      std::fill(widths.begin(), widths.end(), 0.0);
      for (const auto& row : t.rows)
        for (std::size_t c = 0; c < columns; ++c)
          widths[c] = std::max(widths[c], m.horizontalAdvance(row[c]) + 2 * pad + 1);
      double total = 0;
      for (double w : widths) total += w;
      if (total <= width_ || t.points <= kSmallestPoints) {
        const double extra = std::max(0.0, width_ - total) / static_cast<double>(columns);
        for (double& w : widths) w = std::min(w + extra, w * width_ / std::max(total, width_));
        break;
      }
      t.points = std::max(kSmallestPoints, t.points * width_ / total);
    }
    font = Font(t.points);
  } else {
    for (std::size_t c = 0; c < columns; ++c) widths[c] = t.fractions[c] * width_;
  }
  const QFont header_font = Font(t.points, true);

  std::vector<double> heights;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const QFontMetricsF m(r == 0 ? header_font : font, &device_);
    double h = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      const double inner = widths[c] - 2 * pad;
      const QString& text = t.rows[r][c];
      h = std::max(
          h, m.boundingRect(QRectF(0, 0, inner, 1e9), CellFlags(m, text, inner), text).height());
    }
    heights.push_back(h + 2 * vpad);
  }
  double total_height = 0;
  for (double h : heights) total_height += h;

  auto paint = [=, device = &device_](QPainter& p) {
    double y = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const QFont& f = r == 0 ? header_font : font;
      const QFontMetricsF m(f, device);
      double x = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        const QRectF cell(x, y, widths[c], heights[r]);
        if (r == 0) p.fillRect(cell, kHeaderFill);
        p.setPen(QPen(kRuleColour, Mm(0.15)));
        p.drawRect(cell);
        const double inner = widths[c] - 2 * pad;
        const QString& text = t.rows[r][c];
        const Qt::Alignment align = r == 0 ? Qt::AlignHCenter : t.align[c];
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(pad, vpad, -pad, -vpad),
                   CellFlags(m, text, inner) | align | Qt::AlignVCenter, text);
        x += widths[c];
      }
      y += heights[r];
    }
  };
  return {total_height + Mm(3), paint};
}

const char* ProgramVersion() { return AIRWASH_VERSION; }

QString SchemeHeading(const SchemeReport& r) {
  return QStringLiteral("Схема %1. %2")
      .arg(static_cast<int>(*r.scheme))
      .arg(Text(PageOf(*r.scheme).caption));
}

// The file the build draws each scheme from; the winter recirculation scheme shows the heater
// arrangement its calculation chose.
QString PictureResource(const SchemeReport& r) {
  return QStringLiteral(":/pictures/%1.svg")
      .arg(QString::fromUtf8(PictureOf(*r.scheme, r.state.heater_variant).drawing));
}

// Blocks one under another as one block.
Block Stacked(Blocks parts) {
  double height = 0;
  for (const Block& b : parts) height += b.height;
  return {height, [parts = std::move(parts)](QPainter& p) {
            for (const Block& b : parts) {
              b.paint(p);
              p.translate(0, b.height);
            }
          }};
}

void Append(Blocks& to, Blocks from) {
  for (Block& b : from) to.push_back(std::move(b));
}

// A heat in kW with one decimal: the watts the result line writes, divided by 1000 and rounded
// half away from zero, so that the kW and the line's watts agree. Numbers are written as the
// window writes them: the plain '-' and the separator asked for.
QString Kilowatts(Fixed4 heat, char32_t separator) {
  const std::int64_t watts = Watts(heat).count;  // 1/10000 W
  const std::int64_t tenths = (std::llabs(watts) + 500000) / 1000000;
  QString text = QString::number(tenths / 10) + QString::fromUcs4(&separator, 1) +
                 QString::number(tenths % 10);
  return watts < 0 && tenths != 0 ? u'-' + text : text;
}

// The report's summary quantities: the three heats in kW, the moisture and ε as calculated.
struct Summary {
  const char* name;
  bool kilowatts;
  Fixed4 CalculationState::*value;
};
constexpr Summary kSummary[] = {
    {"Первый подогрев Q1, кВт", true, &CalculationState::Q1},
    {"Второй подогрев Q2, кВт", true, &CalculationState::Q2},
    {"Охлаждение в камере орошения Qохл, кВт", true, &CalculationState::Q_cool},
    {"Влагообмен в камере орошения W, кг/ч", false, &CalculationState::W_chamber},
    {"Угловой коэффициент луча ε, кДж/кг влаги", false, &CalculationState::eps},
};

QString SummaryValue(const Summary& q, const SchemeReport& r, char32_t separator) {
  if (!r.completed()) return QStringLiteral("—");
  return q.kilowatts ? Kilowatts(r.state.*q.value, separator)
                     : Text(FormatFixed4(r.state.*q.value, separator));
}

QString Date(const ReportInput& in) {
  return in.date.empty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                         : Text(in.date);
}

void AddHeader(const Composer& c, const ReportInput& in, Blocks& blocks) {
  blocks.push_back(
      c.Paragraph(QStringLiteral("Расчёт центрального кондиционера с камерой орошения"),
                  Font(15, true), Mm(4), kHeadingColour));
  std::vector<QString> facts;
  if (!in.title.empty()) facts.push_back(QStringLiteral("Проект: ") + Text(in.title));
  if (!in.engineer.empty()) facts.push_back(QStringLiteral("Инженер: ") + Text(in.engineer));
  if (!in.organisation.empty())
    facts.push_back(QStringLiteral("Организация: ") + Text(in.organisation));
  if (!in.file_name.empty()) {
    // A report of fields changed since the file was saved must not pass for the file's design.
    facts.push_back(QStringLiteral("Файл проекта: ") + Text(in.file_name) +
                    (in.changed_since_saved
                         ? QStringLiteral(" — изменено после сохранения: исходные данные отчёта "
                                          "отличаются от сохранённых в файле")
                         : QString()));
  }
  facts.push_back(QStringLiteral("Дата: ") + Date(in));
  facts.push_back(QStringLiteral("Программа: airwash %1").arg(ProgramVersion()));
  for (const QString& fact : facts) Append(blocks, c.Lines(fact, Font(kBodyPoints + 1)));

  blocks.push_back(c.Heading(QStringLiteral("Исходные данные")));
  Composer::Table inputs{
      {{QStringLiteral("№"), QStringLiteral("Параметр"), QStringLiteral("Обозначение"),
        QStringLiteral("Значение"), QStringLiteral("Единица")}},
      {0.06, 0.49, 0.16, 0.16, 0.13},
      {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft}};
  for (int i = 0; i < kInputCount; ++i) {
    const InputDescription d = DescribeInput(kInputCaptions[static_cast<std::size_t>(i)]);
    inputs.rows.push_back({QString::number(i + 1), Text(d.meaning), Text(d.symbol),
                           Text(FormatFixed4(in.inputs[static_cast<std::size_t>(i)], in.separator)),
                           Text(d.unit)});
  }
  blocks.push_back(c.TableBlock(std::move(inputs)));
}

// The summary quantities of `schemes` side by side, one column each.
Composer::Table SummaryTable(const std::vector<const SchemeReport*>& schemes, const QString& corner,
                             char32_t separator) {
  Composer::Table table;
  table.rows.push_back({corner});
  const double label = schemes.size() > 1 ? 0.5 : 0.7;
  table.fractions = {label};
  table.align = {Qt::AlignLeft};
  for (const SchemeReport* r : schemes) {
    table.rows[0].push_back(schemes.size() > 1
                                ? QStringLiteral("Схема %1").arg(static_cast<int>(*r->scheme))
                                : QStringLiteral("Значение"));
    table.fractions.push_back((1 - label) / static_cast<double>(schemes.size()));
    table.align.push_back(Qt::AlignRight);
  }
  for (const Summary& q : kSummary) {
    std::vector<QString> row = {Text(q.name)};
    for (const SchemeReport* r : schemes) row.push_back(SummaryValue(q, *r, separator));
    table.rows.push_back(std::move(row));
  }
  return table;
}

// The schemes of one season compared with each other (the summer ones cool and dry the outdoor
// air, the winter ones heat and moisten it: their duties do not compare across seasons).
void AddComparison(const Composer& c, const ReportInput& in, Blocks& blocks) {
  blocks.push_back(c.Heading(QStringLiteral("Сравнение схем")));
  const auto input = [&](int i) {
    return Text(FormatFixed4(in.inputs[static_cast<std::size_t>(i)], in.separator));
  };
  bool both_seasons = false;
  for (const SchemeReport& r : in.schemes)
    both_seasons |= PageOf(*r.scheme).season != PageOf(*in.schemes.front().scheme).season;
  QString shared =
      QStringLiteral(
          "Все схемы отчёта рассчитаны по одним исходным данным, в том числе по одному "
          "и тому же наружному воздуху, введённому в исходных данных (tн = %1 °С, "
          "Iн = %2 кДж/кг).")
          .arg(input(InputIndex("t_N")), input(InputIndex("I_N")));
  if (both_seasons)
    shared += QStringLiteral(
        " Поэтому летние схемы сравниваются только между собой (1 с 3), "
        "зимние — между собой (2 с 4).");
  Append(blocks, c.Lines(shared, Font(kBodyPoints), Mm(2)));
  for (const Season of : {Season::kSummer, Season::kWinter}) {
    std::vector<const SchemeReport*> season;
    for (const SchemeReport& r : in.schemes)
      if (PageOf(*r.scheme).season == of) season.push_back(&r);
    if (season.size() < 2) continue;
    QString heading =
        of == Season::kSummer ? QStringLiteral("Летние схемы:") : QStringLiteral("Зимние схемы:");
    for (const SchemeReport* r : season)
      heading += QStringLiteral(" %1. %2;")
                     .arg(static_cast<int>(*r->scheme))
                     .arg(Text(PageOf(*r->scheme).caption));
    heading.chop(1);
    blocks.push_back(c.Heading(heading, 10.5));
    blocks.push_back(c.TableBlock(SummaryTable(season, QString(), in.separator)));
  }
  Append(blocks,
         c.Lines(QStringLiteral("Q1, Q2 и Qохл — в киловаттах: мощности результата в ваттах, "
                                "делённые на 1000. W > 0: влага испаряется из камеры орошения в "
                                "воздух; W < 0: выделяется из воздуха в поддон камеры. «—»: расчёт "
                                "схемы остановлен (см. её раздел)."),
                 Font(kBodyPoints - 1)));
}

// Asked for, the points' table carries beside φ each point's φ by the standard, their
// difference and the pressure the standard's φ is taken at (the design's P_bar).
void AddStandardRows(const SchemeReport& r, char32_t separator,
                     std::vector<std::vector<QString>>& rows) {
  std::vector<QString> phi = {QStringLiteral("φ по ASHRAE, %")},
                       difference = {QStringLiteral("Δφ, п. п.")},
                       pressure = {QStringLiteral("P для φ, Па")};
  for (const StandardHumidity& h : r.standard) {
    phi.push_back(Text(FormatStandardValue(h.phi, separator)));
    difference.push_back(Text(FormatStandardValue(h.Difference(), separator)));
    pressure.push_back(Text(FormatStandardValue(h.pressure_value, separator)));
  }
  rows.push_back(std::move(phi));
  rows.push_back(std::move(difference));
  rows.push_back(std::move(pressure));
}

QString StandardMeaning(char32_t separator) {
  return QStringLiteral(
             "φ по ASHRAE — относительная влажность воздуха с теми же t и d точки по формулам "
             "Хайланда — Векслера (ASHRAE Handbook — Fundamentals) при барометрическом давлении P "
             "расчёта, под которым воздух в установке; Δφ = φ по ASHRAE − φ. Кривая насыщения "
             "методики приближённая и верна примерно выше -10 °C; где Δφ больше %1 п. п. по "
             "модулю или по ASHRAE воздух за кривой насыщения, это сказано в проверке "
             "правдоподобия. Расчёт "
             "по методике от сравнения не меняется.")
      .arg(Text(FormatStandardValue(kDepartureLimit, separator)));
}

void AddScheme(const Composer& c, const SchemeReport& r, char32_t separator, double page_height,
               Blocks& blocks) {
  Block heading = c.Heading(SchemeHeading(r), 14);
  heading.section = true;
  blocks.push_back(std::move(heading));
  if (!r.completed()) {
    Append(blocks, c.Lines(QStringLiteral("Расчёт остановлен: ") + Text(r.FaultMessage()),
                           Font(kBodyPoints + 1, true)));
    return;
  }
  const PageTexts& texts = r.texts;

  blocks.push_back(c.Heading(QStringLiteral("Расчётные точки"), 10.5));
  Composer::Table points;
  points.rows.push_back({QString()});
  for (const PagePoint& point : texts.page->points)
    points.rows[0].push_back(Text(point.letter).trimmed());
  points.align.assign(points.rows[0].size(), Qt::AlignRight);
  points.align[0] = Qt::AlignLeft;
  for (std::size_t row = 0; row < kGridRows.size(); ++row) {
    std::vector<QString> cells = {Text(kGridRows[row].head)};
    for (const auto& column : texts.cells) cells.push_back(Text(column[row]));
    points.rows.push_back(std::move(cells));
    if (kGridRows[row].quantity == &AirPoint::phi && r.compare == CompareWithStandard::kYes)
      AddStandardRows(r, separator, points.rows);
  }
  blocks.push_back(c.TableBlock(std::move(points)));
  if (r.compare == CompareWithStandard::kYes)
    Append(blocks, c.Lines(StandardMeaning(separator), Font(kBodyPoints - 1), Mm(2)));
  if (texts.variant)
    blocks.push_back(c.Paragraph(Text(texts.variant->OneLine()), Font(kBodyPoints, true)));

  blocks.push_back(c.Heading(QStringLiteral("Результат"), 10.5));
  for (std::string_view line : texts.results.InOrder())
    blocks.push_back(c.Paragraph(Text(line).trimmed(), Font(kBodyPoints)));
  // The duties in kW beside the picture of the unit.
  const double left = c.width() * 0.64;
  const Composer narrow(c, left - Mm(6));
  const Block summary_heading = narrow.Heading(QStringLiteral("Основные величины"), 10.5);
  const Block summary =
      narrow.TableBlock(SummaryTable({&r}, QStringLiteral("Величина"), separator));
  const Block picture_heading = narrow.Heading(QStringLiteral("Схема установки"), 10.5);
  const Block picture = c.Svg(PictureResource(r), Mm(62));
  blocks.push_back(Composer::Beside(Stacked({summary_heading, summary}),
                                    Stacked({picture_heading, picture}), left));

  blocks.push_back(c.Heading(QStringLiteral("Проверка правдоподобия"), 10.5));
  if (texts.findings.empty())
    blocks.push_back(c.Paragraph(QStringLiteral("Замечаний нет."), Font(kBodyPoints)));
  for (const std::string& finding : texts.findings)
    Append(blocks, c.Lines(Text(finding), Font(kBodyPoints)));

  // The diagram carries its own title and the key of its lines.
  blocks.push_back(c.Diagram(r, separator, page_height));
}

// Where the engineer and the checker sign: a row each with the name (the project's engineer
// where known), a line to sign on and the date; then the organisation.
Block SignOff(const Composer& c, const ReportInput& in) {
  const double row = Mm(13), width = c.width();
  const double name_x = width * 0.24, sign_x = width * 0.58, date_x = width * 0.82;
  const QString engineer = Text(in.engineer), organisation = Text(in.organisation), date = Date(in);
  return {
      3 * row + Mm(4), [=](QPainter& p) {
        const QFont label = Font(kBodyPoints), small = Font(kBodyPoints - 2.5);
        auto field = [&](double x0, double x1, double y, const QString& value,
                         const QString& caption) {
          p.setPen(QPen(Qt::black, Mm(0.2)));
          p.drawLine(QPointF(x0, y), QPointF(x1 - Mm(4), y));
          p.setFont(label);
          p.drawText(
              QRectF(x0, y - Mm(6), x1 - x0 - Mm(4), Mm(5.5)), Qt::AlignLeft | Qt::AlignBottom,
              QFontMetricsF(label, p.device()).elidedText(value, Qt::ElideRight, x1 - x0 - Mm(4)));
          p.setFont(small);
          p.drawText(QRectF(x0, y + Mm(0.5), x1 - x0 - Mm(4), Mm(4)),
                     Qt::AlignHCenter | Qt::AlignTop, caption);
        };
        const QString roles[] = {QStringLiteral("Расчёт выполнил"), QStringLiteral("Проверил")};
        for (int i = 0; i < 2; ++i) {
          const double y = row * (i + 1);
          p.setFont(label);
          p.setPen(Qt::black);
          p.drawText(QRectF(0, y - Mm(6), name_x, Mm(5.5)), Qt::AlignLeft | Qt::AlignBottom,
                     roles[i]);
          field(name_x, sign_x, y, i == 0 ? engineer : QString(),
                QStringLiteral("фамилия, инициалы"));
          field(sign_x, date_x, y, QString(), QStringLiteral("подпись"));
          field(date_x, width + Mm(4), y, i == 0 ? date : QString(), QStringLiteral("дата"));
        }
        const double y = row * 3;
        p.setFont(label);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - Mm(6), name_x, Mm(5.5)), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Организация"));
        field(name_x, width + Mm(4), y, organisation, QString());
      }};
}

void AddSignOff(const Composer& c, const ReportInput& in, Blocks& blocks) {
  blocks.push_back(c.Heading(QStringLiteral("Подписи")));
  blocks.push_back(SignOff(c, in));
  blocks[blocks.size() - 2].closing = blocks.back().closing = true;
}

struct Place {
  int page;
  double y, height;
};

// Which page each block goes on, at what height and how high; returns the number of pages. A
// block goes on the next page only when it does not fit (with the block it keeps with), or when
// it starts a section and this page is already more than half full; a drawing that may be made
// lower fills the rest of a page where it fits at its least height. So no page is left more than
// half empty while what follows would fit on it.
int Paginate(const Blocks& blocks, double page_height, std::vector<Place>& places) {
  int page = 0;
  double y = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    double height = b.height, needed = b.height;
    if (b.keep_with_next && i + 1 < blocks.size()) needed += blocks[i + 1].height;
    const double rest = page_height - y;
    const auto fits = [](double h, double space) { return h <= space + 1; };  // rounding slack
    if (!fits(needed, rest) && b.least_height > 0 && fits(b.least_height, rest) && !b.section)
      height = needed = rest;
    // The last drawing gives the sign-off after it room on its page where it can.
    double closing = 0;
    for (std::size_t k = i + 1; k < blocks.size() && blocks[k].closing; ++k)
      closing += blocks[k].height;
    if (b.least_height > 0 && closing > 0 && blocks.back().closing) {
      const double room = (fits(needed, rest) ? rest : page_height) - closing;
      if (height > room && fits(b.least_height, room)) height = needed = room;
    }
    if (y > 0 && (!fits(needed, rest) || (b.section && y > page_height / 2))) {
      ++page;
      y = 0;
    }
    places.push_back({page, y, height});
    y += height;
  }
  return page + 1;
}

void PaintFooter(QPainter& p, const QRectF& content, int page, int pages, const QString& left) {
  const QRectF footer(content.left(), content.bottom() + Mm(6), content.width(), Mm(6));
  const QFont font = Font(7.5);
  const QFontMetricsF metrics(font, p.device());
  const QString number = QStringLiteral("стр. %1 из %2").arg(page).arg(pages);
  const double room = footer.width() - metrics.horizontalAdvance(number) - Mm(6);
  p.setPen(QColor(90, 90, 90));
  p.setFont(font);
  p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(left, Qt::ElideRight, room));
  p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, number);
}

std::string CannotMake(const std::string& name) { return name + ": не удаётся составить отчёт"; }

}  // namespace

}  // namespace airwash::report

// The scheme pictures compiled into this library; Q_INIT_RESOURCE works outside any namespace.
static void RegisterSchemePictures() { Q_INIT_RESOURCE(scheme_pictures); }

namespace airwash::report {

Status WriteReport(const ReportInput& input, const QString& path) {
  return WriteReportNamed(input, QFile::encodeName(path).toStdString());
}

Status WriteReportNamed(const ReportInput& input, const std::string& path) {
  RegisterSchemePictures();
  // The whole PDF is made in memory first, then written in one checked, atomic step: nothing
  // half made ever reaches the file, and a short write is not mistaken for a finished one.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(static_cast<int>(kDpi));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  writer.setTitle(input.title.empty() ? QStringLiteral("Расчёт кондиционера") : Text(input.title));
  writer.setCreator(QStringLiteral("airwash %1").arg(ProgramVersion()));

  const QRectF content(Mm(kLeftMm), Mm(kTopMm), Mm(kPageWidthMm - kLeftMm - kRightMm),
                       Mm(kPageHeightMm - kTopMm - kBottomMm));
  const Composer composer(writer, content.width());
  Blocks blocks;
  AddHeader(composer, input, blocks);
  if (input.schemes.size() > 1) AddComparison(composer, input, blocks);
  for (const SchemeReport& r : input.schemes)
    AddScheme(composer, r, input.separator, content.height(), blocks);
  AddSignOff(composer, input, blocks);

  std::vector<Place> places;
  const int pages = Paginate(blocks, content.height(), places);
  QString footer = QStringLiteral("airwash %1").arg(ProgramVersion());
  // Far more than a footer holds (it is shortened to fit anyway); measuring a title of a
  // megabyte on every page would take seconds.
  constexpr qsizetype kFooterTitle = 400;
  if (!input.title.empty()) {
    const QString title = Text(input.title);
    footer += QStringLiteral(" — ") + title.left(kFooterTitle) +
              (title.size() > kFooterTitle ? QStringLiteral("…") : QString());
  }

  QPainter p;
  if (!p.begin(&writer)) return Status::Failed(CannotMake(path));
  int page = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    while (places[i].page > page) {
      PaintFooter(p, content, page + 1, pages, footer);
      writer.newPage();
      ++page;
    }
    p.save();
    p.translate(content.left(), content.top() + places[i].y);
    if (blocks[i].paint_in)
      blocks[i].paint_in(p, places[i].height);
    else
      blocks[i].paint(p);
    p.restore();
  }
  PaintFooter(p, content, page + 1, pages, footer);
  if (!p.end() || pdf.isEmpty()) return Status::Failed(CannotMake(path));
  return files::SaveUserFile(
      path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace airwash::report
