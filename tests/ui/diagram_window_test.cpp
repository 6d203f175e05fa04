// The I-d diagram window: opened by the menu item and F2, following each worked example's
// calculation with the page's points and values, the read-out under the mouse and the keyboard
// mark, zoom and pan that keep pixels and air states together, saving and printing, a fault
// that keeps the previous diagram, and the window's remembered geometry.
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "call_counts.h"
#include "diagram_window.h"
#include "layout.h"
#include "page.h"
#include "suite.h"
#include "svg_writer.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

using diagram::AirState;
using diagram::ChartPoint;

QPointF ToQt(diagram::Point p) { return {p.x, p.y}; }

struct Example {
  const char* name;
  int page;
  const testing_support::Inputs& (*inputs)();
};
const Example kExamples[] = {
    {"once-through summer", 0, testing_support::OnceThroughSummerExample},
    {"once-through winter A", 1, testing_support::OnceThroughWinterRunA},
    {"once-through winter B", 1, testing_support::OnceThroughWinterRunB},
    {"recirculation summer A", 2, testing_support::RecirculationSummerRunA},
    {"recirculation summer B", 2, testing_support::RecirculationSummerRunB},
    {"recirculation winter A", 3, testing_support::RecirculationWinterRunA},
    {"recirculation winter B", 3, testing_support::RecirculationWinterRunB},
};
constexpr Scheme kPageSchemes[4] = {Scheme::kOnceThroughSummer, Scheme::kOnceThroughWinter,
                                    Scheme::kFirstRecirculationSummer,
                                    Scheme::kFirstRecirculationWinter};

void AddExampleRows() {
  QTest::addColumn<int>("example");
  for (int i = 0; i < int(std::size(kExamples)); ++i) QTest::newRow(kExamples[i].name) << i;
}

// Settings go to a directory of the test's own, never the user's.
class OwnSettings {
 public:
  OwnSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  }

 private:
  QTemporaryDir dir_;
};

// The main window with its diagram window open through the menu item.
struct Open {
  OwnSettings settings;
  Window window;
  DiagramWindow* diagram = nullptr;

  Open() {
    window.form().DiagramAction->trigger();
    diagram = window.form().Diagram();
    if (!QTest::qWaitForWindowExposed(diagram)) qWarning("diagram window not exposed");
  }
  DiagramView& view() { return *diagram->View; }

  void Calculate(const Example& e) {
    window.SelectPage(e.page);
    window.TypeInputs(Typed(e.inputs(), u','));
    window.ClickCalculate();
  }
};

bool Near(QPointF a, QPointF b, double within = 1e-6) { return QLineF(a, b).length() <= within; }

// The mouse moved over a widget with no button down (QTest's move only sets the cursor there).
void Hover(QWidget* w, QPointF at) {
  QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

void Wheel(QWidget* w, QPointF at, int angle) {
  QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &event);
}

// The read-out of a point: its letter, then t, φ, I and d exactly as the page's cells show them.
QString ExpectedReadout(const QString& letter, const QStringList& cells) {
  return letter + QStringLiteral(":    t = %1 °C    φ = %2 %    I = %3 кДж/кг    d = %4 г/кг")
                      .arg(cells[0], cells[1], cells[2], cells[3]);
}

QStringList PageCells(const ChartPoint& c, Scheme scheme) {
  QStringList cells;
  for (Fixed4 v : {c.t, c.phi, c.I, c.d})
    cells << QString::fromStdString(PageOf(scheme).Cell(v, U','));
  return cells;
}

// The point's letter as its page prints it.
QString PageLetter(const ChartPoint& c, Scheme scheme) {
  for (const PagePoint& p : PageOf(scheme).points)
    if (p.point == c.point) return QString::fromUtf8(p.letter).trimmed();
  return {};
}

}  // namespace

class DiagramWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void MenuItemAndF2OpenItAndClosingHidesIt() {
    OwnSettings settings;
    Window w;
    TForm1& f = w.form();
    const QList<QAction*> menus = f.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[1]->text(), QStringLiteral("Вид"));
    QCOMPARE(f.ViewMenu->actions(), QList<QAction*>{f.DiagramAction});
    QCOMPARE(f.DiagramAction->text(), QStringLiteral("I-d диаграмма"));

    f.DiagramAction->trigger();
    DiagramWindow* d = f.Diagram();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(d->windowTitle(), QStringLiteral("I-d диаграмма"));
    QVERIFY(!d->isModal());
    d->close();
    QVERIFY(!d->isVisible());
    QCOMPARE(f.Diagram(), d);  // hidden, not gone

    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F2);
    QVERIFY(d->isVisible());
  }

  void BeforeAnyCalculationTheGridAlone() {
    Open o;
    QVERIFY(!o.view().HasCalculation());
    QVERIFY(o.view().Diagram().points().empty());
    QVERIFY(!o.view().Diagram().isotherms().empty());
    QVERIFY(!o.diagram->SaveButton->isEnabled());
    QVERIFY(!o.diagram->PrintButton->isEnabled());
    QVERIFY(o.diagram->PreviousInputsNote->isHidden());
  }

  void ShowsThePagePointsWithTheEngineValues_data() { AddExampleRows(); }
  void ShowsThePagePointsWithTheEngineValues() {
    QFETCH(int, example);
    const Example& e = kExamples[example];
    Open o;
    o.Calculate(e);
    const Scheme scheme = kPageSchemes[e.page];
    const CalculationState& s = o.window.form().State();
    const auto page = PageOf(scheme).points;
    const auto& points = o.view().Diagram().points();
    QCOMPARE(points.size(), page.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const ChartPoint& c = points[i];
      QCOMPARE(c.point, page[i].point);
      QCOMPARE(c.t, s.*c.point->t);
      QCOMPARE(c.phi, s.*c.point->phi);
      QCOMPARE(c.I, s.*c.point->I);
      QCOMPARE(c.d, s.*c.point->d);
    }
    QVERIFY(o.diagram->SaveButton->isEnabled());
  }

  // With the mouse on each point's dot the read-out line gives its letter and exactly the texts
  // its page's grid shows.
  void ReadoutAtEachPointGivesItsPageValues_data() { AddExampleRows(); }
  void ReadoutAtEachPointGivesItsPageValues() {
    QFETCH(int, example);
    const Example& e = kExamples[example];
    Open o;
    o.Calculate(e);
    const Scheme scheme = kPageSchemes[e.page];
    QList<QString> shown;
    for (const auto& [label, text] : o.window.PageTexts(e.page)) shown << text;
    for (const ChartPoint& c : o.view().Diagram().points()) {
      const QStringList cells = PageCells(c, scheme);
      for (const QString& cell : cells) QVERIFY2(shown.contains(cell), qPrintable(cell));
      Hover(&o.view(), o.view().PixelOfPoint(c) + QPointF(2, -2));
      QCOMPARE(o.diagram->ReadoutLine->text(), ExpectedReadout(PageLetter(c, scheme), cells));
    }
  }

  // "по ASHRAE" shows the same calculation with the standard beside the method: its 100 % curve,
  // its process, the standard's φ beside the page's in a point's read-out and the ring of the point
  // where the two part (winter run A: Н at 51.5855 % by the method is beyond saturation by the
  // standard). The main window shows what it showed; switched off, the diagram is exactly as
  // before.
  void StandardOptionShowsTheStandardBesideTheMethod() {
    Open o;
    o.Calculate(kExamples[1]);
    QCheckBox* option = o.diagram->StandardOption;
    QCOMPARE(option->text(), QStringLiteral("по ASHRAE"));
    QVERIFY(!option->isChecked());
    const std::string svg_before = diagram::DiagramSvg(o.view().Diagram());
    const std::map<int, QString> page_before = o.window.PageTexts(1);
    const QStringList results_before = o.window.ResultLines();
    auto point_n = [&]() -> const ChartPoint& { return o.view().Diagram().points().front(); };
    QVERIFY(o.view().Diagram().standard_saturation().empty());
    QVERIFY(!point_n().flagged);
    Hover(&o.view(), o.view().PixelOfPoint(point_n()));
    const QString readout_before = o.diagram->ReadoutLine->text();

    option->setChecked(true);
    QVERIFY(o.view().Diagram().compares());
    QVERIFY(o.view().Diagram().standard_saturation().size() > 100);
    // The standard's process beside the method's, a point for each of the page's.
    QCOMPARE(o.view().Diagram().standard_points().size(), o.view().Diagram().points().size());
    QVERIFY(!o.view().Diagram().standard_lines().empty());
    QVERIFY(point_n().flagged);
    Hover(&o.view(), o.view().PixelOfPoint(point_n()));
    QCOMPARE(o.diagram->ReadoutLine->text(),
             QStringLiteral("Н:    t = -20 °C    φ = 51,5855 % (ASHRAE 102,3505 %)    "
                            "I = -18,5 кДж/кг    d = 0,6494 г/кг"));
    QCOMPARE(o.window.PageTexts(1), page_before);
    QCOMPARE(o.window.ResultLines(), results_before);

    option->setChecked(false);
    QCOMPARE(diagram::DiagramSvg(o.view().Diagram()), svg_before);
    Hover(&o.view(), o.view().PixelOfPoint(point_n()));
    QCOMPARE(o.diagram->ReadoutLine->text(), readout_before);

    // Zoomed in on the outdoor point, switching the option either way keeps the view.
    const QPointF about = o.view().PixelOfPoint(point_n());
    Wheel(&o.view(), about, 240);
    const diagram::IdTransform zoomed = o.view().Diagram().transform();
    for (const bool on : {true, false}) {
      option->setChecked(on);
      QVERIFY(!o.view().IsFitted());
      QCOMPARE(o.view().Diagram().transform().scale(), zoomed.scale());
      QCOMPARE(o.view().Diagram().transform().d_min(), zoomed.d_min());
      QCOMPARE(o.view().Diagram().compares(), on);
    }
  }

  // The grid is the standard's at P_bar by default; "линии по соотношениям методики" draws the
  // method's own lines at 101325 Pa, and off again the standard's are back as they were.
  void MethodLinesOptionSwitchesTheGrid() {
    Open o;
    o.Calculate(kExamples[1]);
    QCheckBox* option = o.diagram->MethodLinesOption;
    QCOMPARE(option->text(), QStringLiteral("линии по соотношениям методики"));
    QVERIFY(!option->isChecked());
    QVERIFY(!o.view().Diagram().method_lines());
    const std::string svg_before = diagram::DiagramSvg(o.view().Diagram());
    option->setChecked(true);
    QVERIFY(o.view().Diagram().method_lines());
    QCOMPARE(o.view().Diagram().lines_pressure(), 101325.0);
    QVERIFY(diagram::DiagramSvg(o.view().Diagram()) != svg_before);
    option->setChecked(false);
    QCOMPARE(diagram::DiagramSvg(o.view().Diagram()), svg_before);
  }

  // Away from the points the read-out is the air state at the pixel, from the relations: here at
  // the room point's moisture content, 2 °C warmer.
  void ReadoutAwayFromPointsFollowsThePixel() {
    Open o;
    o.Calculate(kExamples[5]);
    DiagramView& v = o.view();
    const ChartPoint& room = v.Diagram().points()[v.Diagram().Find("V")];
    const double d = room.state.d;
    const double I = room.state.I + 2 * 1.005 + 0.0018 * 2 * d;
    const QPointF at = v.PixelOf({d, I});
    QVERIFY(QLineF(at, v.PixelOfPoint(room)).length() > 10);
    const AirState read = v.StateAt(at);
    QVERIFY(std::abs(read.d - d) < 1e-9 && std::abs(read.I - I) < 1e-9);
    const QString text = v.ReadoutAt(at);
    QVERIFY2(text.startsWith(QStringLiteral("t = 22,0 °C")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("d = ") + QString::number(d, 'f', 2).replace('.', ',')),
             qPrintable(text));
    QCOMPARE(v.ReadoutAt(QPointF(1, 1)), QString());  // outside the plot
  }

  // Away from the points φ is that of the curves under the mouse, drawn at 101325 Pa, whatever
  // the run's P_bar (here 97500 Pa), and the read-out says so; in the fog it says the air is
  // beyond saturation instead of giving a φ above 100 %.
  void ReadoutPhiIsThatOfTheDrawnCurves() {
    Open o;
    o.Calculate(kExamples[6]);  // recirculation winter B, at 97500 Pa
    DiagramView& v = o.view();
    const diagram::IdDiagram& d = v.Diagram();
    static const QRegularExpression phi(QStringLiteral("φ = (-?[0-9]+,[0-9]) %"));
    int probed = 0;
    for (const diagram::GridLine& curve : d.humidity_curves()) {
      if (curve.value == 100) continue;
      for (std::size_t i = 0; i < curve.pixels.size(); i += 7) {
        if (!d.plot().Adjusted(10, 10, -10, -10).Contains(curve.pixels[i])) continue;
        const QPointF at = v.PixelOf(d.transform().FromPixel(curve.pixels[i]));
        bool near_a_point = false;
        for (const ChartPoint& c : d.points())
          near_a_point = near_a_point || QLineF(at, v.PixelOfPoint(c)).length() < 12;
        if (near_a_point) continue;
        const QString text = v.ReadoutAt(at);
        const auto m = phi.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QVERIFY2(std::abs(m.captured(1).replace(',', '.').toDouble() - curve.value) <= 0.3,
                 qPrintable(QString::number(curve.value) + ": " + text));
        static const QRegularExpression pressure(
            QStringLiteral("\\(φ по кривым диаграммы, при \\d+ Па\\)$"));
        QVERIFY2(pressure.match(text).hasMatch(), qPrintable(text));
        ++probed;
      }
    }
    QVERIFY(probed > 20);

    const ChartPoint& o_point = d.points()[d.Find("O")];
    const AirState wet{o_point.state.d + 1.5, o_point.state.I};  // more water at the same I
    QVERIFY(d.plot().Contains(d.transform().ToPixel(wet)));
    const QPointF fog = v.PixelOf(wet);
    const QString text = v.ReadoutAt(fog);
    QVERIFY2(text.contains(QStringLiteral("за кривой φ = 100 %: область тумана")),
             qPrintable(text));
    QVERIFY2(!phi.match(text).hasMatch(), qPrintable(text));
  }

  // Wheel zoom keeps the air state under the cursor; dragging moves every state by the drag;
  // +, − and Home zoom about the middle and fit again; the read-out still finds each point.
  void ZoomAndPanKeepPixelsAndStatesTogether() {
    Open o;
    o.Calculate(kExamples[5]);
    DiagramView& v = o.view();
    const diagram::IdTransform fitted = v.Diagram().transform();
    const ChartPoint k = v.Diagram().points()[v.Diagram().Find("K")];
    const QPointF about = v.PixelOfPoint(k) + QPointF(30, -20);
    const AirState under = v.StateAt(about);

    Wheel(&v, about, 240);  // two notches in
    QVERIFY(!v.IsFitted());
    QVERIFY(std::abs(v.Diagram().transform().scale() / fitted.scale() - 1.5625) < 1e-9);
    QVERIFY(Near(v.PixelOf(under), about, 1e-6));
    for (QPointF p : {QPointF(200, 200), QPointF(500, 400), about})
      QVERIFY(Near(v.PixelOf(v.StateAt(p)), p, 1e-6));

    const QPointF before = v.PixelOf(k.state);
    QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(&v, QPoint(430, 320));
    QTest::mouseMove(&v, QPoint(460, 340));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, QPoint(460, 340));
    QVERIFY(Near(v.PixelOf(k.state), before + QPointF(60, 40), 1e-6));

    const ChartPoint& moved = v.Diagram().points()[v.Diagram().Find("K")];
    QVERIFY(Near(v.PixelOfPoint(moved), v.PixelOf(k.state), 1e-6));
    QCOMPARE(
        v.ReadoutAt(v.PixelOfPoint(moved)),
        ExpectedReadout(QStringLiteral("К"), PageCells(moved, Scheme::kFirstRecirculationWinter)));

    const double scale = v.Diagram().transform().scale();
    QTest::keyClick(&v, Qt::Key_Minus);
    QVERIFY(std::abs(v.Diagram().transform().scale() * 1.25 / scale - 1) < 1e-9);
    QTest::keyClick(&v, Qt::Key_Plus);
    QVERIFY(std::abs(v.Diagram().transform().scale() / scale - 1) < 1e-9);
    QTest::keyClick(&v, Qt::Key_Home);
    QVERIFY(v.IsFitted());
    QVERIFY(v.Diagram().transform().plot() == fitted.plot());
    QCOMPARE(v.Diagram().transform().scale(), fitted.scale());
    Wheel(&v, about, 120);
    QTest::mouseClick(o.diagram->FitButton, Qt::LeftButton);
    QVERIFY(v.IsFitted());
  }

  // In the window's own size, and in a smaller one, a winter process, tall and narrow in d,
  // takes at least 60 % of the plot's height, every point on the plot: the legend stands beside
  // a plot that takes the window's height, rather than under a low, wide plot of mostly fog.
  void FittedWinterProcessSpreadsAcrossThePlot_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<QSize>("size");
    QTest::newRow("once-through winter A") << 1 << QSize(1100, 800);
    QTest::newRow("recirculation winter A") << 5 << QSize(1100, 800);
    QTest::newRow("once-through winter A, smaller window") << 1 << QSize(900, 640);
  }
  void FittedWinterProcessSpreadsAcrossThePlot() {
    QFETCH(int, example);
    QFETCH(QSize, size);
    Open o;
    o.diagram->resize(size);
    o.Calculate(kExamples[example]);
    const diagram::IdDiagram& diagram = o.view().Diagram();
    const diagram::Rect& plot = diagram.transform().plot();
    double top = plot.bottom(), bottom = plot.top;
    for (const ChartPoint& c : diagram.points()) {
      QVERIFY(c.values.empty());  // not pinned to the plot's edge
      top = std::min(top, c.pixel.y);
      bottom = std::max(bottom, c.pixel.y);
    }
    const double share = (bottom - top) / plot.height;
    QVERIFY2(share >= 0.6, qPrintable(QString::number(share)));
    QVERIFY(diagram.legend().front().at.x > plot.right());
  }

  // At every zoom the labels along the frame stay apart: they thin out instead of overlapping.
  void FrameLabelsNeverOverlapAtAnyZoom() {
    Open o;
    o.Calculate(kExamples[3]);
    DiagramView& v = o.view();
    const QPointF middle(v.width() / 2.0, v.height() / 3.0);
    for (int step = 0; step < 24; ++step) {
      Wheel(&v, middle, step < 4 ? -120 : 120);
      std::vector<QPolygonF> labels;
      for (const diagram::Text& l : v.Diagram().frame_labels()) {
        QPolygonF outline;
        for (diagram::Point p : l.Outline()) outline << ToQt(p);
        labels.push_back(outline);
      }
      QVERIFY(!labels.empty());
      for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
          QPainterPath a, b;
          a.addPolygon(labels[i]);
          b.addPolygon(labels[j]);
          QVERIFY2(!a.intersects(b), qPrintable(QString("step %1").arg(step)));
        }
    }
  }

  void ArrowKeysMoveAMarkThatReads() {
    Open o;
    o.Calculate(kExamples[1]);
    DiagramView& v = o.view();
    v.setFocus();
    QVERIFY(!v.Mark());
    QTest::keyClick(&v, Qt::Key_Right);
    QVERIFY(v.Mark());
    const QPointF first = v.PixelOf(*v.Mark());
    QVERIFY(!o.diagram->ReadoutLine->text().isEmpty());
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(Near(v.PixelOf(*v.Mark()), first + QPointF(-1, 5), 1e-6));
    // The read-out is the mark's: its I and d to one and two decimals, t and φ beside them, φ
    // that of the drawn curves, as the line says (in the fog: that the air there is fog).
    const QString text = o.diagram->ReadoutLine->text();
    const QRegularExpression form(QStringLiteral(
        "^t = (-?\\d+,\\d) °C    (?:φ = -?\\d+,\\d %|за кривой φ = 100 %: область тумана)    "
        "I = (-?\\d+,\\d) кДж/кг    d = (-?\\d+,\\d\\d) г/кг"
        "(?:    \\(φ по кривым диаграммы, при \\d+ Па\\))?$"));
    const QRegularExpressionMatch m = form.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    auto number = [&](int i) { return m.captured(i).replace(u',', u'.').toDouble(); };
    QVERIFY2(std::abs(number(2) - v.Mark()->I) <= 0.05 + 1e-9, qPrintable(text));
    QVERIFY2(std::abs(number(3) - v.Mark()->d) <= 0.005 + 1e-9, qPrintable(text));
  }

  // Each format through the chart's writer: a file of that format, at the diagram's size.
  void SavesEachFormat_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("svg") << "svg";
    QTest::newRow("png") << "png";
    QTest::newRow("pdf") << "pdf";
  }
  void SavesEachFormat() {
    QFETCH(QString, extension);
    Open o;
    o.Calculate(kExamples[5]);
    QTemporaryDir dir;
    const QString path = dir.filePath("diagram." + extension);
    int asked = 0;
    o.diagram->SetSaveDialog([&](QWidget*) {
      ++asked;
      return path;
    });
    QTest::keyClick(&o.view(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QSize size(o.view().Diagram().size().width, o.view().Diagram().size().height);
    if (extension == "svg") {
      QVERIFY(bytes.contains("<svg"));
      QVERIFY(bytes.trimmed().endsWith("</svg>"));
    } else if (extension == "png") {
      QImage image;
      QVERIFY(image.loadFromData(bytes, "PNG"));
      QCOMPARE(image.size(), size);
    } else {
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    }
  }

  // A tall window shows the key alone under the plot; its saved diagram stands alone all the
  // same: the points' table and the results beside the chart.
  void ASavedDiagramFromATallWindowHasItsValues() {
    Open o;
    o.diagram->resize(600, 900);
    o.Calculate(kExamples[5]);
    const auto& shown = o.view().Diagram().legend();
    QVERIFY(std::none_of(shown.begin(), shown.end(),
                         [](const diagram::Text& t) { return t.text == "точка"; }));
    QTemporaryDir dir;
    const QString path = dir.filePath("tall.svg");
    o.diagram->SetSaveDialog([&](QWidget*) { return path; });
    o.diagram->SaveAs();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    for (const char* head :
         {"точка", "t, °C", "φ, %", "I, кДж/кг", "d, г/кг", "УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА"})
      QVERIFY2(svg.contains(QString::fromUtf8(head)), head);
    for (const ChartPoint& c : o.view().Diagram().points())
      for (const Fixed4 value : {c.t, c.phi, c.I, c.d})
        QVERIFY2(svg.contains(QString::fromStdString(diagram::layout::Fixed(value, u','))),
                 c.point->letter);
  }

  void SaveFailureGoesToTheErrorBox() {
    Open o;
    o.Calculate(kExamples[5]);
    BoxRecorder recorder;
    o.diagram->SetSaveDialog([](QWidget*) { return QStringLiteral("/nonexistent-dir/d.png"); });
    o.diagram->SaveAs();
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    QVERIFY(recorder.boxes[0].text.contains("/nonexistent-dir/d.png"));
    o.diagram->SetSaveDialog([](QWidget*) { return QString(); });  // cancelled
    o.diagram->SaveAs();
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    // A pipe nobody reads is refused at once, in the words a report's refusal has: the window
    // goes on answering, and the pipe stays a pipe.
    QTemporaryDir dir;
    for (const char* format : {"svg", "png", "pdf"}) {
      const QString pipe = dir.filePath(QStringLiteral("pipe.") + QLatin1String(format));
      QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
      o.diagram->SetSaveDialog([&](QWidget*) { return pipe; });
      const std::size_t before = recorder.boxes.size();
      o.diagram->SaveAs();
      QCOMPARE(recorder.boxes.size(), before + 1);
      QVERIFY2(recorder.boxes.back().text.contains(
                   pipe + QStringLiteral(": не удаётся записать: это не обычный файл")),
               qUtf8Printable(recorder.boxes.back().text));
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
      QVERIFY(S_ISFIFO(st.st_mode));
    }
  }

  void PrintsOneLandscapePage() {
    Open o;
    o.Calculate(kExamples[5]);
    QTemporaryDir dir;
    const QString path = dir.filePath("print.pdf");
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    o.diagram->SetPrintDialog([&](QPrinter& printer, QWidget*) {
      orientation = printer.pageLayout().orientation();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
    QTest::mouseClick(o.diagram->PrintButton, Qt::LeftButton);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    QCOMPARE(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
  }

  // A calculation that faults leaves the previous diagram, marked; the next good one clears it.
  // One click of "Расчёт" calculates once and builds the page's texts and findings once, with
  // the diagram window closed and open: the diagram, fitted and painted, reuses the outcome.
  void OneClickCalculatesAndBuildsItsTextsOnce_data() { AddExampleRows(); }
  void OneClickCalculatesAndBuildsItsTextsOnce() {
    QFETCH(int, example);
    const Example& e = kExamples[example];
    auto expect_once = [](const char* when) {
      const CallCounts counts = ThreadCallCounts();
      QVERIFY2(counts.calculations == 1, when);
      QVERIFY2(counts.page_texts == 1, when);
      QVERIFY2(counts.findings == 1, when);
    };
    {
      OwnSettings settings;
      Window closed;
      closed.SelectPage(e.page);
      closed.TypeInputs(Typed(e.inputs(), u','));
      ThreadCallCounts() = {};
      closed.ClickCalculate();
      expect_once("diagram window never opened");
    }
    Open o;
    o.window.SelectPage(e.page);
    o.window.TypeInputs(Typed(e.inputs(), u','));
    ThreadCallCounts() = {};
    o.window.ClickCalculate();
    o.view().grab();  // fitted (under and beside the plot) and painted
    QVERIFY(!o.view().Diagram().points().empty());
    expect_once("diagram window open");
    o.diagram->close();
    ThreadCallCounts() = {};
    o.window.ClickCalculate();
    expect_once("diagram window closed again");
  }

  void AFaultKeepsThePreviousDiagram() {
    Open o;
    o.Calculate(kExamples[5]);
    const CalculationState before = o.window.form().State();
    BoxRecorder recorder;
    o.window.Type(1, "abc");
    o.window.ClickCalculate();
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    QVERIFY(o.diagram->ShowsPreviousInputs());
    QVERIFY(o.diagram->PreviousInputsNote->isVisible());
    for (const ChartPoint& c : o.view().Diagram().points()) {
      QCOMPARE(c.t, before.*c.point->t);
      QCOMPARE(c.d, before.*c.point->d);
    }
    // The saved diagram carries the window's mark, until a calculation completes again.
    QTemporaryDir dir;
    const QString path = dir.filePath("stale.svg");
    o.diagram->SetSaveDialog([&](QWidget*) { return path; });
    auto saved = [&] {
      o.diagram->SaveAs();
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QVERIFY(saved().contains(o.diagram->PreviousInputsNote->text()));
    o.Calculate(kExamples[6]);
    QVERIFY(!o.diagram->ShowsPreviousInputs());
    QVERIFY(o.diagram->PreviousInputsNote->isHidden());
    QVERIFY(!saved().contains(o.diagram->PreviousInputsNote->text()));
    QCOMPARE(o.view().Diagram().points()[0].t, o.window.form().State().t_N);
  }

  // Before any calculation a fault has no diagram to mark.
  void AFaultBeforeAnyCalculationMarksNothing() {
    Open o;
    BoxRecorder recorder;
    o.window.Type(1, "abc");
    o.window.ClickCalculate();
    QVERIFY(!o.diagram->ShowsPreviousInputs());
    QVERIFY(!o.view().HasCalculation());
  }

  // In the fitted view each letter stands nearer to its own dot than to any other, its box
  // clear of the other letters: page 3's В and В' read as two points, each at its own dot.
  void FittedLettersStayWithTheirPoints_data() { AddExampleRows(); }
  void FittedLettersStayWithTheirPoints() {
    QFETCH(int, example);
    Open o;
    o.Calculate(kExamples[example]);
    const auto& points = o.view().Diagram().points();
    for (const ChartPoint& c : points) {
      const diagram::Point center = c.label.center();
      for (const ChartPoint& other : points) {
        if (&other == &c) continue;
        QVERIFY2(diagram::Distance(center, c.pixel) <= diagram::Distance(center, other.pixel),
                 c.point->name);
        QVERIFY2(!c.label.Intersects(other.label), c.point->name);
      }
      QCOMPARE(QString::fromStdString(c.texts.at(0).text), QString::fromUtf8(c.point->letter));
    }
  }

  // First opened at 1600 × 1000, the window stands beside the main window, clear of every input
  // field; on a screen with no room beside it, it covers the fewest fields it can.
  void FirstPlaceIsBesideTheMainWindow() {
    OwnSettings settings;
    Window w;
    const QRect main(QPoint(165, 3), w.form().frameGeometry().size());
    std::vector<QRect> fields;
    for (const QLineEdit* edit : w.form().findChildren<QLineEdit*>())
      fields.emplace_back(main.topLeft() + edit->mapTo(&w.form(), QPoint(0, 0)), edit->size());
    QVERIFY(fields.size() >= 12);
    auto covered = [&](const QRect& place) {
      int n = 0;
      for (const QRect& f : fields) n += place.intersects(f) ? 1 : 0;
      return n;
    };
    const QRect wide =
        FirstWindowPlace(QRect(0, 0, 1600, 1000), main, fields, QSize(1100, 800), QSize(620, 480));
    QVERIFY(QRect(0, 0, 1600, 1000).contains(wide));
    QVERIFY(!wide.intersects(main));
    QVERIFY(wide.width() >= 620);
    QCOMPARE(wide.height(), 800);
    // A 1280 × 1024 screen leaves no room beside it: over the main window, on as few fields as
    // any place there.
    const QRect narrow =
        FirstWindowPlace(QRect(0, 0, 1280, 1024), main, fields, QSize(1100, 800), QSize(620, 480));
    QCOMPARE(narrow.size(), QSize(1100, 800));
    QVERIFY(QRect(0, 0, 1280, 1024).contains(narrow));
    for (int y = 0; y + 800 <= 1024; y += 8)
      for (int x = 0; x + 1100 <= 1280; x += 8)
        QVERIFY(covered(narrow) <= covered(QRect(x, y, 1100, 800)));
  }

  void SizeAndPlaceAreRemembered() {
    OwnSettings settings;
    {
      Window w;
      w.form().DiagramAction->trigger();
      DiagramWindow* d = w.form().Diagram();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      d->resize(900, 640);
      QTRY_COMPARE(d->size(), QSize(900, 640));
      d->close();
    }
    Window w;
    QCOMPARE(w.form().Diagram()->size(), QSize(900, 640));
  }
};

AIRWASH_UI_SUITE(DiagramWindowTest);

}  // namespace airwash::test

#include "diagram_window_test.moc"
