/*
 * Shows a modal form of three text fields filled from the given properties. Accepting builds a new
 * ProjectProperties from the fields, and any other way of closing yields nothing, so the caller's
 * copy is never changed here.
 */
#include "project_properties.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace airwash {
namespace {

QLineEdit* Field(QDialog& dialog, const std::string& text) {
  auto* field = new QLineEdit(QString::fromStdString(text), &dialog);
  // Counts UTF-16 units and also cuts the text already set, so a longer stored value opens
  // shortened to 200.
  field->setMaxLength(kMaxPropertyLength);
  field->setMinimumWidth(360);
  return field;
}

// Outer whitespace goes and inner spaces stay, so a field of blanks alone comes back empty.
std::string Text(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

std::optional<ProjectProperties> EditProjectProperties(QWidget* parent,
                                                       const ProjectProperties& properties) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Свойства проекта"));
  auto* form = new QFormLayout(&dialog);
  QLineEdit* title = Field(dialog, properties.title);
  QLineEdit* engineer = Field(dialog, properties.engineer);
  QLineEdit* organisation = Field(dialog, properties.organisation);
  form->addRow(QStringLiteral("Название проекта:"), title);
  form->addRow(QStringLiteral("Инженер:"), engineer);
  form->addRow(QStringLiteral("Организация:"), organisation);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Escape and the window's close button end here too, like the cancel button.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ProjectProperties{Text(title), Text(engineer), Text(organisation)};
}

}  // namespace airwash
