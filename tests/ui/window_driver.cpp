/*
 * Drives a shown main window with simulated keys and mouse clicks and reads its labels back.
 * Window sets the decimal point source and builds the form; Type, SelectPage and the click methods
 * then act on that form, and ResultLines and PageTexts read what a calculation wrote. BoxRecorder
 * works apart from it, on the single application object, so it has to exist before the error it is
 * meant to record.
 */
#include "window_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "application.h"
#include "decimal_separator.h"

namespace airwash::test {

const std::map<QString, int> kFieldOf = {
    {"G_full", 1}, {"Q_sens", 12}, {"Q_full", 2}, {"W_sum", 3},  {"t_V", 5},     {"phi_V", 6},
    {"P_bar", 8},  {"t_N", 9},     {"I_N", 10},   {"phi_O", 11}, {"dt_work", 7}, {"G_out", 4},
};

// The callback keeps a pointer to this recorder, so the destructor has to take it out of the
// application again.
BoxRecorder::BoxRecorder() {
  static_cast<TApplication*>(qApp)->SetErrorBox(
      [this](const QString& caption, const QString& text) {
        boxes.push_back({caption, text});
      });
}

BoxRecorder::~BoxRecorder() { static_cast<TApplication*>(qApp)->SetErrorBox(nullptr); }

Window::Window(QString decimal_point) {
  // The form reads the separator in its constructor, so the source has to be in place before the
  // form is made.
  SetDecimalPointSource([decimal_point] { return decimal_point; });
  form_ = std::make_unique<TForm1>();
  form_->show();
  if (!QTest::qWaitForWindowExposed(form_.get())) qWarning("main window not exposed");
}

Window::~Window() { SetDecimalPointSource(nullptr); }

void Window::Type(int field, const QString& text) {
  QLineEdit* edit = form_->Edit(field);
  edit->clear();
  QTest::keyClicks(edit, text);
  QCOMPARE(edit->text(), text);
}

void Window::TypeInputs(const Inputs& inputs) {
  for (const auto& [name, field] : kFieldOf) {
    const auto it = inputs.find(name);
    Type(field, it == inputs.end() ? QStringLiteral("0") : it->second);
  }
}

void Window::SelectPage(int page) {
  QTabBar* tabs = form_->PageControl1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  QCOMPARE(form_->PageControl1->currentIndex(), page);
}

void Window::PressEnter(int field) { QTest::keyClick(form_->Edit(field), Qt::Key_Return); }

void Window::ClickCalculate() { QTest::mouseClick(form_->BitBtn1, Qt::LeftButton); }

QStringList Window::ResultLines() {
  QStringList lines;
  for (int label : {24, 25, 26, 170, 27}) lines << Text(label);
  return lines;
}

std::map<int, QString> Window::PageTexts(int page) {
  std::map<int, QString> texts;
  // The search goes down into nested panels and finds hidden labels too. Names are "Label" and a
  // number, so dropping five characters turns "Label170" into key 170.
  for (QLabel* label : form_->TabSheet.at(page)->findChildren<QLabel*>())
    texts[label->objectName().mid(5).toInt()] = label->text();
  return texts;
}

Inputs Typed(const testing_support::Inputs& inputs, QChar separator) {
  Inputs typed;
  for (const auto& [name, value] : inputs)
    typed[QString::fromStdString(name)] = QString::fromStdString(value).replace(u'.', separator);
  return typed;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot read)");
}

void Write(const QString& path, const QByteArray& text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace airwash::test
