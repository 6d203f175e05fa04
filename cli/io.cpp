#include "io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace airwash::cli {

std::ptrdiff_t FdSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

namespace {

// After a write of `data` failed with `written` of its bytes in the regular file behind `fd`
// (a file-size limit met in the middle of a record), cuts the file back to the end of the last
// whole CSV record among them: the last line end outside quotes. A pipe or a device keeps what it
// took: nothing can take it back.
void CutToARecordEnd(int fd, const char* data, std::size_t written) {
  struct stat st;
  if (written == 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < static_cast<off_t>(written)) return;
  std::size_t keep = 0;
  bool quoted = false;  // a doubled quote inside a quoted field turns this twice
  for (std::size_t i = 0; i < written; ++i) {
    if (data[i] == '"') quoted = !quoted;
    if (data[i] == '\n' && !quoted) keep = i + 1;
  }
  if (keep == written) return;
  const off_t at = end - static_cast<off_t>(written - keep);
  if (::ftruncate(fd, at) == 0) ::lseek(fd, at, SEEK_SET);
}

}  // namespace

bool FdSink::Write(const char* data, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd_, data + written, size - written);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) errno = EIO;  // no progress and no reason: never loop on it
      const int error = errno;
      if (partial_ == Partial::kCutToARecordEnd) CutToARecordEnd(fd_, data, written);
      errno = error;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

Status OutputFailure(int error) {
  return Status::Failed(std::string("cannot write the output: ") + std::strerror(error));
}

std::ptrdiff_t MemorySource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min({size, piece_, data_.size()});
  std::memcpy(buffer, data_.data(), n);
  data_.remove_prefix(n);
  return static_cast<std::ptrdiff_t>(n);
}

OutputBuffer::OutputBuffer(Sink& sink, std::size_t capacity)
    : sink_(&sink), data_(new char[capacity]), capacity_(capacity) {}

OutputBuffer::OutputBuffer(std::size_t capacity)
    : sink_(nullptr), data_(new char[capacity]), capacity_(capacity) {}

void OutputBuffer::MakeRoom(std::size_t size) {
  if (sink_ != nullptr) return Drain();
  const std::size_t capacity = std::max(2 * capacity_, length_ + size);
  std::unique_ptr<char[]> data(new char[capacity]);
  std::memcpy(data.get(), data_.get(), length_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void OutputBuffer::Put(std::string_view text) {
  if (sink_ == nullptr) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    length_ += text.size();
    return;
  }
  while (!text.empty()) {
    if (length_ == capacity_) Drain();
    const std::size_t n = std::min(text.size(), capacity_ - length_);
    std::memcpy(data_.get() + length_, text.data(), n);
    length_ += n;
    text.remove_prefix(n);
  }
}

void OutputBuffer::Drain() {
  if (sink_ == nullptr) return;  // the caller takes the text
  if (error_ == 0 && length_ > 0 && !sink_->Write(data_.get(), length_))
    error_ = errno != 0 ? errno : EIO;
  length_ = 0;
}

Status OutputBuffer::Flush() {
  Drain();
  return status();
}

Status OutputBuffer::status() const { return error_ == 0 ? Status() : OutputFailure(error_); }

}  // namespace airwash::cli
