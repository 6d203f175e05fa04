// Printing the window: the print dialog is replaced by one that prints to a PDF file; the
// picture that is printed carries the page's title, a white background and no button, and the
// window comes back to its normal look after success, cancel and failure.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

// Watches the print title being painted: its text, the background and the button at that time.
class PaintSpy : public QObject {
 public:
  PaintSpy(TForm1& form) : form_(form) { form.Label(49)->installEventFilter(this); }
  ~PaintSpy() override { form_.Label(49)->removeEventFilter(this); }
  QStringList titles;
  std::vector<QColor> backgrounds;
  std::vector<bool> buttons;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !form_.Label(49)->text().isEmpty()) {
      titles << form_.Label(49)->text();
      backgrounds.push_back(form_.centralWidget()->palette().color(QPalette::Window));
      buttons.push_back(form_.BitBtn1->isVisible());
    }
    return false;
  }

 private:
  TForm1& form_;
};

void ExpectNormalLook(TForm1& form) {
  QCOMPARE(form.Label(49)->text(), QString());
  QVERIFY(form.BitBtn1->isVisible());
  QCOMPARE(form.centralWidget()->palette().color(QPalette::Window),
           QApplication::palette().color(QPalette::Button));
}

const Inputs kSummer2 = Typed(testing_support::RecirculationSummerRunA(), u',');

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void PrintsThePageWithItsTitle_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("page 1") << 0 << "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Летний период) :";
    QTest::newRow("page 2") << 1 << "ПРЯМОТОЧНЫЙ  КОНДИЦИОНЕР  (Зимний период) :";
    QTest::newRow("page 3") << 2 << "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Летний период) :";
    QTest::newRow("page 4") << 3 << "КОНДИЦИОНЕР С 1-й РЕЦИРКУЛЯЦИЕЙ (Зимний период) :";
  }
  void PrintsThePageWithItsTitle() {
    QFETCH(int, page);
    QFETCH(QString, title);
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(page);
    if (page == 2) {
      w.TypeInputs(kSummer2);
      w.ClickCalculate();
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("window.pdf");
    int dialogs = 0;
    w.form().SetPrintDialog([&](QPrinter& printer, QWidget*) {
      ++dialogs;
      printer.setOutputFileName(pdf);
      return true;
    });
    PaintSpy spy(w.form());
    w.form().N2->trigger();

    QCOMPARE(boxes.boxes.size(), size_t(0));
    QCOMPARE(dialogs, 1);
    // The picture that was printed: the title of the page, white, without the button.
    QCOMPARE(spy.titles, QStringList{title});
    QCOMPARE(spy.backgrounds.at(0), QColor(Qt::white));
    QCOMPARE(spy.buttons.at(0), false);
    ExpectNormalLook(w.form());

    // One page holding the client area's picture: 782 × 698, the menu bar left out.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    const QString text = QString::fromLatin1(content);
    QCOMPARE(text.count(QRegularExpression("/Type\\s*/Page[^s]")), qsizetype(1));
    QVERIFY(QRegularExpression("/Width 782\\s*/Height 698").match(text).hasMatch());
  }

  void CancelLeavesTheWindowAsItWas() {
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("window.pdf");
    w.form().SetPrintDialog([&](QPrinter& printer, QWidget*) {
      printer.setOutputFileName(pdf);
      return false;
    });
    PaintSpy spy(w.form());
    w.form().N2->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(0));
    QVERIFY(spy.titles.isEmpty());
    QVERIFY(!QFile::exists(pdf));
    ExpectNormalLook(w.form());
  }

  // A printer that cannot be written to: the error box, and the window's normal look back.
  void FailureIsReportedAndTheLookRestored() {
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(2);
    w.form().SetPrintDialog([](QPrinter& printer, QWidget*) {
      printer.setOutputFileName("/nonexistent-directory/window.pdf");
      return true;
    });
    w.form().N2->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Cannot print on /nonexistent-directory/window.pdf."));
    ExpectNormalLook(w.form());
    // The next print works again.
    QTemporaryDir dir;
    w.form().SetPrintDialog([&](QPrinter& printer, QWidget*) {
      printer.setOutputFileName(dir.filePath("again.pdf"));
      return true;
    });
    w.form().N2->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY(QFile::exists(dir.filePath("again.pdf")));
  }
};

AIRWASH_UI_SUITE(PrintTest);

}  // namespace airwash::test

#include "print_test.moc"
