// The keyboard in the main window: Enter anywhere calculates, and after a field's text was
// refused the focus is in that field with its text selected.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

using testing_support::RecirculationWinterRunA;

const Inputs kWinter2A = Typed(RecirculationWinterRunA(), u',');

void Activate(TForm1& form) {
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Each place the focus can be gets Enter once and the calculation runs once: with a text
  // that cannot be read, one error box per Enter.
  void EnterAnywhereCalculatesOnce_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    for (const char* target : {"field", "page tabs", "page", "button", "client area"})
      QTest::newRow(target) << target << int(Qt::Key_Return);
    QTest::newRow("page tabs, keypad Enter") << "page tabs" << int(Qt::Key_Enter);
  }
  void EnterAnywhereCalculatesOnce() {
    QFETCH(QString, target);
    QFETCH(int, key);
    BoxRecorder boxes;
    Window w(",");
    TForm1& f = w.form();
    Activate(f);
    w.SelectPage(3);
    w.TypeInputs(kWinter2A);
    QWidget* widget = target == "field"       ? static_cast<QWidget*>(f.Edit(5))
                      : target == "page tabs" ? f.PageControl1->tabBar()
                      : target == "page"      ? f.TabSheet[3]
                      : target == "button"    ? f.BitBtn1
                                              : f.centralWidget();
    widget->setFocus();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(widget, Qt::Key(key), modifiers);
    QCOMPARE(boxes.boxes.size(), size_t(0));
    QCOMPARE(w.Text(22), QStringLiteral("ГОТОВО!"));
    QCOMPARE(w.Text(135), QStringLiteral("20"));

    w.Type(kFieldOf.at("t_N"), "minus 20");
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("'minus 20' is not a valid floating point value."));
  }

  // Enter with Ctrl or Alt is not the default button's key.
  void EnterWithAModifierDoesNotCalculate() {
    Window w(",");
    w.TypeInputs(kWinter2A);
    QTest::keyClick(w.form().PageControl1->tabBar(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(w.Text(22), QStringLiteral("ВНИМАНИЕ  :"));
  }

  void RefusedFieldGetsTheFocus_data() {
    QTest::addColumn<Inputs>("changes");
    QTest::addColumn<QString>("focus");  // the input whose field has the focus; "": unchanged
    QTest::addColumn<QString>("box");
    QTest::newRow("not a number") << Inputs{{"Q_sens", "36 000"}} << "Q_sens"
                                  << "'36 000' is not a valid floating point value.";
    QTest::newRow("empty") << Inputs{{"phi_O", ""}} << "phi_O"
                           << "'' is not a valid floating point value.";
    QTest::newRow("the first of two, in input order")
        << Inputs{{"G_out", "x"}, {"t_N", "-20.5"}} << "t_N"
        << "'-20.5' is not a valid floating point value.";
    QTest::newRow("pressure outside the table")
        << Inputs{{"P_bar", "90999,9999"}} << "P_bar"
        << "Барометрическое давление 90999,9999 Па вне диапазона 91000…101325 Па.";
    QTest::newRow("a fault of the scheme, not of a field") << Inputs{{"W_sum", "0"}} << ""
                                                           << "Floating point division by zero.";
  }
  // The box's text stays as it is; afterwards the refused field has the focus and its text is
  // selected, so that typing replaces it.
  void RefusedFieldGetsTheFocus() {
    QFETCH(Inputs, changes);
    QFETCH(QString, focus);
    QFETCH(QString, box);
    BoxRecorder boxes;
    Window w(",");
    TForm1& f = w.form();
    Activate(f);
    w.SelectPage(3);
    Inputs inputs = kWinter2A;
    for (const auto& [name, text] : changes) inputs[name] = text;
    w.TypeInputs(inputs);
    f.BitBtn1->setFocus();
    w.ClickCalculate();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, box);
    if (focus.isEmpty()) {
      QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
      return;
    }
    QLineEdit* field = f.Edit(kFieldOf.at(focus));
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->text(), inputs[focus]);
    QCOMPARE(field->selectedText(), inputs[focus]);
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), QStringLiteral("5"));
  }
};

AIRWASH_UI_SUITE(KeyboardTest);

}  // namespace airwash::test

#include "keyboard_test.moc"
