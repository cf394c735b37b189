/*
 * Checks the small lookups of the view tree: branch ids and values, the view caption, branch
 * captions, the view recorded on the breadcrumb trail and an item's row mode. The tests share a
 * fixture whose helper turns a list value into plain strings for comparison. Two tests put an
 * entry into the output array first, to tell a function that replaces the contents from one that
 * appends.
 */
#include "h/juxrefs.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/valueconvert.h"
#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/item/item.h"
#include "viewtree/item/postedrowcursor.h"
#include "viewtree/lookup/branchcaptions.h"
#include "viewtree/lookup/openedview.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ModelBuilder;
using WytGuiBase::AnsiStr;

class ViewLookupTest : public EvaluationTest {
 protected:
  // A blank value comes out as an empty string here, so a test that cares about the difference
  // also asks HasValue.
  static std::vector<std::string> Texts(const CJuxValue& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      texts.push_back(TextOf(JuxLib::GetListElement(list, i)));
    }
    return texts;
  }
};

// The name must match in full and in case, and an unknown name gives 0. With the name open on ids
// 7 and 9, the earlier entry wins.
TEST_F(ViewLookupTest, BranchesAreFoundByTheirExactName) {
  AppView view;
  view.branch_list = {{7, Text("first"), AnsiStr("open")},
                      {8, Text("second"), AnsiStr("Open")},
                      {9, Text("third"), AnsiStr("open")}};
  EXPECT_EQ(view.GetBranchId("open"), 7) << "the first of two";
  EXPECT_EQ(view.GetBranchId("Open"), 8) << "case counts";
  EXPECT_EQ(view.GetBranchId("ope"), 0);
  EXPECT_EQ(view.GetBranchId("open "), 0);
  EXPECT_EQ(view.GetBranchId("unknown"), 0);

  CJuxValueArray values;
  // The stale entry must vanish: GetBranchValues replaces what the array held, also for a view
  // without branches.
  values.Append(Text("stale"));
  EXPECT_EQ(Texts(view.GetBranchValues(values)),
            (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(Texts(AppView().GetBranchValues(values)), std::vector<std::string>{});
}

TEST_F(ViewLookupTest, TheCaptionIsRenderedOnceAndNotForAnInnerContext) {
  JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue("name", Text("Anna"));
  AppView view;
  ASSERT_EQ(view.caption_template.Parse(AnsiStr("Dear <%name%>")), S_OK);

  // The inner context is asked first, while nothing is rendered yet; after the outer call the kept
  // caption and the set flag would hide the difference.
  ViewProcessContext inner;
  inner.outer = &context_;
  EXPECT_EQ(view.GetCaptionText(inner).GetImp(), nullptr);
  EXPECT_FALSE(view.caption_rendered) << "an inner context renders nothing";

  EXPECT_EQ(view.GetCaptionText(context_).View(), "Dear Anna");
  // Changing the variable after the first rendering proves that the caption is kept: rendered
  // again, it would read Dear Bob.
  JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue("name", Text("Bob"));
  EXPECT_EQ(view.GetCaptionText(context_).View(), "Dear Anna") << "kept with the view";
}

TEST_F(ViewLookupTest, BranchCaptionsComeFromTheCaptionObjectElseTheEntry) {
  constexpr JuxLib::ObjectId kNamed = JuxLib::MakeId(500, 7400);
  constexpr JuxLib::ObjectId kNameless = JuxLib::MakeId(500, 7401);
  ModelBuilder b;
  b.Object(kNamed, Documents::kFolder);
  b.Object(kNameless, Documents::kFolder);
  b.Names(JuxLib::ObjectKey{kNamed, 0}, {{Documents::kEnglish, "&Print"}});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Object 0 and a null caption leave their attribute unset, which is how an entry without either
  // is made.
  const auto entry = [&](JuxLib::ObjectId object, const char* caption) {
    CJuxAggregate aggregate = CJuxAggregate::Create(Object(JuxId_BranchDefinition));
    if (object != 0) aggregate.SetAttributeValue(Object(JuxId_captionobject), Object(object));
    if (caption != nullptr) {
      aggregate.SetAttributeValue(Object(JuxId_objcaption),
                                  ModelBuilder::LanguageList({{Documents::kEnglish, caption}}));
    }
    return aggregate;
  };
  CJuxValueArray entries;
  entries.Append(entry(kNamed, "own"));               // the object's names win
  entries.Append(entry(kNameless, "Save & &Close"));  // only the first marker goes
  entries.Append(entry(0, nullptr));                  // no caption: nothing
  entries.Append(entry(0, "&"));                      // the marker alone: a blank string
  entries.Append(entry(0, "Plain"));

  CJuxValueArray captions;
  captions.Append(Text("before"));
  EXPECT_EQ(CollectBranchCaptions(context_.transaction, entries, captions), S_OK);
  // Five entries give four captions, since the one without a caption adds nothing, and they follow
  // the element already there. Removing only the first marker from Save & &Close leaves two spaces
  // and the second ampersand.
  EXPECT_EQ(Texts(captions),
            (std::vector<std::string>{"before", "Print", "Save  &Close", "", "Plain"}));
  EXPECT_FALSE(JuxLib::HasValue(captions[3]));
}

TEST_F(ViewLookupTest, TheOpenedViewIsRecordedOnTheLastTrailEntryOnly) {
  const CJuxValue view = Object(JuxId_PlaceholderView);
  CJuxValueArray stored;
  stored.Append(NewBreadcrumbEntry(Object(Documents::kFolderObject)));
  ASSERT_EQ(StoreBreadcrumbTrail(context_.transaction, stored), S_OK);

  // The context's own trail is still empty here, so the stored one must stay as it was, with its
  // one entry and no view.
  EXPECT_EQ(RecordOpenedView(context_, view, CJuxValue(), Text("Shown")), S_OK);
  const CJuxValueArray kept = LoadBreadcrumbTrail(context_.transaction);
  ASSERT_EQ(kept.GetCount(), 1u) << "an empty trail stores nothing";
  EXPECT_FALSE(JuxLib::HasValue(BreadcrumbEntryView(kept[0])));

  context_.breadcrumb.Append(NewBreadcrumbEntry(Object(Documents::kFolderObject)));
  context_.breadcrumb.Append(NewBreadcrumbEntry(Object(Documents::kLetterObject)));
  EXPECT_EQ(RecordOpenedView(context_, view, CJuxValue(), Text("Shown")), S_OK);
  const CJuxValueArray trail = LoadBreadcrumbTrail(context_.transaction);
  ASSERT_EQ(trail.GetCount(), 2u);
  EXPECT_FALSE(JuxLib::HasValue(BreadcrumbEntryView(trail[0])));
  EXPECT_TRUE(BreadcrumbEntryView(trail[1]) == view);
  EXPECT_EQ(TextOf(AggregateGetString_entrytext(CJuxAggregate::FromValue(trail[1]))), "Shown");
}

// In these cases the third switch alone is enough for mode 2, whatever the rest says. Without it,
// mode 2 needs the first switch on, the second and the flag off, and no posted rows left; a null
// cursor and a used-up one count alike. Otherwise the mode is 1.
TEST_F(ViewLookupTest, TheRowModeFollowsTheSwitchesAndThePostedRows) {
  const PostedRowCursor left{1, 3};
  const PostedRowCursor used_up{3, 3};
  const struct {
    bool first, second, third, flag;
    const PostedRowCursor* rows;
    std::int32_t mode;
  } cases[] = {
      {true, false, false, false, nullptr, 2}, {true, false, false, false, &used_up, 2},
      {true, false, false, false, &left, 1},   {true, true, false, false, nullptr, 1},
      {true, false, false, true, nullptr, 1},  {false, false, false, false, nullptr, 1},
      {false, false, true, false, &left, 2},   {true, true, true, true, &left, 2},
  };
  for (const auto& c : cases) {
    Item item{0, 0};
    item.row_switch1 = c.first;
    item.row_switch2 = c.second;
    item.row_switch3 = c.third;
    EXPECT_EQ(item.GetRowMode(c.rows, c.flag), c.mode)
        << c.first << c.second << c.third << " flag " << c.flag << " rows "
        << (c.rows != nullptr ? c.rows->position : 99);
  }
}

}  // namespace
