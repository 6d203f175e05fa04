#include "chart_writer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <string>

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

// Writes all of `bytes`; a short write is followed by another, so that a failure shows with its
// cause (a file-size limit lets the first write through in part).
bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
  for (qint64 done = 0, n = 0; done < bytes.size(); done += n) {
    n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return false;
  }
  return true;
}

// Writes `bytes` in place, for a target that is not a regular file (a device, a pipe), which a
// rename cannot replace.
Status WriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
  const bool written = WriteAll(file, bytes) && file.flush();
  const QString why = file.errorString();
  file.close();
  return written ? Status() : CannotWrite(path, why);
}

// Writes `bytes` to a temporary file beside `path` (beside the file a symbolic link names) and
// renames it over `path` once every byte is written; on a failure the temporary file goes.
Status WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered: the bytes are already in one piece, and a failing write names its cause.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return CannotWrite(path, file.errorString());
  if (!WriteAll(file, bytes)) {
    const QString why = file.errorString();
    file.cancelWriting();
    return CannotWrite(path, why);
  }
  return file.commit() ? Status() : CannotWrite(path, file.errorString());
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
  const QFileInfo target(path);  // follows symbolic links
  if (target.exists() && !target.isFile() && !target.isDir()) return WriteInPlace(path, bytes);
  return WriteWhole(path, bytes);
}

Status WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                      char32_t separator) {
  const ToolGuiApplication gui;  // outlives the diagram, whose fonts it serves
  const IdDiagram diagram(s, scheme, DiagramOptions{separator});
  return WriteDiagram(diagram, QString::fromStdString(path));
}

}  // namespace airwash::chart
