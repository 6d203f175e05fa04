#include "chart_writer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "chart_file.h"

namespace airwash::chart {
namespace {

QString CannotWrite(const QString& path) {
  return QStringLiteral("cannot write the chart to '%1'").arg(path);
}

}  // namespace

bool IsChartFileName(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  return suffix == u"svg" || suffix == u"png" || suffix == u"pdf";
}

QString WriteDiagram(const IdDiagram& diagram, const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QSize size = diagram.size();
  if (suffix == u"svg") {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("I-d диаграмма"));
    QPainter painter;
    if (!painter.begin(&svg)) return CannotWrite(path);
    diagram.Paint(painter);
    if (!painter.end()) return CannotWrite(path);
    return QFileInfo(path).size() > 0 ? QString() : CannotWrite(path);
  }
  if (suffix == u"png") {
    QImage image(size, QImage::Format_RGB32);  // opaque: no alpha channel in the file
    image.fill(Qt::white);
    QPainter painter(&image);
    diagram.Paint(painter);
    painter.end();
    return image.save(path, "PNG") ? QString() : CannotWrite(path);
  }
  if (suffix == u"pdf") {
    QPdfWriter pdf(path);
    // One page the size of the diagram: 96 pixels to the inch, 72 points to the inch.
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(96);
    pdf.setTitle(QStringLiteral("I-d диаграмма"));
    pdf.setCreator(QStringLiteral("airwash"));
    QPainter painter;
    if (!painter.begin(&pdf)) return CannotWrite(path);
    diagram.Paint(painter);
    if (!painter.end()) return CannotWrite(path);
    return QString();
  }
  return QStringLiteral("the chart file '%1' needs the extension .svg, .png or .pdf").arg(path);
}

namespace {

// Qt's start-up notes (a missing runtime directory, font fallbacks) are no concern of a tool's
// user; anything worse still reaches standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

std::string WriteChartFile(const CalculationState& s, Scheme scheme, const std::string& path,
                           char32_t separator) {
  // QGuiApplication switches the C library to the user's locale; the caller's numbers must not
  // notice, so the locale comes back afterwards.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  int argc = 1;
  char name[] = "airwash-calc";
  char* argv[] = {name, nullptr};
  std::optional<QGuiApplication> app;
  QtMessageHandler previous = nullptr;
  if (!QGuiApplication::instance()) {
    previous = qInstallMessageHandler(QuietMessages);
    // Painting into files needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app.emplace(argc, argv);
  }
  std::string error;
  {
    const IdDiagram diagram(s, scheme, DiagramOptions{separator});
    error = WriteDiagram(diagram, QString::fromStdString(path)).toStdString();
  }
  if (app) {
    app.reset();
    qInstallMessageHandler(previous);
  }
  std::setlocale(LC_ALL, locale.c_str());
  return error;
}

}  // namespace airwash::chart
