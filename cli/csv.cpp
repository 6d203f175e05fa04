#include "csv.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace airwash::cli {

CsvReader::CsvReader(Source& source, char separator, std::size_t max_record)
    : source_(source),
      separator_(separator),
      capacity_(std::max<std::size_t>(max_record, 4)),
      buffer_(new char[capacity_ + kBlock]()),  // whole blocks may be loaded past the end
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

// The common record, all in the buffer with no quote before its line end, in one pass over its
// bytes: SSE2 (part of every x86-64) marks separators, line ends and quotes 16 bytes at a time
// (elsewhere a plain loop over the 16 bytes marks them). False for any other record, which
// ParseRecord reads.
bool CsvReader::ParsePlainRecord(const char*& p, const char* const end) {
  field_count_ = 0;
#if defined(__SSE2__)
  const __m128i separators = _mm_set1_epi8(separator_), line_ends = _mm_set1_epi8('\n'),
                quotes = _mm_set1_epi8('"');
#else
  const char separators = separator_, line_ends = '\n', quotes = '"';
#endif
  const char* field = p;
  for (const char* block = p; block < end; block += kBlock) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const auto mask = [&bytes](__m128i c) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
    };
#else
    const auto mask = [block](char c) {
      std::uint32_t bits = 0;
      for (int i = 0; i < kBlock; ++i) bits |= static_cast<std::uint32_t>(block[i] == c) << i;
      return bits;
    };
#endif
    const std::uint32_t valid = end - block >= kBlock ? 0xFFFF : (1u << (end - block)) - 1;
    const std::uint32_t line_end = mask(line_ends) & valid;
    const std::uint32_t before_line_end = line_end != 0 ? (line_end & -line_end) - 1 : valid;
    if ((mask(quotes) & before_line_end) != 0) return false;
    for (std::uint32_t marks = (mask(separators) & before_line_end) | (line_end & -line_end);
         marks != 0; marks &= marks - 1) {
      const char* const at = block + std::countr_zero(marks);
      if (*at == '\n') {
        AddField(WithoutCarriageReturn({field, static_cast<std::size_t>(at - field)}));
        p = at + 1;
        return true;
      }
      AddField({field, static_cast<std::size_t>(at - field)});
      field = at + 1;
    }
  }
  return false;
}

CsvReader::Parse CsvReader::ParseRecord(const char*& p, const char* const end, bool at_eof) {
  field_count_ = 0;
  scratch_used_ = 0;
  const char sep = separator_;
  for (;;) {
    std::string_view text;
    if (p != end && *p == '"') {
      // Quoted: up to the closing quote, a doubled quote standing for one.
      const char* start = p + 1;
      const char* const copy_start = scratch_.get() + scratch_used_;
      bool copying = false;
      for (;;) {
        const char* quote = static_cast<const char*>(
            std::memchr(start, '"', static_cast<std::size_t>(end - start)));
        if (quote == nullptr) {
          return at_eof ? Parse::kUnclosed : Parse::kIncomplete;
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
          text = {copy_start,
                  static_cast<std::size_t>(scratch_.get() + scratch_used_ - copy_start)};
        } else {
          text = {start, static_cast<std::size_t>(quote - start)};
        }
        p = quote + 1;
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

void CsvReader::Consume(std::size_t size) {
  const char* const from = buffer_.get() + begin_;
  line_ += static_cast<std::uint64_t>(std::count(from, from + size, '\n'));
  begin_ += size;
}

CsvReader::Result CsvReader::SkipRecord() {
  field_count_ = 0;
  bool field_start = true;
  for (;;) {
    while (begin_ != end_) {
      const char c = buffer_[begin_];
      if (c == '"' && field_start) {
        // A quoted field is passed in one step when it closes within the record limit.
        std::size_t close = 0;
        if (!FindClosingQuote(close)) return Result::kError;
        if (close == std::string_view::npos) return SkipUnclosedQuote();
        Consume(close + 1 - begin_);
        field_start = false;
        continue;
      }
      Consume(1);
      if (c == '\n') return Result::kTooLong;
      field_start = c == separator_;
    }
    if (eof_) return Result::kTooLong;
    if (!Fill()) return Result::kError;
  }
}

// The index of the quote that closes the field whose opening quote is at begin_, looked for
// within max_record bytes from it (all in the buffer at once, or up to the end of the input);
// npos when it does not close there. False when the source fails.
bool CsvReader::FindClosingQuote(std::size_t& close) {
  while (!eof_ && !(begin_ == 0 && end_ == capacity_))
    if (!Fill()) return false;
  close = std::string_view::npos;
  const char* p = buffer_.get() + begin_ + 1;
  const char* const end = buffer_.get() + end_;
  while (const char* quote =
             static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)))) {
    if (quote + 1 == end && !eof_) break;  // the byte beyond the limit would tell if it doubles
    if (quote + 1 == end || quote[1] != '"') {
      close = static_cast<std::size_t>(quote - buffer_.get());
      break;
    }
    p = quote + 2;
  }
  return true;
}

// The quote at begin_ does not close: its record ends with the quote's line, so a stray quote
// costs one row and no row after it.
CsvReader::Result CsvReader::SkipUnclosedQuote() {
  quote_line_ = line_;
  for (;;) {
    const char* const from = buffer_.get() + begin_;
    const void* line_end = std::memchr(from, '\n', end_ - begin_);
    if (line_end != nullptr) {
      Consume(static_cast<std::size_t>(static_cast<const char*>(line_end) - from) + 1);
      return Result::kUnclosedQuote;
    }
    begin_ = end_;  // no line end among these bytes
    if (eof_) return Result::kUnclosedQuote;
    if (!Fill()) return Result::kError;
  }
}

CsvReader::Result CsvReader::Next(TooLong too_long) {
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
    if (ParsePlainRecord(p, end)) {
      ++line_;
      begin_ = static_cast<std::size_t>(p - buffer_.get());
      record_ = {record, static_cast<std::size_t>(p - record)};
      if (record_ == "\n" || record_ == "\r\n") continue;  // an empty line
      return Result::kRecord;
    }
    p = record;
    switch (ParseRecord(p, end, eof_)) {
      case Parse::kDone: {
        Consume(static_cast<std::size_t>(p - record));
        record_ = {record, static_cast<std::size_t>(p - record)};
        if (record_ == "\n" || record_ == "\r\n" || record_ == "\r") continue;  // an empty line
        return Result::kRecord;
      }
      case Parse::kUnclosed:  // at the end of the input
        return SkipRecord();
      case Parse::kIncomplete:
        if (begin_ == 0 && end_ == capacity_)
          return too_long == TooLong::kStop ? Result::kTooLong : SkipRecord();
        if (!Fill()) return Result::kError;
        break;
    }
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
