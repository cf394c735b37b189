// The column items of a list item made from its column setting: order,
// captions and widths.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

class ColumnItemsTest : public EvaluationTest {
 protected:
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  ColumnItem* AddChild(ObjectId attribute) {
    auto* child = new ColumnItem(0);
    child->name = WytGuiBase::AnsiStr(std::to_string(attribute).c_str());
    EXPECT_EQ(child->attribute_path.Append(Object(attribute), true, 0), S_OK);
    item_.children.Append(child);
    return child;
  }
  // The list's settings hold a setting with a column per path.
  void StoreColumns(std::initializer_list<ObjectId> paths) {
    CJuxValueArray columns;
    for (const ObjectId id : paths) {
      CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
      ASSERT_EQ(column.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(Object(id))),
                S_OK);
      ASSERT_EQ(columns.Append(column), S_OK);
    }
    CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
    ASSERT_EQ(setting.SetAttributeValue(*JuxRef_viewattribute(), item_.definition), S_OK);
    ASSERT_EQ(setting.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
    CJuxValue state;
    ASSERT_EQ(item_.GetState(&context_, &state), S_OK);
    JuxLib::CJuxDictionary settings = JuxLib::CJuxDictionary::FromValue(state);
    ASSERT_TRUE(JuxLib::HasValue(settings));
    ASSERT_EQ(settings.SetEntry("columns", CJuxValueArray::FromValues(&setting, 1)), S_OK);
  }
  struct Child {
    ObjectId attribute;
    bool shown;
  };
  std::vector<Child> Children() const {
    std::vector<Child> children;
    for (auto* node = item_.children.GetHead(); node != nullptr; node = node->next) {
      const auto* column = static_cast<const ColumnItem*>(node->element);
      children.push_back(
          {JuxLib::CJuxObject::FromValue(column->attribute_path.definitions[0]).GetID(),
           column->shown});
    }
    return children;
  }
};

TEST_F(ColumnItemsTest, TheSettingsColumnsComeFirstInOrderTheRestHidden) {
  item_.column_items = false;
  ColumnItem* pages = AddChild(Documents::kPages);
  pages->width_kind = 381;
  pages->width_value = 10;
  AddChild(Documents::kNote);
  StoreColumns({Documents::kTitle, Documents::kPages, JuxId_objlabel});
  ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
  const std::vector<Child> children = Children();
  ASSERT_EQ(children.size(), 4u);
  const ObjectId order[] = {Documents::kTitle, Documents::kPages, JuxId_objlabel, Documents::kNote};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(children[i].attribute, order[i]) << i;
    EXPECT_EQ(children[i].shown, i < 3) << i;
  }
  EXPECT_EQ(pages->caption.View(), JuxLib::CJuxString::ConvertToString(
                                       Object(Documents::kPages).GetName(context_.transaction)))
      << "a blank caption is the attribute's name";
  EXPECT_EQ(pages->width.View(), "7em");
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(item_.state).GetEntryValueCount("columns"), 1u)
      << "the setting is kept";
}

TEST_F(ColumnItemsTest, TheWidthTextIsAPositiveNumberOfEmsElseTheDefault) {
  const struct {
    const char* what;
    CJuxValue given;
    const char* default_width;
    std::int32_t kind;
    std::int64_t value;
    const char* width;
  } cases[] = {
      {"given", JuxLib::CJuxInteger::FromInt64(12), "", 0, 0, "12em"},
      {"kind 381: seven tenths", CJuxValue(), "", 381, 10, "7em"},
      {"kind 380: as it is", CJuxValue(), "", 380, 10, "10em"},
      {"zero", JuxLib::CJuxInteger::FromInt64(0), "", 0, 0, ""},
      {"negative", JuxLib::CJuxInteger::FromInt64(-4), "", 0, 0, ""},
      {"the default width text", CJuxValue(), "30%", 381, 10, "30%"},
  };
  for (const auto& c : cases) {
    ColumnItem column(0);
    column.default_width = WytGuiBase::AnsiStr(c.default_width);
    column.width_kind = c.kind;
    column.width_value = c.value;
    column.SetWidth(c.given);
    EXPECT_EQ(column.width.View(), c.width) << c.what;
  }
}

}  // namespace
