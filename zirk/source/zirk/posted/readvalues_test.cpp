// A posted view read whole, in process, through the recording controls in
// their reading mode: what the check walk, the selection limit and the
// validation methods make of it after the fields are stored, and which
// fields a row command reads.
#include "posted/readvalues.h"

#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "posted/testing/addresslines.h"
#include "posted/testing/readingcontrol.h"
#include "request/testing/postedform.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewresult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// Posted bodies spell an id as text: MakeId(500, 7646) is "JUX.1.500.1.7646" there, so a changed
// number here must be changed in those bodies too.
constexpr ObjectId kTally = JuxLib::MakeId(500, 7640);
constexpr ObjectId kBox = JuxLib::MakeId(500, 7641);
constexpr ObjectId kBoxObject = JuxLib::MakeId(500, 7642);
constexpr ObjectId kActionClass = JuxLib::MakeId(1, 432);
constexpr ObjectId kCheckTitle = JuxLib::MakeId(500, 7643);
constexpr ObjectId kCheckAgain = JuxLib::MakeId(500, 7644);
constexpr ObjectId kMate = JuxLib::MakeId(500, 7645);
constexpr ObjectId kOtherBox = JuxLib::MakeId(500, 7646);

// Each test starts from one box, two pages and an initialised result, and drives them through
// Read. The transaction, the variables and `result_` carry over from one Read to the next within a
// test, while the read errors start empty each time. A test with several reads therefore resets by
// hand whatever an earlier read could leave behind.
class ReadValuesTest : public PageTest, protected AddressLines {
 protected:
  using AddressLines::List;
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  // Page 0: the title, a mandatory count and a table of addresses; page 1:
  // the count once more.
  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("readvalues");
    Build(b);
    b.Attribute(kTally, "tally", Meta::kIntegerAttribute, Meta::Sys(13));
    b.Attribute(kMate, "mate", Meta::kObjectAttribute, Meta::Sys(38));
    b.Class(kBox, "Box", {Meta::kComponentObject}, {Documents::kTitle, kTally, kAddresses, kMate});
    b.Object(kBoxObject, kBox, "box");
    b.Object(kOtherBox, kBox, "other");
    // The box refers to the other box, which gets no tally. The compound test needs this gap to
    // find a mandatory member empty on the referenced object while the box's own count is filled.
    b.Set(kBoxObject, kMate, JuxLib::ModelBuilder::ObjectList({kOtherBox}));
    // "old" is the mark for an unread title: the tests post "new" and tell from the stored text
    // whether the field was read.
    b.Set(kBoxObject, Documents::kTitle, Text("old"));
    b.Object(kCheckTitle, kActionClass, "checktitle");
    b.Object(kCheckAgain, kActionClass, "checkagain");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.object = Object(kBoxObject);
    view_.flat_view.Reset(false);
    controls_.SetKnobs("read");
    // The order of appending gives the posted paths: the title is 0_0, the count 0_1, the table
    // 0_2 and the second page's count 1_0.
    Page& first = NewPage();
    first.items.Append(NewItem(Documents::kTitle));
    count_ = NewItem(kTally);
    // Error texts name the item by this name, whereas the list of error fields holds its path,
    // "0_1".
    count_->name = WytGuiBase::AnsiStr("count");
    count_->mandatory = true;
    first.items.Append(count_);
    Item* table = NewItem(kAddresses);
    table->unique_second_list = CJuxValueArray::FromValue(Object(kStreet));
    // The column order is part of the posted cell paths: street is column 0 and city column 1, so
    // "f0_2_0_0" is the street of row 0 and 0_2_0_1 its city.
    for (const ObjectId column : {kStreet, kCity}) {
      Item* cell = NewItem(column, Item::kColumnKind);
      cell->parent = table;
      table->children.Append(cell);
    }
    first.items.Append(table);
    // This item has the same attribute as 0_1 but is not mandatory. Both fields write one stored
    // tally, so a test posts different numbers to see which was read.
    NewPage().items.Append(NewItem(kTally));
    // One definition makes 0 the only branch id, which is why the plain bodies post "p1=0".
    JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::Create(*JuxRef_BranchDefinition());
    ASSERT_EQ(branches_.Append(branch), S_OK);
    InitViewResult(result_);
  }
  void TearDown() override {
    ClearViewResult(result_);
    controls_.SetKnobs("");
    PageTest::TearDown();
  }

  // Only the pointer goes into the view's list, so the returned reference stays good when further
  // pages are appended.
  Page& NewPage() {
    auto* page = new Page;
    view_.pages.Append(page);
    return *page;
  }
  // Every flag set here opens the item to input; a test closes the one it is about. The checks
  // inside are EXPECT because ASSERT returns without a value and cannot stand in a function that
  // returns a pointer.
  static Item* NewItem(ObjectId attribute, std::int32_t kind = 0) {
    auto* item = new Item(kind, 0);
    item->active = true;
    item->edit = true;
    item->changeable = true;
    item->definition_changeable = true;
    item->inline_capable = true;
    item->definition = Object(attribute);
    EXPECT_EQ(item->attribute_path.Append(Object(attribute), true, 0), S_OK);
    GiveReadingControl(*item);
    return item;
  }

  // Reads the view posted as `body`; a control per request, as the host
  // makes one.
  HRESULT Read(const std::string& body) {
    // The posted form and its control are members, not locals, so they outlive the call: the test
    // of the changed flag asks `control_request_` after the read.
    host_ = PostedForm(body);
    control_request_ = ComObject<CZIRKControl>::Create();
    control_request_->AttachRequest(host_.Get());
    EXPECT_EQ(adapter_.Attach(control_request_->AsUnknown()), S_OK);
    context_.control = control_request_.Get();
    // Fresh lists make ErrorFields and ErrorText speak of the latest read alone.
    context_.read_errors = ReadErrorLists();
    ReaderFlags flags;
    return ReadValues(context_, branches_, result_, flags);
  }
  // Writes straight into the context's transaction, past the view, to set the state a read starts
  // from. A failed ASSERT leaves only this helper; the calling test runs on.
  void Store(ObjectId attribute, const CJuxValue& value) {
    ASSERT_EQ(Object(kBoxObject).SetAttribute(context_.transaction, Object(attribute), value),
              S_OK);
  }
  // Gives text as it is and any other set value as a decimal integer, so it suits the title and
  // the tally but not the table or the mate. An unset value gives "", the same as an empty text.
  std::string Stored(ObjectId attribute) const {
    const CJuxValue value =
        Object(kBoxObject).GetAttributeValue(context_.transaction, Object(attribute), 0);
    return value.GetTag() == JuxLib::JuxTag::kString ? TextOf(value)
           : JuxLib::HasValue(value)                 ? std::to_string(value.ToInteger())
                                                     : "";
  }
  std::size_t LineCount() const {
    return CJuxValueArray::FromValue(
               Object(kBoxObject).GetAttribute(context_.transaction, Object(kAddresses)))
        .GetCount();
  }
  // An error of a field appears here as its path, an error of the view as "". A compound member's
  // error has a text but no entry here, so an empty answer does not prove that no error was
  // recorded; error_texts must be counted for that.
  std::vector<std::string> ErrorFields() const {
    std::vector<std::string> fields;
    const CJuxValueArray& names = context_.read_errors.field_names;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i) fields.push_back(TextOf(names[i]));
    return fields;
  }
  // The variable `name` of the request as text: its values joined by ",",
  // "-" when it is not set.
  std::string Variable(const std::string& name) const {
    const CJuxValue value =
        JuxLib::CJuxDictionary::FromValue(context_.variables).GetEntry(name.c_str());
    if (!JuxLib::HasValue(value)) return "-";
    CJuxValueArray values = CJuxValueArray::FromValue(value);
    // The variables hold the list as their one value.
    if (values.GetCount() == 1 && values[0].IsArray())
      values = CJuxValueArray::FromValue(values[0]);
    std::string text;
    // Text is taken as it is, an object as "#" and its whole id in decimal, anything else as an
    // integer. A list of 2 and 1 gives "2,1".
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      if (i > 0) text += ",";
      text += values[i].GetTag() == JuxLib::JuxTag::kString ? TextOf(values[i])
              : values[i].GetTag() == JuxLib::JuxTag::kObject
                  ? "#" + std::to_string(JuxLib::CJuxObject::FromValue(values[i]).GetID())
                  : std::to_string(values[i].ToInteger());
    }
    return text;
  }
  // Relies on the table being the third item of page 0; an item put before it in SetUp would break
  // this and the posted paths alike.
  Item& TableItem() {
    return *view_.pages.GetHead()->element->items.GetHead()->next->next->element;
  }
  // Counts in error_texts, which can be longer than the list of field names, so an index from
  // ErrorFields need not fit here. The caller makes sure the entry exists.
  std::string ErrorText(std::uint32_t i) const {
    return TextOf(context_.read_errors.error_texts[i]);
  }

  RecordingControls controls_;
  CJuxValueArray branches_;
  ViewResult result_;
  // Points at the item on page 0 that SetUp made for the tally, so that a test can switch it off.
  Item* count_ = nullptr;
};

TEST_F(ReadValuesTest, AfterTheReadAnEmptyMandatoryFieldIsAnErrorAndEmptyLinesGo) {
  ASSERT_TRUE(controls_.Loaded());
  // The first body leaves out the mandatory count, which is an error but does not keep the empty
  // line. The third posts row 5 of a table with two lines, and that error keeps both.
  const struct {
    const char* body;
    std::vector<std::string> errors;
    std::size_t lines;
  } cases[] = {
      {"p1=0&f0_0=new", {"0_1"}, 1},
      {"p1=0&f0_0=new&f0_1=4", {}, 1},
      // A table with a read error keeps its empty lines.
      {"p1=0&f0_0=new&f0_1=4&f0_2_5_0=x", {"0_2"}, 2},
      // An aborted zoom neither checks nor deletes.
      {"p1=5007&f0_0=new", {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Each case starts in its own transaction. Otherwise the count of 4 stored by the second case
    // would still be there in the fourth, and its empty error list would no longer show that the
    // check was skipped.
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.request_serial++;
    // The second address has neither street nor city: it is the line expected to go, leaving 1 of
    // 2.
    Store(kAddresses, List({Address("Main", "Bern"), Address(nullptr, nullptr)}));
    ASSERT_EQ(Read(c.body), S_OK);
    EXPECT_EQ(ErrorFields(), c.errors);
    if (c.errors == std::vector<std::string>{"0_1"}) {
      EXPECT_NE(ErrorText(0).find("count"), std::string::npos) << ErrorText(0);
    }
    EXPECT_EQ(LineCount(), c.lines);
  }
}

TEST_F(ReadValuesTest, AFailingValidationMethodIsAReadErrorOfTheViewAndTheReadGoesOn) {
  std::vector<std::string> handed;
  for (const ObjectId method : {kCheckTitle, kCheckAgain}) {
    // Both methods note what they are handed, but only the first raises an error. Two entries in
    // `handed` thus show that the second still ran after the first had failed.
    JuxLib::ActionRegistry::Get().Script(method, [&handed, method](JuxLib::ActionContext& call) {
      handed.push_back(TextOf(JuxLib::GetParameterValue(call.method, 1)));
      return method == kCheckTitle ? JuxLib::RaiseKernelError(JuxId_ErrInvalidValue, {"no title"})
                                   : S_OK;
    });
  }
  view_.validation_methods =
      CJuxValueArray::FromValue(List({Object(kCheckTitle), Object(kCheckAgain)}));
  view_.validation_object = Text("rules");
  // The posted count keeps the mandatory check quiet, so the one error expected can only come from
  // the validation method.
  ASSERT_EQ(Read("p1=0&f0_0=new&f0_1=4"), S_OK);
  EXPECT_EQ(handed, (std::vector<std::string>{"rules", "rules"}));
  ASSERT_EQ(ErrorFields(), std::vector<std::string>{""});
  EXPECT_NE(ErrorText(0).find("no title"), std::string::npos) << ErrorText(0);
  // The fields are stored before the methods run, and a failing method does not take the stored
  // title back.
  EXPECT_EQ(Stored(Documents::kTitle), "new");
}

// A view that stores what it reads at once refuses a read without an object
// to store into, with the engine's error, before anything is stored.
TEST_F(ReadValuesTest, AnAutostoreViewWithoutATargetIsRefusedBeforeAnythingIsStored) {
  // With this flag the view counts as one that stores what it reads at once, which makes the
  // missing object below an error.
  view_.show_class = true;
  const CJuxValue target = context_.object;
  context_.object = CJuxValue();
  EXPECT_TRUE(FAILED(Read("p1=0&f0_0=new&f0_1=4")));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrEngine);
  context_.object = target;
  EXPECT_EQ(Stored(Documents::kTitle), "old") << "nothing stored";
  ASSERT_EQ(Read("p1=0&f0_0=new&f0_1=4"), S_OK) << "with its target";
  EXPECT_EQ(Stored(Documents::kTitle), "new");
}

// The request keeps whether the read changed a stored value.
TEST_F(ReadValuesTest, TheRequestKeepsWhetherTheReadChangedAValue) {
  // The cases depend on their order and share one transaction: the first stores "new" and 4, the
  // second posts the same values and so changes nothing. The third is an "IV_" command, which
  // reads no field. Read makes a new control each time, so no flag is carried over.
  const struct {
    const char* body;
    bool changed;
  } cases[] = {{"p1=0&f0_0=new&f0_1=4", true},
               {"p1=0&f0_0=new&f0_1=4", false},
               {"p1=5001&p2=0_0&p3=IV_SHOW", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_EQ(Read(c.body), S_OK);
    EXPECT_EQ(control_request_->IsChanged(), c.changed);
  }
}

// Without "p2" and "p3" the open page's focus item gives the focus when it
// is writable (a table, or a field that holds input; a plain field is not).
TEST_F(ReadValuesTest, AWritableFocusItemOfTheOpenPageIsTheFocusOfAnAnswerWithoutOne) {
  Page& first = *view_.pages.GetHead()->element;
  const CJuxValue open_page = Object(kBox);
  first.page_object = open_page;
  Item& title = *first.items.GetHead()->element;
  Store(kAddresses, List({Address("Main", "Bern"), Address("Side", "Basel")}));
  // Title and table are both marked as focus candidates; the cases then decide by their other
  // flags which of them is taken.
  TableItem().attribute_byte1 = true;
  title.attribute_byte1 = true;
  count_->active = false;
  // In the first case the title is inactive, so the table, item 2 of page 0, gives "0:2". In the
  // third the title is active but a plain field: it is still the focus item, and since it is not
  // writable there is no focus at all; the table is not tried instead. A posted "p2" wins over the
  // focus item, and a "p3" alone is enough to switch it off.
  const struct {
    const char* body;
    bool open;
    bool title_active;
    bool title_writable;
    bool table_active;
    const char* focus;
  } cases[] = {
      {"p1=0", true, false, false, true, "0:2"},
      {"p1=0", true, true, true, true, "0:0"},
      {"p1=0", true, true, false, true, ":"},
      // No child is focusable: the head is the focus item, the last child
      // the focus.
      {"p1=0", true, false, true, false, "0:2"},
      {"p1=0&p2=1_0", true, false, false, true, "1:0"},
      {"p1=0&p3=5", true, false, false, true, ":"},
      {"p1=0", false, false, false, true, ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.body << (c.open ? ", open" : "") << ", title " << c.title_active
                 << c.title_writable << ", table " << c.table_active);
    view_.current_page = c.open ? open_page : CJuxValue();
    title.active = c.title_active;
    title.input_container = c.title_writable;
    TableItem().active = c.table_active;
    // Without a fresh result, the focus of the case before would show up in the cases that expect
    // none.
    ClearViewResult(result_);
    InitViewResult(result_);
    context_.request_serial++;
    ASSERT_EQ(Read(c.body), S_OK);
    // An answer without an index path reads ":"; otherwise the page and the first index step are
    // shown, and deeper steps are not compared.
    const CJuxValueArray index = CJuxValueArray::FromValue(result_.branch_index);
    const std::string focus = index.GetCount() == 0
                                  ? ":"
                                  : std::to_string(result_.branch_page.ToInteger()) + ":" +
                                        std::to_string(index[0].ToInteger());
    EXPECT_EQ(focus, c.focus);
    EXPECT_TRUE(view_.current_page == (c.open ? open_page : CJuxValue()))
        << "the read chooses no page";
  }
}

TEST_F(ReadValuesTest, SelectedRowsOnTheFocusBeyondTheLimitAreAReadErrorAndLimitZeroAllowsAny) {
  for (const std::int64_t limit : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "limit " << limit);
    // Answers the configuration call with the limit of this round, so the test does not depend on
    // a stored configuration.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [limit](JuxLib::ActionContext& call) {
          return JuxLib::SetParameterValue(call.method, 2, JuxLib::CJuxObject(),
                                           JuxLib::CJuxInteger::FromInt64(limit), 0);
        });
    // Three rows are posted, but this test stores no table lines. The count of indices alone, 3,
    // exceeds the limit of 2; with limit 0 the same three pass.
    ASSERT_EQ(Read("p1=5001&p2=0_2&p3=SELECT&l0_2=0;1;2"), S_OK);
    EXPECT_EQ(ErrorFields(),
              limit == 0 ? std::vector<std::string>{} : std::vector<std::string>{""});
  }
}

TEST_F(ReadValuesTest, ACompoundsMembersAreCheckedOnItsObjectTheirErrorsWithoutFieldNames) {
  // The compound stands on the mate attribute, so its member's tally is looked up on the other
  // box. The member's page is entered both in `pages` and as `form_page`.
  Item* compound = NewItem(kMate);
  auto* members = new Page;
  compound->pages.Append(members);
  compound->form_page = members;
  Item* member = NewItem(kTally);
  member->name = WytGuiBase::AnsiStr("membertally");
  member->mandatory = true;
  members->items.Append(member);
  view_.pages.GetHead()->next->element->items.Append(compound);
  // 4 goes to the box's own count. The one error left is the empty tally of the other box.
  ASSERT_EQ(Read("p1=0&f0_0=new&f0_1=4"), S_OK);
  EXPECT_EQ(Stored(kTally), "4") << "the box's own count is set";
  ASSERT_EQ(context_.read_errors.error_texts.GetCount(), 1u) << "the other box's is not";
  EXPECT_NE(ErrorText(0).find("membertally"), std::string::npos) << ErrorText(0);
  EXPECT_TRUE(ErrorFields().empty());
}

// The row commands' edge cases: "IV_" reads nothing; a refresh reads the
// fields on its focus keys on the focus page only.
TEST_F(ReadValuesTest, ARowCommandReadsOnlyTheFieldsOfItsFocus) {
  // The three numbers tell the sources apart: 3 is the value before the read, 7 would come from
  // 0_1 and 9 from 1_0.
  Store(kTally, JuxLib::CJuxInteger::FromInt64(3));
  ASSERT_EQ(Read("p1=5001&p2=0_0&p3=IV_SORT&f0_0=new&f0_1=7"), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "old");
  EXPECT_EQ(Stored(kTally), "3");
  context_.request_serial++;
  // The focus keys are 0_0_1 from "p2" and 1_0 from the command. 1_0 is a key, yet its field is
  // not read because it lies on another page than the focus.
  ASSERT_EQ(Read("p1=5001&p2=0_0_1&p3=REFRESH:1_0&f0_0=new&f0_1=7&f1_0=9"), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "new") << "0_0 lies on the focus key 0_0_1";
  EXPECT_EQ(Stored(kTally), "3") << "neither 0_1 nor page 1, which is not the focus page";
  EXPECT_TRUE(ErrorFields().empty());
  ASSERT_EQ(context_.read_values.GetCount(), 1u) << "the values read, for the lists read back";
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(context_.read_values[0]).GetID(), Documents::kTitle);
  EXPECT_FALSE(context_.read_back) << "only while the view is read";
  context_.request_serial++;
  ASSERT_EQ(Read("p1=5001&p2=0_0&p3=IV_SORT&f0_0=new&f0_1=7"), S_OK);
  EXPECT_EQ(context_.read_values.GetCount(), 0u) << "each read records its own";
}

TEST_F(ReadValuesTest, APostedSelectionWritesTheListsViewVariablesOnlyOnItsFocusKeys) {
  // The identifier path is the front part of the variable names: "lines" gives "lines_selection",
  // "lines_selectionforce" and "lines_selectioncolumn".
  TableItem().identifier_path = WytGuiBase::AnsiStr("lines");
  view_.pages.GetHead()->next->element->items.GetHead()->element->identifier_path =
      WytGuiBase::AnsiStr("tally");
  const std::string other = "JUX.1.500.1.7646";
  const std::string other_id = "#" + std::to_string(kOtherBox);
  Store(kAddresses, List({Address("Main", "Bern"), Address("Side", "Basel")}));
  // The table's selection names row 1 with "~", an object that is no line, and the column City
  // after the slash. One row remains of the two entries. The other list posts "2#" and an address,
  // and its variable holds that object.
  ASSERT_EQ(Read("p1=0&l0_2=~1;" + other + "/City&l1_0=2#" + other), S_OK);
  EXPECT_EQ(CJuxValueArray::FromValue(
                JuxLib::CJuxDictionary::FromValue(context_.variables).GetEntry("lines_selection"))
                .GetCount(),
            1u)
      << "row 1; the box is no row";
  EXPECT_EQ(Variable("lines_selectionforce"), "1");
  EXPECT_EQ(Variable("lines_selectioncolumn"), "City");
  EXPECT_EQ(Variable("tally_selection"), other_id) << "every page is read outside row mode";
  ASSERT_EQ(Read("p1=0&l0_2="), S_OK);
  EXPECT_EQ(Variable("lines_selection"), "-") << "an empty selection removes the old";
  EXPECT_EQ(Variable("lines_selectionforce"), "-");
  EXPECT_EQ(Variable("lines_selectioncolumn"), "-");
  // The second read posted nothing for 1_0, so its old selection is still set. It is cleared here,
  // so that the value found after the refresh must come from that refresh.
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables).ClearEntry("tally_selection"),
            S_OK);
  context_.request_serial++;
  ASSERT_EQ(Read("p1=5001&p2=0_0&p3=REFRESH:1_0&l0_2=0&l1_0=2#" + other), S_OK);
  EXPECT_EQ(Variable("lines_selection"), "-") << "0_2 lies on no focus key";
  EXPECT_EQ(Variable("tally_selection"), other_id) << "the other page's list on the key 1_0";
  EXPECT_TRUE(ErrorFields().empty());
}

// The in-place step reads the cells it edits itself; read here as well,
// they would be stored past its undo record, and a list whose columns its
// list context holds posts column indices the table does not have.
TEST_F(ReadValuesTest, AnInplaceCommandLeavesTheTablesCellsToItsStep) {
  TableItem().identifier_path = WytGuiBase::AnsiStr("lines");
  // Looks at the street of row 0, the cell that "f0_2_0_0" addresses.
  const auto first_street = [this] {
    const CJuxValueArray lines = CJuxValueArray::FromValue(
        Object(kBoxObject).GetAttribute(context_.transaction, Object(kAddresses)));
    return TextOf(CJuxAggregate::FromValue(lines[0]).GetAttributeValue(Object(kStreet), 0));
  };
  struct Case {
    const char* command;
    const char* street;
  };
  // REFRESH is the counter-case: the same body with the same focus does store "High", so "Main"
  // after the other two is due to the command and not to the path.
  for (const Case& c : {Case{"INPLACEEDIT_COMMIT", "Main"}, Case{"INPLACEEDIT_PASTE", "Main"},
                        Case{"REFRESH", "High"}}) {
    SCOPED_TRACE(c.command);
    Store(kAddresses, List({Address("Main", "Bern"), Address("Side", "Basel")}));
    context_.request_serial++;
    // "f0_2_1_7" is row 1, column 7 of a table with columns 0 and 1. It fails only when the cells
    // are read, and so shows a second time whether they were.
    ASSERT_EQ(Read(std::string("p1=5001&p2=0_2&p3=") + c.command +
                   "&f0_0=new&f0_2_0_0=High&f0_2_1_7=x&l0_2=1"),
              S_OK);
    EXPECT_EQ(first_street(), c.street);
    EXPECT_EQ(Stored(Documents::kTitle), "old") << "0_0 lies on no focus key";
    EXPECT_NE(Variable("lines_selection"), "-") << "the selection still reaches the list";
    if (std::string_view(c.command).starts_with("INPLACEEDIT")) {
      EXPECT_TRUE(ErrorFields().empty()) << "no column 7 is looked for";
    } else {
      EXPECT_EQ(ErrorFields(), std::vector<std::string>{"0_2"}) << "column 7 lies beyond the table";
    }
  }
}

TEST_F(ReadValuesTest, ASearchFormFieldIsReadAsASearchAndStoresNoValue) {
  // Only the title becomes a search field; the count beside it stays a value field and shows that
  // the mark works per item.
  view_.pages.GetHead()->element->items.GetHead()->element->search_item = true;
  ASSERT_EQ(Read("p1=0&f0_0=new&f0_1=4"), S_OK);
  EXPECT_EQ(Stored(Documents::kTitle), "old");
  EXPECT_EQ(Stored(kTally), "4") << "the other fields are values";
  EXPECT_TRUE(ErrorFields().empty());
}

TEST_F(ReadValuesTest, ASearchViewKeepsItsQueryWithThePostedConditions) {
  view_.search_view = true;
  Item& title = *view_.pages.GetHead()->element->items.GetHead()->element;
  title.search_item = true;
  // The reference path becomes the left side of the condition that the posted text adds to the
  // query.
  title.reference_path = WytGuiBase::AnsiStr(".title");
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                .SetEntry("sys_query", Text("SELECT objname FROM Object WHERE .pages > 3")),
            S_OK);
  ASSERT_EQ(Read("p1=0&f0_0=a%22b%5C&f0_1=4"), S_OK);
  EXPECT_EQ(Variable("sys_query"),
            "SELECT objname FROM Object WHERE\n .pages > 3 AND\n.title = \"a\\\"b\\\\\"")
      << "the kept condition, then the posted one";
  EXPECT_EQ(Stored(Documents::kTitle), "old");
  EXPECT_TRUE(ErrorFields().empty());
}

// A search view read as a whole leaves its query text for the steps after
// it; a view read for one row, or no search view, leaves none.
TEST_F(ReadValuesTest, APostedSearchViewLeavesItsQueryText) {
  const std::string head =
      "SELECT objname FROM " +
      std::string(JuxLib::CJuxString::GetChars(Object(kBoxObject).GetReference()));
  // No case posts "p3", since a command would file a query even in mode 1. The posted count is a
  // value field and adds no condition, so the query is the bare head.
  const struct {
    bool search_view;
    std::int32_t query_mode;
    std::string query;
  } cases[] = {{.search_view = true, .query_mode = 0, .query = head},
               {.search_view = true, .query_mode = 1, .query = "-"},
               {.search_view = false, .query_mode = 0, .query = "-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search_view ? "search view" : "no search view");
    view_.search_view = c.search_view;
    context_.query_mode = c.query_mode;
    // A new dictionary for each case: the query left by the first would otherwise be found in the
    // two that expect "-".
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(Read("p1=0&f0_1=4"), S_OK);
    EXPECT_EQ(Variable("sys_query"), c.query) << "mode " << c.query_mode;
  }
}

// The focus: the item the path names, the branch context it gives, and the
// selection posted under the focus text.
TEST_F(ReadValuesTest, TheFocusNamesItsItemItsRowAndItsSelection) {
  TableItem().identifier_path = WytGuiBase::AnsiStr("lines");
  Store(kAddresses, List({Address("Main", "Bern"), Address("Side", "Basel")}));
  // Of rows 1, 0 and 7 the table has two: the indices keep all three as posted, the objects only
  // those that exist.
  ASSERT_EQ(Read("p1=0&p2=0_2&l0_2=~1;0;7/JUX.1.500.1.7601"), S_OK);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(result_.view).GetID(), kCity)
      << "the column by its address";
  EXPECT_EQ(CJuxValueArray::FromValue(result_.selected_indices).GetCount(), 3u);
  EXPECT_EQ(CJuxValueArray::FromValue(result_.selected_objects).GetCount(), 2u) << "row 7 is none";
  EXPECT_EQ(TextOf(result_.branch_field), "lines");
  EXPECT_EQ(CJuxValueArray::FromValue(result_.branch_attributes).GetCount(), 1u);
  EXPECT_EQ(CJuxValueArray::FromValue(result_.branch_value).GetCount(), 2u)
      << "a branch without command takes the focused value";
  ClearViewResult(result_);
  InitViewResult(result_);
  context_.request_serial++;
  // The step after the item is the row, counted from 0, so 0_2_1 is the second address.
  ASSERT_EQ(Read("p1=0&p2=0_2_1"), S_OK);
  EXPECT_EQ(TextOf(CJuxAggregate::FromValue(result_.branch_value.Scalar())
                       .GetAttributeValue(Object(kStreet), 0)),
            "Side")
      << "the focused row";
  ClearViewResult(result_);
  InitViewResult(result_);
  context_.request_serial++;
  // The city column gets its own identifier, so the branch field can show whether the table or the
  // cell's column was taken.
  TableItem().children.GetHead()->next->element->identifier_path = WytGuiBase::AnsiStr("city");
  // Page 0, item 2, row 0, column 1: the city of the first address. Two attributes are expected,
  // where the focus on the table alone gave one.
  ASSERT_EQ(Read("p1=5001&p2=0_2_0_1&p3=SELECT"), S_OK);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(result_.view).GetID(), kCity) << "the cell's column";
  EXPECT_EQ(TextOf(result_.branch_field), "city");
  EXPECT_EQ(CJuxValueArray::FromValue(result_.branch_attributes).GetCount(), 2u);
  EXPECT_EQ(TextOf(result_.branch_value), "Bern") << "row mode takes the cell's value";
  ClearViewResult(result_);
  InitViewResult(result_);
  context_.request_serial++;
  ASSERT_EQ(Read("p1=5001&p2=0_2&p3=INPLACEDATA|x|y|1&l0_2=1#JUX.1.500.1.7646"), S_OK);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(result_.object).GetID(), kOtherBox)
      << "a row selection names its object";
  ClearViewResult(result_);
  InitViewResult(result_);
  context_.request_serial++;
  // Decoded, the code is "0#5002;0_2_1*7;0_0": branch 0 with a 5002 queued behind it. Its focus
  // 0_2_1 gives the index path "2,1", the page being left out.
  ASSERT_EQ(Read("p1=0%235002%3B0_2_1*7%3B0_0"), S_OK);
  EXPECT_EQ(Variable("sys_branchfield"), "lines") << "the queued creation's focus";
  EXPECT_EQ(Variable("sys_branchindex"), "2,1");
}

}  // namespace
