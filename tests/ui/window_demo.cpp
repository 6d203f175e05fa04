// Opens the program's window with a worked example typed into its fields and calculated, for
// the pictures in docs/:
//   ui_window_demo               page 4 (first recirculation, winter, run A) with its picture;
//                                the window stays
//                                open and its frame geometry is printed (screenshot.sh)
//   ui_window_demo --print PDF   page 3 (first recirculation, summer, run A) with its picture,
//                                printed to PDF
//   ui_window_demo --about PNG   the About window, as a picture
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "O_programme.h"
#include "PERV_ZIMA.h"
#include "application.h"

int main(int argc, char** argv) {
  airwash::TApplication app(argc, argv);
  airwash::TForm1 form1;
  airwash::Form1 = &form1;
  airwash::TForm2 form2;
  airwash::Form2 = &form2;
  form1.show();
  if (!QTest::qWaitForWindowExposed(&form1)) return 1;

  const QStringList args = app.arguments();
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
  const std::pair<int, QString> winter[] = {{1, "10000"}, {2, "45000"},  {3, "5"},   {4, "3000"},
                                            {5, "20"},    {6, "50"},     {7, "0"},   {8, "101325"},
                                            {9, "-20"},   {10, "-18.5"}, {11, "95"}, {12, "36000"}};
  const std::pair<int, QString> summer[] = {{1, "10000"}, {2, "60000"}, {3, "6"},   {4, "4000"},
                                            {5, "22"},    {6, "55"},    {7, "6"},   {8, "101325"},
                                            {9, "30"},    {10, "60"},   {11, "90"}, {12, "777"}};
  QTabBar* tabs = form1.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(print ? 2 : 3).center());
  for (const auto& [field, text] : print ? summer : winter) {
    form1.Edit(field)->clear();
    QTest::keyClicks(form1.Edit(field), QString(text).replace(u'.', point));
  }
  QTest::mouseClick(form1.BitBtn1, Qt::LeftButton);
  // The scheme's picture, where the build has put the pictures beside the program.
  if (QFile::exists(print ? "Лето2.jpg" : "Зима21.jpg"))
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
  const QRect frame = form1.frameGeometry();
  std::printf("%dx%d+%d+%d\n", frame.width(), frame.height(), frame.x(), frame.y());
  std::fflush(stdout);
  return app.exec();
}
