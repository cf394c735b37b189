#include "generation/pipeline/pagetab.h"

#include "generation/testing/pagetest.h"
#include "viewtree/setup/templatetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

class PageTabTest : public PageTest {
 protected:
  // The page's one item made writable, for an attribute of a candidate
  // (class JUX.1.1.1.426) or unique (JUX.1.1.1.427) definition or not.
  static Item& MakeWritable(Page& page, bool candidate) {
    Item& item = *page.items.GetHead()->element;
    item.attribute_byte1 = true;
    item.input_container = true;
    item.candidate = candidate;
    return item;
  }

  std::string Address(JuxLib::ObjectId id) { return Object(id).GetAddress().GetChars(); }
};

TEST_F(PageTabTest, TheDashboardBranchZoomsIntoAWritableCandidateElseOpensTheFocusObject) {
  const struct {
    const char* name;
    std::int64_t current_value;
    bool writable;
    bool candidate;
    bool has_caption;
    std::string command;
  } cases[] = {
      {"no dashboard", 0, false, false, false, ""},
      {"read-only item", 7, false, true, true, "DASHBOARD_AE:" + Address(Documents::kLetterObject)},
      {"writable plain item", 7, true, false, true,
       "DASHBOARD_AE:" + Address(Documents::kLetterObject)},
      {"writable candidate", 7, true, true, true, "DASHBOARD_ZOOMIN"},
  };
  for (const auto& c : cases) {
    Page& page = AddPage();
    if (c.writable) MakeWritable(page, c.candidate);
    context_.current_value = JuxLib::CJuxInteger::FromInt64(c.current_value);
    TemplateText branch;
    branch.flags = 99;
    AnsiStr command("stale");
    ComposeDashboardBranch(page, branch, context_, command);
    EXPECT_EQ(std::string(command.View()), c.command) << c.name;
    EXPECT_EQ(branch.flags, 0u) << c.name;
    EXPECT_EQ(!branch.caption.IsEmpty(), c.has_caption) << c.name;
  }
}

TEST_F(PageTabTest, ACaptionRepeatingTheViewCaptionIsDropped) {
  view_.caption_template.Parse(AnsiStr("Orders"));
  const struct {
    const char* page_caption;
    const char* shown;
  } cases[] = {{"Orders", ""}, {"Lines", "Lines"}};
  for (const auto& c : cases) {
    control_.calls.clear();
    Page& page = AddPage();
    page.caption.Parse(AnsiStr(c.page_caption));
    ASSERT_EQ(WritePageTab(view_, context_, {0, 0}, page, false, false, 1, true, false), S_OK);
    const auto header = Arguments("WritePageHeader");
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(header[3], c.shown) << c.page_caption;
    EXPECT_EQ(header[4], c.page_caption) << "the full caption stays";
  }
}

TEST_F(PageTabTest, APageBeyondTheDeepestPathWritesItsHeaderAndAltTextOnly) {
  Page& page = AddPage();
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  context_.current_template_branch = &control_;
  EXPECT_EQ(WritePageTab(view_, context_, {128, 0}, page, false, true, 1, true, false), E_FAIL);
  EXPECT_EQ(control_.Names(), (std::vector<std::string>{"WritePageHeader", "SetAltText"}));
}

TEST_F(PageTabTest, TheOpenDashboardPageEndsWithItsZoomBranch) {
  Page& page = AddPage();
  MakeWritable(page, true);
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  context_.current_template_branch = &control_;
  ASSERT_EQ(WritePageTab(view_, context_, {0, 3}, page, false, true, 1, true, false), S_OK);
  EXPECT_EQ(control_.Names(), (std::vector<std::string>{"WritePageHeader", "WriteBranch",
                                                        "EndBranch", "SetAltText"}));
  EXPECT_EQ(Arguments("WriteBranch")[1], "DASHBOARD_ZOOMIN");
  EXPECT_EQ(context_.index_entries[0], 3u);
}

}  // namespace
