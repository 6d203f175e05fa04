// The About window (modal, shown again on every use) and the ways out of the program.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "O_programme.h"
#include "about_texts.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    about_ = std::make_unique<TForm2>();
    Form2 = about_.get();
  }
  void cleanup() {
    Form2 = nullptr;
    about_.reset();
  }

  void LinesAndLook() {
    TForm2& f = *about_;
    QCOMPARE(f.windowTitle(), QStringLiteral("Опрограмме"));
    QVERIFY(!f.isVisible());
    struct Expected {
      const char* text;
      int left, top;
      QColor colour;
      bool underline;
    };
    // clang-format off
    const Expected lines[] = {
        {"Программа расчёта параметров воздуха в кондиционере с камерой орошения", 96, 24,
         QColor(0, 0, 128), false},
        {about::kVersion, 96, 48, QColor(0, 0, 128), false},
        {"Разработчик :", 96, 72, QColor(0, 128, 0), true},
        {about::kDeveloper1, 216, 72, QColor(128, 0, 0), false},
        {about::kDeveloper2, 216, 88, QColor(128, 0, 0), false},
        {about::kDepartment, 216, 112, QColor(128, 0, 0), false},
        {about::kInstitution, 216, 128, QColor(128, 0, 0), false},
        {"Справки по тел.:", 96, 152, QColor(0, 0, 128), true},
        {about::kPhone, 216, 152, QColor(0, 128, 128), false},
        {about::kEmail, 96, 176, QColor(0, 0, 128), true},
    };
    // clang-format on
    for (const Expected& e : lines) {
      QLabel* found = nullptr;
      for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(e.text)) found = l;
      QVERIFY2(found, e.text);
      QCOMPARE(found->pos(), QPoint(e.left, e.top));
      QCOMPARE(found->palette().color(QPalette::WindowText), e.colour);
      QCOMPARE(found->font().underline(), e.underline);
      QVERIFY(found->font().bold());
      QCOMPARE(found->font().pixelSize(), 11);
    }
    // The version line names the project and its version.
    QVERIFY(QString::fromUtf8(about::kVersion).contains("airwash"));
    // The icon stretched into its frame.
    QCOMPARE(f.ProgramIcon->geometry(), QRect(16, 16, 65, 57));
    QVERIFY(f.ProgramIcon->hasScaledContents());
    QCOMPARE(f.ProgramIcon->pixmap().size(), QSize(32, 32));
  }

  // Modal: while it is open the main window takes no input; it can be opened again and again.
  void ModalAndReusable() {
    BoxRecorder boxes;
    Window w(",");
    w.TypeInputs({{"G_full", "10000"},
                  {"Q_full", "45000"},
                  {"W_sum", "5"},
                  {"t_V", "22"},
                  {"phi_V", "55"},
                  {"P_bar", "99000"},
                  {"t_N", "28"},
                  {"I_N", "55"},
                  {"phi_O", "90"},
                  {"dt_work", "4"}});
    // A click on the button as the window system delivers it to the main window.
    auto click_button = [&] {
      QWindow* window = w.form().windowHandle();
      const QPoint at = w.form().BitBtn1->mapTo(&w.form(), w.form().BitBtn1->rect().center());
      QTest::mouseClick(window, Qt::LeftButton, {}, at);
    };
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
      QTimer::singleShot(0, [&] {
        QCOMPARE(QApplication::activeModalWidget(), about_.get());
        ++shown;
        click_button();  // blocked by the modal window
        QCOMPARE(w.Text(22), QStringLiteral("ВНИМАНИЕ  :"));
        about_->close();
      });
      w.form().N6->trigger();
      QVERIFY(!about_->isVisible());
    }
    QCOMPARE(shown, 3);
    QCOMPARE(boxes.boxes.size(), size_t(0));
    // Back in the main window, the same click calculates.
    click_button();
    QCOMPARE(w.Text(22), QStringLiteral("ГОТОВО!"));
  }

 private:
  std::unique_ptr<TForm2> about_;
};

// Each way of closing the main window ends the application's message loop.
class ExitTest : public QObject {
  Q_OBJECT

 private slots:
  void ClosingEndsTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu item Выход") << "N4";
    QTest::newRow("Button2Click") << "Button2Click";
    QTest::newRow("the window's close button") << "close button";
  }
  void ClosingEndsTheProgram() {
    QFETCH(QString, how);
    TForm2 about;
    Form2 = &about;
    Window w(",");
    QTimer::singleShot(0, [&] {
      if (how == "N4") {
        w.form().N4->trigger();
      } else if (how == "Button2Click") {
        w.form().Button2Click();
      } else {  // what the window system sends when the user clicks the close button
        QCloseEvent close;
        QApplication::sendEvent(w.form().windowHandle(), &close);
      }
    });
    QTimer stuck;  // a window that did not close would keep the loop running: end it with 7
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QApplication::exit(7); });
    stuck.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w.form().isVisible());
    Form2 = nullptr;
  }
};

AIRWASH_UI_SUITE(AboutTest);
AIRWASH_UI_SUITE(ExitTest);

}  // namespace airwash::test

#include "about_exit_test.moc"
