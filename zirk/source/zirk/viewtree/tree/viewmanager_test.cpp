/*
 * Checks how `AppView` behaves behind `IEngineViewScope`: the order of its virtual slots, the
 * writing of template branches, the cached hint variable, property lookup, value slots and posted
 * fields. Branch requests run through the view into a recording writer, whose call log the tests
 * compare, while `open_branch` carries the one unfinished branch from `WriteBranch` to
 * `DetachControl`. Hint, value and field tests set the view's public members or the context's
 * variables and then read back through the interface. `ResetPosition` is the step that drops what
 * the view has cached or been pointed at, so several tests check the state on both sides of it.
 */
#include "viewtree/tree/viewmanager.h"

#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The position in the table is the expected slot, from 0 for `GetProperty` to 17 for
// `SetSelection`. An operation inserted or moved in the interface shifts those after it, and the
// trace text names the ones that no longer fit.
TEST(EngineViewScopeTest, TheOperationsSitInTheirSlots) {
  using S = IEngineViewScope;
  const std::pair<const char*, std::size_t> slots[] = {
      {"GetProperty", SlotOf(&S::GetProperty)},
      {"GetPropertyFlag", SlotOf(&S::GetPropertyFlag)},
      {"WriteBranch", SlotOf(&S::WriteBranch)},
      {"DetachControl", SlotOf(&S::DetachControl)},
      {"GetVariable", SlotOf(&S::GetVariable)},
      {"SetVariable", SlotOf(&S::SetVariable)},
      {"SetVariableWithHint", SlotOf(&S::SetVariableWithHint)},
      {"GetState", SlotOf(&S::GetState)},
      {"GetFlags", SlotOf(&S::GetFlags)},
      {"GetValue", SlotOf(&S::GetValue)},
      {"SetValue", SlotOf(&S::SetValue)},
      {"GetContextValue", SlotOf(&S::GetContextValue)},
      {"GetAttributePath", SlotOf(&S::GetAttributePath)},
      {"GetVariables", SlotOf(&S::GetVariables)},
      {"GetVariableValues", SlotOf(&S::GetVariableValues)},
      {"ValidateValue", SlotOf(&S::ValidateValue)},
      {"GetSelection", SlotOf(&S::GetSelection)},
      {"SetSelection", SlotOf(&S::SetSelection)},
  };
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    EXPECT_EQ(slots[i].second, i) << slots[i].first;
  }
}

// GoogleTest builds a new fixture for each test, so `view_` starts without entries, open branch or
// cached hint. Tests that loop over cases make their own `AppView` instead, because branches added
// in one round would still be there in the next.
class ViewManagerTest : public ViewTreeTest {
 protected:
  // WriteBranch with the caller's default caption and description in
  // arguments 4 and 5.
  HRESULT Write(const char* pattern, const char* mode, std::uint32_t last = 0) {
    return view_.WriteBranch(&context_, Text(pattern), 1, Text("id"), Text("icon"),
                             Text("default caption"), Text("default description"), Text("key"),
                             mode, last);
  }
  // "write <id> <caption>" and "end" for each call of the writer.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const RecordingBranchWriter::Call& call : writer_.calls) {
      // An end is logged without its id, so the expected lists show order and nesting only. An
      // entry without a caption still leaves the space, as in "write 102 ".
      calls.push_back(call.op == "end" ? "end" : "write " + call.id + " " + call.caption);
    }
    return calls;
  }

  AppView view_;
};

// A pattern matching nothing writes one default branch, left open for the
// control to wrap and end.
TEST_F(ViewManagerTest, APatternMatchingNothingWritesOneDefaultBranch) {
  struct Case {
    const char* mode;
    const char* id;
    std::uint32_t flags;
  };
  // The mode alone picks the default branch: "c" gives id 5001, "!" gives 5002, an empty or null
  // mode gives id 0 with flags 4, and an unknown mode such as "x" gives an empty id without
  // failing.
  const Case cases[] = {
      {"c", "5001", 0}, {"!", "5002", 0}, {"", "0", 4}, {nullptr, "0", 4}, {"x", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode != nullptr ? c.mode : "(null)");
    AppView view;
    AddBranch(view, {"save"}, "Save");
    // This entry bears the very name that is requested; the final false keeps it from being
    // written, so the default branch still appears.
    AddBranch(view, {"zzz"}, "Hidden", 0, false);
    // The writer is shared by all rounds, so its log is emptied before each count.
    writer_.calls.clear();
    ASSERT_EQ(view.WriteBranch(&context_, Text("zzz"), 1, Text(""), Text(""), Text("caption"),
                               Text(""), Text(""), c.mode, 7),
              S_OK);
    ASSERT_EQ(writer_.calls.size(), 1u);
    EXPECT_EQ(writer_.calls[0].id, c.id);
    EXPECT_EQ(writer_.calls[0].flags, c.flags);
    EXPECT_EQ(writer_.calls[0].caption, "caption");
    EXPECT_EQ(writer_.calls[0].key_modifiers, 7) << "the default branch carries `last`";
    EXPECT_EQ(view.open_branch, &writer_);
    // `WriteBranch` has returned with the branch open; detaching sends the matching end with the
    // same flags and clears `open_branch`.
    EXPECT_EQ(view.DetachControl(&context_), S_OK);
    EXPECT_EQ(writer_.calls.back().op, "end");
    EXPECT_EQ(writer_.calls.back().flags, c.flags);
    EXPECT_EQ(view.open_branch, nullptr);
  }
}

TEST_F(ViewManagerTest, MatchingEntriesAreWrittenAndEndedInOrderTheFirstDeferredOneLast) {
  AddBranch(view_, {"sale"}, "Save", 0, true, "link");
  // The first deferred match is held back until the walk is over. It has no caption of its own,
  // which shows that the caller's default caption is not filled in for it.
  AddBranch(view_, {"sale"}, "", TemplateBranchEntry::kDeferred);
  AddBranch(view_, {"sale"}, "Sage");
  AddBranch(view_, {"pale"}, "Skipped", TemplateBranchEntry::kDeferred);
  // Both names fit the pattern, and the entry is written once per matching name, hence 105 twice
  // in the expected list.
  AddBranch(view_, {"sale", "wale"}, "Twice");
  AddBranch(view_, {"sane"}, "Other");
  AddBranch(view_, {"pale"}, "Plain");
  // "_ale" takes "sale", "pale" and "wale" but not "sane". Of the two deferred matches, 102 comes
  // last and 104 is never written, since only the first deferred one is remembered.
  ASSERT_EQ(Write("_ale", "c"), S_OK);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"write 101 Save", "end", "write 103 Sage", "end",
                                               "write 105 Twice", "end", "write 105 Twice", "end",
                                               "write 107 Plain", "end", "write 102 "}));
  EXPECT_EQ(writer_.calls[0].link_text, "link");
  EXPECT_EQ(writer_.calls[0].description, "default description");
  // The deferred branch goes without the caller's arguments 4 and 5, and
  // stays open.
  EXPECT_EQ(writer_.calls.back().description, "");
  EXPECT_EQ(view_.open_branch, &writer_);
}

TEST_F(ViewManagerTest, TheRequestIsAPatternOverTheBranchNames) {
  struct Case {
    const char* request;
    const char* name;
    bool writes_entry;
  };
  // "_" stands for exactly one character and "%" for any run, even an empty one, so "s_ve%" fits
  // "save" and "%" fits an empty name. The whole name must be covered ("s_ve" misses "saves"),
  // case counts, and wildcards work only in the request: the name "sav_" is plain text.
  const Case cases[] = {
      {"save", "save", true},  {"sav_", "save", true},   {"%", "save", true},
      {"s%e", "save", true},   {"Save", "save", false},  {"save", "sav", false},
      {"save", "sav_", false}, {"%", "", true},          {"_", "", false},
      {"s_ve%", "save", true}, {"s_ve", "saves", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " / " + c.name);
    AppView view;
    AddBranch(view, {c.name}, "Entry");
    writer_.calls.clear();
    // The default caption is left empty so that a default branch cannot be mistaken for the entry
    // captioned "Entry".
    ASSERT_EQ(view.WriteBranch(&context_, Text(c.request), 0, Text(""), Text(""), Text(""),
                               Text(""), Text(""), "c", 0),
              S_OK);
    ASSERT_FALSE(writer_.calls.empty());
    EXPECT_EQ(writer_.calls[0].caption == "Entry", c.writes_entry);
    // Ends the default branch that a request without a match leaves open.
    view.DetachControl(&context_);
  }
}

TEST_F(ViewManagerTest, TheFirstFailureStopsTheWalk) {
  AddBranch(view_, {"a"}, "First");
  AddBranch(view_, {"a"}, "Deferred", TemplateBranchEntry::kDeferred);
  AddBranch(view_, {"a"}, "Second");
  // The end of the first entry fails, so neither "Second" nor the held-back deferred branch is
  // written, and the error reaches the caller.
  writer_.end_answer = E_ABORT;
  EXPECT_EQ(Write("a", "c"), E_ABORT);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"write 101 First", "end"}));

  writer_.calls.clear();
  writer_.end_answer = S_OK;
  // That the writer is reached again shows that a failed end leaves no branch open. Here the write
  // itself fails, and no end follows it.
  writer_.answer = E_ACCESSDENIED;
  EXPECT_EQ(Write("a", "c"), E_ACCESSDENIED);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"write 101 First"}));
  // The failed branch is still open: a second one is refused as nested.
  writer_.answer = S_OK;
  // The refusal comes before the writer is called: the log still holds the single call from the
  // failed write.
  EXPECT_LT(Write("a", "c"), 0);
  EXPECT_EQ(writer_.calls.size(), 1u);
}

TEST_F(ViewManagerTest, WithoutABranchInterfaceNothingIsWritten) {
  context_.current_template_branch = nullptr;
  AddBranch(view_, {"a"}, "First");
  EXPECT_LT(Write("a", "c"), 0);
  // The default branch needs the interface as much as a matching entry does, so a pattern that
  // matches nothing fails too.
  EXPECT_LT(Write("nothing", "c"), 0);
  EXPECT_EQ(view_.open_branch, nullptr);
}

TEST_F(ViewManagerTest, DetachingWithoutAnOpenBranchChangesNothing) {
  EXPECT_EQ(view_.DetachControl(&context_), S_OK);
  EXPECT_TRUE(writer_.calls.empty());
}

// ---- Hint variable

TEST_F(ViewManagerTest, TheHintIsReadAgainUntilFoundAndAfterAReset) {
  // The variable's name is built from this path: "view" makes the view read "view_hint".
  view_.identifier_path = WytGuiBase::AnsiStr("view");
  CJuxValue hint;
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(hint.GetValueCount(), 0u) << "no variable yet";

  SetVariable("view_hint", Text("first"));
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "first") << "a read that found nothing is tried again";

  SetVariable("view_hint", Text("second"));
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "first") << "loaded once";
  view_.ResetPosition();
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "second") << "a reset loads it again";
}

TEST_F(ViewManagerTest, SettingTheHintStoresItOnlyWhenAsked) {
  view_.identifier_path = WytGuiBase::AnsiStr("view");
  SetVariable("view_hint", Text("stored"));
  CJuxValue hint;
  // A set hint counts as loaded, so the next read answers "cached" and does not fetch "stored"
  // from the context.
  ASSERT_EQ(view_.SetVariable(&context_, Text("cached")), S_OK);
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "cached");
  ASSERT_EQ(context_.GetVariable("view_hint", &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "stored");

  // With 1 as the last argument the hint also goes into the context's variable, not just into the
  // view.
  ASSERT_EQ(view_.SetVariableWithHint(&context_, Text("both"), 1), S_OK);
  ASSERT_EQ(context_.GetVariable("view_hint", &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "both");
}

TEST_F(ViewManagerTest, AFailedHintReadIsKeptUntilTheReset) {
  view_.identifier_path = WytGuiBase::AnsiStr("view");
  context_.variables = CJuxValue();  // no usable variable scope
  CJuxValue hint;
  // The call itself succeeds; the failure travels inside the returned value, so callers have to
  // look at `GetResult`.
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_LT(hint.GetResult(), 0);
  context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  SetVariable("view_hint", Text("late"));
  // Unlike a read that finds nothing, a failed one counts as loaded: the variable exists by now,
  // yet the old error is answered until the reset.
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_LT(hint.GetResult(), 0);
  view_.ResetPosition();
  ASSERT_EQ(view_.GetVariable(&context_, &hint), S_OK);
  EXPECT_EQ(TextOf(hint), "late");
}

// ---- Properties, values and the empty slots

TEST_F(ViewManagerTest, PropertiesAnswerTheFirstEntryOfTheirId) {
  ItemProperty first;
  first.id = JuxLib::CJuxEnum::FromInt64(7);
  first.text = WytGuiBase::AnsiStr("seven");
  first.flag = false;
  ItemProperty second;
  // Shares id 7 with the entry before it; lookups stop at the first, so "later" must never show
  // up.
  second.id = JuxLib::CJuxEnum::FromInt64(7);
  second.text = WytGuiBase::AnsiStr("later");
  ItemProperty empty;
  empty.id = JuxLib::CJuxEnum::FromInt64(8);
  view_.properties.Append(&first);
  view_.properties.Append(&second);
  view_.properties.Append(&empty);

  CJuxValue value = Text("untouched");
  // For an unknown id the two lookups differ in their result, S_FALSE against S_OK, but both leave
  // the caller's value alone.
  EXPECT_EQ(view_.GetProperty(&context_, 9, &value), S_FALSE);
  EXPECT_EQ(TextOf(value), "untouched");
  EXPECT_EQ(view_.GetPropertyFlag(&context_, 9, &value), S_OK);
  EXPECT_EQ(TextOf(value), "untouched");
  ASSERT_EQ(view_.GetProperty(&context_, 7, &value), S_OK);
  EXPECT_EQ(TextOf(value), "seven");
  ASSERT_EQ(view_.GetProperty(&context_, 8, &value), S_OK);
  EXPECT_EQ(value.GetResult(), OLE_E_BLANK) << "an empty text is blank";
  ASSERT_EQ(view_.GetPropertyFlag(&context_, 7, &value), S_OK);
  EXPECT_EQ(value.GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_FALSE(value.ToBoolean());
}

TEST_F(ViewManagerTest, ValuesGoThroughTheSlotsTheViewIsPositionedOn) {
  context_.object = Object(JuxLib::Testing::Documents::kLetterObject);
  CJuxValue value;
  ASSERT_EQ(view_.GetValue(&context_, &value), S_OK);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(value).GetID() ==
              JuxLib::Testing::Documents::kLetterObject)
      << "without a value slot the context's object";
  // Reading falls back to the context's object, writing has no such fallback and is refused.
  EXPECT_EQ(view_.SetValue(&context_, Text("new")), E_UNEXPECTED);

  CJuxValue slot = Text("slot");
  CJuxValue context_value = Text("context");
  // The view holds pointers to the caller's values, so `SetValue` changes the local `slot`
  // directly.
  view_.value_slot = &slot;
  view_.context_value = &context_value;
  ASSERT_EQ(view_.SetValue(&context_, Text("new")), S_OK);
  EXPECT_EQ(TextOf(slot), "new");
  ASSERT_EQ(view_.GetContextValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "context");

  // The reset drops both pointers: reading the context value then leaves the output as it was, and
  // the refused write no longer reaches `slot`.
  view_.ResetPosition();
  value = Text("untouched");
  ASSERT_EQ(view_.GetContextValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "untouched");
  EXPECT_EQ(view_.SetValue(&context_, Text("other")), E_UNEXPECTED);
  EXPECT_EQ(TextOf(slot), "new");
}

TEST_F(ViewManagerTest, TheSlotsAViewLeavesEmptyAnswer0) {
  CJuxValueArray definitions;
  CJuxValueArray indices;
  EXPECT_EQ(view_.GetAttributePath(&context_, &definitions, &indices), S_OK);
  EXPECT_EQ(definitions.GetCount() + indices.GetCount(), 0u);
  EXPECT_EQ(view_.ValidateValue(&context_, Text("x"), 0), S_OK);
  CJuxValue selection;
  EXPECT_EQ(view_.GetSelection(&context_, &selection), S_OK);
  EXPECT_EQ(view_.SetSelection(&context_, Text("x"), 1), S_OK);
}

// ---- Posted fields

TEST_F(ViewManagerTest, PostedFieldsAreReadInStepWithoutTheirPrefix) {
  PostedFieldList fields;
  // With a prefix of 2, "f0_alpha" becomes "alpha": the two prefix characters go, and the
  // separator after them as well. "f1" and "x" have nothing beyond that and come out blank.
  fields.prefix_length = 2;
  for (const char* name : {"f0_alpha", "f1", "x", "f2beta"}) {
    fields.names.Append(WytGuiBase::AnsiStr(name));
  }
  for (const char* text : {"a", "b", "c", "d"}) {
    fields.first_texts.Append(WytGuiBase::AnsiStr(text));
  }
  // Three texts against four names and four first texts: the walk ends after three, so "f2beta" is
  // not reached. The empty text in the middle comes out as a blank value and keeps its place,
  // which holds values and names in step.
  for (const char* text : {"A", "", "C"}) fields.second_texts.Append(WytGuiBase::AnsiStr(text));
  std::uint8_t read = 0;

  CJuxValueArray values;
  CJuxValueArray names;
  ASSERT_EQ(view_.GetVariableValues(&context_, &values, &names), S_OK);
  EXPECT_EQ(values.GetCount(), 0u) << "nothing without posted fields";

  view_.posted_fields = &fields;
  view_.fields_read = &read;
  ASSERT_EQ(view_.GetVariableValues(&context_, &values, &names), S_OK);
  ASSERT_EQ(values.GetCount(), 3u) << "the shortest list ends the walk";
  ASSERT_EQ(names.GetCount(), 3u);
  EXPECT_EQ(TextOf(values[0]), "A");
  EXPECT_EQ(values[1].GetResult(), OLE_E_BLANK);
  EXPECT_EQ(TextOf(names[0]), "alpha");
  EXPECT_EQ(names[1].GetResult(), OLE_E_BLANK) << "a name as long as the prefix";
  EXPECT_EQ(names[2].GetResult(), OLE_E_BLANK) << "a name shorter than the prefix";
  // The view reports through the `fields_read` pointer that the posted fields were consumed.
  EXPECT_EQ(read, 1);

  // Emptied so that the next count of 3 stems from the second call alone.
  values.Clear();
  names.Clear();
  // The last argument 1 selects the first texts ("b" rather than the blank), yet the shorter
  // second list still limits the walk to three.
  ASSERT_EQ(view_.GetVariables(&context_, &values, &names, 1), S_OK);
  ASSERT_EQ(values.GetCount(), 3u);
  EXPECT_EQ(TextOf(values[1]), "b");
}

}  // namespace
