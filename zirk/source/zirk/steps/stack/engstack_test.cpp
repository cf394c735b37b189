/*
 * Exercises one engine frame directly: how an index path is cut or grown, what a child frame takes
 * from its parent, and how a frame runs call and application steps. The tests work on the
 * fixture's frame_, transaction_, state_ and control_, and set the frame's public fields before
 * the call they check. Failures show in the returned HRESULT and, for the index path, in the last
 * error kept by journal_.
 */
#include "steps/stack/engstack.h"

#include "h/juxrefs.h"
#include "steps/testing/steptest.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using EngineStackTest = StepTest;

TEST_F(EngineStackTest, SetPathIndexCutsOrGrowsThePathToItsDepth) {
  struct Case {
    std::vector<std::int64_t> path;
    std::uint32_t depth;
    std::vector<std::int64_t> expected;
  };
  // Depth d keeps the first d entries and puts the index at position d: {4, 5, 6, 7} at depth 1
  // becomes {4, 0}, while {4, 5} at depth 2 has no entry there yet and grows to {4, 5, 0}.
  const Case cases[] = {
      {{4, 5, 6, 7}, 1, {4, 0}}, {{4, 5}, 1, {4, 0}}, {{4}, 1, {4, 0}}, {{}, 0, {0}},
      {{4, 5}, 2, {4, 5, 0}},
  };
  for (const Case& c : cases) {
    JuxLib::CJuxValue path = Path(c.path);
    EXPECT_EQ(SetPathIndex(path, c.depth, 0), S_OK) << c.depth;
    EXPECT_TRUE(path == Path(c.expected)) << c.depth << ", " << c.path.size() << " entries";
  }
}

TEST_F(EngineStackTest, AnIndexBeyondThePathIsInconsistent) {
  // A path of one entry can take an index at depth 0 or 1. Depth 3 would leave positions 1 and 2
  // without a value, so the call fails and the path stays as it was.
  JuxLib::CJuxValue path = Path({4});
  EXPECT_TRUE(FAILED(SetPathIndex(path, 3, 7)));
  EXPECT_EQ(LastError(journal_), "Cannot set inconsistenten index: count 1 pathdepth 3 index 7");
  EXPECT_TRUE(path == Path({4}));
}

TEST_F(EngineStackTest, AChildSharesItsParentsRequestAndTakesItsOwnPlace) {
  frame_->object = Object(kThing);
  frame_->scope_depth = 2;
  frame_->current_application = Object(kApp);
  frame_->scope_dictionary = NewDictionary();
  const JuxLib::CJuxValue parameters = NewDictionary();
  {
    // The inner block ends the child's life before the last check: building a child makes it
    // current_, and destroying it gives current_ back to the parent.
    EngineStack child(*frame_, Path({1, 2}), 2, parameters, JuxLib::CJuxInteger::FromInt64(9));
    EXPECT_EQ(current_, &child);
    EXPECT_EQ(child.GetParent(), frame_.get());
    EXPECT_EQ(child.GetControl(), control_.Get());
    EXPECT_TRUE(child.object == Object(kThing));
    EXPECT_TRUE(child.global_dictionary == state_);
    EXPECT_EQ(child.scope_depth, 2u);
    EXPECT_EQ(child.path_depth, 2u);
    EXPECT_TRUE(child.index_path == Path({1, 2}));
    EXPECT_TRUE(child.scope_dictionary == parameters);
    EXPECT_EQ(child.enter_kind.ToInteger(), 9);
    EXPECT_TRUE(JuxLib::IsNullValue(child.current_application)) << "records are the frame's own";
    // The child's own record is null, so both lookups have to go on to the parent to find kApp.
    EXPECT_TRUE(child.FindApplication() == Object(kApp));
    EXPECT_TRUE(child.FindRecordedStep() == Object(kApp));
  }
  EXPECT_EQ(current_, frame_.get());
}

TEST_F(EngineStackTest, TheOverlayPathComesFromTheStateDictionary) {
  JuxLib::CJuxDictionary state = NewDictionary();
  state.SetEntry("sys_overlaypath", Path({3, 1}));
  // The entry must be in the state before the frame is built, since the constructor reads the
  // overlay path from it.
  const EngineStack root(nullptr, S_OK, transaction_, nullptr, JuxLib::CJuxObject(), Path({}),
                         state);
  EXPECT_TRUE(root.overlay_path == Path({3, 1}));
  EXPECT_EQ(root.GetControl(), nullptr);
  EXPECT_EQ(frame_->overlay_path.GetValueCount(), 0u);
}

TEST_F(EngineStackTest, ACallStepRunsTheActionTheStateNames) {
  JuxLib::CJuxDictionary state = NewDictionary();
  // With neither a step object nor a text given, the step takes its target and its action from
  // these two entries.
  state.SetEntryValue("zirkexpr_zirkobject", Object(kThing));
  state.SetEntryValue("zirkexpr_zirkappact", Object(kCallAction));
  JuxLib::CJuxValue leave;
  frame_->enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  call_result_ = E_ACCESSDENIED;
  EXPECT_EQ(
      frame_->ProcessAppStep(JuxLib::CJuxObject(), nullptr, JuxLib::CJuxValue(), state, leave),
      E_ACCESSDENIED);
  const std::vector<JuxLib::RecordedCall> calls =
      JuxLib::ActionRegistry::Get().GetCalls(kCallAction);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].target == Object(kThing));

  // An empty state names no action, so there is nothing to call and the step fails.
  EXPECT_TRUE(FAILED(frame_->ProcessAppStep(JuxLib::CJuxObject(), nullptr, JuxLib::CJuxValue(),
                                            NewDictionary(), leave)));
  EXPECT_TRUE(FAILED(frame_->ProcessAppStep(Object(kThing), "step text", JuxLib::CJuxValue(),
                                            JuxLib::CJuxValue(), leave)))
      << "a text that is no call";
}

TEST_F(EngineStackTest, AnApplicationStepRunsItsExpressionOverTheBoundArguments) {
  // Divides by zero unless the arguments arrived.
  StoreValues(kApp, JuxId_bodyexpression,
              JuxLib::CJuxString::FromCStr("1 / INTEGER(a = 'from x' AND b = 2)"));
  JuxLib::CJuxDictionary caller = NewDictionary();
  caller.SetEntryValue("x", JuxLib::CJuxString::FromCStr("from x"));
  frame_->scope_dictionary = caller;
  frame_->index_path = Path({0});
  frame_->enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
  // "(x, 2)" makes the condition true, so the body is 1 / 1. "(x, 3)" makes it false and the body
  // divides by 0. "(x," is no complete argument list.
  const struct {
    const char* arguments;
    bool bound;
  } cases[] = {{"(x, 2)", true}, {"(x, 3)", false}, {"(x,", false}};
  for (const auto& c : cases) {
    JuxLib::CJuxValue leave;
    EXPECT_EQ(SUCCEEDED(frame_->ProcessApplicationStep(Object(kApp), c.arguments,
                                                       JuxLib::CJuxValue(), leave)),
              c.bound)
        << c.arguments;
  }
}

}  // namespace
