// Setting items up from their definitions.
#include "viewtree/columnitem.h"
#include "viewtree/item.h"
#include "viewtree/itemproperty.h"
#include "viewtree/testing/propertymodel.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

// The shift is done in 64 bits because the expected flags reach bit 62.
constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// Supplies named items with a definition and setup arguments tied to the fixture's context. The
// arguments keep a pointer to that context, so they are good only within the running test.
class ItemSetupTest : public ViewTreeTest {
 protected:
  // `item` named `name`, defined by `definition`.
  static Item& Define(Item& item, const char* name, ObjectId definition) {
    item.name = WytGuiBase::AnsiStr(name);
    item.definition = Object(definition);
    // Returned so that a test can set a further field or call Setup in the same statement.
    return item;
  }
  ItemSetupArguments Arguments(const char* parent_path = "") {
    ItemSetupArguments arguments;
    arguments.context = &context_;
    arguments.parent_identifier_path = WytGuiBase::AnsiStr(parent_path);
    return arguments;
  }
};

TEST_F(ItemSetupTest, IdentifierAndReferencePaths) {
  struct Case {
    const char* parent_path;
    const char* expected;
  };
  // The parent path and the name are expected to be joined with an underscore: "page" and "title"
  // give "page_title".
  for (const Case& c : {Case{"", "title"}, Case{"page", "page_title"}}) {
    Item item(0, 0);
    ASSERT_EQ(Define(item, "title", Documents::kTitle).Setup(Arguments(c.parent_path)), S_OK);
    EXPECT_EQ(item.identifier_path.View(), c.expected);
    EXPECT_TRUE(item.reference_path.IsEmpty()) << "no reference path asked for";
  }

  Item group(0, 0);
  // The item's name differs from its attribute's on purpose: the identifier path is expected to
  // use "group", the reference path "owner".
  Define(group, "group", Documents::kOwner).builds_reference_path = true;
  Item* child = new Item(0, 0);
  Define(*child, "title", Documents::kTitle).builds_reference_path = true;
  group.children.Append(child);
  ItemSetupArguments arguments = Arguments();
  arguments.parent_reference_path = WytGuiBase::AnsiStr("doc");
  // Only the group is set up; the child's paths and parent are expected to follow from this one
  // call.
  ASSERT_EQ(group.Setup(arguments), S_OK);
  EXPECT_EQ(group.identifier_path.View(), "group");
  EXPECT_EQ(child->identifier_path.View(), "group_title");
  EXPECT_EQ(group.reference_path.View(), "doc.owner");
  // Reference paths are joined with dots, one step per level: "doc", then "owner" from the group,
  // then "title" from the child.
  EXPECT_EQ(child->reference_path.View(), "doc.owner.title");
  EXPECT_EQ(child->parent, &group);
}

TEST_F(ItemSetupTest, StoredFlags) {
  struct Case {
    const char* name;
    std::int32_t mode;
    std::uint32_t parent_flags;
    bool reference_path;
    bool marker49;
    std::uint64_t expected;
  };
  // Every row expects bits 0 and 8, which make 257, plus the bits its one change brings. The
  // reference path adds bit 3 and gives 265; the marker adds two bits, 49 and 62.
  const Case cases[] = {
      {"plain", 0, 0, false, false, 1 | Bit(8)},
      {"mode 2", 2, 0, false, false, 1 | Bit(8) | Bit(45)},
      {"definition flag 4", 0, 0x10, false, false, 1 | Bit(8) | Bit(55)},
      {"reference path", 0, 0, true, false, 1 | Bit(8) | Bit(3)},
      {"bit-49 marker", 0, 0, false, true, 1 | Bit(8) | Bit(49) | Bit(62)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(0, c.mode);
    Define(item, "title", Documents::kTitle);
    item.builds_reference_path = c.reference_path;
    item.bit49_marker = c.marker49;
    ItemSetupArguments arguments = Arguments();
    // The row's 0x10 is bit 4 of the parent's definition flags and is expected to appear as bit 55
    // of the item.
    arguments.parent_definition_flags = c.parent_flags;
    ASSERT_EQ(item.Setup(arguments), S_OK);
    // The whole word is compared, so an unexpected extra bit fails as well as a missing one.
    EXPECT_EQ(item.stored_flags, c.expected);
  }
}

TEST_F(ItemSetupTest, PropertiesAreRoutedAndInherited) {
  // The lists hold pointers to these entries. They are declared before the item, so they are
  // destroyed after it.
  ItemProperty visible = PropertyModel::FixedEntry(13, false);
  ItemProperty editable = PropertyModel::FixedEntry(14, true);
  ItemProperty inherited = PropertyModel::FixedEntry(38, false);
  ItemProperty not_inherited = PropertyModel::FixedEntry(5, true);
  WytGuiBase::LinkedList<ItemProperty*> own;
  own.Append(&visible);
  own.Append(&editable);
  WytGuiBase::LinkedList<ItemProperty*> parents;
  parents.Append(&inherited);
  parents.Append(&not_inherited);

  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ItemSetupArguments arguments = Arguments();
  arguments.properties = &own;
  arguments.parent_properties = &parents;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  // Four entries go in and two remain: 13 goes to an expression slot, and 5 is not taken over from
  // the parent.
  EXPECT_EQ(item.properties.GetCount(), 2u) << "14 and the inherited 38";
  // Compares addresses: the item is expected to share the parent's entry, not to copy it.
  EXPECT_EQ(item.settings.Get(38), &inherited);
  EXPECT_EQ(item.settings.Get(5), nullptr);
  EXPECT_NE(item.stored_flags & Bit(62), 0u) << "property 14";
  // A status of S_OK shows that the slot was filled, here from entry 13.
  EXPECT_EQ(item.expressions[Item::kVisible].GetStatus(), S_OK);
}

TEST_F(ItemSetupTest, FixedValuesSkipTheAttributeSwitches) {
  struct Case {
    ObjectId definition;
    bool fixed;
    bool multiple;
    bool unique;
    bool candidate;
  };
  // The same two definitions run without and with a fixed value. Pages alone is expected to set
  // multiple, and owner to set unique and candidate; the fixed value turns all three off.
  const Case cases[] = {
      {Documents::kPages, false, true, false, false},
      {Documents::kOwner, false, false, true, true},
      {Documents::kPages, true, false, false, false},
      {Documents::kOwner, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.definition) + (c.fixed ? " fixed" : ""));
    Item item(0, 0);
    Define(item, "field", c.definition);
    // Set before Setup, which is expected to look at it when it chooses the switches.
    if (c.fixed) item.fixed_value = Text("fixed");
    ASSERT_EQ(item.Setup(Arguments()), S_OK);
    EXPECT_EQ(item.multiple, c.multiple);
    EXPECT_EQ(item.unique, c.unique);
    EXPECT_EQ(item.candidate, c.candidate);
    // The identifier path is expected in every row, so a fixed value skips only the attribute
    // switches and not the naming.
    EXPECT_EQ(item.identifier_path.View(), "field");
  }
}

TEST_F(ItemSetupTest, ColumnCaptionPaths) {
  struct Case {
    std::initializer_list<ObjectId> path;
    const char* reference;
    const char* caption;
    bool multiple;
  };
  // The reference joins the steps with commas, while the caption puts each in brackets: owner and
  // title give "owner,title" and "[owner][title]". The path counts as multiple in the row that
  // ends in pages.
  const Case cases[] = {
      {{Documents::kTitle}, "title", "", false},
      {{Documents::kOwner, Documents::kTitle}, "owner,title", "[owner][title]", false},
      {{Documents::kOwner, Documents::kPages}, "owner,pages", "[owner][pages]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    ColumnItem column(0);
    Define(column, "column", *c.path.begin());
    // Steps are appended in path order, and the first one is also the column's definition.
    for (const ObjectId id : c.path) column.attribute_path.Append(Object(id), true, 0);
    ASSERT_EQ(column.Setup(Arguments()), S_OK);
    EXPECT_EQ(column.column_reference.View(), c.reference);
    EXPECT_EQ(column.caption_path.View(), c.caption);
    EXPECT_EQ(column.multiple_path, c.multiple);
    // Expected to be the column's own name, whatever the path.
    EXPECT_EQ(column.third_text.View(), "column");
  }
}

TEST_F(ItemSetupTest, ValidateValueSkips) {
  Item item(0, 0);
  // The two calls differ only in the last argument, and both are expected to accept the value.
  EXPECT_EQ(item.ValidateValue(&context_, Text("x"), 1), S_OK);
  EXPECT_EQ(item.ValidateValue(&context_, Text("x"), 0), S_OK) << "every value is acceptable yet";
}

}  // namespace
