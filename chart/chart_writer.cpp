/*
 * Turns a laid-out diagram into SVG, PNG or PDF bytes and puts them in a file. The overloads that
 * write a file all lead to WriteDiagramFile, which checks the extension, then the target, then
 * encodes in memory, and only then writes. Suffix reads the format from the name for both the
 * check and the encoder, so the two cannot disagree.
 */
#include "chart_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <string_view>

#include "atomic_write.h"
#include "chart_file.h"
#include "diagram_painter.h"
#include "png_encoder.h"
#include "svg_writer.h"
#include "tool_gui.h"
#include "user_file.h"

namespace airwash::chart {
namespace {

Status CannotWrite(const std::string& name, const std::string& why) {
  return Status::Failed("cannot write the chart to '" + name + "': " + why);
}

// The extension of a file name given as bytes, in small letters: after the last '.' of the last
// part, ASCII only, so that no name is decoded on the way.
QString Suffix(const std::string& name) {
  // A dot before the last slash belongs to a directory: in 'out.d/chart' the slash is at 5 and the
  // dot at 3, so there is no extension, while 'a/b.SVG' gives 'svg'.
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return QString::fromLatin1(name.substr(dot + 1)).toLower();
}

}  // namespace

QByteArray EncodeDiagram(const diagram::IdDiagram& diagram, const QString& format) {
  const QSize size(diagram.size().width, diagram.size().height);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // Stays false for an unknown format and for a PDF painter that cannot begin, so the last return
  // then gives the empty array.
  bool painted = false;
  if (format == u"svg") {
    const std::string svg = diagram::DiagramSvg(diagram);
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
  } else if (format == u"png") {
    QImage image(size, QImage::Format_RGB32);  // opaque: no alpha channel in the file
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDiagram(painter, diagram);
    // Painting must end before the pixels are read, and the painter is still in scope here, so it
    // is ended by hand.
    return painter.end() ? EncodePng(image) : QByteArray();
  } else if (format == u"pdf") {
    QPdfWriter pdf(&buffer);
    // One page the size of the diagram: 96 pixels to the inch, 72 points to the inch.
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Makes one painter unit one model pixel: a canvas 960 wide gives a page of 720 points, or 10
    // inches, which is 960 units at 96 to the inch.
    pdf.setResolution(96);
    pdf.setTitle(QStringLiteral("I-d диаграмма"));
    pdf.setCreator(QStringLiteral("airwash"));
    QPainter painter;
    if (painter.begin(&pdf)) {
      PaintDiagram(painter, diagram);
      painted = painter.end();
    }
  }
  return painted ? buffer.data() : QByteArray();
}

bool IsChartFileName(const std::string& path) {
  const QString suffix = Suffix(path);
  return suffix == u"svg" || suffix == u"png" || suffix == u"pdf";
}

Status WriteDiagram(const diagram::IdDiagram& diagram, const QString& path) {
  return WriteDiagramFile(diagram, QFile::encodeName(path).toStdString());
}

Status WriteDiagramFile(const diagram::IdDiagram& diagram, const std::string& name) {
  if (!IsChartFileName(name))
    return Status::Failed("the chart file '" + name + "' needs the extension .svg, .png or .pdf");
  if (Status s = files::CheckUserFileTarget(name); !s.ok()) return s;
  const QByteArray bytes = EncodeDiagram(diagram, Suffix(name));
  if (bytes.isEmpty()) return CannotWrite(name, "the diagram could not be encoded");
  const Status written = files::WriteFileAtomically(
      name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return written.ok() ? written : CannotWrite(name, written.message());
}

Status WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                      char32_t separator) {
  return WriteChartFile(CompletedOutcome(s, scheme, separator), path);
}

Status WriteChartFile(const Outcome& outcome, const std::string& path,
                      diagram::DiagramOptions options) {
  options.separator = outcome.separator;
  const diagram::IdDiagram diagram(outcome, options);
  // An SVG needs no Qt at all; PNG and PDF are painted.
  if (Suffix(path) == u"svg") return WriteDiagramFile(diagram, path);
  // Must live until the painting in the call below is over; a name with an unknown extension also
  // comes this way and is refused there.
  const ToolGuiApplication gui;
  return WriteDiagramFile(diagram, path);
}

}  // namespace airwash::chart
