// A view step's page over real HTTP: ovthost serves the demo with the test
// registry, so the engine writes the page of the counter's view through the
// recording controls, whose page control answers the calls it got as one
// JSON document with the page's state parts.
#include "counterpage.h"
#include "generation/testing/recordingregistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The demo's sheet: one view step whose page shows a document's title and
// description, each through its own control.
constexpr const char* kSheet = "JUX.1.2000.1.141";

class ViewPageE2ETest : public CounterHostTest {
 protected:
  // ovthost again, the recording controls with `knobs` (recordingcontrols.h).
  void StartRecordingHost(const std::string& knobs) {
    host_.reset();
    StartHost({}, {{kRecordingKnobsVariable, knobs}});
  }

  // Request 1 of the demo's sheet, whose view shows two items.
  FetchReply StartSheet() {
    const std::string query = std::string("xhr=1&ax=") + kSheet;
    return Keep(Patiently([&] { return Fetch(url_ + "?" + query, {}); }), query);
  }
};

TEST_F(ViewPageE2ETest, TheViewsPageIsOneDocumentFromEnterDocumentToLeaveDocument) {
  const FetchReply reply = Start();
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_NE(reply.headers.find("Content-Type: application/json"), std::string::npos)
      << reply.headers;
  EXPECT_EQ(JsonComplaint(), "");
  const std::vector<std::string> operations = RecordedOperations(reply);
  ASSERT_GE(operations.size(), 2u) << reply.body;
  EXPECT_EQ(operations.front(), "EnterDocument");
  EXPECT_EQ(operations.back(), "LeaveDocument");
  EXPECT_EQ(std::count(operations.begin(), operations.end(), "EnterDocument"), 1);
  EXPECT_EQ(std::count(operations.begin(), operations.end(), "LeaveDocument"), 1);
  // The state parts that the engine handed to LeaveDocument are on the page.
  const std::optional<StateParts> parts = StatePartsOf(reply);
  ASSERT_TRUE(parts) << reply.body;
  EXPECT_FALSE((*parts)[0].empty());
}

TEST_F(ViewPageE2ETest, TheCounterRunsToItsEndThroughTheRecordingControls) {
  EXPECT_EQ(RunToTheEnd(), kCounterRounds);
  EXPECT_TRUE(RestoreEvents().empty());
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(ViewPageE2ETest, AFailedControlCallAnswersNoByteOfThePage) {
  const char* const knobs[] = {
      "write;fail RIDUZI.XMLPage EnterDocument 0x80004005",
      "write;fail RIDUZI.XMLPage LeaveDocument 0x80004005",
  };
  for (const char* knob : knobs) {
    SCOPED_TRACE(knob);
    StartRecordingHost(knob);
    const FetchReply reply = Start();
    EXPECT_TRUE(IsErrorAnswer(reply)) << reply.body;
    EXPECT_FALSE(StatePartsOf(reply)) << reply.body;
  }
}

TEST_F(ViewPageE2ETest, AViewWhoseItemControlFailsLeavesTheValueOutOfAWholePage) {
  const std::vector<std::string> written = RecordedOperations(StartSheet());
  EXPECT_EQ(std::count(written.begin(), written.end(), "ViewValue"), 2)
      << ::testing::PrintToString(written);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), "LeaveDocument");

  // The value's control failing is traced; the page goes on without it.
  StartRecordingHost("write;fail RIDUZI.XMLBase ViewValue 0x80004005");
  const FetchReply reply = StartSheet();
  EXPECT_FALSE(IsErrorAnswer(reply)) << reply.body;
  EXPECT_TRUE(StatePartsOf(reply)) << reply.body;
  const std::vector<std::string> failed = RecordedOperations(reply);
  EXPECT_EQ(std::count(failed.begin(), failed.end(), "ViewValue"), 2)
      << ::testing::PrintToString(failed);
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(ViewPageE2ETest, AViewWhoseWriterCallFailsAnswersNoByteOfThePage) {
  StartRecordingHost("write;fail RIDUZI.XMLFlatView ListEnter 0x80004005");
  const FetchReply reply = StartSheet();
  EXPECT_TRUE(IsErrorAnswer(reply)) << reply.body;
  EXPECT_FALSE(StatePartsOf(reply)) << reply.body;
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
