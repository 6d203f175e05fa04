// Every text of the main window stays whole and clear of its neighbours, at the worked examples'
// values and at the longest values a cell or a result line can hold, with the platform's font
// (wider than the designed one). The printout is a picture of the same controls.
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <limits>

#include "page.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

using testing_support::RecirculationWinterRunA;
using testing_support::RecirculationWinterRunB;

// Column В of page 4: t, phi, I, d.
constexpr int kColumnV[4] = {135, 136, 137, 138};

int TextWidth(QLabel* label) {
  return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

// The right edge of a label's text in its parent.
int TextRight(QLabel* label) { return label->x() + TextWidth(label); }

// Values whose text is longest on a page, in the cells' font: a count of every length, both
// signs, and the extremes.
QString LongestCellText(const Page& page, const QFont& font) {
  QString longest;
  const QFontMetrics metrics(font);
  std::int64_t nines = 0;
  for (int digits = 1; digits <= 18; ++digits) {
    nines = nines * 10 + 9;
    for (std::int64_t count : {nines, -nines, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max()}) {
      const QString text = QString::fromStdString(page.Cell(Fixed4::FromCount(count), U','));
      if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(longest)) longest = text;
    }
  }
  return longest;
}

QFrame* ShownPanel(TForm1& f) { return f.Panel1->isVisibleTo(f.TabSheet[3]) ? f.Panel1 : f.Panel2; }

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // After a page-4 calculation the variant panel stands to the right of column В, and every
  // value of the column ends before the panel: the worked examples' values at the font's own
  // width, the longest a cell can hold condensed.
  void Page4PanelLeavesColumnVWhole_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("longest");
    QTest::newRow("run A, variant 1") << "A" << false;
    QTest::newRow("run B, variant 2") << "B" << false;
    QTest::newRow("run A, longest values") << "A" << true;
    QTest::newRow("run B, longest values") << "B" << true;
  }
  void Page4PanelLeavesColumnVWhole() {
    QFETCH(QString, run);
    QFETCH(bool, longest);
    Window w(",");
    TForm1& f = w.form();
    w.SelectPage(3);
    w.TypeInputs(Typed(run == "A" ? RecirculationWinterRunA() : RecirculationWinterRunB(), u','));
    w.ClickCalculate();
    QFrame* panel = ShownPanel(f);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel == f.Panel1, run == "A");
    if (longest) {
      const QString text =
          LongestCellText(PageOf(Scheme::kFirstRecirculationWinter), f.Label(135)->font());
      for (int cell : kColumnV) f.WriteLabel(cell, text);
    }
    QVERIFY(panel->x() > f.Label(135)->x());
    QVERIFY(panel->geometry().right() < f.TabSheet[3]->width());
    for (int cell : kColumnV) {
      QLabel* label = f.Label(cell);
      QVERIFY2(TextRight(label) < panel->x() && label->geometry().right() < panel->x(),
               qPrintable(QString("%1 ends at %2, the panel begins at %3")
                              .arg(label->text())
                              .arg(TextRight(label))
                              .arg(panel->x())));
      if (!longest)
        QVERIFY2(label->font().stretch() == QFont::AnyStretch ||
                     label->font().stretch() == QFont::Unstretched,
                 qPrintable(label->text() + " is condensed"));
    }
    // The panel's own lines stay inside it.
    for (QLabel* line : panel->findChildren<QLabel*>())
      QVERIFY2(line->x() >= 0 && TextRight(line) < panel->width(), qPrintable(line->text()));
  }

  // With the longest value in every cell no cell runs into the next column, the panel or the
  // page's edge.
  void CellsKeepClearAtTheLongestValues() {
    Window w(",");
    TForm1& f = w.form();
    w.SelectPage(3);
    w.TypeInputs(Typed(RecirculationWinterRunA(), u','));
    w.ClickCalculate();
    for (int page = 0; page < 4; ++page) {
      w.SelectPage(page);
      QWidget* sheet = f.TabSheet[page];
      std::map<int, std::vector<QLabel*>> rows;  // by top
      for (QLabel* label : sheet->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->y() >= 40) rows[label->y()].push_back(label);
      QCOMPARE(int(rows.size()), 4);
      for (auto& [top, cells] : rows) {
        std::sort(cells.begin(), cells.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        for (QLabel* cell : cells)
          f.WriteLabel(cell->objectName().mid(5).toInt(),
                       LongestCellText(kPages[std::size_t(page)], cell->font()));
        const int end = page == 3 ? ShownPanel(f)->x() : sheet->width();
        for (size_t k = 0; k < cells.size(); ++k) {
          const int next = k + 1 < cells.size() ? cells[k + 1]->x() : end;
          QVERIFY2(TextRight(cells[k]) < next && cells[k]->geometry().right() < next,
                   qPrintable(QString("page %1, %2 ends at %3, the next begins at %4")
                                  .arg(page + 1)
                                  .arg(cells[k]->objectName())
                                  .arg(TextRight(cells[k]))
                                  .arg(next)));
        }
      }
    }
  }

  // The longest result lines (both signs: the moisture line reads differently) end inside the
  // window; the input symbols end before their fields.
  void ResultLinesAndSymbolsKeepClear() {
    Window w(",");
    TForm1& f = w.form();
    const int results[5] = {24, 25, 26, 170, 27};
    for (std::int64_t count :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
      CalculationState s;
      s.Q1 = s.Q2 = s.W_chamber = s.Q_cool = s.eps = Fixed4::FromCount(count);
      const ResultLines lines = FormatResultLines(s, U',');
      const auto texts = lines.InOrder();
      for (int i = 0; i < 5; ++i) {
        f.WriteLabel(results[i], QString::fromUtf8(texts[i].data(), qsizetype(texts[i].size())));
        QLabel* label = f.Label(results[i]);
        QVERIFY2(TextRight(label) < f.centralWidget()->width() - 2 &&
                     label->geometry().right() < f.centralWidget()->width() - 2,
                 qPrintable(label->text()));
      }
    }
    // Symbols by their fields: " Gполн =" before Edit1 and so on, one pixel apart at least.
    const std::pair<int, int> symbols[] = {{14, 1},   {15, 12},  {16, 2},  {18, 3},
                                           {19, 5},   {21, 6},   {23, 8},  {139, 9},
                                           {140, 10}, {142, 11}, {144, 7}, {145, 4}};
    for (const auto& [symbol, field] : symbols)
      QVERIFY2(TextRight(f.Label(symbol)) < f.Edit(field)->x() - 1 &&
                   f.Label(symbol)->geometry().right() < f.Edit(field)->x() - 1,
               qPrintable(QString("%1 ends at %2")
                              .arg(f.Label(symbol)->text())
                              .arg(TextRight(f.Label(symbol)))));
  }
};

AIRWASH_UI_SUITE(LayoutTest);

}  // namespace airwash::test

#include "layout_test.moc"
