// Build tool: renders one SVG drawing at its own pixel size onto white and writes it as a
// baseline JPEG that the program's libjpeg reader takes. Usage:
//   airwash-svg2jpeg INPUT.svg OUTPUT.jpg MAX_WIDTH MAX_HEIGHT
// Fails (exit 1, message on stderr) when the drawing is invalid, uses an SVG feature the
// renderer ignores, is larger than MAX_WIDTH × MAX_HEIGHT, or when its font is missing —
// then every glyph would come out as a box and nobody would notice until they looked.
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";  // fonts-dejavu-core
constexpr int kJpegQuality = 92;

int svg_warnings = 0;

// The renderer reports what it cannot draw as qt.svg warnings; they count as errors. Other
// messages (an unset XDG_RUNTIME_DIR and the like) are noise in a build log.
void CountSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const bool svg = context.category && std::strncmp(context.category, "qt.svg", 6) == 0;
  if (svg && type != QtDebugMsg && type != QtInfoMsg) ++svg_warnings;
  if (svg || type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Full-resolution chroma (4:4:4): the drawings are thin coloured lines and small coloured
// letters, which 4:2:0 subsampling would fringe.
bool WriteJpeg(const QImage& image, const char* path) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct cinfo;
  JpegErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
    std::remove(path);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
  for (int c = 0; c < 3; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  cinfo.density_unit = 1;  // dots per inch: the window is laid out at 96
  cinfo.X_density = cinfo.Y_density = 96;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  if (std::fclose(out) == 0) return true;
  std::remove(path);
  return false;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "airwash-svg2jpeg: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: airwash-svg2jpeg INPUT.svg OUTPUT.jpg MAX_WIDTH MAX_HEIGHT");
  const char* input = argv[1];
  const char* output = argv[2];
  const int max_width = std::atoi(argv[3]);
  const int max_height = std::atoi(argv[4]);

  // A build step never has a screen to draw on.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(CountSvgWarnings);
  QGuiApplication app(argc, argv);

  const QFontInfo font(QFont(QString::fromLatin1(kFontFamily)));
  if (font.family() != QLatin1String(kFontFamily))
    return Fail(std::string("font ") + kFontFamily +
                " is not installed (Debian package fonts-dejavu-core)");

  QFile file(QString::fromLocal8Bit(input));
  if (!file.open(QIODevice::ReadOnly)) return Fail(std::string("cannot read ") + input);
  QSvgRenderer renderer(file.readAll());
  if (!renderer.isValid()) return Fail(std::string(input) + ": not a valid SVG drawing");
  if (svg_warnings > 0)
    return Fail(std::string(input) + ": uses SVG the renderer does not draw (see above)");

  const QSize size = renderer.defaultSize();
  if (size.isEmpty() || size.width() > max_width || size.height() > max_height)
    return Fail(std::string(input) + ": " + std::to_string(size.width()) + "x" +
                std::to_string(size.height()) + " does not fit the picture area " +
                std::to_string(max_width) + "x" + std::to_string(max_height));

  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  if (svg_warnings > 0)
    return Fail(std::string(input) + ": uses SVG the renderer does not draw (see above)");
  if (!WriteJpeg(image, output)) return Fail(std::string("cannot write ") + output);
  return 0;
}
