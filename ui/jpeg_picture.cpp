#include "jpeg_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csetjmp>
#include <string>

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>  // needs size_t and FILE declared first
#include <jerror.h>
// clang-format on

namespace airwash {
namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// function that set `jump`, with the message code kept. Warnings arrive through emit_message
// with level -1; a warning means the data was cut short or corrupt and the library would fill
// the rest with grey, so it ends the reading as well.
struct ErrorManager {
  jpeg_error_mgr library;
  std::jmp_buf jump;
  int code;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->code = info->err->msg_code;
  std::longjmp(errors->jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ErrorExit(info);  // trace messages (level ≥ 0) are ignored
}

// The reader's state, kept outside the functions that call setjmp: they hold no object with a
// destructor and change no local variable after setjmp.
struct Reader {
  jpeg_decompress_struct info;
  ErrorManager errors;
};

// Reads the header and starts decompression into 32-bit BGRX pixels. Returns 0 or the code.
int Start(Reader& r, const unsigned char* data, unsigned long size) {
  if (setjmp(r.errors.jump)) return r.errors.code;
  jpeg_mem_src(&r.info, data, size);
  jpeg_read_header(&r.info, TRUE);
  r.info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&r.info);
  return 0;
}

// Decodes every row into `bits`, rows `stride` bytes apart. Returns 0 or the code.
int ReadRows(Reader& r, unsigned char* bits, qsizetype stride) {
  if (setjmp(r.errors.jump)) return r.errors.code;
  while (r.info.output_scanline < r.info.output_height) {
    JSAMPROW row = bits + stride * r.info.output_scanline;
    jpeg_read_scanlines(&r.info, &row, 1);
  }
  jpeg_finish_decompress(&r.info);
  return 0;
}

}  // namespace

Status DecodeJpeg(const QByteArray& data, QImage& picture) {
  Reader r{};
  r.info.err = jpeg_std_error(&r.errors.library);
  r.errors.library.error_exit = ErrorExit;
  r.errors.library.emit_message = EmitMessage;
  jpeg_create_decompress(&r.info);

  int code = Start(r, reinterpret_cast<const unsigned char*>(data.constData()),
                   static_cast<unsigned long>(data.size()));
  QImage decoded;
  if (code == 0) {
    decoded = QImage(int(r.info.output_width), int(r.info.output_height), QImage::Format_RGB32);
    if (decoded.isNull()) code = JERR_OUT_OF_MEMORY;
  }
  if (code == 0) code = ReadRows(r, decoded.bits(), decoded.bytesPerLine());
  jpeg_destroy_decompress(&r.info);
  if (code != 0) return Status::Failed("JPEG error #" + std::to_string(code));
  picture = std::move(decoded);
  return {};
}

QStringList PictureDirectories() {
  const QString program = QCoreApplication::applicationDirPath();
  return {QDir::currentPath(), program,
          QDir::cleanPath(program + QStringLiteral("/" AIRWASH_DATA_DIR_FROM_PROGRAM))};
}

Status LoadJpegPicture(const QString& name, QImage& picture) {
  QString path = name;  // where no directory holds it, opening the bare name reports it
  for (const QString& directory : PictureDirectories()) {
    const QString candidate = QDir(directory).filePath(name);
    if (QFile::exists(candidate)) {
      path = candidate;
      break;
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Status::Failed("Cannot open file " + name.toStdString());
  return DecodeJpeg(file.readAll(), picture);
}

}  // namespace airwash
