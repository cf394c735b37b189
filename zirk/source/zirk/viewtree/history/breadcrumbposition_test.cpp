/*
 * Checks IsInBreadcrumbStep for its answer and for the position it leaves behind, and
 * IsInSearchPath at and beyond the ends of a list. The trails are built entry by entry through the
 * fixture's helper, because the presence or absence of a view decides how the position moves.
 */
#include "viewtree/history/breadcrumbposition.h"

#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

class BreadcrumbPositionTest : public HistoryTest {
 protected:
  // An entry without a view gets none attached, so it leads nowhere; the continuation and
  // narrowing cases depend on such an entry.
  static CJuxAggregate Entry(JuxLib::ObjectId object, const CJuxValue& view = CJuxValue()) {
    CJuxAggregate entry = NewBreadcrumbEntry(Object(object));
    if (JuxLib::HasValue(view)) AttachBreadcrumbView(entry, view);
    return entry;
  }
};

// Entries 2 and 3 share the drawing and only 3 has a view, so 3 continues 2 when the drawing is
// sought with the view, and narrows it when the folder is sought without a target.
TEST_F(BreadcrumbPositionTest, AnEntryMatchesItsObjectAndTarget) {
  const CJuxValue view = Object(JuxId_PlaceholderView);
  // 1 folder through the view, 2 drawing, 3 drawing through the view.
  const CJuxValue trail =
      List({Entry(Documents::kFolderObject, view), Entry(kDrawing), Entry(kDrawing, view)});
  struct Case {
    const char* what;
    std::int64_t position;
    JuxLib::ObjectId object;
    CJuxValue target;
    bool answer;
    std::int64_t moved_to;
  };
  // Position 2 with folder and view steps back to 1 and matches there. Position 3 with the folder
  // alone moves on to 4, past the end, and answers false.
  const Case cases[] = {
      {"the object at its position", 1, Documents::kFolderObject, CJuxValue(), true, 1},
      {"another object", 1, kDrawing, CJuxValue(), false, 1},
      {"past the end: the last entry is looked at", 4, kDrawing, CJuxValue(), false, 4},
      {"with a target the test looks one back", 2, Documents::kFolderObject, view, true, 1},
      {"a continuation is tested where it is", 3, kDrawing, view, true, 3},
      {"an entry narrowing its predecessor moves on", 3, Documents::kFolderObject, CJuxValue(),
       false, 4},
      {"position 0 has no entry", 0, kDrawing, CJuxValue(), false, 0},
  };
  for (const Case& c : cases) {
    // The call changes its position argument, so each case works on its own copy.
    std::int64_t position = c.position;
    bool special = false;
    EXPECT_EQ(IsInBreadcrumbStep(position, Object(c.object), c.target, trail, special), c.answer)
        << c.what;
    EXPECT_EQ(position, c.moved_to) << c.what;
    EXPECT_FALSE(special) << c.what;
  }
}

TEST_F(BreadcrumbPositionTest, ASpecialFormPageIsReported) {
  JuxLib::ModelBuilder b;
  const JuxLib::ObjectId form = JuxLib::MakeId(500, 7320);
  b.Object(form, JuxId_SpecialFormPage, "specialform");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // The form is attached the way a view is; the flag can only be set if the entry then gives it
  // back as its form page.
  const CJuxValue trail = List({Entry(kDrawing, Object(form))});
  std::int64_t position = 1;
  bool special = false;
  EXPECT_TRUE(IsInBreadcrumbStep(position, Object(kDrawing), CJuxValue(), trail, special));
  EXPECT_TRUE(special);
}

TEST_F(BreadcrumbPositionTest, ASearchPathNamesObjectsByAddress) {
  const CJuxValue addresses =
      List({Object(Documents::kFolderObject).GetAddress(), Object(kDrawing).GetAddress()});
  EXPECT_TRUE(IsInSearchPath(2, Object(kDrawing), addresses));
  EXPECT_FALSE(IsInSearchPath(1, Object(kDrawing), addresses));
  // Positions 0 and 3 lie just outside the two addresses and must answer false.
  EXPECT_FALSE(IsInSearchPath(0, Object(kDrawing), addresses));
  EXPECT_FALSE(IsInSearchPath(3, Object(kDrawing), addresses));
}

}  // namespace
