/*
 * Checks the zoom branches against a loaded engine model, first for a freshly made set and then
 * for a set that is updated again. The fixture puts one zoom level, "z", on the zoom stack. Zoom
 * switches the two inputs the branches depend on, the dispatcher option and the zoom list
 * variable, and has to run before the set is made or updated.
 */
#include "generation/pipeline/zoombranches.h"

#include "h/juxvaluearray.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

class ZoomBranchesTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    SetVariable("sys_zoomstack", JuxLib::CJuxValueArray::FromString(Text("z")));
  }
  void Zoom(bool symbols, bool list_open) {
    // Cleared first so that an option from an earlier call in the same test does not linger.
    context_.dispatcher_options.Clear();
    if (symbols) context_.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(3));
    // The variable's name ends in the level's name from SetUp. An object in it counts as an open
    // list, an empty value as none.
    SetVariable("sys_zoomlist_z",
                list_open ? CJuxValue(Object(Documents::kFolderObject)) : CJuxValue());
  }
};

TEST_F(ZoomBranchesTest, KindsFollowTheZoomListAndSymbolsTheDispatcher) {
  // The fourth combination, symbols with an open list, is reached by the update in the next test.
  const struct {
    bool symbols;
    bool list_open;
    std::int32_t cancel;
    std::int32_t confirm;
  } cases[] = {{false, false, 5007, 5005}, {false, true, 5023, 5022}, {true, false, 5007, 5005}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.symbols) + std::to_string(c.list_open));
    Zoom(c.symbols, c.list_open);
    const ZoomBranchSet set = MakeZoomBranches(context_);
    EXPECT_EQ(set.cancel.kind, c.cancel);
    EXPECT_EQ(set.confirm.kind, c.confirm);
    EXPECT_EQ(set.next_row.kind, 5016);
    EXPECT_EQ(set.previous_row.kind, 5017);
    const auto symbol = [&c](const char* address) { return std::string(c.symbols ? address : ""); };
    EXPECT_EQ(set.cancel.icon_address.View(), symbol("JUX.1.1001.1.38424"));
    EXPECT_EQ(set.confirm.icon_address.View(), symbol("JUX.1.1001.1.38712"));
    EXPECT_EQ(set.next_row.icon_address.View(), symbol("JUX.1.1.1.16732"));
    EXPECT_EQ(set.previous_row.icon_address.View(), symbol("JUX.1.1.1.16731"));
    EXPECT_EQ(set.symbol.View(), symbol("JUX.1.1.1.2695"));
    EXPECT_EQ(set.cancel.caption.View(), "Cancel");
    EXPECT_EQ(set.confirm.caption.View(), "OK");
    EXPECT_EQ(set.next_row.caption.View(), "Next");
    EXPECT_EQ(set.previous_row.caption.View(), "Previous");
    EXPECT_EQ(set.cancel.flags, ZoomBranchSet::kZoomFlag);
    EXPECT_EQ(set.confirm.flags, ZoomBranchSet::kZoomFlag);
    EXPECT_EQ(set.next_row.flags, 0u);
    EXPECT_FALSE(set.cancel.access_key.IsEmpty()) << "confirm and cancel are keyed";
    EXPECT_TRUE(set.next_row.access_key.IsEmpty()) << "the row steps are not";
  }
}

TEST_F(ZoomBranchesTest, ConfirmAndCancelFollowEachUpdateTheRowStepsAreBuiltOnce) {
  Zoom(false, false);
  ZoomBranchSet set = MakeZoomBranches(context_);
  // Both inputs change at once, which separates what is refreshed on each update from what stays
  // as first built.
  Zoom(true, true);
  UpdateZoomBranches(set, context_);
  EXPECT_EQ(set.cancel.kind, 5023);
  EXPECT_EQ(set.confirm.kind, 5022);
  EXPECT_EQ(set.cancel.icon_address.View(), "JUX.1.1001.1.38424");
  EXPECT_TRUE(set.next_row.icon_address.IsEmpty()) << "built once, before symbols were asked for";
  EXPECT_EQ(set.symbol.View(), "JUX.1.1.1.2695") << "fetched once it is wanted";

  // 42 is neither 0 nor one of confirm's two kinds, so the update skips confirm. Cancel still has
  // 5023, one of its own kinds, and goes back to 5007.
  set.confirm.kind = 42;
  Zoom(false, false);
  UpdateZoomBranches(set, context_);
  EXPECT_EQ(set.confirm.kind, 42) << "a kind that is not the entry's is left alone";
  EXPECT_EQ(set.cancel.kind, 5007);
}

}  // namespace
