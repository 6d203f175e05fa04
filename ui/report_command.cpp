#include "report_command.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

#include "PERV_ZIMA.h"
#include "command_boundary.h"
#include "outcome.h"
#include "page.h"
#include "report.h"

namespace airwash {

ProjectCommands::ReportChoice DefaultReportDialog(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("Отчёт (PDF)"), suggested,
                     QStringLiteral("Отчёт PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // The option sits below the dialog's own controls, which only Qt's own dialog allows.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QCheckBox all(QStringLiteral("все схемы"), &dialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(&all, grid->rowCount(), 0, 1, -1);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), all.isChecked()};
}

void ProjectCommands::ReportCommand() {
  const QFileInfo file(path_);
  const QString suggested =
      path_.isEmpty() ? QString() : file.path() + QStringLiteral("/") + file.completeBaseName() + QStringLiteral(".pdf");
  const ReportChoice choice = report_dialog_(&form_, suggested);
  if (!choice.path.isEmpty()) WriteReport(choice.path, choice.all_schemes);
}

bool ProjectCommands::WriteReport(const QString& path, bool all_schemes) {
  std::string fault;
  const std::optional<project::Project> now = FromWindow(&fault);
  if (!now) {
    HandleError(QString::fromStdString(fault));
    return false;
  }
  report::ReportInput input;
  input.inputs = now->inputs;
  input.title = now->title;
  input.engineer = now->engineer;
  input.organisation = now->organisation;
  input.file_name = path_.isEmpty() ? std::string() : QFileInfo(path_).fileName().toStdString();
  input.changed_since_saved = Modified();
  input.separator = form_.DecimalSeparator();
  // Each scheme from a fresh state and the fields' values as they stand, as the tool calculates it.
  const CalculationInputs values = InputsFromValues(now->inputs);
  for (const Page& page : kPages)
    if (all_schemes || page.scheme == *now->scheme)
      input.schemes.push_back(CalculateOutcome(values, page.scheme, input.separator));
  if (const Status s = report::WriteReport(input, path); !s.ok()) {
    HandleError(QString::fromStdString(s.message()));
    return false;
  }
  return true;
}

}  // namespace airwash
