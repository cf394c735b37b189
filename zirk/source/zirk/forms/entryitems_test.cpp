// The children an item gets from a list of form entries: the kernel's
// display order and positions in their identifiers, the cells taken by
// their kind, one child per attribute shown through a one-step path.
#include "forms/entryitems.h"

#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

class EntryItemsTest : public GuardTest {
 protected:
  static constexpr ObjectId kTitle = JuxLib::MakeId(kGuardComponent, 643);
  static constexpr ObjectId kFile = JuxLib::MakeId(kGuardComponent, 644);
  static constexpr ObjectId kTags = JuxLib::MakeId(kGuardComponent, 645);

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kFile, "file", JuxLib::Meta::kContentAttribute);
    b.Attribute(kTags, "tags", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11), true);
  }

  // Each entry names its cell: "<kind> <attribute or -> <path length> <object n>".
  struct Writer : EntryCellWriter {
    std::map<std::string, EntryCell> cells;
    std::vector<std::string> written;
    std::string fail_on;
    HRESULT MakeCell(const CJuxAggregate& entry, const WytGuiBase::AnsiStr& identifier,
                     EntryCell& cell) override {
      name = JuxLib::CJuxString::GetChars(AggregateGetString_itemname(entry));
      cell = cells.at(name);
      last_identifier = identifier.View();
      return S_OK;
    }
    bool IsDisplayed(const EntryCell& cell) override { return cell.kind != 4; }
    HRESULT WriteCell(const CJuxAggregate&, const EntryCell&, Item& child) override {
      written.push_back(name + " " + last_identifier);
      child.caption = WytGuiBase::AnsiStr(name);
      return name == fail_on ? E_FAIL : S_OK;
    }
    std::string name;
    std::string last_identifier;
  };

  static CJuxValue Entry(const char* name) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
    EXPECT_EQ(
        entry.SetAttribute(Object(JuxId_itemname), List({JuxLib::CJuxString::FromCStr(name)})),
        S_OK);
    return entry;
  }

  static EntryCell Cell(std::int32_t kind, ObjectId attribute, std::uint32_t path, int object) {
    EntryCell cell;
    cell.kind = kind;
    if (attribute != 0) cell.attribute = Object(attribute);
    cell.path_length = path;
    cell.entry_object = Thing(object);
    return cell;
  }

  Writer writer_;
};

TEST_F(EntryItemsTest, AnAttributeShownOnceThroughAOneStepPathAndEachCellNamedByItsPosition) {
  writer_.cells = {
      {"a", Cell(1, kTitle, 1, 0)}, {"b", Cell(2, kTitle, 1, 0)}, {"c", Cell(1, kTitle, 2, 1)},
      {"d", Cell(3, 0, 0, 2)},      {"e", Cell(7, 0, 0, 2)},      {"f", Cell(1, 0, 1, 2)},
      {"g", Cell(4, 0, 0, 2)},      {"h", Cell(1, kFile, 1, 3)},
  };
  const struct {
    bool search;
    bool columns;
    std::vector<std::string> written;
  } rows[] = {
      {false, false, {"a P(1)", "c P(4)", "d P(5)", "h P(10)"}},
      {true, true, {"a P(1)", "c P(4)", "d P(5)"}},
  };
  for (const auto& row : rows) {
    setup_.search_view = row.search;
    writer_.written.clear();
    Item parent(0, 0);
    CJuxValue entries = List({Entry("a"), CJuxValue(), Entry("b"), Entry("c"), Entry("d"),
                              Entry("e"), Entry("f"), Entry("g"), CJuxValue(), Entry("h")});
    ASSERT_EQ(
        AddEntryItems(setup_, parent, entries, WytGuiBase::AnsiStr("P"), row.columns, writer_),
        S_OK);
    EXPECT_EQ(writer_.written, row.written);
    EXPECT_EQ(parent.children.GetCount(), row.written.size());
    EXPECT_EQ(parent.children.GetHead()->element->construction_kind == Item::kColumnKind,
              row.columns);
    const CJuxValue nodes =
        CJuxAggregate::FromValue(parent.column_trees[0]).GetAttribute(*JuxRef_viewcolumns());
    EXPECT_EQ(nodes.GetValueCount(), row.columns ? row.written.size() : 0u);
    EXPECT_FALSE(JuxLib::HasValue(entries)) << "the list is released";
  }
}

TEST_F(EntryItemsTest, TheParentsExcludedAttributeIsLeftOutAndAFailedWriteEndsTheWalk) {
  writer_.cells = {{"a", Cell(1, kTitle, 1, 0)}, {"d", Cell(3, 0, 0, 2)}, {"x", Cell(3, 0, 0, 1)}};
  writer_.fail_on = "d";
  Item parent(0, 0);
  parent.excluded_attribute = Thing(0);
  CJuxValue entries = List({Entry("a"), Entry("d"), Entry("x")});
  EXPECT_EQ(AddEntryItems(setup_, parent, entries, WytGuiBase::AnsiStr("Q"), false, writer_),
            E_FAIL);
  EXPECT_EQ(writer_.written, (std::vector<std::string>{"d Q(2)"}));
  EXPECT_EQ(parent.children.GetCount(), 1u) << "the failed child stays";
  CJuxValue none;
  EXPECT_EQ(AddEntryItems(setup_, parent, none, WytGuiBase::AnsiStr("Q"), false, writer_), S_OK);
}

TEST_F(EntryItemsTest, UnderFlag0x2AMultiValuedAttributeIsShownOnlyWhileTheTransactionAllowsIt) {
  writer_.cells = {{"a", Cell(1, kTitle, 1, 0)}, {"t", Cell(1, kTags, 1, 1)}};
  setup_.flags = 0x2;
  for (const bool allowed : {false, true}) {
    ASSERT_EQ(setup_.transaction.SetVariable(*JuxRef_TxVarControls(), 60, *JuxRef_Boolean(),
                                             List({JuxLib::CJuxBoolean::FromBool(allowed)})),
              S_OK);
    writer_.written.clear();
    Item parent(0, 0);
    CJuxValue entries = List({Entry("a"), Entry("t")});
    ASSERT_EQ(AddEntryItems(setup_, parent, entries, WytGuiBase::AnsiStr("P"), false, writer_),
              S_OK);
    EXPECT_EQ(writer_.written.size(), allowed ? 2u : 1u);
  }
}

}  // namespace
