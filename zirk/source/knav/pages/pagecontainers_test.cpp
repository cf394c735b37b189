// Control containers on a recording site: the state save, the abort switch
// and the hidden-frame answer around one container.
#include "h/juxrefs.h"
#include "pages/testdata/pagefixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValueArray;
using page_testing::kFrameHead;
using page_testing::kFrameTail;
using page_testing::PageFixture;
using page_testing::Texts;

// Each fixed state has a text of its own, s1 to s4, so an attribute filled from the wrong state
// shows up.
class PageContainersTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    for (int i = 0; i < 4; ++i) site->fixed_state[i] = "s" + std::to_string(i + 1);
  }
};

TEST_F(PageContainersTest, SaveAbortAndOverlayDecideTheContainersAttributes) {
  struct Case {
    std::int32_t save;
    std::int32_t abort;
    std::int32_t overlay;
    const char* json;
    bool aborted;
  };
  // The second row has abort without save: no state is written and the transaction keeps its
  // change, while overlay 0 still appears. The last row has both, which leaves states 3 and 4 off
  // and drops the change.
  const Case cases[] = {
      {0, 0, -1, R"({})", false},
      {0, 1, 0, R"({"p$overlaycnt":0})", false},
      {1, 0, 3,
       R"({"p$state1":"s1","p$state2":"s2","p$state3":"s3","p$state4":"s4","p$overlaycnt":3})",
       false},
      {1, 1, -1, R"({"p$state1":"s1","p$state2":"s2"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.save) + " " + std::to_string(c.abort));
    // The site is shared by all rows, so calls recorded for an earlier row must go first.
    site->fix_state_calls.clear();
    ASSERT_EQ(page->ControlContainerEnter("", "", nullptr, nullptr, nullptr), S_OK);
    // A change in the context's transaction, which the abort switch drops.
    JuxLib::CJuxTransaction transaction = page->GetTransaction();
    transaction.CreateObject(JuxLib::Store::Get().MakeObject(page_testing::kOrderClass));
    ASSERT_TRUE(transaction.IsModified());
    EXPECT_EQ(page->ControlContainerLeave(c.save, c.abort, c.overlay, nullptr, 0), S_OK);
    // Parsed values are compared, so the order of members in the answer does not matter.
    EXPECT_EQ(nlohmann::json::parse(TakeAnswer()), nlohmann::json::parse(c.json));
    // The vector checks two things at once: FixState runs once for a save and not at all
    // otherwise, and it receives the abort switch.
    EXPECT_EQ(site->fix_state_calls,
              c.save != 0 ? std::vector<bool>{c.abort != 0} : std::vector<bool>{});
    // The local transaction shows the abort made inside Leave, so it has to refer to the same
    // transaction as the page's own.
    EXPECT_EQ(transaction.IsModified(), !c.aborted);
  }
}

TEST_F(PageContainersTest, EventsScriptAndSoundGoOnTheContainer) {
  const CJuxValueArray names = Texts({"focus"});
  const CJuxValueArray arguments = Texts({"3_0_4"});
  ASSERT_EQ(page->ControlContainerEnter("run()", "close", &names, &arguments, nullptr), S_OK);
  ASSERT_EQ(page->ControlContainerLeave(0, 0, -1, nullptr, 7), S_OK);
  // The raw string needs the delimiter j because run() followed by a quote would end a plain one.
  // Without a focus list the event's enablefocus is 0.
  EXPECT_EQ(nlohmann::json::parse(TakeAnswer()),
            nlohmann::json::parse(R"j({"p$script":"run()","p$clientaction":"close","p$sound":7,
                "p$docQueuedEvent":[{"p$queuedevent":"focus","p$queuedevarg":"3_0_4",
                "p$enablefocus":0}]})j"));
}

TEST_F(PageContainersTest, AHiddenFrameEnclosesTheDataAlsoWhenTheSaveFails) {
  site->request_kind = 3;
  // An event name that would end the script element, or change how a browser reads it, if it
  // reached the frame as written.
  const CJuxValueArray names = Texts({"</script><!--<script>"});
  ASSERT_EQ(page->ControlContainerEnter("", "", &names, nullptr, nullptr), S_OK);
  ASSERT_EQ(page->ControlContainerLeave(1, 0, -1, nullptr, 0), S_OK);
  const std::string answer = TakeAnswer();
  ASSERT_TRUE(answer.starts_with(kFrameHead)) << answer;
  ASSERT_TRUE(answer.ends_with(kFrameTail)) << answer;
  const std::string data =
      answer.substr(kFrameHead.size(), answer.size() - kFrameHead.size() - kFrameTail.size());
  // No less-than sign may be left in the data, yet parsing must give the name back unchanged, so
  // the escape has to be one that JSON undoes.
  EXPECT_EQ(data.find('<'), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(data)["p$docQueuedEvent"][0]["p$queuedevent"],
            "</script><!--<script>");

  // The head is out before the save fails, so the answer is the bare frame and the failure is seen
  // in the return value.
  site->fix_state_result = E_FAIL;
  ASSERT_EQ(page->ControlContainerEnter("", "", nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(page->ControlContainerLeave(1, 0, -1, nullptr, 0), E_FAIL);
  EXPECT_EQ(TakeAnswer(), std::string(kFrameHead) + std::string(kFrameTail));
}

}  // namespace
