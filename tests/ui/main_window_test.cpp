// The main window as it opens: texts, hints, focus and tab stops, places of the controls.
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

const QString kHint = QStringLiteral("Значения ненужных параметров вводить равными \"0\"");

// Where a widget stands in the client area.
QPoint InClient(QWidget* w, TForm1& form) { return w->mapTo(form.centralWidget(), QPoint(0, 0)); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensWithTheDesignTexts() {
    Window w(",");
    TForm1& f = w.form();
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер"));
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    for (int n = 1; n <= 12; ++n) QCOMPARE(f.Edit(n)->text(), QStringLiteral("0"));
    int cells = 0;
    for (int p = 0; p < 4; ++p)
      for (const auto& [number, text] : w.PageTexts(p))
        if (text == "*****") ++cells;
    QCOMPARE(cells, 20 + 20 + 28 + 24);
    for (const QString& line : w.ResultLines()) QVERIFY(line.isEmpty());
    QCOMPARE(w.Text(22), QStringLiteral("ВНИМАНИЕ  :"));
    QCOMPARE(w.Text(49), QString());
    QVERIFY(!f.Panel1->isVisibleTo(f.TabSheet[3]));
    QVERIFY(!f.Panel2->isVisibleTo(f.TabSheet[3]));
    QVERIFY(f.Image1->Picture().isNull());
    QCOMPARE(f.State().P_bar.count, 0);
    QStringList tabs;
    for (int i = 0; i < 4; ++i) tabs << f.PageControl1->tabText(i);
    QCOMPARE(tabs, (QStringList{"Прямоточный (лето)", "Прямоточный (зима)",
                                "С 1-й рециркуляцией (лето)", "С 1-й рециркуляцией (зима)"}));
    // Every label of the window carries its own number, Label1 to Label170, once.
    QSet<QString> names;
    for (QLabel* l : f.findChildren<QLabel*>()) names.insert(l->objectName());
    QCOMPARE(names.size(), 170);
    for (int n = 1; n <= 170; ++n) QVERIFY(names.contains(QString("Label%1").arg(n)));
  }

  void MenuHasItsItemsAndNoShortcuts() {
    Window w(",");
    TForm1& f = w.form();
    const QList<QAction*> menus = f.menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("Файл"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Вид"));
    QCOMPARE(menus[2]->text(), QStringLiteral("Справка"));
    // The described items close the menu; the project files' items stand above them.
    QList<QAction*> file = f.N1->actions();
    QCOMPARE(file.size(), 11);
    QCOMPARE(file[5]->text(), QStringLiteral("Условия проектирования…"));
    file = file.mid(8);
    QVERIFY(f.N1->actions()[7]->isSeparator());
    QCOMPARE(file[0]->text(), QStringLiteral("Печать"));
    QVERIFY(file[1]->isSeparator());
    QCOMPARE(file[2]->text(), QStringLiteral("Выход"));
    QCOMPARE(f.N5->actions().size(), 1);
    QCOMPARE(f.N6->text(), QStringLiteral("О программе"));
    for (QAction* a : {f.N2, f.N4, f.N6}) QVERIFY(a->shortcut().isEmpty());
  }

  // The hint is on the captions, symbols and fields of the input rows and nowhere else.
  void HintsOnExactlyTheInputRows() {
    Window w(",");
    TForm1& f = w.form();
    int hinted_labels = 0, hinted_fields = 0;
    for (QWidget* widget : f.findChildren<QWidget*>()) {
      const bool text_control = qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget);
      const bool on_client = widget->parentWidget() == f.centralWidget();
      const QPoint at = on_client ? widget->pos() : QPoint();
      // The input rows: from the first caption (left 32, top about 48) to the last field.
      const bool in_rows =
          text_control && on_client && at.x() >= 32 && at.x() < 566 && at.y() >= 40 && at.y() < 334;
      const bool hinted = widget->toolTip() == kHint;
      QVERIFY2(hinted == in_rows, qPrintable(widget->objectName()));
      QVERIFY2(hinted || widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
      if (hinted) ++(qobject_cast<QLineEdit*>(widget) ? hinted_fields : hinted_labels);
    }
    QCOMPARE(hinted_fields, 12);
    QCOMPARE(hinted_labels, 13 + 16);  // captions (row 10 on two lines), symbols (4 with Greek)

    // Resting the pointer on a grid cell shows no hint; on a caption, the hint.
    QHelpEvent on_cell(QEvent::ToolTip, QPoint(2, 2), f.Label(55)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.Label(55), &on_cell);
    QVERIFY(!QToolTip::isVisible());
    QHelpEvent on_caption(QEvent::ToolTip, QPoint(2, 2), f.Label(1)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.Label(1), &on_caption);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), kHint);
    QToolTip::hideText();
  }

  void FocusStartsInTheFirstFieldAndTabsThroughTheStops() {
    Window w(",");
    TForm1& f = w.form();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Edit(1));
    QStringList order;
    for (int i = 0; i < 15; ++i) {
      QWidget* focus = QApplication::focusWidget();
      order << (qobject_cast<QTabBar*>(focus) ? QStringLiteral("PageControl1")
                                              : focus->objectName());
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"Edit1", "Edit12", "Edit2", "Edit3", "Edit5", "Edit6", "Edit8",
                                 "Edit9", "Edit10", "Edit11", "Edit7", "Edit4", "PageControl1",
                                 "BitBtn1", "Edit1"}));
  }

  void ControlsStandAtTheirPlaces() {
    Window w(",");
    TForm1& f = w.form();
    QCOMPARE(f.centralWidget()->size(), QSize(782, 698));
    QCOMPARE(f.Edit(1)->geometry(), QRect(484, 48, 81, 21));
    QCOMPARE(f.Edit(4)->geometry(), QRect(484, 312, 81, 21));
    QCOMPARE(f.BitBtn1->geometry(), QRect(458, 340, 111, 33));
    QCOMPARE(f.Image1->geometry(), QRect(576, 54, 193, 313));
    QCOMPARE(f.PageControl1->geometry(), QRect(240, 376, 537, 193));
    // The variant panels at the right end of page 4, narrowed so that column В shows whole.
    QCOMPARE(f.Panel1->geometry(), QRect(454, 16, 78, 113));
    QCOMPARE(f.Panel2->geometry(), QRect(454, 16, 78, 113));
    QCOMPARE(f.Label(22)->pos(), QPoint(488, 32));
    QCOMPARE(f.Label(49)->pos(), QPoint(192, 8));
    QCOMPARE(f.Label(170)->pos(), QPoint(96, 644));
    // The row captions at the left stand level with the rows of the grid on every page.
    const int caption_labels[4] = {50, 52, 53, 71};
    const int page4_cells[4] = {110, 111, 112, 113};
    for (int r = 0; r < 4; ++r) {
      const int caption = InClient(f.Label(caption_labels[r]), f).y();
      f.PageControl1->setCurrentIndex(3);
      const int cell = InClient(f.Label(page4_cells[r]), f).y();
      QVERIFY2(qAbs(caption - cell) <= 3,
               qPrintable(QString("row %1: %2 vs %3").arg(r).arg(caption).arg(cell)));
    }
    // Letters and cells of page 2: the Latin K, at its place, above its column.
    QCOMPARE(f.Label(109)->text(), QStringLiteral("K"));
    QCOMPARE(f.Label(109)->pos(), QPoint(157, 10));
    QCOMPARE(f.Label(42)->pos(), QPoint(152, 40));
    QCOMPARE(f.Label(38)->pos(), QPoint(152, 130));
    // No label runs into its neighbour: captions end before the symbols, result lines inside
    // the window, panel lines inside their panel.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
      QVERIFY2(f.Label(n)->geometry().right() < 416, qPrintable(f.Label(n)->text()));
    for (int n = 158; n <= 169; ++n)
      QVERIFY2(f.Label(n)->geometry().right() < 78, qPrintable(f.Label(n)->text()));
    QVERIFY(f.PageControl1->tabBar()->sizeHint().width() <= 537);
  }

  void FontsAndColours() {
    Window w(",");
    TForm1& f = w.form();
    struct Look {
      int label;
      int pixels;
      bool bold, underline;
      QColor colour;
    };
    // clang-format off
    const Look looks[] = {
        {22, 11, true, false, QColor(0, 128, 0)},   {146, 13, true, false, QColor(128, 0, 0)},
        {48, 16, true, false, QColor(128, 0, 0)},   {49, 13, true, true, QColor(0, 128, 128)},
        {24, 11, true, false, QColor(0, 128, 128)}, {1, 13, true, false, QColor(0, 0, 128)},
        {14, 13, true, false, QColor(255, 0, 0)},   {17, 19, true, false, QColor(255, 0, 0)},
        {55, 11, false, false, QColor(0, 0, 128)},  {124, 19, true, false, QColor(255, 0, 255)},
        {158, 11, true, true, QColor(128, 0, 0)},   {159, 11, false, false, QColor(128, 0, 0)},
    };
    // clang-format on
    for (const Look& l : looks) {
      QLabel* label = f.Label(l.label);
      QCOMPARE(label->font().pixelSize(), l.pixels);
      QCOMPARE(label->font().bold(), l.bold);
      QCOMPARE(label->font().underline(), l.underline);
      QCOMPARE(label->palette().color(QPalette::WindowText), l.colour);
    }
    QCOMPARE(f.Label(17)->text(), QStringLiteral(" Σ"));
    QCOMPARE(f.Label(20)->text(), QStringLiteral(" φ "));
    QCOMPARE(f.Label(143)->text(), QStringLiteral("Δ"));
    QCOMPARE(f.Panel2->palette().color(QPalette::Window), QColor(0, 255, 255));
    QVERIFY(!f.BitBtn1->icon().isNull());
    QCOMPARE(f.BitBtn1->text(), QStringLiteral("Расчёт"));
  }
};

AIRWASH_UI_SUITE(MainWindowTest);

}  // namespace airwash::test

#include "main_window_test.moc"
