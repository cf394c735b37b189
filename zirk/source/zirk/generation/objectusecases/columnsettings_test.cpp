// Stored column settings, and what the dispatcher of a request offers to
// lists; the use cases as the kernel calls them.
#include "generation/objectusecases/columnsettings.h"

#include "h/listcolumnsettings.h"
#include "juxlib/testing/callaction.h"
#include "state/dispatcherentry.h"
#include "state/resolvedispatcher.h"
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
namespace Meta = JuxLib::Meta;

// Ids the fixture binds to the exported functions in SetUp, so the tests can call them as use
// cases.
constexpr ObjectId kClearColumnInfo = MakeId(1001, 900611);
constexpr ObjectId kGetSupportedListViews = MakeId(1001, 900612);
constexpr ObjectId kIsSupported = MakeId(1001, 900613);

class ColumnSettingsTest : public HistoryTest {
 protected:
  // The three row types differ in their attributes: two visible ones, a label alone, and the
  // object name with a title. The first test picks one by what the stored columns should be
  // measured against.
  static constexpr ObjectId kRowType = MakeId(500, 7420);
  static constexpr ObjectId kLabelRowType = MakeId(500, 7421);
  static constexpr ObjectId kNamedRowType = MakeId(500, 7422);
  // First of four consecutive ids: SetUp creates an object for each, and Dispatcher(n) adds n to
  // this one, so the next three must stay free.
  static constexpr ObjectId kDispatcher = MakeId(500, 7423);
  static constexpr ObjectId kFileType = MakeId(500, 7430);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("columnsettings");
    b.AggregateType(kRowType, "Row", {Documents::kTitle, Documents::kPages});
    b.AggregateType(kLabelRowType, "LabelRow", {JuxId_objlabel});
    b.AggregateType(kNamedRowType, "NamedRow", {Meta::kObjName, Documents::kTitle});
    b.AggregateType(kFileType, "File", {JuxId_filename});
    b.AddClassAttributes(JuxId_Dispatcher,
                         {JuxId_dispatcherbase, JuxId_lookfiles, JuxId_lookscripts,
                          JuxId_dispatcherlistviews, JuxId_dispatcheroptions});
    for (int n = 0; n < 4; ++n) b.Object(kDispatcher + n, JuxId_Dispatcher);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kClearColumnInfo, "ovtzirk", "OVTZIRKClearColumnInfo");
    actions.BindUseCase(kGetSupportedListViews, "ovtzirk", "OVTZIRKGetSupportedListViews");
    actions.BindUseCase(kIsSupported, "ovtzirk", "OVTZIRKIsSupported");
  }

  static CJuxValue Column(ObjectId attribute) {
    CJuxAggregate column = CJuxAggregate::Create(Object(JuxId_ColumnSetting));
    column.SetAttribute(Object(JuxId_columnpath), List({Object(attribute)}));
    return column;
  }
  // Reduces a view to the first attribute of each column path, in column order. A column with an
  // empty path shows as 0, so it does not vanish from the comparison.
  static std::vector<ObjectId> Columns(const CJuxAggregate& view) {
    std::vector<ObjectId> ids;
    const JuxLib::CJuxValueArray columns = AggregateGetAggregateList_viewcolumns(view);
    for (std::uint32_t i = 0; i < columns.GetCount(); ++i) {
      const JuxLib::CJuxValueArray path =
          AggregateGetObjectList_columnpath(CJuxAggregate::FromValue(columns[i]));
      ids.push_back(path.GetCount() > 0 ? CJuxObject::FromValue(path[0]).GetID() : 0);
    }
    return ids;
  }
  // A null argument leaves that attribute unset, which makes the entry an incomplete one.
  static CJuxValue Entry(const char* view, const char* key, const char* data) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(JuxId_ColumnInfo));
    if (view != nullptr) entry.SetAttributeValue(Object(JuxId_columninfoview), Text(view), 0);
    if (key != nullptr) entry.SetAttributeValue(Object(JuxId_columninfokey), Text(key), 0);
    if (data != nullptr) entry.SetAttributeValue(Object(JuxId_columninfodata), Text(data), 0);
    return entry;
  }
  static CJuxValue File() {
    CJuxAggregate file = CJuxAggregate::Create(Object(kFileType));
    file.SetAttributeValue(Object(JuxId_filename), Text("look.js"), 0);
    return file;
  }
  static CJuxObject Dispatcher(int n) { return Object(kDispatcher + n); }
  // A failed ASSERT here leaves this helper and not the calling test, which goes on to its next
  // line.
  void Set(const CJuxObject& object, ObjectId attribute, const CJuxValue& list) {
    ASSERT_EQ(object.SetAttribute(context_.transaction, Object(attribute), list), S_OK);
  }

  // The arguments are passed by reference because results come back in the same vector;
  // arguments[0] is method parameter 1.
  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kFolderObject),
                                              context_.transaction, Object(use_case), arguments);
  }
};

TEST_F(ColumnSettingsTest, AStoredDisplayViewIsRebuiltWhenItNoLongerFitsTheObject) {
  const ObjectId title = Documents::kTitle;
  const ObjectId pages = Documents::kPages;
  // Two rules show in the cases. The number of columns has to equal the number of visible
  // attributes: Row shows title and pages, so two stored columns keep their own order, while one
  // or none is replaced by title, pages. A label column also has to belong to the object: NamedRow
  // has one visible attribute and one stored column, so the count fits, and the label alone forces
  // the rebuild. The last case sets two columns against one, as the object name is not visible.
  const struct {
    const char* what;
    ObjectId object;
    std::vector<ObjectId> stored;
    std::vector<ObjectId> expected;
  } cases[] = {
      {"as many columns as visible attributes stay", kRowType, {pages, title}, {pages, title}},
      {"too few columns", kRowType, {title}, {title, pages}},
      {"no columns", kRowType, {}, {title, pages}},
      {"a label column the object lacks", kNamedRowType, {JuxId_objlabel}, {title}},
      {"a label column the object has", kLabelRowType, {JuxId_objlabel}, {JuxId_objlabel}},
      {"the name is no visible attribute", kNamedRowType, {pages, title}, {title}},
  };
  for (const auto& c : cases) {
    CJuxAggregate view = CJuxAggregate::Create(Object(JuxId_DisplayView));
    JuxLib::CJuxValueArray columns;
    for (const ObjectId attribute : c.stored) columns.Append(Column(attribute));
    view.SetAttribute(Object(JuxId_viewcolumns), columns);
    EXPECT_EQ(SyncColumnsWithAttributes(context_.transaction, Object(c.object), view), S_OK)
        << c.what;
    EXPECT_EQ(Columns(view), c.expected) << c.what;
  }
}

TEST_F(ColumnSettingsTest, ClearingAKeyDropsItsEntriesAndTheIncompleteOnes) {
  // Of these, d1 and d4 remain. d2 goes for its key, the second list-b entry for its key and its
  // missing data, and d3 because it has no view.
  CJuxValue stored =
      List({Entry("v", "list-a", "d1"), Entry("v", "list-b", "d2"), Entry("v", "list-b", nullptr),
            Entry(nullptr, "list-c", "d3"), Entry("w", "list-c", "d4")});
  std::vector<std::string> written;
  // Kept apart from the collected texts, since writing an empty list would leave that vector empty
  // as well.
  bool wrote = false;
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.Script(JuxId_ReadColumnInfo, [&](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), stored);
  });
  actions.Script(JuxId_WriteColumnInfo, [&](JuxLib::ActionContext& call) {
    wrote = true;
    const CJuxValue list = JuxLib::GetParameter(call.method, 2);
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(list, i));
      written.push_back(TextOf(AggregateGetString_columninfodata(entry)));
    }
    return S_OK;
  });
  std::vector<CJuxValue> arguments{Text("list-b")};
  EXPECT_EQ(Call(kClearColumnInfo, arguments), S_OK);
  EXPECT_EQ(written, (std::vector<std::string>{"d1", "d4"}));

  wrote = false;
  std::vector<CJuxValue> unset{CJuxValue()};
  EXPECT_EQ(Call(kClearColumnInfo, unset), S_OK);
  EXPECT_FALSE(wrote) << "an unset key clears nothing";

  // Takes the place of the reading script above; the writing one stays in force, so a write would
  // still set the flag.
  actions.Script(JuxId_ReadColumnInfo, [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Call(kClearColumnInfo, arguments), S_OK);
  EXPECT_FALSE(wrote) << "a failed read writes nothing back";
}

TEST_F(ColumnSettingsTest, ADispatcherWithoutListViewsOffersEveryListView) {
  // Checks the tag as well, since the converted numbers alone would not show that the values are
  // enums.
  const auto integers = [](const JuxLib::CJuxValueArray& list) {
    std::vector<std::int64_t> values;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(list[i].GetTag(), JuxLib::JuxTag::kEnum);
      values.push_back(list[i].ToInteger());
    }
    return values;
  };
  EXPECT_EQ(integers(DispatcherEntry(context_.transaction, Dispatcher(0)).ListViews()),
            (std::vector<std::int64_t>{1, 2, 3}));
  // A list of its own replaces the three defaults and does not add to them.
  Set(Dispatcher(1), JuxId_dispatcherlistviews, List({JuxLib::CJuxEnum::FromInt64(2)}));
  EXPECT_EQ(integers(DispatcherEntry(context_.transaction, Dispatcher(1)).ListViews()),
            (std::vector<std::int64_t>{2}));
}

TEST_F(ColumnSettingsTest, TheDispatcherProvidingFilesIsFoundAlongItsBases) {
  const auto resolved = [&](int start) {
    return ResolveDispatcher(context_.transaction, Dispatcher(start)).GetID();
  };
  // Builds the chain 0, 1, 2. With scripts on 2 alone, the search passes the two dispatchers
  // before it; once 1 has files, it stops there, as the nearer one wins. Scripts and files both
  // count as providing files.
  Set(Dispatcher(0), JuxId_dispatcherbase, List({Dispatcher(1)}));
  Set(Dispatcher(1), JuxId_dispatcherbase, List({Dispatcher(2)}));
  Set(Dispatcher(2), JuxId_lookscripts, List({File()}));
  EXPECT_EQ(resolved(0), kDispatcher + 2);
  Set(Dispatcher(1), JuxId_lookfiles, List({File()}));
  EXPECT_EQ(resolved(0), kDispatcher + 1);
  EXPECT_EQ(resolved(3), JuxId_DefaultDispatcher) << "a chain without files";
  // Dispatcher 3 names itself as its base, so the search has to notice the repeat to come to an
  // end.
  Set(Dispatcher(3), JuxId_dispatcherbase, List({Dispatcher(3)}));
  EXPECT_EQ(resolved(3), JuxId_DefaultDispatcher) << "a chain that loops back";
}

TEST_F(ColumnSettingsTest, OutsideARequestNoListViewIsOfferedAndSupportIsBlank) {
  // Starts with a text, so that a count of 0 afterwards shows the function replaced the value and
  // did not just leave it alone.
  std::vector<CJuxValue> views{Text("untouched")};
  EXPECT_EQ(Call(kGetSupportedListViews, views), S_OK);
  EXPECT_EQ(views[0].GetValueCount(), 0u);
  // The second argument starts as true for the same reason: an unset value afterwards means the
  // function blanked it.
  std::vector<CJuxValue> supported{JuxLib::CJuxEnum::FromInt64(1),
                                   JuxLib::CJuxBoolean::FromBool(true)};
  EXPECT_EQ(Call(kIsSupported, supported), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(supported[1]));
}

}  // namespace
