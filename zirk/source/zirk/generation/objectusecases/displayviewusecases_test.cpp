// Query columns as the kernel asks for them, and the query text read back.
#include "h/listcolumnsettings.h"
#include "juxlib/testing/callaction.h"
#include "lists/query/querytextparser.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kQueryColumns = MakeId(1001, 900671);
constexpr ObjectId kDisplayViewList = MakeId(1001, 900672);
constexpr ObjectId kRowType = MakeId(500, 7491);
constexpr ObjectId kRows = MakeId(500, 7492);
constexpr const char* kName = "JUXSYSTEM@1.1:objname";

class DisplayViewUseCasesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ActionRegistry::Get().BindUseCase(kQueryColumns, "ovtzirk", "OVTZIRKGetQueryColumns");
    JuxLib::ActionRegistry::Get().BindUseCase(kDisplayViewList, "ovtzirk",
                                              "OVTZIRKGetCurrentDisplayViewList");
  }
  HRESULT Call(std::vector<CJuxValue>& arguments, ObjectId use_case = kQueryColumns) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kLetterObject),
                                              context_.transaction, Object(use_case), arguments);
  }
  // A list attribute "rows" of title and pages rows.
  void ModelRows() {
    JuxLib::ModelBuilder b;
    b.SetEntry("displayviews");
    b.AggregateType(kRowType, "Row", {Documents::kTitle, Documents::kPages});
    b.Attribute(kRows, "rows", JuxLib::Meta::kAggregateAttribute, kRowType, true);
    b.AddClassAttributes(JuxLib::Meta::kAggregateAttribute, {JuxId_langcode});
    b.Set(kRows, JuxId_langcode, List({Text("rows")}));
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envsettings});
    b.Grant(MakeId(500, 7493), {Documents::kEditors}, {JuxLib::Meta::kUserEnvironment},
            {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The user's settings of the letter's list "rows".
  void StoreListSettings(const CJuxValue& stored) {
    JuxLib::CJuxDictionary by_object = JuxLib::CJuxRuntime::CreateDictionary();
    by_object.SetEntryValue("rows", stored);
    JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
    scope.SetEntryValue(TextOf(Object(Documents::kLetterObject).GetAddress()).c_str(), by_object);
    JuxLib::CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    settings.SetEntryValue("ox", scope);
    JuxLib::ModelBuilder b;
    b.Set(kCarlasEnvironment, JuxId_envsettings, settings);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // A display view of the rows with a column per path.
  static CJuxValue View(std::vector<ObjectId> paths) {
    JuxLib::CJuxValueArray columns;
    for (const ObjectId path : paths) {
      CJuxAggregate column = CJuxAggregate::Create(Object(JuxId_ColumnSetting));
      column.SetAttribute(Object(JuxId_columnpath), List({Object(path)}));
      columns.Append(column);
    }
    CJuxAggregate view = CJuxAggregate::Create(Object(JuxId_DisplayView));
    view.SetAttribute(Object(JuxId_viewattribute), List({Object(kRows)}));
    view.SetAttribute(Object(JuxId_viewcolumns), columns);
    return view;
  }

  // The column paths of each display view, as attribute ids.
  static std::vector<std::vector<ObjectId>> Columns(const CJuxValue& views) {
    std::vector<std::vector<ObjectId>> columns;
    for (std::uint32_t v = 0; v < views.GetValueCount(); ++v) {
      const CJuxAggregate view = CJuxAggregate::FromValue(JuxLib::GetListElement(views, v));
      const CJuxValue list = view.GetAttribute(*JuxRef_viewcolumns());
      for (std::uint32_t c = 0; c < list.GetValueCount(); ++c) {
        const CJuxValue path = CJuxAggregate::FromValue(JuxLib::GetListElement(list, c))
                                   .GetAttribute(*JuxRef_columnpath());
        std::vector<ObjectId> ids;
        for (std::uint32_t i = 0; i < path.GetValueCount(); ++i) {
          ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(path, i)).GetID());
        }
        columns.push_back(ids);
      }
    }
    return columns;
  }
};

TEST_F(DisplayViewUseCasesTest, QueryColumnsAreThePathsComparedByRangeOrPattern) {
  const std::string name = kName;
  const struct {
    const char* what;
    std::string text;
    std::size_t views;
    std::vector<std::vector<ObjectId>> columns;
  } cases[] = {
      {"no WHERE", "SELECT * FROM Object", 0, {}},
      {"equality names no column", "SELECT * FROM Object WHERE ." + name + " = 'a'", 0, {}},
      {"a range twice on one path: one column",
       "SELECT * FROM Object where ." + name + " > 'a' AND ." + name + " < 'm'",
       1,
       {{JuxId_objname}}},
      {"a pattern", "SELECT * FROM Object WHERE ." + name + " LIKE 'a%'", 1, {{JuxId_objname}}},
  };
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{Text(c.text.c_str()), Text("unwritten")};
    ASSERT_EQ(Call(arguments), S_OK) << c.what;
    EXPECT_EQ(arguments[1].GetValueCount(), c.views) << c.what;
    EXPECT_EQ(Columns(arguments[1]), c.columns) << c.what;
  }
}

TEST_F(DisplayViewUseCasesTest, TheCurrentDisplayViewIsTheUsersCheckedOneElseTheLabelColumn) {
  const ObjectId title = Documents::kTitle;
  const ObjectId pages = Documents::kPages;
  JuxLib::CJuxDictionary simple = JuxLib::CJuxRuntime::CreateDictionary();
  simple.SetEntryValue("usesimplecolumns", JuxLib::CJuxBoolean::FromBool(true));
  simple.SetEntry("columns", List({View({title})}));
  simple.SetEntry("columnssimple", List({View({pages, title})}));
  JuxLib::CJuxDictionary fitting = JuxLib::CJuxRuntime::CreateDictionary();
  fitting.SetEntry("columns", List({View({pages, title})}));
  JuxLib::CJuxDictionary short_of_one = JuxLib::CJuxRuntime::CreateDictionary();
  short_of_one.SetEntry("columns", List({View({pages})}));
  const struct {
    const char* what;
    CJuxValue stored;
    std::vector<std::vector<ObjectId>> columns;
  } cases[] = {
      {"nothing stored: the label column", CJuxValue(), {{JuxId_objlabel}}},
      {"a stored view that fits stays as it is", fitting, {{pages}, {title}}},
      {"one column short: rebuilt from the row's attributes", short_of_one, {{title}, {pages}}},
      {"the simple columns when the list shows them", simple, {{pages}, {title}}},
  };
  ModelRows();
  for (const auto& c : cases) {
    if (JuxLib::HasValue(c.stored)) StoreListSettings(c.stored);
    std::vector<CJuxValue> arguments{Object(kRows), Text("unwritten")};
    ASSERT_EQ(Call(arguments, kDisplayViewList), S_OK) << c.what;
    ASSERT_EQ(arguments[1].GetValueCount(), 1u) << c.what;
    EXPECT_EQ(Columns(arguments[1]), c.columns) << c.what;
    if (!JuxLib::HasValue(c.stored)) {
      EXPECT_TRUE(AggregateGetObject_viewattribute(CJuxAggregate::FromValue(
                      JuxLib::GetListElement(arguments[1], 0))) == Object(kRows))
          << "a new view is for the list";
    }
  }
}

TEST_F(DisplayViewUseCasesTest, ALexicalErrorIsReturnedAndNothingIsWritten) {
  std::vector<CJuxValue> arguments{Text("SELECT * FROM Object WHERE .x = 'open"),
                                   Text("unwritten")};
  EXPECT_TRUE(FAILED(Call(arguments)));
  EXPECT_EQ(TextOf(arguments[1]), "unwritten");
}

TEST_F(DisplayViewUseCasesTest, TheTextIsReadBackIntoHeadConditionsAndTerms) {
  const std::string name = kName;
  const std::string term = TextOf(Object(Documents::kFolderObject).GetAddress());
  QueryTextTerms terms = InitObjectContext(S_OK, context_.transaction, CJuxValue());
  const std::string text = "SELECT * FROM Object WHERE ." + name + " = 'WHERE' AND /* TERM BEGIN " +
                           term + " */ .x = 1 /* TERM END */ AND /* TERM BEGIN " + term +
                           " */ /* TERM END */ AND ." + name + " <> 'b'";
  ASSERT_EQ(ParseQueryText(terms, WytGuiBase::AnsiStr(text.c_str())), S_OK);
  EXPECT_EQ(terms.base_text, "SELECT * FROM Object ");
  ASSERT_EQ(terms.attribute_texts, std::vector<std::string>{"." + name});
  EXPECT_EQ(terms.conditions[0], "  $  = 'WHERE'  AND   $  <> 'b'");
  EXPECT_EQ(terms.terms.GetCount(), 1u) << "a term named twice counts once";
  EXPECT_EQ(terms.columns.GetCount(), 0u);
}

TEST_F(DisplayViewUseCasesTest, ASettingMadeForTheKeyComesFirstAndIsCopiedWithoutItsKey) {
  ModelRows();
  // Each setting is told apart by its one column path.
  auto setting = [](ObjectId column, ObjectId applies_to, ObjectId key) {
    CJuxAggregate view = CJuxAggregate::FromValue(View({column}));
    view.SetAttribute(Object(JuxId_viewattribute), List({Object(applies_to)}));
    if (key != 0) view.SetAttribute(Object(JuxId_viewkey), List({Object(key)}));
    return CJuxValue(view);
  };
  const ObjectId kAnyList = JuxId_viewattributes;
  const CJuxValue settings = List({setting(Documents::kTitle, kRows, 0),
                                   setting(Documents::kPages, kRows, Documents::kLetterObject),
                                   setting(Documents::kNote, kAnyList, Documents::kFolderObject)});
  struct Case {
    ObjectId key;
    ObjectId attribute;
    ObjectId chosen;  // its column; 0: none
  };
  const Case cases[] = {
      {Documents::kLetterObject, kRows, Documents::kPages},
      {0, kRows, Documents::kTitle},
      {Documents::kFolderObject, kRows, Documents::kNote},  // the key's any-list setting first
      {kDrawing, kRows, Documents::kTitle},
      {0, Documents::kTitle, 0},
  };
  for (const Case& c : cases) {
    const CJuxAggregate chosen =
        SelectColumnSetting(context_.transaction, settings, Object(c.attribute), false,
                            c.key != 0 ? CJuxValue(Object(c.key)) : CJuxValue());
    SCOPED_TRACE(testing::Message() << "key " << c.key << " attribute " << c.attribute);
    if (c.chosen == 0) {
      EXPECT_FALSE(JuxLib::HasValue(chosen));
      continue;
    }
    EXPECT_EQ(Columns(List({chosen})), (std::vector<std::vector<ObjectId>>{{c.chosen}}));
    EXPECT_FALSE(JuxLib::HasValue(AggregateGetObject_viewkey(chosen)));
  }
  EXPECT_TRUE(JuxLib::HasValue(
      AggregateGetObject_viewkey(CJuxAggregate::FromValue(JuxLib::GetListElement(settings, 1)))))
      << "the list keeps its keys";
}

}  // namespace
