#include "io.h"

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

bool FdSink::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::ptrdiff_t MemorySource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min({size, piece_, data_.size()});
  std::memcpy(buffer, data_.data(), n);
  data_.remove_prefix(n);
  return static_cast<std::ptrdiff_t>(n);
}

OutputBuffer::OutputBuffer(Sink& sink, std::size_t capacity)
    : sink_(sink), data_(new char[capacity]), capacity_(capacity) {}

void OutputBuffer::Put(std::string_view text) {
  while (!text.empty()) {
    if (length_ == capacity_) Flush();
    const std::size_t n = std::min(text.size(), capacity_ - length_);
    std::memcpy(data_.get() + length_, text.data(), n);
    length_ += n;
    text.remove_prefix(n);
  }
}

bool OutputBuffer::Flush() {
  // After a failed write the output is lost anyway; keep accepting and dropping it so callers
  // need not check each row.
  if (!failed_ && length_ > 0 && !sink_.Write(data_.get(), length_)) {
    failed_ = true;
    error_ = errno;
  }
  length_ = 0;
  return !failed_;
}

}  // namespace airwash::cli
