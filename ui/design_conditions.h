// "Файл" → "Условия проектирования…": the design's inputs by period. An input common to both
// periods has one field across the columns "Тёплый период" and "Холодный период"; ticking its
// "по периодам" gives it a field in each column (both starting from the common value), and
// clearing the tick makes the warm period's value the common one again. The summer schemes
// (1, 3) are calculated on the warm period, the winter ones (2, 4) on the cold.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "design.h"
#include "field_value.h"

class QCheckBox;
class QLineEdit;

namespace airwash {

class DesignConditionsDialog : public QDialog {
  Q_OBJECT
 public:
  // The design's values written in `separator`, the window's decimal separator.
  DesignConditionsDialog(const Design& design, char32_t separator, QWidget* parent = nullptr);

  // The controls of an input, by its place in input order (kInputs).
  QCheckBox* PerPeriod(int input) const { return rows_.at(std::size_t(input)).per_period; }
  QLineEdit* CommonField(int input) const { return rows_.at(std::size_t(input)).common; }
  QLineEdit* PeriodField(Period period, int input) const {
    return rows_.at(std::size_t(input)).of[std::size_t(period)];
  }

  // The design as the rows stand: a row without the tick sets its input for both periods, a
  // ticked one each period's value (a value equal to the common one is none of its own). A text
  // is read as the window's fields read theirs; nothing when one is not a number, `fault` then
  // saying why and `refused` naming its field.
  std::optional<Design> Edited(std::string* fault = nullptr, QLineEdit** refused = nullptr) const;
  // After "ОК": the design it accepted.
  const std::optional<Design>& Accepted() const { return accepted_; }

  // "ОК": a text that is not a number is shown in the error box, as "Расчёт" shows a field's,
  // and its field gets the focus with its text selected; the dialog stays open.
  void accept() override;

 private:
  struct Row {
    QCheckBox* per_period = nullptr;
    QLineEdit* common = nullptr;
    std::array<QLineEdit*, 2> of{};  // by Period
    // What was last written into each field (field_value.h).
    std::optional<SetValue> common_set;
    std::array<std::optional<SetValue>, 2> of_set{};
  };
  // Shows the row's one field or its two, carrying the texts across.
  void SetPerPeriod(int input, bool per_period);

  Design design_;
  char32_t separator_;
  std::array<Row, kInputCount> rows_{};
  std::optional<Design> accepted_;
};

// Shows the dialog; the edited design, or nothing when the user cancelled.
using ConditionsDialog =
    std::function<std::optional<Design>(QWidget* parent, const Design&, char32_t separator)>;
std::optional<Design> EditDesignConditions(QWidget* parent, const Design& design,
                                           char32_t separator);

}  // namespace airwash
