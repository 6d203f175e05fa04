#include "batch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "csv.h"

namespace airwash::cli {

namespace {

using C = BatchColumn;

}  // namespace

namespace {

// scheme, status, every quantity in the state's order with heater_variant after the derived
// k_bar and G_rec, and warnings.
constexpr std::size_t kHeaterVariantAfter = kInputCount + 2;
constexpr auto MakeBatchColumns() {
  std::array<BatchColumn, std::size(kQuantities) + 4> columns{};
  std::size_t n = 0;
  columns[n++] = {"scheme", C::kScheme, nullptr};
  columns[n++] = {"status", C::kStatus, nullptr};
  for (std::size_t i = 0; i < std::size(kQuantities); ++i) {
    if (i == kHeaterVariantAfter) columns[n++] = {"heater_variant", C::kHeaterVariant, nullptr};
    columns[n++] = {kQuantities[i].name, C::kQuantity, kQuantities[i].member};
  }
  columns[n++] = {"warnings", C::kWarnings, nullptr};
  return columns;
}
constexpr auto kColumnTable = MakeBatchColumns();
// WriteRow writes the quantities in this order without the table.
static_assert(kColumnTable[2 + kHeaterVariantAfter].kind == C::kHeaterVariant &&
              kColumnTable.back().kind == C::kWarnings);

}  // namespace

const BatchColumn* const kBatchColumns = kColumnTable.data();
const std::size_t kBatchColumnCount = kColumnTable.size();

Status BatchFormatFor(std::string_view sep, BatchFormat& format) {
  if (sep == ".") {
    format.decimal = '.';
    format.field = ',';
  } else if (sep == ",") {
    format.decimal = ',';
    format.field = ';';
  } else {
    return Status::Failed("--sep takes . or ,");
  }
  return {};
}

void CalculateRow(Scheme scheme, const InputTexts& texts, char32_t decimal, RowOutcome& row,
                  CompareWithStandard standard, Basis basis) {
  row.state = CalculationState{};
  row.calculated = true;
  row.calculated_scheme = scheme;
  row.warnings.Clear();
  if (basis == Basis::kStandard) {
    std::optional<Fault> fault;
    try {
      StoreInputs(row.state, texts, decimal);
      fault = CalculateStandardStored(row.state, scheme);
    } catch (const Fault& refused) {
      fault = refused;
    }
    row.completed = !fault;
    row.status = fault ? fault->Message(decimal) : "ok";
    if (row.completed) row.warnings = CheckPlausibility(row.state, scheme);
    return;
  }
  if (const std::optional<Fault> fault = CalculateChecked(row.state, scheme, texts, decimal)) {
    row.status = fault->Message(decimal);
    row.completed = false;
  } else {
    row.status = "ok";
    row.completed = true;
    row.warnings = CheckPlausibility(row.state, scheme, standard);
  }
}

void WriteHeader(OutputBuffer& out, const BatchFormat& format) {
  for (std::size_t i = 0; i < kBatchColumnCount; ++i) {
    if (i > 0) out.Put(format.field);
    out.Put(kBatchColumns[i].name);
  }
  if (format.standard == CompareWithStandard::kYes)
    for (const StandardColumn& column : kStandardColumns) {
      out.Put(format.field);
      out.Put(column.name);
    }
  out.Put('\n');
}

namespace {

// The standard's φ of each point the row's scheme has, each after a field separator; only the
// separators for a row that did not calculate to the end.
char* AppendStandardColumns(char* p, const RowOutcome& row, const BatchFormat& format) {
  for (const StandardColumn& column : kStandardColumns) {
    *p++ = format.field;
    if (!row.completed || !HumidityPressureOf(row.calculated_scheme, *column.point)) continue;
    const StandardHumidity h = StandardHumidityAt(row.state, *column.point);
    if (h.phi) p = AppendFixed4(p, RoundedToFixed4(*h.phi), format.decimal);
  }
  return p;
}

}  // namespace

void WriteRow(OutputBuffer& out, const RowOutcome& row, const BatchFormat& format) {
  PutField(out, row.scheme, format.field);
  out.Put(format.field);
  PutField(out, row.status, format.field);
  // Every number at once: no column is longer than kMaxFormattedLength, the findings' codes
  // (quoted) no longer than kMaxWarningCodesLength + 2.
  char* p =
      out.Reserve((kBatchColumnCount + std::size(kStandardColumns)) * (kMaxFormattedLength + 1) +
                  kMaxWarningCodesLength + 3);
  if (!row.calculated) {  // the separators of the empty columns
    std::memset(p, format.field, kBatchColumnCount - 2);
    p += kBatchColumnCount - 2;
  } else {
    // The quantities in the state's order, with heater_variant, a plain integer, after k_bar and
    // G_rec; then the findings' codes joined by ';', quoted where ';' separates the fields.
    Fixed4 values[std::size(kQuantities)];
    for (std::size_t i = 0; i < std::size(kQuantities); ++i)
      values[i] = row.state.*kQuantities[i].member;
    const std::span<const Fixed4> all(values);
    p = AppendFixed4Fields(p, all.first(kHeaterVariantAfter), format.field, format.decimal);
    *p++ = format.field;
    p = std::to_chars(p, p + 12, HeaterVariantNumber(row.state.heater_variant)).ptr;
    p = AppendFixed4Fields(p, all.subspan(kHeaterVariantAfter), format.field, format.decimal);
    *p++ = format.field;
    const bool quoted = format.field == ';' && row.warnings.size() > 1;
    if (quoted) *p++ = '"';
    p = AppendWarningCodes(p, row.warnings);
    if (quoted) *p++ = '"';
  }
  if (format.standard == CompareWithStandard::kYes) p = AppendStandardColumns(p, row, format);
  *p++ = '\n';
  out.Commit(p);
}

namespace {

// The scheme a field names: "1" to "4", blanks around allowed.
bool ParseScheme(std::string_view text, Scheme& scheme) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::optional<Scheme> numbered = SchemeFromNumber(text);
  if (numbered) scheme = *numbered;
  return numbered.has_value();
}

constexpr const char* kSchemeNumbers[] = {"", "1", "2", "3", "4"};
constexpr int kSchemeColumn = -1;

Status ReadFailure(int error) {
  return Status::Failed(std::string("cannot read the input: ") + std::strerror(error));
}

}  // namespace

// Rows travel from the reader to the calculation in batches: the texts of each row copied into
// one block, so the reader can go on while the rows are calculated.
class RowBatch {
 public:
  static constexpr std::size_t kMaxRows = kRowsPerBatch;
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
  // `part` of a text already kept as `kept` (`whole` before it was kept), or kept anew when it
  // lies elsewhere.
  Span KeepPart(std::string_view part, std::string_view whole, Span kept) {
    const auto at = reinterpret_cast<std::uintptr_t>(part.data()),
               from = reinterpret_cast<std::uintptr_t>(whole.data());
    if (at < from || at + part.size() > from + whole.size()) return Keep(part);
    return {kept.offset + static_cast<std::uint32_t>(at - from),
            static_cast<std::uint32_t>(part.size())};
  }
  std::string_view Text(Span span) const {
    return span.size == Span::kAbsent ? std::string_view("0")
                                      : std::string_view(text_).substr(span.offset, span.size);
  }

  // Calculates every row and writes them in order; returns how many rows have findings.
  std::uint64_t Write(const BatchFormat& format, OutputBuffer& out, RowOutcome& outcome) const {
    InputTexts texts;
    std::uint64_t with_findings = 0;
    for (const Row& row : rows_) {
      if (row.malformed) {
        outcome.calculated = false;
        outcome.completed = false;
        outcome.scheme = Text(row.scheme_text);
        outcome.status.assign(Text(row.status));
      } else {
        for (int i = 0; i < kInputCount; ++i)
          texts[static_cast<std::size_t>(i)] = Text(row.inputs[i]);
        outcome.scheme = kSchemeNumbers[static_cast<int>(row.scheme)];
        CalculateRow(row.scheme, texts, format.decimal, outcome, format.standard, format.basis);
        with_findings += outcome.completed && !outcome.warnings.empty();
      }
      WriteRow(out, outcome, format);
    }
    return with_findings;
  }

 private:
  std::vector<Row> rows_;
  std::string text_;
};

namespace {

// The rows of the input after its header, read in order; what is wrong with a row is decided
// here, in reading order.
class RowReader {
 public:
  // Reads the header; fails when it cannot be read or names unknown or repeated columns.
  Status Start(CsvReader& reader, std::size_t max_record);

  // Replaces the batch's rows by the next ones; true when the input has ended.
  bool Read(RowBatch& batch);

  std::uint64_t rows() const { return rows_; }
  int read_error() const { return read_error_; }

 private:
  void Add(RowBatch& batch, CsvReader::Result next);

  CsvReader* reader_ = nullptr;
  std::size_t max_record_ = 0;
  std::size_t columns_ = 0;
  int roles_[CsvReader::kMaxFields] = {};  // the input each column holds, or kSchemeColumn
  std::size_t scheme_at_ = 0;
  bool at_end_ = false;
  int read_error_ = 0;
  std::uint64_t rows_ = 0;
};

Status RowReader::Start(CsvReader& reader, std::size_t max_record) {
  reader_ = &reader;
  max_record_ = max_record;
  // Refused once it passes the limit, without waiting for an end that may never come.
  switch (reader.Next(CsvReader::TooLong::kStop)) {
    case CsvReader::Result::kRecord:
      break;
    case CsvReader::Result::kEnd:
      return Status::Failed("the input is empty: it has no header");
    case CsvReader::Result::kTooLong:
      return Status::Failed("the header is too long");
    case CsvReader::Result::kUnclosedQuote:
      return Status::Failed("a quoted field of the header is not closed");
    case CsvReader::Result::kError:
      return ReadFailure(errno);
  }
  columns_ = reader.field_count();
  if (columns_ > CsvReader::kMaxFields) return Status::Failed("the header has too many columns");
  int scheme_column = -1;
  for (std::size_t c = 0; c < columns_; ++c) {
    const std::string_view name = reader.field(c);
    int role = -2;
    if (name == "scheme") role = kSchemeColumn;
    if (const int input = InputIndex(name); input >= 0) role = input;
    if (role == -2)
      return Status::Failed(
          "unknown column '" + std::string(name) +
          "' in the header; the columns are scheme and the inputs "
          "G_full,Q_sens,Q_full,W_sum,t_V,phi_V,P_bar,t_N,I_N,phi_O,dt_work,G_out");
    for (std::size_t k = 0; k < c; ++k)
      if (roles_[k] == role)
        return Status::Failed("column '" + std::string(name) + "' appears twice in the header");
    roles_[c] = role;
    if (role == kSchemeColumn) scheme_column = static_cast<int>(c);
  }
  if (scheme_column < 0) return Status::Failed("the header has no column 'scheme'");
  scheme_at_ = static_cast<std::size_t>(scheme_column);
  return {};
}

bool RowReader::Read(RowBatch& batch) {
  batch.clear();
  while (!at_end_ && !batch.full()) {
    const CsvReader::Result next = reader_->Next();
    if (next == CsvReader::Result::kEnd || next == CsvReader::Result::kError) {
      if (next == CsvReader::Result::kError) read_error_ = errno;
      at_end_ = true;
    } else {
      Add(batch, next);
    }
  }
  rows_ += batch.size();
  return at_end_;
}

void RowReader::Add(RowBatch& batch, CsvReader::Result next) {
  const CsvReader& reader = *reader_;
  RowBatch::Row& row = batch.Add();
  Scheme scheme{};
  auto malformed = [&](std::string_view scheme_text, const std::string& status) {
    row.malformed = true;
    row.scheme_text = batch.Keep(scheme_text);
    row.status = batch.Keep(status);
  };
  if (next == CsvReader::Result::kTooLong) {
    malformed({}, "row longer than " + std::to_string(max_record_) + " bytes");
  } else if (next == CsvReader::Result::kUnclosedQuote) {
    malformed({}, "a quoted field opened on line " + std::to_string(reader.quote_line()) +
                      " is not closed");
  } else if (reader.field_count() != columns_) {
    malformed(scheme_at_ < std::min(reader.field_count(), CsvReader::kMaxFields)
                  ? reader.field(scheme_at_)
                  : std::string_view(),
              "wrong number of fields: " + std::to_string(reader.field_count()) + " instead of " +
                  std::to_string(columns_));
  } else if (!ParseScheme(reader.field(scheme_at_), scheme)) {
    malformed(reader.field(scheme_at_), "unknown scheme '" + std::string(reader.field(scheme_at_)) +
                                            "': the schemes are 1, 2, 3 and 4");
  } else {
    row.scheme = scheme;
    // The record kept whole in one copy, its fields as places in it.
    const std::string_view record = reader.record();
    const RowBatch::Span kept = batch.Keep(record);
    for (std::size_t c = 0; c < columns_; ++c)
      if (roles_[c] >= 0) row.inputs[roles_[c]] = batch.KeepPart(reader.field(c), record, kept);
  }
}

// One or two threads share the rows. Whichever is free reads the next batch, calculates and
// formats it on its own, and the batches are written in reading order by whichever thread
// completes the batch next in line, together with any completed after it. So a thread on a
// slower or busier core never holds the other back, and at most kInFlight batches are between
// reading and writing, which keeps memory flat however long the input.
class Pipeline {
 public:
  Pipeline(RowReader& rows, Sink& sink, const BatchFormat& format)
      : rows_(rows), sink_(sink), format_(format) {
    WriteHeader(slots_[0].out, format_);  // goes out with the first batch
  }

  // Runs one thread until the input ends or the output fails.
  void Work() {
    RowBatch batch;
    RowOutcome outcome;
    for (;;) {
      std::uint64_t number = 0;
      {
        std::lock_guard reading(read_mutex_);
        if (input_ended_ || !WaitForRoom(next_read_)) return;
        number = next_read_++;
        input_ended_ = rows_.Read(batch);
      }
      Slot& slot = slots_[number % kInFlight];
      rows_with_findings_ += batch.Write(format_, slot.out, outcome);
      Complete(slot);
    }
  }

  // Fine, or why the output failed.
  const Status& status() const { return status_; }
  std::uint64_t rows_with_findings() const { return rows_with_findings_; }

 private:
  static constexpr std::uint64_t kInFlight = 3;  // one for each thread and one completed early

  // Each on its own cache lines: a thread formatting into one must not slow the other's.
  struct alignas(64) Slot {
    OutputBuffer out;
    bool complete = false;
  };

  // Waits until batch `number` has a free slot, that is until the batch kInFlight before it is
  // written; false when the output has failed meanwhile.
  bool WaitForRoom(std::uint64_t number) {
    std::unique_lock writing(write_mutex_);
    room_.wait(writing, [&] { return stopped_ || number < next_write_ + kInFlight; });
    return !stopped_;
  }

  // Marks the slot's batch complete and writes, in order, every complete batch from the one next
  // in line.
  void Complete(Slot& slot) {
    std::lock_guard writing(write_mutex_);
    slot.complete = true;
    for (Slot* next = &slots_[next_write_ % kInFlight]; next->complete;
         next = &slots_[next_write_ % kInFlight]) {
      const std::string_view text = next->out.text();
      if (!stopped_ && !text.empty() && !sink_.Write(text.data(), text.size())) {
        status_ = OutputFailure(errno);
        stopped_ = true;  // no use reading on: both threads stop before their next batch
      }
      next->out.Clear();
      next->complete = false;
      ++next_write_;
    }
    room_.notify_all();
  }

  RowReader& rows_;
  Sink& sink_;
  const BatchFormat& format_;

  std::atomic<std::uint64_t> rows_with_findings_ = 0;

  std::mutex read_mutex_;  // the reader, next_read_ and input_ended_
  std::uint64_t next_read_ = 0;
  bool input_ended_ = false;

  std::mutex write_mutex_;  // the slots' completion, next_write_, the sink, stopped_, status_
  std::condition_variable room_;
  Slot slots_[kInFlight];
  std::uint64_t next_write_ = 0;
  bool stopped_ = false;
  Status status_;
};

}  // namespace

BatchResult RunBatch(Source& in, Sink& sink, const BatchFormat& format, std::size_t max_record,
                     int threads) {
  BatchResult result;
  CsvReader reader(in, format.field, max_record);
  RowReader rows;
  result.status = rows.Start(reader, max_record);
  if (!result.status.ok()) return result;

  Pipeline pipeline(rows, sink, format);
  {
    std::jthread second;
    if (threads > 1) second = std::jthread([&pipeline] { pipeline.Work(); });
    pipeline.Work();
  }
  result.rows = rows.rows();
  result.rows_with_findings = pipeline.rows_with_findings();
  if (rows.read_error() != 0)
    result.status = ReadFailure(rows.read_error());
  else
    result.status = pipeline.status();
  return result;
}

}  // namespace airwash::cli
