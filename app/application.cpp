/*
 * Builds the application object and routes error messages to a modal box. The constructor sets the
 * title, translator and icon, then registers the error handler last, once the members it uses are
 * ready. A reported message passes through HandleException and ErrorBoxText to the replaceable
 * error_box_.
 */
#include "application.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

#include "command_boundary.h"
#include "fault.h"
#include "icon/airwash.xpm"

namespace airwash {

QString TitleFromProgramFile(const QString& path) {
  QString name = QFileInfo(path).fileName();
  // Cuts at the first dot: "AirWash.v2.exe" becomes "AirWash", then "Airwash" below; ".exe"
  // becomes empty.
  name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  return QString::fromStdString(UserMessage(message.toStdString()));
}

namespace {

void ShowCriticalBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  // Runs a nested event loop, so the caller waits here until the box is closed.
  box.exec();
}

}  // namespace

bool LoadQtRussian(QTranslator& translator) {
  return translator.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), error_box_(ShowCriticalBox) {
  title_ = TitleFromProgramFile(applicationFilePath());
  // The interface is Russian whatever the system's language, Qt's own dialogs and buttons too.
  // Without the translation file (qt6-translations-l10n) they stay English.
  auto* qt_russian = new QTranslator(this);
  if (LoadQtRussian(*qt_russian)) installTranslator(qt_russian);
  setWindowIcon(QIcon(QPixmap(MAINICON)));
  InstallErrorHandler([this](const QString& message) { HandleException(message); });
}

// The handler captures this, so it is dropped before title_ and error_box_ are destroyed.
TApplication::~TApplication() { InstallErrorHandler(nullptr); }

void TApplication::HandleException(const QString& message) {
  error_box_(title_, ErrorBoxText(message));
}

void TApplication::SetErrorBox(ErrorBox box) {
  // Calling an empty std::function throws, so an empty box restores the default.
  error_box_ = box ? std::move(box) : ShowCriticalBox;
}

}  // namespace airwash
