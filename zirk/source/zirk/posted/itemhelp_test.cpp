// The help of an item: the explanations of its attribute definition, then
// its children's, keyed by their names, written through its flat view.
#include "posted/itemhelp.h"

#include "generation/testing/recordingflatview.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/explanationmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sets up an item with an explained definition and two children, one explained and one not, and no
// explicit view of its own, with a recording writer in the item's flat view.
class ItemHelpTest : public ExplanationTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called explicitly.
    ExplanationTest::SetUp();
    Write(kManual, JuxId_helplinks,
          List({Link({kThing, "", "", "thing's number", "", 0}),
                Link({kFallback, "", "fallback.org", "", "", 0})}));
    item_.definition = Object(kThing);
    auto* child = new Item(0, 0);
    child->name = WytGuiBase::AnsiStr("child");
    child->definition = Object(kFallback);
    item_.children.Append(child);
    auto* plain = new Item(0, 0);
    plain->definition = Object(kPlain);
    item_.children.Append(plain);
    item_.flat_view.state = 0;
    item_.flat_view.writer = ComPtr<IFlatViewWriter>(&flat_view_);
  }

  Item item_{0, 0};
  RecordingFlatView flat_view_;
};

TEST_F(ItemHelpTest, TheItemsExplanationsComeFirstThenEachChildsByItsName) {
  std::vector<std::pair<std::string, std::string>> entries;
  ASSERT_EQ(CollectHelpEntries(context_, item_, entries), S_OK);
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, std::string>>{{"child", "http://fallback.org"}}))
      << "a child without explanations has no entry";
  ASSERT_EQ(WriteItemHelp(context_, item_), S_OK);
  EXPECT_EQ(flat_view_.calls,
            (RecordingFlatView::Calls{"help thing's number", "help http://fallback.org"}));
}

// Two writes are due, the item's text and the child's. With the first one failing, a single
// recorded call proves that the second was not tried.
TEST_F(ItemHelpTest, TheFirstFailingWriteEndsTheHelp) {
  flat_view_.fail_at = 1;
  EXPECT_EQ(WriteItemHelp(context_, item_), E_FAIL);
  EXPECT_EQ(flat_view_.calls.size(), 1u);
}

}  // namespace
