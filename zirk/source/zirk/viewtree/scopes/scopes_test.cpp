/*
 * Tests the reading of a branch scope with its telemetry, the lookup of text records and the
 * resolving of view call targets. The branch tests read the sent events back from the telemetry
 * journal. The call target tests build a small class model, script the form action and record
 * which objects it is asked about, so they check the path of the walk as well as its result.
 */
#include "h/engineevents.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "viewtree/scopes/branchscope.h"
#include "viewtree/scopes/objecttextrecord.h"
#include "viewtree/scopes/viewcalltarget.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using Documents = JuxLib::Testing::Documents;

class BranchScopeTest : public EvaluationTest {
 protected:
  // The branch events sent, in order: each as its id and its values (the
  // object events) or its parameters.
  std::vector<std::pair<std::uint32_t, nlohmann::json>> BranchEvents() const {
    std::vector<std::pair<std::uint32_t, nlohmann::json>> sent;
    for (const nlohmann::json& line : journal_.Lines()) {
      if (!line.contains("event")) continue;
      const std::uint32_t event = line["event"];
      // The range check relies on the page, field, view and container event ids lying between
      // these two.
      if (event < kEventBranchObject || event > kEventBranchExpression) continue;
      // Journal lines without a kind are passed over, so they cannot upset the comparison with the
      // expected list.
      if (!line.contains("kind")) continue;
      sent.emplace_back(event, line.contains("values") ? line["values"] : line["params"]);
    }
    return sent;
  }
};

// The entries are set in another order than the events are expected in, container first and page
// late, which shows that the order comes from ReadBranchScope and not from the dictionary.
TEST_F(BranchScopeTest, ReadsEveryKeyAndSendsTheEventsOfTheSetValuesInOrder) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxObject letter = Object(Documents::kLetterObject);
  const CJuxObject folder = Object(Documents::kFolderObject);
  ASSERT_EQ(parameters.SetEntryValue("sys_container", folder), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_view", folder), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_object", letter), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_branchexpr", Text("a + b")), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_branchfield", Text("title")), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_branchpage", JuxLib::CJuxInteger::FromInt64(3)), S_OK);
  ASSERT_EQ(parameters.SetEntry("sys_branchindex", Objects({})), S_OK);
  ASSERT_EQ(parameters.SetEntryValue("sys_selcolumn", Text("c2")), S_OK);
  ASSERT_EQ(parameters.SetEntry("sys_selobjects",
                                Objects({Documents::kLetterObject, Documents::kFolderObject})),
            S_OK);

  BranchScope scope;
  EXPECT_EQ(ReadBranchScope(scope, 7, parameters), S_OK);
  EXPECT_EQ(scope.kind.ToInteger(), 7);
  EXPECT_EQ(scope.branch_page.ToInteger(), 3);
  EXPECT_EQ(TextOf(scope.branch_field), "title");
  EXPECT_EQ(TextOf(scope.selected_column), "c2");
  EXPECT_TRUE(scope.object == letter);
  EXPECT_TRUE(scope.container == folder);
  EXPECT_EQ(scope.selected_objects.GetValueCount(), 2u) << "taken as the entry holds it";
  // "sys_query" was not set above, so a missing key must leave its field without a value.
  EXPECT_FALSE(JuxLib::HasValue(scope.query));

  const std::int64_t document_class = letter.GetClass().GetID();
  const std::int64_t folder_class = folder.GetClass().GetID();
  const std::vector<std::pair<std::uint32_t, nlohmann::json>> expected = {
      {kEventBranchPage, {3}},
      {kEventBranchField, {"title"}},
      {kEventBranchExpression, {"a + b"}},
      {kEventBranchObject, {letter.GetID(), document_class}},
      {kEventBranchView, {folder.GetID(), folder_class}},
      {kEventBranchContainer, {folder.GetID(), folder_class}},
  };
  EXPECT_EQ(BranchEvents(), expected);
}

TEST_F(BranchScopeTest, UnsetValuesSendNoEvents) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(parameters.SetEntryValue("sys_branchfield", Text("title")), S_OK);
  // The key is there but its list is empty, which must convert to no object and therefore send no
  // object event.
  ASSERT_EQ(parameters.SetEntry("sys_object", Objects({})), S_OK);
  BranchScope scope;
  EXPECT_EQ(ReadBranchScope(scope, 0, parameters), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(scope.branch_page));
  const std::vector<std::pair<std::uint32_t, nlohmann::json>> expected = {
      {kEventBranchField, {"title"}}};
  EXPECT_EQ(BranchEvents(), expected) << "no page, no object";
}

// Follows the list through its states: letter, folder after two new records; folder, letter after
// folder is looked up again; folder, letter, title at the end.
TEST_F(BranchScopeTest, ATextRecordIsFoundPerObjectAndLanguageAndMovesToTheHead) {
  ObjectTextRecordList list;
  const CJuxObject letter = Object(Documents::kLetterObject);
  const CJuxObject folder = Object(Documents::kFolderObject);
  ObjectTextRecord* first = FindObjectTextRecord(list, context_.transaction, letter);
  ObjectTextRecord* second = FindObjectTextRecord(list, context_.transaction, folder);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(list.GetHead()->element, first) << "a new record goes to the tail";
  // The same pointer must come back; a second record for folder would also raise the count checked
  // below.
  EXPECT_EQ(FindObjectTextRecord(list, context_.transaction, folder), second);
  EXPECT_EQ(list.GetHead()->element, second) << "the record found moves to the head";
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(first->language.GetID(), JuxLib::CJuxRuntime::GetCurrentUserLanguage().GetID());
  // A record appended after a move still goes to the tail.
  ObjectTextRecord* third =
      FindObjectTextRecord(list, context_.transaction, Object(Documents::kTitle));
  // Two steps from the head is the third and last place. Folder was the tail when it moved, so
  // this also checks that the list's tail was kept right by the move.
  EXPECT_EQ(list.GetHead()->next->next->element, third);
  EXPECT_EQ(list.GetCount(), 3u);
}

// Gives each test a target and a switch that Resolve passes by address. The target is input as
// well as output, so a test presets it or clears it before the next call.
class ViewCallTargetTest : public GuardTest {
 protected:
  // Classes whose JUX.1.1.1.217 chains run A -> B -> A, C -> D and E alone.
  static constexpr JuxLib::ObjectId kA = JuxLib::MakeId(kGuardComponent, 500);
  static constexpr JuxLib::ObjectId kB = JuxLib::MakeId(kGuardComponent, 501);
  static constexpr JuxLib::ObjectId kC = JuxLib::MakeId(kGuardComponent, 502);
  static constexpr JuxLib::ObjectId kD = JuxLib::MakeId(kGuardComponent, 503);
  static constexpr JuxLib::ObjectId kE = JuxLib::MakeId(kGuardComponent, 504);
  // A view definition listing the edit-call target among its forms, and
  // one whose own switch says no.
  static constexpr JuxLib::ObjectId kEditForms = JuxLib::MakeId(kGuardComponent, 505);
  static constexpr JuxLib::ObjectId kSaysNo = JuxLib::MakeId(kGuardComponent, 506);
  static constexpr JuxLib::ObjectId kSwitchClass = JuxLib::MakeId(kGuardComponent, 507);

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    // A and B name each other, so a walk that did not remember the objects it met would not end
    // here.
    b.Class(kA, "ChainA", {kB});
    b.Class(kB, "ChainB", {kA});
    b.Class(kC, "ChainC", {kD});
    b.Class(kD, "ChainD", {});
    b.Class(kE, "ChainE", {});
    // One class carries all three attributes, and each object sets only what its cases need:
    // kEditForms the forms and the application, kSaysNo the switch alone.
    b.Class(kSwitchClass, "SwitchTarget", {JuxLib::Meta::kComponentObject},
            {JuxId_pageforms, JuxId_searchoreditcall, JuxId_viewapplication});
    b.Object(kEditForms, kSwitchClass, "editforms");
    b.Set(kEditForms, JuxId_pageforms, JuxLib::ModelBuilder::ObjectList({JuxId_EditCallTarget}));
    // Read only through the owner in the flag 4 case, where it supplies the default application.
    b.Set(kEditForms, JuxId_viewapplication, JuxLib::ModelBuilder::ObjectList({kViewDefinition}));
    b.Object(kSaysNo, kSwitchClass, "saysno");
    b.Set(kSaysNo, JuxId_searchoreditcall, List({JuxLib::CJuxBoolean::FromBool(false)}));
  }

  // The form action records the object it is asked about (argument 4) and
  // answers `form` for `answering`, nothing for the others, or fails.
  void ScriptForm(JuxLib::ObjectId answering, JuxLib::ObjectId form, HRESULT failure = S_OK) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_DetermineForm, [this, answering, form, failure](JuxLib::ActionContext& call) {
          const CJuxObject asked = CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 4));
          // Recorded before the failure is returned, so the object whose call failed is listed
          // too.
          asked_.push_back(Name(asked));
          if (FAILED(failure)) return failure;
          // Success with argument 5 left unset means that this object has no form, and the walk
          // goes on.
          if (asked.GetID() != answering) return S_OK;
          return JuxLib::SetParameter(call.method, 5, CJuxObject(), Object(form));
        });
  }

  static std::string Name(const CJuxObject& object) {
    const std::string reference = object.GetReference(false).GetChars();
    // Keeps what follows the last colon, so a reference ending in ":ChainA" gives "ChainA".
    // Without a colon, npos + 1 wraps to 0 and the whole text is kept.
    return reference.substr(reference.rfind(':') + 1);
  }

  HRESULT Resolve(std::int64_t kind, const CJuxValue& object, const CJuxValue& alternative,
                  const std::string& reference) {
    return ResolveViewCallTarget(setup_, kind, object, alternative, reference, &target_, &switch_);
  }

  // Names in the order of the calls, so comparing it checks both which objects were asked and
  // when.
  std::vector<std::string> asked_;
  CJuxValue target_;
  bool switch_ = false;
};

// The alternative is walked first and the object value is the fallback. With E and the alternative
// C, the walk asks C and D, finds no form and then asks E. With the alternative A it stops on
// meeting A again after B, and E is not asked. Without an alternative, the walk starts at the
// object itself.
TEST_F(ViewCallTargetTest, AFormIsAskedUpTheChainWithTheObjectValueAsFallbackOnce) {
  const struct {
    const char* what;
    JuxLib::ObjectId object;
    JuxLib::ObjectId alternative;  // 0: none
    JuxLib::ObjectId answering;
    std::vector<std::string> asked;
    bool form;
  } cases[] = {
      {"a cyclic chain ends at the object met again", kE, kA, 0, {"ChainA", "ChainB"}, false},
      {"the chain ends, then the object value", kE, kC, 0, {"ChainC", "ChainD", "ChainE"}, false},
      {"a form ends the walk", kE, kC, kD, {"ChainC", "ChainD"}, true},
      {"without an alternative no fallback", kC, 0, 0, {"ChainC", "ChainD"}, false},
      {"the object value reached again is not asked twice", kC, kC, 0, {"ChainC", "ChainD"}, false},
  };
  for (const auto& c : cases) {
    asked_.clear();
    // Cleared per case, because a form found earlier would otherwise still be there where none is
    // expected.
    target_ = CJuxValue();
    // With 0 as the answering object none of the chain classes matches, so the walk runs to its
    // end.
    ScriptForm(c.answering, kFormPage);
    const CJuxValue alternative =
        c.alternative != 0 ? CJuxValue(Object(c.alternative)) : CJuxValue();
    EXPECT_EQ(Resolve(kViewCallForm, Object(c.object), alternative, ""), S_OK) << c.what;
    EXPECT_EQ(asked_, c.asked) << c.what;
    EXPECT_EQ(JuxLib::HasValue(target_), c.form) << c.what;
    if (c.form) {
      EXPECT_TRUE(CJuxObject::FromValue(target_) == Object(kFormPage)) << c.what;
    }
  }
}

TEST_F(ViewCallTargetTest, AFailingFormActionEndsTheWalkWithItsFailure) {
  ScriptForm(0, 0, E_ACCESSDENIED);
  EXPECT_EQ(Resolve(kViewCallForm, Object(kE), Object(kC), ""), E_ACCESSDENIED);
  // C fails at once, so neither D, the next in its chain, nor the fallback E may be asked.
  EXPECT_EQ(asked_, (std::vector<std::string>{"ChainC"}));
}

// Goes through the ways a target is named: a reference, an address, an unknown name, an empty text
// and the owner's default. The target is cleared or preset before the earlier steps, since an
// empty text leaves it as it is.
TEST_F(ViewCallTargetTest, AnApplicationIsNamedByAddressOrReference) {
  const std::string reference = Object(kViewDefinition).GetReference(false).GetChars();
  EXPECT_EQ(Resolve(kViewCallApplication, CJuxValue(), CJuxValue(), reference), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(target_) == Object(kViewDefinition));

  target_ = CJuxValue();
  const std::string address = Object(kEditForms).GetAddress().GetChars();
  EXPECT_EQ(Resolve(kViewCallApplication, CJuxValue(), CJuxValue(), address), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(target_) == Object(kEditForms));
  EXPECT_TRUE(switch_) << "its form list names the edit-call target";

  target_ = CJuxValue();
  // An unknown name must fail and also leave the target blank, not half set.
  EXPECT_NE(Resolve(kViewCallApplication, CJuxValue(), CJuxValue(), "GUARDTEST@1.1:nosuch"), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(target_));

  target_ = Object(kSaysNo);
  EXPECT_EQ(Resolve(kViewCallApplication, CJuxValue(), CJuxValue(), ""), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(target_) == Object(kSaysNo)) << "an empty text keeps it";

  // The target still holds kSaysNo from the step before, so this also shows that flag 4 replaces a
  // target that is already set.
  setup_.owner = Object(kEditForms);
  setup_.flags = 4;
  EXPECT_EQ(Resolve(kViewCallApplication, CJuxValue(), CJuxValue(), ""), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(target_) == Object(kViewDefinition))
      << "with flag 4 the owner's default application";
}

// Checks the switch from three sides: the reference text, kind 0x11 with the address of the
// edit-call target, and the attributes of a preset target. The first case has text on both sides
// of the name, so the name is searched for within the reference and need not be all of it.
TEST_F(ViewCallTargetTest, TheSwitchMarksSearchAndEditCallsUnlessTheTargetSaysOtherwise) {
  const std::string edit_target = Object(JuxId_EditCallTarget).GetAddress().GetChars();
  const struct {
    const char* what;
    std::int64_t kind;
    std::string reference;
    JuxLib::ObjectId target;  // 0: none
    bool answer;
  } cases[] = {
      {"a search call", 0, "x JUXSEARCH@1.1:SearchObjects y", 0, true},
      {"an edit call", 0, "JUXATTREDIT@1.1:ReadObjectAttributes", 0, true},
      {"the case counts", 0, "juxsearch@1.1:SearchObjects", 0, false},
      {"kind 0x11 naming the edit-call target", kViewCallEditTarget, edit_target, 0, true},
      {"kind 0x11 naming another object", kViewCallEditTarget,
       Object(kSaysNo).GetAddress().GetChars(), 0, false},
      {"the target's own switch decides", 0, "JUXSEARCH@1.1:SearchObjects", kSaysNo, false},
      {"a form list without the edit-call target keeps a search call", 0,
       "JUXSEARCH@1.1:SearchObjects", kFormPage, true},
  };
  for (const auto& c : cases) {
    target_ = c.target != 0 ? CJuxValue(Object(c.target)) : CJuxValue();
    // The status is left out on purpose of the check, which is about the switch alone. The switch
    // is not reset between cases, so a case expecting false after one that gave true shows that
    // the call writes both answers.
    Resolve(c.kind, CJuxValue(), CJuxValue(), c.reference);
    EXPECT_EQ(switch_, c.answer) << c.what;
  }
}

}  // namespace
