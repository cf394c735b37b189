// The column items of a list item made from its column setting: order,
// captions and widths.
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <array>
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

TEST_F(ColumnItemsTest, ANewColumnIsSetUpUnderTheListKeepingItsSortReference) {
  item_.column_items = false;
  StoreColumns({Documents::kPages});
  ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
  ASSERT_EQ(item_.children.GetCount(), 1u);
  const auto& column = static_cast<const ColumnItem&>(*item_.children.GetHead()->element);
  const std::string reference =
      ColumnPathText(CJuxValueArray::FromObject(Object(Documents::kPages)));
  EXPECT_EQ(column.column_reference.View(), reference) << "what sort entries name";
  EXPECT_EQ(column.identifier_path.View(), "en_de_" + reference);
  EXPECT_EQ(column.parent, &item_);
  EXPECT_EQ(
      column.attribute,
      Object(Documents::kPages).GetAttributeValue(context_.transaction, *JuxRef_attrtype(), 0))
      << "the value type its control is found for";
}

TEST_F(ColumnItemsTest, ANewColumnTakesTheControlOfTheEditItemOfItsPath) {
  item_.column_items = false;
  ColumnItem* edit = AddChild(Documents::kPages);
  edit->construction_kind = Item::kEditKind;
  edit->control_writer.template_name = WytGuiBase::AnsiStr("pagesedit");
  edit->field_definition = Object(kNine);
  ColumnItem* other = AddChild(Documents::kNote);
  other->control_writer.template_name = WytGuiBase::AnsiStr("noteview");
  StoreColumns({Documents::kPages, Documents::kTitle});
  ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
  std::vector<const ColumnItem*> made;
  for (auto* node = item_.children.GetHead(); node != nullptr; node = node->next) {
    if (node->element->construction_kind == Item::kColumnKind && node->element != other) {
      made.push_back(static_cast<const ColumnItem*>(node->element));
    }
  }
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->control_writer.template_name.View(), "pagesedit") << "the edit item's";
  EXPECT_EQ(made[0]->field_definition, Object(kNine));
  EXPECT_EQ(made[1]->control_writer.template_name.View(), "") << "no column of its path";
  EXPECT_EQ(made[1]->field_definition, Object(kNine)) << "the first offered column's";
}

TEST_F(ColumnItemsTest, DefinedColumnsShowAsTheContinuationIsReportedUnlessTheirLayoutHidesThem) {
  const struct {
    const char* what;
    bool more;      // rows remain beyond those written
    bool simple;    // the simple set is shown
    bool reported;  // the continuation is reported
    bool mirror;
    std::array<bool, 2> layout_cell;
    bool own_continuation;
    std::uint32_t flags;
    bool shown;
  } cases[] = {
      {"an offered column", false, false, false, false, {}, false, 1, true},
      {"a mirror, no rows left", false, false, false, true, {}, false, 1, false},
      {"a mirror, rows left", true, false, false, true, {}, false, 1, true},
      {"a layout-only cell, no rows left",
       false,
       false,
       false,
       false,
       {true, true},
       false,
       1,
       false},
      {"one layout-cell flag", false, false, false, false, {true, false}, false, 1, true},
      {"no own continuation in the simple set", false, true, false, false, {}, false, 1, false},
      {"its own continuation in the simple set", false, true, false, false, {}, true, 1, true},
      {"the alternative set, reported", false, true, true, false, {}, true, 3, true},
      {"not in the alternative set, reported", false, true, true, false, {}, true, 1, false},
      {"the alternative set, not reported", false, false, false, false, {}, true, 3, false},
  };
  for (const auto& c : cases) {
    item_.children.DeleteOwned();
    ColumnItem* column = AddChild(Documents::kTitle);
    column->mirror = c.mirror;
    column->layout_cell = c.layout_cell;
    column->stored_continuation = c.own_continuation;
    column->column_flags = c.flags;
    item_.property1 = c.more;
    item_.stored_continuation = c.simple;
    item_.list_flags = c.reported ? 8 : 0;
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK) << c.what;
    EXPECT_EQ(column->shown, c.shown) << c.what;
  }
}

TEST_F(ColumnItemsTest, TheSimpleSetIsShownOnlyWhileItsDefinitionHasColumns) {
  const struct {
    const char* what;
    bool simple;
    std::vector<ObjectId> defined;
    bool shown;
  } cases[] = {
      {"the simple set with columns", true, {Documents::kTitle}, true},
      {"the simple set without columns", true, {}, false},
      {"the full set", false, {Documents::kTitle}, false},
  };
  for (const auto& c : cases) {
    item_.stored_continuation = c.simple;
    CJuxAggregate definition = CJuxAggregate::Create(*JuxRef_DisplayView());
    CJuxValueArray columns;
    for (const ObjectId id : c.defined) {
      CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
      ASSERT_EQ(column.SetAttribute(*JuxRef_columnpath(), CJuxValueArray::FromObject(Object(id))),
                S_OK);
      ASSERT_EQ(columns.Append(column), S_OK);
    }
    ASSERT_EQ(definition.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
    item_.simple_column_definition = definition;
    CJuxValue state;
    ASSERT_EQ(item_.GetState(&context_, &state), S_OK);
    ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(state).SetEntryValue(
                  "usesimplecolumns", JuxLib::CJuxBoolean::FromBool(!c.shown)),
              S_OK);
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK) << c.what;
    EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(item_.state).TestEntry("usesimplecolumns"), c.shown)
        << c.what;
  }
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

// A setting for the item's list with a column per path, defined by
// `definer` (0: none).
CJuxAggregate ColumnItemsSetting(const JuxLib::CJuxObject& list,
                                 std::initializer_list<ObjectId> paths, ObjectId definer = 0) {
  CJuxValueArray columns;
  for (const ObjectId id : paths) {
    CJuxAggregate column = CJuxAggregate::Create(*JuxRef_ColumnSetting());
    EXPECT_EQ(column.SetAttribute(*JuxRef_columnpath(),
                                  CJuxValueArray::FromObject(JuxLib::Store::Get().MakeObject(id))),
              S_OK);
    EXPECT_EQ(columns.Append(column), S_OK);
  }
  CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
  EXPECT_EQ(setting.SetAttributeValue(*JuxRef_viewattribute(), list), S_OK);
  EXPECT_EQ(setting.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
  if (definer != 0) {
    EXPECT_EQ(
        setting.SetAttributeValue(*JuxRef_filterobject(), JuxLib::Store::Get().MakeObject(definer)),
        S_OK);
  }
  return setting;
}

std::vector<ObjectId> ColumnItemsPaths(const CJuxValue& columns) {
  std::vector<ObjectId> ids;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const CJuxValueArray path = AggregateGetObjectList_columnpath(
        CJuxAggregate::FromValue(JuxLib::GetListElement(columns, i)));
    ids.push_back(path.GetCount() > 0 ? JuxLib::CJuxObject::FromValue(path[0]).GetID() : 0);
  }
  return ids;
}

// The list of a user with an environment that keeps list settings; the
// list is "rows" of the letter.
class UserColumnItemsTest : public ColumnItemsTest {
 protected:
  static constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 7760);
  static constexpr ObjectId kLister = JuxLib::MakeId(500, 7761);
  static constexpr ObjectId kGrant = JuxLib::MakeId(500, 7762);

  void SetUp() override {
    ColumnItemsTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("usercolumnitems");
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envsettings});
    b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment);
    b.User(kLister, "lister", {Documents::kEditors}, kEnvironment);
    b.Grant(kGrant, {Documents::kEditors}, {JuxLib::Meta::kUserEnvironment},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kLister)), S_OK);
    item_.name = WytGuiBase::AnsiStr("rows");
  }
  static std::string Address(ObjectId id) { return TextOf(Object(id).GetAddress()); }
  // The user's settings: settings["ox"][identification]["rows"][key] of
  // each place.
  struct Stored {
    std::string identification;
    const char* key;
    CJuxAggregate setting;
  };
  void StoreUserSettings(std::initializer_list<Stored> places) {
    JuxLib::CJuxDictionary by_identification = JuxLib::CJuxRuntime::CreateDictionary();
    for (const Stored& place : places) {
      JuxLib::CJuxDictionary list = JuxLib::CJuxRuntime::CreateDictionary();
      ASSERT_EQ(list.SetEntry(place.key, CJuxValueArray::FromValue(place.setting)), S_OK);
      JuxLib::CJuxDictionary by_name = JuxLib::CJuxRuntime::CreateDictionary();
      ASSERT_EQ(by_name.SetEntryValue("rows", list), S_OK);
      ASSERT_EQ(by_identification.SetEntryValue(place.identification.c_str(), by_name), S_OK);
    }
    JuxLib::CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(settings.SetEntryValue("ox", by_identification), S_OK);
    JuxLib::ModelBuilder b;
    b.Set(kEnvironment, JuxId_envsettings, settings);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The columns of the user's stored setting there; {0} for none stored.
  static std::vector<ObjectId> StoredColumns(const std::string& identification, const char* key) {
    JuxLib::CJuxTransaction fresh(JuxLib::CJuxTransaction::kCreateNew);
    const JuxLib::CJuxDictionary list =
        LoadListSettingsDictionary(ReadUserSettings(fresh), "rows", identification, "ox");
    const CJuxValue stored = list.GetEntry(key);
    if (stored.GetValueCount() == 0) return {0};
    return ColumnItemsPaths(CJuxAggregate::FromValue(JuxLib::GetListElement(stored, 0))
                                .GetAttribute(*JuxRef_viewcolumns()));
  }
  JuxLib::CJuxDictionary ListSettings() {
    CJuxValue state;
    EXPECT_EQ(item_.GetState(&context_, &state), S_OK);
    return JuxLib::CJuxDictionary::FromValue(state);
  }
};

TEST_F(UserColumnItemsTest, AStoredSettingOutOfStepWithTheFieldsDefinitionTakesIt) {
  const std::vector<ObjectId> defined = {Documents::kTitle, Documents::kPages, Documents::kNote};
  const std::vector<ObjectId> four = {Documents::kTitle, Documents::kPages, Documents::kNote,
                                      Documents::kOwner};
  const std::vector<ObjectId> none = {0};
  const struct {
    const char* what;
    bool store;
    std::int64_t source;
    bool stored_in_step;
    std::vector<ObjectId> for_field;
    std::vector<ObjectId> for_object;
  } cases[] = {
      {"three defined against four stored: saved for the field and the object", true, 0, false,
       defined, defined},
      {"another source: saved for the field alone", true, 3, false, defined, none},
      {"without storing the definitions nothing is saved", false, 0, false, four, none},
      {"a stored setting in step is not saved again", true, 0, true, defined, none},
  };
  const std::string field = Address(kNine);
  const std::string object = Address(Documents::kLetterObject);
  for (const auto& c : cases) {
    item_.full_column_definition = ColumnItemsSetting(
        item_.definition, {Documents::kTitle, Documents::kPages, Documents::kNote}, kFive);
    item_.field_definition = Object(kNine);
    item_.store_definitions = c.store;
    StoreUserSettings({{field, "columns",
                        c.stored_in_step ? item_.full_column_definition
                                         : ColumnItemsSetting(item_.definition,
                                                              {Documents::kTitle, Documents::kPages,
                                                               Documents::kNote, Documents::kOwner},
                                                              kFive)}});
    ASSERT_EQ(
        ListSettings().SetEntryValue("columnsource", JuxLib::CJuxInteger::FromInt64(c.source)),
        S_OK);
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK) << c.what;
    EXPECT_EQ(StoredColumns(field, "columns"), c.for_field) << c.what;
    EXPECT_EQ(StoredColumns(object, "columns"), c.for_object) << c.what;
  }
}

TEST_F(UserColumnItemsTest, ASearchResultsFuzzyColumnsFollowItsColumnsAndTheRestIsHidden) {
  item_.column_items = false;
  AddChild(JuxId_langcode);
  StoreColumns({Documents::kTitle, Documents::kPages, JuxId_objlabel});
  const std::string key = "search_" + Address(kOne);
  StoreUserSettings(
      {{key, "columnsfuzzy", ColumnItemsSetting(item_.definition, {Documents::kNote})}});
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(parameters.SetEntryValue("sys_settingskey", Text(key.c_str())), S_OK);
  context_.parameters = parameters;
  ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
  const std::vector<Child> children = Children();
  ASSERT_EQ(children.size(), 5u);
  const ObjectId order[] = {Documents::kTitle, Documents::kPages, JuxId_objlabel, Documents::kNote,
                            JuxId_langcode};
  std::size_t i = 0;
  for (auto* node = item_.children.GetHead(); node != nullptr; node = node->next, ++i) {
    const auto* column = static_cast<const ColumnItem*>(node->element);
    EXPECT_EQ(children[i].attribute, order[i]) << i;
    EXPECT_EQ(children[i].shown, i < 4) << i;
    EXPECT_EQ(column->fuzzy, i == 3) << i;
  }
}

TEST_F(UserColumnItemsTest, TheSimpleSetSortsByTheUsersSimpleEntries) {
  const ObjectId title = JuxId_objlabel;
  const ObjectId pages = JuxId_langcode;
  item_.settings.base0 = true;
  const auto entry = [](const char* name, ObjectId column, const char* sort) {
    CJuxAggregate named = CJuxAggregate::Create(*JuxRef_ColumnInfo());
    EXPECT_EQ(named.SetAttributeValue(Object(JuxId_columninfoview), Text("rows")), S_OK);
    EXPECT_EQ(named.SetAttributeValue(Object(JuxId_columninfokey),
                                      Text(Address(Documents::kLetterObject).c_str())),
              S_OK);
    EXPECT_EQ(named.SetAttributeValue(Object(JuxId_columninfodata), Text(name)), S_OK);
    const std::string text = TextOf(Object(column).GetSimpleReference()) + sort;
    EXPECT_EQ(named.SetAttribute(*JuxRef_columninfovalues(),
                                 CJuxValueArray::FromValue(Text(text.c_str()))),
              S_OK);
    return named;
  };
  CJuxValueArray entries;
  ASSERT_EQ(entries.Append(entry("sort", title, ":UP")), S_OK);
  ASSERT_EQ(entries.Append(entry("sortsimple", pages, ":DOWN")), S_OK);
  ASSERT_EQ(ObjectCallAction_WriteColumnInfo(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                             context_.transaction, *JuxRef_ColumnInfo(), entries),
            S_OK);
  for (const bool simple : {false, true}) {
    item_.children.DeleteOwned();
    for (const ObjectId id : {title, pages}) {
      ColumnItem* column = AddChild(id);
      column->column_reference = JuxLib::CJuxString::ToAnsiStr(Object(id).GetSimpleReference());
    }
    ValueListContext list(context_, item_, 0, Objects({kOne, kFive}), &item_.settings);
    JuxLib::CJuxDictionary list_settings = JuxLib::CJuxRuntime::CreateDictionary();
    if (simple) {
      ASSERT_EQ(
          list_settings.SetEntryValue("usesimplecolumns", JuxLib::CJuxBoolean::FromBool(true)),
          S_OK);
    }
    list.list_settings = list_settings;
    ASSERT_EQ(list.PrepareColumns(context_), S_OK);
    ASSERT_EQ(list.sort_count, 1u) << simple;
    EXPECT_EQ(list.sort_columns[0], simple ? 1u : 0u) << simple;
    EXPECT_EQ(list.ascending[0] != 0, !simple) << simple;
  }
}

// The user keeps (JUX.1.1001.1.380853) one setting for the list of `list`,
// of one column of `column`; each question's attribute and object are
// recorded in `asked`.
void ScriptUserListSettings(std::vector<std::pair<ObjectId, ObjectId>>& asked, ObjectId list,
                            ObjectId column) {
  JuxLib::ActionRegistry::Get().Script(
      JuxId_ReadFedListSettings, [&asked, list, column](JuxLib::ActionContext& call) {
        asked.emplace_back(
            JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1)).GetID(),
            JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 2)).GetID());
        const CJuxAggregate kept =
            ColumnItemsSetting(JuxLib::Store::Get().MakeObject(list), {column});
        return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                    CJuxValueArray::FromValue(kept));
      });
}

TEST_F(ColumnItemsTest, AFedListShowsTheSettingItsUserKeeps) {
  constexpr ObjectId kComponent = JuxLib::MakeId(500, 7770);
  constexpr ObjectId kFedControl = JuxLib::MakeId(500, 7771);
  JuxLib::ModelBuilder b;
  b.SetEntry("fedlist");
  b.Component(kComponent, "OVTSCM", 1, 1001);
  b.Object(kFedControl, JuxLib::Meta::kComponentObject, "CTRLQuellbrookFeededList");
  b.Set(kFedControl, JuxLib::Meta::kObjComponent, JuxLib::ModelBuilder::ObjectList({kComponent}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  auto* control = new ControlDefinition;
  control->control_object = Object(kFedControl);
  item_.control_definitions.Append(control);
  ASSERT_TRUE(item_.HasFeededListControl());
  item_.column_items = false;
  AddChild(Documents::kNote);
  StoreColumns({Documents::kTitle});
  std::vector<std::pair<ObjectId, ObjectId>> asked;
  ScriptUserListSettings(asked, Documents::kTitle, Documents::kPages);
  ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
  EXPECT_EQ(
      asked,
      (std::vector<std::pair<ObjectId, ObjectId>>{{Documents::kTitle, Documents::kLetterObject}}));
  const std::vector<Child> children = Children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].attribute, Documents::kPages) << "the user's, not the stored one";
  EXPECT_TRUE(children[0].shown);
  EXPECT_FALSE(children[1].shown);
  EXPECT_EQ(ColumnItemsPaths(
                CJuxAggregate::FromValue(
                    JuxLib::GetListElement(
                        JuxLib::CJuxDictionary::FromValue(item_.state).GetEntry("columns"), 0))
                    .GetAttribute(*JuxRef_viewcolumns())),
            (std::vector<ObjectId>{Documents::kPages}))
      << "kept as the list's only setting";
}

// The list's stored source names the owner's own settings (source 2), of
// which the letter has none: the cascade shows the default column, the
// stored setting shows the title.
TEST_F(ColumnItemsTest, AReadBackListKeepsItsStoredColumnsAndAnAttributeRequestAsksTheUser) {
  std::vector<std::pair<ObjectId, ObjectId>> asked;
  ScriptUserListSettings(asked, Documents::kPages, Documents::kPages);
  const ObjectId label = JuxId_objlabel;
  const struct {
    const char* what;
    bool read_back;
    bool read_values;
    bool attribute_request;
    ObjectId attrdef;  // the call's parameter, 0 none
    std::vector<ObjectId> shown;
    std::vector<ObjectId> asked;  // the attribute the user is asked for
    bool settings_kept;           // the dictionary as the page left it
  } cases[] = {
      {"a page written: the cascade", false, false, false, 0, {label}, {}, false},
      {"read back before any value", true, false, false, 0, {label}, {}, false},
      {"read back after a value", true, true, false, 0, {Documents::kTitle}, {}, true},
      {"values of another read", false, true, false, 0, {label}, {}, false},
      {"an attribute request",
       false,
       false,
       true,
       Documents::kPages,
       {Documents::kPages},
       {Documents::kPages},
       false},
      {"an attribute request without the attribute", false, false, true, 0, {}, {}, true},
      {"read back beats the request",
       true,
       true,
       true,
       Documents::kPages,
       {Documents::kTitle},
       {},
       true},
  };
  item_.column_items = false;
  for (const auto& c : cases) {
    item_.children.DeleteOwned();
    AddChild(Documents::kNote);
    StoreColumns({Documents::kTitle});
    JuxLib::CJuxDictionary settings = JuxLib::CJuxDictionary::FromValue(item_.state);
    ASSERT_EQ(settings.ClearEntry("sort"), S_OK);
    ASSERT_EQ(settings.SetEntryValue("columnsource", JuxLib::CJuxInteger::FromInt64(2)), S_OK);
    context_.read_back = c.read_back;
    context_.read_values.Clear();
    if (c.read_values) {
      ASSERT_EQ(context_.read_values.Append(Object(Documents::kNote)), S_OK);
    }
    context_.special_view = c.attribute_request;
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    if (c.attrdef != 0) {
      ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.parameters)
                    .SetEntry("attrdef", CJuxValueArray::FromObject(Object(c.attrdef))),
                S_OK);
    }
    asked.clear();
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK) << c.what;
    std::vector<ObjectId> shown;
    for (const Child& child : Children()) {
      if (child.shown && child.attribute != Documents::kNote) shown.push_back(child.attribute);
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    std::vector<ObjectId> asked_for;
    for (const auto& [attribute, object] : asked) {
      asked_for.push_back(attribute);
      EXPECT_EQ(object, Documents::kLetterObject) << c.what;
    }
    EXPECT_EQ(asked_for, c.asked) << c.what;
    const JuxLib::CJuxDictionary after = JuxLib::CJuxDictionary::FromValue(item_.state);
    EXPECT_EQ(!after.TestEntry("sort") &&
                  ColumnItemsPaths(
                      CJuxAggregate::FromValue(JuxLib::GetListElement(after.GetEntry("columns"), 0))
                          .GetAttribute(*JuxRef_viewcolumns())) ==
                      std::vector<ObjectId>{Documents::kTitle},
              c.settings_kept)
        << c.what;
  }
}

TEST_F(ColumnItemsTest, AColumnIsRegisteredFirstForEachOfItsObjectsOnceAPreparation) {
  item_.column_items = false;
  CJuxAggregate first = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  ASSERT_EQ(first.SetAttribute(*JuxRef_columnpath(),
                               CJuxValueArray::FromObject(Object(Documents::kTitle))),
            S_OK);
  ASSERT_EQ(first.SetAttribute(*JuxRef_fieldobjects(), Objects({kOne, kFive})), S_OK);
  CJuxAggregate second = CJuxAggregate::Create(*JuxRef_ColumnSetting());
  ASSERT_EQ(second.SetAttribute(*JuxRef_columnpath(),
                                CJuxValueArray::FromObject(Object(Documents::kPages))),
            S_OK);
  ASSERT_EQ(second.SetAttribute(*JuxRef_fieldobjects(), Objects({kFive})), S_OK);
  CJuxValueArray columns;
  ASSERT_EQ(columns.Append(first), S_OK);
  ASSERT_EQ(columns.Append(second), S_OK);
  CJuxAggregate setting = CJuxAggregate::Create(*JuxRef_DisplayView());
  ASSERT_EQ(setting.SetAttributeValue(*JuxRef_viewattribute(), item_.definition), S_OK);
  ASSERT_EQ(setting.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
  CJuxValue state;
  ASSERT_EQ(item_.GetState(&context_, &state), S_OK);
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(state).SetEntry("columns",
                                                              CJuxValueArray::FromValue(setting)),
            S_OK);
  for (int preparation = 0; preparation < 2; ++preparation) {
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK);
    std::vector<std::pair<ObjectId, std::vector<ObjectId>>> registry;
    for (const Item::ColumnObjects& node : item_.column_objects) {
      std::vector<ObjectId> paths;
      for (const ColumnItem* column : node.columns) {
        paths.push_back(
            JuxLib::CJuxObject::FromValue(column->attribute_path.definitions[0]).GetID());
      }
      registry.emplace_back(node.object.GetID(), paths);
    }
    EXPECT_EQ(registry,
              (std::vector<std::pair<ObjectId, std::vector<ObjectId>>>{
                  {kFive, {Documents::kTitle, Documents::kPages}}, {kOne, {Documents::kTitle}}}))
        << "preparation " << preparation;
  }
}

TEST_F(ColumnItemsTest, AnAggregateListTakesAColumnItemPerAttributeInOrder) {
  constexpr ObjectId kRowType = JuxLib::MakeId(500, 7772);
  constexpr ObjectId kEmptyType = JuxLib::MakeId(500, 7773);
  JuxLib::ModelBuilder b;
  b.SetEntry("aggregatecolumns");
  b.AggregateType(kRowType, "Row", {Documents::kTitle, Documents::kPages});
  b.AggregateType(kEmptyType, "Empty", {});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    std::vector<ObjectId> own;  // the item's own variable
    ObjectId type;              // of the aggregate the context's variable holds
    HRESULT result;
    std::vector<ObjectId> columns;
  } cases[] = {
      {"the item's own attributes",
       {Documents::kNote, Documents::kTitle},
       kRowType,
       S_OK,
       {Documents::kNote, Documents::kTitle}},
      {"the aggregate type's", {}, kRowType, S_OK, {Documents::kTitle, Documents::kPages}},
      {"a type without attributes", {}, kEmptyType, OLE_E_BLANK, {}},
      {"no aggregate", {}, 0, S_OK, {}},
  };
  item_.name = WytGuiBase::AnsiStr("rows");
  for (const auto& c : cases) {
    item_.children.DeleteOwned();
    CJuxValueArray own;
    for (const ObjectId id : c.own) ASSERT_EQ(own.Append(Object(id)), S_OK);
    ASSERT_EQ(item_.SetVariable(&context_, own), S_OK);
    const CJuxValue row =
        c.type != 0 ? CJuxValue(CJuxAggregate::Create(Object(c.type))) : CJuxValue();
    ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue("rows", row),
              S_OK);
    EXPECT_EQ(item_.AddAggregateAttributeColumns(context_), c.result) << c.what;
    std::vector<ObjectId> made;
    for (const Child& child : Children()) made.push_back(child.attribute);
    EXPECT_EQ(made, c.columns) << c.what;
  }
}

TEST_F(ColumnItemsTest, OnlyAListWithoutAnAttributeDefinitionTakesItsAggregatesAttributes) {
  constexpr ObjectId kRowType = JuxLib::MakeId(500, 7774);
  JuxLib::ModelBuilder b;
  b.SetEntry("variablelist");
  b.AggregateType(kRowType, "VariableRow", {Documents::kTitle, Documents::kPages});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    bool definition;
    bool column_items;
    std::vector<ObjectId> columns;
  } cases[] = {
      {"rows of a variable", false, true, {Documents::kTitle, Documents::kPages, Documents::kNote}},
      {"an attribute's rows", true, true, {Documents::kNote}},
      {"columns from a setting", false, false, {JuxId_objlabel, Documents::kNote}},
  };
  item_.name = WytGuiBase::AnsiStr("rows");
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                .SetEntryValue("rows", CJuxAggregate::Create(Object(kRowType))),
            S_OK);
  for (const auto& c : cases) {
    item_.children.DeleteOwned();
    item_.definition = c.definition ? Object(Documents::kTitle) : JuxLib::CJuxObject();
    item_.column_items = c.column_items;
    AddChild(Documents::kNote);
    ASSERT_EQ(item_.PrepareColumnItems(context_), S_OK) << c.what;
    std::vector<ObjectId> made;
    for (const Child& child : Children()) made.push_back(child.attribute);
    EXPECT_EQ(made, c.columns) << c.what;
  }
}

}  // namespace
