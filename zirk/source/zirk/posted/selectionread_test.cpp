// A list's posted selection applied to its rows' selection marks, and
// where the open zoom level keeps them as they are.
#include "posted/selectionread.h"

#include "juxlib/metamodel.h"
#include "viewcache/zoomstate.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

class SelectionReadTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kPicked = JuxLib::MakeId(500, 7650);
  static constexpr ObjectId kRow = JuxLib::MakeId(500, 7651);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Attribute(kPicked, "picked", Meta::kBooleanAttribute, Meta::Sys(17));
    b.AggregateType(kRow, "PickedRow", {kPicked});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    for (const bool picked : {true, false, false}) {
      JuxLib::CJuxAggregate row = JuxLib::CJuxRuntime::CreateAggregate(Object(kRow));
      ASSERT_EQ(row.SetAttributeValue(Object(kPicked), JuxLib::CJuxBoolean::FromBool(picked)),
                S_OK);
      ASSERT_EQ(rows_.Append(row), S_OK);
    }
  }
  // The rows' marks, "x" for a picked row: "x..".
  std::string Marks() const {
    std::string marks;
    for (std::uint32_t i = 0; i < rows_.GetCount(); ++i) {
      marks += JuxLib::CJuxAggregate::FromValue(rows_[i])
                       .GetAttributeValue(Object(kPicked), 0)
                       .ToBoolean()
                   ? "x"
                   : ".";
    }
    return marks;
  }

  CJuxValueArray rows_;
};

TEST_F(SelectionReadTest, TheSelectionMarksExactlyThePostedRows) {
  const struct {
    const char* text;
    const char* marks;
    bool changed;
  } cases[] = {
      {"2;1", ".xx", true},
      {"2;1", ".xx", false},
      {"~1/JUX.1.1.1.127", ".x.", true},
      {"", "...", true},
  };
  for (const auto& c : cases) {
    bool changed = false;
    ASSERT_EQ(ReadListSelection(context_, c.text, rows_, "rows",
                                JuxLib::CJuxObject::FromValue(Object(kPicked)), false, changed),
              S_OK);
    EXPECT_EQ(Marks(), c.marks) << c.text;
    EXPECT_EQ(changed, c.changed) << c.text;
  }
  EXPECT_FALSE(JuxLib::CJuxDictionary::FromValue(context_.variables).HasEntry("rows_selection"))
      << "marked rows leave the view variables alone";
}

TEST_F(SelectionReadTest, RowsAboveTheZoomedLevelKeepTheirMarks) {
  ZoomRecord zoom;
  zoom.zoom_number = 0;
  zoom.index_path[0] = 2;
  zoom.path_length = 1;
  context_.zoom = &zoom;
  bool changed = false;
  ASSERT_EQ(ReadListSelection(context_, "1", rows_, "rows",
                              JuxLib::CJuxObject::FromValue(Object(kPicked)), false, changed),
            S_OK);
  EXPECT_EQ(Marks(), "x..");
  EXPECT_FALSE(changed);
  zoom.read_position = 1;
  ASSERT_EQ(ReadListSelection(context_, "1", rows_, "rows",
                              JuxLib::CJuxObject::FromValue(Object(kPicked)), false, changed),
            S_OK);
  EXPECT_EQ(Marks(), ".x.") << "at the zoomed level";
  context_.zoom = nullptr;
}

}  // namespace
