/*
 * Checks how GridWriter notes and announces items when it has no grid, using a writer that records
 * its calls as text. The tests write items through the fixture's Write, which sets the index path
 * and records a "plain" line, and then compare the recorded calls or the noted ids. Context,
 * writer and cells are shared by the steps of a test, so the calls are cleared between steps.
 */
#include "forms/grid/gridwriter.h"

#include "generation/testing/recordingflatview.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Calls = RecordingFlatView::Calls;

class GridWriterTest : public ::testing::Test {
 protected:
  // A shown, writable item named `name`.
  static std::unique_ptr<Item> WritableItem(const char* name) {
    auto item = std::make_unique<Item>(0, 0);
    item->name = WytGuiBase::AnsiStr(name);
    item->label = WytGuiBase::AnsiStr(std::string("Label ") + name);
    item->control_id_prefix = WytGuiBase::AnsiStr("x");
    item->attribute_byte1 = true;
    item->input_container = true;
    return item;
  }
  // Writes `item` without a grid at index path `index`; `unnamed` as given.
  HRESULT Write(const Item& item, std::uint32_t index, bool unnamed = false) {
    // The path is 3 followed by `index`, with two entries in use, so index 1 is noted as "3_1".
    context_.index_entries[0] = 3;
    context_.index_entries[1] = index;
    context_.index_count = 2;
    GridWriter::ItemWrite write;
    // The line this callback records shows that WriteGridItem took the path without a grid.
    write.write_plain = [&] {
      writer_.calls.push_back("plain " + std::string(item.name.GetChars()));
      return S_OK;
    };
    write.unnamed = unnamed;
    return cells_.WriteGridItem(context_, writer_, item, write);
  }

  ViewProcessContext context_;
  RecordingFlatView writer_;
  GridWriter cells_;
};

TEST_F(GridWriterTest, WithoutAGridShownWritableItemsAreWrittenPlainAndNotedForTheNamedCells) {
  const auto a = WritableItem("a");
  const auto hidden = WritableItem("hidden");
  hidden->shown = false;
  const auto unnamed = WritableItem("unnamed");
  ASSERT_EQ(Write(*a, 0), S_OK);
  ASSERT_EQ(Write(*hidden, 1), S_OK);
  ASSERT_EQ(Write(*unnamed, 2, true), S_OK);
  // The hidden item leaves no call but keeps its id; the unnamed one is written but leaves no id.
  EXPECT_EQ(writer_.calls, (Calls{"plain a", "plain unnamed"}));
  EXPECT_EQ(cells_.named_ids, (std::vector<std::string>{"3_0", "3_1"}));
}

TEST_F(GridWriterTest, NamedCellsCarryTheScopesPrefixAndWhetherTheItemOffersBranches) {
  const auto plain = WritableItem("a");
  const auto branched = WritableItem("b");
  // The enabled alternative name is announced as "B" in place of "b"; the label stays "Label b".
  branched->alternative_name = WytGuiBase::AnsiStr("B");
  branched->alternative_name_enabled = true;
  TemplateBranchEntry entry;
  branched->own_entries.Append(&entry);
  ASSERT_EQ(Write(*plain, 0), S_OK);
  ASSERT_EQ(Write(*branched, 1), S_OK);
  writer_.calls.clear();
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  scope.SetEntryValue("sys_ctrlidpfx", JuxLib::CJuxString::FromCStr("p_"));
  context_.scope = scope;

  ASSERT_EQ(cells_.WriteNamedCells(context_, writer_), S_OK);
  EXPECT_EQ(writer_.calls, (Calls{"info x p_3_0 Label a a 0", "info x p_3_1 Label b B 1"}));

  writer_.calls.clear();
  // With a current value the branch flag of the same item goes from 1 to 0, while its id and names
  // stay the same.
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  ASSERT_EQ(cells_.WriteNamedCells(context_, writer_), S_OK);
  EXPECT_EQ(writer_.calls.back(), "info x p_3_1 Label b B 0") << "a page part of a prefixed answer";

  writer_.calls.clear();
  // The first announcement is recorded and fails, so only one call remains although two items are
  // noted.
  writer_.fail_at = 1;
  EXPECT_EQ(cells_.WriteNamedCells(context_, writer_), E_FAIL);
  EXPECT_EQ(writer_.calls.size(), 1u) << "the rest is skipped";
}

}  // namespace
