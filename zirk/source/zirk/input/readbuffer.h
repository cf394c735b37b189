// ReadBuffer: the one reader of request text that is not a header. It is a
// window over the request body stream, refilled 128 KiB at a time and
// held to the configured maximum body size, or over a text already in
// memory, which is its only window: the query string, or a body whose
// stream lends it in place (IBodyView) within the maximum size.
//
// Bytes are taken from the window (Window, Consume); Fill refills it once it
// is used up. The readers of pairs, lines and multipart parts stand on this.
// Everything is bytes: no character set is assumed or converted.
#pragma once

#include "com/comptr.h"
#include "com/stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Sets the kernel error of a body larger than the configured maximum
// (JuxId_ErrAnswerTooLarge) for the limit (bytes) and answers its code.
[[nodiscard]] HRESULT RaiseBodyTooLarge(std::int64_t limit);

class ReadBuffer {
 public:
  static constexpr std::size_t kWindowSize = 128 * 1024;

  // A reader over a body stream (null: an empty body). `limit` is the
  // maximum body size in bytes; 0 or less means none. A body lent in place
  // is read from where it lies; the stream is kept for as long.
  ReadBuffer(ISequentialStream* stream, std::int64_t limit);
  // A reader over `text`, which must outlive it.
  explicit ReadBuffer(std::string_view text);

  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  // Refills a used-up window: 0 when bytes are available, 1 at the end of the
  // input, or a failure: the stream's own, or the kernel error
  // JuxId_ErrAnswerTooLarge once more bytes came than the limit allows (a
  // body of exactly the limit passes).
  [[nodiscard]] HRESULT Fill();
  // Makes at least `count` bytes (at most kWindowSize) available when the
  // input still holds them, keeping the unread ones; 0, or a failure as Fill.
  // Fewer bytes are available afterwards only at the end of the input.
  [[nodiscard]] HRESULT Ensure(std::size_t count);

  // The next line, without its line end: 0 when one was read (possibly
  // empty), 1 at the end of the input when no byte was left, or a failure.
  // Only CR LF ends a line; a lone CR or LF stays in it. A zero byte fails
  // with "zero byte at byte <offset>" (inputerror.h).
  [[nodiscard]] HRESULT ReadLine(std::string& line);

  // The next byte, refilling the window as needed: 0, 1 at the end of the
  // input, or a failure as Fill.
  [[nodiscard]] HRESULT TakeByte(char& byte);

  // Fails as ReadLine does on a zero byte among the first `count` bytes of
  // the window; 0 when there is none.
  [[nodiscard]] HRESULT CheckZeroBytes(std::size_t count);

  // The unread bytes of the window.
  std::string_view Window() const { return {position_, available_}; }
  void Consume(std::size_t count) {
    position_ += count;
    available_ -= count;
  }

  // Bytes the input delivered so far.
  std::uint64_t GetTotal() const { return total_; }
  // Where the window's first unread byte stands in the input, from 0.
  std::uint64_t GetOffset() const { return total_ - available_; }

 private:
  // Takes the body in place when the stream lends it within the limit.
  bool TakeView();
  // Reads from the stream into the window's free space behind the unread
  // bytes; 0, 1 at the end or a failure.
  [[nodiscard]] HRESULT ReadMore();
  // Appends one line's bytes of the window up to a CR LF (consumed, true)
  // or the whole window (false). `pendingCr` carries a CR that ended the
  // previous window. Fails on a zero byte.
  [[nodiscard]] HRESULT TakeLinePart(std::string& line, bool& pending_cr, bool& complete);
  [[nodiscard]] HRESULT ReportZeroAt(const char* zero);

  ComPtr<ISequentialStream> stream_;
  std::unique_ptr<char[]> buffer_;
  const char* position_ = nullptr;
  std::size_t available_ = 0;
  std::uint64_t total_ = 0;
  std::int64_t limit_ = 0;
};
