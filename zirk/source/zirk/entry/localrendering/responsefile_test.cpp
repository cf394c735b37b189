#include "entry/localrendering/responsefile.h"

#include "h/testdata/telemetryjournal.h"
#include "language/testing/jsetest.h"
#include "win/system.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using WytGuiBase::File;

class ResponseFileTest : public TempEnvTest {
 protected:
  File Path(const char* name) const { return File((Dir() / name).string()); }
  static std::string Read(const File& file) {
    std::ifstream in(file.GetPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TelemetryJournal journal_;
};

TEST_F(ResponseFileTest, AppendsGrowTheFileInOrder) {
  const File file = Path("page.htm");
  ResponseFile response;
  ASSERT_TRUE(response.Open(file));
  EXPECT_TRUE(response.Append("<p>", 3));
  EXPECT_TRUE(response.Append("", 0));
  const std::string large(100000, 'x');
  EXPECT_TRUE(response.Append(large.data(), large.size()));
  EXPECT_TRUE(response.Append("</p>", 4));
  ASSERT_TRUE(response.Close());
  EXPECT_EQ(Read(file), "<p>" + large + "</p>");
}

TEST_F(ResponseFileTest, AnAppendPastTheLargestPositionIsInvalidData) {
  const File file = Path("page.htm");
  ResponseFile response;
  ASSERT_TRUE(response.Open(file));
  ASSERT_TRUE(response.Append("a", 1));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(response.Append("b", std::numeric_limits<std::size_t>::max()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_TRUE(response.Append("c", 1)) << "the position did not move";
  ASSERT_TRUE(response.Close());
  EXPECT_EQ(Read(file), "ac");
}

TEST_F(ResponseFileTest, WritingReportsAFileThatCannotBeOpened) {
  EXPECT_EQ(WriteResponseFile(Path("page.htm"), WytGuiBase::AnsiStr("<p>x</p>")), S_OK);
  EXPECT_EQ(Read(Path("page.htm")), "<p>x</p>");

  const File missing = Path("none/page.htm");
  EXPECT_TRUE(FAILED(WriteResponseFile(missing, WytGuiBase::AnsiStr("<p>x</p>"))));
  EXPECT_EQ(LastError(journal_), "cannot open response file: file " + missing.GetPath() +
                                     ", error " + SystemErrorText(ERROR_FILE_NOT_FOUND));
}

}  // namespace
