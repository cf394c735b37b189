/*
 * Runs the breadcrumb methods against the model set up by HistoryTest, with the kernel's decoding
 * action replaced by a script where a test posts "bc". A trail is compared as a list of short
 * names, and many tests look at it in more than one place: in the context, in the transaction and
 * in the state dictionary. The places can differ, because the state dictionary is written only
 * when the trail changed.
 */
#include "viewtree/history/breadcrumb.h"

#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Gives each test a new state dictionary and a letter as context object. The base class is set up
// first, as `context_` comes from it.
class BreadcrumbTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    state_ = JuxLib::CJuxRuntime::CreateDictionary();
    context_.object = Object(Documents::kLetterObject);
  }

  // A blank view is not attached, so Names shows such an entry without the "v".
  static CJuxAggregate Entry(const CJuxValue& object, const CJuxValue& view = CJuxValue()) {
    CJuxAggregate entry = NewBreadcrumbEntry(object);
    if (JuxLib::HasValue(view)) AttachBreadcrumbView(entry, view);
    return entry;
  }
  // The kernel decodes a posted "bc" into `entries`, or fails.
  void DecodeInto(const CJuxValue& entries, HRESULT result = S_OK) {
    // Captured by value, because the script runs after DecodeInto has returned and references to
    // its parameters would dangle.
    JuxLib::ActionRegistry::Get().Script(JuxId_RestoreBreadcrumb, [=](JuxLib::ActionContext& call) {
      if (FAILED(result)) return result;
      // Parameter 2 is where the decoded entries are handed back; the script sets no cut flag.
      JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), entries);
      return S_OK;
    });
  }
  // The objects of a trail, by name ("v" after one shown through a view).
  static std::vector<std::string> Names(const CJuxValue& trail) {
    // An entry for a folder shown through a view reads "folder v", without one "folder".
    // Attribute, form page and text do not show up here, so tests that care about them read the
    // entry itself.
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < trail.GetValueCount(); ++i) {
      const CJuxValue entry = JuxLib::GetListElement(trail, i);
      std::string name = TextOf(BreadcrumbEntryObject(entry).GetName(JuxLib::CJuxTransaction()));
      if (JuxLib::HasValue(BreadcrumbEntryView(entry))) name += " v";
      names.push_back(name);
    }
    return names;
  }
  // Reads back from the transaction and not from `context_.breadcrumb`, so it shows whether the
  // trail was really stored.
  std::vector<std::string> Kept() const { return Names(LoadBreadcrumbTrail(context_.transaction)); }
  std::vector<std::string> InState() const {
    return Names(CJuxDictionary::FromValue(state_).GetEntry("breadcrumb"));
  }

  CJuxValue state_;
  using Trail = std::vector<std::string>;
};

// `update` is false, so the letter is not appended. A posted trail that is not empty counts as
// changed by itself, which is why it also reaches the state.
TEST_F(BreadcrumbTest, APostedTrailIsDecodedStoredAndRemembered) {
  Post("p1=0&bc=trail-text");
  DecodeInto(List({Entry(Object(Documents::kFolderObject)), Entry(Object(kDrawing))}));
  EXPECT_EQ(context_.BuildBreadcrumb(state_, false), S_OK);
  const Trail expected{"folder", "drawing"};
  EXPECT_EQ(Names(context_.breadcrumb), expected);
  EXPECT_EQ(Kept(), expected);
  EXPECT_EQ(InState(), expected);
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_RestoreBreadcrumb);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(context_.plain_object) << "the drawing is shown without a view";

  // The member is emptied by hand so that a second build would be noticed: it would fill the
  // member again and add a call of the decoding action.
  context_.breadcrumb = List({});
  EXPECT_EQ(context_.BuildBreadcrumb(state_, true), S_OK) << "built once per context";
  EXPECT_EQ(context_.breadcrumb.GetCount(), 0u);
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_RestoreBreadcrumb).size(), 1u);
}

// The unreadable entry sits in the middle, so the test also shows that its neighbours stay, in
// their order.
TEST_F(BreadcrumbTest, APostedEntryTheUserMayNotReadIsDropped) {
  Post("bc=trail-text");
  DecodeInto(List(
      {Entry(Object(Documents::kFolderObject)), Entry(Object(kSecret)), Entry(Object(kDrawing))}));
  EXPECT_EQ(context_.BuildBreadcrumb(state_, false), S_OK);
  const Trail expected{"folder", "drawing"};
  EXPECT_EQ(Names(context_.breadcrumb), expected);
  EXPECT_EQ(Kept(), expected);
  EXPECT_EQ(InState(), expected);
}

// The state starts with a trail of its own, which serves two checks: it is not used in place of
// the posted one, and it is not overwritten by the empty result.
TEST_F(BreadcrumbTest, ABreadcrumbThatDoesNotDecodeLeavesTheTrailEmpty) {
  CJuxDictionary::FromValue(state_).SetEntry("breadcrumb", List({Entry(Object(kDrawing))}));
  Post("bc=garbled");
  DecodeInto(CJuxValue(), E_FAIL);
  // The decoding failure is dropped, and the result is the status of reading "bc", which worked.
  // Even with `update` the letter is not added, because an empty trail is not followed.
  EXPECT_EQ(context_.BuildBreadcrumb(state_, true), S_OK) << "the request goes on";
  EXPECT_EQ(context_.breadcrumb.GetCount(), 0u) << "the state's trail is not consulted";
  EXPECT_EQ(InState(), Trail{"drawing"});
  EXPECT_FALSE(context_.plain_object);
}

// The folder's entry already has a target and no dashboard variable is set, so nothing comes
// between it and the letter. The letter's entry gets the view to open, since no preferred list
// view equals it.
TEST_F(BreadcrumbTest, TheTrailFollowsTheObjectShown) {
  CJuxDictionary::FromValue(state_).SetEntry(
      "breadcrumb", List({Entry(Object(Documents::kFolderObject), Object(JuxId_PlaceholderView))}));
  CJuxDictionary::FromValue(context_.variables)
      .SetEntry("mosk_openview", List({Object(JuxId_PlaceholderView)}));
  Post("");
  EXPECT_EQ(context_.BuildBreadcrumb(state_, true), S_FALSE) << "no \"bc\" posted";
  const Trail expected{"folder v", "Letter to Anna v"};
  EXPECT_EQ(Names(context_.breadcrumb), expected);
  EXPECT_EQ(Kept(), expected);
  EXPECT_EQ(InState(), expected);
  // The view to open is written to the state only together with a changed trail; here the appended
  // letter is the change.
  EXPECT_TRUE(CJuxDictionary::FromValue(state_).GetEntryValue("openview") ==
              Object(JuxId_PlaceholderView));
  EXPECT_FALSE(context_.plain_object);
}

TEST_F(BreadcrumbTest, WithoutARequestTheStatesTrailIsKept) {
  CJuxDictionary::FromValue(state_).SetEntry("breadcrumb", List({Entry(Object(kDrawing))}));
  // No request was posted, so there is no adapter to read from. The status says so, but the trail
  // is still taken from the state.
  EXPECT_EQ(context_.BuildBreadcrumb(state_, false), E_POINTER);
  EXPECT_EQ(Names(context_.breadcrumb), Trail{"drawing"});
}

// No "bc" is posted here either, yet the result is S_OK and not S_FALSE, because the status of
// applying the versions replaces that of the read.
TEST_F(BreadcrumbTest, UnderTimeTravelTheTrailShowsVersions) {
  CJuxDictionary::FromValue(state_).SetEntry(
      "breadcrumb", List({Entry(Object(kDrawing)), Entry(Object(Documents::kFolderObject))}));
  Post("");
  control_->SetTimeTravel(Date(2024, 2), true);
  EXPECT_EQ(context_.BuildBreadcrumb(state_, false), S_OK);
  ASSERT_EQ(context_.breadcrumb.GetCount(), 2u);
  EXPECT_EQ(VersionOf(BreadcrumbEntryObject(context_.breadcrumb[0])), 1);
  // The trail is stored once before the versions are applied and again after. Reading the
  // transaction shows that the second store took place.
  const CJuxValueArray kept = LoadBreadcrumbTrail(context_.transaction);
  ASSERT_EQ(kept.GetCount(), 2u);
  EXPECT_EQ(VersionOf(BreadcrumbEntryObject(kept[0])), 1);
}

// In the first case the two entries differ in their view, which shows that the object alone
// decides whether the last one is removed.
TEST_F(BreadcrumbTest, TrimmingTheLastEntry) {
  struct Case {
    const char* what;
    std::vector<CJuxAggregate> trail;
    Trail trimmed;
  };
  const Case cases[] = {
      {"two entries of one object: the last goes",
       {Entry(Object(kDrawing)), Entry(Object(kDrawing), Object(JuxId_PlaceholderView))},
       {"drawing"}},
      {"else the last loses its view",
       {Entry(Object(Documents::kFolderObject)),
        Entry(Object(kDrawing), Object(JuxId_PlaceholderView))},
       {"folder", "drawing"}},
      {"an empty trail stays empty", {}, {}},
  };
  for (const Case& c : cases) {
    CJuxValueArray trail;
    for (const CJuxAggregate& entry : c.trail) trail.Append(entry);
    context_.breadcrumb = trail;
    // Empties the transaction's trail first, so that a trail found there afterwards was stored by
    // the trimming. An empty breadcrumb returns before any store, and this line is then what
    // leaves the transaction empty.
    StoreBreadcrumbTrail(context_.transaction, List({}));
    EXPECT_EQ(context_.TrimLastBreadcrumbEntry(), S_OK);
    EXPECT_EQ(Names(context_.breadcrumb), c.trimmed) << c.what;
    EXPECT_EQ(Kept(), c.trimmed) << c.what;
  }
}

TEST_F(BreadcrumbTest, TheLastEntryIsShownThroughAView) {
  // With no last entry to change, the view and the text are ignored and no entry is made for them.
  EXPECT_EQ(context_.SetLastBreadcrumbView(Object(JuxId_PlaceholderView), CJuxValue(), Text("x")),
            S_OK);
  EXPECT_EQ(context_.breadcrumb.GetCount(), 0u) << "an empty trail stays empty";

  context_.breadcrumb = List({Entry(Object(Documents::kFolderObject)), Entry(Object(kDrawing))});
  EXPECT_EQ(
      context_.SetLastBreadcrumbView(Object(JuxId_PlaceholderView), CJuxValue(), Text("Shown")),
      S_OK);
  EXPECT_EQ(Kept(), (Trail{"folder", "drawing v"}));
  const CJuxAggregate last = CJuxAggregate::FromValue(context_.breadcrumb[1]);
  EXPECT_EQ(TextOf(AggregateGetString_entrytext(last)), "Shown");
  // The view passed in is also the entry's attribute. The page was blank, so the form page stays
  // unset.
  EXPECT_TRUE(BreadcrumbEntryAttribute(last) == Object(JuxId_PlaceholderView));
  EXPECT_FALSE(JuxLib::HasValue(BreadcrumbEntryFormPage(last)));
}

}  // namespace
