// The form writers over the recording controls, in process: the items of a
// page through the view's flat view (grids, single-field mode,
// comparisons, widgets, a value form's leading item), an item's value
// by its value mode and a list item by its write mode.
#include "entry/engineservices/engineviewservice.h"
#include "forms/grid/layoutitem.h"
#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "viewcache/zoomstate.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/tree/fieldlocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Calls = std::vector<std::string>;

constexpr char kItemControl[] = "RIDUZI.XMLBase";
constexpr char kFlatView[] = "RIDUZI.XMLFlatView";
constexpr char kListView[] = "RIDUZI.XMLListView";
// In recorded arguments these appear as text: kFirst, number 7400 in range 500, reads
// JUX.1.500.1.7400.
constexpr JuxLib::ObjectId kFirst = JuxLib::MakeId(500, 7400);
constexpr JuxLib::ObjectId kSecond = JuxLib::MakeId(500, 7401);
constexpr JuxLib::ObjectId kThird = JuxLib::MakeId(500, 7402);

CJuxValue TextValue(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

// Items are put on page_ and written through the view's flat view, while controls_ records each
// call that reaches a control. The tests then compare those records with the expected calls.
// Unless a test gives a value itself, an item shows the title of the context's object, which is
// where "Dear Anna" comes from.
class FormWritersTest : public PageTest {
 protected:
  // The registry and the service getter are installed once for the whole suite, before the first
  // control is made.
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("formwriters");
    const struct {
      JuxLib::ObjectId id;
      // The first two letters share the title "A" so that a comparison finds a run of equal
      // values; the third breaks it.
      const char* title;
    } letters[] = {{kFirst, "A"}, {kSecond, "A"}, {kThird, "B"}};
    for (const auto& letter : letters) {
      b.Object(letter.id, Documents::kLetter, letter.title);
      b.Set(letter.id, Documents::kTitle, TextValue(letter.title));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The flat view from the recording controls, as the items' controls.
    view_.flat_view.Reset(false);
    // Takes away the refusals and failures a former test may have asked of the recording controls.
    controls_.SetKnobs("");
    controls_.Clear();
    page_.page_object = Object(Documents::kFolder);
  }

  // A read-only item `name` showing the title through the recording control.
  Item* AddItem(const char* name, bool same_row = false) {
    auto* item = new Item(0, 0);
    item->active = true;
    // Name and identifier are the same text. Tests give two items one name on purpose, for a
    // mirror and its target or for two fields that a locator could both mean.
    item->name = WytGuiBase::AnsiStr(name);
    item->identifier = item->name;
    item->caption = WytGuiBase::AnsiStr(std::string("Caption ") + name);
    item->same_row = same_row;
    EXPECT_EQ(item->attribute_path.Append(Object(Documents::kTitle), false, 0), S_OK);
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr(kItemControl);
    // The option marks the definition as the one that writes the item's value.
    definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
    QueueControlEntry(item->control_writer, item->control_definitions, std::move(definition),
                      false);
    // The list holds the raw pointer. A test that builds its page anew for each case frees the
    // items with DeleteOwned, after which pointers to them must not be used.
    page_.items.Append(item);
    return item;
  }

  HRESULT WritePage(Item* owner = nullptr) {
    // Drops the earlier records first, so that the assertions see the calls of this one write and
    // not those of the set-up or of a former case.
    controls_.Clear();
    return page_.WriteItems(context_, view_.flat_view, false, false, nullptr, owner);
  }

  // The recorded calls as "Operation" for the flat view and "value:
  // Operation argument" for the items' controls.
  Calls Recorded() const {
    Calls calls;
    for (const RecordedCall& call : Written()) {
      // Arguments are dropped for the flat view alone. Calls of any other control, the list view's
      // too, carry the "value: " prefix, so tests of list items use ListViewCalls instead.
      if (call.control == kFlatView) {
        calls.push_back(call.operation);
      } else {
        std::string text = "value: " + call.operation;
        for (const std::string& argument : call.arguments) text += " " + argument;
        calls.push_back(text);
      }
    }
    return calls;
  }

  std::vector<RecordedCall> Of(const char* operation) const { return controls_.Calls(operation); }

  // The recorded calls but those that make a control.
  std::vector<RecordedCall> Written() const {
    std::vector<RecordedCall> written;
    for (RecordedCall& call : controls_.Calls()) {
      // Making a control causes these calls, and whether one is made depends on what ran before.
      // Leaving them out keeps the expected lists to what is written.
      if (call.operation != "InitializeEx" && call.operation != "SetSite" &&
          call.operation != "GetTemplateLook") {
        written.push_back(std::move(call));
      }
    }
    return written;
  }

  // A list item of the letters with a title column.
  Item& AddListItem() {
    Item& list = *AddItem("letters");
    // Replaces the "Caption letters" that AddItem gave. The list is an ordinary item otherwise;
    // its column child reads the title of each row's object, while the rows themselves come from
    // the value a test passes to WriteValue.
    list.caption = WytGuiBase::AnsiStr("Letters");
    auto* column = new ColumnItem(0);
    column->active = true;
    column->name = WytGuiBase::AnsiStr("title");
    column->caption = WytGuiBase::AnsiStr("Title");
    EXPECT_EQ(column->attribute_path.Append(Object(Documents::kTitle), false, 0), S_OK);
    column->parent = &list;
    list.children.Append(column);
    return list;
  }

  // The list view's calls, each as its operation and first argument.
  Calls ListViewCalls() const {
    Calls calls;
    for (const RecordedCall& call : Written()) {
      // Only the first argument is kept, so a row appears as "BeginListData 0". Tests that need a
      // later argument read it from Of.
      if (call.control != kListView) continue;
      calls.push_back(call.operation + (call.arguments.empty() ? "" : " " + call.arguments[0]));
    }
    return calls;
  }

  TelemetryJournal journal_;
  RecordingControls controls_;
  Page page_;
};

TEST_F(FormWritersTest, AGridOpensAndClosesEachRowOnceAroundItsCells) {
  ASSERT_TRUE(controls_.Loaded());
  AddItem("a");
  // The second item asks for the row of the first, and the third opens its own. Two rows are
  // therefore expected, with two values in the first and one in the second.
  AddItem("b", true);
  AddItem("c");
  ASSERT_EQ(WritePage(), S_OK);
  const Calls calls = Recorded();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "ListEnter");
  EXPECT_EQ(calls.back(), "ListLeave");
  Calls rows;
  for (const std::string& call : calls) {
    // Keeps the row borders and the values, so that the comparison isn't tied to the other calls
    // of the grid.
    if (call == "BeginGridRow" || call == "EndGridRow" || call.starts_with("value:")) {
      rows.push_back(call);
    }
  }
  EXPECT_EQ(rows,
            (Calls{"BeginGridRow", "value: ViewValue Dear Anna", "value: ViewValue Dear Anna",
                   "EndGridRow", "BeginGridRow", "value: ViewValue Dear Anna", "EndGridRow"}));
  EXPECT_EQ(Of("WriteFlatInfo").size(), 3u) << "each item named once";
}

// The grid entry kind of each BeginGridEntry, in order.
std::vector<std::string> EntryKinds(const std::vector<RecordedCall>& entries) {
  std::vector<std::string> kinds;
  // The kind is the fourth argument. Using at makes a call with fewer arguments throw and fail the
  // test instead of reading past the end.
  for (const RecordedCall& entry : entries) kinds.push_back(entry.arguments.at(3));
  return kinds;
}

// In each case the row is opened and closed once, whatever becomes of its cell. What varies is the
// entry: an item not shown leaves a placeholder that holds its cell, an empty value to be hidden
// leaves no entry, and option 4 adds the entry's head but drops the placeholder.
TEST_F(FormWritersTest, GridCellsPassOverEmptyHiddenValuesAndHoldPlaceholders) {
  const struct {
    const char* what;
    bool hide_when_empty;
    bool shown;
    bool option4;
    std::vector<std::string> kinds;
    std::size_t values;
    std::size_t heads;
  } cases[] = {
      {"a shown item", false, true, false, {"2"}, 1, 0},
      {"an empty value hidden: its row opened, no entry", true, true, false, {}, 0, 0},
      {"an item not shown: a placeholder of kind 7", false, false, false, {"7"}, 0, 0},
      {"option 4: one entry with its head", false, true, true, {"2"}, 1, 1},
      {"option 4 and not shown: nothing", false, false, true, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty page, since the item of the former one has its own path and
    // flags.
    page_.items.DeleteOwned();
    Item* item = AddItem("a");
    item->hide_when_empty = c.hide_when_empty;
    item->shown = c.shown;
    // The note of a letter is empty.
    item->attribute_path = AttributePath();
    ASSERT_EQ(item->attribute_path.Append(
                  Object(c.hide_when_empty ? Documents::kNote : Documents::kTitle), false, 0),
              S_OK);
    context_.dispatcher_options.Clear();
    // The options were cleared just before, so option 4 is set for its own cases and doesn't leak
    // into the next.
    if (c.option4) context_.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(4));
    ASSERT_EQ(WritePage(), S_OK);
    EXPECT_EQ(Of("BeginGridRow").size(), 1u);
    EXPECT_EQ(Of("EndGridRow").size(), 1u);
    EXPECT_EQ(EntryKinds(Of("BeginGridEntry")), c.kinds);
    EXPECT_EQ(Of("ViewValue").size(), c.values);
    EXPECT_EQ(Of("WriteViewEntryHead").size(), c.heads);
  }
}

// The focus item is second on the page, yet its field is "0": the item before it is inactive and
// takes no index. The third item is active and still isn't written, because a single focus item
// replaces the whole page.
TEST_F(FormWritersTest, ASingleWritableFocusItemWritesItsValueAlone) {
  Item* hidden = AddItem("hidden");
  hidden->shown = false;
  Item* focus = AddItem("focus");
  // A control writes EditValue just for a writable item. The focus item gets these three flags
  // together; the list test for option 18 sets the same three.
  focus->attribute_byte1 = true;
  focus->input_container = true;
  focus->edit = true;
  AddItem("other");
  hidden->active = false;
  ASSERT_EQ(WritePage(), S_OK);
  EXPECT_EQ(Recorded(), (Calls{"value: EditValue Dear Anna 0"}))
      << "no frame, no grid, no other item";

  // The same page once more with this property set: the flat view's frame is back, so the short
  // way must look at the property before it looks for a focus item.
  view_.property65 = true;
  ASSERT_EQ(WritePage(), S_OK);
  EXPECT_EQ(Of("ListEnter").size(), 1u) << "the view's property 65 writes the page whole";
}

// The mirror finds its target by the shared name. It isn't hidden by the test but takes the
// target's shown flag during the write, which is why both cells end as placeholders and no value
// is written.
TEST_F(FormWritersTest, AMirrorIsWrittenAsItsTargetIsShown) {
  Item* target = AddItem("a");
  target->shown = false;
  Item* mirror = AddItem("a");
  mirror->mirror = true;
  ASSERT_EQ(WritePage(), S_OK);
  EXPECT_FALSE(mirror->shown) << "hidden as its target is";
  EXPECT_EQ(Of("ViewValue").size(), 0u);
  EXPECT_EQ(EntryKinds(Of("BeginGridEntry")), (std::vector<std::string>{"7", "7"}));
}

// The page is written as usual and the locators are filled on the way. The slot for "b" gets index
// 1, the place of the first match counted from zero; the later item of the same name must not
// overwrite it. A description that matches no item leaves its result unset.
TEST_F(FormWritersTest, AFieldLocatorLearnsWhereTheFirstItemItDescribesIsWritten) {
  AddItem("a");
  AddItem("b");
  AddItem("b");
  FieldLocator locator;
  locator.slots[0].descriptions = {WytGuiBase::AnsiStr("b")};
  locator.slots[1].descriptions = {WytGuiBase::AnsiStr("none")};
  view_.field_locators.push_back(locator);
  ASSERT_EQ(WritePage(), S_OK);
  // The vector holds a copy of locator, so the results have to be read from the view and not from
  // the local variable.
  const FieldLocator& found = view_.field_locators.front();
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(found.slots[0].result)), "1")
      << "the first of the two items named b";
  EXPECT_EQ(found.slots[0].output_text.View(), "Caption b");
  EXPECT_FALSE(JuxLib::HasValue(found.slots[1].result));
}

// Neighbouring objects with equal values share one float entry that lists their labels. For A, A,
// B the first entry is labelled one and two and the second three. Where all values are equal there
// is no difference to show, so not even the section is opened.
TEST_F(FormWritersTest, AComparisonWritesTheRunsOfEqualValuesInOneSection) {
  page_.options = Page::kComparisonPage;
  AddItem("title")->edit = true;
  const struct {
    const char* what;
    std::vector<JuxLib::ObjectId> objects;
    Calls written;
  } cases[] = {
      {"A, A, B",
       {kFirst, kSecond, kThird},
       {"BeginViewSection", "WriteFloatEntry [one,two]", "value: EditValue A 0_2",
        "WriteFloatEntry [three]", "value: EditValue B 0_3", "EndViewSection"}},
      {"A, A, A: nothing", {kFirst, kSecond, kFirst}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists are cleared and filled together, because the label at an index belongs to the
    // object at the same index.
    context_.compared_objects.Clear();
    context_.compared_prefixes.Clear();
    const char* labels[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < c.objects.size(); ++i) {
      ASSERT_EQ(context_.compared_objects.Append(Object(c.objects[i])), S_OK);
      ASSERT_EQ(context_.compared_prefixes.Append(TextValue(labels[i])), S_OK);
    }
    ASSERT_EQ(WritePage(), S_OK);
    Calls written;
    for (const RecordedCall& call : Written()) {
      if (call.operation == "WriteFloatEntry") {
        written.push_back("WriteFloatEntry " + call.arguments.back());
      } else if (call.operation == "BeginViewSection" || call.operation == "EndViewSection") {
        // The control is also asked to compare the values; those calls are left out here, as their
        // number is not what the test is about.
        written.push_back(call.operation);
      } else if (call.control == kItemControl && call.operation != "CompareValues") {
        written.push_back("value: " + call.operation + " " + call.arguments.at(0) + " " +
                          call.arguments.at(1));
      }
    }
    EXPECT_EQ(written, c.written);
    // The writer puts each compared object into the context to load its value, so the original
    // must be back when the write ends.
    EXPECT_EQ(context_.object, Object(Documents::kLetterObject)) << "the object put back";
  }
}

// The page has three shown items, a mirror and a last item. With size 2 the writing stops after
// two values and never gets to the mirror. Size 0 sets no limit, so all five are written, the
// mirror included.
TEST_F(FormWritersTest, APrefixedAnswerStopsAtTheWidgetSize) {
  for (int n = 0; n < 3; ++n) AddItem("shown");
  Item* mirror = AddItem("mirror");
  mirror->mirror = true;
  AddItem("last");
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  // The mirror takes no index and does not count, but is written.
  for (const auto& [size, values] : {std::pair{2, 2u}, std::pair{0, 5u}}) {
    SetVariable("sys_ctrlwidgetsize", JuxLib::CJuxInteger::FromInt64(size));
    ASSERT_EQ(WritePage(), S_OK);
    EXPECT_EQ(Of("ViewValue").size(), values) << "widget size " << size;
  }
}

// The flag for the leading item is on the owner, not on the item. Its value comes directly after
// ListEnter, before the entry of the other items opens, and the indices still run 0, 1, 2: the
// leading item uses up index 0 and isn't written a second time inside the frame.
TEST_F(FormWritersTest, AValueFormsLeadingItemGoesFirstAtIndexZero) {
  page_.value_form = true;
  for (const char* name : {"lead", "b", "c"}) AddItem(name)->edit = true;
  Item owner(0, 0);
  owner.leading_item = true;
  ASSERT_EQ(WritePage(&owner), S_OK);
  std::vector<std::string> fields;
  for (const RecordedCall& call : Of("EditValue")) fields.push_back(call.arguments.at(1));
  EXPECT_EQ(fields, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Recorded().at(0), "ListEnter");
  EXPECT_EQ(Recorded().at(1).substr(0, 16), "value: EditValue") << "ahead of the frame";
}

// The two text modes write nothing and hand the value back through the last argument, which may be
// null. A summary writes its first value and gives a count only if there are more: three values
// give "3 values", one gives an empty text. An unknown mode is no failure.
TEST_F(FormWritersTest, AnItemsValueByItsValueMode) {
  Item& item = *AddItem("item");
  CJuxValueArray three;
  for (const char* text : {"x", "y", "z"}) ASSERT_EQ(three.Append(TextValue(text)), S_OK);
  const struct {
    const char* what;
    std::int32_t mode;
    CJuxValue value;
    bool with_text;
    Calls calls;
    const char* text;
  } cases[] = {
      {"text: the string", Item::kTextValue, TextValue("plain"), true, {}, "plain"},
      {"text without a caller's text", Item::kTextValue, TextValue("plain"), false, {}, ""},
      {"raw text", Item::kRawTextValue, TextValue("<b>"), true, {}, "<b>"},
      {"summary of three: the first read-only, the count",
       Item::kSummaryValue,
       three,
       true,
       {"value: ViewValue x"},
       "3 values"},
      {"summary of one",
       Item::kSummaryValue,
       CJuxValueArray::FromValue(TextValue("x")),
       true,
       {"value: ViewValue x"},
       ""},
      {"summary of none", Item::kSummaryValue, CJuxValueArray(), true, {}, ""},
      {"another mode writes nothing", 9, TextValue("x"), true, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    item.value_mode = c.mode;
    controls_.Clear();
    WytGuiBase::AnsiStr text;
    ASSERT_EQ(item.WriteValue(context_, 0, c.value, 0, c.with_text ? &text : nullptr), S_OK);
    EXPECT_EQ(Recorded(), c.calls);
    EXPECT_EQ(text.View(), c.text);
  }
}

// Each value is written between its own ValueEnter and ValueLeave, with its index added to the
// path. The path starts as 4, so the fields are 4_0 and 4_1, and the empty entry for a new value
// takes the next one, 4_2. Afterwards the path has its one index again.
TEST_F(FormWritersTest, AContainersValuesAndItsEmptyEntryAreEntriesOfABaseList) {
  Item& item = *AddItem("values");
  item.value_container = true;
  item.edit = true;
  item.empty_entry = true;
  CJuxValueArray two;
  for (const char* text : {"x", "y"}) ASSERT_EQ(two.Append(TextValue(text)), S_OK);
  context_.index_entries[0] = 4;
  context_.index_count = 1;
  ASSERT_EQ(item.WriteValue(context_, 0, two, 0, nullptr), S_OK);
  EXPECT_EQ(Recorded(), (Calls{"value: ListEnter", "value: ValueEnter", "value: EditValue x 4_0",
                               "value: ValueLeave", "value: ValueEnter", "value: EditValue y 4_1",
                               "value: ValueLeave", "value: ValueEnter", "value: EditValue  4_2",
                               "value: ValueLeave", "value: ListLeave"}));
  EXPECT_EQ(context_.index_count, 1u);

  item.edit = false;
  controls_.Clear();
  // The empty entry is still switched on, but it belongs to editing, so a read-only item writes no
  // list for it. An empty list succeeds with S_OK, whereas the unset value below comes back as
  // OLE_E_BLANK; a caller has to tell the two apart.
  ASSERT_EQ(item.WriteValue(context_, 0, CJuxValueArray(), 0, nullptr), S_OK);
  EXPECT_EQ(Recorded(), Calls{}) << "an empty list shown read-only writes no list";
  EXPECT_EQ(item.WriteValue(context_, 0, CJuxValue(), 0, nullptr), OLE_E_BLANK);
}

// The item is editable, yet with this transaction variable its value goes out through the
// read-only interface. A control that refuses that interface gets the plain ViewValue. EditValue
// is not used in either case.
TEST_F(FormWritersTest, TheDisplayOnlySwitchNeverEditsAValue) {
  Item& item = *AddItem("edited");
  item.edit = true;
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarEngine(), 17, *JuxRef_Boolean(),
                                             JuxLib::CJuxBoolean::FromBool(true)),
            S_OK);
  const struct {
    const char* knobs;
    const char* operation;
  } cases[] = {{"", "value: ViewValueReadOnly x"},
               {"refuse RIDUZI.XMLBase IViewValueReadOnly", "value: ViewValue x"}};
  for (const auto& c : cases) {
    controls_.SetKnobs(c.knobs);
    // The control is let go so that it is made again under this row's knobs; otherwise the
    // interface found in the first row could be used again.
    item.control_writer.Reset(false);
    controls_.Clear();
    ASSERT_EQ(item.WriteValue(context_, 0, TextValue("x"), 0, nullptr), S_OK);
    EXPECT_EQ(Recorded(), Calls{c.operation});
  }
}

// The control answers 0x80004005, which is E_FAIL, but the item's write still reports S_OK. One
// broken control thus costs its own value and not the rest of the page. The single recorded call
// shows that the write isn't tried again.
TEST_F(FormWritersTest, AControlsFailureLeavesItsValueOut) {
  Item& item = *AddItem("failing");
  controls_.SetKnobs("fail RIDUZI.XMLBase ViewValue 0x80004005");
  EXPECT_EQ(item.WriteControlValue(context_, TextValue("x"), false, false), S_OK);
  EXPECT_EQ(Of("ViewValue").size(), 1u);
}

// The stray item is not in the list the grid is built from, so there is no cell for it. The test
// asks just for some failure, not for a certain code, and that the item wasn't entered among the
// named ones.
TEST_F(FormWritersTest, NoCellLeftForAnItemFailsTheGrid) {
  AddItem("a");
  Item stray(0, 0);
  stray.active = true;
  stray.identifier = WytGuiBase::AnsiStr("stray");
  GridWriter grid;
  ASSERT_EQ(BuildGridLayout(grid, context_, page_.items, {.build = true}), S_OK);
  const HRESULT result =
      WriteLayoutItem(grid, context_, view_.flat_view, stray, 0, CJuxValue(), S_OK, nullptr);
  EXPECT_TRUE(FAILED(result));
  EXPECT_TRUE(grid.named_items.empty());
}

// The flat writer looks at the status of the value before it opens anything. A failure other than
// OLE_E_BLANK goes back to the caller unchanged, and since the sub-item is never reached, no
// control sees a call.
TEST_F(FormWritersTest, AFailedValueStatusWritesNoEntries) {
  Item& item = *AddItem("list");
  auto* sub = new Item(0, 0);
  sub->active = true;
  item.children.Append(sub);
  CJuxValue failed;
  JuxLib::SetStatusValue(failed, E_ACCESSDENIED);
  EXPECT_EQ(item.WriteValue(context_, 0, failed, 0, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(Recorded(), Calls{});
}

TEST_F(FormWritersTest, AZoomedEntryIsNamedInTheCaption) {
  Item& item = *AddItem("rows");
  item.caption = WytGuiBase::AnsiStr("Rows");
  auto* sub = new Item(0, 0);
  sub->active = true;
  item.children.Append(sub);
  ZoomRecord zoom;
  // The path holds one index, 4, which selects the fifth of the six values below. Nothing is left
  // on it for a sub-item, so the entry is written with all its sub-items.
  zoom.index_path[0] = 4;
  zoom.path_length = 1;
  context_.zoom = &zoom;
  context_.caption_text = WytGuiBase::AnsiStr("Letters");
  context_.zoom_row_count = 12;
  // Row 4 counted from zero gives "5 of 12". The 12 is the context's row count and has nothing to
  // do with the six values of this item.
  context_.zoom_row_index = 4;
  CJuxValueArray values;
  for (int i = 0; i < 6; ++i) ASSERT_EQ(values.Append(Object(kFirst)), S_OK);
  // Called with level 2, though the entry is expected at level 0: a zoomed entry stands on its own
  // and doesn't keep the indent of its place in the page.
  ASSERT_EQ(item.WriteValueFlatEntries(context_, 2, values), S_OK);
  EXPECT_EQ(context_.caption_text.View(), "Letters / Rows (5 of 12)");
  const std::vector<RecordedCall> entered = Of("ViewEnter");
  ASSERT_EQ(entered.size(), 1u) << "the zoomed entry alone";
  EXPECT_EQ(entered[0].arguments.at(0), "0") << "at level 0";
  EXPECT_EQ(entered[0].arguments.at(1), "4");
  // The context outlives the local zoom record, so its pointer is taken back before the record
  // goes.
  context_.zoom = nullptr;
}

// The write mode is the fourth argument of WriteValue. Mode 0 writes head and body, mode 1 leaves
// out the select tool and the column head, and mode 2 is left with an empty body here because the
// list has no groups. In modes 0 and 1 the mode also appears as the first argument of BeginList
// and EndList.
TEST_F(FormWritersTest, AListItemIsWrittenWholeByRowsOrByItsAggregationLineByTheWriteMode) {
  Item& list = AddListItem();
  CJuxValueArray letters;
  // The titles of these two letters are A and B, the texts that EndDataEntry carries for row 0 and
  // row 1.
  for (JuxLib::ObjectId id : {kFirst, kThird}) ASSERT_EQ(letters.Append(Object(id)), S_OK);
  const struct {
    const char* what;
    std::int32_t write_mode;
    Calls calls;
  } cases[] = {
      {"0: the whole list", 0, {"BeginList 0",        "WriteSelectTool 0", "EndSelectTool",
                                "WriteNavigation 0",  "BeginListHead",     "WriteColumnEntry 2",
                                "WriteColumnEntry 3", "WriteHeadEntry 0",  "EndHeadEntry",
                                "EndListHead",        "BeginListBody",     "BeginListData 0",
                                "BeginDataEntry -1",  "EndDataEntry A",    "EndListData",
                                "BeginListData 1",    "BeginDataEntry -1", "EndDataEntry B",
                                "EndListData",        "EndListBody",       "EndList 0"}},
      {"1: the rows in a list part",
       1,
       {"BeginList 1", "WriteNavigation 0", "BeginListBody", "BeginListData 0", "BeginDataEntry -1",
        "EndDataEntry A", "EndListData", "BeginListData 1", "BeginDataEntry -1", "EndDataEntry B",
        "EndListData", "EndListBody", "EndList 1"}},
      {"2 without groups: the aggregation line", 2, {"BeginListBody", "EndListBody"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controls_.Clear();
    ASSERT_EQ(list.WriteValue(context_, 0, letters, c.write_mode, nullptr), S_OK);
    EXPECT_EQ(ListViewCalls(), c.calls);
    EXPECT_TRUE(Of("ListEnter").empty()) << "no flat view";
  }
  // A value kind other than 0 changes the list: mode 2 writes nothing at all, and mode 0 passes
  // the kind's code to BeginList as its fifth argument.
  list.value_kind = 2;
  controls_.Clear();
  ASSERT_EQ(list.WriteValue(context_, 0, letters, 2, nullptr), S_OK);
  EXPECT_TRUE(ListViewCalls().empty()) << "a list with a view-mode code has no aggregation line";
  ASSERT_EQ(list.WriteValue(context_, 0, letters, 0, nullptr), S_OK);
  ASSERT_FALSE(Of("BeginList").empty());
  EXPECT_EQ(Of("BeginList")[0].arguments.at(4), "tn") << "its code is the list's kind";
  list.value_kind = 0;
  // With this flag the item leaves the list control altogether: it is written as a flat view, with
  // one ViewEnter for each of the two letters.
  list.value_form = true;
  controls_.Clear();
  ASSERT_EQ(list.WriteValue(context_, 0, letters, 0, nullptr), S_OK);
  EXPECT_TRUE(ListViewCalls().empty()) << "a value form is a flat view";
  EXPECT_EQ(Of("ViewEnter").size(), 2u);
}

// Kind 1 marks the start of an operation and kind 2 its end. The four writers' events must close
// in the reverse order of their opening, all inside event 241, which is the first and the last
// line. An event begun too late or ended too early breaks this order.
TEST_F(FormWritersTest, AListItemsValueSendsItsWritersEventsNested) {
  Item& list = AddListItem();
  ASSERT_EQ(list.WriteValue(context_, 0, CJuxValueArray::FromValue(Object(kFirst)), 0, nullptr),
            S_OK);
  std::vector<std::pair<int, int>> events;
  for (const nlohmann::json& line : journal_.Lines()) {
    // The journal also has lines of other levels and lines without a kind; they would disturb the
    // order and are passed over.
    if (!line.contains("kind") || line["level"] != 60) continue;
    events.emplace_back(line["event"].get<int>(), line["kind"].get<int>());
  }
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), std::pair(241, 1));
  EXPECT_EQ(events.back(), std::pair(241, 2));
  std::vector<std::pair<int, int>> writers;
  for (const auto& event : events) {
    if (event.first == 243 || event.first == 245 || event.first == 250 || event.first == 251) {
      writers.push_back(event);
    }
  }
  EXPECT_EQ(writers,
            (std::vector<std::pair<int, int>>{
                {243, 1}, {245, 1}, {250, 1}, {251, 1}, {251, 2}, {250, 2}, {245, 2}, {243, 2}}));
}

// The boolean on the attribute definition decides whether order counts. The length is compared
// either way, so one object never equals two.
TEST_F(FormWritersTest, ObjectListsAreEqualInOrderOrInAnyOrderAsTheAttributeSays) {
  constexpr JuxLib::ObjectId kUnordered = JuxLib::MakeId(1, 12843);
  constexpr JuxLib::ObjectId kOrderedLinks = JuxLib::MakeId(500, 7410);
  constexpr JuxLib::ObjectId kAnyOrderLinks = JuxLib::MakeId(500, 7411);
  JuxLib::ModelBuilder b;
  b.SetEntry("valuesequal");
  // The model's boolean, on the attribute definitions of object lists.
  b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {kUnordered});
  b.Attribute(kOrderedLinks, "ordered", JuxLib::Meta::kObjectAttribute);
  b.Attribute(kAnyOrderLinks, "anyorder", JuxLib::Meta::kObjectAttribute);
  // Set on one of the two attributes only; the other leaves it unset, and an unset flag means that
  // order counts.
  b.Set(kAnyOrderLinks, kUnordered, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const auto objects = [&](std::initializer_list<JuxLib::ObjectId> ids) {
    CJuxValueArray list;
    for (JuxLib::ObjectId id : ids) EXPECT_EQ(list.Append(Object(id)), S_OK);
    return list;
  };
  const struct {
    const char* what;
    JuxLib::ObjectId definition;
    CJuxValueArray first;
    CJuxValueArray second;
    bool equal;
  } cases[] = {
      {"the same order", kOrderedLinks, objects({kFirst, kThird}), objects({kFirst, kThird}), true},
      {"another order", kOrderedLinks, objects({kFirst, kThird}), objects({kThird, kFirst}), false},
      {"any order", kAnyOrderLinks, objects({kFirst, kThird}), objects({kThird, kFirst}), true},
      {"any order, a twin", kAnyOrderLinks, objects({kFirst, kFirst}), objects({kFirst, kThird}),
       false},
      {"another length", kAnyOrderLinks, objects({kFirst}), objects({kFirst, kThird}), false},
  };
  Item item(0, 0);
  item.candidate = true;
  for (const auto& c : cases) {
    // One item serves all the cases; the definition is what tells ValuesEqual which rule to
    // follow.
    item.definition = JuxLib::CJuxObject::FromValue(Object(c.definition));
    EXPECT_EQ(item.ValuesEqual(context_.transaction, c.first, c.second), c.equal) << c.what;
  }
}

// An item without sub-items and without a form page writes its branches in the head of its float
// entry, and they are closed before BeginValue. An item written as entries gives them to each
// entry instead, directly after ViewEnter. Writing them in both places would show them twice.
TEST_F(FormWritersTest, AFloatEntryOpensItsBranchesAheadOfItsValueUnlessItHasSubItems) {
  Item& item = *AddItem("branched");
  auto* branch = new TemplateBranch;
  branch->text.kind = 5001;
  branch->text.caption = WytGuiBase::AnsiStr("Go");
  ASSERT_TRUE(item.application_branches.Append(branch));
  ASSERT_EQ(item.WriteFloatEntry(context_, 0, TextValue("x"), view_.flat_view, S_OK, nullptr),
            S_OK);
  EXPECT_EQ(Recorded(), (Calls{"WriteFloatEntry", "WriteBranch", "EndBranch", "BeginValue",
                               "value: ViewValue x", "EndValue", "EndElement"}));

  auto* sub = new Item(0, 0);
  sub->active = true;
  item.children.Append(sub);
  // The sub-item makes the entries a flat view; this flag lets even an entry without a value open
  // its form.
  item.value_form = true;
  controls_.Clear();
  ASSERT_EQ(item.WriteValueFlatEntries(context_, 0, CJuxValueArray::FromValue(Object(kFirst))),
            S_OK);
  Calls entry;
  for (const std::string& call : Recorded()) {
    if (call == "ViewEnter" || call == "WriteBranch" || call == "EndBranch") entry.push_back(call);
  }
  EXPECT_EQ(entry, (Calls{"ViewEnter", "WriteBranch", "EndBranch"})) << "the entry's branches";
}

// Texts and conditions in the query belong together by index, so the path "pages" finds "= 3".
// Both items have that path, but the second has bit 5 set in its layout word (0x20) and gets an
// empty condition. It is still written: the field stays on the form, just without its condition.
TEST_F(FormWritersTest, SearchFieldsShowTheirConditionsOnAGridModePageAndInASubItemGrid) {
  QueryTextTerms query;
  query.attribute_texts = {"pages"};
  query.conditions = {"= 3"};
  Item& filed = *AddItem("filed");
  filed.reference_path = WytGuiBase::AnsiStr("pages");
  Item& unfiled = *AddItem("unfiled");
  unfiled.reference_path = filed.reference_path;
  unfiled.layout_word = 0x20;
  page_.grid_mode = true;
  controls_.Clear();
  ASSERT_EQ(page_.WriteItems(context_, view_.flat_view, false, false, &query, nullptr), S_OK);
  Calls conditions;
  for (const RecordedCall& call : Of("ViewQuery")) conditions.push_back(call.arguments.at(0));
  EXPECT_EQ(conditions, (Calls{"= 3", ""})) << "bit 5 of the layout word shows none";
  EXPECT_TRUE(Of("ViewValue").empty());

  // The same two items as the sub-items of a search item.
  Item search(0, 0);
  // The items are taken off the page without being deleted, since they are used again as children
  // of the search item on the next line. Freeing them here would leave filed and unfiled dangling.
  page_.items.Clear();
  for (Item* item : {&filed, &unfiled}) search.children.Append(item);
  controls_.Clear();
  ASSERT_EQ(search.WriteQueryField(context_, 0, query), S_OK);
  Calls frame;
  for (const std::string& call : Recorded()) {
    if (call == "ListEnter" || call == "ViewEnter" || call == "ViewLeave" || call == "ListLeave" ||
        call.starts_with("value: ViewQuery")) {
      frame.push_back(call);
    }
  }
  // One entry encloses both fields, in the order of the children, and the frame is closed after
  // the last of them.
  EXPECT_EQ(frame, (Calls{"ListEnter", "ViewEnter", "value: ViewQuery = 3", "value: ViewQuery ",
                          "ViewLeave", "ListLeave"}));
}

// The stored mapping record ties the field's object to kSecond and kThird. Of the three terms in
// the query, the letter object isn't mapped to this field and drops out. The other two appear in
// the order of the terms, 7402 before 7401, not in the order in which the mappings were stored.
TEST_F(FormWritersTest, AnObjectListSearchFieldShowsTheStoredTermsMappedToIt) {
  constexpr JuxLib::ObjectId kMapper = JuxLib::MakeId(500, 7420);
  JuxLib::ModelBuilder b;
  b.SetEntry("objectlistfield");
  b.AddClassAttributes(Documents::kDocument, {JuxId_objectmappings});
  b.Object(kMapper, Documents::kDocument);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Item& field = *AddItem("terms");
  field.object = Object(kFirst);
  field.value_kind = Item::kObjectListKind;
  field.query = true;
  CJuxValueArray mappings;
  for (JuxLib::ObjectId target : {kSecond, kThird}) {
    JuxLib::CJuxAggregate mapping = JuxLib::CJuxAggregate::Create(*JuxRef_ObjectMapping());
    // The key is the field's own object; this is how the field finds its mappings among those of
    // the record.
    ASSERT_EQ(mapping.SetAttributeValue(*JuxRef_mappingkey(), field.object), S_OK);
    ASSERT_EQ(mapping.SetAttributeValue(*JuxRef_mappedobject(), Object(target)), S_OK);
    ASSERT_EQ(mappings.Append(mapping), S_OK);
  }
  ASSERT_EQ(JuxLib::CJuxObject::FromValue(Object(kMapper))
                .SetAttribute(context_.transaction, *JuxRef_objectmappings(), mappings),
            S_OK);
  // Reads the mappings from the stored object, so it must run after they have been set in the same
  // transaction.
  QueryTextTerms query = InitObjectContext(S_OK, context_.transaction, Object(kMapper));
  for (JuxLib::ObjectId term : {kThird, Documents::kLetterObject, kSecond}) {
    ASSERT_EQ(query.terms.Append(Object(term)), S_OK);
  }
  ASSERT_EQ(field.WriteQueryField(context_, 0, query), S_OK);
  const std::vector<RecordedCall> shown = Of("ViewValue");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arguments.at(0), "[JUX.1.500.1.7402,JUX.1.500.1.7401]")
      << "the mapped terms in the record's order";
  CJuxValue variable;
  ASSERT_EQ(field.GetVariable(&context_, &variable), S_OK);
  EXPECT_EQ(variable.GetValueCount(), 2u) << "the field's variable holds what is mapped";
}

// With three values the kernel is asked first. Its answer replaces both the count text and the
// first value that a summary would write otherwise, which is why no control call is recorded.
TEST_F(FormWritersTest, ASummaryOfManyValuesIsTheKernelsTextWhenItHasOne) {
  Item& item = *AddItem("summary");
  item.value_mode = Item::kSummaryValue;
  CEngineViewService& service = *GetThreadEngineViewService();
  context_.engine_service = static_cast<IServiceProvider*>(&service);
  const IEngineViewScope* before = service.GetScope();
  CJuxValue asked;
  const IEngineViewScope* scope_asked = nullptr;
  JuxLib::ActionRegistry::Get().Script(JuxId_ListViewAction, [&](JuxLib::ActionContext& call) {
    // The scope is noted while the action runs, since it is set for the length of the call alone.
    // Comparing it with the scope before and after shows that the item takes its place and gives
    // it back.
    scope_asked = service.GetScope();
    asked = JuxLib::GetParameterValue(call.method, 1);
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), TextValue("three letters"));
  });
  CJuxValueArray three;
  for (const char* text : {"x", "y", "z"}) ASSERT_EQ(three.Append(TextValue(text)), S_OK);
  WytGuiBase::AnsiStr text;
  ASSERT_EQ(item.WriteValue(context_, 0, three, 0, &text), S_OK);
  EXPECT_EQ(text.View(), "three letters");
  EXPECT_TRUE(Recorded().empty()) << "no value written beside the kernel's text";
  EXPECT_EQ(asked, Object(Documents::kTitle)) << "the display text of the path's last attribute";
  EXPECT_EQ(scope_asked, static_cast<const IEngineViewScope*>(&item))
      << "the kernel is asked with the item as the engine service's scope";
  EXPECT_EQ(service.GetScope(), before) << "and the scope before is back";
  // The service belongs to the thread, not to the context; the context's pointer is cleared again
  // so that it is used by this test alone.
  context_.engine_service = nullptr;
}

// Both the item's select flag and option 18 are needed. With both there is one overview entry for
// each letter, two in all; with either missing the list is written without an overview.
TEST_F(FormWritersTest, AWritableSelectingListUnderOption18IsASelectionListWithItsOverview) {
  Item& list = AddListItem();
  list.attribute_byte1 = true;
  list.input_container = true;
  list.edit = true;
  CJuxValueArray letters;
  for (JuxLib::ObjectId id : {kFirst, kThird}) ASSERT_EQ(letters.Append(Object(id)), S_OK);
  const struct {
    const char* what;
    bool select;
    bool option18;
    std::size_t overview_entries;
  } cases[] = {
      {"a selecting list under option 18", true, true, 2},
      {"without option 18", true, false, 0},
      {"an item that does not select", false, true, 0},
  };
  for (const auto& c : cases) {
    list.select_flag = c.select;
    // Cleared for each case, otherwise the option of the first case would still hold in the
    // second.
    context_.dispatcher_options.Clear();
    if (c.option18) context_.dispatcher_options.Append(JuxLib::CJuxInteger::FromInt64(18));
    controls_.Clear();
    ASSERT_EQ(list.WriteValue(context_, 0, letters, 0, nullptr), S_OK) << c.what;
    EXPECT_EQ(Of("WriteOverviewEntry").size(), c.overview_entries) << c.what;
  }
}

// The usage text is a list of words, and "formpage" among them is enough. A dashboard with it
// receives the container's list as one value, so ViewValue is called once and no ListEnter
// appears. Any other usage gives a base list with a ViewValue for each of the two values.
TEST_F(FormWritersTest, ADashboardOnAFormPageShowsAContainersValuesWhole) {
  CJuxValueArray two;
  for (const char* text : {"x", "y"}) ASSERT_EQ(two.Append(TextValue(text)), S_OK);
  const struct {
    const char* what;
    const char* usage;
    bool base_list;
  } cases[] = {
      {"a dashboard elsewhere: a base list", "portal", true},
      {"a dashboard on a form page: one value", "formpage portal", false},
  };
  for (const auto& c : cases) {
    // The page is built anew, or the second case would still have the first one's dashboard
    // definition.
    page_.items.DeleteOwned();
    // The recording control writes; the dashboard's definition beside it
    // decides how.
    Item& item = *AddItem("widgets");
    item.value_container = true;
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLDashboard");
    definition->control_name = WytGuiBase::AnsiStr(c.usage);
    definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
    QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition), false);
    controls_.Clear();
    ASSERT_EQ(item.WriteValue(context_, 0, two, 0, nullptr), S_OK) << c.what;
    EXPECT_EQ(Of("ListEnter").size(), c.base_list ? 1u : 0u) << c.what;
    EXPECT_EQ(Of("ViewValue").size(), c.base_list ? 2u : 1u) << c.what;
  }
}

// What the control gets is put together for the call: first the container's own object, 7400, then
// a nested list with the objects of the page's visible children, 7401 and 7402. It must be built
// beside the item's value, not in it, or each further write would add the children again.
TEST_F(FormWritersTest, ADashboardShowingThePageGetsItsContainerAndThePagesVisibleChildren) {
  Item& item = *AddItem("widgets");
  item.value_container = true;
  auto definition = std::make_unique<ControlDefinition>();
  definition->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLDashboard");
  definition->control_name = WytGuiBase::AnsiStr("formpage");
  definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
  QueueControlEntry(item.control_writer, item.control_definitions, std::move(definition), false);
  item.value = JuxLib::ModelBuilder::ObjectList({kFirst});
  Page second;
  Page third;
  second.page_object = Object(kSecond);
  third.page_object = Object(kThird);
  page_.visible_children = {&second, &third};
  ASSERT_EQ(WritePage(), S_OK);
  const std::vector<RecordedCall> shown = Of("ViewValue");
  ASSERT_EQ(shown.size(), 1u);
  // The container's object, then the list of the children's objects.
  EXPECT_EQ(shown[0].arguments,
            (std::vector<std::string>{"[JUX.1.500.1.7400,[JUX.1.500.1.7401,JUX.1.500.1.7402]]"}));
  EXPECT_EQ(item.value.GetValueCount(), 1u) << "the container's own list stays as it is";
}

// The field's path matches the condition "= 3", and without the text search flag that one would be
// shown. The flag takes precedence, and the condition is built from the query's search text
// "memo".
TEST_F(FormWritersTest, AFreeTextSearchFieldShowsTheTextSearchsCondition) {
  QueryTextTerms query;
  query.attribute_texts = {"pages"};
  query.conditions = {"= 3"};
  query.search_text = "memo";
  Item& field = *AddItem("text");
  field.reference_path = WytGuiBase::AnsiStr("pages");
  field.text_search = true;
  ASSERT_EQ(field.WriteQueryField(context_, 0, query), S_OK);
  const std::vector<RecordedCall> shown = Of("ViewQuery");
  ASSERT_EQ(shown.size(), 1u);
  const std::string& condition = shown[0].arguments.at(0);
  EXPECT_TRUE(condition.starts_with("$ LIKE ") && condition.find("memo") != std::string::npos)
      << condition << ": not the condition filed for its path";
}

// Narrowing needs two things: the list's display line flag and a control id prefix, which marks
// the answer as part of a page. With both, one of the two columns is switched off, and whether the
// list reports its continuation decides which. If either is missing, both columns stay active.
TEST_F(FormWritersTest, AListOfDisplayLineItemsNarrowsItsSubItemsInAPartOfAPage) {
  const struct {
    const char* what;
    std::int32_t kind_flags;
    bool prefixed;
    bool reported;
    bool view_column;
    bool reported_column;
  } cases[] = {
      {"narrowed: the view items", Item::kDisplayLineItems, true, false, true, false},
      {"narrowed, the continuation reported: its items", Item::kDisplayLineItems, true, true, false,
       true},
      {"a whole page", Item::kDisplayLineItems, false, false, true, true},
      {"no display line items", 0, true, false, true, true},
  };
  CJuxValueArray letters = CJuxValueArray::FromValue(Object(kFirst));
  for (const auto& c : cases) {
    page_.items.DeleteOwned();
    Item& list = AddListItem();
    list.item_mode = c.kind_flags;
    // For the reported case the list gets the flag and the stored state together.
    list.list_flags = c.reported ? 0x8 : 0;
    list.stored_continuation = c.reported;
    auto* view_column = static_cast<ColumnItem*>(list.children.GetHead()->element);
    view_column->item_mode = 0x2;
    // Both columns have this set, so that the outcome depends on their modes, 0x2 and 0x4, and on
    // the list alone.
    view_column->stored_continuation = true;
    auto* reported_column = new ColumnItem(0x4);
    reported_column->active = true;
    reported_column->stored_continuation = true;
    reported_column->parent = &list;
    list.children.Append(reported_column);
    // The variable is written in each case, with an empty text for a whole page, because the
    // prefix of the former case would stay otherwise.
    ASSERT_EQ(context_.SetVariable("sys_ctrlidpfx", TextValue(c.prefixed ? "p7_" : "")), S_OK);
    ASSERT_EQ(list.WriteValue(context_, 0, letters, 0, nullptr), S_OK) << c.what;
    EXPECT_EQ(view_column->active, c.view_column) << c.what;
    EXPECT_EQ(reported_column->active, c.reported_column) << c.what;
  }
}

// The column is edited if the entry setting holds and the list, where it is able to be complex, is
// also shown complex. The third row has the setting and still gives no editing, because the list
// could be complex but is shown simple.
TEST_F(FormWritersTest, AnEditedListPreparesItsColumnsForEditingByItsEntrySettingAndComplexRule) {
  const struct {
    const char* what;
    bool entry_setting;
    bool complex_capable;
    bool complex;
    bool edited;
  } cases[] = {
      {"the entry setting holds", true, false, false, true},
      {"without the entry setting", false, false, false, false},
      {"a list shown simple that may be complex", true, true, false, false},
      {"a list shown complex", true, true, true, true},
  };
  CJuxValueArray letters = CJuxValueArray::FromValue(Object(kFirst));
  for (const auto& c : cases) {
    page_.items.DeleteOwned();
    Item& list = AddListItem();
    list.edit = true;
    list.editable = true;
    list.entry_setting = c.entry_setting;
    list.complex_capable = c.complex_capable;
    list.complex = c.complex;
    Item& column = *list.children.GetHead()->element;
    // The column allows editing in each row, so the differences come from the list's flags.
    column.inline_capable = true;
    column.definition_changeable = true;
    ++context_.request_serial;
    ASSERT_EQ(list.WriteValue(context_, 0, letters, 0, nullptr), S_OK) << c.what;
    EXPECT_EQ(column.edit, c.edited) << c.what;
  }
}

// The path is full, so adding the index of the first entry fails with E_FAIL. That must happen
// before the entry is opened, or it would never be closed, and the count must come back as it was.
// The three cases take the three ways a list value can be written.
TEST_F(FormWritersTest, AFullIndexPathFailsTheEntryAndIsLeftAsItWas) {
  const struct {
    const char* what;
    const char* entry;  // the operation an entry opens with
  } cases[] = {
      {"a flat view of sub-items", "ViewEnter"},
      {"a base list of values", "ValueEnter"},
      {"a list control's rows", "BeginListData"},
  };
  CJuxValueArray letters;
  for (JuxLib::ObjectId id : {kFirst, kThird}) ASSERT_EQ(letters.Append(Object(id)), S_OK);
  for (const auto& c : cases) {
    page_.items.DeleteOwned();
    Item* item = nullptr;
    if (c.entry == std::string("BeginListData")) {
      item = &AddListItem();
    } else {
      item = AddItem("entries");
      // The two flags exclude each other here: a value form with a sub-item goes the way of the
      // flat view, a container without sub-items the way of the base list.
      item->value_form = c.entry == std::string("ViewEnter");
      item->value_container = !item->value_form;
      if (item->value_form) {
        auto* sub = new Item(0, 0);
        sub->active = true;
        sub->parent = item;
        item->children.Append(sub);
      }
    }
    // Set again in each case, so that every way starts from a full path.
    context_.index_count = kMaxPathDepth;
    controls_.Clear();
    EXPECT_EQ(item->WriteValue(context_, 0, letters, 0, nullptr), E_FAIL) << c.what;
    EXPECT_EQ(context_.index_count, kMaxPathDepth) << c.what;
    EXPECT_TRUE(Of(c.entry).empty()) << c.what << ": no entry opened";
  }
  context_.index_count = 0;
}

// The first item is an ordinary one and shows the loaded title. The second differs from it in its
// control object alone, and its control is called with an empty value: the item is still written,
// but nothing was loaded for it.
TEST_F(FormWritersTest, AFeededListOnAPageIsWrittenWithoutLoadingItsValue) {
  constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(500, 7430);
  constexpr JuxLib::ObjectId kFeededList = JuxLib::MakeId(500, 7431);
  JuxLib::ModelBuilder b;
  b.SetEntry("feededlist");
  b.Component(kComponent, "OVTSCM", 1, 1001);
  b.Object(kFeededList, JuxLib::Meta::kComponentObject, "CTRLQuellbrookFeededList");
  b.Set(kFeededList, JuxLib::Meta::kObjComponent, JuxLib::ModelBuilder::ObjectList({kComponent}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  AddItem("loaded");
  Item& feeded = *AddItem("feeded");
  // The control object marks the item as a feeded list; the program behind the control stays the
  // recording one, so the call can be seen.
  feeded.control_definitions.GetHead()->element->control_object = Object(kFeededList);
  ASSERT_TRUE(feeded.HasFeededListControl()) << "named by its versioned reference";
  ASSERT_EQ(WritePage(), S_OK);
  Calls values;
  for (const std::string& call : Recorded()) {
    if (call.starts_with("value:")) values.push_back(call);
  }
  EXPECT_EQ(values, (Calls{"value: ViewValue Dear Anna", "value: ViewValue "}));
}

}  // namespace
