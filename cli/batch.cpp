#include "batch.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include "csv.h"

namespace airwash::cli {

namespace {

using S = CalculationState;
using C = BatchColumn;

}  // namespace

// The inputs as the calculation left them, the derived quantities, the points' quantities that
// are not inputs, the results and the saturation pressures.
const BatchColumn kBatchColumns[] = {
    {"scheme", C::kScheme, nullptr},      {"status", C::kStatus, nullptr},
    {"G_full", C::kQuantity, &S::G_full}, {"Q_sens", C::kQuantity, &S::Q_sens},
    {"Q_full", C::kQuantity, &S::Q_full}, {"W_sum", C::kQuantity, &S::W_sum},
    {"t_V", C::kQuantity, &S::t_V},       {"phi_V", C::kQuantity, &S::phi_V},
    {"P_bar", C::kQuantity, &S::P_bar},   {"t_N", C::kQuantity, &S::t_N},
    {"I_N", C::kQuantity, &S::I_N},       {"phi_O", C::kQuantity, &S::phi_O},
    {"dt_work", C::kQuantity, &S::dt_work}, {"G_out", C::kQuantity, &S::G_out},
    {"k_bar", C::kQuantity, &S::k_bar},   {"G_rec", C::kQuantity, &S::G_rec},
    {"heater_variant", C::kHeaterVariant, nullptr},
    {"phi_N", C::kQuantity, &S::phi_N},   {"d_N", C::kQuantity, &S::d_N},
    {"I_V", C::kQuantity, &S::I_V},       {"d_V", C::kQuantity, &S::d_V},
    {"t_P", C::kQuantity, &S::t_P},       {"phi_P", C::kQuantity, &S::phi_P},
    {"I_P", C::kQuantity, &S::I_P},       {"d_P", C::kQuantity, &S::d_P},
    {"t_O", C::kQuantity, &S::t_O},       {"I_O", C::kQuantity, &S::I_O},
    {"d_O", C::kQuantity, &S::d_O},       {"t_P1", C::kQuantity, &S::t_P1},
    {"phi_P1", C::kQuantity, &S::phi_P1}, {"I_P1", C::kQuantity, &S::I_P1},
    {"d_P1", C::kQuantity, &S::d_P1},     {"t_V1", C::kQuantity, &S::t_V1},
    {"phi_V1", C::kQuantity, &S::phi_V1}, {"I_V1", C::kQuantity, &S::I_V1},
    {"d_V1", C::kQuantity, &S::d_V1},     {"t_S", C::kQuantity, &S::t_S},
    {"phi_S", C::kQuantity, &S::phi_S},   {"I_S", C::kQuantity, &S::I_S},
    {"d_S", C::kQuantity, &S::d_S},       {"t_K", C::kQuantity, &S::t_K},
    {"phi_K", C::kQuantity, &S::phi_K},   {"I_K", C::kQuantity, &S::I_K},
    {"d_K", C::kQuantity, &S::d_K},       {"Q1", C::kQuantity, &S::Q1},
    {"Q2", C::kQuantity, &S::Q2},         {"Q_cool", C::kQuantity, &S::Q_cool},
    {"W_chamber", C::kQuantity, &S::W_chamber}, {"eps", C::kQuantity, &S::eps},
    {"Ps_V", C::kQuantity, &S::Ps_V},     {"Ps_P", C::kQuantity, &S::Ps_P},
    {"Ps_O", C::kQuantity, &S::Ps_O},     {"Ps_N", C::kQuantity, &S::Ps_N},
    {"Ps_P1", C::kQuantity, &S::Ps_P1},   {"Ps_V1", C::kQuantity, &S::Ps_V1},
    {"Ps_S", C::kQuantity, &S::Ps_S},     {"Ps_K", C::kQuantity, &S::Ps_K},
    {"warnings", C::kWarnings, nullptr},
};
const std::size_t kBatchColumnCount = std::size(kBatchColumns);

Status BatchFormatFor(std::string_view sep, BatchFormat& format) {
  if (sep == ".") {
    format = {'.', ','};
  } else if (sep == ",") {
    format = {',', ';'};
  } else {
    return Status::Failed("--sep takes . or ,");
  }
  return {};
}

void CalculateRow(Scheme scheme, const InputTexts& texts, char32_t decimal, RowOutcome& row) {
  row.state = CalculationState{};
  row.calculated = true;
  row.warnings.Clear();
  try {
    Calculate(row.state, scheme, texts, decimal);
    row.status = "ok";
    row.warnings = CheckPlausibility(row.state, scheme);
  } catch (const Fault& fault) {
    row.status = fault.Message(decimal);
  }
}

void WriteHeader(OutputBuffer& out, const BatchFormat& format) {
  for (std::size_t i = 0; i < kBatchColumnCount; ++i) {
    if (i > 0) out.Put(format.field);
    out.Put(kBatchColumns[i].name);
  }
  out.Put('\n');
}

void WriteRow(OutputBuffer& out, const RowOutcome& row, const BatchFormat& format) {
  PutField(out, row.scheme, format.field);
  out.Put(format.field);
  PutField(out, row.status, format.field);
  // Every number at once: no column is longer than kMaxFormattedLength, the findings' codes
  // (quoted) no longer than kMaxWarningCodesLength + 2.
  char* p = out.Reserve(kBatchColumnCount * (kMaxFormattedLength + 1) + kMaxWarningCodesLength + 3);
  for (std::size_t i = 2; i < kBatchColumnCount; ++i) {
    const BatchColumn& column = kBatchColumns[i];
    *p++ = format.field;
    if (!row.calculated) continue;
    if (column.kind == C::kQuantity) {
      const Fixed4 value = row.state.*column.member;
      if (value.count == 0) {  // every point a scheme leaves alone
        *p++ = '0';
        continue;
      }
      p = AppendFixed4(p, value, format.decimal);
    } else if (column.kind == C::kHeaterVariant) {  // a plain integer
      p = std::to_chars(p, p + 12, HeaterVariantNumber(row.state.heater_variant)).ptr;
    } else {  // the findings' codes joined by ';', quoted where ';' separates the fields
      const bool quoted = format.field == ';' && row.warnings.size() > 1;
      if (quoted) *p++ = '"';
      p = AppendWarningCodes(p, row.warnings);
      if (quoted) *p++ = '"';
    }
  }
  *p++ = '\n';
  out.Commit(p);
}

namespace {

// The scheme a field names: "1" to "4", blanks around allowed.
bool ParseScheme(std::string_view text, Scheme& scheme) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() != 1 || text[0] < '1' || text[0] > '4') return false;
  scheme = static_cast<Scheme>(text[0] - '0');
  return true;
}

constexpr const char* kSchemeNumbers[] = {"", "1", "2", "3", "4"};
constexpr int kSchemeColumn = -1;

Status ReadFailure(int error) {
  return Status::Failed(std::string("cannot read the input: ") + std::strerror(error));
}

}  // namespace

// Rows travel from the reader to the calculation in batches: the texts of each row copied into
// one block, so the reader can go on while the rows are calculated on two cores.
class RowBatch {
 public:
  static constexpr std::size_t kMaxRows = 4096;
  static constexpr std::size_t kFullText = 1 << 20;  // a batch holding this much text is full

  struct Span {
    std::uint32_t offset = 0, size = kAbsent;
    static constexpr std::uint32_t kAbsent = UINT32_MAX;  // an input the file has no column for
  };
  struct Row {
    bool malformed = false;
    Scheme scheme{};
    Span scheme_text;  // of a malformed row, as read
    Span status;       // of a malformed row
    Span inputs[kInputCount];
  };

  RowBatch() {
    rows_.reserve(kMaxRows);
    text_.reserve(2 * kFullText);
  }
  bool full() const { return rows_.size() == kMaxRows || text_.size() >= kFullText; }
  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  void clear() {
    rows_.clear();
    text_.clear();
  }

  Row& Add() { return rows_.emplace_back(); }
  Span Keep(std::string_view text) {
    Span span{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size())};
    text_.append(text);
    return span;
  }
  std::string_view Text(Span span) const {
    return span.size == Span::kAbsent ? std::string_view("0") : std::string_view(text_).substr(span.offset, span.size);
  }

  // Calculates rows [begin, end) and writes them in order.
  void Write(std::size_t begin, std::size_t end, const BatchFormat& format, OutputBuffer& out,
             RowOutcome& outcome) const {
    InputTexts texts;
    for (std::size_t r = begin; r < end; ++r) {
      const Row& row = rows_[r];
      if (row.malformed) {
        outcome.calculated = false;
        outcome.scheme = Text(row.scheme_text);
        outcome.status.assign(Text(row.status));
      } else {
        for (int i = 0; i < kInputCount; ++i) texts[static_cast<std::size_t>(i)] = Text(row.inputs[i]);
        outcome.scheme = kSchemeNumbers[static_cast<int>(row.scheme)];
        CalculateRow(row.scheme, texts, format.decimal, outcome);
      }
      WriteRow(out, outcome, format);
    }
  }

 private:
  std::vector<Row> rows_;
  std::string text_;
};

// A second thread that calculates the later half of each batch into memory while the calling
// thread calculates the first half straight into the output.
class SecondHalf {
 public:
  explicit SecondHalf(const BatchFormat& format)
      : format_(format), out_(text_, 1 << 20), thread_([this] { Work(); }) {}
  ~SecondHalf() {
    batch_ = nullptr;
    start_.release();
    thread_.join();
  }
  void Start(const RowBatch& batch, std::size_t begin) {
    batch_ = &batch;
    begin_ = begin;
    text_.text.clear();
    start_.release();
  }
  // Waits for the half and returns its rows' text.
  const std::string& Finish() {
    done_.acquire();
    return text_.text;
  }

 private:
  void Work() {
    RowOutcome outcome;
    for (;;) {
      start_.acquire();
      if (batch_ == nullptr) return;
      batch_->Write(begin_, batch_->size(), format_, out_, outcome);
      (void)out_.Flush();  // into memory, which cannot fail
      done_.release();
    }
  }

  BatchFormat format_;
  StringSink text_;
  OutputBuffer out_;
  const RowBatch* batch_ = nullptr;
  std::size_t begin_ = 0;
  std::binary_semaphore start_{0}, done_{0};
  std::thread thread_;
};

BatchResult RunBatch(Source& in, Sink& sink, const BatchFormat& format, std::size_t max_record,
                     int threads) {
  BatchResult result;
  CsvReader reader(in, format.field, max_record);
  auto fail = [&result](Status status) {
    result.status = std::move(status);
    return result;
  };
  auto refuse = [&fail](std::string why) { return fail(Status::Failed(std::move(why))); };

  // The header: which input (or the scheme) each column holds.
  switch (reader.Next()) {
    case CsvReader::Result::kRecord:
      break;
    case CsvReader::Result::kEnd:
      return refuse("the input is empty: it has no header");
    case CsvReader::Result::kTooLong:
      return refuse("the header is too long");
    case CsvReader::Result::kUnclosedQuote:
      return refuse("a quoted field of the header is not closed");
    case CsvReader::Result::kError:
      return fail(ReadFailure(errno));
  }
  const std::size_t columns = reader.field_count();
  if (columns > CsvReader::kMaxFields) return refuse("the header has too many columns");
  int roles[CsvReader::kMaxFields];
  int scheme_column = -1;
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string_view name = reader.field(c);
    int role = -2;
    if (name == "scheme") role = kSchemeColumn;
    for (int i = 0; i < kInputCount; ++i)
      if (name == kInputs[i].name) role = i;
    if (role == -2)
      return refuse("unknown column '" + std::string(name) +
                  "' in the header; the columns are scheme and the inputs "
                  "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out");
    for (std::size_t k = 0; k < c; ++k)
      if (roles[k] == role)
        return refuse("column '" + std::string(name) + "' appears twice in the header");
    roles[c] = role;
    if (role == kSchemeColumn) scheme_column = static_cast<int>(c);
  }
  if (scheme_column < 0) return refuse("the header has no column 'scheme'");
  const auto scheme_at = static_cast<std::size_t>(scheme_column);

  OutputBuffer out(sink);
  WriteHeader(out, format);
  RowBatch batch;
  RowOutcome outcome;
  std::unique_ptr<SecondHalf> second_half;
  bool at_end = false;
  int read_error = 0;
  while (!at_end) {
    // Read a batch of rows; what is wrong with a row is decided here, in reading order.
    batch.clear();
    while (!batch.full()) {
      const CsvReader::Result next = reader.Next();
      if (next == CsvReader::Result::kEnd || next == CsvReader::Result::kError) {
        if (next == CsvReader::Result::kError) read_error = errno;
        at_end = true;
        break;
      }
      RowBatch::Row& row = batch.Add();
      Scheme scheme{};
      auto malformed = [&](std::string_view scheme_text, const std::string& status) {
        row.malformed = true;
        row.scheme_text = batch.Keep(scheme_text);
        row.status = batch.Keep(status);
      };
      if (next == CsvReader::Result::kTooLong) {
        malformed({}, "row longer than " + std::to_string(max_record) + " bytes");
      } else if (next == CsvReader::Result::kUnclosedQuote) {
        malformed({}, "a quoted field opened on line " + std::to_string(reader.quote_line()) +
                          " is not closed");
      } else if (reader.field_count() != columns) {
        malformed(scheme_at < std::min(reader.field_count(), CsvReader::kMaxFields)
                      ? reader.field(scheme_at)
                      : std::string_view(),
                  "wrong number of fields: " + std::to_string(reader.field_count()) +
                      " instead of " + std::to_string(columns));
      } else if (!ParseScheme(reader.field(scheme_at), scheme)) {
        malformed(reader.field(scheme_at), "unknown scheme '" + std::string(reader.field(scheme_at)) +
                                               "': the schemes are 1, 2, 3 and 4");
      } else {
        row.scheme = scheme;
        for (std::size_t c = 0; c < columns; ++c)
          if (roles[c] >= 0) row.inputs[roles[c]] = batch.Keep(reader.field(c));
      }
    }
    result.rows += batch.size();

    // Calculate and write it: on two cores when there is enough to share.
    if (threads > 1 && batch.size() >= 64) {
      if (!second_half) second_half = std::make_unique<SecondHalf>(format);
      const std::size_t half = batch.size() / 2;
      second_half->Start(batch, half);
      batch.Write(0, half, format, out, outcome);
      out.Put(second_half->Finish());
    } else {
      batch.Write(0, batch.size(), format, out, outcome);
    }
    if (out.failed()) return fail(out.status());  // no use reading on: stop at once
  }
  const Status written = out.Flush();
  if (read_error != 0) return fail(ReadFailure(read_error));
  if (!written.ok()) return fail(written);
  return result;
}

}  // namespace airwash::cli
