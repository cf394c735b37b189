#include "input/readbuffer.h"

#include "h/juxrefs.h"
#include "host/bodyview.h"
#include "input/inputerror.h"
#include "juxlib/kernelerror.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace {

const char* FindByte(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

}  // namespace

HRESULT RaiseBodyTooLarge(std::int64_t limit) {
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "request body exceeds the limit of %lld bytes",
                        static_cast<long long>(limit));
  return JuxLib::RaiseKernelError(JuxId_ErrAnswerTooLarge, {fmt::format(" of {} bytes", limit)});
}

ReadBuffer::ReadBuffer(ISequentialStream* stream, std::int64_t limit)
    : stream_(stream), limit_(limit) {
  if (!stream_ || TakeView()) return;
  buffer_ = std::make_unique_for_overwrite<char[]>(kWindowSize);
  position_ = buffer_.get();
}

ReadBuffer::ReadBuffer(std::string_view text)
    : position_(text.data()), available_(text.size()), total_(text.size()) {}

bool ReadBuffer::TakeView() {
  ComPtr<IBodyView> view;
  const char* data = nullptr;
  std::size_t size = 0;
  if (FAILED(stream_.As(&view)) || FAILED(view->GetView(&data, &size))) return false;
  // A body over the limit is read through the window, which refuses it.
  if (limit_ > 0 && size > static_cast<std::uint64_t>(limit_)) return false;
  position_ = data;
  available_ = size;
  total_ = size;
  return true;
}

HRESULT ReadBuffer::Fill() {
  if (available_ > 0) return S_OK;
  if (!buffer_) return S_FALSE;
  position_ = buffer_.get();
  return ReadMore();
}

HRESULT ReadBuffer::Ensure(std::size_t count) {
  count = std::min(count, kWindowSize);
  while (available_ < count && buffer_) {
    if (position_ != buffer_.get()) {
      std::memmove(buffer_.get(), position_, available_);
      position_ = buffer_.get();
    }
    const HRESULT result = ReadMore();
    if (result != S_OK) return FAILED(result) ? result : S_OK;
  }
  return S_OK;
}

HRESULT ReadBuffer::ReadMore() {
  ULONG read = 0;
  if (HRESULT result = stream_->Read(buffer_.get() + available_,
                                     static_cast<ULONG>(kWindowSize - available_), &read);
      FAILED(result))
    return result;
  available_ += read;
  total_ += read;
  if (limit_ > 0 && total_ > static_cast<std::uint64_t>(limit_)) {
    available_ = 0;
    return RaiseBodyTooLarge(limit_);
  }
  return read == 0 ? S_FALSE : S_OK;
}

HRESULT ReadBuffer::TakeByte(char& byte) {
  const HRESULT filled = Fill();
  if (filled != S_OK) return filled;
  byte = *position_;
  Consume(1);
  return S_OK;
}

HRESULT ReadBuffer::ReadLine(std::string& line) {
  line.clear();
  bool pending_cr = false;
  for (;;) {
    if (available_ == 0) {
      const HRESULT filled = Fill();
      if (filled != S_OK) {
        if (pending_cr) line += '\r';
        if (FAILED(filled)) return filled;
        return line.empty() ? S_FALSE : S_OK;
      }
    }
    bool complete = false;
    const HRESULT result = TakeLinePart(line, pending_cr, complete);
    if (FAILED(result) || complete) return result;
  }
}

HRESULT ReadBuffer::TakeLinePart(std::string& line, bool& pending_cr, bool& complete) {
  const char* const end = position_ + available_;
  if (pending_cr) {
    pending_cr = false;
    if (*position_ == '\n') {
      Consume(1);
      complete = true;
      return S_OK;
    }
    line += '\r';
  }
  const char* const start = position_;
  for (const char* scan = start;;) {
    const char* cr = FindByte(scan, end, '\r');
    if (const char* zero = FindByte(scan, cr, '\0'); zero != cr) return ReportZeroAt(zero);
    if (cr == end || cr + 1 == end) {
      // A CR that ends the window waits for the next one.
      line.append(start, cr);
      pending_cr = cr != end;
      Consume(available_);
      return S_OK;
    }
    if (cr[1] == '\n') {
      line.append(start, cr);
      Consume(static_cast<std::size_t>(cr + 2 - start));
      complete = true;
      return S_OK;
    }
    scan = cr + 1;  // a lone CR belongs to the line
  }
}

HRESULT ReadBuffer::CheckZeroBytes(std::size_t count) {
  const char* const end = position_ + count;
  const char* const zero = FindByte(position_, end, '\0');
  return zero != end ? ReportZeroAt(zero) : S_OK;
}

HRESULT ReadBuffer::ReportZeroAt(const char* zero) {
  return ReportZeroByte(GetOffset() + static_cast<std::uint64_t>(zero - position_));
}
