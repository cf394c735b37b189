/*
 * Traces into a real file in the test's directory and compares the lines read back. The choice of
 * output is made once and then kept, so each test sets OVT_TRACE before its first trace call.
 */
#include "wytgui/trace.h"

#include "win/thread.h"
#include "wytgui/testing/tempenvtest.h"

#include <fstream>
#include <regex>

namespace {

using namespace WytGuiTrace;

class TraceTest : public TempEnvTest {
 protected:
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::ifstream in(TracePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string TracePath() const { return (Dir() / "trace.log").string(); }
};

TEST_F(TraceTest, LineCarriesTimeThreadSourceLineAndIndent) {
  SetSetting("OVT_TRACE", TracePath());
  ASSERT_TRUE(IsTraceEnabled());
  TraceStr(0x1000, 4, "engcache", 120, "table %s: %d of %u, %ld %lld %04ld", "views", -3, 50u, 7L,
           1LL << 40, 42L);
  TraceIncrementIndent();
  TraceMsg(0x1000, 2, "ovtzirk", "pointer %p", static_cast<void*>(nullptr));
  TraceDecrementIndent();
  // One decrement more than there were increments: the indent stops at zero, so the third line
  // starts without spaces.
  TraceDecrementIndent();
  // The space after \x01 ends the hex escape; without it the "e" of "end" would be read as another
  // hex digit.
  TraceMsg(0x1000, 1, "ovtzirk", "line\nbreak\r\x01 end");

  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  std::string id = std::to_string(GetCurrentThreadId());
  std::string stamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )";
  EXPECT_TRUE(std::regex_match(
      lines[0],
      std::regex(stamp + id + R"( engcache:120 L4 table views: -3 of 50, 7 1099511627776 0042)")))
      << lines[0];
  // Three spaces follow L2: the separator and two for one step of indent.
  EXPECT_TRUE(
      std::regex_match(lines[1], std::regex(stamp + id + R"( ovtzirk L2   pointer \(nil\))")))
      << lines[1];
  EXPECT_TRUE(lines[2].ends_with(" ovtzirk L1 line\\nbreak\\r\\x01 end")) << lines[2];
}

TEST_F(TraceTest, OffWhenUnsetAndReadAgainAfterReset) {
  SetSetting("OVT_TRACE", std::nullopt);
  EXPECT_FALSE(IsTraceEnabled());
  TraceMsg(0x1000, 1, "test", "dropped");
  ::setenv("OVT_TRACE", TracePath().c_str(), 1);
  // The variable is set by now, but the state was already resolved to off and stays so until the
  // reset below.
  EXPECT_FALSE(IsTraceEnabled());

  WytGuiBase::ResetEnvForTesting();
  ResetTraceForTesting();
  TraceMsg(0x1000, 1, "test", "kept");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("test L1 kept"));
}

}  // namespace
