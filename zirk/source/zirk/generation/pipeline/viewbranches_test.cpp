// The view's own branches: which of its template branches a page offers,
// in which order, and how a failure ends them.
#include "generation/pipeline/viewbranches.h"

#include "generation/testing/pagetest.h"
#include "viewtree/templatebranch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Both are form pages and differ in their kinds: this one has 2 and 30, the other only 2. Kind 30
// is the one that option 22 asks for.
constexpr JuxLib::ObjectId kNewEntryPage = JuxLib::MakeId(500, 7330);
constexpr JuxLib::ObjectId kOtherFormPage = JuxLib::MakeId(500, 7331);

class ViewBranchesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("viewbranches");
    // The attribute is added to the class before the two objects get their values for it.
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formpagekinds});
    b.Object(kNewEntryPage, JuxId_FormPage, "newentrypage");
    b.Set(kNewEntryPage, JuxId_formpagekinds, Kinds({2, 30}));
    b.Object(kOtherFormPage, JuxId_FormPage, "otherformpage");
    b.Set(kOtherFormPage, JuxId_formpagekinds, Kinds({2}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static JuxLib::CJuxValue Kinds(std::initializer_list<std::int64_t> kinds) {
    JuxLib::CJuxValueArray list;
    // EXPECT is used because the function returns a value, which the ASSERT macros do not allow.
    for (std::int64_t kind : kinds) EXPECT_EQ(list.Append(JuxLib::CJuxEnum::FromInt64(kind)), S_OK);
    return list;
  }

  // Appends a branch whose kind is the number of branches already there: Save, Hidden and Close
  // get 0, 1 and 2. The list holds the pointer itself, so an option set through the returned
  // reference takes effect on the view's branch.
  TemplateBranch& AddBranch(const char* caption, const char* name = "") {
    auto* branch = new TemplateBranch;
    branch->text.kind = static_cast<std::int32_t>(view_.template_branches.GetCount());
    branch->text.caption = WytGuiBase::AnsiStr(caption);
    branch->name = WytGuiBase::AnsiStr(name);
    view_.template_branches.Append(branch);
    return *branch;
  }

  // The captions of the branches written inside the page control's scope.
  HRESULT Write(Page* open_page, Names& captions) {
    control_.calls.clear();
    HRESULT result = S_OK;
    {
      // Branches are written into the current control scope, so the page control's scope is
      // entered first and left again before the calls are read.
      const WriterScope<ITemplateBranch> scope = VC::EnterScope(context_, view_.document);
      result = WriteViewBranches(view_, context_, open_page, true, false);
    }
    captions.clear();
    // Argument 5 is the caption. A call is recorded even when the control is told to fail it,
    // which the failure test relies on.
    for (const auto& call : control_.CallsOf("WriteBranch")) captions.push_back(call.arguments[5]);
    return result;
  }
};

TEST_F(ViewBranchesTest, ShownBranchesAreWrittenInOrderEachEndedAtOnce) {
  AddBranch("Save", "save");
  AddBranch("Hidden").shown = false;
  AddBranch("Close", "close");
  Names captions;
  ASSERT_EQ(Write(nullptr, captions), S_OK);
  // Each end comes before the next branch starts. The hidden branch leaves no trace, and since its
  // position still counts, Close would carry the id 2.
  EXPECT_EQ(control_.Names(), (Names{"WriteBranch", "EndBranch", "WriteBranch", "EndBranch"}));
  EXPECT_EQ(captions, (Names{"Save", "Close"}));
  const auto save = control_.CallsOf("WriteBranch")[0].arguments;
  EXPECT_EQ(save[2], "0") << "the branch id is its position";
  EXPECT_EQ(save[12], "save") << "its name is the link text";
  EXPECT_EQ(view_.open_branch, nullptr);
}

TEST_F(ViewBranchesTest, AZoomRowAndOption22DecideWhichBranchesAreOffered) {
  // Only whether the pointer is set matters to the choice of branches, not the row's content.
  const std::int32_t zoom_row[] = {0};
  struct Case {
    const char* what;
    bool zoomed;
    JuxLib::ObjectId page_object;  // 0: no open page
    // The two pages that are refused for their kind or class are marked as well, so that the
    // missing mark cannot be the reason for the refusal.
    bool marked;                   // an item of the page is marked by its preparation
    Names captions;
  } const cases[] = {
      {"no zoom, no open page", false, 0, false, {"Plain", "Kept"}},
      {"a zoom row keeps only option 6", true, 0, false, {"Kept"}},
      {"option 22 on a marked new-entry page",
       false,
       kNewEntryPage,
       true,
       {"Plain", "Kept", "New"}},
      {"also on a zoom row", true, kNewEntryPage, true, {"Kept", "New"}},
      {"not when no item is marked", false, kNewEntryPage, false, {"Plain", "Kept"}},
      {"not on a form page of another kind", false, kOtherFormPage, true, {"Plain", "Kept"}},
      {"not on a page that is no form page", false, Documents::kFolder, true, {"Plain", "Kept"}},
  };
  // The branches are added once and serve all cases; what changes is the page, the mark and the
  // zoom row. Plain has neither option, so it is the one a zoom row drops.
  AddBranch("Plain");
  AddBranch("Kept").option6 = true;
  AddBranch("New").option22 = true;
  for (const Case& c : cases) {
    // The page of the case before is removed, so its object and its mark do not carry over.
    view_.pages.DeleteOwned();
    Page* open_page = nullptr;
    if (c.page_object != 0) {
      open_page = &AddPage();
      open_page->page_object = Object(c.page_object);
      open_page->conditional = true;
      // The mark goes on the page's first item, which is enough for the check of required items to
      // answer 0.
      open_page->items.GetHead()->element->required_checks[2] = c.marked;
    }
    context_.zoom_row = c.zoomed ? zoom_row : nullptr;
    Names captions;
    EXPECT_EQ(Write(open_page, captions), S_OK) << c.what;
    EXPECT_EQ(captions, c.captions) << c.what;
  }
}

TEST_F(ViewBranchesTest, AFailedBranchEndsTheBranchesWithItsFailure) {
  AddBranch("Save");
  AddBranch("Close");
  // When the end fails, Save has been written and Close must not follow. When the write fails,
  // Save is still recorded as tried. The second pass also expects that the failed end left no
  // branch open, since its WriteBranch has to reach the control again.
  for (const char* failing : {"EndBranch", "WriteBranch"}) {
    control_.failures = {{failing, E_ACCESSDENIED}};
    Names captions;
    EXPECT_EQ(Write(nullptr, captions), E_ACCESSDENIED) << failing;
    EXPECT_EQ(captions, Names{"Save"}) << failing;
  }
}

}  // namespace
