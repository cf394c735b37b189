// Setting items up from their definitions.
#include "viewtree/item/item.h"
#include "viewtree/item/itemdefinitionrecord.h"
#include "viewtree/setup/branchtargets.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/setup/controlparameter.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/branchmodel.h"
#include "viewtree/testing/propertymodel.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

constexpr std::uint64_t SetupBit(int n) { return std::uint64_t{1} << n; }

template <class Model>
class ItemSetupFixture : public Model {
 protected:
  // `item` named `name`, defined by `definition`.
  static Item& Define(Item& item, const char* name, ObjectId definition) {
    item.name = WytGuiBase::AnsiStr(name);
    item.definition = Model::Object(definition);
    return item;
  }
  ItemSetupArguments Arguments(const char* parent_path = "") {
    ItemSetupArguments arguments;
    arguments.context = &this->context_;
    arguments.parent_identifier_path = WytGuiBase::AnsiStr(parent_path);
    return arguments;
  }
};

using ItemSetupTest = ItemSetupFixture<ViewTreeTest>;

TEST_F(ItemSetupTest, IdentifierAndReferencePaths) {
  struct Case {
    const char* parent_path;
    const char* expected;
  };
  for (const Case& c : {Case{"", "title"}, Case{"page", "page_title"}}) {
    Item item(0, 0);
    ASSERT_EQ(Define(item, "title", Documents::kTitle).Setup(Arguments(c.parent_path)), S_OK);
    EXPECT_EQ(item.identifier_path.View(), c.expected);
    EXPECT_TRUE(item.reference_path.IsEmpty()) << "no reference path asked for";
  }

  Item group(0, 0);
  Define(group, "group", Documents::kOwner).builds_reference_path = true;
  Item* child = new Item(0, 0);
  Define(*child, "title", Documents::kTitle).builds_reference_path = true;
  group.children.Append(child);
  ItemSetupArguments arguments = Arguments();
  arguments.parent_reference_path = WytGuiBase::AnsiStr("doc");
  ASSERT_EQ(group.Setup(arguments), S_OK);
  EXPECT_EQ(group.identifier_path.View(), "group");
  EXPECT_EQ(child->identifier_path.View(), "group_title");
  EXPECT_EQ(group.reference_path.View(), "doc.owner");
  EXPECT_EQ(child->reference_path.View(), "doc.owner.title");
  EXPECT_EQ(child->parent, &group);

  Item search(0, 0);
  Define(search, "title", Documents::kTitle).search_item = true;
  ASSERT_EQ(search.Setup(Arguments()), S_OK);
  EXPECT_EQ(search.reference_path.View(), ".title") << "a search field files under its path";
}

// Bit 62 (the attribute path read from the scope) unless the field's record
// asks for a path byte and the item has none.
TEST_F(ItemSetupTest, StoredFlags) {
  enum class Record { kNone, kAny, kPathByteNeeded };
  struct Case {
    const char* name;
    std::int32_t mode;
    std::uint32_t parent_flags;
    bool reference_path;
    bool marker49;
    Record record;
    std::uint64_t expected;
  };
  constexpr std::uint64_t kBase = 1 | SetupBit(8);
  const Case cases[] = {
      {"plain", 0, 0, false, false, Record::kNone, kBase | SetupBit(62)},
      {"plain, a record", 0, 0, false, false, Record::kAny, kBase | SetupBit(62)},
      {"plain, a record that needs a path byte", 0, 0, false, false, Record::kPathByteNeeded,
       kBase},
      {"mode 2", 2, 0, false, false, Record::kPathByteNeeded, kBase | SetupBit(45)},
      {"definition flag 4", 0, 0x10, false, false, Record::kPathByteNeeded, kBase | SetupBit(55)},
      {"reference path", 0, 0, true, false, Record::kPathByteNeeded, kBase | SetupBit(3)},
      {"bit-49 marker", 0, 0, false, true, Record::kPathByteNeeded,
       kBase | SetupBit(49) | SetupBit(62)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(0, c.mode);
    Define(item, "title", Documents::kTitle);
    item.builds_reference_path = c.reference_path;
    item.bit49_marker = c.marker49;
    ItemDefinitionRecord record;
    record.scope_path_needs_property = c.record == Record::kPathByteNeeded;
    ItemSetupArguments arguments = Arguments();
    arguments.parent_definition_flags = c.parent_flags;
    if (c.record != Record::kNone) arguments.definition_record = &record;
    ASSERT_EQ(item.Setup(arguments), S_OK);
    EXPECT_EQ(item.stored_flags, c.expected);
  }
}

// The containers the item's controls come from are handed the parent's
// container context; the in-place and task containers are not.
TEST_F(ItemSetupTest, TheContainersTakeTheParentsContainerContext) {
  const int parent_container = 0;
  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ItemSetupArguments arguments = Arguments();
  arguments.container_context = &parent_container;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  for (const VC* container :
       {static_cast<const VC*>(&item.flat_view), static_cast<const VC*>(&item.list_view),
        static_cast<const VC*>(&item.base_list), static_cast<const VC*>(&item.control_writer),
        static_cast<const VC*>(&item.menubar)}) {
    EXPECT_EQ(container->owner_tag, &parent_container);
  }
  EXPECT_EQ(item.inplace.owner_tag, nullptr);
  EXPECT_EQ(item.task.owner_tag, nullptr);
}

TEST_F(ItemSetupTest, PropertiesAreRoutedAndInherited) {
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
  EXPECT_EQ(item.properties.GetCount(), 2u) << "14 and the inherited 38";
  EXPECT_EQ(item.settings.Get(38), &inherited);
  EXPECT_EQ(item.settings.Get(5), nullptr);
  EXPECT_NE(item.stored_flags & SetupBit(62), 0u) << "property 14";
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
    if (c.fixed) item.fixed_value = Text("fixed");
    ASSERT_EQ(item.Setup(Arguments()), S_OK);
    EXPECT_EQ(item.multiple, c.multiple);
    EXPECT_EQ(item.unique, c.unique);
    EXPECT_EQ(item.candidate, c.candidate);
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
  const Case cases[] = {
      {{Documents::kTitle}, "title", "", false},
      {{Documents::kOwner, Documents::kTitle}, "owner,title", "[owner][title]", false},
      {{Documents::kOwner, Documents::kPages}, "owner,pages", "[owner][pages]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    ColumnItem column(0);
    Define(column, "column", *c.path.begin());
    for (const ObjectId id : c.path) column.attribute_path.Append(Object(id), true, 0);
    ASSERT_EQ(column.Setup(Arguments()), S_OK);
    EXPECT_EQ(column.column_reference.View(), c.reference);
    EXPECT_EQ(column.caption_path.View(), c.caption);
    EXPECT_EQ(column.multiple_path, c.multiple);
    EXPECT_EQ(column.third_text.View(), "column");
  }
}

TEST_F(ItemSetupTest, ValidateValueSkips) {
  Item item(0, 0);
  EXPECT_EQ(item.ValidateValue(&context_, Text("x"), 1), S_OK);
  EXPECT_EQ(item.ValidateValue(&context_, Text("x"), 0), S_OK) << "no entry rule, no object";
}

// Set-ups that read branch targets, branch entries, control parameters and
// the definition record (the engine's model loaded).
class ItemBranchSetupTest : public ItemSetupFixture<BranchModelTest> {
 protected:
  // A target of the item named `name` carrying the branch name `branch`.
  static CJuxValue Named(const char* name, const char* branch = nullptr) {
    return PropertyModel::Target({}, name, branch);
  }
  TargetHolder& Holder(const char* aggregate, std::initializer_list<CJuxValue> targets) {
    TargetHolder& holder = holders_.emplace_back();
    holder.aggregate = Text(aggregate);
    EXPECT_EQ(LoadBranchTargets(holder.targets, holder.target_count,
                                PropertyModel::Property(20, nullptr, {}, targets)),
              S_OK);
    return holder;
  }
  TemplateBranchEntry& Entry(std::initializer_list<CJuxValue> targets, bool own = false,
                             bool for_parent = false) {
    TemplateBranchEntry& entry = branch_entries_.emplace_back();
    EXPECT_EQ(LoadTemplateBranchEntry(entry, PropertyModel::Property(20, nullptr, {}, targets)),
              S_OK);
    entry.own = own;
    entry.for_parent = for_parent;
    return entry;
  }
  static std::vector<std::string> Names(const WytGuiBase::Queue& names) {
    std::vector<std::string> out;
    for (auto* node = names.GetHead(); node != nullptr; node = node->next) {
      out.emplace_back(node->element.View());
    }
    return out;
  }
  template <class T>
  static std::vector<const T*> Elements(const WytGuiBase::LinkedList<T*>& list) {
    std::vector<const T*> out;
    for (auto* node = list.GetHead(); node != nullptr; node = node->next) {
      out.push_back(node->element);
    }
    return out;
  }

  std::deque<TargetHolder> holders_;
  std::deque<TemplateBranchEntry> branch_entries_;
};

TEST_F(ItemBranchSetupTest, BranchTargetsThatNameTheItem) {
  ItemDefinitionRecord record;
  record.branch_targets.Append(&Holder("by name", {Named("title")}));
  record.branch_targets.Append(&Holder("other item", {Named("other")}));
  record.branch_targets.Append(&Holder("branch name", {Named("title", "b")}));
  record.branch_targets.Append(&Holder("by path", {Named("page_title")}));
  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ItemSetupArguments arguments = Arguments("page");
  arguments.definition_record = &record;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  ASSERT_EQ(item.branch_targets.GetCount(), 2u);
  EXPECT_EQ(TextOf(item.branch_targets[0]), "by name");
  EXPECT_EQ(TextOf(item.branch_targets[1]), "by path");
}

TEST_F(ItemBranchSetupTest, BranchEntriesAreSortedByTheirFlags) {
  TemplateBranchEntry& own = Entry({Named("title", "mine")}, true);
  TemplateBranchEntry& twice = Entry({Named("title", "first"), Named("title", "second")});
  TemplateBranchEntry& for_parent = Entry({Named("title", "up")}, false, true);
  TemplateBranchEntry& plain_for_parent = Entry({Named("title")}, false, true);
  Entry({Named("other", "elsewhere")}, false, true);
  WytGuiBase::LinkedList<TemplateBranchEntry*> entries;
  for (TemplateBranchEntry& entry : branch_entries_) entries.Append(&entry);

  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ItemSetupArguments arguments = Arguments();
  arguments.branch_entries = &entries;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  EXPECT_EQ(Names(item.branch_names), (std::vector<std::string>{"first", "second", "up"}));
  EXPECT_EQ(Elements(item.branch_entries),
            (std::vector<const TemplateBranchEntry*>{&twice, &twice, &for_parent}));
  EXPECT_EQ(Elements(item.own_entries), (std::vector<const TemplateBranchEntry*>{&own}));
  EXPECT_EQ(Elements(item.parent_entries),
            (std::vector<const TemplateBranchEntry*>{&for_parent, &plain_for_parent}));
  EXPECT_TRUE(own.has_target_text);
  EXPECT_FALSE(plain_for_parent.has_target_text);
}

TEST_F(ItemBranchSetupTest, ControlWriterFromTheDefinition) {
  ControlParameter parameter;
  parameter.name = WytGuiBase::AnsiStr("BranchApps");
  parameter.value = Text("TEST:folder");
  WytGuiBase::LinkedList<ControlParameter*> parameters;
  parameters.Append(&parameter);
  ItemDefinitionRecord record;
  record.control_id = WytGuiBase::AnsiStr("RIDUZI.Custom");
  record.control_values = {Text("one"), Text("two")};

  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ItemSetupArguments arguments = Arguments();
  arguments.definition_record = &record;
  arguments.control_parameters = &parameters;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  const VCControlWriter& writer = item.control_writer;
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(writer.attribute).GetID(), Documents::kTitle);
  EXPECT_EQ(writer.control_id.View(), "RIDUZI.Custom");
  EXPECT_EQ(TextOf(writer.control_values[1]), "two");
  EXPECT_EQ(TextOf(GetControlParameter(writer, "BranchApps")), "TEST:folder");
  EXPECT_EQ(item.branch_apps.GetCount(), 1u) << "read through the control";
  ASSERT_EQ(item.application_branches.GetCount(), 0u) << "a folder is no application";
}

TEST_F(ItemBranchSetupTest, ApplicationBranchesOfTheAttributeDefinition) {
  JuxLib::ModelBuilder b;
  b.Set(Documents::kTitle, JuxId_attrbranchapps, JuxLib::ModelBuilder::ObjectList({kShop}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ASSERT_EQ(item.Setup(Arguments()), S_OK);
  ASSERT_EQ(item.application_branches.GetCount(), 1u);
  EXPECT_EQ(item.application_branches.GetHead()->element->text.caption.View(), "Shop");
}

TEST_F(ItemBranchSetupTest, TheAttributesControlLinesAreQueuedForTheItemsWriter) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition, {JuxId_attrcontrols});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(Object(JuxId_ControlLine));
  line.SetAttributeValue(Object(JuxId_lineprogid), Text("RIDUZI.Title"));
  JuxLib::CJuxValueArray lines;
  lines.Append(line);
  JuxLib::ModelBuilder values;
  values.Set(Documents::kTitle, JuxId_attrcontrols, lines);
  ASSERT_TRUE(values.Commit()) << values.GetError();

  Item item(0, 0);
  Define(item, "title", Documents::kTitle);
  ASSERT_EQ(item.Setup(Arguments()), S_OK);
  ASSERT_EQ(item.control_writer.definitions.GetCount(), 1u);
  const ControlDefinition* queued = item.control_writer.definitions.GetHead()->element;
  EXPECT_EQ(queued->prog_id.View(), "RIDUZI.Title");
  ASSERT_EQ(item.control_definitions.GetCount(), 1u);
  EXPECT_EQ(item.control_definitions.GetHead()->element, queued) << "the item owns it";
}

TEST_F(ItemBranchSetupTest, ContainersOnlyWithChildItems) {
  ControlDefinition list_view;
  list_view.prog_id = WytGuiBase::AnsiStr(kListViewWriterProgId);
  list_view.control_object = Text("list control");
  ItemDefinitionRecord record;
  record.control_id = WytGuiBase::AnsiStr("RIDUZI.Group");
  struct Case {
    const char* name;
    ObjectId definition;
    bool child;
    bool flat;
    bool list;
    bool menubar;
  };
  const Case cases[] = {
      {"no children", kOwners, false, false, false, false},
      {"list", Documents::kOwner, true, false, true, false},
      {"multiple objects", kOwners, true, false, true, true},
      {"flat", kOwners, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(0, 0);
    Define(item, "group", c.definition);
    item.flat = c.flat;
    item.control_writer.definitions.Append(&list_view);
    if (c.child) item.children.Append(new Item(0, 0));
    ItemSetupArguments arguments = Arguments();
    arguments.definition_record = &record;
    ASSERT_EQ(item.Setup(arguments), S_OK);
    EXPECT_EQ(item.flat_view.control_id.View(), c.flat ? "RIDUZI.Group" : "");
    EXPECT_EQ(JuxLib::HasValue(item.flat_view.attribute), c.flat);
    EXPECT_FALSE(JuxLib::HasValue(item.flat_view.control_object));
    EXPECT_EQ(item.list_view.control_id.View(), c.list ? "RIDUZI.Group" : "");
    EXPECT_EQ(TextOf(item.list_view.control_object), c.list ? "list control" : "");
    EXPECT_EQ(JuxLib::HasValue(item.menubar.attribute), c.menubar);
    EXPECT_TRUE(item.menubar.control_id.IsEmpty());
  }
}

TEST_F(ItemBranchSetupTest, FinalSwitches) {
  struct Case {
    const char* name;
    bool child;
    const char* template_name;
    bool keeps_property11;
    std::uint32_t parent_flags;
    bool fourth;
    bool property11;
  };
  const Case cases[] = {
      {"children", true, "", true, 0, true, true},
      {"children with a template", true, "look", true, 0, false, true},
      {"record clears", false, "", false, 0, false, false},
      {"definition flag 1 without path byte", false, "", true, 0x2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemDefinitionRecord record;
    record.keeps_property11 = c.keeps_property11;
    record.asks_bit6 = true;
    Item item(0, 0);
    Define(item, "title", Documents::kTitle);
    item.property11 = true;
    item.control_writer.template_name = WytGuiBase::AnsiStr(c.template_name);
    if (c.child) item.children.Append(new Item(0, 0));
    ItemSetupArguments arguments = Arguments();
    arguments.definition_record = &record;
    arguments.parent_definition_flags = c.parent_flags;
    arguments.flag2 = true;
    ASSERT_EQ(item.Setup(arguments), S_OK);
    EXPECT_EQ(item.switch_children_without_text, c.fourth);
    EXPECT_EQ(item.property11, c.property11);
    EXPECT_EQ(item.switch_property_byte, c.property11);
    EXPECT_TRUE(item.bit6_byte);
    EXPECT_TRUE(item.flag2_without_reference_path);
  }

  Item item(0, 0);
  Define(item, "title", Documents::kTitle).property11 = true;
  item.bit49_marker = true;
  ItemSetupArguments arguments = Arguments();
  arguments.parent_definition_flags = 0x2;
  ASSERT_EQ(item.Setup(arguments), S_OK);
  EXPECT_FALSE(item.property11) << "definition flag 1 with a path byte";
}

TEST_F(ItemBranchSetupTest, ListedUnlessTheDefinitionSaysFalse) {
  struct Case {
    const char* name;
    CJuxValue value;
    bool fixed;
    bool listed;
  };
  const Case cases[] = {
      {"unset", CJuxValue(), false, true},
      {"true", JuxLib::CJuxBoolean::FromBool(true), false, true},
      {"false", JuxLib::CJuxBoolean::FromBool(false), false, false},
      {"fixed value", JuxLib::CJuxBoolean::FromBool(false), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JuxLib::ModelBuilder b;
    b.Set(Documents::kTitle, JuxId_attrlisted,
          JuxLib::HasValue(c.value) ? PropertyModel::List({c.value}) : JuxLib::CJuxValueArray());
    ASSERT_TRUE(b.Commit()) << b.GetError();
    Item item(0, 0);
    Define(item, "title", Documents::kTitle);
    if (c.fixed) item.fixed_value = Text("fixed");
    ASSERT_EQ(item.Setup(Arguments()), S_OK);
    EXPECT_EQ(item.listed, c.listed);
    EXPECT_FALSE(item.bit6_byte) << "no record asks for it";
  }
}

}  // namespace
