// The application object: its title from the program file, and the error box of the
// application-level handler.
#include "application.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "command_boundary.h"
#include "fault.h"
#include "fixed4.h"
#include "suite.h"

namespace airwash::test {

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // The name is what follows the last slash, cut at its first dot. Its first letter is kept and
  // the others become lower case, Cyrillic included: "Air.Wash.exe" gives "Air", "aIRWASH" gives
  // "airwash". A name that begins with a dot has nothing before the cut, so its title is empty.
  void TitleFromProgramFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/airwash"
                           << "airwash";
    QTest::newRow("capitals after the first") << "/opt/AIRWASH"
                                              << "Airwash";
    QTest::newRow("first kept as it is") << "bin/aIRWASH"
                                         << "airwash";
    QTest::newRow("cut before the first dot") << "/x/Air.Wash.exe"
                                              << "Air";
    QTest::newRow("dots in the directory") << "/x.y/Prog"
                                           << "Prog";
    QTest::newRow("Cyrillic") << "/x/КОНДИЦИОНЕР.EXE"
                              << "Кондиционер";
    QTest::newRow("starts with a dot") << "/x/.hidden"
                                       << "";
  }
  void TitleFromProgramFile() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    // The qualification is needed: inside the class the plain name finds this slot, not the
    // function under test.
    QCOMPARE(airwash::TitleFromProgramFile(path), title);
  }

  void TitleOfThisProgram() {
    QCOMPARE(static_cast<TApplication*>(qApp)->Title(), QStringLiteral("ui_tests"));
    QVERIFY(!qApp->windowIcon().isNull());
    // value(0) gives an invalid size when the icon has no sizes, so the comparison fails instead
    // of reading past the list.
    QCOMPARE(qApp->windowIcon().availableSizes().value(0), QSize(32, 32));
  }

  // Qt's own buttons and dialogs speak Russian whatever the system's language.
  void QtTextsAreRussian() {
    QTranslator probe;
    if (!LoadQtRussian(probe)) QSKIP("qtbase_ru is not installed (qt6-translations-l10n)");
    // The box is never shown; a standard button has its text as soon as the box is constructed.
    QMessageBox box(QMessageBox::Critical, "", "", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
  }

  // A full stop is added when the last character sorts after '.' (code 46). Letters, digits and
  // '/' (47) get one; '-' (45), the apostrophe (39), '!' (33) and a blank (32) do not, and '.'
  // itself is not doubled. Only the last character counts, so the row that begins with quotes
  // still gets its stop after "value". An empty message stays empty.
  void ErrorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("Cyrillic letter") << "вне диапазона 91000…101325 Па"
                                     << "вне диапазона 91000…101325 Па.";
    QTest::newRow("quote") << "'' is not a valid floating point value"
                           << "'' is not a valid floating point value.";
    QTest::newRow("digit") << "JPEG error #53"
                           << "JPEG error #53.";
    QTest::newRow("slash sorts after '.'") << "a/"
                                           << "a/.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("hyphen sorts before '.'") << "a-"
                                             << "a-";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("blank") << "a "
                           << "a ";
    QTest::newRow("closing quote of a name") << "Cannot open file 'x'"
                                             << "Cannot open file 'x'";
    QTest::newRow("empty") << ""
                           << "";
  }
  void ErrorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(airwash::ErrorBoxText(message), text);
  }

  // The real box: modal, critical, captioned with the title, one OK button.
  void BoxOfTheHandler() {
    QString caption, text;
    // The starting values differ from the expected ones, so the comparisons at the end fail if the
    // timer never finds a box.
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    // Set before the command runs, because the modal box holds RunCommand() in its own event loop;
    // the timer fires inside that loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      // Copied out for checking after RunCommand() has returned: a failed check in here would
      // leave only the lambda, before the click that closes the box.
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = int(box->buttons().size());
      modal = box->isModal();
      box->button(QMessageBox::Ok)->click();
    });
    // A fault raised inside a command arrives here through the command boundary.
    RunCommand(U',', [] { throw Fault("Floating point division by zero"); });
    QCOMPARE(caption, QStringLiteral("ui_tests"));
    QCOMPARE(text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
  }

  // Faults carry numbers written with the window's separator; other exceptions reach the box
  // as well and never the event loop.
  void BoundaryCatchesEveryException() {
    std::vector<QString> texts;
    // The recorder takes the place of the real box, so no modal loop starts and the commands can
    // follow one another.
    static_cast<TApplication*>(qApp)->SetErrorBox(
        [&](const QString&, const QString& t) { texts.push_back(t); });
    // Fixed4 counts in ten-thousandths: 905005000 is 90500.5, written with ',' or '.' according to
    // the separator given to RunCommand().
    RunCommand(U',', [] { throw Fault("Давление ", Fixed4{905005000}, " Па вне диапазона"); });
    RunCommand(U'.', [] { throw Fault("Давление ", Fixed4{905005000}, " Па вне диапазона"); });
    RunCommand(U',', [] { throw std::runtime_error("Printer is not valid"); });
    bool ran = false;
    RunCommand(U',', [&] { ran = true; });
    // Taken out before the comparison: a failing QCOMPARE returns at once, and a recorder still in
    // place would refer to `texts` after its end.
    static_cast<TApplication*>(qApp)->SetErrorBox(nullptr);
    QCOMPARE(texts,
             (std::vector<QString>{"Давление 90500,5 Па вне диапазона.",
                                   "Давление 90500.5 Па вне диапазона.", "Printer is not valid."}));
    QVERIFY(ran);
  }
};

AIRWASH_UI_SUITE(ApplicationTest);

}  // namespace airwash::test

#include "application_test.moc"
