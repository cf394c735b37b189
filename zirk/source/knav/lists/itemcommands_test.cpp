// The row commands of a list, called as the list view's request handler
// calls them, on a list view bound to a list of aggregates on the recording
// site: the rows moved, deleted, added and pasted at the end of a branch
// path, one or two steps deep or in the value dictionary, the selection
// after them, the user's clipboard of aggregates, and the refusals of a
// read-only list. The kernel stand-in's behaviour the row operations rely
// on is checked first.
#include "lists/itemcommands.h"

#include "com/comobject.h"
#include "h/contract/engineservices.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "lists/aggregateclipboard.h"
#include "lists/branchrows.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace item_commands_test {
namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Integer;
using knav_testing::Text;
namespace Meta = JuxLib::Meta;

constexpr ObjectId kRowType = MakeId(500, 9720);
constexpr ObjectId kInnerType = MakeId(500, 9721);
constexpr ObjectId kRowName = MakeId(500, 9722);  // string, in both types
constexpr ObjectId kRowRefs = MakeId(500, 9723);  // objects, in a row
constexpr ObjectId kInner = MakeId(500, 9724);    // inner rows, in a row
constexpr ObjectId kRows = MakeId(500, 9725);     // rows, of the owner
constexpr ObjectId kOwnerClass = MakeId(500, 9726);
constexpr ObjectId kOwner = MakeId(500, 9727);
constexpr ObjectId kCreateRow = MakeId(500, 9728);  // the rows' creation action
// A class whose objects are readable for the keepers role alone; the paste test drops a reference
// to one of them.
constexpr ObjectId kSecretClass = MakeId(500, 9729);
constexpr ObjectId kSecret = MakeId(500, 9730);
constexpr ObjectId kOpen = MakeId(500, 9731);
constexpr ObjectId kKeepers = MakeId(500, 9732);
constexpr ObjectId kSecretGrant = MakeId(500, 9733);
constexpr ObjectId kOtherType = MakeId(500, 9734);
constexpr ObjectId kRowComponent = MakeId(500, 9735);  // gives the types their references

// Bit 1 without bit 3, the combination that IsEditableList asks for.
constexpr std::uint64_t kEditable = Bit(1);

CJuxObject Handle(ObjectId id) { return knav_testing::Model(id); }

// Sets the name and nothing else, so a row the kernel makes by itself can be told apart: it has no
// name and shows as "-".
CJuxValue Row(const char* name) {
  CJuxAggregate row = CJuxAggregate::Create(Handle(kRowType));
  EXPECT_EQ(row.SetAttributeValue(Handle(kRowName), Text(name)), S_OK);
  return row;
}

// Uses the same name attribute as an outer row, which lets Names read lists of both types.
CJuxValue Inner(const char* name) {
  CJuxAggregate row = CJuxAggregate::Create(Handle(kInnerType));
  EXPECT_EQ(row.SetAttributeValue(Handle(kRowName), Text(name)), S_OK);
  return row;
}

CJuxValue Integers(const std::vector<std::int64_t>& numbers) {
  CJuxValueArray list;
  for (std::int64_t n : numbers) EXPECT_EQ(list.Append(Integer(n)), S_OK);
  return list;
}

// The names of the rows of `list`, "-" for a row without one.
std::string Names(const CJuxValue& list) {
  // An empty list and a blank value both give "", whereas a single row without a name gives "-".
  std::string names;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    const CJuxValue name = CJuxAggregate::FromValue(JuxLib::GetListElement(list, i))
                               .GetAttributeValue(Handle(kRowName), 0);
    names += (i > 0 ? "," : "") +
             (JuxLib::HasValue(name) ? JuxLib::CJuxString::ToString(name) : std::string("-"));
  }
  return names;
}

class ItemCommandsTest : public knav_testing::ListViewFixture {
 protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    // The fixture's own setup may have failed fatally, which does not end this function by itself.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Component(kRowComponent, "ROWTEST", 1, 500);
    b.Attribute(kRowName, "rowname", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kRowRefs, "rowrefs", Meta::kObjectAttribute, 0, true);
    b.AggregateType(kInnerType, "InnerRow", {kRowName});
    b.Attribute(kInner, "innerrows", Meta::kAggregateAttribute, kInnerType, true);
    b.AggregateType(kRowType, "ItemRow", {kRowName, kRowRefs, kInner});
    b.AggregateType(kOtherType, "OtherRow", {kRowName});
    b.Attribute(kRows, "itemrows", Meta::kAggregateAttribute, kRowType, true);
    b.Class(kOwnerClass, "RowOwner", {Meta::kObject}, {kRows});
    b.Object(kOwner, kOwnerClass, "rowowner");
    b.Object(kCreateRow, Meta::Sys(432), "createrow");
    b.Class(kSecretClass, "SecretThing", {Meta::kObject});
    b.Object(kSecret, kSecretClass, "secret");
    b.Object(kOpen, JuxId_Object, "open");
    b.Role(kKeepers, "keepers");
    // With this grant the read right on the secret class belongs to the keepers, and the rows
    // pasted later lose their references to kSecret.
    b.Grant(kSecretGrant, {kKeepers}, {kSecretClass}, {Meta::kRightRead});
    // The clipboard holder hangs on the user's environment by this attribute, so the copy and
    // holder tests need it in the model.
    b.AddClassAttributes(kEnvironmentClass, {JuxId_clipboardholder});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Writes to kOwner, so the model has to be committed first.
    Store({Row("a"), Row("b"), Row("c")});
    site->flags = kEditable;
    // The control and the helpers below share one transaction; this is why Rows sees what a
    // command wrote before anything is committed.
    site->request_transaction = transaction;
    // Slot 2 answers PeekValue(3), the value dictionary that ReadItemRequest asks for.
    site->peek_values[2] = values;
    list = Bound(kRows);
  }

  // Replaces the whole list inside the test's transaction and does not commit it, so dropping the
  // transaction drops these rows too.
  void Store(std::initializer_list<CJuxValue> rows) {
    CJuxValueArray list_value;
    for (const CJuxValue& row : rows) ASSERT_EQ(list_value.Append(row), S_OK);
    ASSERT_EQ(JuxLib::Store::Get().MakeObject(kOwner).SetAttribute(transaction, Handle(kRows),
                                                                   list_value),
              S_OK);
  }
  CJuxValue Rows() const {
    return JuxLib::Store::Get().MakeObject(kOwner).GetAttribute(transaction, Handle(kRows));
  }

  // A branch path of one step per list of definitions.
  static CJuxValue Path(std::initializer_list<std::initializer_list<ObjectId>> steps) {
    // Each inner list becomes one UIPath holding its elements: {{kRows}, {kInner}} is a path of
    // two steps, the second inside a row of the first.
    CJuxValueArray path;
    for (const auto& step : steps) {
      CJuxValueArray elements;
      for (ObjectId definition : step) {
        CJuxAggregate element = CJuxAggregate::Create(*JuxRef_UIPathElement());
        EXPECT_EQ(element.SetAttributeValue(*JuxRef_pathattribute(), Object(definition)), S_OK);
        EXPECT_EQ(elements.Append(element), S_OK);
      }
      CJuxAggregate part = CJuxAggregate::Create(*JuxRef_UIPath());
      EXPECT_EQ(part.SetAttribute(*JuxRef_pathelements(), elements), S_OK);
      EXPECT_EQ(path.Append(part), S_OK);
    }
    return path;
  }

  // The request of a command on the owner's rows (a one-step path).
  CJuxDictionary Request(const std::vector<std::int64_t>& selected,
                         const CJuxValue& path = Path({{kRows}}),
                         const std::vector<std::int64_t>& indices = {0}) {
    // The index path names the list, not a row; the command appends each selected row itself, so
    // {0} and row 1 address {0, 1}.
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(request.SetEntry("sys_selindices", Integers(selected)), S_OK);
    EXPECT_EQ(request.SetEntryValue("sys_object", Object(kOwner)), S_OK);
    EXPECT_EQ(request.SetEntry("sys_branchattr", path), S_OK);
    EXPECT_EQ(request.SetEntry("sys_branchindex", Integers(indices)), S_OK);
    // Any value will do here: it is present so that a test can see whether the command cleared it.
    EXPECT_EQ(request.SetEntryValue("sys_selobjects", Text("chosen")), S_OK);
    return request;
  }

  HRESULT Execute(const char* verb, const CJuxDictionary& request, bool* rewrite,
                  const CJuxValue& customization = CJuxValue()) {
    // As the request handler does: the first mode byte set, which alone
    // makes no list editable.
    EXPECT_EQ(list->ResetState(1, 0, nullptr, false, true), S_OK);
    // Rows() is read before the command starts, as RowAfterDelete needs the list with its old
    // indices. The request goes by value, yet entries cleared by the command are gone in the
    // caller's dictionary as well.
    return ExecuteItemCommand(*list.Get(), request, Rows(), customization, verb, rewrite);
  }

  // Holds the uncommitted rows of a test. A test that replaces it must also give the new one to
  // the site, bind the list again and store the rows anew.
  CJuxTransaction transaction{CJuxTransaction::kCreateNew};
  CJuxDictionary values = JuxLib::CJuxRuntime::CreateDictionary();
  ComPtr<ComObject<CXMLListView>> list;
};

// A blank written at an index removes that element in an attribute, a field and a dictionary entry
// alike. A blank inserted into an array counts as an element there, but is gone once the list is
// stored.
TEST_F(ItemCommandsTest, TheKernelRemovesABlankWrittenAtAnIndexAndInsertsABlankAsGiven) {
  CJuxValue owner = Object(kOwner);
  ASSERT_EQ(owner.SetAttributeValue(transaction, Handle(kRows), CJuxValue(), 1), S_OK);
  EXPECT_EQ(Names(Rows()), "a,c") << "an object's attribute";
  CJuxAggregate row = CJuxAggregate::FromValue(Row("x"));
  ASSERT_EQ(row.SetAttributeValue(Handle(kInner), Inner("p"), 0), S_OK);
  // Index 1 is one past the single inner row, so this write appends.
  ASSERT_EQ(row.SetAttributeValue(Handle(kInner), Inner("q"), 1), S_OK);
  ASSERT_EQ(row.SetAttributeValue(Handle(kInner), CJuxValue(), 0), S_OK);
  EXPECT_EQ(Names(row.GetAttribute(Handle(kInner))), "q") << "an aggregate's field";
  CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(dictionary.SetEntry("rows", knav_testing::ValueList({Row("a"), Row("b")})), S_OK);
  ASSERT_EQ(dictionary.SetEntryValue("rows", CJuxValue(), 0), S_OK);
  EXPECT_EQ(Names(dictionary.GetEntry("rows")), "b") << "a dictionary entry";

  CJuxValueArray with_blank;
  ASSERT_EQ(with_blank.AssignOrEmpty(Rows()), S_OK);
  // The array holds a and c from the first step, and the blank between them makes three.
  ASSERT_EQ(with_blank.Insert(1, CJuxValue()), S_OK);
  EXPECT_EQ(with_blank.GetCount(), 3u);
  EXPECT_FALSE(JuxLib::HasValue(with_blank[1]));
  EXPECT_EQ(owner.SetAttribute(transaction, Handle(kRows), with_blank), S_OK);
  EXPECT_EQ(Names(Rows()), "a,c") << "a blank in a stored list is no row: inserting one adds none";
}

// One command on the rows a, b, c.
struct RowCase {
  const char* verb;
  std::vector<std::int64_t> selected;
  const char* rows;  // after the command
  bool rewrite;
  // "" stands for no new selection, "-" for one selected row without a name.
  const char* selection;  // the names of the new selection, "" when none
};

// The order of work shows in the cases with two rows. Moving 0 and 1 down takes 1 first, giving a,
// c, b, and then 0, giving c, a, b. An index of 3 is past the end and moves or deletes nothing,
// and a delete without a selection still selects b, the row after index 0. "INSERT" runs with an
// empty clipboard, so it succeeds without a row or a selection.
TEST_F(ItemCommandsTest, EachCommandOnAOneStepList) {
  const RowCase cases[] = {
      {"ITEM_UP", {1}, "b,a,c", true, ""},      {"ITEM_UP", {0}, "a,b,c", true, ""},
      {"ITEM_UP", {2, 1}, "b,c,a", true, ""},   {"ITEM_UP", {3}, "a,b,c", true, ""},
      {"ITEM_UP", {}, "a,b,c", false, ""},      {"ITEM_DOWN", {0, 1}, "c,a,b", true, ""},
      {"ITEM_DOWN", {2}, "a,b,c", true, ""},    {"ITEM_DOWN", {1, 1}, "a,c,b", true, ""},
      {"ITEM_DEL", {1}, "a,c", true, "c"},      {"ITEM_DEL", {2}, "a,b", true, "b"},
      {"ITEM_DEL", {0, 2}, "b", true, "b"},     {"ITEM_DEL", {1, 1}, "a,c", true, "c"},
      {"ITEM_DEL", {3, 3}, "a,b,c", true, "c"}, {"ITEM_DEL", {}, "a,b,c", true, "b"},
      {"ADD", {1}, "a,b,-,c", true, "-"},       {"ADD", {}, "a,b,c,-", true, "-"},
      {"ADDROW", {0}, "a,-,b,c", true, "-"},    {"INSERT", {1}, "a,b,c", true, ""},
      {"AD", {0}, "a,b,c", false, ""},          {"add", {0}, "a,b,c", false, ""},
      {"UNKNOWN", {0}, "a,b,c", false, ""},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " of " + std::to_string(c.selected.size()) + " rows");
    // Each case starts from the same three rows, since all of them work in one transaction.
    Store({Row("a"), Row("b"), Row("c")});
    // Cleared so that a selection left by the case before cannot pass for one made by this
    // command.
    site->selection = CJuxValue();
    CJuxDictionary request = Request(c.selected);
    bool rewrite = false;
    EXPECT_EQ(Execute(c.verb, request, &rewrite), S_OK);
    EXPECT_EQ(Names(Rows()), c.rows);
    EXPECT_EQ(rewrite, c.rewrite);
    EXPECT_EQ(Names(site->selection), c.selection);
    // The entries stay exactly when nothing was selected.
    EXPECT_EQ(request.TestEntry("sys_selindices"), *c.selection == '\0') << "cleared once selected";
    EXPECT_EQ(request.TestEntry("sys_selobjects"), *c.selection == '\0');
  }
}

// Both ways of being read-only are tried: no edit bit at all, and the edit bit with bit 3 beside
// it. The refusal comes before the request is read, so the rows, the rewrite flag and the
// request's entries stay untouched.
TEST_F(ItemCommandsTest, AReadOnlyListRefusesEveryCommandThatChangesRows) {
  for (const std::uint64_t flags : {std::uint64_t{0}, kEditable | Bit(3)}) {
    for (const char* verb : {"ITEM_UP", "ITEM_DOWN", "ITEM_DEL", "INSERT", "ADD", "ADDROW"}) {
      SCOPED_TRACE(std::string(verb) + " with flags " + std::to_string(flags));
      site->flags = flags;
      CJuxDictionary request = Request({1});
      bool rewrite = false;
      EXPECT_EQ(Execute(verb, request, &rewrite), E_ACCESSDENIED);
      EXPECT_EQ(Names(Rows()), "a,b,c");
      EXPECT_FALSE(rewrite);
      EXPECT_TRUE(request.HasEntry("sys_selindices"));
    }
  }
  // The flags of the last round still hold, so this copy runs on a list that refuses changes.
  CJuxDictionary request = Request({1});
  bool rewrite = false;
  EXPECT_EQ(Execute("COPY", request, &rewrite), S_OK) << "copying changes only the clipboard";
  CJuxValue copied;
  // The clipboard keeps one entry per type, found by the reference of the row type.
  EXPECT_EQ(ReadAggregateClipboard(Handle(kRowType).GetReference(), &copied), S_OK);
  EXPECT_EQ(Names(copied), "b");
}

// The second number of the index path picks the outer row: {0, 1, 0} is the inner list of b, and
// the selected row is appended to it. A change there has to be written back through the outer row
// into the owner.
TEST_F(ItemCommandsTest, AListTwoStepsDeepIsWrittenBackIntoItsAggregateAndTheObject) {
  CJuxAggregate middle = CJuxAggregate::FromValue(Row("b"));
  ASSERT_EQ(middle.SetAttribute(Handle(kInner),
                                knav_testing::ValueList({Inner("x"), Inner("y"), Inner("z")})),
            S_OK);
  Store({Row("a"), middle, Row("c")});
  const CJuxValue path = Path({{kRows}, {kInner}});
  // Reads the owner again on each call, so it sees what was written back and not the local
  // `middle`.
  const auto inner_of = [&](std::uint32_t row) {
    return Names(
        CJuxAggregate::FromValue(JuxLib::GetListElement(Rows(), row)).GetAttribute(Handle(kInner)));
  };
  bool rewrite = false;
  EXPECT_EQ(Execute("ITEM_DOWN", Request({0}, path, {0, 1, 0}), &rewrite), S_OK);
  EXPECT_EQ(inner_of(1), "y,x,z");
  // The commands build on each other: x, y, z became y, x, z above, so deleting row 2 now takes z.
  EXPECT_EQ(Execute("ITEM_DEL", Request({2}, path, {0, 1, 0}), &rewrite), S_OK);
  EXPECT_EQ(inner_of(1), "y,x");
  // Row c has no inner list yet; the new row takes the inner type from the path and has no name.
  EXPECT_EQ(Execute("ADD", Request({}, path, {0, 2, 0}), &rewrite), S_OK);
  EXPECT_EQ(inner_of(2), "-") << "a row without inner rows gets its first";
  EXPECT_EQ(Names(Rows()), "a,b,c");
  EXPECT_EQ(Execute("ITEM_UP", Request({0}, path, {0, 7, 0}), &rewrite), S_OK)
      << "no outer row 7: nothing to move";
  EXPECT_EQ(Names(Rows()), "a,b,c");
}

TEST_F(ItemCommandsTest, InDictionaryModeTheFirstLevelIsTheEntryTheFieldNames) {
  site->flags = kEditable | Bit(49);
  // `values` is the dictionary the site answers with, so the change is visible through this same
  // handle.
  ASSERT_EQ(values.SetEntry("rowsfield", knav_testing::ValueList({Row("p"), Row("q"), Row("r")})),
            S_OK);
  // Row 2 of p, q, r moves up, which gives p, r, q.
  CJuxDictionary request = Request({2});
  ASSERT_EQ(request.SetEntryValue("sys_branchfield", Text("rowsfield")), S_OK);
  bool rewrite = false;
  EXPECT_EQ(Execute("ITEM_UP", request, &rewrite), S_OK);
  EXPECT_EQ(Names(values.GetEntry("rowsfield")), "p,r,q");
  EXPECT_EQ(Names(Rows()), "a,b,c") << "the object's attribute stays";
  // No row is selected, so the new one goes to the end.
  CJuxDictionary add = Request({});
  ASSERT_EQ(add.SetEntryValue("sys_branchfield", Text("rowsfield")), S_OK);
  EXPECT_EQ(Execute("ADD", add, &rewrite), S_OK);
  EXPECT_EQ(Names(values.GetEntry("rowsfield")), "p,r,q,-") << "of the entry's rows' type";
}

// The copy has to be kept independently of the request's transaction, which this test throws away
// halfway through. A second copy replaces the entry of its own type and leaves those of other
// types alone.
TEST_F(ItemCommandsTest, CopyKeepsTheClientsOrderAndOutlivesTheAbortedRequest) {
  bool rewrite = false;
  EXPECT_EQ(Execute("COPY", Request({0}), &rewrite), S_OK);
  // An earlier copy of another type stays.
  const CJuxValue other = Handle(kOtherType).GetReference();
  {
    // A transaction of its own, committed below, so that this entry does not depend on the one the
    // test drops.
    CJuxTransaction own(CJuxTransaction::kCreateNew);
    CJuxObject holder;
    ASSERT_EQ(GetClipboardHolder(&holder), S_OK);
    CJuxDictionary kept =
        CJuxDictionary::FromValue(holder.GetAttributeValue(own, *JuxRef_clipboarddictionary()));
    // Both dictionaries are split before they are changed, and each is then written back into the
    // one that holds it: the copies into the kept dictionary, and that into the holder.
    ASSERT_EQ(kept.Split(), S_OK);
    CJuxDictionary copies = CJuxDictionary::FromValue(kept.GetEntryValue("clipboard_aggregates"));
    ASSERT_EQ(copies.Split(), S_OK);
    ASSERT_EQ(copies.SetEntry(JuxLib::CJuxString::ToString(other).c_str(),
                              knav_testing::ValueList({Row("o")})),
              S_OK);
    ASSERT_EQ(kept.SetEntryValue("clipboard_aggregates", copies), S_OK);
    ASSERT_EQ(holder.SetAttributeValue(own, *JuxRef_clipboarddictionary(), kept), S_OK);
    ASSERT_EQ(own.Commit(), S_OK);
  }
  // The repeated 2 is taken once and the client's order stands, so the clipboard holds c and then
  // a, in place of the single a copied before.
  EXPECT_EQ(Execute("COPY", Request({2, 0, 2}), &rewrite), S_OK);
  EXPECT_FALSE(rewrite);
  EXPECT_EQ(Names(Rows()), "a,b,c");
  // The stored rows go with the old transaction, but the two clipboard entries must still be
  // readable.
  transaction = CJuxTransaction(CJuxTransaction::kCreateNew);  // the request's is dropped
  CJuxValue copied;
  EXPECT_EQ(ReadAggregateClipboard(Handle(kRowType).GetReference(), &copied), S_OK);
  EXPECT_EQ(Names(copied), "c,a");
  EXPECT_EQ(ReadAggregateClipboard(other, &copied), S_OK);
  EXPECT_EQ(Names(copied), "o");

  site->request_transaction = transaction;
  list = Bound(kRows);
  Store({Row("a"), Row("b"), Row("c")});
  // Row 1 is selected, so c and a go in at position 2: a, b, then c, a, then the old c.
  EXPECT_EQ(Execute("INSERT", Request({1}), &rewrite), S_OK);
  EXPECT_EQ(Names(Rows()), "a,b,c,a,c");
  EXPECT_EQ(Names(site->selection), "c,a") << "the pasted rows are selected";
  EXPECT_TRUE(rewrite);
  EXPECT_EQ(Execute("INSERT", Request({}), &rewrite), S_OK);
  EXPECT_EQ(Names(Rows()), "a,b,c,a,c,c,a") << "without a selection at the end";
}

// Calls InsertBranchRow directly with a value and no creator, which is the way a paste takes.
TEST_F(ItemCommandsTest, PastedRowsLoseTheObjectsTheUserMayNotRead) {
  CJuxAggregate row = CJuxAggregate::FromValue(Row("refs"));
  // The secret stands twice in a row at the front and once more at the end, so a filter that skips
  // the element after a removed one would leave a reference behind.
  ASSERT_EQ(
      row.SetAttribute(Handle(kRowRefs), knav_testing::ValueList({Object(kSecret), Object(kSecret),
                                                                  Object(kOpen), Object(kSecret)})),
      S_OK);
  BranchInsertion insertion;
  insertion.value = row;
  ASSERT_EQ(
      InsertBranchRow(transaction,
                      {.owner = Object(kOwner), .steps = Path({{kRows}}), .indices = Integers({0})},
                      insertion),
      S_OK);
  // No position was given, so the row goes behind a, b and c, at index 3.
  EXPECT_EQ(insertion.index, 3u);
  const CJuxValue stored = JuxLib::GetListElement(Rows(), 3);
  EXPECT_EQ(CJuxAggregate::FromValue(stored).GetAttribute(Handle(kRowRefs)),
            knav_testing::ValueList({Object(kOpen)}));
}

TEST_F(ItemCommandsTest, AnAddedRowComesFromTheCreationActionAndOpensOnTheZoomStack) {
  // Gives the definition of the rows a creation action; without one an added row is a bare
  // aggregate of the row type.
  knav_testing::ListViewFixture::Model({{kRows, JuxId_attrcreateaction, Object(kCreateRow)}});
  std::vector<std::string> passed;
  // The action gets the attribute definition in parameter 1 and the list in parameter 3, and hands
  // the new row back in parameter 2.
  JuxLib::ActionRegistry::Get().Script(kCreateRow, [&](JuxLib::ActionContext& call) {
    passed.push_back(JuxLib::CJuxString::ToString(
        JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1)).GetAddress()));
    passed.push_back(Names(JuxLib::GetParameter(call.method, 3)));
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), Row("made"));
  });
  // Bit 14 without bit 63 opens each added row, with no customisation needed.
  site->flags = kEditable | Bit(14);
  // The index path {3} becomes the middle number of the zoom entry; this one-step list is still
  // found by the path's single step.
  CJuxDictionary request = Request({1}, Path({{kRows}}), {3});
  ASSERT_EQ(request.SetEntryValue("sys_branchpage", Integer(3)), S_OK);
  bool rewrite = false;
  EXPECT_EQ(Execute("ADD", request, &rewrite), S_OK);
  EXPECT_EQ(Names(Rows()), "a,b,made,c");
  // The action sees the list as it was before the new row went in.
  EXPECT_EQ(passed, (std::vector<std::string>{
                        JuxLib::CJuxString::ToString(Handle(kRows).GetAddress()), "a,b,c"}));
  // Page 3, index 3 and row 2, the place right after the selected row 1.
  EXPECT_EQ(values.GetEntry("sys_zoomstack"), knav_testing::ValueList({Text("3_3_2")}));
}

struct OpensCase {
  std::uint64_t flags;
  // Without a value the customisation has no "complex" entry at all, which counts as off when bit
  // 63 is set.
  std::optional<bool> complex;
  bool opens;
};

// Bit 63 only narrows bit 14, so by itself it opens nothing even with "complex" on.
TEST_F(ItemCommandsTest, AnAddedRowOpensByFlagBits14And63AndTheComplexSwitch) {
  const OpensCase cases[] = {
      {0, std::nullopt, false},
      {Bit(14), std::nullopt, true},
      {Bit(14) | Bit(63), false, false},
      {Bit(14) | Bit(63), true, true},
      {Bit(14) | Bit(63), std::nullopt, false},
      {Bit(63), true, false},
  };
  for (const OpensCase& c : cases) {
    site->flags = c.flags;
    CJuxDictionary customization = JuxLib::CJuxRuntime::CreateDictionary();
    if (c.complex) {
      ASSERT_EQ(customization.SetEntryValue("complex", knav_testing::Boolean(*c.complex)), S_OK);
    }
    list = Bound(kRows);
    EXPECT_EQ(OpensAddedRow(*list.Get(), customization), c.opens) << c.flags;
  }
}

// Making the holder and linking it to the environment succeed or fail together; a holder without
// its link could not be found again by the next copy.
TEST_F(ItemCommandsTest, TheHolderIsKeptOnlyOnceItIsLinkedToTheEnvironment) {
  // Refuses the preparation of attribute writes, which makes setting up the holder fail with this
  // status.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareAttributeWrite,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  CJuxObject holder;
  EXPECT_EQ(GetClipboardHolder(&holder), E_ACCESSDENIED);
  EXPECT_FALSE(JuxLib::HasValue(holder));
  EXPECT_TRUE(JuxLib::Store::Get()
                  .GetObjectsOfClass(CJuxTransaction(), JuxId_ClipboardHolder, false)
                  .empty())
      << "no holder kept without its link";
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  EXPECT_FALSE(JuxLib::HasValue(environment.GetAttributeValue(
      CJuxTransaction(CJuxTransaction::kCreateNew), *JuxRef_clipboardholder())));
  // Takes the refusal away again, so the next call can make the holder and link it.
  JuxLib::ActionRegistry::Get().Reset();
  ASSERT_EQ(GetClipboardHolder(&holder), S_OK);
  CJuxObject again;
  ASSERT_EQ(GetClipboardHolder(&again), S_OK);
  EXPECT_EQ(holder, again) << "made once";
  // Made without kCreateNew, it reads the holder outside the test's transaction, so the holder
  // must have been committed.
  const CJuxTransaction committed;
  EXPECT_EQ(holder.GetAttributeValue(committed, *JuxRef_objlabel()),
            environment.GetName(committed));
}

// Preparing the owner for a change is the trace that a write leaves, so its absence shows that a
// move without a neighbour stops before writing.
TEST_F(ItemCommandsTest, AMoveWithoutANeighbourWritesNothing) {
  // Lets each change through; the registry records the calls, and these are what the test counts.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  bool rewrite = false;
  // Row 0 has nothing above it and row 2 nothing below, while rows 3 and 9 lie past the end of the
  // list.
  for (const auto& [verb, row] :
       {std::pair{"ITEM_UP", 0}, std::pair{"ITEM_UP", 3}, std::pair{"ITEM_UP", 9},
        std::pair{"ITEM_DOWN", 2}, std::pair{"ITEM_DOWN", 3}}) {
    EXPECT_EQ(Execute(verb, Request({row}), &rewrite), S_OK) << verb << " " << row;
    EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange).empty())
        << verb << " " << row << ": the owner was prepared for a write";
  }
  EXPECT_EQ(Names(Rows()), "a,b,c");
  // A move that does change rows leaves a call behind, which shows that the empty records above
  // mean something.
  EXPECT_EQ(Execute("ITEM_UP", Request({2}), &rewrite), S_OK);
  EXPECT_FALSE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange).empty());
}

// A value check that refuses or allows every value, counting its calls.
class CountingValueCheck : public ComObjectRoot, public ICheckValueService {
 public:
  using Interfaces = ComInterfaces<ICheckValueService>;
  // Looks at neither argument, so a test steers the outcome by `answer` alone.
  HRESULT ValidateValue(const CJuxValue&, std::int32_t) override {
    ++calls;
    return answer;
  }
  HRESULT answer = S_OK;
  int calls = 0;
};

// The check guards the first level, the list that belongs to the site's own value. A deeper list
// is deleted from without asking, whatever the check would answer.
TEST_F(ItemCommandsTest, ARowIsDeletedOnlyWhenTheValueCheckOfTheFirstLevelAllowsIt) {
  auto check = ComObject<CountingValueCheck>::Create();
  check->answer = E_ACCESSDENIED;
  // Here the row is already part of the path: the final 1 is b, since no command is there to
  // append it.
  const BranchRows first_level{
      .owner = Object(kOwner), .steps = Path({{kRows}}), .indices = Integers({0, 1})};
  EXPECT_EQ(DeleteBranchRow(transaction, first_level, check.Get()), E_ACCESSDENIED);
  EXPECT_EQ(Names(Rows()), "a,b,c") << "a refused row stays";
  check->answer = S_OK;
  EXPECT_EQ(DeleteBranchRow(transaction, first_level, check.Get()), S_OK);
  EXPECT_EQ(Names(Rows()), "a,c");
  // One call for the refused delete and one for the allowed one.
  EXPECT_EQ(check->calls, 2);

  CJuxAggregate middle = CJuxAggregate::FromValue(Row("b"));
  ASSERT_EQ(middle.SetAttribute(Handle(kInner), knav_testing::ValueList({Inner("x"), Inner("y")})),
            S_OK);
  Store({Row("a"), middle});
  // Set to refuse again, so the S_OK below can only come from the check not being asked.
  check->answer = E_ACCESSDENIED;
  EXPECT_EQ(DeleteBranchRow(transaction,
                            {.owner = Object(kOwner),
                             .steps = Path({{kRows}, {kInner}}),
                             .indices = Integers({0, 1, 0, 0})},
                            check.Get()),
            S_OK);
  EXPECT_EQ(check->calls, 2) << "a deeper list is not the site's to check";
  EXPECT_EQ(
      Names(
          CJuxAggregate::FromValue(JuxLib::GetListElement(Rows(), 1)).GetAttribute(Handle(kInner))),
      "y");
}

// Each request fails at a different point: the missing steps and the missing value dictionary
// while the request is read, a negative index when it is used. None of them may change a row.
TEST_F(ItemCommandsTest, RequestEntriesThatDoNotReadChangeNothing) {
  bool rewrite = false;
  CJuxDictionary no_path = Request({1});
  ASSERT_EQ(no_path.ClearEntry("sys_branchattr"), S_OK);
  EXPECT_EQ(Execute("ITEM_DEL", no_path, &rewrite), OLE_E_BLANK);
  CJuxDictionary negative = Request({-1});
  EXPECT_EQ(Execute("ITEM_UP", negative, &rewrite), E_INVALIDARG);
  // Stopped by InsertPosition, which rejects a negative index before a row is made.
  EXPECT_EQ(Execute("ADD", Request({-2}), &rewrite), E_INVALIDARG);
  // The site now answers the peek with a blank, which fails the reading although the request
  // itself is complete.
  site->peek_values[2] = CJuxValue();
  EXPECT_EQ(Execute("ITEM_UP", Request({1}), &rewrite), OLE_E_BLANK) << "no value dictionary";
  EXPECT_EQ(Names(Rows()), "a,b,c");
}

}  // namespace
}  // namespace item_commands_test
