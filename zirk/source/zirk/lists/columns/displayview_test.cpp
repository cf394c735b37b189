// The display view of a list: the columns of its stored setting and the
// display kind the list item is shown in.
#include "lists/columns/displayview.h"

#include "h/juxrefs.h"
#include "h/viewkind.h"
#include "juxlib/action.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Holds builders for stored settings and display modes, so that a test only states columns, modes
// and permitted kinds. Prepare then runs the list through PrepareDisplayView against the fixture's
// item and context.
class DisplayViewTest : public EvaluationTest {
 protected:
  // The registry is reached through a shared accessor, so it is reset after each test to keep
  // registered actions from carrying over into the next.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // A display mode of `kind` (0: none), selected or not.
  static CJuxValue Mode(std::int64_t kind, bool selected) {
    CJuxAggregate mode = CJuxAggregate::Create(*JuxRef_displaymodes());
    // Kind 0 leaves the attribute unset instead of storing a zero, which gives the tests a mode
    // without any kind.
    if (kind != 0) {
      EXPECT_EQ(mode.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(kind)),
                S_OK);
    }
    EXPECT_EQ(
        mode.SetAttributeValue(*JuxRef_modeselected(), JuxLib::CJuxBoolean::FromBool(selected)),
        S_OK);
    return mode;
  }
  // A setting for the item's list with one column per path and `modes`.
  CJuxAggregate Setting(std::initializer_list<ObjectId> columns, std::vector<CJuxValue> modes) {
    CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
    // The setting is tied to the item's definition at the time of the call, so a test that changes
    // the definition must do so before it builds the setting.
    EXPECT_EQ(setting.SetAttributeValue(*JuxRef_viewattribute(), item_.definition), S_OK);
    CJuxValueArray list;
    for (const ObjectId id : columns) {
      CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
      EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(Object(id))),
                S_OK);
      EXPECT_EQ(list.Append(column), S_OK);
    }
    EXPECT_EQ(setting.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    CJuxValueArray mode_list;
    for (const CJuxValue& mode : modes) EXPECT_EQ(mode_list.Append(mode), S_OK);
    EXPECT_EQ(setting.SetAttribute(*JuxRef_displaymodes(), mode_list), S_OK);
    return setting;
  }
  void Permit(const std::vector<std::int64_t>& kinds) {
    // Cleared first because a test calls this once per case, and kinds left from the case before
    // would widen the permission.
    context_.permitted_display_kinds.Clear();
    for (const std::int64_t kind : kinds) {
      ASSERT_EQ(context_.permitted_display_kinds.Append(JuxLib::CJuxEnum::FromInt64(kind)), S_OK);
    }
  }
  // Prepares a list whose settings hold `setting` under "columns".
  void Prepare(ValueListContext& list, const CJuxAggregate& setting) {
    JuxLib::CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(settings.SetEntry("columns", CJuxValueArray::FromValues(&setting, 1)), S_OK);
    // With the settings filled in beforehand, PrepareDisplayView does not ask the item for its
    // state to get them.
    list.list_settings = settings;
    ASSERT_EQ(list.PrepareDisplayView(context_), S_OK);
  }
  static std::vector<ObjectId> PathsOf(const CJuxValueArray& columns) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < columns.GetCount(); ++i) {
      const CJuxValueArray path =
          AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(columns[i]));
      // An empty path is reported as 0, which keeps the result as long as the column list and
      // makes such a column visible in a failed comparison.
      ids.push_back(path.GetCount() > 0 ? JuxLib::CJuxObject::FromValue(path[0]).GetID() : 0);
    }
    return ids;
  }
};

// The third case shows that permission does not steer the choice: 6 is chosen as the first mode,
// only 2 is permitted, and the answer is 0 although a mode of kind 2 is there. The last case shows
// the same for a requested "tn".
TEST_F(DisplayViewTest, TheKindIsTheRequestedOneElseTheSelectedModeIfPermitted) {
  const struct {
    const char* what;
    std::vector<CJuxValue> modes;
    const char* requested;  // empty: none
    std::vector<std::int64_t> permitted;
    std::int64_t kind;
  } cases[] = {
      {"no display modes: a plain list", {}, "", {2, 6}, 0},
      {"cards and thumbnails, none selected: the first",
       {Mode(6, false), Mode(2, false)},
       "",
       {2, 6},
       6},
      {"cards not permitted", {Mode(6, false), Mode(2, false)}, "", {2}, 0},
      {"the selected mode", {Mode(6, false), Mode(2, true)}, "", {2, 6}, 2},
      {"the requested kind wins", {Mode(6, true)}, "tn", {2, 6}, 2},
      {"unless thumbnails are not permitted", {Mode(6, true)}, "tn", {6}, 0},
  };
  item_.display_kinds = true;
  for (const auto& c : cases) {
    Permit(c.permitted);
    item_.requested_display_kind =
        *c.requested != '\0' ? CJuxValue(Text(c.requested)) : CJuxValue();
    // No case expects 99, so a kind that was never written fails the comparison.
    item_.value_kind = 99;
    ValueListContext list(context_, item_, 0, Objects({kOne}), nullptr);
    const CJuxAggregate setting = Setting({Documents::kPages}, c.modes);
    Prepare(list, setting);
    EXPECT_EQ(item_.value_kind, c.kind) << c.what;
    // The stored columns must come through in each case, including those where the kind falls back
    // to the plain list.
    EXPECT_EQ(PathsOf(list.column_settings), (std::vector<ObjectId>{Documents::kPages})) << c.what;
  }
}

TEST_F(DisplayViewTest, TheFirstModeIsMarkedWhenNoneIsSelected) {
  CJuxValueArray modes;
  ASSERT_EQ(modes.Append(Mode(0, false)), S_OK);
  ASSERT_EQ(modes.Append(Mode(2, false)), S_OK);
  // Starts at a value that is not a valid position in the two modes, so the 0 below proves that
  // the index was written.
  std::uint32_t index = 7;
  const CJuxAggregate chosen = SelectDisplayMode(modes, &index);
  EXPECT_EQ(index, 0u);
  // The mode went in unselected; the answer comes back marked as selected, and its missing kind
  // reads as 1.
  EXPECT_TRUE(chosen.GetAttributeValue(*JuxRef_modeselected(), 0).ToBoolean());
  EXPECT_EQ(chosen.GetAttributeValue(*JuxRef_modekind(), 0).ToInteger(), 1) << "a plain list";
  // Without modes there is nothing to mark, and the answer is an aggregate without a value.
  EXPECT_FALSE(JuxLib::HasValue(SelectDisplayMode(CJuxValueArray(), &index)));
  // The last two pairs pin the fallback: an unknown text and an empty one both give 1.
  for (const auto& [text, kind] : std::vector<std::pair<const char*, std::int64_t>>{
           {"tn", 2}, {"cv", 6}, {"co", 7}, {"pg", 8}, {"xx", 1}, {"", 1}}) {
    EXPECT_EQ(ParseViewKind(text), kind) << text;
  }
}

// The stored setting offers selected and permitted cards, so only the widget's value kind 7 can
// bring the plain list here, and only the simple definition can bring the title column.
TEST_F(DisplayViewTest, AWidgetShowsTheSimpleDefinitionsColumnsAsAPlainList) {
  item_.display_kinds = true;
  Permit({6});
  item_.simple_column_definition = Setting({Documents::kTitle}, {});
  context_.value_kind = 7;
  // Starting from 6 makes sure that the 0 expected below was really written.
  item_.value_kind = 6;
  ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), nullptr);
  Prepare(list, Setting({Documents::kPages}, {Mode(6, true)}));
  EXPECT_EQ(PathsOf(list.column_settings), (std::vector<ObjectId>{Documents::kTitle}));
  EXPECT_EQ(item_.value_kind, 0);
}

TEST_F(DisplayViewTest, AListWhoseAttributeFiltersItIsAlwaysPlain) {
  constexpr ObjectId kFiltered = JuxLib::MakeId(500, 7775);
  JuxLib::ModelBuilder b;
  b.SetEntry("filteredlist");
  // The attribute has to belong to the class of attribute definitions before the definition built
  // next can carry a value for it.
  b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition, {JuxId_listfiltered});
  b.Attribute(kFiltered, "filtered", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11), true);
  b.Set(kFiltered, JuxId_listfiltered,
        CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(true)));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  item_.display_kinds = true;
  Permit({6});
  // The title attribute is the counterpart: same setting, same permission, but no filter mark, so
  // its list keeps 6 while the filtered one drops to 0.
  for (const ObjectId definition : {Documents::kTitle, kFiltered}) {
    item_.definition = Object(definition);
    item_.value_kind = 6;
    ValueListContext list(context_, item_, 0, Objects({kOne}), nullptr);
    Prepare(list, Setting({Documents::kPages}, {Mode(6, true)}));
    EXPECT_EQ(item_.value_kind, definition == kFiltered ? 0 : 6) << definition;
  }
}

}  // namespace
