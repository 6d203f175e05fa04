// The main window's project files: "Открыть…", "Сохранить", "Сохранить как…", "Последние
// файлы", "Свойства проекта…" and "Условия проектирования…" in the menu "Файл", the window's title
// while a file is open
// ("Кондиционер — NAME.airwash", an asterisk after the name while the fields, the page or the
// properties differ from the file), and the question before unsaved changes would be lost: on
// leaving, and on opening another file.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "design_conditions.h"
#include "design_window.h"
#include "plausibility.h"
#include "project_file.h"
#include "project_properties.h"

class QAction;
class QMenu;

namespace airwash {

// The items work on the window through DesignWindow; the window places them in its menu and
// calls DesignEdited after each edit of a field or change of page.
class ProjectCommands : public QObject {
  Q_OBJECT
 public:
  explicit ProjectCommands(DesignWindow& window);

  QAction* Open = nullptr;        // "Открыть…", Ctrl+O
  QAction* Save = nullptr;        // "Сохранить", Ctrl+S
  QAction* SaveAs = nullptr;      // "Сохранить как…", Ctrl+Shift+S
  QMenu* Recent = nullptr;        // "Последние файлы"
  QAction* Properties = nullptr;  // "Свойства проекта…"
  QAction* Conditions = nullptr;  // "Условия проектирования…": the design's periods
  QAction* Report = nullptr;  // "Отчёт (PDF)…", Ctrl+R

  static constexpr int kMaxRecentFiles = 8;

  // The file dialogs and the question before leaving; tests replace them. A dialog returns the
  // chosen path, or an empty string when the user cancelled.
  using FileDialog = std::function<QString(QWidget* parent, const QString& directory)>;
  using Question = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text)>;
  void SetOpenDialog(FileDialog dialog) { open_dialog_ = std::move(dialog); }
  void SetSaveDialog(FileDialog dialog) { save_dialog_ = std::move(dialog); }
  void SetQuestion(Question question) { question_ = std::move(question); }
  // The question before writing over a file changed on disk: true to write over it.
  using OverwriteQuestion = std::function<bool(QWidget* parent, const QString& text)>;
  void SetOverwriteQuestion(OverwriteQuestion question) { overwrite_ = std::move(question); }
  void SetPropertiesDialog(PropertiesDialog dialog) { properties_dialog_ = std::move(dialog); }
  void SetConditionsDialog(ConditionsDialog dialog) { conditions_dialog_ = std::move(dialog); }
  // The report's save dialog: the chosen path (empty: cancelled) and whether "все схемы",
  // "по ASHRAE" and "обе схемы сезона" were ticked.
  struct ReportChoice {
    QString path;
    bool all_schemes = false;
    CompareWithStandard compare = CompareWithStandard::kNo;
    bool season_schemes = false;  // the selected page's scheme and the other one of its season
  };
  using ReportDialog = std::function<ReportChoice(QWidget* parent, const QString& suggested)>;
  void SetReportDialog(ReportDialog dialog) { report_dialog_ = std::move(dialog); }

  // Writes the design report of the fields as they stand: the selected page's scheme, or all
  // four, or with `season_schemes` the two of the selected page's season (a design's summer or
  // winter report), with each point's φ by ASHRAE beside the method's when asked; a failure is
  // shown in the error box. True when the report was written.
  bool WriteReport(const QString& path, bool all_schemes,
                   CompareWithStandard compare = CompareWithStandard::kNo,
                   bool season_schemes = false);

  // Sets the window's design and page from the file and calculates as the button would. A file that
  // cannot be read is shown in the error box and changes nothing. Unsaved changes are asked about
  // first (MayReplace); Отмена keeps them and opens nothing. True when the file was opened. A name
  // with bytes that are not UTF-8 comes from the dialogs and the recent list with them replaced
  // (U+FFFD), and is then refused for that reason.
  bool OpenFile(const QString& path);
  // The same for a name given as the bytes the file system knows it by, UTF-8 or not (the
  // program's command line); such a file is saved under the same bytes.
  bool OpenFileNamed(const std::string& name);
  // Writes the fields, the page and the title to `path` and makes it the open file; a failure is
  // shown in the error box and leaves the old file as it was. When `path` is the open file and
  // another program (or window) has changed it since it was opened or last saved here, the user
  // is asked first ("Файл изменён другой программой…": Перезаписать / Отмена).
  bool SaveFile(const QString& path);

  // The open file, empty when none.
  const QString& FilePath() const { return path_; }
  // Whether the fields, the page or the properties differ from the open file (false when none
  // is open).
  bool Modified() const;
  // Whether the program may end now: with unsaved changes to an open file the user is asked
  // "Сохранить изменения в NAME?" (Да saves, Нет discards, Отмена stays).
  bool MayClose();
  // Whether what the window holds may give way to another file: as MayClose, and with no file
  // open, inputs or properties typed in ask "Сохранить введённые данные как новый проект?"
  // (Да saves them through the save dialog).
  bool MayReplace();

  // The title, engineer and organisation as the window holds them now.
  const ProjectProperties& CurrentProperties() const { return properties_; }
  void SetProperties(const ProjectProperties& properties);

  QStringList RecentFiles() const;

  // The window's design or page changed: the title follows.
  void DesignEdited() { UpdateTitle(); }

 private:
  void OpenCommand();
  void SaveCommand();
  void SaveAsCommand();
  void ReportCommand();
  void PropertiesCommand();
  // The design as the window holds it, edited by period in "Условия проектирования…" and set
  // back: the fields, the title bar and everything after them follow. Nothing is calculated.
  void ConditionsCommand();
  // With no file open: whether an input or a property was typed in (the page alone is not).
  bool TypedWithoutFile() const;
  bool Ask(const QString& question, const std::function<bool()>& save);
  void FillRecentMenu();
  void RememberRecent(const QString& path, bool keep);
  // The project the window holds now; nullopt when a field is not a number (`fault` says why).
  std::optional<project::Project> FromWindow(std::string* fault = nullptr) const;
  void UpdateTitle();
  bool SaveFileNamed(const std::string& name);
  // Makes `name` the open file, as it stands on disk now.
  void SetOpenFile(const std::string& name);
  // Whether writing `name` may go on: false when it is the open file, another program changed it
  // on disk since it was opened or saved here, and the user did not choose to write over it.
  bool MayOverwrite(const std::string& name);

  // What the open file looked like on disk when it was last read or written here.
  struct DiskStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;  // last modified
    // Last changed, data or attributes: a modification time put back cannot put this back.
    std::int64_t change_seconds = 0, change_nanoseconds = 0;
    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
  };
  static std::optional<DiskStamp> StampOf(const std::string& name);

  DesignWindow& window_;
  std::string file_;  // the open file's absolute name as the system's bytes; empty when none
  std::optional<DiskStamp> stamp_;
  QString path_;                  // the same, as shown
  project::Project saved_;        // as the open file holds it
  ProjectProperties properties_;  // as the window holds them
  FileDialog open_dialog_, save_dialog_;
  Question question_;
  OverwriteQuestion overwrite_;
  ReportDialog report_dialog_;
  PropertiesDialog properties_dialog_;
  ConditionsDialog conditions_dialog_;
};

}  // namespace airwash
