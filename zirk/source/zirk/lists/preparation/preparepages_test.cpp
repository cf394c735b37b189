// The preparation of a view's pages: which areas are prepared, that an
// area's failure waits for its writer, the zoom target, what every
// preparation sets back, the branches' keys and the pages' conditions.
#include "viewtree/openpage/preparepages.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/valueconvert.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using JuxLib::Testing::Documents;

// The fixture adds the engine model to the base set-up. The base runs first, because the model is
// loaded into what it has prepared.
class PreparePagesTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
  }
  // Pointers into the view itself, so they last only as long as `view` does. The shared VC base
  // lets a test set or check the state of the four areas in one loop.
  static std::array<VC*, 4> Areas(AppView& view) {
    return {&view.document, &view.portal_writer, &view.flat_view, &view.task};
  }
};

TEST_F(PreparePagesTest, TheDocumentComesFirstThenThePortalOrTheFlatViewAndTheTaskPane) {
  const struct {
    const char* what;
    bool portal;
    // Whether the view gets a task value. The portal row has one too and still expects its task
    // pane to stay unprepared.
    bool tasks;
    // The display generation of the portal, flat view and task pane after
    // the preparation: 1 prepared, 0 not.
    std::uint32_t portal_writer, flat_view, task;
    // Left out in the first three rows, where it is false. In the last row the task pane is
    // expected to stay at 0 together with the flat view, although the view has a task.
    bool no_flat_view;
  } cases[] = {
      {"a portal view", true, true, 1, 0, 0},
      {"an ordinary view", false, false, 0, 1, 0},
      {"an ordinary view with tasks", false, true, 0, 1, 1},
      {"a view without flat view", false, true, 0, 0, 0, true},
  };
  // A new view for each row, so a generation of 1 means prepared exactly once, with nothing
  // carried over from the row before.
  for (const auto& c : cases) {
    AppView view;
    view.portal = c.portal;
    view.no_flat_view = c.no_flat_view;
    if (c.tasks) {
      ASSERT_EQ(view.task_values.Append(Text("task")), S_OK);
    }
    // The areas count as made: their holder made their controls before.
    for (VC* area : Areas(view)) area->state = S_OK;
    EXPECT_EQ(PreparePages(view, context_, false), S_OK) << c.what;
    EXPECT_EQ(view.document.display_generation, 1u) << c.what;
    EXPECT_EQ(view.portal_writer.display_generation, c.portal_writer) << c.what;
    EXPECT_EQ(view.flat_view.display_generation, c.flat_view) << c.what;
    EXPECT_EQ(view.task.display_generation, c.task) << c.what;
    for (VC* area : Areas(view)) EXPECT_EQ(area->state, S_OK) << c.what << ": kept";
  }
}

TEST_F(PreparePagesTest, APageDocumentThatCannotBeMadeKeepsItsFailureForItsWriter) {
  AppView view;
  for (VC* area : Areas(view)) area->state = S_OK;
  // 1 is S_FALSE, which is a success code. FAILED can therefore hold below only if the preparation
  // has put a failure in its place.
  view.document.state = 1;
  // No control can be made here.
  EXPECT_EQ(PreparePages(view, context_, true), S_OK);
  // The failure stays in the area while PreparePages itself answers S_OK, so a caller can't learn
  // of it from the result.
  EXPECT_TRUE(FAILED(view.document.state));
  EXPECT_EQ(view.flat_view.display_generation, 0u) << "the areas after it wait";
  // Entering the area's writer scope is where the stored failure comes out, with the same code as
  // in the area's state.
  const WriterScope<IDocumentWriter> scope = VC::EnterWriterScope(context_, view.document);
  EXPECT_EQ(scope.Result(), view.document.state) << "answered when the page is written";
}

TEST_F(PreparePagesTest, AZoomingViewReadsItsZoomTargetBeforeItsItemsArePrepared) {
  // The entry is there before the first preparation, so the missing zoom attribute below is due to
  // the view's option and not to a missing variable.
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                .SetEntryValue("mosk_attrdef", Object(Documents::kPages)),
            S_OK);
  AppView view;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(context_.zoom_attribute)) << "the view does not zoom";
  // This bit is the only difference between the two preparations, so it alone makes the second one
  // read the zoom target.
  view.options = 0x80;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_TRUE(context_.zoom_attribute.Scalar() == JuxLib::CJuxValue(Object(Documents::kPages)));
}

TEST_F(PreparePagesTest, EachPreparationForgetsTheViewsChangesAndLeavesTheContextsCounterAtZero) {
  AppView view;
  // This bit is expected back as the context's `view_option`, as `portal` is below.
  view.options = 0x2;
  view.portal = true;
  // Both markers are changed and differ only in `present`, which decides whether the change is
  // forgotten.
  view.change_markers = {{{.present = true, .changed = true}, {.present = false, .changed = true}}};
  view.access_keys.in_use = {WytGuiBase::AnsiStr("F8")};
  // Starts at 5, so the zero at the end must have been set by the preparation.
  context_.counter_value = JuxLib::CJuxInteger::FromInt64(5);
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(view.change_markers[0].changed);
  EXPECT_TRUE(view.change_markers[1].changed) << "a change not present is kept";
  EXPECT_TRUE(context_.view_option);
  EXPECT_TRUE(context_.portal);
  ASSERT_EQ(context_.access_keys.size(), 1u);
  EXPECT_EQ(context_.access_keys[0].View(), "F8");
  // The tag is checked as well, since a value of another type might also convert to 0.
  EXPECT_EQ(context_.counter_value.GetTag(), JuxLib::JuxTag::kInteger);
  EXPECT_EQ(context_.counter_value.ToInteger(), 0);
}

TEST_F(PreparePagesTest, TheCachedValuesAreBlankedBeforeAPageIsWrittenAndKeptForAPostedView) {
  AppView view;
  for (VC* area : Areas(view)) area->state = S_OK;
  view.cached_values.push_back({Text("first"), JuxLib::CJuxInteger::FromInt64(2)});
  // With false as the last argument the cached values must survive; the same view is then prepared
  // with true, which blanks them.
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_EQ(TextOf(view.cached_values[0].first), "first");
  // The page's areas have no controls that write files: no request needed.
  for (VC* area : Areas(view)) area->display_generation = 1;
  // The status is of no interest here: only the blanking, which must have happened whatever the
  // call answers.
  DropResult("a page without request", PreparePages(view, context_, true));
  // A blanked value is not removed from the list: both halves of the pair stay and carry
  // OLE_E_BLANK as their result.
  EXPECT_EQ(view.cached_values[0].first.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(view.cached_values[0].second.GetResult(), OLE_E_BLANK);
}

TEST_F(PreparePagesTest, ABranchShownOrHiddenAnewSettlesTheViewsAccessKeysAgain) {
  AppView view;
  for (const char* caption : {"&Save", "Se&nd"}) {
    auto* branch = new TemplateBranch;
    branch->text.caption = WytGuiBase::AnsiStr(caption);
    // The key comes from the letter after the ampersand: S for "&Save" and N for "Se&nd". Building
    // both against the view's keys makes them claimed before any preparation.
    branch->text.Build(false, &view.access_keys);
    branch->has_condition = true;
    ASSERT_TRUE(view.template_branches.Append(branch));
  }
  TemplateBranch& save = *view.template_branches.GetHead()->element;
  TemplateBranch& send = *view.template_branches.GetHead()->next->element;
  save.condition = JuxLib::CJuxExpression::Parse("true", JuxLib::kParseCompile);
  send.condition = JuxLib::CJuxExpression::Parse("false", JuxLib::kParseCompile);
  // The key is held at this point, so its absence later is the work of the preparation.
  ASSERT_EQ(send.text.access_key.View(), "N");
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_TRUE(save.shown);
  EXPECT_FALSE(send.shown);
  EXPECT_EQ(save.text.access_key.View(), "S");
  EXPECT_EQ(send.text.access_key.View(), "") << "a hidden branch hands its key back";
  // N has left the view's used keys as well as the branch, so another caption could claim it.
  EXPECT_EQ(view.access_keys.used.View(), "S");
  send.condition = JuxLib::CJuxExpression::Parse("true", JuxLib::kParseCompile);
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  // Only that a key is held is checked, not which letter.
  EXPECT_FALSE(send.text.access_key.IsEmpty()) << "shown again, it holds a key again";
}

TEST_F(PreparePagesTest, ThePagesConditionsDecideOnceWhichNestedPagesTheShownPagesShow) {
  constexpr JuxLib::ObjectId kPageClass = JuxLib::MakeId(500, 989);
  constexpr JuxLib::ObjectId kShownPage = JuxLib::MakeId(500, 990);
  constexpr JuxLib::ObjectId kHiddenPage = JuxLib::MakeId(500, 991);
  constexpr JuxLib::ObjectId kRefused = JuxLib::MakeId(500, 992);
  constexpr JuxLib::ObjectId kUnparsed = JuxLib::MakeId(500, 993);
  constexpr JuxLib::ObjectId kPlain = JuxLib::MakeId(500, 994);
  JuxLib::ModelBuilder b;
  b.Class(kPageClass, "ConditionalPage", {JuxLib::Meta::kComponentObject},
          {JuxId_displayexpression});
  for (const JuxLib::ObjectId id : {kShownPage, kHiddenPage, kRefused, kUnparsed, kPlain}) {
    b.Object(id, kPageClass);
  }
  // A display expression is stored as a list of text lines; this makes a list of one.
  const auto expression = [](const char* text) {
    return JuxLib::CJuxValueArray::FromValue(JuxLib::CJuxString::FromCStr(text));
  };
  // The shown page's own display expression would hide it.
  b.Set(kShownPage, JuxId_displayexpression, expression("false"));
  b.Set(kRefused, JuxId_displayexpression, expression("false"));
  // Does not parse, and a page with such an expression is shown.
  b.Set(kUnparsed, JuxId_displayexpression, expression("(("));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  AppView view;
  auto* shown = new Page;
  shown->page_object = Object(kShownPage);
  auto* hidden = new Page;
  hidden->page_object = Object(kHiddenPage);
  hidden->conditional = true;
  hidden->condition = JuxLib::CJuxExpression::Parse("false", JuxLib::kParseCompile);
  ASSERT_TRUE(view.pages.Append(shown));
  ASSERT_TRUE(view.pages.Append(hidden));
  // The first two nested pages share their objects with the view's own pages, so the decision at
  // the view's level reaches them. The other three are left to their own display expressions.
  for (const JuxLib::ObjectId id : {kHiddenPage, kShownPage, kRefused, kUnparsed, kPlain}) {
    auto* nested = new Page;
    nested->page_object = Object(id);
    ASSERT_TRUE(shown->pages.Append(nested));
  }
  // Lists the chosen pages in their stored order, so the comparison below checks the order as well
  // as the choice.
  const auto visible = [&shown] {
    std::vector<JuxLib::ObjectId> ids;
    for (const Page* page : shown->visible_children) {
      ids.push_back(JuxLib::CJuxObject::FromValue(page->page_object).GetID());
    }
    return ids;
  };
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_TRUE(visible().empty()) << "decided only when the context asks for it";
  // A request for one preparation: it is cleared once the pages have been decided.
  context_.page_condition = true;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(context_.page_condition);
  // kHiddenPage goes because its page is hidden at the view's level, and kRefused because its own
  // expression is false. kShownPage stays despite its "false", since the view's level is asked
  // first; kUnparsed and kPlain have no usable expression. The order is that of the nested list.
  EXPECT_EQ(visible(), (std::vector<JuxLib::ObjectId>{kShownPage, kUnparsed, kPlain}));
  EXPECT_TRUE(hidden->visible_children.empty()) << "a hidden page chooses nothing";
  EXPECT_FALSE(context_.special_page);
}

TEST_F(PreparePagesTest, APageConditionThatCannotBeDecidedIsAnsweredAndTheCounterStillSetBack) {
  AppView view;
  auto* page = new Page;
  page->conditional = true;
  // A step-language condition, and no parser to read it.
  page->condition_text = WytGuiBase::AnsiStr("size > 2");
  ASSERT_TRUE(view.pages.Append(page));
  // Gives the page something it could show, so that the empty `visible_children` below means no
  // choice was made.
  auto* nested = new Page;
  ASSERT_TRUE(page->pages.Append(nested));
  context_.page_condition = true;
  EXPECT_EQ(PreparePages(view, context_, false), E_POINTER);
  // The request is cleared on failure too, so the next preparation does not try the same condition
  // again.
  EXPECT_FALSE(context_.page_condition) << "asked once";
  EXPECT_TRUE(page->visible_children.empty());
  EXPECT_EQ(context_.counter_value.ToInteger(), 0);
  EXPECT_EQ(context_.counter_value.GetTag(), JuxLib::JuxTag::kInteger);
}

TEST_F(PreparePagesTest, AViewWhosePropertySixtyOneAsksForItRecordsItsBreadcrumb) {
  AppView view;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(context_.breadcrumb_built) << "the view does not ask";
  auto* entry = new ItemProperty;
  entry->id = JuxLib::CJuxEnum::FromInt64(61);
  // The same entry goes into both lists, so a flag changed through `entry` is seen whichever list
  // is read.
  ASSERT_TRUE(view.definition_properties.Append(entry));
  ASSERT_TRUE(view.properties.Append(entry));
  entry->flag = false;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(context_.breadcrumb_built) << "its flag is off";
  // The case that builds the breadcrumb comes last, because `breadcrumb_built` is not set back
  // between the preparations here.
  entry->flag = true;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_TRUE(context_.breadcrumb_built);
}

}  // namespace
