// The preparation of a view's pages: which areas are prepared, that an
// area's failure waits for its writer, and the zoom target.
#include "viewtree/openpage/preparepages.h"

#include "juxlib/valueconvert.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using JuxLib::Testing::Documents;

class PreparePagesTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
  }
  static std::array<VC*, 4> Areas(AppView& view) {
    return {&view.document, &view.portal_writer, &view.flat_view, &view.task};
  }
};

TEST_F(PreparePagesTest, TheDocumentComesFirstThenThePortalOrTheFlatViewAndTheTaskPane) {
  const struct {
    const char* what;
    bool portal;
    bool tasks;
    // The display generation of the portal, flat view and task pane after
    // the preparation: 1 prepared, 0 not.
    std::uint32_t portal_writer, flat_view, task;
  } cases[] = {
      {"a portal view", true, true, 1, 0, 0},
      {"an ordinary view", false, false, 0, 1, 0},
      {"an ordinary view with tasks", false, true, 0, 1, 1},
  };
  for (const auto& c : cases) {
    AppView view;
    view.portal = c.portal;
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
  view.document.state = 1;
  // No control can be made here.
  EXPECT_EQ(PreparePages(view, context_, true), S_OK);
  EXPECT_TRUE(FAILED(view.document.state));
  EXPECT_EQ(view.flat_view.display_generation, 0u) << "the areas after it wait";
  const WriterScope<IDocumentWriter> scope = VC::EnterWriterScope(context_, view.document);
  EXPECT_EQ(scope.Result(), view.document.state) << "answered when the page is written";
}

TEST_F(PreparePagesTest, AZoomingViewReadsItsZoomTargetBeforeItsItemsArePrepared) {
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                .SetEntryValue("mosk_attrdef", Object(Documents::kPages)),
            S_OK);
  AppView view;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(context_.zoom_attribute)) << "the view does not zoom";
  view.options = 0x80;
  ASSERT_EQ(PreparePages(view, context_, false), S_OK);
  EXPECT_TRUE(context_.zoom_attribute.Scalar() == JuxLib::CJuxValue(Object(Documents::kPages)));
}

}  // namespace
