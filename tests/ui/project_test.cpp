// Project files in the window: opening fills the fields and calculates, saving writes what is
// typed, the title names the file and marks changes, and leaving with changes asks first.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "project_commands.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {

namespace {

// Page 4, run A, as a person writes the file: '.' decimals, some inputs left out.
constexpr const char* kRunA =
    "# airwash project, format 1\n"
    "title = Зал заседаний\n"
    "scheme = 4\n"
    "G_full = 10000\n"
    "Q_sens = 36000\n"
    "Q_full = 45000\n"
    "W_sum = 5\n"
    "t_V = 20\n"
    "phi_V = 50\n"
    "P_bar = 101325\n"
    "t_N = -20\n"
    "I_N = -18.5\n"
    "phi_O = 95\n"
    "G_out = 3000\n";

// The same as the window saves it: every input (dt_work too), the page, the title.
QByteArray RunASaved() {
  return QByteArray(kRunA).replace("phi_O = 95\n", "phi_O = 95\ndt_work = 0\n");
}

// A window that is only its design: what the commands set, they get back as set.
class DesignOnly : public DesignWindow {
 public:
  std::optional<WindowDesign> GetDesign(std::string*) const override { return design; }
  void SetDesign(const WindowDesign& d) override { design = d; }
  Scheme GetPage() const override { return page; }
  void SetPage(Scheme s) override { page = s; }
  HeaterVariant GetHeaterVariant() const override { return HeaterVariant::kNotChosen; }
  void SetHeaterVariant(HeaterVariant) override {}
  bool Calculate() override {
    ++calculations;
    return true;
  }
  const Outcome& LastOutcome() const override { return outcome; }
  char32_t DecimalSeparator() const override { return U','; }
  void SetTitle(const QString& t) override { title = t; }
  QWidget* DialogParent() override { return &widget; }

  QWidget widget;
  WindowDesign design{};
  Scheme page = Scheme::kOnceThroughSummer;
  int calculations = 0;
  QString title;
  Outcome outcome;
};

// Who changes a file on disk behind the window's back.
enum Changer { kAnotherProgram, kAnotherWindow, kSameSizeTimePutBack };

}  // namespace

class ProjectTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QSettings(QStringLiteral("airwash"), QStringLiteral("airwash")).clear();
    QVERIFY(dir_.isValid());
  }

  void OpeningFillsTheFieldsAndCalculates() {
    const QString path = dir_.filePath("run-a.airwash");
    Write(path, kRunA);
    Window w(",");
    TForm1& f = w.form();
    QVERIFY(f.Projects->OpenFile(path));
    QCOMPARE(f.InputField(8)->text(), QStringLiteral("-18,5"));  // I_N in the window's separator
    QCOMPARE(f.InputField(10)->text(), QStringLiteral("0"));     // dt_work: not in the file
    QCOMPARE(f.PageControl1->currentIndex(), 3);
    QCOMPARE(f.State().heater_variant, HeaterVariant::kMixBeforeHeating);
    QCOMPARE(f.State().I_V.count, 385372);  // run A's room enthalpy 38,5372
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер — run-a.airwash"));
    QCOMPARE(f.Projects->RecentFiles(), QStringList{QFileInfo(path).absoluteFilePath()});
  }

  void ARefusedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("box");  // after the file's path
    QTest::newRow("unknown key") << QByteArray("G_full = 1\nt_v = 2\n")
                                 << QStringLiteral(":2: неизвестный ключ «t_v».");
    QTest::newRow("comma") << QByteArray("scheme = 2\nt_V = 20,5\n")
                           << QStringLiteral(
                                  ":2: значение t_V «20,5» не число (дробная часть отделяется "
                                  "точкой)");
  }
  void ARefusedFileChangesNothing() {
    QFETCH(QByteArray, text);
    QFETCH(QString, box);
    const QString path = dir_.filePath("bad.airwash");
    Write(path, text);
    Window w(",");
    TForm1& f = w.form();
    w.Type(1, "123");
    BoxRecorder boxes;
    QVERIFY(!f.Projects->OpenFile(path));
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, path + box);
    QCOMPARE(f.InputField(0)->text(), QStringLiteral("123"));
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер"));
    QVERIFY(f.Projects->FilePath().isEmpty());
  }

  // Window → file → window: the typed digits come back, in the other window's separator too.
  void SavingWritesWhatIsTypedAndReadsBack() {
    const QString path = dir_.filePath("saved.airwash");
    Write(path, kRunA);
    {
      Window w(",");
      QVERIFY(w.form().Projects->OpenFile(path));
      w.Type(4, "5000");  // G_out
      QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — saved.airwash*"));
      w.Type(4, "3000");
      QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — saved.airwash"));
      w.Type(9, "-20,25");  // t_N
      QVERIFY(w.form().Projects->SaveFile(path));
      QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — saved.airwash"));
    }
    QCOMPARE(Read(path), RunASaved().replace("t_N = -20\n", "t_N = -20.25\n"));
    Window again(".");
    QVERIFY(again.form().Projects->OpenFile(path));
    QCOMPARE(again.form().InputField(7)->text(), QStringLiteral("-20.25"));
  }

  // The asterisk compares values, not texts: another way of writing the file's value is no
  // change, and a value that differs in its last digit is one.
  void TheAsteriskComparesValues_data() {
    QTest::addColumn<QString>("typed");  // into G_out, whose file value is 3000
    QTest::addColumn<bool>("changed");
    QTest::newRow("3000,0") << QStringLiteral("3000,0") << false;
    QTest::newRow("03000,0000") << QStringLiteral("03000,0000") << false;
    QTest::newRow("3000,0001") << QStringLiteral("3000,0001") << true;
    QTest::newRow("not a number") << QStringLiteral("3000,0x") << true;
  }
  void TheAsteriskComparesValues() {
    QFETCH(QString, typed);
    QFETCH(bool, changed);
    const QString path = dir_.filePath("values.airwash");
    Write(path, kRunA);
    Window w(",");
    QVERIFY(w.form().Projects->OpenFile(path));
    w.Type(kFieldOf.at(QStringLiteral("G_out")), typed);
    QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — values.airwash") +
                                         (changed ? QStringLiteral("*") : QString()));
    QCOMPARE(w.form().Projects->Modified(), changed);
  }

  void ASaveThatFailsKeepsTheOldFileAndSaysSo() {
    const QString path = dir_.filePath("kept.airwash");
    Write(path, kRunA);
    Window w(",");
    QVERIFY(w.form().Projects->OpenFile(path));
    w.Type(1, "12x");
    BoxRecorder boxes;
    QVERIFY(!w.form().Projects->SaveFile(path));
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("'12x' is not a valid floating point value."));
    QVERIFY(!w.form().Projects->SaveFile(dir_.filePath("no/such/dir/x.airwash")));
    QCOMPARE(Read(path), QByteArray(kRunA));
  }

  // Under a file-size limit (ulimit -f) saving says "File too large" in the error box; the window,
  // its edits and the old file stay. (The limit's signal would end the program with the edits.)
  void SavingPastTheFileSizeLimitSaysSoAndKeepsTheEdits() {
    QTemporaryDir dir;  // of its own, to count what is left in it
    const QString path = dir.filePath("limited.airwash");
    Write(path, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QVERIFY(p.OpenFile(path));
    p.SetProperties({std::string(10 * 1024, 't'), "", ""});  // a project of 10 KB
    w.Type(4, "5000");
    rlimit unlimited{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const rlimit limit{4096, unlimited.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    BoxRecorder boxes;
    p.Save->trigger();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, path + QStringLiteral(": не удаётся записать: File too large."));
    QCOMPARE(w.form().Edit(4)->text(), QStringLiteral("5000"));
    QVERIFY(p.Modified());
    QCOMPARE(Read(path), QByteArray(kRunA));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }

  // A name that is not UTF-8: from the command line it opens, and saving writes the same bytes;
  // through a dialog or the recent list, where it arrives with U+FFFD, it is refused for that
  // reason (not as a missing file).
  void ANameThatIsNotUtf8() {
    QTemporaryDir dir;  // of its own, to count what is left in it
    const std::string name = QFile::encodeName(dir.filePath("h")).toStdString() + "\xE9.airwash";
    {
      std::ofstream file(name);
      file << kRunA;
    }
    const QString decoded = QFile::decodeName(name.c_str());
    QVERIFY(decoded.contains(QChar::ReplacementCharacter));
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    BoxRecorder boxes;
    p.SetOpenDialog([&](QWidget*, const QString&) { return decoded; });
    p.Open->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("не в кодировке UTF-8")),
             qPrintable(boxes.boxes[0].text));
    QVERIFY(!boxes.boxes[0].text.contains(QStringLiteral("No such file")));

    QVERIFY(p.OpenFileNamed(name));
    QCOMPARE(w.form().State().I_V.count, 385372);
    w.Type(4, "5000");
    p.Save->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    std::ifstream saved(name);
    std::stringstream text;
    text << saved.rdbuf();
    QVERIFY(text.str().find(" = 5000\n") != std::string::npos);
    int entries = 0;  // by the bytes of their names, which QDir cannot list
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(dir.path().toStdString()))
      ++entries;
    QCOMPARE(entries, 1);
    QVERIFY(p.RecentFiles().isEmpty());  // the list could not give the name back
  }

  // A pipe nobody writes, or a device, is refused at once from the open dialog, the recent list
  // and the command line; reading one would freeze the window.
  void WhatIsNotAFileIsRefusedAtOnce() {
    const QString fifo = dir_.filePath("fifo.airwash");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QSettings(QStringLiteral("airwash"), QStringLiteral("airwash"))
        .setValue(QStringLiteral("recentFiles"), QStringList{fifo});
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    BoxRecorder boxes;
    p.SetOpenDialog([&](QWidget*, const QString&) { return fifo; });
    p.Open->trigger();
    emit p.Recent->aboutToShow();
    p.Recent->actions().first()->trigger();
    QVERIFY(!p.OpenFileNamed(QFile::encodeName(fifo).toStdString()));
    QVERIFY(!p.OpenFileNamed("/dev/null"));
    QCOMPARE(boxes.boxes.size(), size_t(4));
    for (std::size_t i = 0; i < 3; ++i)
      QCOMPARE(boxes.boxes[i].text,
               fifo + QStringLiteral(": не удаётся открыть: это не обычный файл."));
    QCOMPARE(boxes.boxes[3].text,
             QStringLiteral("/dev/null: не удаётся открыть: это не обычный файл."));
    QVERIFY(p.FilePath().isEmpty());
  }

  // Saving over the open file after another program or another window changed it on disk asks
  // first; Отмена keeps their file, Перезаписать writes over it. Saving with no change on disk
  // asks nothing. An edit in place of the same size whose modification time was put back is
  // told by the file's change time.
  void SavingOverAFileChangedOnDiskAsks_data() {
    QTest::addColumn<int>("changer");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("another program, Отмена") << int(kAnotherProgram) << false;
    QTest::newRow("another program, Перезаписать") << int(kAnotherProgram) << true;
    QTest::newRow("another window, Отмена") << int(kAnotherWindow) << false;
    QTest::newRow("another window, Перезаписать") << int(kAnotherWindow) << true;
    QTest::newRow("same size, time put back, Отмена") << int(kSameSizeTimePutBack) << false;
  }
  void SavingOverAFileChangedOnDiskAsks() {
    QFETCH(int, changer);
    QFETCH(bool, overwrite);
    const bool other_window = changer == kAnotherWindow;
    const QString path = dir_.filePath("shared.airwash");
    Write(path, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QStringList asked;
    p.SetOverwriteQuestion([&](QWidget*, const QString& text) {
      asked << text;
      return overwrite;
    });
    QVERIFY(p.OpenFile(path));
    w.Type(4, "5000");
    QVERIFY(p.SaveFile(path));
    w.Type(4, "5001");
    QVERIFY(p.SaveFile(path));
    QVERIFY(asked.isEmpty());
    if (other_window) {
      Window other(",");
      QVERIFY(other.form().Projects->OpenFile(path));
      other.Type(4, "6000");
      other.form().Projects->Save->trigger();
    } else if (changer == kAnotherProgram) {
      Write(path, QByteArray(kRunA) + "# changed by another program\n");
    } else {
      struct stat before {};
      QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
      // Past the file system's clock tick (a few milliseconds), so that the change time moves.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      QByteArray same_size = Read(path);
      const qsizetype digit = same_size.lastIndexOf("5001") + 3;
      QVERIFY(digit > 3);
      same_size[digit] = '2';
      Write(path, same_size);
      const timespec times[2] = {before.st_atim, before.st_mtim};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
      struct stat after {};
      QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
      QCOMPARE(after.st_ino, before.st_ino);
      QCOMPARE(after.st_size, before.st_size);
      QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    const QByteArray theirs = Read(path);
    w.Type(4, "7000");
    BoxRecorder boxes;
    p.Save->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0], QStringLiteral("Файл изменён другой программой после того, как был открыт "
                                      "или сохранён здесь: shared.airwash. Перезаписать его?"));
    QCOMPARE(Read(path) == theirs, !overwrite);
    QCOMPARE(p.Modified(), !overwrite);
    QVERIFY(boxes.boxes.empty());
    if (overwrite) {
      w.Type(4, "8000");
      QVERIFY(p.SaveFile(path));
      QCOMPARE(asked.size(), 1);
    }
  }

  void LeavingWithChangesAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Да") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Нет") << int(QMessageBox::No) << true << false;
    QTest::newRow("Отмена") << int(QMessageBox::Cancel) << false << false;
  }
  void LeavingWithChangesAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QString path = dir_.filePath("asked.airwash");
    Write(path, kRunA);
    Window w(",");
    TForm1& f = w.form();
    QStringList asked;
    f.Projects->SetQuestion([&](QWidget*, const QString& text) {
      asked << text;
      return static_cast<QMessageBox::StandardButton>(answer);
    });
    QVERIFY(f.Projects->OpenFile(path));
    QVERIFY(f.close());  // nothing changed: no question
    QVERIFY(asked.isEmpty());
    f.show();
    w.Type(4, "5000");
    QCOMPARE(f.close(), closes);
    QCOMPARE(asked, QStringList{QStringLiteral("Сохранить изменения в asked.airwash?")});
    QCOMPARE(Read(path).contains("G_out = 5000\n"), saved);
  }

  // Opening another file over unsaved changes asks as leaving does, from "Открыть…" and from
  // "Последние файлы" alike; Отмена keeps the open file and the changes as they were.
  void OpeningOverChangesAsks_data() {
    QTest::addColumn<bool>("recent");  // through the recent list, else through "Открыть…"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("saved");
    for (const bool recent : {false, true}) {
      const char* way = recent ? "recent" : "open";
      QTest::addRow("%s Да", way) << recent << int(QMessageBox::Yes) << true << true;
      QTest::addRow("%s Нет", way) << recent << int(QMessageBox::No) << true << false;
      QTest::addRow("%s Отмена", way) << recent << int(QMessageBox::Cancel) << false << false;
    }
  }
  void OpeningOverChangesAsks() {
    QFETCH(bool, recent);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(bool, saved);
    const QString zal = dir_.filePath("zal.airwash"), other = dir_.filePath("other.airwash");
    Write(zal, kRunA);
    Write(other, QByteArray(kRunA).replace("G_full = 10000", "G_full = 20000"));
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QStringList asked;
    p.SetQuestion([&](QWidget*, const QString& text) {
      asked << text;
      return static_cast<QMessageBox::StandardButton>(answer);
    });
    p.SetOpenDialog([&](QWidget*, const QString&) { return other; });
    QVERIFY(p.OpenFile(other));
    QVERIFY(p.OpenFile(zal));  // nothing changed: no question
    QVERIFY(asked.isEmpty());
    w.Type(kFieldOf.at(QStringLiteral("G_out")), "5000");
    if (recent) {
      emit p.Recent->aboutToShow();
      p.Recent->actions().at(1)->trigger();  // other.airwash, below zal.airwash
    } else {
      p.Open->trigger();
    }
    QCOMPARE(asked, QStringList{QStringLiteral("Сохранить изменения в zal.airwash?")});
    QCOMPARE(p.FilePath(), opens ? other : zal);
    QCOMPARE(w.form().InputField(0)->text(),
             opens ? QStringLiteral("20000") : QStringLiteral("10000"));
    QCOMPARE(w.form().InputField(11)->text(),
             opens ? QStringLiteral("3000") : QStringLiteral("5000"));
    QCOMPARE(w.form().windowTitle().endsWith(u'*'), !opens);
    QCOMPARE(Read(zal).contains("G_out = 5000\n"), saved);
  }

  // With no file open, inputs typed in are asked about too: Да saves them as a new project
  // through the save dialog (cancelling that dialog opens nothing), Нет opens the file.
  void OpeningOverTypedFieldsAsks_data() {
    QTest::addColumn<QString>("typed");  // into G_full; "0" is nothing typed
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("save_as");  // what the save dialog returns
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nothing typed") << "0" << int(QMessageBox::Cancel) << "" << false << true;
    QTest::newRow("Да") << "12345" << int(QMessageBox::Yes) << "new.airwash" << true << true;
    QTest::newRow("Да, save cancelled") << "12345" << int(QMessageBox::Yes) << "" << true << false;
    QTest::newRow("Нет") << "12345" << int(QMessageBox::No) << "" << true << true;
    QTest::newRow("Отмена") << "12345" << int(QMessageBox::Cancel) << "" << true << false;
    QTest::newRow("not a number") << "12x" << int(QMessageBox::Cancel) << "" << true << false;
  }
  void OpeningOverTypedFieldsAsks() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, save_as);
    QFETCH(bool, asks);
    QFETCH(bool, opens);
    const QString zal = dir_.filePath("zal.airwash");
    Write(zal, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QStringList asked;
    p.SetQuestion([&](QWidget*, const QString& text) {
      asked << text;
      return static_cast<QMessageBox::StandardButton>(answer);
    });
    p.SetSaveDialog([&](QWidget*, const QString&) {
      return save_as.isEmpty() ? save_as : dir_.filePath(save_as);
    });
    w.Type(kFieldOf.at(QStringLiteral("G_full")), typed);
    QCOMPARE(p.OpenFile(zal), opens);
    QCOMPARE(asked,
             asks ? QStringList{QStringLiteral("Сохранить введённые данные как новый проект?")}
                  : QStringList{});
    QCOMPARE(p.FilePath(), opens ? zal : QString());
    QCOMPARE(w.form().InputField(0)->text(), opens ? QStringLiteral("10000") : typed);
    if (!save_as.isEmpty()) QVERIFY(Read(dir_.filePath(save_as)).contains("G_full = 12345\n"));
  }

  // "Свойства проекта…": the title, engineer and organisation are part of the project: a change
  // marks the title, the file keeps them (format 2 once an engineer or organisation is set), and
  // opening the file gives them back.
  void PropertiesAreKeptInTheFile() {
    const QString path = dir_.filePath("props.airwash");
    Write(path, kRunA);
    const ProjectProperties set{"Зал заседаний, вариант 3", "Иванов И. И.", "ООО «Вентпроект»"};
    {
      Window w(",");
      ProjectCommands& p = *w.form().Projects;
      QVERIFY(p.OpenFile(path));
      QCOMPARE(p.CurrentProperties(), (ProjectProperties{"Зал заседаний", "", ""}));
      ProjectProperties shown;
      p.SetPropertiesDialog([&](QWidget*, const ProjectProperties& current) {
        shown = current;
        return std::optional<ProjectProperties>();  // Отмена
      });
      p.Properties->trigger();
      QCOMPARE(shown, p.CurrentProperties());
      QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — props.airwash"));
      p.SetPropertiesDialog([&](QWidget*, const ProjectProperties&) { return std::optional(set); });
      p.Properties->trigger();
      QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер — props.airwash*"));
      QVERIFY(p.SaveFile(path));
    }
    const QByteArray text = Read(path);
    QVERIFY(
        text.startsWith("# airwash project, format 2\ntitle = Зал заседаний, вариант 3\n"
                        "engineer = Иванов И. И.\norganisation = ООО «Вентпроект»\n"));
    Window again(",");
    QVERIFY(again.form().Projects->OpenFile(path));
    QCOMPARE(again.form().Projects->CurrentProperties(), set);
  }

  // The report's header: who made the design, and whether the fields are still the file's.
  void TheReportSaysWhoAndWhetherTheFileHoldsIt() {
    const QString path = dir_.filePath("hall.airwash");
    Write(path, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QVERIFY(p.OpenFile(path));
    p.SetProperties({"Зал заседаний", "Иванов И. И.", "ООО «Вентпроект»"});
    const QString changed = dir_.filePath("changed.pdf"), saved = dir_.filePath("saved.pdf");
    QVERIFY(p.WriteReport(changed, false));
    QVERIFY(p.SaveFile(path));
    QVERIFY(p.WriteReport(saved, false));
    for (const QString& pdf : {changed, saved}) {
      const QString text = PdfText(pdf).simplified();
      QVERIFY(text.contains(QStringLiteral("Инженер: Иванов И. И.")));
      QVERIFY(text.contains(QStringLiteral("Организация: ООО «Вентпроект»")));
      QVERIFY(text.contains(QStringLiteral("Файл проекта: hall.airwash")));
      QCOMPARE(text.contains(QStringLiteral("изменено после сохранения")), pdf == changed);
    }
  }

  void WithoutAFileTheWindowClosesAtOnce() {
    Window w(",");
    bool asked = false;
    w.form().Projects->SetQuestion([&](QWidget*, const QString&) {
      asked = true;
      return QMessageBox::Cancel;
    });
    w.Type(1, "5");
    QVERIFY(w.form().close());
    QVERIFY(!asked);
    QCOMPARE(w.form().windowTitle(), QStringLiteral("Кондиционер"));
  }

  void TheMenuOpensAndSavesThroughItsDialogs() {
    const QString path = dir_.filePath("menu.airwash");
    Write(path, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    p.SetOpenDialog([&](QWidget*, const QString&) { return path; });
    const QString copy = dir_.filePath("copy.airwash");
    p.SetSaveDialog([&](QWidget*, const QString&) { return copy; });
    p.Open->trigger();
    QCOMPARE(p.FilePath(), path);
    p.SaveAs->trigger();
    QCOMPARE(p.FilePath(), copy);
    QCOMPARE(Read(copy), RunASaved());
    QCOMPARE(p.RecentFiles(), (QStringList{copy, path}));
    QCOMPARE(p.Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(p.Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(p.SaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  }

  void RecentFilesKeepTheLastEight() {
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    for (int i = 0; i < 10; ++i) {
      const QString path = dir_.filePath(QStringLiteral("r%1.airwash").arg(i));
      Write(path, kRunA);
      QVERIFY(p.OpenFile(path));
    }
    const QStringList recent = p.RecentFiles();
    QCOMPARE(recent.size(), ProjectCommands::kMaxRecentFiles);
    QCOMPARE(recent.first(), dir_.filePath("r9.airwash"));
    QCOMPARE(recent.last(), dir_.filePath("r2.airwash"));
    // A listed file that has gone is dropped from the list when chosen.
    QFile::remove(dir_.filePath("r9.airwash"));
    BoxRecorder boxes;
    emit p.Recent->aboutToShow();
    p.Recent->actions().first()->trigger();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(p.RecentFiles().first(), dir_.filePath("r8.airwash"));
  }

  // "Отчёт (PDF)…" reports the fields as they stand: the selected page, or all four schemes.
  void ReportOfThePageOrOfAllSchemes() {
    const QString path = dir_.filePath("hall.airwash");
    Write(path, kRunA);
    Window w(",");
    ProjectCommands& p = *w.form().Projects;
    QVERIFY(p.OpenFile(path));
    QCOMPARE(p.Report->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QString suggested;
    bool all = false, season = false;
    CompareWithStandard compare = CompareWithStandard::kNo;
    p.SetReportDialog([&](QWidget*, const QString& s) {
      suggested = s;
      const char* name = compare == CompareWithStandard::kYes ? "ashrae.pdf"
                         : all                                ? "all.pdf"
                         : season                             ? "season.pdf"
                                                              : "one.pdf";
      return ProjectCommands::ReportChoice{dir_.filePath(name), all, compare, season};
    });
    p.Report->trigger();
    QCOMPARE(suggested, dir_.filePath("hall.pdf"));
    all = true;
    p.Report->trigger();
    all = false;
    season = true;
    p.Report->trigger();
    season = false;
    compare = CompareWithStandard::kYes;
    p.Report->trigger();
    const QString one = PdfText(dir_.filePath("one.pdf")), four = PdfText(dir_.filePath("all.pdf"));
    // The selected page is the winter recirculation scheme: its season's pair is 2 and 4.
    const QString winter = PdfText(dir_.filePath("season.pdf"));
    QVERIFY(winter.contains(QStringLiteral("Схема 2. Прямоточный (зима)")));
    QVERIFY(winter.contains(QStringLiteral("Схема 4. С 1-й рециркуляцией (зима)")));
    QVERIFY(!winter.contains(QStringLiteral("(лето)")));
    // "по ASHRAE" ticked: the points' table has the standard's row, and only then.
    const QString standard_row = QStringLiteral("φ по ASHRAE, %");
    QVERIFY(!one.contains(standard_row));
    QVERIFY(PdfText(dir_.filePath("ashrae.pdf")).contains(standard_row));
    for (const QString& caption :
         {QStringLiteral("Прямоточный (лето)"), QStringLiteral("С 1-й рециркуляцией (лето)")}) {
      QVERIFY2(!one.contains(caption), qPrintable(caption));
      QVERIFY2(four.contains(caption), qPrintable(caption));
    }
    QVERIFY(one.contains(QStringLiteral("С 1-й рециркуляцией (зима)")));
    QVERIFY(one.contains(QStringLiteral("38,5372")));
    QVERIFY(one.contains(QStringLiteral("Зал заседаний")));

    BoxRecorder boxes;
    QVERIFY(!p.WriteReport(dir_.filePath("no/such/dir/r.pdf"), false));
    QCOMPARE(boxes.boxes.size(), size_t(1));
    // A pipe nobody reads is refused before the report is made.
    const QString pipe = dir_.filePath("pipe.pdf");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QVERIFY(!p.WriteReport(pipe, false));
    QCOMPARE(boxes.boxes.size(), size_t(2));
    QVERIFY(boxes.boxes[1].text.contains(pipe + ": не удаётся записать: это не обычный файл"));
  }

  // A design with periods: each page's fields show its period's values, the title bar names the
  // period, "Расчёт" calculates on them, a field edited on a page sets that period's value, and
  // the file saved again unedited is the same bytes.
  void ADesignWithPeriodsShowsEachPagesPeriod() {
    const QByteArray hall = QByteArray(RunASaved())
                                .replace("scheme = 4\n", "scheme = 1\n")
                                .append(
                                    "warm.t_V = 22\nwarm.t_N = 28\nwarm.I_N = 55\n"
                                    "warm.phi_O = 90\nwarm.dt_work = 4\n"
                                    "cold.t_N = -26\ncold.I_N = -25.3\n")
                                .replace("format 1", "format 3");
    const QString path = dir_.filePath("hall.airwash");
    Write(path, hall);
    Window w(",");
    TForm1& f = w.form();
    QVERIFY(f.Projects->OpenFile(path));
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер — hall.airwash — тёплый период"));
    QCOMPARE(f.InputField(7)->text(), QStringLiteral("28"));  // t_N
    QCOMPARE(f.InputField(4)->text(), QStringLiteral("22"));  // t_V
    QCOMPARE(f.State().t_N.count, 280000);                    // calculated on the warm air
    const struct {
      int page;
      const char* t_N;
      const char* t_V;
      const char* period;
    } kPagesShown[] = {
        {1, "-26", "20", "холодный"}, {2, "28", "22", "тёплый"}, {3, "-26", "20", "холодный"}};
    for (const auto& shown : kPagesShown) {
      f.PageControl1->setCurrentIndex(shown.page);
      QCOMPARE(f.InputField(7)->text(), QString::fromUtf8(shown.t_N));
      QCOMPARE(f.InputField(4)->text(), QString::fromUtf8(shown.t_V));
      // (another page than the file's is a change of the design)
      QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер — hall.airwash* — ") +
                                    QString::fromUtf8(shown.period) + QStringLiteral(" период"));
    }
    QCOMPARE(f.State().t_N.count, 280000);  // switching pages calculates nothing
    QVERIFY(f.Calculate());
    QCOMPARE(f.State().t_N.count, -260000);
    QCOMPARE(f.State().I_N.count, -253000);
    QVERIFY(f.Projects->SaveFile(path));
    QCOMPARE(Read(path), QByteArray(hall).replace("scheme = 1\n", "scheme = 4\n"));

    // An edit on a cold page is the cold period's; the warm page keeps its own texts.
    f.InputField(11)->setText(QStringLiteral("2500"));  // G_out
    f.InputField(7)->setText(QStringLiteral("-25"));    // t_N
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер — hall.airwash* — холодный период"));
    f.PageControl1->setCurrentIndex(0);
    QCOMPARE(f.InputField(11)->text(), QStringLiteral("3000"));
    QCOMPARE(f.InputField(7)->text(), QStringLiteral("28"));
    f.PageControl1->setCurrentIndex(3);
    QCOMPARE(f.InputField(7)->text(), QStringLiteral("-25"));
    QVERIFY(f.Projects->SaveFile(path));
    QCOMPARE(Read(path), QByteArray(hall)
                             .replace("scheme = 1\n", "scheme = 4\n")
                             .replace("cold.t_N = -26\n", "cold.t_N = -25\n")
                             .append("cold.G_out = 2500\n"));

    // A design without periods: the window as ever, no period named.
    Write(path, kRunA);
    QVERIFY(f.Projects->OpenFile(path));
    QCOMPARE(f.windowTitle(), QStringLiteral("Кондиционер — hall.airwash"));
    f.PageControl1->setCurrentIndex(0);
    QCOMPARE(f.InputField(7)->text(), QStringLiteral("-20"));
  }

  // The commands need nothing of the window but its design: a file opened sets the values and
  // the page and calculates once; saving writes the values the window holds.
  void TheCommandsWorkThroughTheDesignOnly() {
    const QString path = dir_.filePath("run-a.airwash");
    Write(path, kRunA);
    DesignOnly window;
    ProjectCommands commands(window);
    QVERIFY(commands.OpenFile(path));
    QCOMPARE(window.page, Scheme::kFirstRecirculationWinter);
    QCOMPARE(window.design.inputs[8].count, -185000);    // I_N = -18.5
    QCOMPARE(window.design.inputs[11].count, 30000000);  // G_out = 3000
    QCOMPARE(window.calculations, 1);
    QCOMPARE(window.title, QStringLiteral("Кондиционер — run-a.airwash"));
    window.design.inputs[7] = Fixed4::FromCount(-202500);  // t_N = -20.25
    commands.DesignEdited();
    QCOMPARE(window.title, QStringLiteral("Кондиционер — run-a.airwash*"));
    QVERIFY(commands.SaveFile(path));
    QCOMPARE(Read(path), RunASaved().replace("t_N = -20\n", "t_N = -20.25\n"));
  }

 private:
  // The text of a PDF, as pdftotext reads it; empty when it cannot.
  static QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  QTemporaryDir dir_;
};

AIRWASH_UI_SUITE(ProjectTest);

}  // namespace airwash::test

#include "project_test.moc"
