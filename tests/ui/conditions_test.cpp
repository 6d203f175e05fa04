// "Файл" → "Условия проектирования…": the design's inputs by period, edited from the keyboard;
// the window's fields, title bar, "Расчёт" and the saved file follow what the dialog accepted.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "design_conditions.h"
#include "project_commands.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

// A hall designed for the warm period only (the window saves every input).
constexpr const char* kPlain =
    "# airwash project, format 1\n"
    "title = Зал\n"
    "scheme = 1\n"
    "G_full = 10000\n"
    "Q_sens = 45000\n"
    "Q_full = 56000\n"
    "W_sum = 5\n"
    "t_V = 22\n"
    "phi_V = 55\n"
    "P_bar = 99000\n"
    "t_N = 28.5\n"
    "I_N = 54\n"
    "phi_O = 90\n"
    "dt_work = 4\n"
    "G_out = 3000\n";

// The same hall with its cold period's outdoor air.
QByteArray WithPeriods(const char* plain = kPlain) {
  return QByteArray(plain)
      .replace("format 1", "format 3")
      .append("cold.t_N = -26\ncold.I_N = -25.3\n");
}

// Inputs by their place in input order.
constexpr int kQ_sens = 1, kt_N = 7, kI_N = 8, kG_out = 11;

// One thing a user does in the dialog, from the keyboard.
struct Step {
  enum Kind {
    kTick,    // the input's "по периодам" focused, Space
    kEdit,    // the input's field focused, its text selected and `text` typed
    kReturn,  // Return; `box` is the error box it brings, if any
    kEscape,
  } kind;
  int input = 0;
  enum Field { kCommon, kWarm, kCold } field = kCommon;
  const char* text = nullptr;  // kEdit: typed; kReturn: the error box's text
};

Step Tick(int input) { return {Step::kTick, input}; }
Step Edit(Step::Field field, int input, const char* text) {
  return {Step::kEdit, input, field, text};
}
Step Return() { return {Step::kReturn}; }
// Return, refused with `box` for the field of `input` (focused then, its text selected).
Step Refused(Step::Field field, int input, const char* box) {
  return {Step::kReturn, input, field, box};
}
Step Escape() { return {Step::kEscape}; }

QLineEdit* FieldOf(const DesignConditionsDialog& d, Step::Field field, int input) {
  return field == Step::kCommon ? d.CommonField(input)
         : field == Step::kWarm ? d.PeriodField(Period::kWarm, input)
                                : d.PeriodField(Period::kCold, input);
}

void Run(DesignConditionsDialog& d, const Step& step, BoxRecorder& boxes) {
  switch (step.kind) {
    case Step::kTick: {
      QCheckBox* box = d.PerPeriod(step.input);
      const bool was = box->isChecked();
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
      QCOMPARE(box->isChecked(), !was);
      // Ticked: the warm period's value is next to type.
      if (!was) QCOMPARE(QApplication::focusWidget(), d.PeriodField(Period::kWarm, step.input));
      break;
    }
    case Step::kEdit: {
      QLineEdit* field = FieldOf(d, step.field, step.input);
      QVERIFY(field->isVisible());
      field->setFocus();
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, QString::fromUtf8(step.text));
      QCOMPARE(field->text(), QString::fromUtf8(step.text));
      break;
    }
    case Step::kReturn: {
      const std::size_t before = boxes.boxes.size();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      if (!step.text) break;
      QCOMPARE(boxes.boxes.size(), before + 1);
      QCOMPARE(boxes.boxes.back().text, QString::fromUtf8(step.text));
      QVERIFY(d.isVisible());
      QLineEdit* refused = FieldOf(d, step.field, step.input);
      QCOMPARE(QApplication::focusWidget(), refused);
      QCOMPARE(refused->selectedText(), refused->text());
      break;
    }
    case Step::kEscape:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      break;
  }
}

}  // namespace

class ConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QSettings(QStringLiteral("airwash"), QStringLiteral("airwash")).clear();
    QVERIFY(dir_.isValid());
  }

  // Each case opens a file, works the dialog from the keyboard and saves: the file holds what
  // the dialog accepted (format 3 only while a period's value remains), the title bar follows,
  // and the warm and the cold pages show and calculate their period's outdoor air.
  void TheDialogSetsTheDesignsPeriods() {
    struct Case {
      const char* name;
      QByteArray file;
      std::vector<Step> steps;
      QByteArray saved;
      const char* title;     // after the dialog
      const char* t_N_warm;  // the fields of a warm page and of a cold page
      const char* t_N_cold;
    };
    const QByteArray plain = kPlain, periods = WithPeriods();
    const std::vector<Case> cases = {
        {"a design without periods: one period's value, and each period's own",
         plain,
         {Tick(kt_N), Edit(Step::kCold, kt_N, "-26"), Tick(kG_out),
          Edit(Step::kWarm, kG_out, "4000"), Edit(Step::kCold, kG_out, "2500"), Return()},
         QByteArray(plain)
             .replace("format 1", "format 3")
             .append("warm.G_out = 4000\ncold.t_N = -26\ncold.G_out = 2500\n"),
         "Кондиционер — hall.airwash* — тёплый период",
         "28,5",
         "-26"},
        {"ticked, both periods left at the common value: no period's value",
         plain,
         {Tick(kG_out), Edit(Step::kCold, kG_out, "3000"), Return()},
         plain,
         "Кондиционер — hall.airwash",
         "28,5",
         "28,5"},
        {"a common value edited",
         periods,
         {Edit(Step::kCommon, kQ_sens, "40000"), Return()},
         QByteArray(periods).replace("Q_sens = 45000", "Q_sens = 40000"),
         "Кондиционер — hall.airwash* — тёплый период",
         "28,5",
         "-26"},
        {"a period's value edited",
         periods,
         {Edit(Step::kCold, kt_N, "-28"), Return()},
         QByteArray(periods).replace("cold.t_N = -26", "cold.t_N = -28"),
         "Кондиционер — hall.airwash* — тёплый период",
         "28,5",
         "-28"},
        {"made common again: the warm period's value is the common one",
         periods,
         {Edit(Step::kWarm, kt_N, "30"), Tick(kt_N), Tick(kI_N), Return()},
         QByteArray(plain).replace("t_N = 28.5", "t_N = 30"),
         "Кондиционер — hall.airwash*",
         "30",
         "30"},
        {"not a number: refused, the dialog stays, then corrected",
         periods,
         {Edit(Step::kCold, kt_N, "minus 27"),
          Refused(Step::kCold, kt_N, "'minus 27' is not a valid floating point value."),
          Edit(Step::kCold, kt_N, "-27"), Return()},
         QByteArray(periods).replace("cold.t_N = -26", "cold.t_N = -27"),
         "Кондиционер — hall.airwash* — тёплый период",
         "28,5",
         "-27"},
        {"Отмена keeps the design",
         periods,
         {Edit(Step::kCold, kt_N, "-28"), Tick(kI_N), Escape()},
         periods,
         "Кондиционер — hall.airwash — тёплый период",
         "28,5",
         "-26"},
        {"ОК with nothing edited keeps the file's bytes",
         periods,
         {Return()},
         periods,
         "Кондиционер — hall.airwash — тёплый период",
         "28,5",
         "-26"},
    };
    for (const Case& c : cases) {
      qInfo("%s", c.name);
      const QString path = dir_.filePath("hall.airwash");
      Write(path, c.file);
      BoxRecorder boxes;
      Window w(",");
      TForm1& f = w.form();
      QVERIFY(f.Projects->OpenFile(path));
      f.Projects->SetConditionsDialog([&](QWidget* parent, const Design& design, char32_t sep) {
        DesignConditionsDialog d(design, sep, parent);
        d.show();
        d.activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }))
          qWarning("the dialog is not the active window");
        for (const Step& step : c.steps) {
          Run(d, step, boxes);
          if (QTest::currentTestFailed()) break;
        }
        return d.result() == QDialog::Accepted ? d.Accepted() : std::nullopt;
      });
      f.Projects->Conditions->trigger();
      if (QTest::currentTestFailed()) return;
      QCOMPARE(f.windowTitle(), QString::fromUtf8(c.title));
      QVERIFY(f.Projects->SaveFile(path));
      QCOMPARE(Read(path), c.saved);

      for (auto [page, t_N] : {std::pair{2, c.t_N_warm}, std::pair{1, c.t_N_cold}}) {
        w.SelectPage(page);
        QCOMPARE(f.InputField(kt_N)->text(), QString::fromUtf8(t_N));
        QVERIFY(f.Calculate());
        QCOMPARE(f.State().t_N, ReadFixed4(t_N, U','));
      }
    }
  }

  // The report follows what the dialog set, saved or not: the inputs by period, each scheme
  // calculated on its period's outdoor air and headed by it.
  void TheReportFollowsTheDialog() {
    const QString path = dir_.filePath("hall.airwash");
    Write(path, kPlain);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QVERIFY(p.OpenFile(path));
    p.SetConditionsDialog([](QWidget*, const Design& design, char32_t) {
      Design edited = design;
      edited.SetOf(Period::kCold, kt_N, Fixed4::FromCount(-260000));
      edited.SetOf(Period::kCold, kI_N, Fixed4::FromCount(-253000));
      return std::optional(edited);
    });
    p.Conditions->trigger();
    const QString pdf = dir_.filePath("hall.pdf");
    QVERIFY(p.WriteReport(pdf, true));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY(report.contains(QStringLiteral("8 Температура наружного воздуха tн 28,5 -26 °C")));
    QVERIFY(report.contains(QStringLiteral("Схема 1. Прямоточный (лето) — тёплый период")));
    QVERIFY(report.contains(QStringLiteral("Схема 2. Прямоточный (зима) — холодный период")));
    QVERIFY(report.contains(QStringLiteral("t, °C -26,0")));
  }

  // The dialog starts from the fields as they stand; a field that is not a number is shown in
  // the error box and the dialog does not open.
  void TheDialogStartsFromTheFields() {
    BoxRecorder boxes;
    Window w(",");
    TForm1& f = w.form();
    std::optional<Design> shown;
    f.Projects->SetConditionsDialog([&](QWidget*, const Design& design, char32_t) {
      shown = design;
      return std::nullopt;
    });
    w.Type(kFieldOf.at("t_N"), "-26,5");
    f.Projects->Conditions->trigger();
    QVERIFY(shown);
    QCOMPARE(shown->inputs[kt_N], Fixed4::FromCount(-265000));
    QVERIFY(!shown->HasPeriods());

    shown.reset();
    w.Type(kFieldOf.at("t_N"), "-26.5");
    f.Projects->Conditions->trigger();
    QVERIFY(!shown);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("'-26.5' is not a valid floating point value."));
  }

  // Tab goes row by row: the field or the two period fields, then the row's tick; ticking moves
  // on to the warm period's field, and a row made common shows its one field again.
  void TabGoesRowByRow() {
    Design design;
    design.SetOf(Period::kCold, kt_N, Fixed4::FromCount(-260000));
    DesignConditionsDialog d(design, U',', nullptr);
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(QApplication::focusWidget(), d.CommonField(0));
    const std::vector<QWidget*> order = {
        d.PerPeriod(0),
        d.CommonField(1),
        d.PerPeriod(1),
    };
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    d.CommonField(kt_N - 1)->setFocus();
    for (QWidget* next :
         {static_cast<QWidget*>(d.PerPeriod(kt_N - 1)),
          static_cast<QWidget*>(d.PeriodField(Period::kWarm, kt_N)),
          static_cast<QWidget*>(d.PeriodField(Period::kCold, kt_N)),
          static_cast<QWidget*>(d.PerPeriod(kt_N)), static_cast<QWidget*>(d.CommonField(kI_N))}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(d.PeriodField(Period::kCold, kt_N)->text(), QStringLiteral("-26"));
    QVERIFY(!d.CommonField(kt_N)->isVisible());
    QTest::keyClick(d.PerPeriod(kt_N), Qt::Key_Space);
    QVERIFY(d.CommonField(kt_N)->isVisible());
    QCOMPARE(d.CommonField(kt_N)->text(), QStringLiteral("0"));
  }

 private:
  QTemporaryDir dir_;
};

AIRWASH_UI_SUITE(ConditionsTest);

}  // namespace airwash::test

#include "conditions_test.moc"
