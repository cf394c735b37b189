// The items of a view's pages, each written through its own control, made
// by ProgID from its control definition through the control cache (the
// recording controls): the open pages' items with their index path below
// the page's, and a failing item control failing the page.
#include "generation/pipeline/appviewpage.h"
#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/scopes/queryterms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr char kItemControl[] = "RIDUZI.XMLBase";

class PageItemsTest : public PageTest {
 protected:
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PageTest::SetUp();
    controls_.SetKnobs("");
    controls_.Clear();
  }

  // An edited item whose control comes from the definition `prog_id`.
  static Item* NewItem(const char* prog_id = kItemControl) {
    auto* item = new Item(0, 0);
    item->active = true;
    item->edit = true;
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr(prog_id);
    definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
    QueueControlEntry(item->control_writer, item->control_definitions, std::move(definition),
                      false);
    return item;
  }

  // A page of `items` edited items, each with the control definition
  // `prog_id`; the one item PageTest gives a page is left out.
  Page& AddPageOfItems(int items, const char* prog_id = kItemControl) {
    Page& page = AddPage();
    page.items.DeleteOwned();
    for (int n = 0; n < items; ++n) page.items.Append(NewItem(prog_id));
    return page;
  }

  // The field names the item controls were asked to edit, in order.
  Names EditedFields() const {
    Names fields;
    for (const RecordedCall& call : controls_.Calls("EditValue")) {
      fields.push_back(call.arguments.at(1));
    }
    return fields;
  }

  RecordingControls controls_;
};

TEST_F(PageItemsTest, EachOpenPagesItemsWriteThroughTheirControlsBelowThePagesIndex) {
  ASSERT_TRUE(controls_.Loaded());
  const struct {
    const char* what;
    std::uint32_t options;
    Names fields;
  } cases[] = {
      {"tabs: the open page only", 0, {"0_0", "0_1"}},
      {"all pages at once", 0x20, {"0_0", "0_1", "1_0", "2_0", "2_1", "2_2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_.pages.DeleteOwned();
    AddPageOfItems(2);
    AddPageOfItems(1);
    AddPageOfItems(3);
    view_.options = c.options;
    context_.index_count = 0;
    controls_.Clear();
    control_.calls.clear();

    ASSERT_EQ(GenerateAppViewPage(view_, context_, {}), S_OK);

    EXPECT_EQ(EditedFields(), c.fields);
    EXPECT_EQ(context_.index_count, 1u) << "the items' entries are cut back to the page's";
    const Names names = control_.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "EnterDocument");
    EXPECT_EQ(names.back(), "LeaveDocument");
  }
}

TEST_F(PageItemsTest, AControlWithoutEditValueShowsTheValueReadOnly) {
  AddPageOfItems(2);
  controls_.SetKnobs("refuse RIDUZI.XMLBase IEditValue");
  ASSERT_EQ(GenerateAppViewPage(view_, context_, {}), S_OK);
  EXPECT_TRUE(controls_.Calls("EditValue").empty());
  EXPECT_EQ(controls_.Calls("ViewValue").size(), 2u);
}

TEST_F(PageItemsTest, AFailingWriterCallFailsThePageAndLeavesNoHalfPage) {
  const struct {
    const char* what;
    const char* knobs;
    const char* prog_id;
    std::size_t failing_flat_call;
    bool fails;
    std::size_t edited;
  } cases[] = {
      {"a failing flat view call", "", kItemControl, 1, true, 0},
      {"a failing value call leaves its value out", "fail RIDUZI.XMLBase EditValue 0x80004005",
       kItemControl, 0, false, 2},
      {"a control that cannot be made leaves its value out", "", "RIDUZI.NoSuchControl", 0, false,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_.pages.DeleteOwned();
    AddPageOfItems(2, c.prog_id);
    controls_.SetKnobs(c.knobs);
    controls_.Clear();
    control_.calls.clear();
    flat_view_.calls.clear();
    flat_view_.fail_at = c.failing_flat_call;
    control_request_->GetResponseBuffer()->Append("<half page>");

    const HRESULT result = GenerateAppViewPage(view_, context_, {});

    EXPECT_EQ(FAILED(result), c.fails) << std::hex << result;
    const Names names = control_.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "LeaveDocument");
    if (c.fails) {
      EXPECT_EQ(ResponseBody(), "");
    }
    EXPECT_EQ(controls_.Calls("EditValue").size(), c.edited);
  }
}

TEST_F(PageItemsTest, ASearchFieldShowsTheConditionTheQueryFilesForIt) {
  QueryTextTerms query;
  query.attribute_texts = {"other", "title"};
  query.conditions = {"= 'B'", "= 'A'"};
  ASSERT_EQ(PushPathIndex(context_, 0, 3, nullptr), S_OK);
  const struct {
    const char* what;
    bool edit;
    const char* knobs;
    const char* operation;
    std::vector<std::string> arguments;
  } cases[] = {
      {"edited", true, "", "EditQuery", {"= 'A'", "3"}},
      {"a control that cannot edit shows it",
       true,
       "refuse RIDUZI.XMLBase IEditQuery",
       "ViewQuery",
       {"= 'A'"}},
      {"shown", false, "", "ViewQuery", {"= 'A'"}},
      {"a failing control is not the form's failure",
       false,
       "fail RIDUZI.XMLBase ViewQuery 0x80004005",
       "ViewQuery",
       {"= 'A'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Item> item(NewItem());
    item->edit = c.edit;
    item->reference_path = WytGuiBase::AnsiStr("title");
    controls_.SetKnobs(c.knobs);
    controls_.Clear();

    EXPECT_EQ(item->WriteQueryField(context_, 0, query), S_OK);

    const std::vector<RecordedCall> calls = controls_.Calls(c.operation);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, c.arguments);
  }
}

}  // namespace
