// Byte sources and sinks over raw file descriptors or memory, and a large output buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "status.h"

namespace airwash::cli {

class Source {
 public:
  virtual ~Source() = default;
  // Reads up to `size` bytes: the count read, 0 at the end, -1 on an error (errno tells which).
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
};

class Sink {
 public:
  virtual ~Sink() = default;
  // Writes all `size` bytes; false on an error (errno tells which).
  virtual bool Write(const char* data, std::size_t size) = 0;
};

class FdSource final : public Source {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

class FdSink final : public Sink {
 public:
  // What a write that fails part way leaves in a regular file.
  enum class Partial {
    kKept,            // the bytes written before the failure
    kCutToARecordEnd  // only up to the end of the last whole CSV record among them: every text
                      // given is whole records, quoted as RFC 4180 says
  };
  explicit FdSink(int fd, Partial partial = Partial::kKept) : fd_(fd), partial_(partial) {}
  bool Write(const char* data, std::size_t size) override;

 private:
  int fd_;
  Partial partial_;
};

// "cannot write the output: " and the system's reason for `error` (an errno value).
Status OutputFailure(int error);

// Serves a text in pieces of at most `piece` bytes, so readers meet every boundary.
class MemorySource final : public Source {
 public:
  explicit MemorySource(std::string_view data, std::size_t piece = SIZE_MAX)
      : data_(data), piece_(piece) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view data_;
  std::size_t piece_;
};

class StringSink final : public Sink {
 public:
  bool Write(const char* data, std::size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

// Collects output in one large block and hands it to the sink when it fills. After a failed
// write nothing more reaches the sink and status() says why; a writer of many rows checks it at
// each stopping point of its own (the batch after every block of rows) and stops there.
//
// Without a sink the block grows instead, and the caller takes text() and Clear()s it.
class OutputBuffer {
 public:
  explicit OutputBuffer(Sink& sink, std::size_t capacity = 1 << 20);
  explicit OutputBuffer(std::size_t capacity = 1 << 20);

  // Room for at least `size` bytes (with a sink: size <= capacity); write there, then Commit
  // the end.
  char* Reserve(std::size_t size) {
    if (capacity_ - length_ < size) MakeRoom(size);
    return data_.get() + length_;
  }
  void Commit(char* end) { length_ = static_cast<std::size_t>(end - data_.get()); }
  // Text of any length.
  void Put(std::string_view text);
  void Put(char c) { *Reserve(1) = c, ++length_; }

  // Hands everything to the sink; then the same as status().
  Status Flush();
  // Fine, or "cannot write the output: " and the system's reason once any write has failed.
  Status status() const;
  bool failed() const { return error_ != 0; }
  std::size_t capacity() const { return capacity_; }

  // What is gathered (without a sink, everything since the last Clear).
  std::string_view text() const { return {data_.get(), length_}; }
  void Clear() { length_ = 0; }

 private:
  void MakeRoom(std::size_t size);
  void Drain();

  Sink* sink_;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_;
  std::size_t length_ = 0;
  int error_ = 0;  // errno of the failed write; 0 while every write has succeeded
};

}  // namespace airwash::cli
