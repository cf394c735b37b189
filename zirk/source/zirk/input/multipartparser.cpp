#include "input/multipartparser.h"

#include "input/headerparameters.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "win/system.h"
#include "wytgui/ansistr.h"
#include "wytgui/debugabort.h"
#include "wytgui/escape.h"
#include "wytgui/file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view kFormDataDisposition = "Content-Disposition: form-data";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::size_t FindMarker(std::string_view window, std::string_view marker) {
  const void* found = memmem(window.data(), window.size(), marker.data(), marker.size());
  return found != nullptr ? static_cast<const char*>(found) - window.data()
                          : std::string_view::npos;
}

// Hands the bytes before `marker` (CR LF and a delimiter) to `sink` in
// blocks as large as the window allows, each ending before any CR that
// could begin a CR LF pair, and the rest of an input without the marker
// to sink.TakeLast. 0 with the window at the marker, 1 at the end of the
// input, or a failure. The sink takes the bytes where they lie.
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
    if (window.size() < kept + 2) {
      result = sink.TakeLast(reader, window);
      reader.Consume(window.size());
      return FAILED(result) ? result : S_FALSE;
    }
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
  explicit FileSink(WytGuiBase::WriteStream& file) : file_(file) {}

  HRESULT Take(ReadBuffer&, std::string_view block) {
    return file_.Write(block) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
  }
  HRESULT TakeLast(ReadBuffer& reader, std::string_view rest) { return Take(reader, rest); }

 private:
  WytGuiBase::WriteStream& file_;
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
const char* FindCrOrZero(const char* from, const char* lastCr) {
  const auto* cr = static_cast<const char*>(std::memchr(from, '\r', lastCr + 1 - from));
  const auto* zero = static_cast<const char*>(std::memchr(from, '\0', cr - from));
  return zero != nullptr ? zero : cr;
}

// A value's lines: CR LF becomes LF, a final CR LF before the end of the
// input is dropped, a lone CR or LF stays; a zero byte fails the value as it
// fails a line.
class ValueSink {
 public:
  HRESULT Take(ReadBuffer& reader, std::string_view block) {
    if (block.empty()) return S_OK;
    if (!text_.Reserve(block.size())) return E_OUTOFMEMORY;
    const char* from = block.data();
    const char* const end = from + block.size();
    char* out = text_.GetEnd();
    // Up to the block's last CR, one scan stops at each CR and zero byte.
    const auto* lastCr = static_cast<const char*>(memrchr(from, '\r', block.size()));
    while (lastCr != nullptr && from <= lastCr) {
      const char* stop = FindCrOrZero(from, lastCr);
      if (*stop == '\0') return reader.CheckZeroBytes(block.size());
      out = CopyBytes(out, from, stop);
      const bool lineEnd = stop + 1 < end && stop[1] == '\n';
      *out++ = lineEnd ? '\n' : '\r';
      from = stop + (lineEnd ? 2 : 1);
    }
    if (std::memchr(from, '\0', end - from) != nullptr) return reader.CheckZeroBytes(block.size());
    text_.SetEnd(CopyBytes(out, from, end));
    return S_OK;
  }
  HRESULT TakeLast(ReadBuffer& reader, std::string_view rest) {
    if (rest.ends_with("\r\n")) rest.remove_suffix(2);
    return Take(reader, rest);
  }

  WytGuiBase::AnsiStr TakeValue() { return text_.Take(); }

 private:
  TextBuilder text_;
};

HRESULT BoundaryMissing() {
  return ReportEngineErrorText("form format error: eof boundary not found");
}

class MultipartParser {
 public:
  MultipartParser(RequestPairs& pairs, ReadBuffer& reader, std::string_view boundary,
                  UploadDirectories& uploads, const UploadCheck& check)
      : pairs_(pairs),
        reader_(reader),
        delimiter_("--" + std::string(boundary)),
        close_(delimiter_ + "--"),
        uploads_(uploads),
        check_(check) {}

  HRESULT Run() {
    for (;;) {
      const HRESULT read = reader_.ReadLine(line_);
      if (read != S_OK) return read;
      if (StartsWith(line_, close_)) return S_OK;
      if (StartsWith(line_, delimiter_)) {
        StartPart();
      } else if (!inHeaders_) {
        // The preamble.
      } else if (!line_.empty()) {
        ReadHeader();
      } else if (!fileName_.empty()) {
        const HRESULT stored = StoreFile();
        if (FAILED(stored)) return stored;
        StartPart();
      } else if (!fieldName_.empty()) {
        const HRESULT read = ReadValue();
        if (read != S_OK) return read;
      }
    }
  }

 private:
  void StartPart() {
    inHeaders_ = true;
    fieldName_.clear();
    fileName_.clear();
  }

  void ReadHeader() {
    const HeaderParameters header = ParseHeaderParameters(line_);
    if (WytGuiBase::AnsiStr::Compare(header.mainValue, kFormDataDisposition, true) != 0) return;
    fieldName_ = WytGuiBase::SimpleUnQuote(header.Find("name"));
    fileName_ = WytGuiBase::SimpleUnQuote(header.Find("filename"));
  }

  // The lines of a value up to the line that starts with a delimiter, which
  // stays for Run: 0, 1 when the input ended first (the pair still counts),
  // or a failure.
  HRESULT ReadValue() {
    ValueSink value;
    HRESULT result = ScanToMarker(reader_, "\r\n" + delimiter_, value);
    if (FAILED(result)) return result;
    if (result == S_OK) reader_.Consume(2);
    pairs_.Append(WytGuiBase::AnsiStr(fieldName_), value.TakeValue());
    return result;
  }

  HRESULT StoreFile() {
    std::string directory;
    const HRESULT created = uploads_.Create(directory);
    if (FAILED(created)) return created;
    const std::string name = StoredFileName(fileName_);
    const WytGuiBase::File file(directory + "/" + name);
    WytGuiBase::WriteStream stream;
    if (!stream.Open(file)) return FileError(JuxId_ErrFileNotCreated, file);
    // Checked before a byte is stored, and again with the size it reached,
    // so that a size limit of the import holds for a streamed file too.
    HRESULT result = check_(0, name);
    if (SUCCEEDED(result)) result = CopyUploadedFile(reader_, stream, delimiter_);
    if (FAILED(result)) return result;
    if (!stream.Close()) return FileError(JuxId_ErrFileNotClosed, file);
    result = check_(static_cast<std::uint64_t>(file.GetSize()), name);
    if (FAILED(result)) return result;
    if (!fieldName_.empty()) {
      pairs_.Append(WytGuiBase::AnsiStr(fieldName_), WytGuiBase::AnsiStr(file.GetPath()), true);
    }
    return S_OK;
  }

  static HRESULT FileError(JuxLib::ObjectId error, const WytGuiBase::File& file) {
    return JuxLib::RaiseKernelError(error, {file.GetPath(), WytGuiBase::GetErrorMessage()});
  }

  RequestPairs& pairs_;
  ReadBuffer& reader_;
  const std::string delimiter_;
  const std::string close_;
  UploadDirectories& uploads_;
  const UploadCheck& check_;
  std::string line_;
  bool inHeaders_ = false;
  std::string fieldName_;
  std::string fileName_;
};

}  // namespace

HRESULT ParseMultipartFormData(RequestPairs& pairs, ReadBuffer& reader, std::string_view boundary,
                               UploadDirectories& uploads, const UploadCheck& check) {
  return MultipartParser(pairs, reader, boundary, uploads, check).Run();
}

HRESULT CopyUploadedFile(ReadBuffer& reader, WytGuiBase::WriteStream& file,
                         std::string_view delimiter) {
  const std::string marker = "\r\n" + std::string(delimiter);
  FileSink sink(file);
  const HRESULT result = ScanToMarker(reader, marker, sink);
  if (result == S_FALSE) return BoundaryMissing();
  if (SUCCEEDED(result)) reader.Consume(marker.size());
  return result;
}

std::string StoredFileName(std::string_view fileName) {
  std::string_view base = fileName.substr(fileName.find_last_of('\\') + 1);
  base = base.substr(base.find_last_of('/') + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return WytGuiBase::File::MakeTail(base, {});
  return WytGuiBase::File::MakeTail(base.substr(0, dot), base.substr(dot + 1));
}
