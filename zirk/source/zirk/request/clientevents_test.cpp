/*
 * Checks the event queue, the JSON text of client events and the tests for skipping a refresh.
 * Each test first calls Post, which builds a host with a form body, attaches a control to it and
 * binds app_ to that control. Calls then go through app_ or straight to control_, and since both
 * reach the same control, a switch set through one is seen through the other.
 */
#include "com/comobject.h"
#include "h/juxvaluearray.h"
#include "juxlib/testing/texts.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "request/testing/postedform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxValue;

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

// Builds an index path as a value list of integers; no entries give the empty path.
CJuxValue Path(std::initializer_list<std::int64_t> entries) {
  JuxLib::CJuxValueArray path;
  for (const std::int64_t entry : entries) path.Append(JuxLib::CJuxInteger::FromInt64(entry));
  return path;
}

class ClientEventsTest : public ::testing::Test {
 protected:
  // A request that posted `body` (URL-encoded form fields).
  void Post(const std::string& body) {
    // Each Post replaces host and control, so no queue, switch or commit mark carries over from an
    // earlier one in the same test.
    host_ = PostedForm(body);
    control_ = ComObject<CZIRKControl>::Create();
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(app_.Attach(control_->AsUnknown()), S_OK);
  }

  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  APPControl app_;
};

TEST_F(ClientEventsTest, AnEventNameIsQueuedOnceUnlessDuplicatesAreAllowed) {
  Post("");
  EXPECT_EQ(app_.QueueEvent(Text("save"), Text("1"), true, false), S_OK);
  EXPECT_EQ(app_.QueueEvent(Text("focus"), Text("f"), false, false), S_OK);
  // The second "save" replaces the value at index 0 and adds no entry; its false flag is dropped,
  // which the flag check below relies on.
  EXPECT_EQ(app_.QueueEvent(Text("save"), Text("2"), false, false), S_OK);
  EXPECT_EQ(app_.QueueEvent(Text(""), Text("x"), false, true), S_OK) << "nothing queued";
  CJuxValue names, values, flags;
  ASSERT_EQ(app_.GetQueuedEvents(&names, &values, &flags), S_OK);
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"save", "focus"}));
  EXPECT_EQ(Texts(values), (std::vector<std::string>{"2", "f"}));
  EXPECT_TRUE(JuxLib::GetListElement(flags, 0).ToBoolean()) << "the first flag stays";

  // With duplicates allowed the search is skipped, so "save" is appended as a third entry and the
  // first keeps its value 2.
  EXPECT_EQ(app_.QueueEvent(Text("save"), Text("3"), false, true), S_OK);
  ASSERT_EQ(app_.GetQueuedEvents(&names, &values, &flags), S_OK);
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"save", "focus", "save"}));
  EXPECT_EQ(Texts(values), (std::vector<std::string>{"2", "f", "3"}));
  EXPECT_EQ(flags.GetValueCount(), 3u);

  // Never attached, so both calls must report E_POINTER.
  APPControl unbound;
  EXPECT_EQ(unbound.QueueEvent(Text("save"), Text("1"), false, false), E_POINTER);
  EXPECT_EQ(unbound.SetRequestKind(CZIRKControl::kXhrRequest), E_POINTER);
  EXPECT_EQ(app_.SetRequestKind(CZIRKControl::kXhrRequest), S_OK);
  EXPECT_EQ(control_->GetResponseKind(), CZIRKControl::kXhrRequest);
}

TEST_F(ClientEventsTest, ClientEventTextsMakeOneJsonArray) {
  Post("");
  control_->AppendClientEventText("a");
  EXPECT_EQ(app_.TakeQueuedEvents().View(), "[a]");
  // Taking the text above also emptied it, so this item starts a new array instead of following
  // "a".
  control_->AppendClientEventText("{\"x\":1}");
  control_->AppendClientEventText("b");
  EXPECT_EQ(app_.TakeQueuedEvents().View(), "[{\"x\":1},b]");
}

TEST_F(ClientEventsTest, APageMayStayOnlyForTheSamePathWithoutCommits) {
  struct Case {
    const char* name;
    const char* body;
    bool script;
    bool action;
  };
  // The path is {3, 0, 12} throughout, which joins to "3_0_12". Only the action test looks at p1,
  // hence the row where the two answers differ.
  const Case cases[] = {
      {"same path, command 5001", "s1=3_0_12&p1=5001", true, true},
      {"same path, command 5002", "s1=3_0_12&p1=5002", true, true},
      {"same path, another command", "s1=3_0_12&p1=5003", true, false},
      {"another path", "s1=3_0&p1=5001", false, false},
      {"no path", "p1=5001", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post(c.body);
    // Asked before the switches are set: even a matching path must not skip the refresh by
    // default.
    EXPECT_FALSE(control_->CanSkipScriptRefresh(Path({3, 0, 12}))) << "no switch set";
    app_.MarkScriptWithoutRefresh();
    app_.MarkActionWithoutRefresh();
    EXPECT_EQ(control_->CanSkipScriptRefresh(Path({3, 0, 12})), c.script);
    EXPECT_EQ(control_->CanSkipActionRefresh(Path({3, 0, 12})), c.action);
  }
  Post("s1=&p1=5001");
  app_.MarkScriptWithoutRefresh();
  EXPECT_TRUE(control_->CanSkipScriptRefresh(Path({}))) << "the empty path";
  control_->MarkCommitted();
  EXPECT_FALSE(control_->CanSkipScriptRefresh(Path({})));
  Post("s1=&p1=5001");
  app_.MarkActionWithoutRefresh();
  // Path, command and switch all match here, so only the change mark can make the answer false.
  control_->MarkPostCommitChanges();
  EXPECT_FALSE(control_->CanSkipActionRefresh(Path({})));
}

}  // namespace
