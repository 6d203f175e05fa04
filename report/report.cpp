#include "report.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "diagram_painter.h"
#include "id_diagram.h"
#include "input_captions.h"
#include "page.h"
#include "report_model.h"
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
constexpr double kLeastPlotShare = 0.4;
const QColor kHeadingColour(128, 0, 0);  // maroon, as the window's headings
const QColor kRuleColour(150, 150, 150);
const QColor kHeaderFill(232, 232, 232);

// A piece of the report laid out to the content width: its height and how it paints itself with
// its top left corner at the origin.
struct Block {
  double height = 0;
  std::function<void(QPainter&)> paint;
  // Stays on the page of the block after it: a heading with what it heads, the first line of a
  // paragraph with its second, its last but one with its last, a result line with the next.
  bool keep_with_next = false;
  // A drawing that may be made lower, down to least_height, to fill the rest of a page; it is
  // then painted by `paint_in` into the height it is given.
  double least_height = 0;
  std::function<void(QPainter&, double height)> paint_in = nullptr;
  bool closing = false;  // part of the sign-off, which a drawing before it shrinks to make room for
};
using Blocks = std::vector<Block>;

// The stretches `text` is laid out in, one after another, each from the start of a line: the
// text as it is, except that a word wider than `width` ends the stretch before it and is cut,
// between characters (grapheme clusters), into pieces as wide as a line holds, each a stretch of
// its own but the last, which begins the stretch after it. A cut is found by adding up the
// characters' advances, then the piece is measured once as a whole and shortened should kerning
// make it too wide: the time is linear in the text.
std::vector<QString> CutOverlongWords(const QString& text, const QFontMetricsF& m, double width) {
  std::vector<QString> stretches;
  // A word of no more characters than this fits whatever they are.
  const qsizetype fits = static_cast<qsizetype>(width / std::max(1.0, m.maxWidth()));
  const double room = width - 1;  // a piece a device unit short of the line: the layout's rounding
                                  // never sends its last character to a line of its own
  QHash<QStringView, double> advances;  // each character's advance, measured once
  auto advance = [&](QStringView character) {
    auto at = advances.find(character);
    if (at == advances.end())
      at = advances.insert(character, m.horizontalAdvance(character.toString()));
    return *at;
  };
  // Whether text[from, end) is wider than a line, by its characters' advances added up until they
  // pass it (a whole word of hundreds of thousands of characters measured at once would pass the
  // range the layout's fixed-point widths hold).
  auto wider = [&](qsizetype from, qsizetype end) {
    double wide = 0;
    for (qsizetype at = from; at < end && wide <= room;) {
      const qsizetype next = at + (text.at(at).isHighSurrogate() && at + 1 < end ? 2 : 1);
      wide += advance(QStringView(text).mid(at, next - at));
      at = next;
    }
    return wide > room;
  };
  qsizetype stretch = 0;  // where the stretch being gathered starts
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0;
       from = to, to = breaks.toNextBoundary()) {
    qsizetype end = to;  // the word without the spaces after it
    while (end > from && text.at(end - 1).isSpace()) --end;
    if (end - from <= fits || !wider(from, end)) continue;
    if (from > stretch) stretches.push_back(text.mid(stretch, from - stretch));
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData() + from,
                                   end - from);
    qsizetype piece = from, at = from;
    double wide = 0;              // the advances from `piece` to `at` added up
    std::vector<qsizetype> ends;  // the characters' ends after `piece`, up to `at`
    for (qsizetype b = characters.toNextBoundary(); b > 0; b = characters.toNextBoundary()) {
      const qsizetype next = from + b;
      const double w = advance(QStringView(text).mid(at, next - at));
      if (wide + w > room && at > piece) {
        // The piece up to `at`, shortened while kerning makes it wider than the line.
        qsizetype cut = at;
        std::vector<qsizetype> left_over;
        while (ends.size() > 1 && m.horizontalAdvance(text.mid(piece, cut - piece)) > room) {
          left_over.push_back(ends.back());
          ends.pop_back();
          cut = ends.back();
        }
        stretches.push_back(text.mid(piece, cut - piece));
        piece = cut;
        wide = cut < at ? m.horizontalAdvance(text.mid(cut, at - cut)) : 0;
        ends.assign(left_over.rbegin(), left_over.rend());
      }
      wide += w;
      ends.push_back(next);
      at = next;
    }
    stretch = piece;
  }
  stretches.push_back(text.mid(stretch));
  return stretches;
}

// Lays blocks out for one paint device, whose fonts and resolution it measures with.
class Composer {
 public:
  Composer(QPaintDevice& device, double width) : device_(device), width_(width) {}
  // The same device, a narrower column.
  Composer(const Composer& wide, double width) : device_(wide.device_), width_(width) {}

  double width() const { return width_; }

  // A paragraph. A text that fits on one line at a smaller size (down to kSmallestPoints) is set
  // smaller rather than broken, so that a line of the page stays one line; anything longer wraps,
  // a word wider than a line cut between its characters as Lines cuts it (CutOverlongWords).
  Block Paragraph(QString text, QFont font, double space_after = Mm(1.2),
                  const QColor& colour = Qt::black) const {
    FitOnOneLine(text, font, width_);
    const std::vector<QString> stretches =
        CutOverlongWords(text, QFontMetricsF(font, &device_), width_);
    if (stretches.size() > 1) {
      text = stretches.front();
      for (std::size_t i = 1; i < stretches.size(); ++i) text += u'\n' + stretches[i];
    }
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
  // than a line), one block per line, so that a page break may fall between any two lines but
  // never leaves one line of a paragraph alone at the foot or the top of a page. A word
  // wider than a line is cut into lines first (CutOverlongWords): laid out whole, it would be
  // measured again for every line it fills, a time that grows with the square of its length.
  Blocks Lines(const QString& text, const QFont& font, double space_after = Mm(1.2),
               const QColor& colour = Qt::black) const {
    Blocks lines;
    for (const QString& stretch : CutOverlongWords(text, QFontMetricsF(font, &device_), width_)) {
      QTextLayout layout(stretch, font, &device_);
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        const QString part = stretch.mid(line.textStart(), line.textLength()).trimmed();
        const double ascent = line.ascent();
        lines.push_back({line.height(), [=](QPainter& p) {
                           p.setFont(font);
                           p.setPen(colour);
                           p.drawText(QPointF(0, ascent), part);
                         }});
      }
      layout.endLayout();
    }
    if (lines.empty()) lines.push_back({QFontMetricsF(font, &device_).height(), [](QPainter&) {}});
    lines.back().height += space_after;
    if (lines.size() >= 2) {
      lines.front().keep_with_next = true;
      lines[lines.size() - 2].keep_with_next = true;
    }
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

Qt::Alignment AlignmentOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kNumber:
      return Qt::AlignRight;
    case ColumnKind::kSymbol:
      return Qt::AlignHCenter;
    case ColumnKind::kText:
      break;
  }
  return Qt::AlignLeft;
}

Block TableOf(const Composer& c, const Table& table) {
  Composer::Table t;
  t.rows.emplace_back();
  bool shared = !table.columns.empty();
  for (const Column& column : table.columns) {
    t.rows[0].push_back(Text(column.head));
    t.align.push_back(AlignmentOf(column.kind));
    t.fractions.push_back(column.share);
    shared &= column.share > 0;
  }
  if (!shared) t.fractions.clear();
  for (const auto& row : table.rows) {
    std::vector<QString> cells;
    for (const std::string& cell : row) cells.push_back(Text(cell));
    t.rows.push_back(std::move(cells));
  }
  return c.TableBlock(std::move(t));
}

// Where the engineer, the checker, the standards checker and the approver sign: a row each with
// the role, the name (the project's engineer where known), a line to sign on and the date; then
// the organisation.
Block SignOffBlock(const Composer& c, const SignOff& sign_off) {
  const double row = Mm(11), width = c.width();
  const double name_x = width * 0.2, sign_x = width * 0.56, date_x = width * 0.8;
  const int rows = static_cast<int>(sign_off.signatures.size()) + 1;
  return {
      rows * row + Mm(4), [=](QPainter& p) {
        const QFont label = Font(kBodyPoints), small = Font(kBodyPoints - 2.5);
        auto field = [&](double x0, double x1, double y, const QString& value,
                         const QString& caption) {
          p.setPen(QPen(Qt::black, Mm(0.2)));
          p.drawLine(QPointF(x0, y), QPointF(x1 - Mm(4), y));
          p.setFont(label);
          p.drawText(
              QRectF(x0, y - Mm(6), x1 - x0 - Mm(4), Mm(5.5)), Qt::AlignLeft | Qt::AlignBottom,
              QFontMetricsF(label, p.device()).elidedText(value, Qt::ElideRight, x1 - x0 - Mm(4)));
          if (caption.isEmpty()) return;
          p.setFont(small);
          p.drawText(QRectF(x0, y + Mm(0.5), x1 - x0 - Mm(4), Mm(4)),
                     Qt::AlignHCenter | Qt::AlignTop, caption);
        };
        auto role = [&](double y, const QString& text) {
          p.setFont(label);
          p.setPen(Qt::black);
          p.drawText(QRectF(0, y - Mm(6), name_x, Mm(5.5)), Qt::AlignLeft | Qt::AlignBottom, text);
        };
        for (std::size_t i = 0; i < sign_off.signatures.size(); ++i) {
          const Signature& s = sign_off.signatures[i];
          const double y = row * static_cast<double>(i + 1);
          role(y, Text(s.role));
          field(name_x, sign_x, y, Text(s.name), QStringLiteral("фамилия, инициалы"));
          field(sign_x, date_x, y, QString(), QStringLiteral("подпись"));
          field(date_x, width + Mm(4), y, Text(s.date), QStringLiteral("дата"));
        }
        const double y = row * rows;
        role(y, QStringLiteral("Организация"));
        field(name_x, width + Mm(4), y, Text(sign_off.organisation), QString());
      }};
}

// The document's elements laid out as blocks, in order.
Blocks Compose(const Composer& c, const Document& doc, double page_height) {
  Blocks blocks;
  const auto& elements = doc.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    switch (e.kind) {
      case Element::Kind::kHeading: {
        // A part of a section with a picture beside its table: the two side by side.
        if (e.level == 2 && i + 2 < elements.size() &&
            elements[i + 1].kind == Element::Kind::kTable &&
            elements[i + 2].kind == Element::Kind::kPicture && elements[i + 2].beside) {
          const double left = c.width() * 0.64;
          const Composer narrow(c, left - Mm(6));
          const Element& picture = elements[i + 2];
          blocks.push_back(Composer::Beside(
              Stacked({narrow.Heading(Text(e.text), 10.5), TableOf(narrow, elements[i + 1].table)}),
              Stacked(
                  {narrow.Heading(Text(picture.text), 10.5),
                   c.Svg(QStringLiteral(":/pictures/%1.svg").arg(Text(picture.drawing)), Mm(62))}),
              left));
          i += 2;
          break;
        }
        if (e.level == 0) {
          blocks.push_back(c.Paragraph(Text(e.text), Font(15, true), Mm(4), kHeadingColour));
          break;
        }
        Block heading = c.Heading(Text(e.text), e.level == 1 ? 12 : 10.5);
        heading.closing =
            i + 1 < elements.size() && elements[i + 1].kind == Element::Kind::kSignOff;
        // The sign-off never stands alone on the last page: it keeps the line before it.
        if (heading.closing && !blocks.empty()) blocks.back().keep_with_next = true;
        blocks.push_back(std::move(heading));
        break;
      }
      case Element::Kind::kParagraph:
        switch (e.style) {
          case TextStyle::kFact:
            Append(blocks, c.Lines(Text(e.text), Font(kBodyPoints + 1)));
            break;
          case TextStyle::kStrong:
            Append(blocks, c.Lines(Text(e.text), Font(kBodyPoints + 1, true), Mm(2)));
            break;
          case TextStyle::kNote:
            Append(blocks, c.Lines(Text(e.text), Font(kBodyPoints - 1), Mm(2)));
            // A note right under a heading says what follows (the appendix's): it keeps with it.
            if (i > 0 && elements[i - 1].kind == Element::Kind::kHeading)
              blocks.back().keep_with_next = true;
            break;
          case TextStyle::kVerbatim:
            // The method's page of a scheme (its grid, heater variant and result lines) stays on
            // one page.
            if (i > 0 && (elements[i - 1].kind == Element::Kind::kTable ||
                          (elements[i - 1].kind == Element::Kind::kParagraph &&
                           elements[i - 1].style == TextStyle::kVerbatim)))
              blocks.back().keep_with_next = true;
            blocks.push_back(c.Paragraph(Text(e.text), Font(kBodyPoints)));
            break;
          case TextStyle::kBody:
            Append(blocks, c.Lines(Text(e.text), Font(kBodyPoints)));
            break;
        }
        break;
      case Element::Kind::kTable:
        blocks.push_back(TableOf(c, e.table));
        break;
      case Element::Kind::kPicture:
        blocks.push_back(c.Heading(Text(e.text), 10.5));
        blocks.push_back(c.Svg(QStringLiteral(":/pictures/%1.svg").arg(Text(e.drawing)), Mm(62)));
        break;
      case Element::Kind::kDiagram:
        // The diagram carries its own title and the key of its lines.
        blocks.push_back(c.Diagram(doc.schemes[e.scheme], doc.separator, page_height));
        break;
      case Element::Kind::kSignOff:
        blocks.push_back(SignOffBlock(c, e.sign_off));
        blocks.back().closing = true;
        break;
    }
  }
  return blocks;
}

struct Place {
  int page;
  double y, height;
};

// Which page each block goes on, at what height and how high; returns the number of pages. A
// block goes on the next page only when it does not fit together with the blocks it keeps with
// (a chain of them, or only the next one where the chain is higher than a page); a section starts
// on the page it falls on. A drawing that may be made lower fills the rest of a page where it
// fits at its least height. So no page is left more than half empty while what follows would fit
// on it.
int Paginate(const Blocks& blocks, double page_height, std::vector<Place>& places) {
  const auto fits = [](double h, double space) { return h <= space + 1; };  // rounding slack
  int page = 0;
  double y = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    double height = b.height, needed = b.height;
    for (std::size_t k = i; k + 1 < blocks.size() && blocks[k].keep_with_next; ++k)
      needed += blocks[k + 1].height;
    if (!fits(needed, page_height))
      needed = b.height + (b.keep_with_next && i + 1 < blocks.size() ? blocks[i + 1].height : 0);
    const double rest = page_height - y;
    if (!fits(needed, rest) && b.least_height > 0 && fits(b.least_height, rest))
      height = needed = rest;
    // The last drawing gives the sign-off after it room on its page where it can.
    double closing = 0;
    for (std::size_t k = i + 1; k < blocks.size() && blocks[k].closing; ++k)
      closing += blocks[k].height;
    if (b.least_height > 0 && closing > 0 && blocks.back().closing) {
      const double room = (fits(needed, rest) ? rest : page_height) - closing;
      if (height > room && fits(b.least_height, room)) height = needed = room;
    }
    if (y > 0 && !fits(needed, rest)) {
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
  return WriteDocument(BuildReport(input), path);
}

Status WriteDocument(const Document& doc, const std::string& path) {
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
  writer.setTitle(Text(doc.title));
  writer.setCreator(Text(doc.program));

  const QRectF content(Mm(kLeftMm), Mm(kTopMm), Mm(kPageWidthMm - kLeftMm - kRightMm),
                       Mm(kPageHeightMm - kTopMm - kBottomMm));
  const Composer composer(writer, content.width());
  const Blocks blocks = Compose(composer, doc, content.height());

  std::vector<Place> places;
  const int pages = Paginate(blocks, content.height(), places);
  // Far more than a footer holds (it is shortened to fit anyway); measuring a title of a
  // megabyte on every page would take seconds.
  constexpr qsizetype kFooterLength = 400;
  QString footer = Text(doc.footer);
  if (footer.size() > kFooterLength) footer = footer.left(kFooterLength) + QStringLiteral("…");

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
