// Opens the program's window with the first-recirculation winter example (run A) typed into its
// fields and calculated on page 4, and leaves it open: screenshot.sh photographs it under Xvfb.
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

  const char32_t separator = form1.DecimalSeparator();
  const QString point = QString::fromUcs4(&separator, 1);
  // Fields by number: G_full, Q_full, W_sum, G_out, t_V, phi_V, dt_work, P_bar, t_N, I_N,
  // phi_O, Q_sens.
  const std::pair<int, QString> inputs[] = {{1, "10000"}, {2, "45000"},  {3, "5"},   {4, "3000"},
                                            {5, "20"},    {6, "50"},     {7, "0"},   {8, "101325"},
                                            {9, "-20"},   {10, "-18.5"}, {11, "95"}, {12, "36000"}};
  QTabBar* tabs = form1.PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
  for (const auto& [field, text] : inputs) {
    form1.Edit(field)->clear();
    QTest::keyClicks(form1.Edit(field), QString(text).replace(u'.', point));
  }
  QTest::mouseClick(form1.BitBtn1, Qt::LeftButton);
  form1.Edit(1)->setFocus();
  const QRect frame = form1.frameGeometry();
  std::printf("%dx%d+%d+%d\n", frame.width(), frame.height(), frame.x(), frame.y());
  std::fflush(stdout);
  return app.exec();
}
