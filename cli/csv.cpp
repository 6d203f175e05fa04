#include "csv.h"

#include <algorithm>
#include <cstring>

namespace airwash::cli {

CsvReader::CsvReader(Source& source, char separator, std::size_t max_record)
    : source_(source),
      separator_(separator),
      capacity_(std::max<std::size_t>(max_record, 4)),
      buffer_(new char[capacity_]),
      scratch_(new char[capacity_]) {}

bool CsvReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::ptrdiff_t n = source_.Read(buffer_.get() + end_, capacity_ - end_);
  if (n < 0) return false;
  if (n == 0) eof_ = true;
  end_ += static_cast<std::size_t>(n);
  return true;
}

void CsvReader::AddField(std::string_view text) {
  if (field_count_ < kMaxFields) fields_[field_count_] = text;
  ++field_count_;
}

std::string_view CsvReader::Copy(std::string_view text) {
  char* at = scratch_.get() + scratch_used_;
  std::memcpy(at, text.data(), text.size());
  scratch_used_ += text.size();
  return {at, text.size()};
}

namespace {

std::string_view WithoutCarriageReturn(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

CsvReader::Parse CsvReader::ParseRecord(const char*& p, const char* const end, bool at_eof) {
  field_count_ = 0;
  scratch_used_ = 0;
  unterminated_ = false;
  const char sep = separator_;
  for (;;) {
    std::string_view text;
    if (p != end && *p == '"') {
      // Quoted: up to the closing quote, a doubled quote standing for one.
      const char* start = p + 1;
      const char* const copy_start = scratch_.get() + scratch_used_;
      bool copying = false;
      for (;;) {
        const char* quote =
            static_cast<const char*>(std::memchr(start, '"', static_cast<std::size_t>(end - start)));
        if (quote == nullptr) {
          if (!at_eof) return Parse::kIncomplete;
          unterminated_ = true;
          quote = end;
        } else if (quote + 1 == end && !at_eof) {
          return Parse::kIncomplete;  // a doubled quote or the closing one: the next byte tells
        } else if (quote + 1 != end && quote[1] == '"') {
          Copy({start, static_cast<std::size_t>(quote + 1 - start)});
          copying = true;
          start = quote + 2;
          continue;
        }
        if (copying) {
          Copy({start, static_cast<std::size_t>(quote - start)});
          text = {copy_start, static_cast<std::size_t>(scratch_.get() + scratch_used_ - copy_start)};
        } else {
          text = {start, static_cast<std::size_t>(quote - start)};
        }
        p = quote == end ? end : quote + 1;
        break;
      }
      // Text between the closing quote and the next separator stays part of the field.
      const char* q = p;
      while (q != end && *q != sep && *q != '\n') ++q;
      if (q == end && !at_eof) return Parse::kIncomplete;
      const std::string_view rest = WithoutCarriageReturn({p, static_cast<std::size_t>(q - p)});
      if (!rest.empty()) {
        if (!copying) text = Copy(text);
        Copy(rest);
        text = {text.data(), text.size() + rest.size()};
      }
      p = q;
    } else {
      const char* q = p;
      while (q != end && *q != sep && *q != '\n') ++q;
      if (q == end && !at_eof) return Parse::kIncomplete;
      text = {p, static_cast<std::size_t>(q - p)};
      if (q == end || *q == '\n') text = WithoutCarriageReturn(text);
      p = q;
    }
    AddField(text);
    if (p == end) return Parse::kDone;  // the input ends the record
    if (*p++ == '\n') return Parse::kDone;
  }
}

bool CsvReader::SkipRecord() {
  enum { kFieldStart, kUnquoted, kQuoted, kAfterQuote } state = kFieldStart;
  for (;;) {
    while (begin_ != end_) {
      const char c = buffer_[begin_++];
      switch (state) {
        case kFieldStart:
        case kAfterQuote:
          if (c == '"') {
            state = kQuoted;
            break;
          }
          [[fallthrough]];
        case kUnquoted:
          if (c == '\n') return true;
          state = c == separator_ ? kFieldStart : kUnquoted;
          break;
        case kQuoted:
          if (c == '"') state = kAfterQuote;
          break;
      }
    }
    if (eof_) return true;
    begin_ = end_ = 0;
    if (!Fill()) return false;
  }
}

CsvReader::Result CsvReader::Next() {
  if (!started_) {
    while (!eof_ && end_ < 3)
      if (!Fill()) return Result::kError;
    if (end_ >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
    started_ = true;
  }
  for (;;) {
    const char* const record = buffer_.get() + begin_;
    const char* const end = buffer_.get() + end_;
    if (record == end) {
      if (eof_) return Result::kEnd;
      if (!Fill()) return Result::kError;
      continue;
    }
    const char* p = record;
    if (ParseRecord(p, end, eof_) == Parse::kDone) {
      begin_ = static_cast<std::size_t>(p - buffer_.get());
      const std::string_view raw(record, static_cast<std::size_t>(p - record));
      if (raw == "\n" || raw == "\r\n" || raw == "\r") continue;  // an empty line
      return Result::kRecord;
    }
    if (begin_ == 0 && end_ == capacity_) {
      if (!SkipRecord()) return Result::kError;
      field_count_ = 0;
      return Result::kTooLong;
    }
    if (!Fill()) return Result::kError;
  }
}

void PutField(OutputBuffer& out, std::string_view text, char separator) {
  const bool quote = std::any_of(text.begin(), text.end(), [separator](char c) {
    return c == separator || c == '"' || c == '\n' || c == '\r';
  });
  if (!quote) return out.Put(text);
  out.Put('"');
  for (std::size_t at; (at = text.find('"')) != std::string_view::npos;) {
    out.Put(text.substr(0, at + 1));
    out.Put('"');
    text.remove_prefix(at + 1);
  }
  out.Put(text);
  out.Put('"');
}

}  // namespace airwash::cli
