#include "input/readbuffer.h"

#include "h/juxrefs.h"
#include "host/bodystream.h"
#include "input/testing/inputtest.h"
#include "juxlib/kernelerror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
  std::string input;
  std::vector<std::string> lines;  // then the end of the input
};

// Reads every line, asserting that the reader ends cleanly.
std::vector<std::string> ReadAllLines(ReadBuffer& reader) {
  std::vector<std::string> lines;
  std::string line;
  HRESULT result;
  while ((result = reader.ReadLine(line)) == S_OK) lines.push_back(line);
  EXPECT_EQ(result, S_FALSE);
  EXPECT_TRUE(line.empty());
  return lines;
}

// Every case read from memory and from bodies that arrive in pieces, so
// that each CR, LF and CR LF also falls on a window boundary.
TEST_F(InputTest, OnlyCrLfEndsALine) {
  const std::vector<LineCase> cases = {{"abc\r\n", {"abc"}},   {"abc\ndef\r\n", {"abc\ndef"}},
                                       {"abc", {"abc"}},       {"a\rb\r\n", {"a\rb"}},
                                       {"\r\n\r\n", {"", ""}}, {"a\r\r\nb", {"a\r", "b"}},
                                       {"a\r", {"a\r"}},       {"", {}},
                                       {"\n\r", {"\n\r"}}};
  for (const LineCase& c : cases) {
    ReadBuffer memory(c.input);
    EXPECT_EQ(ReadAllLines(memory), c.lines) << "from memory: " << c.input;
    for (std::size_t chunk : {1, 2, 3, 7}) {
      ReadBuffer body(ChunkedStream::Create(c.input, chunk).Get(), 0);
      EXPECT_EQ(ReadAllLines(body), c.lines) << "chunks of " << chunk << ": " << c.input;
    }
  }
}

TEST_F(InputTest, ALineLongerThanTheWindowArrivesWhole) {
  const std::string long_line(3 * ReadBuffer::kWindowSize + 5, 'x');
  ReadBuffer reader(ChunkedStream::Create(long_line + "\r\nend", 50000).Get(), 0);
  EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{long_line, "end"}));
}

// The failure says where the zero byte stands in the input, not what
// surrounds it.
TEST_F(InputTest, AZeroByteFailsTheLineNamingItsOffset) {
  const std::string input = "first\r\n" + std::string("ab\0", 3) + "secret\r\n";
  auto expect_failure = [this](ReadBuffer& reader, const std::string& how) {
    std::string line;
    EXPECT_EQ(reader.ReadLine(line), S_OK) << how;
    EXPECT_TRUE(FAILED(reader.ReadLine(line))) << how;
    EXPECT_EQ(LastEngineError(), "zero byte at byte 9") << how;
  };
  ReadBuffer memory(input);
  expect_failure(memory, "from memory");
  for (std::size_t chunk : {1, 4}) {
    ReadBuffer body(ChunkedStream::Create(input, chunk).Get(), 0);
    expect_failure(body, "chunks of " + std::to_string(chunk));
  }
}

TEST_F(InputTest, TheLimitAcceptsExactlyItsSizeAndRefusesOneByteMore) {
  const std::string body(1000, 'a');
  for (const auto& [limit, passes] : {std::pair{1000, true}, std::pair{999, false}}) {
    ReadBuffer reader(ChunkedStream::Create(body, 300).Get(), limit);
    HRESULT result;
    while ((result = reader.Fill()) == S_OK) reader.Consume(reader.Window().size());
    if (passes) {
      EXPECT_EQ(result, S_FALSE);
    } else {
      EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrAnswerTooLarge);
      EXPECT_EQ(result, JuxLib::GetKernelError().code);
    }
  }
}

TEST_F(InputTest, ABodyLentInPlaceIsReadWhereItLiesWithinTheLimit) {
  const auto body = std::make_shared<const std::string>("skipped\r\nline\r\nlast");
  const ComPtr<ISequentialStream> stream = BodyStream::Create(body);
  char skipped[9];
  ASSERT_EQ(stream->Read(skipped, sizeof skipped, nullptr), S_OK);

  ReadBuffer reader(stream.Get(), static_cast<std::int64_t>(body->size()));
  EXPECT_EQ(reader.Window().data(), body->data() + sizeof skipped) << "the unread rest, in place";
  EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{"line", "last"}));

  ReadBuffer too_large(BodyStream::Create(body).Get(), 10);
  EXPECT_EQ(too_large.Fill(), JuxLib::GetKernelError().code);
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrAnswerTooLarge);
}

TEST_F(InputTest, AStreamFailureIsPassedOn) {
  ReadBuffer reader(ChunkedStream::Create("abc\r\ndef", 2, 4).Get(), 0);
  std::string line;
  EXPECT_EQ(reader.ReadLine(line), ChunkedStream::kReadFailure);
}

TEST_F(InputTest, EnsureKeepsTheUnreadBytesAndAddsTheNext) {
  ReadBuffer reader(ChunkedStream::Create("0123456789", 4).Get(), 0);
  ASSERT_EQ(reader.Fill(), S_OK);
  reader.Consume(3);
  ASSERT_EQ(reader.Ensure(6), S_OK);
  EXPECT_GE(reader.Window().size(), 6u);
  EXPECT_EQ(reader.Window().substr(0, 6), "345678");
  ASSERT_EQ(reader.Ensure(100), S_OK);
  EXPECT_EQ(reader.Window(), "3456789") << "fewer only at the end";
}

// A body that claims a full window per read without delivering new bytes:
// gigabytes of body without the memory.
class EndlessStream : public ComObjectRoot, public ISequentialStream {
 public:
  using Interfaces = ComInterfaces<ISequentialStream>;
  HRESULT Read(void*, ULONG size, ULONG* read) override {
    *read = size;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
};

TEST_F(InputTest, TheByteCountDoesNotWrapAtFourGibibytes) {
  constexpr std::int64_t kLimit = (std::int64_t{1} << 32) + 10;
  ReadBuffer reader(ComObject<EndlessStream>::Create().Get(), kLimit);
  HRESULT result;
  while ((result = reader.Fill()) == S_OK) reader.Consume(reader.Window().size());
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrAnswerTooLarge);
  EXPECT_GT(reader.GetTotal(), static_cast<std::uint64_t>(kLimit));
}

}  // namespace
