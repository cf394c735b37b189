// The field locators of a view answered by the items written.
#include "viewtree/item/item.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/fieldlocator.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::AnsiStr;

// Stands in for the writing of a view: Write sets the context's index path for an item and then
// offers the item to the view's locators.
class FieldLocatorsTest : public ViewTreeTest {
 protected:
  void Write(Item& item, std::initializer_list<std::uint32_t> path) {
    // The count restarts at 0, so no index of a longer earlier path is carried over.
    context_.index_count = 0;
    for (const std::uint32_t index : path) context_.index_entries[context_.index_count++] = index;
    LocateItemFields(view_, context_, item);
  }
  static void Name(Item& item, const char* name, const char* identifier, const char* caption) {
    item.name = AnsiStr(name);
    item.identifier = AnsiStr(identifier);
    item.caption = AnsiStr(caption);
  }

  AppView view_;
};

// Slot 0 fits both the title and the owner item. The title is written first and fills it, so the
// later owner at 4 changes neither path nor caption.
TEST_F(FieldLocatorsTest, TheFirstItemWrittenThatASlotDescribesGivesItsPathAndCaption) {
  FieldLocator locator;
  locator.slots[0].descriptions = {AnsiStr("owner"), AnsiStr("title1")};
  locator.slots[1].descriptions = {AnsiStr("pages")};
  view_.field_locators.push_back(locator);
  Item title(0, 0);
  Name(title, "title", "title1", "Title");
  Item owner(0, 0);
  Name(owner, "owner", "owner", "Owner");
  Item other(0, 0);
  Name(other, "size", "size", "Size");
  Write(other, {1});
  Write(title, {3, 0, 12});
  Write(owner, {4});
  const FieldLocator::Slot& found = view_.field_locators[0].slots[0];
  EXPECT_EQ(TextOf(found.result), "3_0_12") << "matched by its identifier, kept";
  EXPECT_EQ(found.output_text.View(), "Title");
  EXPECT_FALSE(JuxLib::HasValue(view_.field_locators[0].slots[1].result)) << "nothing written";
  FieldLocator::Slot by_name;
  by_name.descriptions = {AnsiStr("title")};
  // Only the name "title" can match here, as the item's identifier is "title1".
  EXPECT_TRUE(ReadItemDisplaySetting(title, by_name)) << "its field name";
}

}  // namespace
