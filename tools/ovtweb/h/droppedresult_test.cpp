#include "h/droppedresult.h"

#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class DropResultTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
  }

  std::string Trace() const {
    std::stringstream lines;
    lines << std::ifstream(Dir() / "trace.log").rdbuf();
    return lines.str();
  }
};

TEST_F(DropResultTest, AFailureIsTracedAtTheCallersLine) {
  const int line = __LINE__ + 1;
  DropResult("closing the cache file", E_FAIL);
  const std::string trace = Trace();
  EXPECT_NE(trace.find("closing the cache file failed (0x80004005), dropped"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("droppedresult_test.cpp:" + std::to_string(line)), std::string::npos)
      << trace;
}

TEST_F(DropResultTest, SuccessesAndBlanksLeaveNoLine) {
  DropResult("reading the cache", S_OK);
  DropResult("looking for the cache", S_FALSE);
  DropResult("converting a blank value", OLE_E_BLANK);
  EXPECT_EQ(Trace(), "");
}

}  // namespace
