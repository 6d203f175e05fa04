// The I-d diagram: the transform's geometry, the worked examples' points where their digits say
// (on the chart's own lines and in the painted picture), the process lines of each scheme, and
// the files the diagram is written to.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "chart_file.h"
#include "chart_writer.h"
#include "diagram_painter.h"
#include "id_diagram.h"
#include "relations.h"
#include "worked_examples.h"

namespace airwash::chart {
namespace {

using namespace testing_support;
using namespace diagram;

QSize SizeOf(const IdDiagram& d) { return QSize(d.size().width, d.size().height); }

// The worked examples of the four schemes, page 4 with both heater variants.
const Inputs& kSummer1 = OnceThroughSummerExample();
const Inputs& kWinter1 = OnceThroughWinterRunA();
const Inputs& kSummer2 = RecirculationSummerRunA();
const Inputs& kWinter2A = RecirculationWinterRunA();
const Inputs& kWinter2B = RecirculationWinterRunB();

struct Example {
  std::string name;
  Scheme scheme;
  Inputs inputs;
  std::string letters;  // the points' letters, as the page shows them
  std::string process;  // the process lines: from>to, in the order the air passes them
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

const Example kExamples[] = {
    {"OnceThroughSummer", Scheme::kOnceThroughSummer, kSummer1, "Н О П' П В", "N>O O>P1 P1>P P>V"},
    {"OnceThroughSummerAtStandardPressure", Scheme::kOnceThroughSummer,
     With(kSummer1, {{"P_bar", "101325"}}), "Н О П' П В", "N>O O>P1 P1>P P>V"},
    {"OnceThroughWinter", Scheme::kOnceThroughWinter, kWinter1, "Н К О П В", "N>K K>O O>P P>V"},
    {"FirstRecirculationSummer", Scheme::kFirstRecirculationSummer, kSummer2, "Н С О П' П В В'",
     "N>S V1>S V>V1 S>O O>P1 P1>P P>V"},
    {"FirstRecirculationWinterVariant1", Scheme::kFirstRecirculationWinter, kWinter2A,
     "Н С К О П В", "N>S V>S S>K K>O O>P P>V"},
    {"FirstRecirculationWinterVariant2", Scheme::kFirstRecirculationWinter, kWinter2B,
     "Н С К О П В", "N>V N>K K>S V>S S>O O>P P>V"},
};

class WorkedExampleChart : public testing::TestWithParam<Example> {
 protected:
  void SetUp() override {
    state_ = Calculated(GetParam().scheme, GetParam().inputs);
    diagram_.emplace(state_, GetParam().scheme);
  }
  const IdDiagram& diagram() const { return *diagram_; }
  CalculationState state_;
  std::optional<IdDiagram> diagram_;
};

double Value(Fixed4 x) { return static_cast<double>(x.count) / 1e4; }

// Each point's dot stands where its I and d put it, maps back to them within half a pixel, and
// leaves room around it inside the plot.
TEST_P(WorkedExampleChart, PointsMapBackToTheirDigits) {
  const IdTransform& T = diagram().transform();
  ASSERT_EQ(diagram().points().size(), PageOf(GetParam().scheme).points.size());
  for (const ChartPoint& c : diagram().points()) {
    SCOPED_TRACE(c.point->name);
    const AirState digits{Value(state_.*c.point->d), Value(state_.*c.point->I)};
    const Point at = T.ToPixel(digits);
    EXPECT_LT(std::hypot(c.pixel.x - at.x, c.pixel.y - at.y), 0.5);
    const AirState back = T.FromPixel(c.pixel);
    const Point again = T.ToPixel(back);
    EXPECT_LT(std::hypot(again.x - at.x, again.y - at.y), 0.5);
    EXPECT_NEAR(back.d, digits.d, 0.5 / (IdTransform::kSkew * T.scale()));
    EXPECT_TRUE(T.plot().Adjusted(10, 10, -10, -10).Contains(c.pixel));
    EXPECT_TRUE(T.plot().Contains(c.label)) << "the letter stays inside the plot";
  }
}

// The painted dots are centred where the transform puts the digits: the centroid of the dot's
// solid ink (the warning's colour on a point a finding names) lies within half a pixel of it.
TEST_P(WorkedExampleChart, PaintedDotsAreWhereTheTransformSays) {
  QImage image(SizeOf(diagram()), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintDiagram(painter, diagram());
  painter.end();
  for (const ChartPoint& c : diagram().points()) {
    SCOPED_TRACE(c.point->name);
    const Color color = c.flagged ? colors::kWarning : colors::kInk;
    const QRgb ink = qRgb(color.r, color.g, color.b);
    const Point at =
        diagram().transform().ToPixel({Value(state_.*c.point->d), Value(state_.*c.point->I)});
    double sx = 0, sy = 0, n = 0;
    for (int y = static_cast<int>(at.y) - 6; y <= static_cast<int>(at.y) + 6; ++y)
      for (int x = static_cast<int>(at.x) - 6; x <= static_cast<int>(at.x) + 6; ++x) {
        // Pixel (x, y) covers [x, x + 1) × [y, y + 1); its centre is at x + 0.5.
        if (std::hypot(x + 0.5 - at.x, y + 0.5 - at.y) > 4.5) continue;
        if (image.pixel(x, y) != ink) continue;
        sx += x + 0.5, sy += y + 0.5, n += 1;
      }
    ASSERT_GT(n, 20) << "no dot painted at the point";
    EXPECT_LT(std::hypot(sx / n - at.x, sy / n - at.y), 0.5);
  }
}

// The process lines run through the scheme's points in the order the air passes them; a winter
// recirculation chart follows the heater arrangement the calculation chose.
TEST_P(WorkedExampleChart, ProcessLinesFollowTheAir) {
  std::string process;
  for (const diagram::ProcessLine& l : diagram().lines()) {
    if (!process.empty()) process += ' ';
    process += std::string(diagram().points()[l.from].point->name) + ">" +
               diagram().points()[l.to].point->name;
  }
  EXPECT_EQ(process, GetParam().process);
}

// The SVG holds every letter of the page on the chart, and nothing else in the letters' type.
TEST_P(WorkedExampleChart, SvgHasEveryLetter) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.svg"));
  ASSERT_TRUE(WriteDiagram(diagram(), path).ok());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  ASSERT_FALSE(svg.isEmpty());
  EXPECT_TRUE(svg.contains(QStringLiteral("<path")) || svg.contains(QStringLiteral("<polyline")));
  QSet<QString> letters;
  static const QRegularExpression letter(
      QStringLiteral("<text[^>]*font-size=\"18\"[^>]*>([^<]*)</text>"));
  for (auto m = letter.globalMatch(svg); m.hasNext();) letters.insert(m.next().captured(1));
  const QSet<QString> expected = [] {
    QSet<QString> set;
    for (const QString& l : QString::fromStdString(GetParam().letters).split(u' ')) set.insert(l);
    return set;
  }();
  EXPECT_EQ(letters, expected);
}

INSTANTIATE_TEST_SUITE_P(AllSchemes, WorkedExampleChart, testing::ValuesIn(kExamples),
                         [](const auto& info) { return info.param.name; });

// The ranges follow the points: a summer chart sits well above a winter one, and every range
// reaches past its points.
TEST(IdDiagramRanges, FitThePointsWithAMargin) {
  const IdDiagram summer(Calculated(Scheme::kOnceThroughSummer, kSummer1),
                         Scheme::kOnceThroughSummer);
  const IdDiagram winter(Calculated(Scheme::kOnceThroughWinter, kWinter1),
                         Scheme::kOnceThroughWinter);
  EXPECT_GT(summer.transform().y_min(), 0) << "no frost on a summer chart of 12…28 °C";
  EXPECT_LE(winter.transform().y_min(), -25) << "the −20 °C outdoor air with room below it";
  EXPECT_GE(winter.transform().y_min(), 1.005 * -40 - 1e-9);
  EXPECT_GE(summer.transform().d_max(), 10.5358 + 2);
  EXPECT_DOUBLE_EQ(summer.transform().d_min(), 0);
}

// Points far off any chart an engineer reads: the diagram keeps its own extent, pins those points
// to the plot's edge with their values, and its frame labels stay apart.
TEST(IdDiagramRanges, PinPointsBeyondTheExtentToTheEdge) {
  struct Case {
    const char* name;
    Scheme scheme;
    Inputs inputs;
    std::vector<const char*> pinned;
  };
  // clang-format off
  const Case cases[] = {
      {"outdoor air at 1e5 kJ/kg", Scheme::kOnceThroughSummer, With(kSummer1, {{"I_N", "1e5"}}),
       {"N"}},
      {"outdoor air at 2e9 kJ/kg", Scheme::kOnceThroughSummer, With(kSummer1, {{"I_N", "2e9"}}),
       {"N"}},
      {"outdoor air at -1e10 kJ/kg", Scheme::kOnceThroughSummer,
       With(kSummer1, {{"I_N", "-1e10"}}), {"N"}},
      {"a billion kg/h of outdoor air", Scheme::kFirstRecirculationWinter,
       {{"G_full", "95067"}, {"Q_full", "-100000"}, {"W_sum", "-5"}, {"t_V", "23"},
        {"phi_V", "43.49"}, {"P_bar", "96130.6"}, {"t_N", "-9.03"}, {"I_N", "-100000"},
        {"phi_O", "90.67"}, {"dt_work", "7.2"}, {"G_out", "1e9"}},
       {"N", "S", "K"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IdDiagram diagram(Calculated(c.scheme, c.inputs), c.scheme);
    const IdTransform& T = diagram.transform();
    EXPECT_GE(T.d_min(), -10);
    EXPECT_LE(T.d_max(), 100);
    EXPECT_GE(T.y_min(), 1.005 * -50 - 1e-9);
    EXPECT_LE(T.y_max(), 1.005 * 60 + 1e-9);
    for (const ChartPoint& p : diagram.points()) {
      SCOPED_TRACE(p.point->name);
      const bool pinned = std::find_if(c.pinned.begin(), c.pinned.end(), [&](const char* n) {
                            return std::string_view(n) == p.point->name;
                          }) != c.pinned.end();
      EXPECT_TRUE(T.plot().Contains(p.pixel));
      EXPECT_TRUE(T.plot().Contains(p.label)) << "the letter and values stay inside the plot";
      EXPECT_EQ(p.values.empty(), !pinned) << p.values;
      for (const Fixed4 value : {p.I, p.d}) {
        if (!pinned) break;
        QString text = QString::fromStdString(FormatFixed4(value, '.'));
        text.replace(u'-', QChar(0x2212));  // the chart's minus sign
        EXPECT_TRUE(QString::fromStdString(p.values).contains(text)) << text.toStdString();
      }
    }
    std::vector<QPolygonF> labels;
    for (const Text& l : diagram.frame_labels()) {
      QPolygonF outline;
      for (Point p : l.Outline()) outline << QPointF(p.x, p.y);
      labels.push_back(outline);
    }
    EXPECT_GT(labels.size(), 10u);
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        QPainterPath a, b;
        a.addPolygon(labels[i]);
        b.addPolygon(labels[j]);
        EXPECT_FALSE(a.intersects(b)) << "frame labels " << j << " and " << i << " overlap";
      }
  }
}

TEST(ChartFiles, EachFormatByItsExtension) {
  const CalculationState s = Calculated(Scheme::kOnceThroughWinter, kWinter1);
  QTemporaryDir dir;
  struct Format {
    const char* name;
    QByteArray magic;
  };
  for (const Format& f : {Format{"chart.png", "\x89PNG"}, Format{"chart.PDF", "%PDF"},
                          Format{"chart.svg", "<?xml"}}) {
    SCOPED_TRACE(f.name);
    const std::string path = dir.filePath(QString::fromLatin1(f.name)).toStdString();
    EXPECT_EQ(WriteChartFile(s, Scheme::kOnceThroughWinter, path, ',').message(), "");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(16).startsWith(f.magic));
  }
  EXPECT_TRUE(IsChartFileName("a/b.Svg"));
  EXPECT_FALSE(IsChartFileName("chart.svg.txt"));
  EXPECT_FALSE(IsChartFileName("png"));
  const std::string unknown = dir.filePath(QStringLiteral("chart.txt")).toStdString();
  EXPECT_NE(WriteChartFile(s, Scheme::kOnceThroughWinter, unknown).message().find("chart.txt"),
            std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(unknown)));
  const std::string nowhere = dir.filePath(QStringLiteral("no/such/dir/chart.png")).toStdString();
  EXPECT_FALSE(WriteChartFile(s, Scheme::kOnceThroughWinter, nowhere).ok());
}

// The PNG file holds the painted image pixel for pixel, at its resolution.
TEST(ChartFiles, PngKeepsEveryPixel) {
  const IdDiagram diagram(Calculated(Scheme::kOnceThroughWinter, kWinter1),
                          Scheme::kOnceThroughWinter);
  QImage painted(SizeOf(diagram), QImage::Format_RGB32);
  {
    QPainter painter(&painted);
    PaintDiagram(painter, diagram);
  }
  const QByteArray png = EncodeDiagram(diagram, QStringLiteral("png"));
  const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read, painted);
  EXPECT_EQ(read.dotsPerMeterX(), painted.dotsPerMeterX());
}

// The PDF page has the diagram's size: 96 pixels to the inch.
TEST(ChartFiles, PdfPageHasTheDiagramsSize) {
  const CalculationState s = Calculated(Scheme::kOnceThroughSummer, kSummer1);
  const IdDiagram diagram(s, Scheme::kOnceThroughSummer);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chart.pdf"));
  ASSERT_TRUE(WriteDiagram(diagram, path).ok());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString pdf = QString::fromLatin1(file.readAll());
  static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  const auto m = box.match(pdf);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_NEAR(m.captured(1).toDouble(), diagram.size().width * 0.75, 1);
  EXPECT_NEAR(m.captured(2).toDouble(), diagram.size().height * 0.75, 1);
}

}  // namespace
}  // namespace airwash::chart

int main(int argc, char** argv) {
  // Painting needs a QGuiApplication, and it needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
