#include "chart_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <string>
#include <string_view>

#include "atomic_write.h"
#include "chart_file.h"
#include "png_encoder.h"
#include "tool_gui.h"

namespace airwash::chart {
namespace {

Status CannotWrite(const QString& path, const QString& why) {
  return Status::Failed(
      QStringLiteral("cannot write the chart to '%1': %2").arg(path, why).toStdString());
}

QString Suffix(const QString& path) {
  return QFileInfo(path).suffix().toLower();
}

}  // namespace

QByteArray EncodeDiagram(const IdDiagram& diagram, const QString& format) {
  const QSize size = diagram.size();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  bool painted = false;
  if (format == u"svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("I-d диаграмма"));
    QPainter painter;
    if (painter.begin(&svg)) {
      diagram.Paint(painter);
      painted = painter.end();
    }
  } else if (format == u"png") {
    QImage image(size, QImage::Format_RGB32);  // opaque: no alpha channel in the file
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    diagram.Paint(painter);
    return painter.end() ? EncodePng(image) : QByteArray();
  } else if (format == u"pdf") {
    QPdfWriter pdf(&buffer);
    // One page the size of the diagram: 96 pixels to the inch, 72 points to the inch.
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(96);
    pdf.setTitle(QStringLiteral("I-d диаграмма"));
    pdf.setCreator(QStringLiteral("airwash"));
    QPainter painter;
    if (painter.begin(&pdf)) {
      diagram.Paint(painter);
      painted = painter.end();
    }
  }
  return painted ? buffer.data() : QByteArray();
}

bool IsChartFileName(const std::string& path) {
  const QString suffix = Suffix(QString::fromStdString(path));
  return suffix == u"svg" || suffix == u"png" || suffix == u"pdf";
}

Status WriteDiagram(const IdDiagram& diagram, const QString& path) {
  if (!IsChartFileName(path.toStdString())) {
    return Status::Failed(
        QStringLiteral("the chart file '%1' needs the extension .svg, .png or .pdf")
            .arg(path)
            .toStdString());
  }
  const QByteArray bytes = EncodeDiagram(diagram, Suffix(path));
  if (bytes.isEmpty()) return CannotWrite(path, QStringLiteral("the diagram could not be encoded"));
  // A device (a name for /dev/stdout, /dev/null) is written in place: the tool's output may go
  // there, and a rename over a device would replace it.
  const Status written = files::WriteFileAtomically(
      QFile::encodeName(path).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
      files::NonRegularTarget::kWriteInPlace);
  return written.ok() ? written
                      : CannotWrite(path, QString::fromLocal8Bit(written.message().c_str()));
}

Status WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                      char32_t separator) {
  const ToolGuiApplication gui;  // outlives the diagram, whose fonts it serves
  const IdDiagram diagram(s, scheme, DiagramOptions{separator});
  return WriteDiagram(diagram, QString::fromStdString(path));
}

}  // namespace airwash::chart
