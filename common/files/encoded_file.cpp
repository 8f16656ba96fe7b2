#include "encoded_file.h"

#include <algorithm>

EncodedReader::EncodedReader(std::string where, size_t buffer_size) : file_(std::move(where), buffer_size) {}

bool EncodedReader::open_file(const std::string& path) {
  piece_ = {};
  carry_.clear();
  last_piece_ = false;
  malformed_ = multibyte_ = declared_ = false;
  lines_read_ = 0;
  return file_.open(path);
}

bool EncodedReader::open(const std::string& path) {
  if (!open_file(path)) return false;
  FormatScan scan;
  while (!scan.settled()) {
    const std::string_view chunk = file_.read_chunk();
    if (chunk.empty()) break;
    scan.feed(chunk);
  }
  format_ = scan.result();
  settled_ = true;
  start_reading(format_.encoding == Encoding::Utf8);
  return true;
}

bool EncodedReader::open_unscanned(const std::string& path) {
  if (!open_file(path)) return false;
  // The first bytes tell the line end and the byte order mark, and show
  // a text in the code page at its first national letter, mostly; one that
  // shows UTF-8 there is read on.
  constexpr size_t kFirstBytes = 32768;
  FormatScan scan;
  for (size_t fed = 0; !scan.settled() && !(scan.knows_start() && (fed >= kFirstBytes || scan.multibyte()));) {
    const std::string_view chunk = file_.read_chunk();
    if (chunk.empty()) break;
    scan.feed(chunk);
    fed += chunk.size();
  }
  format_ = scan.result();
  settled_ = scan.seen_malformed();
  // Read as UTF-8, the text is judged at its end; its mark is known now.
  if (!settled_) format_.bom = scan.starts_with_bom();
  start_reading(!settled_);
  return true;
}

void EncodedReader::start_reading(bool as_utf8) {
  file_.rewind();
  utf8_ = as_utf8;
  if (utf8_ && format_.bom) {
    for (size_t i = 0; i < kUtf8Bom.size(); ++i) file_.get();
    multibyte_ = true;  // the mark is a character of several bytes
  }
}

bool EncodedReader::confirm_format() {
  if (settled_) return true;
  settled_ = true;
  // The rest starts at a line start, so at the start of a character.
  FormatScan rest;
  rest.feed(carry_);
  rest.feed(piece_);
  for (std::string_view chunk = file_.read_chunk(); !chunk.empty(); chunk = file_.read_chunk()) rest.feed(chunk);
  piece_ = {};
  carry_.clear();
  const bool valid = !malformed_ && rest.valid_utf8();
  const bool multibyte = multibyte_ || rest.multibyte();
  format_.encoding = decide_encoding(valid, multibyte, declared_);
  format_.ascii = !multibyte;
  if (format_.encoding == Encoding::CodePage) format_.bom = false;
  // Lines of ASCII read the same in both encodings.
  return valid || !multibyte_;
}

void EncodedReader::reread_with_stand_ins(const StandIns& stand_ins) {
  piece_ = {};
  carry_.clear();
  malformed_ = multibyte_ = declared_ = false;
  lines_read_ = 0;
  format_.stand_ins = stand_ins;
  start_reading(true);
}

void EncodedReader::reread_in_code_page() {
  piece_ = {};
  carry_.clear();
  format_.encoding = Encoding::CodePage;
  format_.bom = false;
  settled_ = true;
  start_reading(false);
}

bool EncodedReader::at_eof() { return utf8_ ? piece_.empty() && !refill() : file_.at_eof(); }

bool EncodedReader::refill() {
  const std::string_view next = file_.read_chunk();
  if (carry_.empty()) {
    piece_ = next;
    last_piece_ = false;
    return !next.empty();
  }
  joined_ = carry_;
  joined_ += next;
  carry_.clear();
  piece_ = joined_;
  last_piece_ = next.empty();
  return true;
}

// Takes a CR, LF or CR LF from the front of the piece.
void EncodedReader::take_line_end() {
  const char c = piece_.front();
  piece_.remove_prefix(1);
  line_end_ = LineEnd::Lf;
  if (c != '\r') return;
  line_end_ = LineEnd::Cr;
  if (piece_.empty()) refill();
  if (!piece_.empty() && piece_.front() == '\n') {
    piece_.remove_prefix(1);
    line_end_ = LineEnd::CrLf;
  }
}

bool EncodedReader::read_line(std::string& line, size_t max, Unplaceable* bad) {
  if (!utf8_) {
    if (bad) *bad = {};
    return file_.read_line(line, max);
  }
  line.clear();
  if (piece_.empty() && !refill()) return false;
  Unplaceable first;
  line_ended_ = false;
  size_t columns = 0;  // characters of the line so far, those past `max` too
  // A line that may hold the declaration is kept that far until it is
  // judged. (It is ASCII, or the text is UTF-8 anyway: characters are
  // then bytes.)
  const bool judged = lines_read_ < kDeclarationLines && !declared_;
  const size_t keep = judged ? std::max(max, kDeclarationWidth) : max;
  for (;;) {
    const size_t before = line.size();
    const Utf8Step step = convert_utf8(line, piece_, /*stop_at_line_end=*/true, last_piece_, &format_.stand_ins);
    malformed_ = malformed_ || step.malformed;
    multibyte_ = multibyte_ || step.multibyte;
    if (step.bad.column != 0 && first.column == 0) first = {columns + step.bad.column, step.bad.character};
    columns += line.size() - before;
    if (line.size() > keep) line.resize(keep);
    piece_.remove_prefix(step.used);
    if (step.at_line_end) {
      take_line_end();
      line_ended_ = true;
      break;
    }
    if (step.cut) carry_.assign(piece_);
    piece_ = {};
    if (!refill()) break;
  }
  ++lines_read_;
  if (judged) declared_ = declares_utf8(line);
  if (line.size() > max) line.resize(max);
  if (bad) {
    *bad = first;
    if (first.column != 0 && first.column - 1 < line.size()) line.resize(first.column - 1);
  }
  return true;
}

void write_text_start(TextWriter& out, const TextFormat& format) {
  if (format.encoding == Encoding::Utf8 && format.bom) out.write(kUtf8Bom);
}

void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format, LineEnd end) {
  TextFormat own = format;
  own.line_end = end;
  write_encoded_line(out, line, own, true);
}

void write_encoded_line(TextWriter& out, std::string_view line, const TextFormat& format, bool ended) {
  if (format.encoding == Encoding::CodePage) {
    out.write(line);
  } else {
    std::string converted;
    converted.reserve(line.size() * 4 + 2);
    append_encoded_line(converted, line, format);
    converted.resize(converted.size() - line_end_bytes(format).size());
    out.write(converted);
  }
  if (ended) out.write(line_end_bytes(format));
}
