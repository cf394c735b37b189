#include "input/multipartparser.h"

#include "input/inputerror.h"
#include "input/partheaders.h"
#include "wytgui/ansistr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::size_t FindMarker(std::string_view window, std::string_view marker) {
  const void* found = memmem(window.data(), window.size(), marker.data(), marker.size());
  return found != nullptr ? static_cast<const char*>(found) - window.data()
                          : std::string_view::npos;
}

// Hands the bytes before `marker` (CR LF and a delimiter) to `sink` in
// blocks as large as the window allows, each ending before any CR that
// could begin a CR LF pair. 0 with the window at the marker, 1 at the end of
// the input (the rest unread), or a failure. The sink takes the bytes where
// they lie.
template <class Sink>
HRESULT ScanToMarker(ReadBuffer& reader, std::string_view marker, Sink& sink) {
  // A marker longer than half the window is never seen. Otherwise the
  // window's last bytes, which may begin a marker, wait for the next read.
  const bool seen = marker.size() <= ReadBuffer::kWindowSize / 2;
  const std::size_t kept = seen ? marker.size() - 1 : 0;
  for (;;) {
    // Fewer bytes than asked for only at the end of the input.
    HRESULT result = reader.Ensure(kept + 2);
    if (FAILED(result)) return result;
    const std::string_view window = reader.Window();
    const std::size_t found = seen ? FindMarker(window, marker) : std::string_view::npos;
    if (found != std::string_view::npos) {
      result = sink.Take(reader, window.substr(0, found));
      reader.Consume(found);
      return FAILED(result) ? result : S_OK;
    }
    if (window.size() < kept + 2) return S_FALSE;
    std::size_t block = window.size() - kept;
    if (window[block - 1] == '\r') --block;
    result = sink.Take(reader, window.substr(0, block));
    if (FAILED(result)) return result;
    reader.Consume(block);
  }
}

// A file's bytes, stored as they came.
class FileSink {
 public:
  explicit FileSink(UploadStore& uploads) : uploads_(uploads) {}

  HRESULT Take(ReadBuffer&, std::string_view block) { return uploads_.Write(block); }

 private:
  UploadStore& uploads_;
};

// An AnsiStr written in place, so that a value is copied once: room is
// made first, then characters are put behind the text.
class TextBuilder {
 public:
  using Imp = WytGuiBase::AnsiStr::Imp;

  TextBuilder() = default;
  TextBuilder(const TextBuilder&) = delete;
  TextBuilder& operator=(const TextBuilder&) = delete;
  ~TextBuilder() { Imp::Free(imp_); }

  // Room for `count` more characters; false when out of memory or when the
  // text would reach 2^32 characters (reported).
  bool Reserve(std::size_t count) {
    const std::uint32_t length = imp_ ? imp_->length : 0;
    const std::uint64_t needed = std::uint64_t{length} + count;
    if (imp_ && imp_->capacity >= needed) return true;
    if (needed >= std::uint64_t{1} << 32) {
      Imp::ReportOverflow(length, count);
      return false;
    }
    // The first block is exact: a value held in memory comes whole.
    // One that comes window by window doubles, so that it is copied about
    // once more in all.
    const auto capacity = static_cast<std::uint32_t>(
        imp_ ? std::min<std::uint64_t>(std::max(needed, 2 * std::uint64_t{imp_->capacity}),
                                       UINT32_MAX)
             : needed);
    Imp* grown = Imp::Init(capacity, length, imp_ ? imp_->GetChars() : "", length);
    if (grown == nullptr) return false;
    Imp::Free(std::exchange(imp_, grown));
    return true;
  }
  // Where the next character goes; only after Reserve.
  char* GetEnd() { return imp_->GetChars() + imp_->length; }
  // Ends the text at `end`, within the reserved room.
  void SetEnd(char* end) {
    *end = '\0';
    imp_->length = static_cast<std::uint32_t>(end - imp_->GetChars());
  }

  WytGuiBase::AnsiStr Take() { return WytGuiBase::AnsiStr::Adopt(std::exchange(imp_, nullptr)); }

 private:
  Imp* imp_ = nullptr;
};

char* CopyBytes(char* out, const char* from, const char* end) {
  const auto count = static_cast<std::size_t>(end - from);
  std::memcpy(out, from, count);
  return out + count;
}

// The first CR or zero byte from `from` on; `lastCr` is a CR, so the scan
// stays inside the block (the window is not zero-terminated).
const char* FindCrOrZero(const char* from, const char* last_cr) {
  const auto* cr = static_cast<const char*>(std::memchr(from, '\r', last_cr + 1 - from));
  const auto* zero = static_cast<const char*>(std::memchr(from, '\0', cr - from));
  return zero != nullptr ? zero : cr;
}

// A value's lines: CR LF becomes LF, a lone CR or LF stays; a zero byte
// fails the value as it fails a line.
class ValueSink {
 public:
  HRESULT Take(ReadBuffer& reader, std::string_view block) {
    if (block.empty()) return S_OK;
    if (!text_.Reserve(block.size())) return E_OUTOFMEMORY;
    const char* from = block.data();
    const char* const end = from + block.size();
    char* out = text_.GetEnd();
    // Up to the block's last CR, one scan stops at each CR and zero byte.
    const auto* last_cr = static_cast<const char*>(memrchr(from, '\r', block.size()));
    while (last_cr != nullptr && from <= last_cr) {
      const char* stop = FindCrOrZero(from, last_cr);
      if (*stop == '\0') return reader.CheckZeroBytes(block.size());
      out = CopyBytes(out, from, stop);
      const bool line_end = stop + 1 < end && stop[1] == '\n';
      *out++ = line_end ? '\n' : '\r';
      from = stop + (line_end ? 2 : 1);
    }
    if (std::memchr(from, '\0', end - from) != nullptr) return reader.CheckZeroBytes(block.size());
    text_.SetEnd(CopyBytes(out, from, end));
    return S_OK;
  }

  WytGuiBase::AnsiStr TakeValue() { return text_.Take(); }

 private:
  TextBuilder text_;
};

HRESULT Malformed(std::string_view what) {
  return ReportUnreadableInput(fmt::format("malformed multipart body: {}", what));
}

HRESULT NoClosingDelimiter() { return Malformed("no closing delimiter"); }

class MultipartParser {
 public:
  MultipartParser(RequestPairs& pairs, ReadBuffer& reader, std::string_view boundary,
                  UploadStore& uploads)
      : pairs_(pairs),
        reader_(reader),
        delimiter_("--" + std::string(boundary)),
        marker_("\r\n" + delimiter_),
        uploads_(uploads) {}

  HRESULT Run() {
    bool closed = false;
    HRESULT result = SkipPreamble(closed);
    for (int part = 1; SUCCEEDED(result) && !closed; ++part) result = ReadPart(part, closed);
    return result;
  }

 private:
  // Reads up to the first delimiter line.
  HRESULT SkipPreamble(bool& closed) {
    for (;;) {
      const HRESULT read = ReadLine();
      if (read == S_FALSE) return Malformed("no delimiter line of the declared boundary");
      if (FAILED(read)) return read;
      if (line_.starts_with(delimiter_)) return DelimiterLineEnds(delimiter_.size(), closed);
    }
  }

  // What follows the boundary in line_ from `from` on: "--" closes the body,
  // blanks (transport padding) begin a part.
  HRESULT DelimiterLineEnds(std::size_t from, bool& closed) {
    const std::string_view rest = std::string_view(line_).substr(from);
    closed = rest.starts_with("--");
    if (closed || rest.find_first_not_of(" \t") == std::string_view::npos) return S_OK;
    return Malformed(fmt::format("text after the boundary at byte {}", line_start_ + from));
  }

  // One part, up to and with the delimiter line that ends it.
  HRESULT ReadPart(int part, bool& closed) {
    PartDisposition disposition;
    HRESULT result = ReadHeaders(part, disposition);
    if (SUCCEEDED(result)) {
      result = disposition.file_name.empty() ? ReadValue(disposition) : StoreFile(disposition);
    }
    if (SUCCEEDED(result)) result = ReadLine();
    if (result == S_FALSE) return NoClosingDelimiter();
    return FAILED(result) ? result : DelimiterLineEnds(0, closed);
  }

  HRESULT ReadHeaders(int part, PartDisposition& disposition) {
    std::vector<std::string> lines;
    for (;;) {
      const HRESULT read = ReadLine();
      if (read == S_FALSE) return NoClosingDelimiter();
      if (FAILED(read)) return read;
      if (line_.empty()) break;
      if (line_.starts_with(delimiter_)) {
        return Malformed(fmt::format("part {}: no empty line after the headers", part));
      }
      lines.push_back(std::move(line_));
    }
    std::string error;
    if (ParsePartHeaders(lines, disposition, error)) return S_OK;
    return Malformed(fmt::format("part {}: {}", part, error));
  }

  HRESULT ReadValue(const PartDisposition& disposition) {
    ValueSink value;
    const HRESULT result = ReadContent(value);
    if (SUCCEEDED(result) && !disposition.name.empty()) {
      pairs_.Append(WytGuiBase::AnsiStr(disposition.name), value.TakeValue());
    }
    return result;
  }

  HRESULT StoreFile(const PartDisposition& disposition) {
    HRESULT result = uploads_.Begin(disposition.file_name);
    if (SUCCEEDED(result)) {
      FileSink file(uploads_);
      result = ReadContent(file);
    }
    std::string path;
    if (SUCCEEDED(result)) result = uploads_.Finish(path);
    if (SUCCEEDED(result) && !disposition.name.empty()) {
      pairs_.Append(WytGuiBase::AnsiStr(disposition.name), WytGuiBase::AnsiStr(path), true);
    }
    return result;
  }

  // The part's content up to the delimiter that ends it, which is consumed;
  // the rest of the delimiter line stays.
  template <class Sink>
  HRESULT ReadContent(Sink& sink) {
    // A part without content: the CR LF of the empty line that ended the
    // headers begins the delimiter.
    HRESULT result = reader_.Ensure(delimiter_.size());
    if (SUCCEEDED(result) && reader_.Window().starts_with(delimiter_)) {
      reader_.Consume(delimiter_.size());
      return S_OK;
    }
    if (SUCCEEDED(result)) result = ScanToMarker(reader_, marker_, sink);
    if (result == S_FALSE) return NoClosingDelimiter();
    if (SUCCEEDED(result)) reader_.Consume(marker_.size());
    return result;
  }

  HRESULT ReadLine() {
    line_start_ = reader_.GetOffset();
    return reader_.ReadLine(line_);
  }

  RequestPairs& pairs_;
  ReadBuffer& reader_;
  const std::string delimiter_;
  const std::string marker_;  // CR LF and the delimiter: the end of a part's content
  UploadStore& uploads_;
  std::string line_;
  std::uint64_t line_start_ = 0;
};

}  // namespace

HRESULT ParseMultipartFormData(RequestPairs& pairs, ReadBuffer& reader, std::string_view boundary,
                               UploadStore& uploads) {
  return MultipartParser(pairs, reader, boundary, uploads).Run();
}
