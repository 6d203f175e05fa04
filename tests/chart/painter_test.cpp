// The Qt painter and the SVG writer draw the model as laid out: Qt's own advances of the shipped
// faces are the model's, and the SVG, rendered by another library, covers the PNG of the same
// diagram (its grid clipped to the plot as the PNG's is).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "chart_writer.h"
#include "diagram_painter.h"
#include "id_diagram.h"
#include "svg_writer.h"
#include "worked_examples.h"

namespace airwash::chart {
namespace {

using namespace testing_support;
using namespace diagram;

struct Example {
  const char* name;
  Scheme scheme;
  const Inputs& (*inputs)();
};
const Example kExamples[] = {
    {"once-through summer", Scheme::kOnceThroughSummer, OnceThroughSummerExample},
    {"once-through winter A", Scheme::kOnceThroughWinter, OnceThroughWinterRunA},
    {"once-through winter B", Scheme::kOnceThroughWinter, OnceThroughWinterRunB},
    {"recirculation summer A", Scheme::kFirstRecirculationSummer, RecirculationSummerRunA},
    {"recirculation summer B", Scheme::kFirstRecirculationSummer, RecirculationSummerRunB},
    {"recirculation winter A", Scheme::kFirstRecirculationWinter, RecirculationWinterRunA},
    {"recirculation winter B", Scheme::kFirstRecirculationWinter, RecirculationWinterRunB},
};

std::vector<const Text*> AllTexts(const IdDiagram& d) {
  std::vector<const Text*> texts;
  for (const auto* group : {&d.titles(), &d.frame_labels(), &d.axis_names(), &d.fog_labels(),
                            &d.inner_labels(), &d.legend()})
    for (const Text& t : *group) texts.push_back(&t);
  for (const ChartPoint& c : d.points())
    for (const Text& t : c.texts) texts.push_back(&t);
  return texts;
}

// For every text of the worked examples' diagrams, Qt's width of the embedded face (no hinting,
// no kerning) is the model's within half a pixel, and Qt resolves the font to that face.
TEST(ShippedFaces, QtMeasuresEveryLabelAsTheModel) {
  int measured = 0;
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.name);
    const IdDiagram d(Calculated(e.scheme, e.inputs()), e.scheme, DiagramOptions{','});
    for (const Text* t : AllTexts(d)) {
      const QFont font = QtFontOf(t->font);
      const QFontInfo resolved(font);
      ASSERT_EQ(resolved.family(), QStringLiteral("DejaVu Sans"));
      ASSERT_EQ(resolved.bold(), t->font.face == Face::kBold);
      ASSERT_EQ(resolved.italic(), t->font.face == Face::kOblique);
      const double qt = QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(t->text.c_str()));
      EXPECT_NEAR(qt, TextWidth(t->text, t->font), 0.5) << t->text;
      EXPECT_NEAR(t->box.width, TextWidth(t->text, t->font), 1e-9);
      ++measured;
    }
  }
  EXPECT_GT(measured, 500);
}

// The painted text covers the model's box: its ink lies within the box widened by a pixel or two
// (side bearings), and reaches its far end.
TEST(ShippedFaces, PaintedTextFillsItsBox) {
  const Text t = MakeText("ОХЛАЖДАЮЩАЯ МОЩНОСТЬ Qохл=51954.03 Вт", fonts::kText, colors::kInk,
                          {10, 20}, kAlignLeft | kAlignTop);
  QImage image(400, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    PaintText(p, t);
  }
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "nothing painted";
  EXPECT_NEAR(left, 10, 2);
  EXPECT_NEAR(right + 1, 10 + t.box.width, 2);
  EXPECT_GE(top, 20);
  EXPECT_LE(bottom, 20 + t.box.height);
}

// Pixels the PNG leaves white and another picture inks: what the SVG draws that the PNG does not.
double ShareInkedOverWhite(const QImage& png, const QImage& other) {
  long count = 0;
  for (int y = 0; y < png.height(); ++y)
    for (int x = 0; x < png.width(); ++x) {
      const QRgb a = png.pixel(x, y), b = other.pixel(x, y);
      if (a == qRgb(255, 255, 255) && qGray(b) < 192) ++count;
    }
  return static_cast<double>(count) / (png.width() * png.height());
}

// The SVG rendered by librsvg matches the PNG of the same diagram within anti-aliasing and font
// rasterisation: no grid line, curve or fog over the titles, the legend or the results.
TEST(DiagramSvg, RenderedMatchesThePng) {
  const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  QTemporaryDir dir;
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.name);
    const IdDiagram d(Calculated(e.scheme, e.inputs()), e.scheme);
    const QString svg = dir.filePath(QStringLiteral("d.svg")), png = dir.filePath("d.png");
    ASSERT_TRUE(WriteDiagram(d, svg).ok());
    ASSERT_EQ(QProcess::execute(rsvg, {QStringLiteral("-o"), png, svg}), 0);
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
    QImage painted(d.size().width, d.size().height, QImage::Format_RGB32);
    {
      QPainter p(&painted);
      PaintDiagram(p, d);
    }
    ASSERT_EQ(rendered.size(), painted.size());
    EXPECT_LT(ShareInkedOverWhite(painted, rendered), 0.002);
    EXPECT_LT(ShareInkedOverWhite(rendered, painted), 0.002);
  }
}

}  // namespace
}  // namespace airwash::chart
