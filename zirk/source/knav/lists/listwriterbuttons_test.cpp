// The buttons of the flat view and the base list, and the flat view's
// default action that they come back to, on the recording site: which
// blocks offer "Up", "Down" and "Delete", when "Add" is offered, the rows
// the default action changes and the requests it refuses; one flat list
// created by its ProgID checked against golden XML and JSON (CTest checks
// them as well-formed XML and strict JSON). Renew the goldens from the
// build folder:
//   OVT_WRITE_GOLDEN=1 bin/ovtknav_lists_test --gtest_filter='FlatViewButtons*'
#include "framework/controltelemetry.h"
#include "framework/testdata/goldenfile.h"
#include "framework/testdata/progidcontrols.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/valueconvert.h"
#include "lists/testdata/listviewfixture.h"
#include "lists/xmlbaselist.h"
#include "lists/xmlflatview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Integer;
using knav_testing::Text;
using Strings = std::vector<std::string>;
namespace Meta = JuxLib::Meta;

// These ids mean something only after SetUp has committed the model: an owner object whose
// multi-valued attribute holds aggregates with one name each.
constexpr ObjectId kBlockType = MakeId(500, 9740);
constexpr ObjectId kBlockName = MakeId(500, 9741);
constexpr ObjectId kBlocks = MakeId(500, 9742);  // aggregates
constexpr ObjectId kBlockOwnerClass = MakeId(500, 9743);
constexpr ObjectId kBlockOwner = MakeId(500, 9744);

// Editable (bit 1), framed blocks (4), reordering (15), deleting (16) and
// adding (17).
constexpr std::uint64_t kAllButtons = Bit(1) | Bit(4) | Bit(15) | Bit(16) | Bit(17);

// The site's record of a branch, compared as a whole string. The second field is the verb, the
// same text that Click sends back as "sys_branchexpr".
const char kUp[] = "Up|ITEM_UP|JUX.1.1001.1.38731|Move up|!";
const char kDown[] = "Down|ITEM_DOWN|JUX.1.1001.1.38730|Move down|!";
const char kDelete[] = "Delete|ITEM_DEL|JUX.1.1001.1.38576|Delete|!";

// Joins both halves of a button's life: the writer tests look at the branches the flat view
// offers, the default action tests send such a verb back through Click and Default and read the
// stored blocks with BlockNames.
class FlatViewButtonsTest : public knav_testing::ListViewFixture {
 protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be asked for before building on it.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(kBlockName, "blockname", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kBlockType, "FlatBlock", {kBlockName});
    b.Attribute(kBlocks, "flatblocks", Meta::kAggregateAttribute, kBlockType, true);
    b.Class(kBlockOwnerClass, "BlockOwner", {Meta::kObject}, {kBlocks});
    b.Object(kBlockOwner, kBlockOwnerClass, "blockowner");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    StoreBlocks();
    // The control's requests run in the transaction that StoreBlocks writes in and BlockNames
    // reads from, so a change is visible without a commit.
    site->request_transaction = transaction;
    // Without this property, or view option 3 in its place, the view offers no branches and the
    // button tests would see empty lists.
    site->property_flags[1] = knav_testing::Boolean(true);
  }

  // The blocks a, b and c.
  void StoreBlocks() {
    // Replaces the whole attribute value, so a test can call it before each case and start from
    // a,b,c whatever the last case moved or deleted.
    CJuxValueArray blocks;
    for (const char* name : {"a", "b", "c"}) {
      CJuxAggregate block = CJuxAggregate::Create(knav_testing::Model(kBlockType));
      ASSERT_EQ(block.SetAttributeValue(knav_testing::Model(kBlockName), Text(name)), S_OK);
      ASSERT_EQ(blocks.Append(block), S_OK);
    }
    ASSERT_EQ(Object(kBlockOwner).SetAttribute(transaction, knav_testing::Model(kBlocks), blocks),
              S_OK);
  }

  // The flat view as the engine makes it, bound to the blocks.
  template <class Interface>
  ComPtr<Interface> Create() {
    const CJuxValue bound = Object(kBlocks);
    // Created by ProgID and handed back as the interface the test needs; a failed creation gives a
    // null pointer, which the caller has to check.
    ComPtr<Interface> control = knav_testing::CreateSitedControl<Interface>(
        "RIDUZI.XMLFlatView", bound, JuxLib::CJuxRuntime::CreateDictionary(), site->GetUnknown());
    ComPtr<IControl> base;
    // The binding goes through IControl, whichever interface was asked for, and is skipped when
    // there is no control.
    if (control && SUCCEEDED(control.As(&base))) {
      EXPECT_EQ(base->BindAttribute(&bound, "blocks", 0), S_OK);
    }
    return control;
  }

  // Gives the stored order as one string, such as "b,a,c". A block without a name shows as "-", so
  // a freshly added empty block still counts.
  std::string BlockNames() {
    std::string names;
    const CJuxValue blocks =
        Object(kBlockOwner).GetAttribute(transaction, knav_testing::Model(kBlocks));
    for (std::uint32_t i = 0; i < blocks.GetValueCount(); ++i) {
      const CJuxValue name = CJuxAggregate::FromValue(JuxLib::GetListElement(blocks, i))
                                 .GetAttributeValue(knav_testing::Model(kBlockName), 0);
      names += (i > 0 ? "," : "") +
               (JuxLib::HasValue(name) ? JuxLib::CJuxString::ToString(name) : std::string("-"));
    }
    return names;
  }

  // The branch context of a click on block `row` of the blocks.
  static CJuxDictionary Click(const char* verb, std::int64_t row) {
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // The clicked attribute is named by a path: one element holding the blocks attribute, wrapped
    // in a path aggregate.
    CJuxAggregate element = CJuxAggregate::Create(*JuxRef_UIPathElement());
    EXPECT_EQ(element.SetAttributeValue(*JuxRef_pathattribute(), Object(kBlocks)), S_OK);
    CJuxAggregate step = CJuxAggregate::Create(*JuxRef_UIPath());
    EXPECT_EQ(step.SetAttributeValue(*JuxRef_pathelements(), element), S_OK);
    EXPECT_EQ(request.SetEntryValue("sys_branchexpr", Text(verb)), S_OK);
    EXPECT_EQ(request.SetEntryValue("sys_object", Object(kBlockOwner)), S_OK);
    EXPECT_EQ(request.SetEntryValue("sys_branchattr", step), S_OK);
    // The row is the second of the two index values; the first stays 0 in all these clicks.
    EXPECT_EQ(
        request.SetEntry("sys_branchindex", knav_testing::ValueList({Integer(0), Integer(row)})),
        S_OK);
    return request;
  }

  // Makes a new control for each click, so nothing but the request, the site and the stored blocks
  // carries over from one click to the next.
  HRESULT Default(const CJuxDictionary& request) {
    ComPtr<IDoDefault> flat = Create<IDoDefault>();
    CJuxValue event;
    CJuxValue application;
    return flat ? flat->DoDefault(&request, &event, &application) : E_FAIL;
  }

  JuxLib::CJuxTransaction transaction{JuxLib::CJuxTransaction::kCreateNew};
};

// One call of ViewEnter with the site's flags, and the branches expected from it in the order they
// are written.
struct BlockCase {
  const char* what;
  std::uint64_t flags;
  std::int32_t row;
  std::int32_t count;
  std::int32_t virtual_row;
  Strings branches;
};

TEST_F(FlatViewButtonsTest, EachBlockOffersTheButtonsItsPlaceAndFlagsAllow) {
  // Position rules out "Up" on row 0 and "Down" on the last row, so row 0 of 1 keeps only
  // "Delete". With bit 2 set even that goes, as one block is too few to delete from. The remaining
  // cases each change one flag or the virtual row against the middle block, which otherwise has
  // all three buttons.
  const BlockCase cases[] = {
      {"the first of three", kAllButtons, 0, 3, 0, {kDown, kDelete}},
      {"the middle of three", kAllButtons, 1, 3, 0, {kUp, kDown, kDelete}},
      {"the last of three", kAllButtons, 2, 3, 0, {kUp, kDelete}},
      {"the only one", kAllButtons, 0, 1, 0, {kDelete}},
      {"the only one where deleting needs two", kAllButtons | Bit(2), 0, 1, 0, {}},
      {"a virtual row", kAllButtons, 1, 3, 1, {kUp, kDown}},
      {"deleting withheld by bit 40", kAllButtons | Bit(40), 1, 3, 0, {kUp, kDown}},
      {"no reordering without bit 15", kAllButtons & ~Bit(15), 1, 3, 0, {kDelete}},
      {"read-only: bit 1 clear", kAllButtons & ~Bit(1), 1, 3, 0, {}},
      {"read-only: bit 3 set", kAllButtons | Bit(3), 1, 3, 0, {}},
  };
  for (const BlockCase& c : cases) {
    site->flags = c.flags;
    site->branches.clear();
    // The flags are set before the control is made, so each case gets a control that has seen no
    // other flags.
    ComPtr<IFlatViewWriter> flat = Create<IFlatViewWriter>();
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->ViewEnter(1, c.row, c.count, c.virtual_row, nullptr), S_OK) << c.what;
    EXPECT_EQ(flat->ViewLeave(0), S_OK) << c.what;
    EXPECT_EQ(site->branches, c.branches) << c.what;
    // Each branch opened has to be closed again. The expected number comes from the recorded
    // branches, so a case without buttons expects 0.
    EXPECT_EQ(site->closed_branches, static_cast<int>(site->branches.size())) << c.what;
    // Clearing the branches does not reset this counter; left alone, it would add up over the
    // cases.
    site->closed_branches = 0;
    site->Xml();
  }
  site->flags = kAllButtons;
  site->branches.clear();
  // Takes away the property set in SetUp, so that view option 3 can be tried alone.
  site->property_flags.clear();
  ComPtr<IFlatViewWriter> without_property = Create<IFlatViewWriter>();
  EXPECT_EQ(without_property->ViewEnter(1, 0, 1, 0, nullptr), S_OK);
  EXPECT_TRUE(site->branches.empty()) << "neither view property 1 nor view option 3";
  // Set after the control was made and already used once: the next ViewEnter must pick the option
  // up. Row 0 of 1 then offers just "Delete".
  site->dispatcher_options = {3};
  EXPECT_EQ(without_property->ViewEnter(1, 0, 1, 0, nullptr), S_OK);
  EXPECT_EQ(site->branches, Strings{kDelete}) << "view option 3";
}

TEST_F(FlatViewButtonsTest, ObjectReferencesAreNeverDeletedAndAReadOnlyListHasNoHeadTool) {
  site->flags = kAllButtons;
  // Object references instead of aggregates. Row 1 of 3 with all flags gives blocks "Up", "Down"
  // and "Delete"; here the last is absent.
  const CJuxValue documents = Object(kDocuments);
  ComPtr<IFlatViewWriter> references = knav_testing::CreateSitedControl<IFlatViewWriter>(
      "RIDUZI.XMLFlatView", documents, JuxLib::CJuxRuntime::CreateDictionary(), site->GetUnknown());
  ComPtr<IControl> base;
  // CreateSitedControl is used directly because Create binds to the blocks, so the binding to the
  // documents is done by hand.
  ASSERT_EQ(references.As(&base), S_OK);
  ASSERT_EQ(base->BindAttribute(&documents, "documents", 0), S_OK);
  EXPECT_EQ(references->ViewEnter(1, 1, 3, 0, nullptr), S_OK);
  EXPECT_EQ(site->branches, (Strings{kUp, kDown}));
  site->Xml();

  // Starting from all buttons, each value breaks one condition: bit 1 cleared, bit 3 set, bit 17
  // cleared, bit 4 cleared. Any one of them is enough to remove the head tool and its "Add".
  for (const std::uint64_t flags : {kAllButtons & ~Bit(1), kAllButtons | Bit(3),
                                    kAllButtons & ~Bit(17), kAllButtons & ~Bit(4)}) {
    site->flags = flags;
    site->branches.clear();
    ComPtr<IFlatViewWriter> flat = Create<IFlatViewWriter>();
    EXPECT_EQ(flat->ListEnter(0, 0, 0), S_OK);
    EXPECT_EQ(flat->ListLeave(), S_OK);
    EXPECT_EQ(site->Xml().find("FlatListHeadTool"), std::string::npos) << flags;
    EXPECT_TRUE(site->branches.empty()) << flags;
  }
}

// A flat list with the head tool, a grid block of three columns and a
// framed block, as the engine's flat writer calls them.
void WriteFlatList(IFlatViewWriter& w) {
  // Makes the calls in strict nesting, each enter or begin closed by its own counterpart before
  // the surrounding one. It only checks return values; the output is judged by the caller, who can
  // run it again on the same writer.
  CJuxValueArray columns;
  for (std::int64_t width : {120, 0, 80}) EXPECT_EQ(columns.Append(Integer(width)), S_OK);
  EXPECT_EQ(w.ListEnter(1, 0, 1), S_OK);
  EXPECT_EQ(w.WriteFlatHelp("Blocks", "One block per value"), S_OK);
  // Row 0 of 3 is the grid block and gets the three column widths; the framed block below is row 1
  // and passes null for them.
  EXPECT_EQ(w.ViewEnter(3, 0, 3, 0, &columns), S_OK);
  EXPECT_EQ(w.BeginGridRow(), S_OK);
  EXPECT_EQ(w.BeginGridEntry("p_1", 2, 1, 3, 1, "", "", "", "left"), S_OK);
  EXPECT_EQ(w.WriteViewEntryHead("Name", 0, 3), S_OK);
  EXPECT_EQ(w.WriteViewEntryData(0, 1, "text", "100%", 0x10, "The block's name"), S_OK);
  EXPECT_EQ(w.BeginValue("", ""), S_OK);
  // The text holds characters that XML has to escape, so the golden file also pins how they are
  // written. The second value does the same with an element-like text and the other setting of the
  // last argument.
  EXPECT_EQ(w.EndValue("a & <b>", 0), S_OK);
  EXPECT_EQ(w.EndViewEntry(0, 0, 0), S_OK);
  EXPECT_EQ(w.EndGridEntry(0, 0, 0), S_OK);
  EXPECT_EQ(w.EndGridRow(0, 0, 0), S_OK);
  EXPECT_EQ(w.ViewLeave(1), S_OK);
  EXPECT_EQ(w.ViewEnter(2, 1, 3, 0, nullptr), S_OK);
  EXPECT_EQ(w.BeginViewSection("Details"), S_OK);
  EXPECT_EQ(w.WriteFloatEntry(1, 1, 0x20, 2, "Note", "f_2", "text", "10em", "", 0, nullptr), S_OK);
  EXPECT_EQ(w.BeginValue("red", "weight"), S_OK);
  EXPECT_EQ(w.EndValue("<i>b</i>", 1), S_OK);
  // Closes the float entry opened by WriteFloatEntry, which has no closing call of its own name.
  EXPECT_EQ(w.EndElement(), S_OK);
  EXPECT_EQ(w.EndViewSection(), S_OK);
  EXPECT_EQ(w.ViewLeave(0), S_OK);
  EXPECT_EQ(w.ListLeave(), S_OK);
}

TEST_F(FlatViewButtonsTest, AFlatListWithItsButtonsAsXmlAndJson) {
  site->flags = kAllButtons;
  ComPtr<IFlatViewWriter> flat = Create<IFlatViewWriter>();
  ASSERT_TRUE(flat);
  WriteFlatList(*flat.Get());
  // "Add" comes first, from the head of the list. Row 0 of 3 then gives "Down" and "Delete", and
  // row 1 gives "Up", "Down" and "Delete". Checked before the second run below, which offers its
  // buttons again.
  EXPECT_EQ(site->branches, (Strings{"Add|ADD||Add|!", kDown, kDelete, kUp, kDown, kDelete}));
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "flatlist.xml", site->Xml());
  // The same control writes the list a second time, so it has to be usable again after ListLeave.
  // One sequence of calls feeds both goldens, which keeps XML and JSON comparable.
  WriteFlatList(*flat.Get());
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "flatlist.json", site->Json());
}

TEST_F(FlatViewButtonsTest, MandatoryHeadsAndDataCarryTheConfiguredDisplayEffects) {
  // Head and data get different numbers, 3 and 5, so that a mix-up of the two would show in the
  // page.
  CJuxAggregate effects = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_mandatorydisplayeffects());
  ASSERT_EQ(
      effects.SetAttributeValue(*JuxRef_mandatoryheadeffect(), JuxLib::CJuxEnum::FromInt64(3)),
      S_OK);
  ASSERT_EQ(
      effects.SetAttributeValue(*JuxRef_mandatorydataeffect(), JuxLib::CJuxEnum::FromInt64(5)),
      S_OK);
  CJuxAggregate display = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_mandatorydisplay());
  ASSERT_EQ(display.SetAttributeValue(*JuxRef_mandatorydisplayeffects(), effects), S_OK);
  // Answers only the lookup of the mandatory display; any other configuration value asked for
  // stays unanswered. The lambda refers to the local aggregate, so the script must not be run
  // after this test has ended.
  Script(JuxId_GetConfigurationValue, [&](JuxLib::CJuxMethod& method) {
    if (JuxLib::GetParameterValue(method, 1) == Object(JuxId_mandatorydisplay)) {
      Answer(method, 2, display);
    }
  });
  ComPtr<IFlatViewWriter> flat = Create<IFlatViewWriter>();
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->ListEnter(0, 0, 0), S_OK);
  EXPECT_EQ(flat->WriteViewEntryHead("Must", 1, 0), S_OK);
  EXPECT_EQ(flat->WriteViewEntryHead("May", 0, 0), S_OK);
  EXPECT_EQ(flat->WriteViewEntryData(1, 0, "c", "", 0, ""), S_OK);
  EXPECT_EQ(flat->EndViewEntry(0, 0, 0), S_OK);
  EXPECT_EQ(flat->WriteViewEntryData(0, 0, "d", "", 0, ""), S_OK);
  EXPECT_EQ(flat->EndViewEntry(0, 0, 0), S_OK);
  // The float entry writes a head of its own, marked mandatory but expected without a display
  // effect, unlike the one from WriteViewEntryHead.
  EXPECT_EQ(flat->WriteFloatEntry(1, 1, 0, 0, "Float", "", "", "", "", 0, nullptr), S_OK);
  EXPECT_EQ(flat->EndElement(), S_OK);
  EXPECT_EQ(flat->ListLeave(), S_OK);
  // Compared as a whole, so the order of the attributes counts, as does the absence of
  // "displayeffect" on the optional head and data.
  EXPECT_EQ(Page(),
            "<FlatList haswexllayout=\"0\" appearance=\"0\"><ViewEntryHead caption=\"Must\" "
            "mustbedef=\"1\" scope=\"0\" displayeffect=\"3\"/>"
            "<ViewEntryHead caption=\"May\" mustbedef=\"0\" scope=\"0\"/>"
            "<ViewEntryData classname=\"c\" displayeffect=\"5\" flags=\"0\"/>"
            "<ViewEntryData classname=\"d\" flags=\"0\"/>"
            "<FloatEntry entrytype=\"1\" alignment=\"0\" flags=\"0\">"
            "<ViewEntryHead caption=\"Float\" mustbedef=\"1\" scope=\"0\"/></FloatEntry>"
            "</FlatList>");
}

// One click and what it leaves: the result code is checked apart from the blocks, since a click
// can succeed and change nothing.
struct ClickCase {
  const char* verb;
  std::int64_t row;
  HRESULT result;
  const char* blocks;  // after the click
};

TEST_F(FlatViewButtonsTest, TheDefaultActionMovesDeletesAndAddsTheClickedBlock) {
  // "ITEM_UP" on row 1 swaps a and b to "b,a,c". Moving beyond either end, or from row 3 of three,
  // succeeds without a change, while a negative row is an invalid argument. Verbs match exactly
  // and by case: "ADDROW" and "add" give S_FALSE, though the list view takes "ADDROW" as a row
  // command. A plain "ADD" appends a block without a name.
  const ClickCase cases[] = {
      {"ITEM_UP", 1, S_OK, "b,a,c"},   {"ITEM_UP", 0, S_OK, "a,b,c"},
      {"ITEM_DOWN", 2, S_OK, "a,b,c"}, {"ITEM_DOWN", 0, S_OK, "b,a,c"},
      {"ITEM_UP", 3, S_OK, "a,b,c"},   {"ITEM_DEL", 1, S_OK, "a,c"},
      {"ADD", 0, S_OK, "a,b,c,-"},     {"ADDROW", 0, S_FALSE, "a,b,c"},
      {"add", 0, S_FALSE, "a,b,c"},    {"ITEM_UP", -1, E_INVALIDARG, "a,b,c"},
  };
  for (const ClickCase& c : cases) {
    // The earlier clicks really change the stored blocks, so each case has to put a,b,c back
    // first.
    StoreBlocks();
    site->flags = kAllButtons;
    EXPECT_EQ(Default(Click(c.verb, c.row)), c.result) << c.verb << " " << c.row;
    EXPECT_EQ(BlockNames(), c.blocks) << c.verb << " " << c.row;
  }
}

TEST_F(FlatViewButtonsTest, AnAddedBlockComesFromTheDefinitionsCreationAction) {
  constexpr ObjectId kCreateBlock = MakeId(500, 9745);
  JuxLib::ModelBuilder b;
  b.Object(kCreateBlock, Meta::Sys(432), "createblock");
  // Hangs the creation action on the blocks attribute itself. Without it, "ADD" appends an empty
  // block, shown as "-" in the test above.
  b.Set(kBlocks, JuxId_attrcreateaction, Object(kCreateBlock));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Stands in for the action and returns a named block as its parameter 2, so the name "made"
  // proves that the new block came from here.
  Script(kCreateBlock, [](JuxLib::CJuxMethod& method) {
    CJuxAggregate made = CJuxAggregate::Create(knav_testing::Model(kBlockType));
    EXPECT_EQ(made.SetAttributeValue(knav_testing::Model(kBlockName), Text("made")), S_OK);
    Answer(method, 2, made);
  });
  site->flags = kAllButtons;
  EXPECT_EQ(Default(Click("ADD", 1)), S_OK);
  EXPECT_EQ(BlockNames(), "a,b,c,made") << "after the last block, whichever was clicked";
}

TEST_F(FlatViewButtonsTest, AForgedClickOnAReadOnlyListOrWithoutItsObjectChangesNothing) {
  // Two ways to be read-only: bit 1 missing, or bit 3 set although bit 1 is there. The refusal
  // must come from the action itself, as a request can carry a verb whose button was never
  // offered.
  for (const std::uint64_t flags : {kAllButtons & ~Bit(1), kAllButtons | Bit(3)}) {
    for (const char* verb : {"ADD", "ITEM_UP", "ITEM_DOWN", "ITEM_DEL"}) {
      site->flags = flags;
      EXPECT_EQ(Default(Click(verb, 1)), E_ACCESSDENIED) << verb << " " << flags;
      EXPECT_EQ(BlockNames(), "a,b,c");
    }
  }
  site->flags = kAllButtons;
  // The list is editable again, so only the missing entry can stop these clicks. Each request
  // starts complete and loses one entry, first the object, then the path to the attribute.
  CJuxDictionary no_object = Click("ITEM_DEL", 1);
  ASSERT_EQ(no_object.ClearEntry("sys_object"), S_OK);
  EXPECT_EQ(Default(no_object), OLE_E_BLANK);
  CJuxDictionary no_path = Click("ITEM_DEL", 1);
  ASSERT_EQ(no_path.ClearEntry("sys_branchattr"), S_OK);
  EXPECT_EQ(Default(no_path), OLE_E_BLANK);
  EXPECT_EQ(BlockNames(), "a,b,c");
}

// The telemetry library keeps the first journal file of the process.
TelemetryJournal& BaseListJournal() {
  // Created at the first call and kept until the process ends, so every caller reads the same
  // journal.
  static TelemetryJournal journal;
  return journal;
}

TEST_F(FlatViewButtonsTest, TheBaseListOffersAddOnAnEditableListThatMayGrow) {
  // Called for its side effect: the journal has to exist before the first list of this test
  // reports an event.
  BaseListJournal();
  struct AddCase {
    std::uint64_t flags;
    Strings branches;
  };
  // Bits 1 and 17 are both needed; either one alone offers nothing.
  const AddCase cases[] = {
      {Bit(1) | Bit(17), {"Add|ADD|JUX.1.1001.1.38725|Add language|!"}},
      {Bit(17), {}},
      {Bit(1), {}},
  };
  for (const AddCase& c : cases) {
    site->flags = c.flags;
    site->branches.clear();
    auto list = knav_testing::CreateSitedControl<IListWriter>(
        "RIDUZI.XMLBaseList", Object(kBlocks), JuxLib::CJuxRuntime::CreateDictionary(),
        site->GetUnknown());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ListEnter(), S_OK);
    EXPECT_EQ(list->ListLeave(), S_OK);
    EXPECT_EQ(site->branches, c.branches) << c.flags;
    EXPECT_NE(site->Xml().find("<BaseList/>"), std::string::npos) << "no values";
  }
  // This process's own class: the built library reports to a telemetry
  // library of its own.
  auto list = ComObject<CXMLBaseList>::Create();
  // An object created directly has no site yet, and the writer calls below need one.
  ASSERT_EQ(list->SetSite(site->GetUnknown()), S_OK);
  EXPECT_EQ(list->ListEnter(), S_OK);
  EXPECT_EQ(list->ValueEnter(), S_OK);
  EXPECT_EQ(list->ValueLeave(), S_OK);
  EXPECT_EQ(list->ListLeave(), S_OK);
  std::vector<int> events;
  // The journal can hold events of other classes too, so only lines with this class's name are
  // kept, in the order they were written.
  for (const nlohmann::json& line : BaseListJournal().Lines("APMEventStr")) {
    if (line["text"] == "CXMLBaseList") events.push_back(line["event"]);
  }
  // Follows the four calls above: 407 and 408 enclose the list, 409 and 410 the value inside it.
  EXPECT_EQ(events, (std::vector<int>{407, 409, 410, 408}));
}

}  // namespace
