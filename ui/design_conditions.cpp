/*
 * Builds a modal grid with one row per input and turns the texts left in it into a new design.
 * Each row holds a common field and two period fields in the same cells, and its tick decides
 * which are visible. Toggling the tick goes through SetPerPeriod, which moves a text together with
 * the record of what was written. OK runs accept, which has Edited read the fields into a copy of
 * the design, and EditDesignConditions returns that copy once the dialog ends.
 */
#include "design_conditions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "command_boundary.h"
#include "input_captions.h"

namespace airwash {
namespace {

constexpr int kCaptionColumn = 0, kSymbolColumn = 1, kPerPeriodColumn = 4;
// Warm must stay directly left of cold: the common field starts in the warm column and spans two,
// so it covers both.
constexpr int ColumnOf(Period period) { return period == Period::kWarm ? 2 : 3; }

QLineEdit* MakeField(QWidget* parent, const SetValue& set, const QString& name) {
  auto* field = new QLineEdit(set.text, parent);
  field->setMinimumWidth(110);
  field->setAccessibleName(name);
  return field;
}

}  // namespace

DesignConditionsDialog::DesignConditionsDialog(const Design& design, char32_t separator,
                                               QWidget* parent)
    : QDialog(parent), design_(design), separator_(separator) {
  setWindowTitle(QStringLiteral("Условия проектирования"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(
      QStringLiteral("Летние схемы (1 и 3) рассчитываются на тёплый период, зимние (2 и 4) — на "
                     "холодный. Величина, отмеченная «по периодам», задаётся для каждого периода "
                     "своим значением, остальные — одним значением для обоих."),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int column_width = 0;
  for (Period period : kPeriods) {
    grid->setColumnStretch(ColumnOf(period), 1);
    auto* heading = new QLabel(QString::fromUtf8(PeriodHeading(period)), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, ColumnOf(period), Qt::AlignCenter);
    column_width = std::max(column_width, heading->sizeHint().width());
  }
  // The two periods' columns equally wide.
  for (Period period : kPeriods) grid->setColumnMinimumWidth(ColumnOf(period), column_width);
  QWidget* previous = nullptr;
  for (int input = 0; input < kInputCount; ++input) {
    const InputDescription d = DescribeInput(kInputCaptions[std::size_t(input)]);
    const QString name = QString::fromStdString(d.meaning + ", " + d.unit);
    const QString symbol = QString::fromStdString(d.symbol);
    Row& row = rows_[std::size_t(input)];
    const int line = input + 1;
    auto* caption = new QLabel(QStringLiteral("%1. %2").arg(input + 1).arg(name), this);
    grid->addWidget(caption, line, kCaptionColumn);
    grid->addWidget(new QLabel(symbol, this), line, kSymbolColumn);

    // The SetValue is kept beside its field because Edited later hands ReadFieldValue both the
    // current text and what was last written.
    row.common_set = WriteValue(design.inputs[std::size_t(input)], separator);
    row.common = MakeField(this, *row.common_set, symbol);
    grid->addWidget(row.common, line, ColumnOf(Period::kWarm), 1, 2);
    for (Period period : kPeriods) {
      const std::size_t p = std::size_t(period);
      row.of_set[p] = WriteValue(design.InputOf(period, input), separator);
      row.of[p] =
          MakeField(this, *row.of_set[p],
                    symbol + QStringLiteral(", ") + QString::fromUtf8(PeriodInText(period)));
      grid->addWidget(row.of[p], line, ColumnOf(period));
    }
    row.per_period = new QCheckBox(QStringLiteral("по периодам"), this);
    row.per_period->setAccessibleName(symbol + QStringLiteral(": по периодам"));
    grid->addWidget(row.per_period, line, kPerPeriodColumn);
    caption->setBuddy(row.common);

    // Row by row: the field or the two, then the tick.
    for (QWidget* w : {static_cast<QWidget*>(row.common), static_cast<QWidget*>(row.of[0]),
                       static_cast<QWidget*>(row.of[1]), static_cast<QWidget*>(row.per_period)}) {
      // The chain runs on from row to row and takes in hidden fields too; Qt skips those when
      // tabbing, so toggling a tick needs no new order.
      if (previous) setTabOrder(previous, w);
      previous = w;
    }

    // A value of its own in either period is enough for the tick; InputOf has filled both period
    // fields whichever that is.
    const bool per_period = design.warm[std::size_t(input)] || design.cold[std::size_t(input)];
    row.per_period->setChecked(per_period);
    row.common->setVisible(!per_period);
    for (QLineEdit* field : row.of) field->setVisible(per_period);
    // Connected after setChecked above: otherwise the initial tick would run SetPerPeriod and
    // overwrite both period values with the common one.
    connect(row.per_period, &QCheckBox::toggled, this,
            [this, input](bool on) { SetPerPeriod(input, on); });
  }

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  if (previous) setTabOrder(previous, buttons);
  rows_[0].per_period->isChecked() ? rows_[0].of[0]->setFocus() : rows_[0].common->setFocus();
}

// Carries text and SetValue as a pair, so a record stays with the text it was made for. Clearing
// the tick drops the cold text: with 30 warm and 18 cold the common field gets 30, and ticking
// again puts 30 in both.
void DesignConditionsDialog::SetPerPeriod(int input, bool per_period) {
  Row& row = rows_[std::size_t(input)];
  // A tick changed by code, without the focus, leaves the focus where it is.
  const bool ticked_here = row.per_period->hasFocus();
  if (per_period) {
    // Both periods start from the common value.
    for (Period period : kPeriods) {
      const std::size_t p = std::size_t(period);
      row.of[p]->setText(row.common->text());
      row.of_set[p] = row.common_set;
    }
  } else {
    // The warm period's value becomes the common one.
    const std::size_t warm = std::size_t(Period::kWarm);
    row.common->setText(row.of[warm]->text());
    row.common_set = row.of_set[warm];
  }
  row.common->setVisible(!per_period);
  for (QLineEdit* field : row.of) field->setVisible(per_period);
  // Ticked from the keyboard or the mouse: the warm period's value is next to type.
  if (per_period && ticked_here) {
    row.of[std::size_t(Period::kWarm)]->setFocus(Qt::OtherFocusReason);
    row.of[std::size_t(Period::kWarm)]->selectAll();
  }
}

// Reads row by row, warm before cold, and stops at the first text refused, so fault and refused
// describe one field. The work is done on a copy, and design_ keeps what the dialog was opened
// with.
std::optional<Design> DesignConditionsDialog::Edited(std::string* fault,
                                                     QLineEdit** refused) const {
  Design edited = design_;
  for (int input = 0; input < kInputCount; ++input) {
    const Row& row = rows_[std::size_t(input)];
    auto read = [&](QLineEdit* field, const std::optional<SetValue>& set) {
      const std::optional<Fixed4> value = ReadFieldValue(field->text(), set, separator_, fault);
      if (!value && refused) *refused = field;
      return value;
    };
    // The tick, not visibility, chooses the fields to read; a leftover text in the row's other
    // fields cannot cause a refusal.
    if (!row.per_period->isChecked()) {
      const std::optional<Fixed4> value = read(row.common, row.common_set);
      if (!value) return std::nullopt;
      edited.SetCommon(input, *value);
      continue;
    }
    for (Period period : kPeriods) {
      const std::size_t p = std::size_t(period);
      const std::optional<Fixed4> value = read(row.of[p], row.of_set[p]);
      if (!value) return std::nullopt;
      edited.SetOf(period, input, *value);
    }
  }
  return edited;
}

void DesignConditionsDialog::accept() {
  std::string fault;
  QLineEdit* refused = nullptr;
  std::optional<Design> edited = Edited(&fault, &refused);
  if (!edited) {
    // The message comes first, since a box shown by the handler takes the focus while open; the
    // field gets it afterwards.
    HandleError(QString::fromStdString(fault));
    if (refused) {
      refused->setFocus(Qt::OtherFocusReason);
      refused->selectAll();
    }
    return;
  }
  // Stored before QDialog::accept ends exec(), as EditDesignConditions reads it right after.
  accepted_ = std::move(edited);
  QDialog::accept();
}

std::optional<Design> EditDesignConditions(QWidget* parent, const Design& design,
                                           char32_t separator) {
  DesignConditionsDialog dialog(design, separator, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Accepted();
}

}  // namespace airwash
