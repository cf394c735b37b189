// The task pane of a view: whether it is written, on which item's object
// the tasks act and whether that object may be changed.
#include "generation/pipeline/taskpane.h"

#include "generation/testing/pagetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class TaskPaneTest : public PageTest {
 protected:
  // The open page's only item, writable, showing the owner (an object
  // attribute); `multiple` as asked.
  Item& WritableItem(Page& page, bool multiple) {
    Item& item = *page.items.GetHead()->element;
    item.attribute_byte1 = true;
    item.input_container = true;
    item.multiple = multiple;
    item.definition = Object(Documents::kOwner);
    return item;
  }

  // The arguments of WriteTasks but the task lists; none when not written.
  Texts Write(Page* open_page, bool write, bool edit) {
    control_.calls.clear();
    JuxLib::CJuxValueArray extra;
    EXPECT_EQ(extra.Append(Text("extra")), S_OK);
    EXPECT_EQ(WriteTaskPane(view_, context_, open_page, extra, write, edit), S_OK);
    const Texts written = Arguments("WriteTasks");
    return written.empty() ? written : Texts{written[2], written[3], written[4], written[5]};
  }
};

TEST_F(TaskPaneTest, NothingIsWrittenWithoutTasksOrWhenNotAsked) {
  EXPECT_TRUE(Write(nullptr, true, true).empty()) << "no task";
  view_.task_value = Object(Documents::kFolder);
  EXPECT_TRUE(Write(nullptr, false, true).empty()) << "not asked";
  EXPECT_EQ(Write(nullptr, true, true).size(), 4u) << "a single task is enough";
  view_.task_value = JuxLib::CJuxValue();
  ASSERT_EQ(view_.task_values.Append(Object(Documents::kFolder)), S_OK);
  EXPECT_EQ(Write(nullptr, true, true).size(), 4u) << "so is the task list";
  EXPECT_EQ(Arguments("WriteTasks").at(0), "list1");
}

TEST_F(TaskPaneTest, TheTasksActOnTheOpenPagesCurrentItem) {
  const std::string letter = "#" + std::to_string(Documents::kLetterObject);
  struct Case {
    const char* what;
    bool multiple;
    bool changeable;        // the item's changeable byte
    bool prefixed;          // the answer writes prefixed control ids
    std::uint32_t options;  // of the view
    Texts written;          // changeable, first flag, task object, extra tasks
  } const cases[] = {
      {"a changeable item", true, true, false, 0, {"1", "0", letter, "list1"}},
      {"an item that may not change", true, false, false, 0, {"0", "0", letter, "list1"}},
      {"prefixed control ids", true, true, true, 0, {"0", "0", letter, "list1"}},
      {"a single-value item acts on nothing", false, false, false, 0, {"1", "0", "blank", "list1"}},
      {"every page at once: no item", true, false, false, 0x20, {"1", "0", "blank", "list1"}},
  };
  ASSERT_EQ(view_.task_values.Append(Object(Documents::kFolder)), S_OK);
  Page& page = AddPage();
  for (const Case& c : cases) {
    Item& item = WritableItem(page, c.multiple);
    item.changeable = c.changeable;
    view_.options = c.options;
    SetVariable("sys_ctrlidpfx", Text(c.prefixed ? "w1_" : ""));
    EXPECT_EQ(Write(&page, true, true), c.written) << c.what;
  }
}

TEST_F(TaskPaneTest, WithoutAnOpenPageTheEditFlagAndTheFirstFlagByteDecide) {
  view_.task_value = Object(Documents::kFolder);
  context_.first_flag = 1;
  EXPECT_EQ(Write(nullptr, true, false), (Texts{"0", "1", "blank", "list1"}));
  EXPECT_EQ(Write(nullptr, true, true), (Texts{"1", "1", "blank", "list1"}));
}

}  // namespace
