// The calculate command through the window's controls: the worked examples typed into the
// fields of each page, every cell and result line compared with its exact text; the variant
// panels; pages that keep their grids; faults in the error box and what they leave.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "calculation.h"
#include "decimal_separator.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

// The cells of each page as the window names them: per point letter, the labels of t, phi, I, d.
using Grid = std::vector<std::pair<QString, std::array<int, 4>>>;
// Indexed by page, counted from 0. The numbers are those Window::Text() takes; they follow no
// common pattern, so each is listed. The order of the points must match that of the expected
// cells, while the letters serve only the failure messages. The first number for "В" on page 1 is
// 79, which is why the tests below expect t_V, "22", in label 79.
const Grid kGrids[4] = {
    {{"Н", {55, 60, 65, 70}},
     {"О", {58, 63, 68, 73}},
     {"П’", {57, 62, 67, 72}},
     {"П", {75, 76, 77, 78}},
     {"В", {79, 80, 81, 82}}},
    {{"Н", {28, 46, 41, 47}},
     {"K", {42, 40, 39, 38}},
     {"О", {43, 37, 34, 31}},
     {"П", {44, 36, 33, 30}},
     {"В", {45, 35, 32, 29}}},
    {{"Н", {95, 92, 89, 86}},
     {"С", {93, 90, 87, 84}},
     {"О", {94, 91, 88, 85}},
     {"П'", {69, 66, 64, 61}},
     {"П", {59, 56, 54, 51}},
     {"В", {102, 103, 106, 107}},
     {"В'", {101, 104, 105, 108}}},
    {{"Н", {110, 111, 112, 113}},
     {"С", {115, 116, 117, 118}},
     {"К", {122, 121, 120, 119}},
     {"О", {125, 126, 127, 128}},
     {"П", {129, 130, 132, 133}},
     {"В", {135, 136, 137, 138}}},
};

// Expected cell texts of a page, per point in the order of its grid: "t phi I d".
using Cells = std::vector<QString>;

// Pages 1 and 3 show this line in place of the Q1 values. The blanks in all these texts count,
// since the lines are compared exactly.
const QString kQ1Off =
    "     РАСХОД ТЕПЛА В КАЛОРИФЕРАХ ПЕРВОГО ПОДОГРЕВА Q1= 0  кДж/ч, СЕКЦИЯ  НЕ  РАБОТАЕТ ";
const QString kCoolOff =
    "     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=0  кДж/ч,  АДИАБАТИЧЕСКИЙ  ПРОЦЕСС ";
// The watts in the expected pairs are the kJ/h times 0.278, to four decimals: 448321 × 0.278 =
// 124633,238.
QString Q1(const char* kj, const char* w) {
  return QString("     РАСХОД ТЕПЛА В СЕКЦИИ ПЕРВОГО ПОДОГРЕВА Q1=%1  кДж/ч, или Q1=%2 Вт ")
      .arg(kj, w);
}
// Two blanks follow the comma here but one in Q1(); the texts must not be made alike.
QString Q2(const char* kj, const char* w) {
  return QString("     РАСХОД ТЕПЛА В СЕКЦИИ ВТОРОГО ПОДОГРЕВА Q2=%1  кДж/ч,  или Q2=%2 Вт ")
      .arg(kj, w);
}
// The value is the air flow times the change in d across the chamber, over 1000, and keeps its
// minus sign: on page 1, 10000 × (8,093 − 10,5358) / 1000 = −24,428.
QString Condensed(const char* kg) {
  return QString(
             "     КОЛИЧЕСТВО ВЛАГИ ВЫДЕЛИВШЕЙСЯ ИЗ ВОЗДУХА В ПОДДОН КАМЕРЫ ОРОШЕНИЯ Wко=%1  кг/ч")
      .arg(kg);
}
// Takes the place of the condensed line when d rises in the chamber: on page 2, 10000 × (6,8767 −
// 0,6494) / 1000 = 62,273.
QString Evaporated(const char* kg) {
  return QString("     КОЛИЧЕСТВО ВЛАГИ ИСПАРИВШЕЙСЯ ИЗ КАМЕРЫ ОРОШЕНИЯ Wв=%1  кг/ч").arg(kg);
}
QString Cool(const char* kj, const char* w) {
  return QString("     ОХЛАЖДАЮЩАЯ МОЩНОСТЬ КАМЕРЫ ОРОШЕНИЯ Qохл=%1  кДж/ч, или Qохл=%2 Вт ")
      .arg(kj, w);
}
// Q_full over W_sum: 45000 / 5 = 9000 for most examples, 60000 / 6 = 10000 for page 3.
QString Eps(const char* value) {
  return QString("     УГЛОВОЙ КОЭФФИЦИЕНТ ЛУЧА ПРОЦЕССА :  %1  кДж/кг влаги").arg(value);
}

using namespace testing_support;

// The worked examples as typed with the separator ','.
const Inputs kSummer1 = Typed(OnceThroughSummerExample(), u',');
const Inputs kWinter1 = Typed(OnceThroughWinterRunA(), u',');
const Inputs kSummer2 = Typed(RecirculationSummerRunA(), u',');
const Inputs kWinter2A = Typed(RecirculationWinterRunA(), u',');
const Inputs kWinter2B = Typed(RecirculationWinterRunB(), u',');

// A failed check returns from this helper only: the test is marked as failed, but its caller goes
// on.
void CompareCells(Window& w, int page, const Cells& expected) {
  const Grid& grid = kGrids[page];
  // Checked first because the loop takes its length from the grid and indexes `expected` with it.
  QCOMPARE(qsizetype(expected.size()), qsizetype(grid.size()));
  for (size_t c = 0; c < grid.size(); ++c) {
    // A single blank parts the four values, so no expected cell may contain one.
    const QStringList values = expected[c].split(u' ');
    QCOMPARE(values.size(), 4);
    for (int r = 0; r < 4; ++r) {
      const QString where =
          QString("page %1, point %2, row %3").arg(page + 1).arg(grid[c].first).arg(r);
      QVERIFY2(w.Text(grid[c].second[r]) == values[r],
               qPrintable(where + ": " + w.Text(grid[c].second[r]) + " instead of " + values[r]));
    }
  }
}

// What the application receives when the user changes the regional settings.
void SendLocaleChange() {
  // sendEvent() delivers before it returns, so the caller can read the new separator on its next
  // line.
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
}

// "*****" is the text the cells have before their page is first calculated.
void CompareUncalculated(Window& w, int page) {
  for (const auto& [letter, cells] : kGrids[page])
    for (int label : cells) QCOMPARE(w.Text(label), QStringLiteral("*****"));
}

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  // `enter` chooses how the command is started: Enter in the phi_O field, or a click on the
  // button. The rows use both ways and both separators.
  void WorkedExamples_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("lines");

    // The digits are the calculation's own and must not be tidied: t_V 22 less dt_work 4 shows as
    // 17,9999 here and as 18 in the next row, where only the pressure differs.
    QTest::newRow("page 1, P 99000, ','")
        << 0 << "," << kSummer1 << true
        << Cells{"28 44,1478 55 10,5358", "12,4572 90 32,9298 8,093",
                 "16,9999 65,4608 37,5602 8,093", "17,9999 61,7774 38,5795 8,093",
                 "22 53,9216 44,2588 8,7241"}
        << QStringList{kQ1Off, Q2("46303,92", "12872,4898"), Condensed("-24,428"),
                       Cool("220702", "61355,156"), Eps("9000")};
    QTest::newRow("page 1, P 101325, '.'")
        << 0 << "." << Typed(With(OnceThroughSummerExample(), {{"P_bar", "101325"}}), u'.') << false
        << Cells{"28 45.1673 55 10.5317", "12.6194 90 33.6531 8.3127", "17 68.7926 38.1211 8.3127",
                 "18 64.9217 39.1411 8.3127", "22 55 44.8247 8.9442"}
        << QStringList{kQ1Off, Q2("44680", "12421.04"), Condensed("-22.19"),
                       Cool("213469", "59344.382"), Eps("9000")};
    // Page 1's cells have 15 significant digits: an outdoor enthalpy of 16 digits shows rounded,
    // while the result lines keep every digit.
    QTest::newRow("page 1, 16 significant digits, ','")
        << 0 << ","
        << Typed(With(OnceThroughSummerExample(),
                      {{"G_full", "1"}, {"P_bar", "101325"}, {"I_N", "123456789012.3456"}}),
                 u',')
        << false
        << Cells{"28 2717,0298 123456789012,346 48406833823,7945", "12,6194 90 33,6531 8,3127",
                 "17 68,7926 38,1211 8,3127", "18 64,9217 39,1411 8,3127", "22 55 44,8247 8,9442"}
        << QStringList{kQ1Off, Q2("4,468", "1,2421"), Condensed("-48406833,8155"),
                       Cool("123456788978,6925", "34320987336,0765"), Eps("9000")};
    QTest::newRow("page 2, run A, ','")
        << 1 << "," << kWinter1 << true
        << Cells{"-20 51,5855 -18,5 0,6494", "24,5571 3,4841 26,3321 0,6494",
                 "8,9842 95 26,3321 6,8767", "17,5 55,4019 34,9959 6,8767", "20 50 38,5372 7,2702"}
        << QStringList{Q1("448321", "124633,238"), Q2("86638", "24085,364"), Evaporated("62,273"),
                       kCoolOff, Eps("9000")};
    // kSummer2 was prepared for ',' but holds whole numbers only, so it can be typed under '.' as
    // well. "С" is the mixture of 4000 outdoor and 6000 recirculated air: 0.4 × 30 + 0.6 × 23 =
    // 25.8.
    QTest::newRow("page 3, run A, '.'")
        << 2 << "." << kSummer2 << false
        << Cells{"30 44.3488 60 11.6875",     "25.8 49.2482 51.5075 10.0415",
                 "12.2678 90 32.819 8.1242",  "15 75.7986 35.6049 8.1242",
                 "16 71.3524 36.6245 8.1242", "22 55 44.8247 8.9442",
                 "23 51.9241 45.8458 8.9442"}
        << QStringList{kQ1Off, Q2("27859", "7744.802"), Condensed("-19.173"),
                       Cool("186885", "51954.03"), Eps("10000")};
    // Here the air is mixed first and then all of it heated: "С" has t = 0,3 × (−20) + 0,7 × 20 =
    // 8, and Q1 = 10000 × (26,3321 − 21,426) = 49061.
    QTest::newRow("page 4, run A, ','")
        << 3 << "," << kWinter2A << true
        << Cells{"-20 51,5855 -18,5 0,6494",      "8 78,3304 21,426 5,284",
                 "12,9344 56,3382 26,3321 5,284", "8,9842 95 26,3321 6,8767",
                 "17,5 55,4019 34,9959 6,8767",   "20 50 38,5372 7,2702"}
        << QStringList{Q1("49061", "13638,958"), Q2("86638", "24085,364"), Evaporated("15,927"),
                       kCoolOff, Eps("9000")};
    // In this variant only the outdoor air is heated, before mixing, so Q1 goes with G_out: 5000 ×
    // (21.4451 + 18.5) is about 199725.5. Typed() is called again because kWinter2B carries ',' in
    // I_N.
    QTest::newRow("page 4, run B, '.'")
        << 3 << "." << Typed(RecirculationWinterRunB(), u'.') << true
        << Cells{"-20 51.5538 -18.5 0.649",      "19.8797 31.5493 31.288 4.4619",
                 "19.757 4.4916 21.4451 0.6271", "11.3733 95 31.288 7.8808",
                 "17.5 63.3904 37.5293 7.8808",  "20 57.971 41.0747 8.2747"}
        << QStringList{Q1("199725.4825", "55523.6841"), Q2("62412.57", "17350.6945"),
                       Evaporated("34.1892"), kCoolOff, Eps("9000")};
  }

  // Types one example into a new window, starts the command and checks the cells, the result lines
  // and the ready text. The other three grids must still show their design texts, which proves
  // that a calculation writes to its own page only.
  void WorkedExamples() {
    QFETCH(int, page);
    QFETCH(QString, separator);
    QFETCH(Inputs, inputs);
    QFETCH(bool, enter);
    QFETCH(Cells, cells);
    QFETCH(QStringList, lines);

    BoxRecorder boxes;
    Window w(separator);
    w.SelectPage(page);
    w.TypeInputs(inputs);
    if (enter)
      w.PressEnter(kFieldOf.at("phi_O"));
    else
      w.ClickCalculate();
    // Checked before the cells, so that a fault is reported as such and not as a list of wrong
    // texts.
    QCOMPARE(boxes.boxes.size(), size_t(0));
    CompareCells(w, page, cells);
    QCOMPARE(w.ResultLines(), lines);
    QCOMPARE(w.Text(22), QStringLiteral("ГОТОВО!"));
    for (int other = 0; other < 4; ++other)
      if (other != page) CompareUncalculated(w, other);
    // The same inputs again give the same digits.
    w.ClickCalculate();
    CompareCells(w, page, cells);
    QCOMPARE(w.ResultLines(), lines);
  }

  // Run A must show Panel1 and run B Panel2, never both. Going back to A proves that a panel is
  // hidden again as well as shown. Page 4 has to be the selected one at each check, since
  // isVisible() is false for a child of a hidden page.
  void Page4RunsSwitchThePanels() {
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(3);
    QVERIFY(!w.form().Panel1->isVisible());
    QVERIFY(!w.form().Panel2->isVisible());
    w.TypeInputs(kWinter2A);
    w.ClickCalculate();
    QVERIFY(w.form().Panel1->isVisible());
    QVERIFY(!w.form().Panel2->isVisible());
    w.TypeInputs(kWinter2B);
    w.ClickCalculate();
    QVERIFY(!w.form().Panel1->isVisible());
    QVERIFY(w.form().Panel2->isVisible());
    w.TypeInputs(kWinter2A);
    // The way back goes through Enter, so both ways of starting the command are seen to switch the
    // panels.
    w.PressEnter(1);
    QVERIFY(w.form().Panel1->isVisible());
    QVERIFY(!w.form().Panel2->isVisible());
    // Another page's calculation leaves the panels as they are.
    w.SelectPage(1);
    w.TypeInputs(kWinter1);
    w.ClickCalculate();
    w.SelectPage(3);
    QVERIFY(w.form().Panel1->isVisible());
    QCOMPARE(boxes.boxes.size(), size_t(0));
  }

  void APageKeepsItsGridWhileAnotherIsCalculated() {
    BoxRecorder boxes;
    Window w(",");
    w.TypeInputs(kSummer1);
    w.ClickCalculate();
    // A copy of the texts, to compare with after page 3 has been calculated.
    const auto page1 = w.PageTexts(0);
    w.SelectPage(2);
    w.TypeInputs(kSummer2);
    w.ClickCalculate();
    w.SelectPage(1);
    // Selecting a page does not calculate it.
    CompareUncalculated(w, 1);
    w.SelectPage(0);
    QCOMPARE(w.PageTexts(0), page1);
    // The comparison above would also hold if page 1 had never been filled; this cell shows that
    // it was.
    QCOMPARE(w.Text(79), QStringLiteral("22"));
    // The result lines are those of the last calculation (page 3).
    QCOMPARE(w.Text(27), Eps("10000"));
    QCOMPARE(boxes.boxes.size(), size_t(0));
  }

  // Every result line is written by every calculation, whatever the sign of its value.
  void ResultLinesNeverKeepAnEarlierCalculation() {
    // With G_out 0 the mixture is the room air itself, I = 38,5372 and d = 7,2702. Q1 becomes
    // 10000 × (26,3321 − 38,5372) = −122051, and the moisture 10000 × (6,8767 − 7,2702) / 1000 =
    // −3,935. The label that held the evaporated line must now hold the condensed one.
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(3);
    w.TypeInputs(kWinter2A);
    w.ClickCalculate();
    QCOMPARE(w.Text(24), Q1("49061", "13638,958"));
    w.Type(kFieldOf.at("G_out"), "0");  // all air recirculated: the first heating gives heat off
    w.ClickCalculate();
    QCOMPARE(w.Text(24), Q1("-122051", "-33930,178"));
    QCOMPARE(w.Text(26), Condensed("-3,935"));
  }

  // Each row changes a set that has just been calculated. `stored` shows how far the command got:
  // a field that cannot be read keeps its earlier value while those read before it are already
  // stored, and a fault in the scheme itself comes after all the inputs are in.
  void Faults_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<Inputs>("changes");
    QTest::addColumn<QString>("box");
    // Inputs as the fault leaves them in the calculation state.
    QTest::addColumn<QStringList>("stored");

    // G_full is stored as 20000, then Q_sens fails and keeps the 0 of the first calculation.
    QTest::newRow("empty field") << 0 << "," << Inputs{{"G_full", "20000"}, {"Q_sens", ""}}
                                 << "'' is not a valid floating point value."
                                 << QStringList{"G_full=20000", "Q_sens=0", "Q_full=45000"};
    QTest::newRow("point under ','") << 0 << "," << Inputs{{"G_full", "20000"}, {"t_N", "12.5"}}
                                     << "'12.5' is not a valid floating point value."
                                     << QStringList{"G_full=20000", "P_bar=99000", "t_N=28"};
    QTest::newRow("comma under '.'")
        << 2 << "." << Inputs{{"G_out", "1,5"}} << "'1,5' is not a valid floating point value."
        << QStringList{"dt_work=6", "G_out=4000"};
    // The message quotes the text as typed, with its outer blanks.
    QTest::newRow("blanks kept in the message")
        << 1 << "," << Inputs{{"I_N", " -18 5 "}}
        << "' -18 5 ' is not a valid floating point value." << QStringList{"t_N=-20"};
    // The process ray divides Q_full by W_sum; the 0 reads well and is stored before the scheme
    // faults.
    QTest::newRow("division by zero in a scheme")
        << 0 << "," << Inputs{{"W_sum", "0"}} << "Floating point division by zero."
        << QStringList{"W_sum=0", "G_out=0"};
    QTest::newRow("invalid operation in a scheme")
        << 3 << "," << Inputs{{"phi_V", "15"}} << "Invalid floating point operation."
        << QStringList{"phi_V=15"};
    // The box writes the pressure with the window's ',', but `stored` has '.', because the test
    // formats the state with '.' under either separator.
    QTest::newRow("pressure outside the table, with the separator")
        << 2 << "," << Inputs{{"P_bar", "90000,5"}}
        << "Барометрическое давление 90000,5 Па вне диапазона 91000…101325 Па."
        << QStringList{"P_bar=90000.5"};
  }

  // A fault shows its message in the error box, captioned with the application title, and leaves
  // the grids, panels, result lines and "ГОТОВО!" of the calculation before it.
  void Faults() {
    QFETCH(int, page);
    QFETCH(QString, separator);
    QFETCH(Inputs, changes);
    QFETCH(QString, box);
    QFETCH(QStringList, stored);

    // Indexed by page, like kGrids.
    const testing_support::Inputs* base[4] = {&OnceThroughSummerExample(), &OnceThroughWinterRunA(),
                                              &RecirculationSummerRunA(),
                                              &RecirculationWinterRunA()};
    BoxRecorder boxes;
    Window w(separator);
    w.SelectPage(page);
    w.TypeInputs(Typed(*base[page], separator[0]));
    // This calculation must succeed first: it fills the texts that the fault is then required to
    // leave alone.
    w.ClickCalculate();
    QCOMPARE(boxes.boxes.size(), size_t(0));
    std::map<int, QString> before[4];
    for (int p = 0; p < 4; ++p) before[p] = w.PageTexts(p);
    const QStringList lines = w.ResultLines();
    // isVisibleTo() asks about the panel within its page; isVisible() would be false whenever
    // another page is selected and would hide a change.
    const bool panel1 = w.form().Panel1->isVisibleTo(w.form().TabSheet[3]);

    for (const auto& [name, text] : changes) w.Type(kFieldOf.at(name), text);
    // `changes` is a map, so its first entry is the first by name, not by row order; it must not
    // be empty.
    w.PressEnter(kFieldOf.at(changes.begin()->first));
    // Exactly one box: the fault is neither lost nor reported twice.
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ui_tests"));
    QCOMPARE(boxes.boxes[0].text, box);
    for (int p = 0; p < 4; ++p) QCOMPARE(w.PageTexts(p), before[p]);
    QCOMPARE(w.ResultLines(), lines);
    QCOMPARE(w.Text(22), QStringLiteral("ГОТОВО!"));
    QCOMPARE(w.form().Panel1->isVisibleTo(w.form().TabSheet[3]), panel1);
    for (const QString& s : stored) {
      const QString name = s.section(u'=', 0, 0), value = s.section(u'=', 1);
      // The name is looked up for a pointer to the state's member and used at once, so `stored`
      // may hold only names that FindQuantity() knows.
      const Fixed4 q = w.form().State().*FindQuantity(name.toStdString())->member;
      const QString shown = QString::fromStdString(FormatFixed4(q, U'.'));
      QVERIFY2(shown == value, qPrintable(name + " = " + shown));
    }
  }

  void AFaultBeforeAnyCalculationLeavesTheDesignTexts() {
    BoxRecorder boxes;
    Window w(",");
    w.ClickCalculate();  // every field "0": the pressure is outside the table
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Барометрическое давление 0 Па вне диапазона 91000…101325 Па."));
    QCOMPARE(w.Text(22), QStringLiteral("ВНИМАНИЕ  :"));
    for (const QString& line : w.ResultLines()) QVERIFY(line.isEmpty());
    for (int p = 0; p < 4; ++p) CompareUncalculated(w, p);
    // After the box the window calculates as before.
    w.TypeInputs(kSummer1);
    w.ClickCalculate();
    // Still the one box from before: the second calculation raised none.
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(w.Text(79), QStringLiteral("22"));
  }

  void EnterInEveryFieldCalculates() {
    BoxRecorder boxes;
    Window w(",");
    w.TypeInputs(kSummer1);
    for (const auto& [name, field] : kFieldOf) {
      // One result line and one cell are spoiled before each Enter. The inputs never change, so
      // without this the texts of the previous field's calculation would pass for new ones.
      w.form().Label(27)->clear();
      w.form().Label(79)->setText("*****");
      w.PressEnter(field);
      QVERIFY2(w.Text(27) == Eps("9000"), qPrintable(name));
      QVERIFY2(w.Text(79) == "22", qPrintable(name));
    }
    QCOMPARE(boxes.boxes.size(), size_t(0));
  }

  // The separator is read at start and again when the system announces a change of locale.
  void SeparatorFollowsTheLocale() {
    BoxRecorder boxes;
    {
      // With no source set, the form must take the decimal point of the system's locale. The block
      // ends this form before the window below is made.
      SetDecimalPointSource(nullptr);
      TForm1 form;
      QCOMPARE(form.DecimalSeparator(), char32_t(QLocale::system().decimalPoint().toUcs4()[0]));
    }
    Window w(",");
    QCOMPARE(w.form().DecimalSeparator(), U',');
    w.TypeInputs(kSummer1);
    w.ClickCalculate();
    QCOMPARE(w.Text(58), QStringLiteral("12,4572"));

    // The new source goes in before the event, because the form reads the separator while it
    // handles the event.
    SetDecimalPointSource([] { return QStringLiteral("."); });
    SendLocaleChange();
    QCOMPARE(w.form().DecimalSeparator(), U'.');
    // The pressure changes along with the separator, so 12.6194 can come only from a new
    // calculation, not from 12,4572 written anew.
    w.TypeInputs(Typed(With(OnceThroughSummerExample(), {{"P_bar", "101325"}}), u'.'));
    w.ClickCalculate();
    QCOMPARE(boxes.boxes.size(), size_t(0));
    QCOMPARE(w.Text(58), QStringLiteral("12.6194"));

    SetDecimalPointSource([] { return QString(); });  // nothing readable: '.'
    SendLocaleChange();
    QCOMPARE(w.form().DecimalSeparator(), U'.');
  }
};

AIRWASH_UI_SUITE(CalculateTest);

}  // namespace airwash::test

#include "calculate_test.moc"
