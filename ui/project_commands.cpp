/*
 * Moves a design between the window and project files on disk, and asks before either side would
 * lose data. FromWindow gathers the page, the fields and the properties into one project;
 * comparing it with saved_, the project as last read or written, gives the title's asterisk and
 * decides whether to ask. Opening reads the file first, asks second and changes the window last;
 * saving gathers, checks the file on disk, writes, and then adopts the name. Both paths go through
 * SetOpenFile, which sets file_, stamp_ and path_ together.
 */
#include "project_commands.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <filesystem>

#include "command_boundary.h"
#include "fault.h"
#include "fixed4.h"
#include "page.h"
#include "report_command.h"

namespace airwash {
namespace {

const QString kWindowTitle = QStringLiteral("Кондиционер");
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFilter = QStringLiteral("Проекты кондиционера (*.airwash);;Все файлы (*)");

// A QSettings cannot be copied; returning the temporary directly constructs it in the caller, so
// each use gets its own short-lived object.
QSettings Settings() { return QSettings(QStringLiteral("airwash"), QStringLiteral("airwash")); }

// The bytes the file system gets for a shown name; QFile::decodeName goes the other way, and the
// round trip can lose bytes that do not decode.
std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString DefaultOpenDialog(QWidget* parent, const QString& directory) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть проект"), directory, kFilter);
}

QString DefaultSaveDialog(QWidget* parent, const QString& directory) {
  QString path =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить проект"), directory, kFilter);
  // Only a name without any suffix gets one: "house" becomes "house.airwash", while "house.v2"
  // stays as typed. An empty path means cancelled and must stay empty.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += u".airwash";
  return path;
}

// The buttons carry their own labels, so the answer is found by comparing the clicked button.
// Whatever is neither Да nor Нет, closing the box included, counts as Cancel.
QMessageBox::StandardButton DefaultQuestion(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, kWindowTitle, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.exec();
  if (box.clickedButton() == yes) return QMessageBox::Yes;
  if (box.clickedButton() == no) return QMessageBox::No;
  return QMessageBox::Cancel;
}

bool DefaultOverwriteQuestion(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, kWindowTitle, text, QMessageBox::NoButton, parent);
  QPushButton* overwrite = box.addButton(QStringLiteral("Перезаписать"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  // Enter must not overwrite the other program's changes, so the default is to cancel.
  box.setDefaultButton(cancel);
  box.exec();
  return box.clickedButton() == overwrite;
}

// Works on the text of the name, so the file need not exist and symbolic links are not resolved:
// in /home/a, "../b.airwash" gives "/home/b.airwash". MayOverwrite relies on this to match
// different spellings of the open file.
std::string Absolute(const std::string& name) {
  return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace

// The window's dialog parent owns this object. Each dialog starts as the real one and can be
// replaced through its setter. FillRecentMenu comes last because it needs Recent to exist.
ProjectCommands::ProjectCommands(DesignWindow& window)
    : QObject(window.DialogParent()),
      window_(window),
      open_dialog_(DefaultOpenDialog),
      save_dialog_(DefaultSaveDialog),
      question_(DefaultQuestion),
      overwrite_(DefaultOverwriteQuestion),
      report_dialog_(DefaultReportDialog),
      properties_dialog_(EditProjectProperties),
      conditions_dialog_(EditDesignConditions) {
  QWidget* parent = window.DialogParent();
  Open = new QAction(QStringLiteral("Открыть…"), this);
  Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Save = new QAction(QStringLiteral("Сохранить"), this);
  Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs = new QAction(QStringLiteral("Сохранить как…"), this);
  SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  Recent = new QMenu(QStringLiteral("Последние файлы"), parent);
  Properties = new QAction(QStringLiteral("Свойства проекта…"), this);
  Conditions = new QAction(QStringLiteral("Условия проектирования…"), this);
  Report = new QAction(QStringLiteral("Отчёт (PDF)…"), this);
  Report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(Open, &QAction::triggered, this, &ProjectCommands::OpenCommand);
  connect(Save, &QAction::triggered, this, &ProjectCommands::SaveCommand);
  connect(SaveAs, &QAction::triggered, this, &ProjectCommands::SaveAsCommand);
  connect(Report, &QAction::triggered, this, &ProjectCommands::ReportCommand);
  connect(Properties, &QAction::triggered, this, &ProjectCommands::PropertiesCommand);
  connect(Conditions, &QAction::triggered, this, &ProjectCommands::ConditionsCommand);
  connect(Recent, &QMenu::aboutToShow, this, &ProjectCommands::FillRecentMenu);
  FillRecentMenu();
}

std::optional<project::Project> ProjectCommands::FromWindow(std::string* fault) const {
  project::Project p;
  p.title = properties_.title;
  p.engineer = properties_.engineer;
  p.organisation = properties_.organisation;
  p.scheme = window_.GetPage();
  const std::optional<WindowDesign> design = window_.GetDesign(fault);
  if (!design) return std::nullopt;
  // Project derives from Design: this assigns the base part alone and keeps the title, engineer,
  // organisation and scheme set above.
  static_cast<Design&>(p) = *design;
  return p;
}

bool ProjectCommands::Modified() const {
  if (path_.isEmpty()) return false;
  const std::optional<project::Project> now = FromWindow();
  // A field that is not a number counts as a change, since the window then cannot equal the
  // project in the file.
  return !now || *now != saved_;
}

void ProjectCommands::UpdateTitle() {
  if (path_.isEmpty()) {
    window_.SetTitle(kWindowTitle);
    return;
  }
  window_.SetTitle(kWindowTitle + QStringLiteral(" — ") + QFileInfo(path_).fileName() +
                   (Modified() ? QStringLiteral("*") : QString()));
}

bool ProjectCommands::TypedWithoutFile() const {
  if (!path_.isEmpty()) return false;
  const std::optional<project::Project> now = FromWindow();
  // Compares with a default design and default properties; the scheme is left out, so turning to
  // another page is not typing. An unreadable field counts as typed.
  return !now || static_cast<const Design&>(*now) != Design{} || properties_ != ProjectProperties{};
}

void ProjectCommands::SetProperties(const ProjectProperties& properties) {
  properties_ = properties;
  UpdateTitle();
}

void ProjectCommands::PropertiesCommand() {
  if (const std::optional<ProjectProperties> edited =
          properties_dialog_(window_.DialogParent(), properties_))
    SetProperties(*edited);
}

void ProjectCommands::ConditionsCommand() {
  std::string fault;
  // The dialog edits numbers, so a field that cannot be read stops the command here with its
  // fault.
  const std::optional<WindowDesign> design = window_.GetDesign(&fault);
  if (!design) {
    HandleError(QString::fromStdString(fault));
    return;
  }
  const std::optional<Design> edited =
      conditions_dialog_(window_.DialogParent(), *design, window_.DecimalSeparator());
  // Unchanged, the fields keep their texts as typed.
  if (!edited || *edited == *design) return;
  window_.SetDesign(*edited);
  UpdateTitle();
}

bool ProjectCommands::OpenFile(const QString& path) {
  const std::string name = Path(path);
  // The replacement character alone does not prove a lost byte, as a name may really contain it.
  // The name is refused only when no such file can be found either; it also leaves the recent
  // list, where it could never open.
  if (path.contains(QChar::ReplacementCharacter) && ::access(name.c_str(), F_OK) != 0) {
    RememberRecent(path, false);
    HandleError(path + QStringLiteral(
                           ": в имени файла есть байты не в кодировке UTF-8, и через окно выбора "
                           "файла или список последних файлов такое имя не передать; откройте "
                           "файл из командной строки: airwash ИМЯ"));
    return false;
  }
  return OpenFileNamed(name);
}

bool ProjectCommands::OpenFileNamed(const std::string& name) {
  project::Project read;
  if (const Status s = project::LoadProject(name, read); !s.ok()) {
    // A file that is gone leaves the recent list; one that exists but cannot be loaded keeps its
    // place.
    if (::access(name.c_str(), F_OK) != 0) RememberRecent(QFile::decodeName(name.c_str()), false);
    HandleError(QString::fromStdString(s.message()));
    return false;
  }
  // Asked after the file has loaded, so a broken file costs the user no question, and before
  // anything in the window or the members changes.
  if (!MayReplace()) return false;
  SetOpenFile(name);
  saved_ = read;
  properties_ = {read.title, read.engineer, read.organisation};
  // A file may name no scheme. The current page then stands in for it in saved_ too, because
  // FromWindow always fills the scheme and the file would otherwise look modified as soon as it
  // was opened.
  if (!saved_.scheme) saved_.scheme = window_.GetPage();
  window_.SetPage(*saved_.scheme);
  window_.SetDesign(read);
  UpdateTitle();
  window_.Calculate();
  return true;
}

bool ProjectCommands::SaveFile(const QString& path) { return SaveFileNamed(Path(path)); }

// Returns false when a field is unreadable, the overwrite is declined or writing fails. In each
// case the open file, its stamp and saved_ stay as they were, so unsaved changes still show as
// such.
bool ProjectCommands::SaveFileNamed(const std::string& name) {
  std::string fault;
  const std::optional<project::Project> now = FromWindow(&fault);
  if (!now) {
    HandleError(QString::fromStdString(fault));
    return false;
  }
  if (!MayOverwrite(name)) return false;
  if (const Status s = project::SaveProject(name, *now); !s.ok()) {
    HandleError(QString::fromStdString(s.message()));
    return false;
  }
  // Must follow the write: the stamp has to describe the file just written, or the next save would
  // take our own change for another program's.
  SetOpenFile(name);
  saved_ = *now;
  UpdateTitle();
  return true;
}

// Takes the stamp from the absolute name, so a later change of the current directory does not
// matter. path_ is decoded for display and may not lead back to the same bytes; file_ does.
void ProjectCommands::SetOpenFile(const std::string& name) {
  file_ = Absolute(name);
  stamp_ = StampOf(file_);
  path_ = QFile::decodeName(file_.c_str());
  // The recent list holds text: only a name that comes back from it as the same bytes.
  if (Path(path_) == file_) RememberRecent(path_, true);
}

// Follows symbolic links, so the stamp is the target's. Device and inode reveal a file replaced by
// another under the same name, even one of equal size and modification time. Nothing when the file
// cannot be examined.
std::optional<ProjectCommands::DiskStamp> ProjectCommands::StampOf(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return std::nullopt;
  return DiskStamp{static_cast<std::uint64_t>(st.st_dev),
                   static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   st.st_mtim.tv_sec,
                   st.st_mtim.tv_nsec,
                   st.st_ctim.tv_sec,
                   st.st_ctim.tv_nsec};
}

bool ProjectCommands::MayOverwrite(const std::string& name) {
  // Only the open file has a stamp to compare with; any other target passes without this question.
  if (file_.empty() || !stamp_ || Absolute(name) != file_) return true;
  const std::optional<DiskStamp> now = StampOf(file_);
  if (!now || *now == *stamp_) return true;  // unchanged, or gone: nothing to lose
  return overwrite_(window_.DialogParent(),
                    QStringLiteral("Файл изменён другой программой после того, как был "
                                   "открыт или сохранён здесь: %1. Перезаписать его?")
                        .arg(QFileInfo(path_).fileName()));
}

// True means the caller may go on. Да passes on the result of `save`, so a failed or cancelled
// save stops the caller just as Отмена does.
bool ProjectCommands::Ask(const QString& question, const std::function<bool()>& save) {
  switch (question_(window_.DialogParent(), question)) {
    case QMessageBox::Yes:
      return save();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

bool ProjectCommands::MayClose() {
  if (!Modified()) return true;
  // Saves by file_, not path_, so that a name that is not UTF-8 is written back under its own
  // bytes.
  return Ask(QStringLiteral("Сохранить изменения в %1?").arg(QFileInfo(path_).fileName()),
             [this] { return SaveFileNamed(file_); });
}

bool ProjectCommands::MayReplace() {
  // The two checks exclude each other: TypedWithoutFile needs no open file, Modified needs one.
  // With no file and nothing typed, MayClose returns true without asking.
  if (!TypedWithoutFile()) return MayClose();
  return Ask(QStringLiteral("Сохранить введённые данные как новый проект?"), [this] {
    const QString path = save_dialog_(window_.DialogParent(), QString());
    // Cancelling the save dialog counts as not saved, so the typed data stays in the window.
    return !path.isEmpty() && SaveFile(path);
  });
}

void ProjectCommands::OpenCommand() {
  const QString start = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
  const QString path = open_dialog_(window_.DialogParent(), start);
  if (!path.isEmpty()) OpenFile(path);
}

void ProjectCommands::SaveCommand() {
  if (file_.empty())
    SaveAsCommand();
  else
    SaveFileNamed(file_);
}

void ProjectCommands::SaveAsCommand() {
  const QString path = save_dialog_(window_.DialogParent(), path_);
  if (!path.isEmpty()) SaveFile(path);
}

QStringList ProjectCommands::RecentFiles() const {
  return Settings().value(kRecentKey).toStringList();
}

// Removing before prepending moves a known file to the front without a duplicate: A, B, C with C
// kept becomes C, A, B. With `keep` false the path is just dropped. Beyond kMaxRecentFiles the
// oldest entries go.
void ProjectCommands::RememberRecent(const QString& path, bool keep) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  if (keep) files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  Settings().setValue(kRecentKey, files);
  FillRecentMenu();
}

// Runs at construction, after each change of the list and each time the menu is about to show,
// rebuilding it from the stored settings.
void ProjectCommands::FillRecentMenu() {
  // An item may be the one being triggered: it goes once its signal has returned.
  for (QAction* item : Recent->actions()) {
    Recent->removeAction(item);
    item->deleteLater();
  }
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The ampersand makes the number the item's access key: the first file reads "1 PATH" and
    // answers to 1.
    QAction* item = Recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
    // The path is captured by value, so the item opens the file it shows even though opening
    // rewrites the list and rebuilds this menu.
    connect(item, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  Recent->setEnabled(!files.isEmpty());
}

}  // namespace airwash
