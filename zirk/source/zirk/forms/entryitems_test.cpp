// The children an item gets from a list of form entries: the kernel's
// display order and positions in their identifiers, the cells taken by
// their kind, one child per attribute shown through a one-step path, each
// set up from its entry's cell.
#include "forms/entryitems.h"

#include "forms/cells/formcell.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using Strings = std::vector<std::string>;

// Fixture with a small model of attributes and display objects. The tests build entries with
// Entry, run them through Add and compare the identifiers of the resulting children.
class EntryItemsTest : public GuardTest {
 protected:
  static constexpr ObjectId kTitle = JuxLib::MakeId(kGuardComponent, 643);
  static constexpr ObjectId kFile = JuxLib::MakeId(kGuardComponent, 644);
  static constexpr ObjectId kTags = JuxLib::MakeId(kGuardComponent, 645);
  static constexpr ObjectId kAmount = JuxLib::MakeId(kGuardComponent, 646);
  static constexpr ObjectId kText = JuxLib::MakeId(kGuardComponent, 647);
  // A text object with explanations, whose collection the tests can fail.
  static constexpr ObjectId kExplained = JuxLib::MakeId(kGuardComponent, 648);
  // An object field showing the title, with display items and line items.
  static constexpr ObjectId kEmbedded = JuxLib::MakeId(kGuardComponent, 649);

  // The reader borrows the set-up's transaction and points at the set-up itself, so it is filled
  // after the base class has prepared `setup_`.
  void SetUp() override {
    GuardTest::SetUp();
    reader_.transaction = setup_.transaction;
    reader_.view = &setup_;
  }

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kAmount, "amount", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kFile, "file", JuxLib::Meta::kContentAttribute);
    // The last argument sets this attribute apart from the title and the amount: it is the
    // multi-valued one for the flag 0x2 test.
    b.Attribute(kTags, "tags", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11), true);
    // The class has to list this attribute before a test can set it on `kExplained`.
    b.AddClassAttributes(JuxId_TextObject, {JuxId_branchhints});
    b.Object(kText, JuxId_TextObject, "text");
    b.Object(kExplained, JuxId_TextObject, "explained");
    b.Object(kEmbedded, JuxId_EmbeddedFormObject, "embedded");
    // The object field stands for the title, so a cell made from it has an attribute to show.
    b.Set(kEmbedded, JuxId_embeddedobject, JuxLib::ModelBuilder::ObjectList({kTitle}));
  }

  // A form entry showing `shown`; `prefix` continues its path, `override`
  // makes it an object field, `hidden` hides it by its display object.
  static CJuxValue Entry(ObjectId shown, ObjectId prefix = 0, ObjectId override = 0,
                         bool hidden = false) {
    // An argument left at 0 sets nothing, so Entry(0) gives an aggregate without an entry object,
    // which differs from the blank CJuxValue some lists contain.
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    if (shown != 0) {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
    }
    if (prefix != 0) {
      EXPECT_EQ(entry.SetAttribute(*JuxRef_pathprefix(), List({Object(prefix)})), S_OK);
    }
    if (override != 0) {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entryoverride(), Object(override), 0), S_OK);
    }
    if (hidden) {
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_entrydisplay(), *JuxRef_HiddenControl(), 0), S_OK);
    }
    return entry;
  }

  // The form, the default options and the item mode keep their defaults, so what the children show
  // comes from the entries and the object alone.
  HRESULT Add(Item& parent, CJuxValue& entries, const char* prefix, bool as_columns) {
    return AddEntryItems(setup_, reader_, parent, entries,
                         {.object = Thing(0),
                          .identifier_prefix = WytGuiBase::AnsiStr(prefix),
                          .as_columns = as_columns});
  }

  // Follows the list from its head, so comparing the result checks the order of the children as
  // well as their names.
  static Strings Identifiers(const Item& parent) {
    Strings identifiers;
    for (auto* node = parent.children.GetHead(); node != nullptr; node = node->next) {
      identifiers.emplace_back(node->element->entry_identifier.View());
    }
    return identifiers;
  }

  FormReader reader_;
};

// The list has ten entries and blanks count as positions, so the content at the end is P(10).
// Position 3 repeats the title, 7 has no object and 8 is hidden; these and the thing at 6 give no
// child. In the search view the content is dropped as well, which leaves P(1), P(4) and P(5).
TEST_F(EntryItemsTest, AnAttributeShownOnceThroughAOneStepPathAndEachCellNamedByItsPosition) {
  const struct {
    bool search;
    bool columns;
    Strings identifiers;
  } rows[] = {
      {false, false, {"P(1)", "P(4)", "P(5)", "P(10)"}},
      {true, true, {"P(1)", "P(4)", "P(5)"}},
  };
  // Search and columns change together, so the second row covers both the searchable check and the
  // column path.
  for (const auto& row : rows) {
    setup_.search_view = row.search;
    Item parent(0, 0);
    // A title; a blank; a title again as an object field; a longer path to
    // the title; a text; a thing; an entry without object; an amount its
    // display hides; a blank; a content.
    CJuxValue entries = List({Entry(kTitle), CJuxValue(), Entry(kTitle, 0, kThing),
                              Entry(kAmount, kTitle), Entry(kText), Entry(kThing), Entry(0),
                              Entry(kAmount, 0, 0, true), CJuxValue(), Entry(kFile)});
    ASSERT_EQ(Add(parent, entries, "P", row.columns), S_OK);
    EXPECT_EQ(Identifiers(parent), row.identifiers);
    EXPECT_EQ(parent.children.GetHead()->element->construction_kind == Item::kColumnKind,
              row.columns);
    const Item& first = *parent.children.GetHead()->element;
    EXPECT_EQ(first.attribute, Object(kTitle)) << "set up from its entry's cell";
    EXPECT_EQ(first.object, Thing(0));
    EXPECT_TRUE(first.cell_flag);
    // Each column shown adds one node, so the second row expects three; plain items must leave the
    // parent's first tree without nodes.
    const CJuxValue nodes =
        CJuxAggregate::FromValue(parent.column_trees[0]).GetAttribute(*JuxRef_viewcolumns());
    EXPECT_EQ(nodes.GetValueCount(), row.columns ? row.identifiers.size() : 0u);
    EXPECT_FALSE(JuxLib::HasValue(entries)) << "the list is released";
  }
}

// The title at position 1 is excluded, the explained text at 2 fails while it is set up, and the
// text at 3 is not reached. That leaves Q(2) as the one child.
TEST_F(EntryItemsTest, TheParentsExcludedAttributeIsLeftOutAndAFailedSetupEndsTheWalk) {
  // The failure is injected through an action that setting up the explained text runs, so the
  // child has already been appended when the error comes back.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationValue,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  // Without a branch definition on this object its setup would not reach the scripted action, and
  // the walk would go on to the text.
  Set(Object(kExplained), JuxId_branchhints,
      List({CJuxAggregate::Create(*JuxRef_BranchDefinition())}));
  Item parent(0, 0);
  parent.excluded_attribute = Object(kTitle);
  CJuxValue entries = List({Entry(kTitle), Entry(kExplained), Entry(kText)});
  EXPECT_EQ(Add(parent, entries, "Q", false), E_FAIL);
  EXPECT_EQ(Identifiers(parent), (Strings{"Q(2)"})) << "the failed child stays";
  // An empty list returns success before anything is set up, so the failing action does not matter
  // here.
  CJuxValue none;
  EXPECT_EQ(Add(parent, none, "Q", false), S_OK);
}

// Both passes use the same two entries and differ in one Boolean transaction variable. The title
// is shown in both, so the count goes from 1 to 2 when the tags are allowed.
TEST_F(EntryItemsTest, UnderFlag0x2AMultiValuedAttributeIsShownOnlyWhileTheTransactionAllowsIt) {
  setup_.flags = 0x2;
  for (const bool allowed : {false, true}) {
    // The variable is set again in each pass, because the set-up and its transaction are shared by
    // both.
    ASSERT_EQ(setup_.transaction.SetVariable(*JuxRef_TxVarControls(), 60, *JuxRef_Boolean(),
                                             List({JuxLib::CJuxBoolean::FromBool(allowed)})),
              S_OK);
    Item parent(0, 0);
    CJuxValue entries = List({Entry(kTitle), Entry(kTags)});
    ASSERT_EQ(Add(parent, entries, "P", false), S_OK);
    EXPECT_EQ(parent.children.GetCount(), allowed ? 2u : 1u);
  }
}

// Runs the same object field twice, first with its own lists and then with a filter method that
// replaces them. Display items and line items have separate prefixes, so the numbering starts
// again at 1 for the line item.
TEST_F(EntryItemsTest, AnObjectFieldShowsItsDisplayItemsThroughItsFilterAndMarksItsLineItems) {
  Set(Object(kEmbedded), JuxId_displayitems, List({Entry(kTitle), Entry(kAmount)}));
  Set(Object(kEmbedded), JuxId_displaylineitems, List({Entry(kAmount)}));
  // The answer is one amount as parameter 7 and an empty list as parameter 8, hence a single
  // display item and no line item in the second row. Registering it before the loop does not
  // affect the first row, where the object names no filter.
  JuxLib::ActionRegistry::Get().Script(kFilterMethod, [this](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 7, JuxLib::CJuxObject(), List({Entry(kAmount)}));
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(), List({}));
  });
  context_.object = Thing(0);
  const struct {
    const char* what;
    bool filtered;
    Strings children;
    bool line_items;
    std::uint32_t guards;
  } rows[] = {
      {"the object's lists",
       false,
       {"JUXATTREDIT@1.1:dispitemitems(1)", "JUXATTREDIT@1.1:dispitemitems(2)",
        "JUXATTREDIT@1.1:dispitemlineitems(1)"},
       true,
       0},
      {"the filter's answer, recorded", true, {"JUXATTREDIT@1.1:dispitemitems(1)"}, false, 1},
  };
  for (const auto& row : rows) {
    // The empty list in the first row leaves the object without a filter, so its own lists are
    // used.
    Set(Object(kEmbedded), JuxId_displayitemfilter,
        row.filtered ? List({Object(kFilterMethod)}) : List({}));
    // A fresh list for each row, so the count covers the guards of that row alone: 0 without the
    // filter, 1 with it.
    GuardList passed;
    setup_.passed = &passed;
    FormCell cell;
    FormCell::FromEntry(cell, setup_.transaction, CJuxAggregate::FromValue(Entry(kEmbedded)),
                        JuxLib::CJuxObject(), WytGuiBase::AnsiStr("E(1)"));
    // Stops here if the entry became another kind of cell, since the checks below hold for display
    // items only.
    ASSERT_EQ(cell.kind, FormCell::kDisplayItemsCell);
    Item item(0, 0);
    ASSERT_EQ(item.SetupFromCell(cell, reader_, Thing(0), {}, {}), S_OK) << row.what;
    EXPECT_EQ(Identifiers(item), row.children) << row.what;
    EXPECT_EQ((item.item_mode & Item::kDisplayLineItems) != 0, row.line_items) << row.what;
    EXPECT_EQ(item.children.GetHead()->element->item_mode, 2) << "display items have mode 2";
    EXPECT_EQ(passed.Count(), row.guards) << row.what;
  }
}

}  // namespace
