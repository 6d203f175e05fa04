// The application object: the title formed from the program file, the icon MAINICON, and the
// application-level error handler that shows a fault in the error box.
#pragma once

#include <QApplication>
#include <functional>

class QTranslator;

namespace airwash {

// The application title from the program file: the file name without its directory, cut before
// the first '.', every character after the first in lower case.
QString TitleFromProgramFile(const QString& path);

// The error box's text: the message, with a full stop appended when its last character sorts
// after '.'.
QString ErrorBoxText(const QString& message);

// Loads Qt's own Russian texts (qtbase_ru) from Qt's translations directory; false when the
// file is not there.
bool LoadQtRussian(QTranslator& translator);

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  QString Title() const { return title_; }

  // The application-level error handler: a modal critical box with one OK button, captioned
  // with the title.
  void HandleException(const QString& message);

  // Shows the box. Tests replace it to see the caption and text without a modal loop.
  using ErrorBox = std::function<void(const QString& caption, const QString& text)>;
  void SetErrorBox(ErrorBox box);

 private:
  QString title_;
  ErrorBox error_box_;
};

}  // namespace airwash
