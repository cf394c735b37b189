#include "generation/pipeline/appviewpage.h"
#include "generation/testing/pagetest.h"
#include "h/juxrefs.h"
#include "host/statusrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;
using Texts = std::vector<std::string>;

class PageStepsTest : public PageTest {
 protected:
  HRESULT Generate() { return GenerateAppViewPage(view_, context_, {}); }

  // Makes the object action `action` answer `answer` in its first argument.
  static void Answer(JuxLib::ObjectId action, bool answer) {
    JuxLib::ActionRegistry::Get().Script(action, [answer](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(answer));
    });
  }

  // The ids of the branches written, in order.
  Texts BranchIds() const {
    Texts ids;
    for (const auto& call : control_.CallsOf("WriteBranch")) ids.push_back(call.arguments[2]);
    return ids;
  }

  Texts CallNames(const char* name) const {
    Texts names;
    for (const auto& call : control_.CallsOf(name)) names.push_back(call.arguments[0]);
    return names;
  }

  void StartOver() {
    control_.calls.clear();
    context_.current_value = CJuxValue();
  }
};

// An active branch the page offers.
ViewBranch OfferedBranch(std::int32_t id, const char* name) {
  ViewBranch branch;
  branch.id = id;
  branch.name = AnsiStr(name);
  branch.second_state = true;
  return branch;
}

TEST_F(PageStepsTest, AnActionObjectMarksTheRequest) {
  AddPage();
  const struct {
    const char* what;
    bool answer;
    bool object;
    bool marked;
  } cases[] = {{"the object is an action object", true, true, true},
               {"it is not", false, true, false},
               {"no context object: nothing is asked", true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Request("xhr=1");
    Answer(JuxId_IsActionObject, c.answer);
    context_.object = c.object ? CJuxValue(Object(Documents::kLetterObject)) : CJuxValue();
    ASSERT_EQ(Generate(), S_OK);
    EXPECT_EQ(control_request_->IsActionObject(), c.marked);
    const std::string shown =
        c.object ? Object(Documents::kLetterObject).GetAddress().GetChars() : "";
    RequestStatusRecord* record = nullptr;
    ASSERT_EQ(host_->GetStatusRecord(&record), S_OK);
    EXPECT_EQ(ReadRequestStatus(*record).destination_object, shown)
        << "the request's history leads to the page's object";
  }
}

TEST_F(PageStepsTest, HiddenModeNeedsEveryCondition) {
  const struct {
    const char* what;
    bool option;
    bool tracking_overridden;
    bool navigation;
    std::int64_t dispatcher_option;
    int pages;
    std::int64_t current;  // 0: left unset
  } cases[] = {
      {"every condition holds", true, false, false, 15, 2, 7},
      {"the object keeps the trail", true, true, false, 15, 2, 8},
      {"the page was navigated to", true, false, true, 15, 2, 8},
      {"the dispatcher does not check", true, false, false, 3, 2, 8},
      {"one visible page", true, false, false, 15, 1, 8},
      {"the view hides nothing", false, false, false, 15, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    view_.pages.DeleteOwned();
    for (int i = 0; i < c.pages; ++i) AddPage();
    view_.settings.base4 = c.option;
    context_.navigation = c.navigation;
    context_.read_errors_a = JuxLib::CJuxValueArray();
    context_.dispatcher_options = JuxLib::CJuxValueArray();
    context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(c.dispatcher_option));
    JuxLib::ActionRegistry::Get().Reset();
    if (c.tracking_overridden) Answer(JuxId_GetTrackingOverride, true);

    ASSERT_EQ(Generate(), S_OK);

    EXPECT_EQ(JuxLib::HasValue(context_.current_value) ? context_.current_value.ToInteger() : 0,
              c.current);
    ASSERT_EQ(control_.CallsOf("WritePageHeader").size(), static_cast<std::size_t>(c.pages));
    if (c.pages == 2) {
      EXPECT_EQ(Arguments("WritePageHeader", 1)[10], c.current == 7 ? "1" : "0")
          << "hidden mode opens every tab";
    }
    EXPECT_EQ(Arguments("EnterDocument")[25], "0") << "no page was hidden";
  }
}

TEST_F(PageStepsTest, APageThatCannotBeShownBecomesAnErrorDisplay) {
  AddPage();
  view_.caption_template.Parse(AnsiStr("Orders"));
  view_.options = 0x80;
  view_.context_lookup = true;
  view_.branch_list = {OfferedBranch(11, "save"), OfferedBranch(12, "close")};
  view_.branch_list[0].is_default = true;
  view_.branch_list[1].cancel = true;
  SetVariable("mosk_attrdef", Text("attribute"));
  SetVariable("sys_object", Object(Documents::kLetterObject));
  SetVariable("mosk_view", Object(Documents::kFolder));
  JuxLib::ActionRegistry::Get().Script(JuxId_GetParentTypes,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });

  ASSERT_EQ(Generate(), S_OK) << "the caption's rendering replaces the failure";

  const auto enter = Arguments("EnterDocument");
  ASSERT_EQ(enter.size(), 26u);
  EXPECT_EQ(enter[4], "5") << "view mode of an error display";
  EXPECT_EQ(enter[7], JuxStringRef_StrPageNotShown()->GetChars());
  EXPECT_FALSE(enter[8].empty()) << "the failure's text is the title";
  EXPECT_EQ(enter[21], "10") << "answer mode";
  EXPECT_FALSE(view_.branch_list[0].second_state) << "withdrawn";
  EXPECT_TRUE(view_.branch_list[1].second_state) << "a cancel branch stays";
}

// An explanation aggregate with the text `text`, marked as a hint or not.
JuxLib::CJuxAggregate Explanation(const char* text, bool hint) {
  JuxLib::CJuxAggregate aggregate = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_Explanation());
  AggregateSet_explanationtext(aggregate, JuxLib::CJuxString::FromCStr(text));
  AggregateSet_explanationtitle(aggregate, JuxLib::CJuxString::FromCStr("title"));
  JuxLib::CJuxValueArray kinds;
  kinds.Append(JuxLib::CJuxEnum::FromInt64(hint ? 1 : 4));
  AggregateSet_explanationkinds(aggregate, kinds);
  return aggregate;
}

TEST_F(PageStepsTest, HelpAndBranchHelpNeedTheHelpByte) {
  AddPage();
  view_.explanations.aggregates.Append(Explanation("hint", true));
  view_.explanations.aggregates.Append(Explanation("warning", false));
  ViewBranch offered = OfferedBranch(11, "save");
  offered.caption = AnsiStr("Save");
  offered.description = AnsiStr("Keeps it");
  offered.explanations.Append(Explanation("why", false));
  ViewBranch withdrawn = offered;
  withdrawn.second_state = false;
  view_.branch_list = {offered, withdrawn};
  const struct {
    bool help;
    Texts help_texts;
    std::size_t branch_help;
  } cases[] = {{false, {"hint"}, 0}, {true, {"hint", "warning"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.help);
    StartOver();
    control_request_->SetHelp(c.help);
    ASSERT_EQ(Generate(), S_OK);
    EXPECT_EQ(CallNames("WriteHelpInformation"), c.help_texts);
    EXPECT_EQ(Arguments("WriteHelpInformation")[1], "title");
    ASSERT_EQ(control_.CallsOf("WriteDocInformation").size(), c.branch_help);
    if (c.branch_help != 0) {
      EXPECT_EQ(Arguments("WriteDocInformation"), (Texts{"Save", "Keeps it", "why"}));
    }
  }
}

TEST_F(PageStepsTest, AZoomRowWritesItsBranchesAroundTheViewsInOrder) {
  AddPage();
  const std::int32_t row = 0;
  context_.zoom_row = &row;
  const struct {
    const char* what;
    std::int64_t rows;
    std::int64_t shown;
    bool target;
    bool list_open;
    Texts ids;
  } cases[] = {
      {"a middle row", 3, 1, false, false, {"5017", "5016", "5007", "5005"}},
      {"the first row", 3, 0, false, false, {"5016", "5007", "5005"}},
      {"the last row", 3, 2, false, false, {"5017", "5007", "5005"}},
      {"a single row of an open zoom list", 1, 0, false, true, {"5023", "5022"}},
      {"a target alone keeps the kinds", 1, 0, true, false, {"5007", "5005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    SetVariable("sys_zoomstack", JuxLib::CJuxValueArray::FromString(Text("z")));
    SetVariable("sys_zoomrowcount_z", JuxLib::CJuxInteger::FromInt64(c.rows));
    SetVariable("sys_zoomrowindex_z", JuxLib::CJuxInteger::FromInt64(c.shown));
    SetVariable("sys_zoomlist_z",
                c.list_open ? CJuxValue(Object(Documents::kFolderObject)) : CJuxValue());
    context_.zoom_target = c.target ? CJuxValue(Object(Documents::kLetterObject)) : CJuxValue();

    ASSERT_EQ(Generate(), S_OK);

    EXPECT_EQ(BranchIds(), c.ids);
    EXPECT_EQ(control_.CallsOf("EndBranch").size(), c.ids.size()) << "each branch is ended";
    const auto enter = Arguments("EnterDocument");
    EXPECT_EQ(enter[10], c.ids.back()) << "the confirm branch is the default";
    EXPECT_EQ(enter[11], c.ids[c.ids.size() - 2]) << "the cancel branch cancels";
  }
}

TEST_F(PageStepsTest, ThePageTitleFallsBackToTheViewsTitles) {
  const struct {
    const char* what;
    const char* page_caption;
    const char* view_title;
    bool zoomed;
    const char* title;
  } cases[] = {
      {"the open page's caption", "Letters", "Inbox", false, "Letters"},
      {"the view's title", "", "Inbox", false, "Inbox"},
      {"none for a zoom row", "", "Inbox", true, ""},
      {"nothing to show", "", "", false, ""},
  };
  const std::int32_t row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    view_.pages.DeleteOwned();
    AddPage().caption.Parse(AnsiStr(c.page_caption));
    view_.titles.Clear();
    if (*c.view_title != '\0') view_.titles.Append(AnsiStr(c.view_title));
    context_.zoom_row = c.zoomed ? &row : nullptr;
    ASSERT_EQ(Generate(), S_OK);
    EXPECT_EQ(Arguments("EnterDocument")[8], c.title);
  }
}

}  // namespace
