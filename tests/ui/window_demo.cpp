// Opens the program's window with a worked example typed into its fields and calculated, for
// the pictures in docs/:
//   ui_window_demo [--run B]     page 4 (first recirculation, winter, run A or B) with its
//                                picture; the window stays open and its frame geometry is
//                                printed
//   ui_window_demo --print PDF   page 3 (first recirculation, summer, run A) with its picture,
//                                printed to PDF
//   ui_window_demo --about PNG   the About window, as a picture
//   ui_window_demo --diagram [PAGE]  page 4 run A (or page PAGE, 1 to 4, its first worked
//                                example) and its I-d diagram window, 1100 × 800, the mouse
//                                over point К (О where the page has no К); the diagram
//                                window's frame geometry is printed
//   ... --png FILE               with the window or diagram cases: the shown window (its
//                                client area and menu bar, no frame) saved as a picture
//                                instead (scripts/retake_pictures.sh)
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "O_programme.h"
#include "PERV_ZIMA.h"
#include "application.h"
#include "diagram_window.h"
#include "scheme_pictures.h"
#include "worked_examples.h"

int main(int argc, char** argv) {
  airwash::TApplication app(argc, argv);
  airwash::TForm1 form1;
  airwash::TForm2 form2;
  airwash::Form2 = &form2;
  form1.show();
  if (!QTest::qWaitForWindowExposed(&form1)) return 1;

  QStringList args = app.arguments();
  QString png;
  if (const qsizetype at = args.indexOf(QStringLiteral("--png")); at > 0 && at + 1 < args.size()) {
    png = args[at + 1];
    args.remove(at, 2);
  }
  if (args.size() == 3 && args[1] == "--about") {
    form2.show();
    if (!QTest::qWaitForWindowExposed(&form2)) return 1;
    return form2.grab().save(args[2]) ? 0 : 1;
  }
  const bool print = args.size() == 3 && args[1] == "--print";
  const char32_t separator = form1.DecimalSeparator();
  const QString point = QString::fromUcs4(&separator, 1);
  // Fields by number: G_full, Q_full, W_sum, G_out, t_V, phi_V, dt_work, P_bar, t_N, I_N,
  // phi_O, Q_sens.
  const bool run_b = args.size() == 3 && args[1] == "--run" && args[2] == "B";
  const bool diagram = args.size() >= 2 && args[1] == "--diagram";
  const int page = diagram && args.size() == 3 ? args[2].toInt() : 4;
  const airwash::testing_support::Inputs& (*const first_examples[])() = {
      airwash::testing_support::OnceThroughSummerExample,
      airwash::testing_support::OnceThroughWinterRunA,
      airwash::testing_support::RecirculationSummerRunA,
      airwash::testing_support::RecirculationWinterRunA};
  if (page < 1 || page > 4) return 2;
  // The run's inputs by field number, as the window's fields take them.
  const std::map<std::string, int> field_of = {
      {"G_full", 1},  {"Q_full", 2}, {"W_sum", 3}, {"G_out", 4}, {"t_V", 5},    {"phi_V", 6},
      {"dt_work", 7}, {"P_bar", 8},  {"t_N", 9},   {"I_N", 10},  {"phi_O", 11}, {"Q_sens", 12}};
  std::vector<std::pair<int, QString>> run;
  for (const auto& [name, value] :
       run_b ? airwash::testing_support::RecirculationWinterRunB() : first_examples[page - 1]())
    run.emplace_back(field_of.at(name), QString::fromStdString(value));
  const std::pair<int, QString> summer[] = {{1, "10000"}, {2, "60000"}, {3, "6"},   {4, "4000"},
                                            {5, "22"},    {6, "55"},    {7, "6"},   {8, "101325"},
                                            {9, "30"},    {10, "60"},   {11, "90"}, {12, "777"}};
  QTabBar* tabs = form1.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(print ? 2 : page - 1).center());
  std::vector<std::pair<int, QString>> typed(std::begin(summer), std::end(summer));
  if (!print) typed = run;
  for (const auto& [field, text] : typed) {
    form1.Edit(field)->clear();
    QTest::keyClicks(form1.Edit(field), QString(text).replace(u'.', point));
  }
  QTest::mouseClick(form1.BitBtn1, Qt::LeftButton);
  // The scheme's picture, where the build has put the pictures beside the program.
  if (QFile::exists(print   ? airwash::kRecirculationSummerPicture.file
                    : run_b ? airwash::kMixAfterHeaterPicture.file
                            : airwash::kMixBeforeHeaterPicture.file))
    QTest::mouseClick(form1.Image1, Qt::LeftButton);
  form1.Edit(1)->setFocus();

  if (print) {
    form1.SetPrintDialog([&](QPrinter& printer, QWidget*) {
      printer.setOutputFileName(args[2]);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Landscape);  // the window is wider than A4 is
      return true;
    });
    form1.N2->trigger();
    return 0;
  }
  QWidget* shown = &form1;
  if (diagram) {
    form1.DiagramAction->trigger();
    airwash::DiagramWindow* diagram = form1.Diagram();
    diagram->setGeometry(0, 0, 1100, 800);
    if (!QTest::qWaitForWindowExposed(diagram)) return 1;
    airwash::DiagramView* view = diagram->View;
    const auto& points = view->Diagram().points();
    const int hovered =
        view->Diagram().Find("K") >= 0 ? view->Diagram().Find("K") : view->Diagram().Find("O");
    const QPointF k = view->PixelOfPoint(points.at(hovered)) + QPointF(2, 1);
    QMouseEvent hover(QEvent::MouseMove, k, view->mapToGlobal(k), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &hover);
    shown = diagram;
  }
  if (!png.isEmpty()) {
    QTest::qWait(500);  // let the window and the diagram paint
    return shown->grab().save(png) ? 0 : 1;
  }
  const QRect frame = shown->frameGeometry();
  std::printf("%dx%d+%d+%d\n", frame.width(), frame.height(), frame.x(), frame.y());
  std::fflush(stdout);
  return app.exec();
}
