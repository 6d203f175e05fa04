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
#include <algorithm>
#include <functional>

#include "id_diagram.h"
#include "input_captions.h"
#include "page.h"
#include "project_file.h"

namespace airwash::report {
namespace {

// Device units of the PDF: fine enough that rounding to them never shows.
constexpr double kDpi = 600;
double Mm(double mm) {
  return mm * kDpi / 25.4;
}

// A4 portrait with a binding margin on the left; page numbers sit in the bottom margin.
constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
constexpr double kLeftMm = 20, kRightMm = 15, kTopMm = 15, kBottomMm = 18;

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

QFont Font(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

constexpr double kBodyPoints = 9, kTablePoints = 8.5, kSmallestPoints = 6;
const QColor kHeadingColour(128, 0, 0);  // maroon, as the window's headings
const QColor kRuleColour(150, 150, 150);
const QColor kHeaderFill(232, 232, 232);

// A piece of the report laid out to the content width: its height and how it paints itself with
// its top left corner at the origin.
struct Block {
  double height = 0;
  std::function<void(QPainter&)> paint;
  bool new_page = false;        // starts a page of its own
  bool keep_with_next = false;  // a heading stays on the page of what it heads
};

// Lays blocks out for one paint device, whose fonts and resolution it measures with.
class Composer {
 public:
  Composer(QPaintDevice& device, double width) : device_(device), width_(width) {}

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

  // The I-d diagram, as wide as the page allows and no higher than `max_height`.
  Block Diagram(const CalculationState& s, Scheme scheme, char32_t separator,
                double max_height) const {
    auto diagram = std::make_shared<chart::IdDiagram>(s, scheme, chart::DiagramOptions{separator});
    const QSizeF size = diagram->size();
    const double scale = std::min(width_ / size.width(), max_height / size.height());
    return {size.height() * scale + Mm(2), [=](QPainter& p) {
              p.scale(scale, scale);
              p.setClipRect(QRectF(QPointF(0, 0), size));
              diagram->Paint(p);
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

const char* ProgramVersion() {
  return AIRWASH_VERSION;
}

QString SchemeHeading(const SchemeReport& r) {
  return QStringLiteral("Схема %1. %2")
      .arg(static_cast<int>(r.scheme))
      .arg(Text(PageOf(r.scheme).caption));
}

// The file the build draws each scheme from; the winter recirculation scheme shows the heater
// arrangement its calculation chose.
QString PictureResource(const SchemeReport& r) {
  switch (r.scheme) {
    case Scheme::kOnceThroughSummer:
      return QStringLiteral(":/pictures/once_through_summer.svg");
    case Scheme::kOnceThroughWinter:
      return QStringLiteral(":/pictures/once_through_winter.svg");
    case Scheme::kFirstRecirculationSummer:
      return QStringLiteral(":/pictures/recirculation_summer.svg");
    case Scheme::kFirstRecirculationWinter:
      break;
  }
  return r.state.heater_variant == HeaterVariant::kMixAfterHeating
             ? QStringLiteral(":/pictures/recirculation_winter_mix_after_heater.svg")
             : QStringLiteral(":/pictures/recirculation_winter_mix_before_heater.svg");
}

void AddTitlePage(const Composer& c, const ReportInput& in, std::vector<Block>& blocks) {
  blocks.push_back(
      c.Paragraph(QStringLiteral("Расчёт центрального кондиционера с камерой орошения"),
                  Font(15, true), Mm(4), kHeadingColour));
  const QString date =
      in.date.empty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : Text(in.date);
  std::vector<std::vector<QString>> facts;
  if (!in.title.empty()) facts.push_back({QStringLiteral("Проект:"), Text(in.title)});
  if (!in.file_name.empty()) facts.push_back({QStringLiteral("Файл проекта:"), Text(in.file_name)});
  facts.push_back({QStringLiteral("Дата:"), date});
  facts.push_back(
      {QStringLiteral("Программа:"), QStringLiteral("airwash %1").arg(ProgramVersion())});
  for (const auto& fact : facts)
    blocks.push_back(c.Paragraph(fact[0] + u' ' + fact[1], Font(kBodyPoints + 1)));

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

// The duties of the schemes side by side.
void AddComparison(const Composer& c, const ReportInput& in, std::vector<Block>& blocks) {
  blocks.push_back(c.Heading(QStringLiteral("Сравнение схем")));
  struct Duty {
    const char* name;
    Fixed4 CalculationState::*value;
  };
  static constexpr Duty kDuties[] = {
      {"Расход тепла первого подогрева Q1, кДж/ч", &CalculationState::Q1},
      {"Расход тепла второго подогрева Q2, кДж/ч", &CalculationState::Q2},
      {"Охлаждающая мощность камеры орошения Qохл, кДж/ч", &CalculationState::Q_cool},
      {"Влагообмен в камере орошения W, кг/ч", &CalculationState::W_chamber},
      {"Угловой коэффициент луча процесса ε, кДж/кг влаги", &CalculationState::eps},
  };
  const std::size_t n = in.schemes.size();
  Composer::Table table;
  table.rows.push_back({QString()});
  table.fractions = {0.28};
  table.align = {Qt::AlignLeft};
  for (const SchemeReport& r : in.schemes) {
    table.rows[0].push_back(SchemeHeading(r));
    table.fractions.push_back(0.72 / static_cast<double>(n));
    table.align.push_back(Qt::AlignRight);
  }
  for (const Duty& duty : kDuties) {
    std::vector<QString> row = {Text(duty.name)};
    for (const SchemeReport& r : in.schemes)
      row.push_back(r.fault.empty() ? Text(FormatFixed4(r.state.*duty.value, in.separator))
                                    : QStringLiteral("—"));
    table.rows.push_back(std::move(row));
  }
  blocks.push_back(c.TableBlock(std::move(table)));
  blocks.push_back(c.Paragraph(
      QStringLiteral("W > 0: влага испаряется из камеры орошения в воздух; W < 0: выделяется из "
                     "воздуха в поддон камеры. «—»: расчёт схемы остановлен (см. её раздел)."),
      Font(kBodyPoints - 1)));
}

void AddScheme(const Composer& c, const SchemeReport& r, char32_t separator, double page_height,
               std::vector<Block>& blocks) {
  Block heading = c.Heading(SchemeHeading(r), 14);
  heading.new_page = true;
  blocks.push_back(std::move(heading));
  if (!r.fault.empty()) {
    blocks.push_back(c.Paragraph(QStringLiteral("Расчёт остановлен: ") + Text(r.fault),
                                 Font(kBodyPoints + 1, true)));
    return;
  }
  const PageTexts texts = FillPage(r.state, r.scheme, separator);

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
  }
  blocks.push_back(c.TableBlock(std::move(points)));
  if (texts.variant)
    blocks.push_back(c.Paragraph(Text(texts.variant->OneLine()), Font(kBodyPoints, true)));

  blocks.push_back(c.Heading(QStringLiteral("Результат"), 10.5));
  for (std::string_view line : texts.results.InOrder())
    blocks.push_back(c.Paragraph(Text(line).trimmed(), Font(kBodyPoints)));

  blocks.push_back(c.Heading(QStringLiteral("Проверка правдоподобия"), 10.5));
  if (texts.findings.empty())
    blocks.push_back(c.Paragraph(QStringLiteral("Замечаний нет."), Font(kBodyPoints)));
  for (const std::string& finding : texts.findings)
    blocks.push_back(c.Paragraph(Text(finding), Font(kBodyPoints)));

  blocks.push_back(c.Heading(QStringLiteral("Схема установки"), 10.5));
  blocks.push_back(c.Svg(PictureResource(r), Mm(75)));

  // The diagram carries its own title and legend.
  blocks.push_back(c.Diagram(r.state, r.scheme, separator, page_height));
}

// Which page each block goes on and at what height; returns the number of pages.
int Paginate(const std::vector<Block>& blocks, double page_height,
             std::vector<std::pair<int, double>>& places) {
  int page = 0;
  double y = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    double needed = blocks[i].height;
    if (blocks[i].keep_with_next && i + 1 < blocks.size()) needed += blocks[i + 1].height;
    if (y > 0 && (blocks[i].new_page || y + needed > page_height)) {
      ++page;
      y = 0;
    }
    places.emplace_back(page, y);
    y += blocks[i].height;
  }
  return page + 1;
}

void PaintFooter(QPainter& p, const QRectF& content, int page, int pages, const QString& left) {
  const QRectF footer(content.left(), content.bottom() + Mm(6), content.width(), Mm(6));
  p.setPen(QColor(90, 90, 90));
  p.setFont(Font(7.5));
  p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, left);
  p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("стр. %1 из %2").arg(page).arg(pages));
}

std::string CannotMake(const std::string& name) { return name + ": не удаётся составить отчёт"; }

}  // namespace

}  // namespace airwash::report

// The scheme pictures compiled into this library; Q_INIT_RESOURCE works outside any namespace.
static void RegisterSchemePictures() {
  Q_INIT_RESOURCE(scheme_pictures);
}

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
  std::vector<Block> blocks;
  AddTitlePage(composer, input, blocks);
  if (input.schemes.size() > 1) AddComparison(composer, input, blocks);
  for (const SchemeReport& r : input.schemes)
    AddScheme(composer, r, input.separator, content.height(), blocks);

  std::vector<std::pair<int, double>> places;
  const int pages = Paginate(blocks, content.height(), places);
  QString footer = QStringLiteral("airwash %1").arg(ProgramVersion());
  if (!input.title.empty()) footer += QStringLiteral(" — ") + Text(input.title);

  QPainter p;
  if (!p.begin(&writer)) return Status::Failed(CannotMake(path));
  int page = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    while (places[i].first > page) {
      PaintFooter(p, content, page + 1, pages, footer);
      writer.newPage();
      ++page;
    }
    p.save();
    p.translate(content.left(), content.top() + places[i].second);
    blocks[i].paint(p);
    p.restore();
  }
  PaintFooter(p, content, page + 1, pages, footer);
  if (!p.end() || pdf.isEmpty()) return Status::Failed(CannotMake(path));
  return project::SaveFile(path,
                           std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace airwash::report
