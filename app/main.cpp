// airwash: the program entry. The application object, the main window Form1 (created first, so
// the main window), the About window Form2 (hidden), and the message loop until Form1 closes.
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>
#include <cstring>

#include "O_programme.h"
#include "PERV_ZIMA.h"
#include "application.h"
#include "project_commands.h"

namespace {

// With AIRWASH_STARTUP_TIMING=1 the time from the start of main to the first painting of the
// main window is written to standard error.
class FirstPaintTimer : public QObject {
 public:
  explicit FirstPaintTimer(const QElapsedTimer& clock) : clock_(clock) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::fprintf(stderr, "airwash: start-up to first shown window: %.1f ms\n",
                   double(clock_.nsecsElapsed()) / 1e6);
      watched->removeEventFilter(this);
    }
    return false;
  }

 private:
  const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char** argv) {
  // Answered before the application object is made: it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("airwash %s\n", AIRWASH_VERSION);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  QElapsedTimer clock;
  clock.start();
  airwash::TApplication app(argc, argv);
  airwash::TForm1 form1;
  airwash::TForm2 form2;
  airwash::Form2 = &form2;

  FirstPaintTimer timer(clock);
  if (qEnvironmentVariableIntValue("AIRWASH_STARTUP_TIMING") == 1) form1.installEventFilter(&timer);
  form1.show();
  // `airwash FILE.airwash` (a double click on a project file) opens it.
  // The name as the bytes given (the application object has taken its own options out of argv),
  // so that a name that is not UTF-8 opens too.
  if (argc > 1 && argv[1][0] != '-') form1.Projects->OpenFileNamed(argv[1]);
  const int code = app.exec();
  airwash::Form2 = nullptr;
  return code;
}
