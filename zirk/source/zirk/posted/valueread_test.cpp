// Posted lists and tables read into their values through the recording
// controls in their reading mode, in process: a list read per index, the
// rows and columns of a table of address lines (new lines, rows beyond the
// lines, column indices beyond the columns, empty new lines), and the
// control's answers that leave a value unchanged.
#include "posted/valueread.h"

#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/valueconvert.h"
#include "posted/itemread.h"
#include "posted/linevalues.h"
#include "posted/postedindex.h"
#include "posted/testing/addresslines.h"
#include "posted/testing/readingcontrol.h"
#include "posted/valuechecks.h"
#include "viewtree/inplace/postedfieldlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// These ids belong to this file's own model. The wide pair repeats the address lines with the same
// street and city attributes, so that the two tables differ in their column limit and nothing
// else.
constexpr ObjectId kTags = JuxLib::MakeId(500, 7604);
constexpr ObjectId kHolder = JuxLib::MakeId(500, 7605);
constexpr ObjectId kHolderObject = JuxLib::MakeId(500, 7606);
constexpr ObjectId kWideAddress = JuxLib::MakeId(500, 7607);
constexpr ObjectId kWideAddresses = JuxLib::MakeId(500, 7608);
constexpr ObjectId kRatio = JuxLib::MakeId(500, 7609);
constexpr ObjectId kPartner = JuxLib::MakeId(500, 7610);

using Posted = std::vector<std::pair<const char*, const char*>>;

// Puts one item on page_, posts fields to it through Read and looks at what the transaction then
// holds. Nothing read is committed, so a new transaction on the context brings back the values
// SetUp stored, which the loops over cases rely on.
class ValueReadTest : public PageTest, protected AddressLines {
 protected:
  using AddressLines::List;
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("valueread");
    Build(b);
    b.AggregateType(kWideAddress, "WideAddress", {kStreet, kCity});
    // This flag raises the number of addressable columns: the column limit test reads index 349 of
    // a wide table and fails at 350, while a plain table ends at 99.
    b.Set(kWideAddress, JuxId_widecolumnlimit,
          CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(true)));
    b.Attribute(kWideAddresses, "wideaddresses", Meta::kAggregateAttribute, kWideAddress, true);
    b.Attribute(kTags, "tags", Meta::kStringAttribute, Meta::Sys(12), true);
    b.Attribute(kRatio, "ratio", Meta::kFloatAttribute, Meta::Sys(15));
    b.Attribute(kPartner, "partner", Meta::kObjectAttribute, Meta::Sys(38));
    b.Class(kHolder, "Holder", {Meta::kComponentObject},
            {Documents::kTitle, kAddresses, kWideAddresses, kTags, kRatio, kPartner});
    b.Object(kHolderObject, kHolder, "holder");
    // The holder is its own partner. A compound over the partner attribute therefore reads its
    // members into the holder, and the compound test can check the holder's own title.
    b.Set(kHolderObject, kPartner, ObjectList({kHolderObject}));
    b.Set(kHolderObject, Documents::kTitle, Text("old"));
    b.Set(kHolderObject, kTags, List({Text("a"), Text("b")}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The address line goes in through a second builder, after the first has committed the
    // aggregate type and the attributes the line is made of.
    JuxLib::ModelBuilder lines;
    lines.SetEntry("valueread lines");
    lines.Set(kHolderObject, kAddresses, List({Address("Main", "Bern")}));
    ASSERT_TRUE(lines.Commit()) << lines.GetError();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.object = Object(kHolderObject);
    view_.flat_view.Reset(false);
  }
  void TearDown() override {
    // Clears the knobs so that a layout or a forced failure set by one test does not reach the
    // next.
    controls_.SetKnobs("");
    PageTest::TearDown();
  }

  static CJuxValue ObjectList(const std::vector<ObjectId>& ids) {
    return JuxLib::ModelBuilder::ObjectList(ids);
  }
  // The item comes back as a bare pointer and the caller has to give it an owner: the page's list,
  // a table's children or a unique_ptr. `not_null` reaches the control as a "NotNull" entry of its
  // parameters, not as a field of the item.
  static Item* NewItem(ObjectId attribute, std::int32_t kind = 0, bool not_null = false) {
    auto* item = new Item(kind, 0);
    item->active = true;
    item->edit = true;
    item->changeable = true;
    item->definition = Object(attribute);
    EXPECT_EQ(item->attribute_path.Append(Object(attribute), true, 0), S_OK);
    JuxLib::CJuxValue parameters;
    if (not_null) {
      JuxLib::CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
      EXPECT_EQ(options.SetEntryValue("NotNull", JuxLib::CJuxBoolean::FromBool(true)), S_OK);
      parameters = options;
    }
    GiveReadingControl(*item, parameters);
    return item;
  }
  // The page's one item: a table of address lines with a street and a city
  // column and `extra` further street columns.
  Item& AddTable(ObjectId attribute = kAddresses, int extra = 0) {
    Item* table = NewItem(attribute);
    // The line type has to go with the attribute, since new lines are made of it: kAddress for
    // kAddresses, kWideAddress for the wide list.
    table->attribute =
        JuxLib::CJuxObject::FromValue(Object(attribute == kAddresses ? kAddress : kWideAddress));
    table->flat = true;
    // Column 1 is the city and each other column a street. With 400 extra columns the indices run
    // from 0 to 401, and a post to column 99 or 349 lands in the street.
    for (int i = 0; i < 2 + extra; ++i) {
      Item* column = NewItem(i == 1 ? kCity : kStreet, Item::kColumnKind);
      column->parent = table;
      table->children.Append(column);
    }
    page_.items.Append(table);
    return *table;
  }
  Item& AddValue(ObjectId attribute) {
    Item* item = NewItem(attribute);
    page_.items.Append(item);
    return *item;
  }

  // Reads the fields `posted` of page 0.
  HRESULT Read(const Posted& posted, bool& changed, bool keep_empty_lines = false) {
    // The earlier fields go first, so a test can call Read twice and the second call sees its own
    // posts alone.
    source_.Release();
    for (const auto& [name, text] : posted) {
      const WytGuiBase::AnsiStr value(text);
      EXPECT_TRUE(source_.Append(WytGuiBase::AnsiStr(name), value, value));
    }
    // Skips the leading "f". In "f0_0_1_0" the numbers that follow are page 0, item 0, row 1 and
    // column 0; ReadPostedIndex takes off the page, and the group left is read against the page's
    // items.
    source_.offset = 1;
    PostedFieldList group;
    // An answer other than S_OK, S_FALSE included, returns before `changed` is touched.
    if (const HRESULT read = ReadPostedIndex(source_, group, true, true); read != S_OK) {
      return read;
    }
    changed = false;
    PageReadOptions options;
    options.keep_empty_lines = keep_empty_lines;
    return ReadPageItems(page_, context_, group, options, changed);
  }
  // Reads through the context's transaction, so it sees values that were stored but not committed.
  CJuxValueArray Stored(ObjectId attribute) const {
    return CJuxValueArray::FromValue(
        Object(kHolderObject).GetAttribute(context_.transaction, Object(attribute)));
  }
  std::string Texts(ObjectId attribute) const {
    const CJuxValueArray values = Stored(attribute);
    std::string text;
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      text += (i > 0 ? "," : "") + TextOf(values[i]);
    }
    return text;
  }
  // Each line as "street/city".
  std::vector<std::string> Lines(ObjectId attribute = kAddresses) const {
    // The slash is there even when both parts are empty. An empty line shows as "/" and can be
    // told from a line that was dropped, and "/Basel" is a line without a street.
    std::vector<std::string> lines;
    const CJuxValueArray values = Stored(attribute);
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      const CJuxAggregate line = CJuxAggregate::FromValue(values[i]);
      lines.push_back(TextOf(line.GetAttributeValue(Object(kStreet), 0)) + "/" +
                      TextOf(line.GetAttributeValue(Object(kCity), 0)));
    }
    return lines;
  }
  // Names come without the leading "f": an error of the first item on page 0 is "0_0". ErrorText
  // takes the same index into the list of texts kept beside the names.
  std::vector<std::string> ErrorFields() const {
    std::vector<std::string> fields;
    const CJuxValueArray& names = context_.read_errors.field_names;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i) fields.push_back(TextOf(names[i]));
    return fields;
  }
  std::string ErrorText(std::uint32_t i) const {
    return TextOf(context_.read_errors.error_texts[i]);
  }

  // The messages of the engine errors reported so far, in order.
  std::vector<std::string> EngineErrors() const {
    std::vector<std::string> messages;
    // Journal entries of another event are passed over, and the message is the second parameter of
    // an entry. A read error that is not recorded a second time can still show up here twice.
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      if (line["event"] == 227) messages.push_back(line["params"][1]);
    }
    return messages;
  }

  TelemetryJournal journal_;
  RecordingControls controls_;
  // Items stay on the page between reads. As the tests post to "f0_0", the first item, a loop that
  // needs another item has to empty the list with DeleteOwned before it adds one.
  Page page_;
  PostedFieldList source_;
};

// Layout 2 is kLayoutPerIndex, so "f0_0_0" and "f0_0_5" each address one element of "a,b". Index 0
// replaces "a"; index 5 lies past the end and appends a single element, without filling the places
// between.
TEST_F(ValueReadTest, AListReadPerIndexReplacesItsElementsAndAppendsPastItsEnd) {
  controls_.SetKnobs("read;layout RIDUZI.XMLBase 2");
  AddValue(kTags);
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0_0", "x"}, {"f0_0_5", "y"}}, changed), S_OK);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Texts(kTags), "x,b,y") << "index 5 over two elements: the third";
  EXPECT_TRUE(ErrorFields().empty());
}

// The stored list is "a,b" in each case, and a line break in the post separates elements. The
// first case has the control answer S_FALSE. The others post a reordered list, which counts as a
// change unless the layout holds 0x80, and then lists whose number of "a" or "b" differs, which is
// a change even without regard to order.
TEST_F(ValueReadTest, TheControlsAnswersThatLeaveAValueUnchanged) {
  const struct {
    const char* knobs;
    const char* posted;
    bool changed;
    const char* stored;
  } cases[] = {
      {"read;fail RIDUZI.XMLBase ReadValue 1", "c\nd", false, "a,b"},
      {"read", "b\na", true, "b,a"},
      {"read;layout RIDUZI.XMLBase 0x80", "b\na", false, "a,b"},
      {"read;layout RIDUZI.XMLBase 0x80", "b\nb", true, "b,b"},
      {"read;layout RIDUZI.XMLBase 0x80", "a\nb\nb", true, "a,b,b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.knobs) + " posting " + c.posted);
    controls_.SetKnobs(c.knobs);
    page_.items.DeleteOwned();
    AddValue(kTags);
    // Without a new transaction the third case would start from the "b,a" that the second one
    // stored, and its expected "a,b" would not hold.
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // The flag lives in the context, which outlasts the case. Left set by a changed case, it would
    // hide whether the next one sets it.
    context_.force_warnings = false;
    bool changed = false;
    ASSERT_EQ(Read({{"f0_0", c.posted}}, changed), S_OK);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(context_.force_warnings, c.changed) << "a changed value shows its warnings again";
    EXPECT_EQ(Texts(kTags), c.stored);
  }
}

// One line is stored, so row 0 is that line and row 1 the one new line allowed. Row 0 gets a
// street only and keeps its city, "Bern"; both columns of row 1 end up in the same new line.
TEST_F(ValueReadTest, TableRowsAreReadIntoTheirLinesAndOneNewLine) {
  controls_.SetKnobs("read");
  AddTable();
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0_0_0", "Side"}, {"f0_0_1_0", "New"}, {"f0_0_1_1", "Basel"}}, changed),
            S_OK);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Side/Bern", "New/Basel"}));
  EXPECT_TRUE(ErrorFields().empty());
}

// With one line stored, rows 0 and 1 are the valid ones. 4000000000 fits an unsigned 32-bit number
// but not a signed one, so the row must not turn negative on its way to the bounds test. Row 0 is
// still stored although the item gets an error, and both bad rows are reported to the journal.
TEST_F(ValueReadTest, ARowBeyondTheLinesIsAReadErrorOfTheItemAndStoresNothingOfIt) {
  controls_.SetKnobs("read");
  AddTable();
  bool changed = false;
  ASSERT_EQ(
      Read({{"f0_0_0_0", "Side"}, {"f0_0_5_0", "Far"}, {"f0_0_4000000000_0", "Farther"}}, changed),
      S_OK);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Side/Bern"})) << "the list did not grow";
  ASSERT_EQ(ErrorFields(), (std::vector<std::string>{"0_0"}))
      << "one error of the item: a second of the same field is not recorded";
  EXPECT_EQ(EngineErrors(),
            (std::vector<std::string>{"cannot read row 5: the list has 1 lines",
                                      "cannot read row 4000000000: the list has 1 lines"}));
}

// The table has columns 0 and 1, so index 2 is the first one outside. The error is put on the
// item, "0_0", and not on the posted subfield, and the line keeps both its values.
TEST_F(ValueReadTest, AColumnIndexBeyondTheColumnsFailsTheRow) {
  controls_.SetKnobs("read");
  AddTable();
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0_0_2", "x"}}, changed), S_OK);
  ASSERT_EQ(ErrorFields(), (std::vector<std::string>{"0_0"}));
  EXPECT_EQ(EngineErrors().back(),
            "cannot generate values on subfields: field not found: colidx 2");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Main/Bern"}));
}

// Each limit is tried on both sides: 99 and 100 for the plain table, 349 and 350 for the wide one.
// The wide table also reads 100, which shows that the limit comes from the line's type.
TEST_F(ValueReadTest, PostedColumnsAddressAtMostTheColumnLimit) {
  const struct {
    ObjectId attribute;
    const char* column;
    bool read;
  } cases[] = {
      {kAddresses, "f0_0_0_99", true},       {kAddresses, "f0_0_0_100", false},
      {kWideAddresses, "f0_0_0_100", true},  {kWideAddresses, "f0_0_0_349", true},
      {kWideAddresses, "f0_0_0_350", false},
  };
  controls_.SetKnobs("read");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    page_.items.DeleteOwned();
    // 402 columns are more than either limit. Index 350 has a column item behind it, so a failure
    // there can only come from the limit and not from a missing column.
    AddTable(c.attribute, 400);
    // The error lists are kept in the context, and an error from index 100 would otherwise still
    // be there when the next case expects none.
    context_.read_errors = ReadErrorLists();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(BuildColumnTable(*page_.items.GetHead()->element, context_.transaction).size(),
              c.attribute == kAddresses ? kColumnLimit : kWideColumnLimit);
    bool changed = false;
    ASSERT_EQ(Read({{c.column, "Street"}}, changed), S_OK);
    EXPECT_EQ(ErrorFields().empty(), c.read);
    EXPECT_EQ(Lines(c.attribute).size(), 1u);
    if (c.read) {
      // Only the street is compared, because a line of kAddresses goes on with its stored city, as
      // in "Street/Bern".
      EXPECT_EQ(Lines(c.attribute)[0].substr(0, 6), "Street");
    }
  }
}

// Row 1 is the new line after "Main/Bern". Read with nothing but empty text it is not stored, and
// the list keeps one line; with keep_empty_lines the same row stays and shows as "/".
TEST_F(ValueReadTest, ANewLineLeftEmptyIsDroppedUnlessEmptyLinesAreKept) {
  controls_.SetKnobs("read");
  AddTable();
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0_1_0", ""}, {"f0_0_1_1", ""}}, changed), S_OK);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Main/Bern"}));
  context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(Read({{"f0_0_1_0", ""}}, changed, true), S_OK);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Main/Bern", "/"}));
}

// The failure is found in the error lists while Read itself answers S_OK. The empty text does not
// replace the title, which stays "old".
TEST_F(ValueReadTest, AMandatoryItemLeftEmptyIsAReadErrorNamingIt) {
  controls_.SetKnobs("read");
  Item& title = AddValue(Documents::kTitle);
  title.mandatory = true;
  title.name = WytGuiBase::AnsiStr("Title");
  bool changed = false;
  ASSERT_EQ(Read({{"f0_0", ""}}, changed), S_OK);
  ASSERT_EQ(ErrorFields(), (std::vector<std::string>{"0_0"}));
  EXPECT_NE(ErrorText(0).find("Title"), std::string::npos) << ErrorText(0);
  EXPECT_EQ(Texts(Documents::kTitle), "old");
}

// Calls ReadControlValue directly to hand it no current value while the holder's stored title is
// "old". Against the current value the posted "old" is a change, and the plain control reports
// one. The NotNull control is measured against the stored title as well and reports none, though
// `value` is filled in both cases.
TEST_F(ValueReadTest, ANotNullControlReadingTheStoredValueOverNoValueChangesNothing) {
  controls_.SetKnobs("read");
  for (const bool not_null : {true, false}) {
    SCOPED_TRACE(not_null ? "NotNull" : "plain");
    // This item joins no page, so the test has to own it.
    std::unique_ptr<Item> title(NewItem(Documents::kTitle, 0, not_null));
    PostedFieldList group;
    ASSERT_TRUE(group.Append(WytGuiBase::AnsiStr("f0_0"), WytGuiBase::AnsiStr("old"),
                             WytGuiBase::AnsiStr("old")));
    // Stands behind "f0_0", four characters, where the item's index has already been taken off.
    group.offset = 4;
    CJuxValue value;
    bool changed = false;
    ASSERT_EQ(ReadControlValue(*title, context_, group, CJuxValue(), value, changed), S_OK);
    EXPECT_EQ(TextOf(value), "old");
    EXPECT_EQ(changed, !not_null) << "the holder's title is \"old\"";
  }
}

// A decimal comma is refused as a float. For an object, the post must be the address of one that
// exists: an unused id, an address with an attribute behind it and a plain word are each a read
// error.
TEST_F(ValueReadTest, TheRecordingControlsReadFloatsAndObjectAddresses) {
  controls_.SetKnobs("read");
  const std::string letter = JuxLib::Address::FromID(Documents::kLetterObject).ToString();
  const struct {
    ObjectId attribute;
    std::string posted;
    std::string stored;  // empty: a read error of the field
  } cases[] = {
      {kRatio, "2.5", "2.5"},
      {kRatio, "-3", "-3"},
      {kRatio, "2,5", ""},
      {kPartner, letter, letter},
      {kPartner, "JUX.1.500.1.9999", ""},
      {kPartner, letter + ".objname", ""},
      {kPartner, "letter", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.posted);
    page_.items.DeleteOwned();
    AddValue(c.attribute);
    context_.read_errors = ReadErrorLists();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // The ratio starts at 1, so 2.5 or -3 found afterwards can only have come from the post.
    JuxLib::CJuxValue ratio;
    JuxLib::StoreFloat(ratio, 1.0);
    ASSERT_EQ(Object(kHolderObject).SetAttribute(context_.transaction, Object(kRatio), ratio),
              S_OK);
    bool changed = false;
    ASSERT_EQ(Read({{"f0_0", c.posted.c_str()}}, changed), S_OK);
    if (c.stored.empty()) {
      EXPECT_EQ(ErrorFields(), (std::vector<std::string>{"0_0"}));
      continue;
    }
    EXPECT_TRUE(ErrorFields().empty());
    const CJuxValue stored = Stored(c.attribute)[0];
    if (c.attribute == kRatio) {
      // Compared as numbers, so the way a float is written out plays no part.
      EXPECT_EQ(JuxLib::ReadFloat(stored), std::stod(c.stored));
    } else {
      EXPECT_TRUE(stored == Object(Documents::kLetterObject));
    }
  }
}

// Nothing is posted here: the lines are set on the object and DeleteItemEmptyLines works on them.
// With street as the line attribute only "Main/Bern" has a value that counts, and "/Basel" goes
// along with the two blank lines. The zoom back flag, or an empty list of line attributes, leaves
// all four in place.
TEST_F(ValueReadTest, EmptyLinesAreDeletedAndTheRestStoredBack) {
  controls_.SetKnobs("read");
  Item& table = AddTable();
  const CJuxValueArray street = CJuxValueArray::FromValue(Object(kStreet));
  const struct {
    CJuxValueArray line_attributes;
    bool zoom_back_apply;
    std::vector<std::string> lines;
  } cases[] = {
      {street, false, {"Main/Bern"}},
      {street, true, {"Main/Bern", "/", "/Basel", "/"}},
      {CJuxValueArray(), false, {"Main/Bern", "/", "/Basel", "/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line_attributes.GetCount() << " line attributes"
                                    << (c.zoom_back_apply ? ", zoom back" : ""));
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // The lines are set anew for each case, since the first one deletes three of them.
    ASSERT_EQ(Object(kHolderObject)
                  .SetAttribute(context_.transaction, Object(kAddresses),
                                List({Address("Main", "Bern"), Address(nullptr, nullptr),
                                      Address(nullptr, "Basel"), Address(nullptr, nullptr)})),
              S_OK);
    table.unique_second_list = c.line_attributes;
    ASSERT_EQ(DeleteItemEmptyLines(table, context_, c.zoom_back_apply), S_OK);
    EXPECT_EQ(Lines(), c.lines) << "a line with a value outside the line attributes is empty";
  }
}

// The variable "partner" says which object the page showed, while the compound's value is the
// holder. If the variable names the letter, nothing is read and the member's variable is removed.
// With no object in it, or with the holder itself, the member's title is stored and its attribute
// listed.
TEST_F(ValueReadTest, ACompoundReadsItsMembersOnlyOnTheObjectItsPageShowed) {
  controls_.SetKnobs("read");
  Item& compound = AddValue(kPartner);
  compound.name = WytGuiBase::AnsiStr("partner");
  compound.identifier = WytGuiBase::AnsiStr("partnerform");
  auto* members = new Page;
  // The compound's page list and form_page refer to the same page, and the posted "f0_0_0" is
  // member 0 on it.
  compound.pages.Append(members);
  compound.form_page = members;
  Item* title = NewItem(Documents::kTitle);
  title->identifier = WytGuiBase::AnsiStr("partnertitle");
  members->items.Append(title);
  // Expects S_OK, so the variable must be set even when no member was read; that case is an empty
  // list and not a missing variable.
  const auto attrdefs = [this] {
    CJuxValue listed;
    EXPECT_EQ(context_.GetVariable("partnerform_attrdefs", &listed), S_OK);
    return CJuxValueArray::FromValue(listed);
  };
  const std::string letter = JuxLib::Address::FromID(Documents::kLetterObject).ToString();
  for (const char* shown : {"another object", "no object", "its own object"}) {
    SCOPED_TRACE(shown);
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.read_errors = ReadErrorLists();
    // Set again for each case, because the first one takes it out.
    SetVariable("partnertitle", Text("kept"));
    // The first letter of the case's name picks the variable's value: "a" the letter object, "n"
    // no value, "i" the holder.
    SetVariable("partner", shown[0] == 'a'   ? CJuxValue(Object(Documents::kLetterObject))
                           : shown[0] == 'n' ? CJuxValue()
                                             : CJuxValue(Object(kHolderObject)));
    bool changed = false;
    ASSERT_EQ(Read({{"f0_0_0", "Member title"}}, changed), S_OK);
    EXPECT_TRUE(ErrorFields().empty());
    if (shown[0] == 'a') {
      EXPECT_EQ(Texts(Documents::kTitle), "old") << "read on the holder, shown for the letter";
      EXPECT_EQ(attrdefs().GetCount(), 0u);
      CJuxValue member;
      EXPECT_EQ(context_.GetVariable("partnertitle", &member), S_FALSE) << "taken out";
      continue;
    }
    EXPECT_EQ(Texts(Documents::kTitle), "Member title") << "the partner is the holder itself";
    ASSERT_EQ(attrdefs().GetCount(), 1u);
    EXPECT_TRUE(attrdefs()[0] == Object(Documents::kTitle));
  }
}

// Uses the fixture for its model and its address helpers; these tests call the list and line
// functions directly and post nothing.
class LineValuesTest : public ValueReadTest {};

// "a,a,b" and "a,b,b" have the same length and the same distinct elements, so a test of membership
// alone would call them equal. Address lines are compared by their contents, and no value equals
// an empty list.
TEST_F(LineValuesTest, UnorderedListsCompareAsMultisets) {
  const CJuxValue a = Text("a");
  const CJuxValue b = Text("b");
  const struct {
    CJuxValue first;
    CJuxValue second;
    bool equal;
  } cases[] = {
      {List({a, b}), List({b, a}), true},
      {List({a, a, b}), List({a, b, b}), false},
      {List({a, b}), List({a, b, b}), false},
      {List({Address("Main", "Bern"), Address("Side", nullptr)}),
       List({Address("Side", nullptr), Address("Main", "Bern")}), true},
      {List({Address("Main", "Bern")}), List({Address("Main", "Basel")}), false},
      {CJuxValue(), List({}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueListsEqualUnordered(context_.transaction, c.first, c.second), c.equal)
        << TextOf(c.first) << " against " << TextOf(c.second);
  }
}

// Emptiness depends on the line attributes: with street alone, a line holding only "Bern" is
// empty. IsAggregateEmpty takes no such list, and there the same line is not empty.
TEST_F(LineValuesTest, ALineIsEmptyWithoutAValueForItsLineAttributes) {
  const CJuxValueArray line_attributes = CJuxValueArray::FromValue(Object(kStreet));
  EXPECT_TRUE(IsLineEmpty(Address(nullptr, "Bern"), line_attributes))
      << "city is no line attribute";
  EXPECT_FALSE(IsLineEmpty(Address("Main", nullptr), line_attributes));
  EXPECT_FALSE(IsLineEmpty(Address(nullptr, nullptr), CJuxValueArray()))
      << "with no line attributes no line is empty";
  // A missing line is empty even without line attributes, unlike an aggregate that has no values.
  EXPECT_TRUE(IsLineEmpty(CJuxValue(), CJuxValueArray()));
  EXPECT_TRUE(IsAggregateEmpty(context_.transaction, Address(nullptr, nullptr)));
  EXPECT_FALSE(IsAggregateEmpty(context_.transaction, Address(nullptr, "Bern")));
  CJuxValueArray lines = CJuxValueArray::FromValues(
      std::vector<CJuxValue>{Address("Main", nullptr), Address(nullptr, "x"), CJuxValue()}.data(),
      3);
  // Only the first of the three lines has a street. The second holds just a city and the third is
  // no line at all, so one is left.
  EXPECT_TRUE(DeleteEmptyLines(lines, line_attributes));
  EXPECT_EQ(lines.GetCount(), 1u);
}

// Writing "Side" into the copy must leave "Main" in the source list. A value that is no list
// passes through with its text, and an unset one stays without a value.
TEST_F(LineValuesTest, ADeepCopyHasItsOwnAggregates) {
  const CJuxValue lines = List({Address("Main", "Bern")});
  const CJuxValueArray copy = CJuxValueArray::FromValue(CopyValueDeep(lines));
  ASSERT_EQ(copy.GetCount(), 1u);
  EXPECT_NE(copy[0].GetWord(), CJuxValueArray::FromValue(lines)[0].GetWord())
      << "a record of its own, not one shared until written";
  CJuxAggregate copied = CJuxAggregate::FromValue(copy[0]);
  ASSERT_EQ(copied.SetAttributeValue(Object(kStreet), Text("Side")), S_OK);
  EXPECT_EQ(TextOf(CJuxAggregate::FromValue(CJuxValueArray::FromValue(lines)[0])
                       .GetAttributeValue(Object(kStreet), 0)),
            "Main");
  EXPECT_EQ(TextOf(CopyValueDeep(Text("t"))), "t");
  EXPECT_FALSE(JuxLib::HasValue(CopyValueDeep(JuxLib::CJuxValue::Unset())));
}

}  // namespace
