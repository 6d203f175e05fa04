// Drives the main window through its controls as a user would, and records the error boxes the
// application-level handler shows.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "PERV_ZIMA.h"
#include "worked_examples.h"

namespace airwash::test {

// The field of each input by its quantity name.
extern const std::map<QString, int> kFieldOf;

// Inputs by quantity name; fields not named hold "0".
using Inputs = std::map<QString, QString>;

// Inputs as typed into the fields: the shared examples' texts with `separator` for '.'.
Inputs Typed(const testing_support::Inputs& inputs, QChar separator);

// An error box the handler showed.
struct Box {
  QString caption;
  QString text;
};

// Replaces the application's error box for its lifetime and keeps what it would have shown.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  std::vector<Box> boxes;
};

// A shown main window with its own calculation state and a given decimal separator.
class Window {
 public:
  explicit Window(QString decimal_point = QStringLiteral(","));
  ~Window();
  TForm1& form() { return *form_; }

  // Types `text` into a field after clearing it, key by key.
  void Type(int field, const QString& text);
  // Types every input (those not named: "0").
  void TypeInputs(const Inputs& inputs);
  // Selects a page (0 to 3) by clicking its tab.
  void SelectPage(int page);
  // Presses Enter in a field.
  void PressEnter(int field);
  void ClickCalculate();
  QString Text(int label) { return form_->Label(label)->text(); }
  QStringList ResultLines();
  // Every label text of a page, by label number.
  std::map<int, QString> PageTexts(int page);

 private:
  std::unique_ptr<TForm1> form_;
};

// A file's bytes as a test compares them ("(cannot read)" when it cannot be read), and a file
// written as a test prepares it.
QByteArray Read(const QString& path);
void Write(const QString& path, const QByteArray& text);

}  // namespace airwash::test
