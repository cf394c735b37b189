// One page of an application view written on the site by the recording
// controls in writing mode, as the page pipeline orders its writers between
// the page control's document calls: the view's branches, its open page
// with an item's value field and its default and expression branches and
// an item wrapped by its deferred default branch, the selected object's
// information and the task pane. Checked against
// golden JSON and XML (generation/testdata/branchpage.json and .xml;
// OVT_WRITE_GOLDEN=1 renews them).
#include "generation/pagesupport/documentwritercalls.h"
#include "generation/pipeline/selectedobjectinfo.h"
#include "generation/pipeline/taskpane.h"
#include "generation/pipeline/viewbranches.h"
#include "generation/testing/pagetest.h"
#include "generation/testing/recordingregistry.h"
#include "juxlib/action.h"
#include "juxlib/expression.h"
#include "juxlib/method.h"
#include "viewcache/viewpagescope.h"
#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/templatebranch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectGolden(const std::string& name, const std::string& written) {
  const std::string golden = std::string(OVT_GENERATION_TESTDATA) + "/" + name;
  if (std::getenv("OVT_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << written;
  EXPECT_EQ(written, ReadFile(golden)) << name;
}

class BranchPageTest : public PageTest {
 protected:
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PageTest::SetUp();
    // The page's containers make their controls by ProgID: the recording
    // controls, writing on the site.
    view_.document.Reset(false);
    view_.task.Reset(false);
    view_.flat_view.Reset(false);
    ASSERT_EQ(GetThreadEngineService(&context_.engine_service), S_OK);
    controls_.Clear();
    BuildView();
    ScriptObjectInformation();
  }
  void TearDown() override {
    controls_.SetKnobs("");
    JuxLib::ActionRegistry::Get().Reset();
    PageTest::TearDown();
  }

  // The view: a default branch, an ordinary one and one the page does not
  // show; the task list; one page whose only item, a writable multiple
  // object item, the tasks act on.
  void BuildView() {
    AddBranch("Save", "save", TemplateText::kDefaultFlag);
    AddBranch("Close", "close", 0);
    AddBranch("Hidden", "hidden", 0).shown = false;
    ASSERT_EQ(view_.task_values.Append(Object(Documents::kFolderObject)), S_OK);
    Page& page = AddPage();
    Item& item = *page.items.GetHead()->element;
    item.attribute_byte1 = true;
    item.input_container = true;
    item.multiple = true;
    item.changeable = true;
    item.definition = Object(Documents::kOwner);
    AddItemBranch(item, "Open", TemplateText::kDefaultFlag);
    AddItemBranch(item, "Shop", 0, "BOOLEAN(1 = 1)");
    AddItemBranch(item, "Never", 0, "BOOLEAN(1 = 2)");
    AddItemBranch(wrapped_, "Details", 0);
    AddItemBranch(wrapped_, "Edit", TemplateText::kDefaultFlag);
    wrapped_.active = true;
    wrapped_.object = Object(Documents::kLetterObject);
    open_page_ = &page;
    ASSERT_EQ(context_.breadcrumb.Append(NewBreadcrumbEntry(Object(Documents::kFolderObject))),
              S_OK);
    ASSERT_EQ(context_.breadcrumb.Append(NewBreadcrumbEntry(Object(Documents::kLetterObject))),
              S_OK);
  }

  TemplateBranch& AddBranch(const char* caption, const char* name, std::uint32_t flags) {
    auto* branch = new TemplateBranch;
    branch->text.kind = static_cast<std::int32_t>(view_.template_branches.GetCount());
    branch->text.caption = AnsiStr(caption);
    branch->text.description = AnsiStr(caption);
    branch->text.flags = flags;
    branch->name = AnsiStr(name);
    view_.template_branches.Append(branch);
    return *branch;
  }

  // A branch of `item`'s applications: with an expression, an application
  // branch that the expression shows or hides.
  static void AddItemBranch(Item& item, const char* caption, std::uint32_t flags,
                            const char* expression = nullptr) {
    auto* branch = new TemplateBranch;
    branch->text.kind = 5001;
    branch->text.flags = flags;
    branch->text.caption = AnsiStr(caption);
    branch->name = AnsiStr(caption);
    if (expression != nullptr) {
      branch->text.kind = TemplateText::kApplicationKind;
      branch->text.application = Object(Documents::kFolderObject);
      branch->text.application_expression =
          JuxLib::CJuxExpression::Parse(expression, JuxLib::kParseCompile);
    }
    item.application_branches.Append(branch);
  }

  // The kernel describes the letter and offers one option for it.
  static void ScriptObjectInformation() {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetObjectInformation, [](JuxLib::ActionContext& call) {
          JuxLib::SetParameter(call.method, 1, CJuxObject(), call.target);
          JuxLib::SetParameter(call.method, 2, CJuxObject(), Text("Letter to Anna"));
          JuxLib::SetParameter(call.method, 3, CJuxObject(), Text("letter.svg"));
          return JuxLib::SetParameter(call.method, 4, CJuxObject(),
                                      JuxLib::CJuxInteger::FromInt64(2));
        });
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetObjectActionOptions, [](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text("archive"));
        });
  }

  // The page's document, as the pipeline writes it: the view's branches in
  // the page control's scope, the open page's header, the selected
  // object's information and the task pane.
  std::string WritePage(const char* knobs) {
    controls_.SetKnobs(knobs);
    const ViewPageScope current(context_, &view_);
    EnterDocumentArguments enter;
    enter.caption = "Letters";
    EXPECT_EQ(InvokeEnterDocument(view_.document, context_, enter), S_OK);
    {
      const WriterScope<ITemplateBranch> scope = VC::EnterScope(context_, view_.document);
      EXPECT_EQ(WriteViewBranches(view_, context_, open_page_, true, false), S_OK);
      const CJuxValue page_object = open_page_->page_object;
      const CJuxValue item_object = open_page_->items.GetHead()->element->object;
      const CJuxValue blank;
      EXPECT_EQ(CallDocumentWriter(view_.document, context_,
                                   [&](IDocumentWriter& writer) {
                                     return writer.WritePageHeader(&page_object, &item_object,
                                                                   &blank, "Letter", "Letter", "",
                                                                   "", 0, 1, 0, 1, 0, 0, 0);
                                   }),
                S_OK);
      // The open page's item: its value field with its branches.
      Item& item = *open_page_->items.GetHead()->element;
      EXPECT_EQ(item.WriteValueField(context_, view_.flat_view, 0, item_object, S_OK), S_OK);
      // An item wrapped by its default branch: held back, written last and
      // ended once the value it wraps is written.
      EXPECT_EQ(wrapped_.WriteTemplateBranches(context_, wrapped_.application_branches,
                                               {.defer_default = true, .caller_text = "edit.svg"}),
                S_OK);
      EXPECT_EQ(wrapped_.WriteValue(context_, 1, wrapped_.object, false, nullptr), S_OK);
      EXPECT_EQ(wrapped_.DetachControl(&context_), S_OK);
      CJuxValue selected = item_object;
      WriteSelectedObjectInfo(view_, context_, CJuxValue(), selected);
      JuxLib::CJuxValueArray extra_tasks;
      EXPECT_EQ(extra_tasks.Append(Text("Print")), S_OK);
      EXPECT_EQ(WriteTaskPane(view_, context_, open_page_, extra_tasks, true, true), S_OK);
    }
    LeaveDocumentArguments leave;
    leave.state1 = "s1";
    EXPECT_EQ(InvokeLeaveDocument(view_.document, context_, leave), S_OK);
    return ResponseBody();
  }

  RecordingControls controls_;
  Page* open_page_ = nullptr;
  Item wrapped_{0, 0};
};

TEST_F(BranchPageTest, ThePageOfAViewWithBranchesTasksAndASelectedObjectMatchesItsGoldens) {
  ASSERT_TRUE(controls_.Loaded());
  // The controls made once, so that both documents hold the same calls.
  WritePage("");
  control_request_->GetResponseBuffer()->Reset();
  ExpectGolden("branchpage.json", WritePage("write"));
  control_request_->GetResponseBuffer()->Reset();
  ExpectGolden("branchpage.xml", WritePage("write xml"));
}

}  // namespace
