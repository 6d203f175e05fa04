// A click on the picture area loads the picture of the showing page, looked up from the current
// directory on, decoded with libjpeg; a missing or broken file is reported and the picture
// stays.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>  // needs size_t and FILE declared first
// clang-format on

#include "jpeg_picture.h"
#include "scheme_pictures.h"
#include "suite.h"
#include "window_driver.h"

namespace airwash::test {
namespace {

// Writes a JPEG of the given size with libjpeg: flat colour, or noise (which compresses to
// real entropy-coded data, so that cutting the file short loses pixels), or grey.
enum class Fill { kFlat, kNoise, kGrey };
QByteArray EncodeJpeg(int width, int height, QRgb colour, Fill fill) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = fill == Fill::kGrey ? 1 : 3;
  info.in_color_space = fill == Fill::kGrey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(width) * 3);
  QRandomGenerator noise(7);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      const bool random = fill == Fill::kNoise;
      row[size_t(x) * info.input_components + 0] = random ? noise.bounded(256) : qRed(colour);
      if (info.input_components == 3) {
        row[size_t(x) * 3 + 1] = random ? noise.bounded(256) : qGreen(colour);
        row[size_t(x) * 3 + 2] = random ? noise.bounded(256) : qBlue(colour);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray data(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return data;
}

void WriteFile(const QString& name, const QByteArray& data) {
  QFile file(name);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(data);
}

// Each of the program's picture files is written with its own size, so that the loaded picture
// tells which file it came from; an empty size for a name the program has no picture under.
QSize WrittenSize(const QString& file) {
  for (std::size_t i = 0; i < std::size(kSchemePictures); ++i)
    if (QString::fromUtf8(kSchemePictures[i].file) == file) return QSize(11 + int(i), 21 + int(i));
  return QSize();
}

const Inputs kWinter2A = Typed(testing_support::RecirculationWinterRunA(), u',');
const Inputs kWinter2B = Typed(testing_support::RecirculationWinterRunB(), u',');

}  // namespace

class PictureTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString previous_dir_;

  void ClickPicture(Window& w) { QTest::mouseClick(w.form().Image1, Qt::LeftButton); }

 private slots:
  // The pictures lie in a directory of their own, which becomes the current one, as when the
  // program is started where its pictures are.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    previous_dir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    for (const SchemePicture& picture : kSchemePictures) {
      const QString file = QString::fromUtf8(picture.file);
      const QSize size = WrittenSize(file);
      WriteFile(file, EncodeJpeg(size.width(), size.height(), qRgb(200, 40, 40),
                                 file == "Зима1.jpg" ? Fill::kGrey : Fill::kFlat));
    }
  }
  void cleanupTestCase() { QDir::setCurrent(previous_dir_); }

  void FileOfTheShowingPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("calculations");  // pages 4 runs before the click: A or B
    QTest::addColumn<QString>("file");
    QTest::newRow("page 1") << 0 << QStringList{} << "Лето1.jpg";
    QTest::newRow("page 2 (a grey picture)") << 1 << QStringList{} << "Зима1.jpg";
    QTest::newRow("page 3") << 2 << QStringList{} << "Лето2.jpg";
    QTest::newRow("page 4 before any calculation") << 3 << QStringList{} << "Зима22.jpg";
    QTest::newRow("page 4 after variant 1") << 3 << QStringList{"A"} << "Зима21.jpg";
    QTest::newRow("page 4 after variant 2") << 3 << QStringList{"B"} << "Зима22.jpg";
    QTest::newRow("page 4 after variant 2, then 1") << 3 << QStringList{"B", "A"} << "Зима21.jpg";
    QTest::newRow("page 1 after variant 1") << 0 << QStringList{"A"} << "Лето1.jpg";
  }
  void FileOfTheShowingPage() {
    QFETCH(int, page);
    QFETCH(QStringList, calculations);
    QFETCH(QString, file);
    BoxRecorder boxes;
    Window w(",");
    for (const QString& run : calculations) {
      w.SelectPage(3);
      w.TypeInputs(run == "A" ? kWinter2A : kWinter2B);
      w.ClickCalculate();
    }
    w.SelectPage(page);
    ClickPicture(w);
    QCOMPARE(boxes.boxes.size(), size_t(0));
    QVERIFY2(WrittenSize(file).isValid(), "the program has no picture of that name");
    QCOMPARE(w.form().Image1->Picture().size(), WrittenSize(file));
    const QRgb pixel = w.form().Image1->Picture().pixel(3, 3);
    if (file == "Зима1.jpg")
      QVERIFY(qAbs(qRed(pixel) - 200) < 12 && qRed(pixel) == qGreen(pixel) &&
              qRed(pixel) == qBlue(pixel));
    else
      QVERIFY(qAbs(qRed(pixel) - 200) < 12 && qAbs(qGreen(pixel) - 40) < 12);
    // Selecting another page or calculating leaves the picture.
    const QImage shown = w.form().Image1->Picture();
    w.SelectPage((page + 1) % 4);
    QCOMPARE(w.form().Image1->Picture(), shown);
  }

  // A picture is looked up in the current directory, then beside the program, then in the
  // data directory the program is installed with; the first that holds it gives it.
  void LookedUpInOrder_data() {
    QTest::addColumn<QStringList>("holders");  // "current", "program", "data"
    QTest::addColumn<QString>("from");
    QTest::newRow("current directory") << QStringList{"current"} << "current";
    QTest::newRow("beside the program") << QStringList{"program"} << "program";
    QTest::newRow("data directory") << QStringList{"data"} << "data";
    QTest::newRow("current before program") << QStringList{"current", "program"} << "current";
    QTest::newRow("program before data") << QStringList{"program", "data"} << "program";
    QTest::newRow("all three") << QStringList{"current", "program", "data"} << "current";
  }
  void LookedUpInOrder() {
    QFETCH(QStringList, holders);
    QFETCH(QString, from);
    QTemporaryDir elsewhere;  // started from a directory without pictures
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // The data directory as installed: share/airwash beside the program's bin.
    const QString program = QCoreApplication::applicationDirPath();
    const QString directories[3] = {elsewhere.path(), program,
                                    QDir::cleanPath(program + "/../share/airwash")};
    const QString kinds[3] = {"current", "program", "data"};
    const QString name = QStringLiteral("Лето1.jpg");
    QStringList written;
    bool made_data_directory = false;
    for (int i = 0; i < 3; ++i) {
      if (!holders.contains(kinds[i])) continue;
      if (!QDir(directories[i]).exists()) made_data_directory = QDir().mkpath(directories[i]);
      written << QDir(directories[i]).filePath(name);
      WriteFile(written.back(), EncodeJpeg(30 + i, 40 + i, qRgb(0, 0, 200), Fill::kFlat));
    }
    BoxRecorder boxes;
    QSize loaded;
    {
      Window w(",");
      ClickPicture(w);
      loaded = w.form().Image1->Picture().size();
    }
    for (const QString& file : written) QFile::remove(file);
    if (made_data_directory) QDir().rmpath(directories[2]);
    QVERIFY(QDir::setCurrent(dir_.path()));

    QCOMPARE(boxes.boxes.size(), size_t(0));
    const int i = int(std::find(std::begin(kinds), std::end(kinds), from) - std::begin(kinds));
    QCOMPARE(loaded, QSize(30 + i, 40 + i));
  }

  // The picture is drawn at its own size from the top-left corner, clipped to the area.
  void DrawnAtItsOwnSizeFromTheTopLeft() {
    QImage big(300, 400, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x) big.setPixel(x, y, qRgb(x % 256, y % 256, 100));
    Window w(",");
    w.form().Image1->SetPicture(big);
    const QImage shown = w.form().Image1->grab().toImage();
    QCOMPARE(shown.size(), QSize(193, 313));
    for (QPoint p : {QPoint(0, 0), QPoint(192, 312), QPoint(100, 50)})
      QCOMPARE(shown.pixel(p), big.pixel(p));
  }

  // A file that cannot be opened or read leaves the picture shown before.
  void BrokenFiles_data() {
    QTest::addColumn<QByteArray>("content");  // "missing": no file at all
    QTest::addColumn<QString>("box");
    QTest::newRow("missing") << QByteArray("missing") << "Cannot open file Лето1.jpg.";
    const QByteArray whole = EncodeJpeg(64, 64, 0, Fill::kNoise);
    QTest::newRow("cut short") << whole.left(whole.size() / 2) << "JPEG error #120.";
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, not a JPEG picture at all")
                                << "JPEG error #53.";
    QTest::newRow("empty") << QByteArray() << "JPEG error #42.";
    QTest::newRow("header only") << whole.left(20) << "JPEG error #120.";
  }
  void BrokenFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, box);
    BoxRecorder boxes;
    Window w(",");
    w.SelectPage(2);
    ClickPicture(w);  // Лето2.jpg, a good picture
    const QImage before = w.form().Image1->Picture();
    QVERIFY(!before.isNull());

    const QString name = QStringLiteral("Лето1.jpg");
    QVERIFY(QFile::rename(name, "kept.jpg"));
    if (content != "missing") WriteFile(name, content);
    w.SelectPage(0);
    ClickPicture(w);
    QFile::remove(name);
    QVERIFY(QFile::rename("kept.jpg", name));

    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, box);
    QCOMPARE(w.form().Image1->Picture(), before);
  }
};

AIRWASH_UI_SUITE(PictureTest);

}  // namespace airwash::test

#include "picture_test.moc"
