/*
 * Asks where to save a PDF report and which schemes it covers, then calculates those schemes from
 * the window's current values and writes the file. The command passes the dialog's choice to
 * WriteReport, which can also be called without the dialog. An empty path is the sign of a
 * cancelled dialog. Each failure goes to HandleError and ends the work before any later step.
 */
#include "report_command.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

#include "command_boundary.h"
#include "outcome.h"
#include "page.h"
#include "report.h"
#include "user_file.h"

namespace airwash {

ProjectCommands::ReportChoice DefaultReportDialog(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("Отчёт (PDF)"), suggested,
                     QStringLiteral("Отчёт PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // The options sit below the dialog's own controls, which only Qt's own dialog allows.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QWidget options(&dialog);  // before the boxes it holds, so that they go first
  QCheckBox all(QStringLiteral("все схемы"), &options);
  QCheckBox season(QStringLiteral("обе схемы сезона"), &options);
  season.setToolTip(
      QStringLiteral("Выбранная схема и другая схема того же сезона: летние 1 и 3, "
                     "зимние 2 и 4"));
  // One choice of schemes at a time.
  QObject::connect(&all, &QCheckBox::toggled, &season, [&season](bool on) {
    // Only switching on clears the other box. The clearing emits toggled(false), which the other
    // handler ignores, so the two cannot call each other endlessly, and both may stay off: then
    // the current scheme alone is reported.
    if (on) season.setChecked(false);
  });
  QObject::connect(&season, &QCheckBox::toggled, &all, [&all](bool on) {
    if (on) all.setChecked(false);
  });
  QCheckBox standard(QStringLiteral("по ASHRAE"), &options);
  standard.setToolTip(
      QStringLiteral("Относительная влажность каждой точки по ASHRAE рядом с φ "
                     "методики и замечание, где они расходятся"));
  auto* row = new QHBoxLayout(&options);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(&all);
  row->addWidget(&season);
  row->addWidget(&standard);
  row->addStretch();
  // rowCount() is the first row below the dialog's own controls, and the span of -1 stretches the
  // options to the last column.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(&options, grid->rowCount(), 0, 1, -1);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), all.isChecked(),
          standard.isChecked() ? CompareWithStandard::kYes : CompareWithStandard::kNo,
          season.isChecked()};
}

void ProjectCommands::ReportCommand() {
  const QFileInfo file(path_);
  // completeBaseName() drops only the last suffix: /work/hall.v2.x suggests /work/hall.v2.pdf. A
  // project without a path gives no suggestion.
  const QString suggested = path_.isEmpty() ? QString()
                                            : file.path() + QStringLiteral("/") +
                                                  file.completeBaseName() + QStringLiteral(".pdf");
  const ReportChoice choice = report_dialog_(window_.DialogParent(), suggested);
  if (!choice.path.isEmpty())
    WriteReport(choice.path, choice.all_schemes, choice.compare, choice.season_schemes);
}

bool ProjectCommands::WriteReport(const QString& path, bool all_schemes,
                                  CompareWithStandard compare, bool season_schemes) {
  // A pipe or a device is refused before the report is made.
  if (const Status s = files::CheckUserFileTarget(QFile::encodeName(path).toStdString()); !s.ok()) {
    HandleError(QString::fromStdString(s.message()));
    return false;
  }
  std::string fault;
  // A project returned here must carry a scheme, since the lines below dereference it unchecked.
  const std::optional<project::Project> now = FromWindow(&fault);
  if (!now) {
    HandleError(QString::fromStdString(fault));
    return false;
  }
  report::ReportInput input;
  // These are the values of the current scheme's period; the loop below takes each scheme's own.
  input.inputs = now->InputsOf(PeriodOf(*now->scheme));
  input.title = now->title;
  input.engineer = now->engineer;
  input.organisation = now->organisation;
  input.file_name = path_.isEmpty() ? std::string() : QFileInfo(path_).fileName().toStdString();
  input.changed_since_saved = Modified();
  input.separator = window_.DecimalSeparator();
  // Each scheme from a fresh state and its period's values as the fields stand, as the tool
  // calculates it.
  const Season season = PageOf(*now->scheme).season;
  // The current scheme always passes the test. With scheme 1 current, the season option adds
  // scheme 3, and all_schemes takes every page whatever the season flag says. The order is that of
  // kPages, not of selection.
  for (const Page& page : kPages)
    if (all_schemes || page.scheme == *now->scheme || (season_schemes && page.season == season))
      input.schemes.push_back(CalculateOutcome(InputsFromValues(InputsOf(*now, page.scheme)),
                                               page.scheme, input.separator, {}, compare));
  // The namespace is needed: a bare WriteReport would find this member function instead.
  if (const Status s = report::WriteReport(input, path); !s.ok()) {
    HandleError(QString::fromStdString(s.message()));
    return false;
  }
  return true;
}

}  // namespace airwash
