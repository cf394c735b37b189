// The list context as the list steps make and prepare it: its rows, call
// context, print mode and page size, the parameter step, and the least
// forms of the column, data and page steps.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "lists/context/controloption.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

constexpr ObjectId kWebConfiguration = JuxLib::MakeId(1001, 32597);

// The helpers arrange what must stand before a ValueListContext is made: its constructor reads the
// page size and the engine switches once and does not look again.
class ListContextTest : public EvaluationTest {
 protected:
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // ASSERT_TRUE returns from this helper alone, so after a failed commit the test is marked as
  // failed but its body runs on.
  static void Configure(ObjectId key, const CJuxValue& value) {
    JuxLib::ModelBuilder b;
    b.Set(kWebConfiguration, key, value);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The item's value setting names the options `entries` (name, value).
  void SetOptions(std::initializer_list<std::pair<const char*, CJuxValue>> entries) {
    // The new dictionary replaces the item's whole value setting; options from an earlier call do
    // not remain.
    JuxLib::CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : entries) {
      ASSERT_EQ(options.SetEntry(name, CJuxValueArray::FromValue(value)), S_OK);
    }
    item_.value_setting = options;
  }
  // Reads through the view context's transaction, while the list enters its call context through
  // its own member. A match shows that both see the same variables.
  CJuxValue CallContextEntry(std::uint32_t entry, const CJuxObject& type) const {
    return context_.transaction.GetVariableValue(*JuxRef_TxVarCallContext(), entry, type);
  }
  void SetEngineSwitch(std::uint32_t variable) {
    ASSERT_EQ(
        context_.transaction.SetVariableValue(*JuxRef_TxVarEngine(), variable, *JuxRef_Boolean(),
                                              JuxLib::CJuxBoolean::FromBool(true)),
        S_OK);
  }
};

// The constructor takes row_count from GetValueCount() and fills objects separately through
// AssignOrEmpty. The cases hold the two counts together for blank, scalar and list values.
TEST_F(ListContextTest, TheContextCountsItsRowsAndReadsThePageSize) {
  const struct {
    const char* what;
    CJuxValue values;
    std::uint32_t rows;
  } cases[] = {
      {"blank", CJuxValue(), 0},
      {"a scalar", Object(kOne), 1},
      {"a list", Objects({kOne, kFive, kNine}), 3},
  };
  for (const auto& c : cases) {
    const ValueListContext list(context_, item_, 2, c.values, &item_.settings);
    EXPECT_EQ(list.row_count, c.rows) << c.what;
    EXPECT_EQ(list.total_count, c.rows) << c.what;
    EXPECT_EQ(list.objects.GetCount(), c.rows) << c.what;
    EXPECT_EQ(list.level, 2u);
    EXPECT_EQ(list.page_size.ToInteger(), 100) << "no page size configured";
    EXPECT_EQ(list.list_writer, &item_.list_view);
    EXPECT_FALSE(list.print_mode);
  }
  // Configured after the loop, because the lists made there expect the default of 100.
  Configure(JuxId_rowsperpage, JuxLib::CJuxInteger::FromInt64(25));
  EXPECT_EQ(ValueListContext(context_, item_, 0, CJuxValue(), nullptr).page_size.ToInteger(), 25);
}

// These are kXmlFormVariable and kDisplayOnlyVariable of listconstruction.cpp. Either one is
// enough, so each round sets just one.
TEST_F(ListContextTest, ARenderingWithoutInteractionIsThePrintMode) {
  for (const std::uint32_t variable : {14u, 17u}) {
    // A new transaction drops the switch of the round before; otherwise 17 would pass because 14
    // was still set.
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    SetEngineSwitch(variable);
    EXPECT_TRUE(ValueListContext(context_, item_, 0, CJuxValue(), nullptr).print_mode)
        << "variable " << variable;
  }
}

TEST_F(ListContextTest, TheCallContextHoldsWhileTheListLivesAndIsPutBack) {
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef(),
                                             Object(kNine)),
            S_OK);
  {
    // The inner braces matter: the call context is put back when this list is destroyed at their
    // end. Until then entry 2 holds the view context's object in place of the caller's kNine.
    const ValueListContext list(context_, item_, 0, Objects({kOne}), nullptr);
    EXPECT_TRUE(CallContextEntry(2, *JuxRef_ObjectRef()) == Object(Documents::kLetterObject));
    const auto aggregate =
        JuxLib::CJuxAggregate::FromValue(CallContextEntry(1, *JuxRef_CallContext()));
    EXPECT_TRUE(AggregateGetObject_ctxview(aggregate) == Object(Documents::kTitle))
        << "the item's attribute definition";
  }
  EXPECT_TRUE(CallContextEntry(2, *JuxRef_ObjectRef()) == Object(kNine));
  // Entry 1 was not set before the list was made, so putting it back means blank, not the list's
  // aggregate left behind.
  EXPECT_TRUE(JuxLib::IsEmptyValue(CallContextEntry(1, *JuxRef_CallContext())));
}

// An option decides over the configuration. Without either, the icon is hidden but the header is
// shown, so the two defaults differ. With value kind 2 the options of 0 have no effect.
TEST_F(ListContextTest, TheParametersComeFromTheOptionsElseTheConfiguration) {
  const CJuxValue on = JuxLib::CJuxInteger::FromInt64(1);
  const CJuxValue off = JuxLib::CJuxInteger::FromInt64(0);
  const struct {
    const char* what;
    std::int64_t value_kind;
    std::vector<std::pair<const char*, CJuxValue>> options;
    // A blank value configures nothing. The case without either source has to stand before the
    // first configured one, or it would read that value instead of finding none.
    CJuxValue configured;
    bool icon;
    bool header;
  } cases[] = {
      {"a view-mode code keeps both",
       2,
       {{"ShowIcon", off}, {"ShowListHeader", off}},
       {},
       true,
       true},
      {"an option of 0 hides", 0, {{"ShowIcon", off}, {"ShowListHeader", off}}, {}, false, false},
      {"a text reads as no", 0, {{"ShowIcon", Text("yes")}}, {}, false, true},
      {"without either the icon is hidden", 0, {}, {}, false, true},
      {"an option of 1 shows",
       0,
       {{"ShowIcon", on}},
       JuxLib::CJuxBoolean::FromBool(false),
       true,
       true},
      {"without an option the configuration decides",
       0,
       {},
       JuxLib::CJuxBoolean::FromBool(true),
       true,
       true},
  };
  for (const auto& c : cases) {
    // Configured values stay: the cases configure in the order they need.
    if (JuxLib::HasValue(c.configured)) Configure(JuxId_listobjecticons, c.configured);
    item_.value_kind = c.value_kind;
    JuxLib::CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : c.options) {
      ASSERT_EQ(options.SetEntry(name, CJuxValueArray::FromValue(value)), S_OK);
    }
    // Assigned even when the case has no options, so that those of the case before do not carry
    // over.
    item_.value_setting = options;
    ValueListContext list(context_, item_, 0, CJuxValue(), nullptr);
    EXPECT_EQ(list.PrepareParameters(context_), S_OK) << c.what;
    EXPECT_EQ(list.show_icon, c.icon) << c.what;
    EXPECT_EQ(list.show_list_header, c.header) << c.what;
  }
}

// The three names cover the three outcomes: NotNull comes from the item's value setting, MaxRows
// from the control definition's parameters, and ShowIcon, which neither holds, comes back with no
// values instead of an error. PlaceholderLimit reads MaxRows the same way and turns a text such as
// "7" into 7.
TEST_F(ListContextTest, AnOptionTheSettingLacksIsTheValueControlsDefault) {
  auto* definition = new ControlDefinition;
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(parameters.SetEntry("MaxRows", CJuxValueArray::FromValue(Text("7"))), S_OK);
  definition->parameters = parameters;
  ASSERT_EQ(definition->options.Append(JuxLib::CJuxInteger::FromInt64(1)), S_OK);
  item_.control_definitions.Append(definition);
  SetOptions({{"NotNull", JuxLib::CJuxBoolean::FromBool(true)}});

  EXPECT_TRUE(ReadOptionSwitch(GetControlOption(item_, context_, "NotNull")));
  EXPECT_EQ(TextOf(GetControlOption(item_, context_, "MaxRows").Scalar()), "7");
  EXPECT_EQ(GetControlOption(item_, context_, "ShowIcon").GetValueCount(), 0u);
}

// The steps build on each other: PrepareData sizes its cell arrays by the column_count that
// PrepareColumns leaves. With no sort and no filter, LoadRows lists source rows 0, 1 and 2 as they
// were given.
TEST_F(ListContextTest, TheLeastStepsTakeTheColumnItemsInOrderAndEveryRowOnOnePage) {
  auto* pages = new ColumnItem(0);
  pages->name = WytGuiBase::AnsiStr("pages");
  ASSERT_EQ(pages->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  // A plain item between the two column items shows that other children take no index: the title
  // becomes column 1, not 2.
  auto* other = new Item(0, 0);
  auto* title = new ColumnItem(0);
  title->name = WytGuiBase::AnsiStr("title");
  ASSERT_EQ(title->attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  item_.children.Append(pages);
  item_.children.Append(other);
  item_.children.Append(title);

  ValueListContext list(context_, item_, 0, Objects({kNine, kOne, kFive}), nullptr);
  ASSERT_EQ(list.PrepareDisplayView(context_), S_OK);
  ASSERT_EQ(list.PrepareParameters(context_), S_OK);
  ASSERT_EQ(list.PrepareColumns(context_), S_OK);
  EXPECT_EQ(list.columns, (std::vector<ColumnItem*>{pages, title})) << "column items only";
  EXPECT_EQ(list.column_count, 2u);
  ASSERT_EQ(list.PrepareData(context_), S_OK);
  EXPECT_EQ(list.row_count, 3u);
  ASSERT_EQ(list.display_rows.GetCount(), 3u);
  EXPECT_EQ(list.display_rows[2].ToInteger(), 2) << "rows as given";
  // Cells are indexed by column and then by source row, so [0][2] is the pages value of kFive, the
  // third object given.
  EXPECT_EQ(list.column_values[0][0].ToInteger(), 9);
  EXPECT_EQ(list.column_values[0][2].ToInteger(), 5);
  EXPECT_EQ(TextOf(list.column_values[1][1]), "x");
  CJuxValueArray collector;
  EXPECT_EQ(list.PrepareCard(context_, 0, collector, 0, 0), S_OK);
  EXPECT_TRUE(list.card_pages.empty());

  // Both start at 7, so the checks also show that GetPageWindow writes them.
  std::uint32_t first = 7;
  std::uint32_t last = 7;
  EXPECT_EQ(list.GetPageWindow(first, last, nullptr), S_OK);
  EXPECT_EQ(first, 0u);
  // The last position is inclusive: three rows give 0 to 2, and PrepareData adds 1 to get its end.
  EXPECT_EQ(last, 2u);
  bool hidden = true;
  // Row 3 is one past the last. LoadRowValues refuses it before it looks at the plan, so an empty
  // plan will do here.
  EXPECT_EQ(list.LoadRowValues(context_, hidden, 3, false, false, false, {}), E_INVALIDARG);

  const ValueListContext empty(context_, item_, 0, CJuxValue(), nullptr);
  EXPECT_EQ(empty.GetPageWindow(first, last, nullptr), S_OK);
  // An empty list also answers 0, not a value wrapped below zero. The window alone does not tell
  // that there is no row, which is why PrepareData also bounds its end by row_count.
  EXPECT_EQ(last, 0u);
}

}  // namespace
