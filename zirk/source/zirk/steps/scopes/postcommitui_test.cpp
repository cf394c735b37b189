/*
 * Checks how entries that follow a commit are recorded on a request's control and found again.
 * Each test builds engine states over the fixture's transaction, sets entries through them or
 * through the use case, and reads the control's list back as short texts. The entries live on the
 * control and not in the engine state, so several states on one control share one list.
 */
#include "steps/scopes/postcommitui.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/state/engstate.h"
#include "steps/testing/scopetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class PostCommitUITest : public ScopeTest {
 protected:
  // An engine state whose index path is `path`, on `app`'s control.
  std::unique_ptr<EngineState> MakeState(const CJuxValue& path, IUnknown* control) {
    auto state = std::make_unique<EngineState>(S_OK, transaction_, CJuxValue(),
                                               JuxLib::CJuxObject(), path, state_);
    // Attaching a null control also answers S_OK; such a state simply has no control to write to.
    EXPECT_EQ(state->GetAppControl().Attach(control), S_OK);
    return state;
  }

  static HRESULT Set(EngineState& state, const char* first, const char* second, const char* third) {
    return state.SetPostCommitUIParameters(
        CJuxString::FromCStr(first), CJuxString::FromCStr(second), CJuxString::FromCStr(third));
  }

  // The control's entries as "first/second=third".
  static std::vector<std::string> Entries(CZIRKControl& control) {
    std::vector<std::string> texts;
    const CJuxValue& list = control.PostCommitUIList();
    // A blank list has no elements to walk, so the result is an empty vector.
    for (const CJuxValue* entry = JuxLib::CJuxValueArray::GetData(list);
         entry != JuxLib::ValueArrayEnd(list); ++entry) {
      auto field = [&](JuxLib::ObjectId attribute) -> std::string {
        return CJuxString::GetChars(
            JuxLib::CJuxAggregate::FromValue(*entry).GetAttributeValue(Object(attribute), 0));
      };
      texts.push_back(field(JuxId_postcommituifirst) + "/" + field(JuxId_postcommituisecond) + "=" +
                      field(JuxId_postcommituithird));
    }
    return texts;
  }
};

// The third call repeats the key view/main, so it replaces "refresh" by "keep" at index 0. The new
// key view/side was appended at index 1, and the order stays as it was.
TEST_F(PostCommitUITest, OneEntryPerFirstAndSecondValue) {
  // The temporary vector lives until the end of this full expression, so its data is valid while
  // FromValues reads it.
  const JuxLib::CJuxValue path = JuxLib::CJuxValueArray::FromValues(
      std::vector<CJuxValue>{JuxLib::CJuxInteger::FromInt64(0), JuxLib::CJuxInteger::FromInt64(3),
                             JuxLib::CJuxInteger::FromInt64(1)}
          .data(),
      3);
  std::unique_ptr<EngineState> state = MakeState(path, control_->AsUnknown());
  EXPECT_EQ(Set(*state, "view", "main", "refresh"), S_OK);
  EXPECT_EQ(Set(*state, "view", "side", "close"), S_OK);
  EXPECT_EQ(Set(*state, "view", "main", "keep"), S_OK);
  EXPECT_EQ(Entries(*control_.Get()),
            (std::vector<std::string>{"view/main=keep", "view/side=close"}));
  EXPECT_EQ(control_->PostCommitUIDepth().GetTag(), JuxLib::JuxTag::kInteger);
  // The index path 0, 3, 1 has three elements; their values do not matter for the depth.
  EXPECT_EQ(control_->PostCommitUIDepth().ToInteger(), 3);
}

// A single value counts as a path of length 1, while a blank value and an empty array both count
// as 0.
TEST_F(PostCommitUITest, TheDepthIsTheLengthOfTheIndexPath) {
  const struct {
    CJuxValue path;
    std::int64_t depth;
  } cases[] = {
      {JuxLib::CJuxInteger::FromInt64(7), 1},
      {CJuxValue(), 0},
      {JuxLib::CJuxValueArray(), 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<EngineState> state = MakeState(c.path, control_->AsUnknown());
    EXPECT_EQ(Set(*state, "a", "b", "c"), S_OK);
    EXPECT_EQ(control_->PostCommitUIDepth().ToInteger(), c.depth);
  }
  // Three rounds with the same key on the same control leave one entry, not three.
  EXPECT_EQ(Entries(*control_.Get()), (std::vector<std::string>{"a/b=c"}));
}

// A state attached to the access object writes to the control that object hands out, and the
// fixture's own control stays empty.
TEST_F(PostCommitUITest, ThePreferredControlTakesTheEntriesAndWithoutOneNothingIsKept) {
  ComPtr<IOVTZIRKControlAccess> access;
  ASSERT_EQ(control_->CreateControl(access.Put()), S_OK);
  CZIRKControl* child = nullptr;
  access->GetControl(&child);
  std::unique_ptr<EngineState> state = MakeState(CJuxValue(), access.Get());
  EXPECT_EQ(Set(*state, "a", "b", "c"), S_OK);
  EXPECT_EQ(Entries(*child), (std::vector<std::string>{"a/b=c"}));
  EXPECT_TRUE(Entries(*control_.Get()).empty());

  state.reset();
  std::unique_ptr<EngineState> unbound = MakeState(CJuxValue(), nullptr);
  // With no control the call succeeds and drops the entry, so the child below still shows "c" and
  // not "d".
  EXPECT_EQ(Set(*unbound, "a", "b", "d"), S_OK);
  EXPECT_EQ(Entries(*child), (std::vector<std::string>{"a/b=c"}));
}

// The last case swaps a recorded pair: main/view is not view/main, so the order of the key values
// counts.
TEST_F(PostCommitUITest, TheThirdValueIsFoundByTheFirstTwoAndAMissOnesBlankAll) {
  std::unique_ptr<EngineState> state = MakeState(CJuxValue(), control_->AsUnknown());
  ASSERT_EQ(Set(*state, "view", "main", "refresh"), S_OK);
  ASSERT_EQ(Set(*state, "view", "side", "close"), S_OK);
  const struct {
    const char* first;
    const char* second;
    const char* third;  // null: not found, everything blank
  } cases[] = {{"view", "side", "close"}, {"view", "main", "refresh"}, {"main", "view", nullptr}};
  for (const auto& c : cases) {
    CJuxValue first = CJuxString::FromCStr(c.first);
    CJuxValue second = CJuxString::FromCStr(c.second);
    // Filled beforehand, so that a hit must overwrite it and a miss must blank it.
    CJuxValue third = CJuxString::FromCStr("before");
    state->FindUIParameters(first, second, third);
    if (c.third == nullptr) {
      EXPECT_FALSE(JuxLib::HasValue(first) || JuxLib::HasValue(second) || JuxLib::HasValue(third))
          << c.first << "/" << c.second;
    } else {
      EXPECT_EQ(std::string(CJuxString::GetChars(third)), c.third) << c.first << "/" << c.second;
      // A hit leaves the key values as they were passed in.
      EXPECT_EQ(std::string(CJuxString::GetChars(first)), c.first);
    }
  }
}

// The first call finds no engine state and succeeds without recording. Once one exists, the same
// arguments reach its control, although the state is never passed to the use case.
TEST_F(PostCommitUITest, TheUseCaseRecordsOnTheRunningRequest) {
  auto call = [](std::vector<CJuxValue> arguments) {
    // The vector is taken by value, so moving it into the method leaves the shared arguments
    // usable for the second call.
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, std::move(arguments));
    return OVTZIRKSetPostCommitUIParameters(nullptr, nullptr, &method);
  };
  // The second argument is wrapped in a value array; the entry must still hold the plain "b".
  const std::vector<CJuxValue> arguments = {
      CJuxString::FromCStr("a"), JuxLib::CJuxValueArray::FromString(CJuxString::FromCStr("b")),
      CJuxString::FromCStr("c")};
  EXPECT_EQ(call(arguments), S_OK) << "no request runs: nothing to record";
  EXPECT_TRUE(Entries(*control_.Get()).empty());
  EXPECT_EQ(OVTZIRKSetPostCommitUIParameters(nullptr, nullptr, nullptr), E_POINTER);

  std::unique_ptr<EngineState> state = MakeState(CJuxValue(), control_->AsUnknown());
  EXPECT_EQ(call(arguments), S_OK);
  EXPECT_EQ(Entries(*control_.Get()), (std::vector<std::string>{"a/b=c"}));
}

}  // namespace
