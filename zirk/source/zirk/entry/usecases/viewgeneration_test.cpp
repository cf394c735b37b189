// The page of a form view of three pages, asked for by the kernel through
// the view use case and written by the recording controls in writing mode:
// one document from EnterDocument to LeaveDocument with the pages' headers,
// the open page's items through their own controls and its dashboard
// branch, and the fixed state handed to LeaveDocument. And the view call's
// page opened with each of EnterDocument's 26 arguments taken from the
// view, the request and the call.
#include "entry/usecases/viewusecases.h"
#include "generation/testing/recordingregistry.h"
#include "h/juxrefs.h"
#include "host/hostrequest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "language/testing/jsetest.h"
#include "steps/flow/viewcalls.h"
#include "steps/testing/steptest.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using Arguments = std::vector<std::string>;

// Fixture that stores a form with three pages in the model and generates it over kOtherThing. A
// run needs a new request control, which receives the page; Body and Calls then read the recorded
// control calls back from that control's answer. The request and the method stay in members so
// that they can be inspected after the run.
class ViewGenerationTest : public StepTest {
 protected:
  static constexpr ObjectId kPageClass = JuxLib::MakeId(1, 9930);
  static constexpr ObjectId kForm = JuxLib::MakeId(1, 9931);
  // Pages 9932 to 9934.
  static constexpr ObjectId kPage = JuxLib::MakeId(1, 9932);

  static void SetUpTestSuite() { UseWritingRecordingControls(); }

  void SetUp() override {
    StepTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before the model is extended.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kPageClass, "GeneratedPage", {JuxLib::Meta::kObject}, {JuxId_itemdefinitions});
    b.Object(kForm, JuxId_ApplicationForm, "generatedform");
    for (int n = 0; n < 3; ++n) b.Object(kPage + n, kPageClass, "page" + std::to_string(n));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The second and third pages have items as well, so items written for a page that is not open
    // would show up as extra calls.
    const std::vector<std::vector<const char*>> items = {{"title", "note"}, {"title"}, {"a", "b"}};
    std::vector<CJuxValue> pages;
    for (std::size_t n = 0; n < items.size(); ++n) {
      StoreValues(kPage + n, JuxId_itemdefinitions, ItemDefinitions(items[n]));
      pages.push_back(Object(kPage + n));
    }
    // The order of this list gives the pages their index: kPage is 0, kPage + 1 is 1 and kPage + 2
    // is 2.
    StoreValues(kForm, JuxId_viewpages, List(pages));
  }

  // One item definition per name, each showing the object's template
  // branch text.
  static JuxLib::CJuxValueArray ItemDefinitions(const std::vector<const char*>& names) {
    JuxLib::CJuxValueArray definitions;
    for (const char* name : names) {
      // The path has a single element, the template branch attribute, so an item shows that
      // attribute of the object the form runs over. The tests expect the text "branch" for it.
      // Attribute values are passed as lists here even when they hold one entry.
      CJuxAggregate element = CJuxAggregate::Create(Object(JuxId_pathelements));
      element.SetAttribute(*JuxRef_pathattribute(), List({Object(JuxId_templatebranch)}));
      CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
      definition.SetAttribute(Object(JuxId_itemname), List({JuxLib::CJuxString::FromCStr(name)}));
      definition.SetAttribute(*JuxRef_pathelements(), List({element}));
      definitions.Append(definition);
    }
    return definitions;
  }

  // A page-data request on a new request control.
  void NewRequest() {
    // Host request and control are both replaced, so scripts, events or page text of an earlier
    // run cannot reach the next one. The request is attached before its flags are read, and the
    // response kind is set last so that it holds whatever the flags gave.
    HostRequestInput input;
    input.method = "GET";
    input.query = "xhr=1";
    host_ = HostRequest::Create(std::move(input));
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    request_->ReadRequestFlags(nullptr);
    request_->SetResponseKind(CZIRKControl::kXhrRequest);
  }

  // Runs the use case for kForm over kOtherThing on a page-data request,
  // with `values` and `variables` as its parameters 5 and 6.
  HRESULT GenerateForm(const CJuxValue& values, const CJuxValue& variables) {
    NewRequest();
    // The vector counts from 0 and the kernel from 1: arguments[0] is parameter 1, the request,
    // and arguments[6] is parameter 7, the view. Parameters 2, 8 and 9 stay empty.
    std::vector<CJuxValue> arguments(9);
    arguments[0] = JuxLib::CJuxInterface::FromPointer(request_->AsUnknown());
    arguments[2] = Object(kOtherThing);
    arguments[3] = List({JuxLib::CJuxInteger::FromInt64(3)});
    arguments[4] = values;
    arguments[5] = variables;
    arguments[6] = Object(kForm);
    method_ = JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, arguments);
    JuxLib::CJuxObject object;
    return OVTZIRKGenerateView(&object, &transaction_, &method_);
  }

  std::string Body() {
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    request_->GetResponse(&body, &type);
    return std::string(body.View());
  }

  // The page's control calls, each as its control, operation and arguments.
  std::vector<std::pair<std::string, Arguments>> Calls() {
    // With exceptions off, text that is not JSON parses to a discarded value, which is no object.
    // The test then fails with the body in its message and gets an empty list instead of a throw.
    const nlohmann::json page = nlohmann::json::parse(Body(), nullptr, false);
    EXPECT_TRUE(page.is_object()) << Body();
    std::vector<std::pair<std::string, Arguments>> calls;
    if (!page.is_object()) return calls;
    for (const nlohmann::json& call : page.value("rec$call", nlohmann::json::array())) {
      // Control and operation are joined by a space, as in "RIDUZI.XMLPage EnterDocument", and the
      // tests compare against that form. Missing keys fall back to empty values.
      calls.emplace_back(call.value("rec$control", "") + " " + call.value("rec$op", ""),
                         call.value("rec$arg", Arguments{}));
    }
    return calls;
  }

  RecordingControls controls_;
  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> request_;
  JuxLib::CJuxMethod method_;
};

TEST_F(ViewGenerationTest, TheKernelsViewCallWritesTheFormsPagesAsOneDocument) {
  ASSERT_TRUE(controls_.Loaded());
  // A control-id-prefixed answer: the open page closes with its dashboard
  // branch.
  JuxLib::CJuxDictionary variables = NewDictionary();
  variables.SetEntry("sys_ctrlidpfx", JuxLib::CJuxString::FromCStr("p1"));

  // state_ is parameter 5, the page's values, and the prefix travels in parameter 6, the
  // variables.
  ASSERT_EQ(GenerateForm(state_, variables), S_OK) << LastError(journal_);

  const nlohmann::json page = nlohmann::json::parse(Body(), nullptr, false);
  ASSERT_TRUE(page.is_object()) << Body();
  std::vector<std::string> operations;
  std::vector<Arguments> arguments;
  for (const nlohmann::json& call : page.value("rec$call", nlohmann::json::array())) {
    const std::string operation = call.value("rec$op", "");
    // Template look queries are dropped from both lists, which keeps them parallel and makes the
    // fixed positions used below independent of how often a look is asked for.
    if (operation == "GetTemplateLook") continue;
    operations.push_back(call.value("rec$control", "") + " " + operation);
    arguments.push_back(call.value("rec$arg", Arguments{}));
  }
  // A fatal check, because the code below indexes the arguments by position and relies on exactly
  // this order: the item values at 8 and 17, the dashboard branch at 26, the later headers at 29
  // and 31, LeaveDocument last at 33.
  ASSERT_EQ(operations, (std::vector<std::string>{
                            "RIDUZI.XMLPage EnterDocument",
                            "RIDUZI.XMLPage WritePageHeader",
                            // The page's items through the flat view, each
                            // in its grid row.
                            "RIDUZI.XMLFlatView ListEnter",
                            "RIDUZI.XMLFlatView ViewEnter",
                            "RIDUZI.XMLFlatView BeginGridRow",
                            "RIDUZI.XMLFlatView BeginGridEntry",
                            "RIDUZI.XMLFlatView WriteViewEntryData",
                            "RIDUZI.XMLFlatView BeginValue",
                            "RIDUZI.XMLBase ViewValue",
                            "RIDUZI.XMLFlatView EndValue",
                            "RIDUZI.XMLFlatView EndViewEntry",
                            "RIDUZI.XMLFlatView EndGridEntry",
                            "RIDUZI.XMLFlatView EndGridRow",
                            "RIDUZI.XMLFlatView BeginGridRow",
                            "RIDUZI.XMLFlatView BeginGridEntry",
                            "RIDUZI.XMLFlatView WriteViewEntryData",
                            "RIDUZI.XMLFlatView BeginValue",
                            "RIDUZI.XMLBase ViewValue",
                            "RIDUZI.XMLFlatView EndValue",
                            "RIDUZI.XMLFlatView EndViewEntry",
                            "RIDUZI.XMLFlatView EndGridEntry",
                            "RIDUZI.XMLFlatView EndGridRow",
                            "RIDUZI.XMLFlatView ViewLeave",
                            "RIDUZI.XMLFlatView WriteFlatInfo",
                            "RIDUZI.XMLFlatView WriteFlatInfo",
                            "RIDUZI.XMLFlatView ListLeave",
                            "RIDUZI.XMLPage WriteBranch",
                            "RIDUZI.XMLPage EndBranch",
                            "RIDUZI.XMLPage SetAltText",
                            "RIDUZI.XMLPage WritePageHeader",
                            "RIDUZI.XMLPage SetAltText",
                            "RIDUZI.XMLPage WritePageHeader",
                            "RIDUZI.XMLPage SetAltText",
                            "RIDUZI.XMLPage LeaveDocument",
                        }))
      << Body();

  const Arguments& enter = arguments[0];
  ASSERT_EQ(enter.size(), 26u);
  EXPECT_EQ(enter[0], "0") << "no portal";
  EXPECT_EQ(enter[5], "1") << "a page-data request";
  EXPECT_EQ(enter[6], "0") << "no refresh";
  // Each page's header: its object, its index among the three, and
  // whether it is the open one.
  const struct {
    // Position of the WritePageHeader call in the filtered list, not in the raw page.
    std::size_t call;
    ObjectId page;
    const char* index;
    const char* open;
  } headers[] = {{1, kPage, "0", "1"}, {29, kPage + 1, "1", "0"}, {31, kPage + 2, "2", "0"}};
  for (const auto& h : headers) {
    SCOPED_TRACE(h.index);
    const Arguments& header = arguments[h.call];
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(header[0], Object(h.page).GetAddress().GetChars());
    EXPECT_EQ(header[7], h.index);
    EXPECT_EQ(header[8], "3") << "visible pages";
    EXPECT_EQ(header[10], h.open);
    // The alternative text follows the page's content. For the open page the items and the
    // dashboard branch lie between, so it is 27 calls after the header, at 1 + 27 = 28. The closed
    // pages write no content, so it is the very next call, at 30 and 32. Its second argument
    // repeats the open flag.
    EXPECT_EQ(arguments[h.call + (h.call == 1 ? 27 : 1)].at(1), h.open) << "SetAltText";
  }
  // Only the open page's two items, each showing the object's value: a
  // single-valued attribute reads as its value, not as a list.
  EXPECT_EQ(arguments[8], Arguments{"branch"});
  EXPECT_EQ(arguments[17], Arguments{"branch"});
  const Arguments& branch = arguments[26];
  ASSERT_EQ(branch.size(), 13u);
  // Only the prefix is compared; the rest of the text is left open.
  EXPECT_TRUE(branch[1].starts_with("DASHBOARD_AE:")) << branch[1];
  // The state is fixed before LeaveDocument, which hands it to the page.
  const Arguments& leave = arguments.back();
  ASSERT_EQ(leave.size(), 11u);
  for (int n = 1; n <= 3; ++n) {
    // The page carries the state in three parts, p$state1 to p$state3, and LeaveDocument must have
    // received the same texts as its arguments 3 to 5 counted from 0: part 1 is leave[3], part 3
    // is leave[5].
    const std::string part = page.value("p$state" + std::to_string(n), "");
    EXPECT_TRUE(part.starts_with("ps1.")) << n;
    EXPECT_EQ(leave[2 + n], part) << n;
  }
}

TEST_F(ViewGenerationTest, TheKernelsParametersFiveAndSixAreThePagesValuesAndVariables) {
  ASSERT_TRUE(controls_.Loaded());
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue prefix = JuxLib::CJuxString::FromCStr("p1");
  const struct {
    const char* entry;
    // Refers to the locals yes and prefix above, which outlive the table.
    const CJuxValue& value;
    int parameter;
    const char* switch_out;  // EnterDocument's second argument
    bool dashboard_branch;   // written for a control-id-prefixed answer
    bool kept;               // the entry is still where it was put
  } cases[] = {
      {"sys_isswitchout", yes, 5, "1", false, false},
      {"sys_isswitchout", yes, 6, "0", false, true},
      {"sys_ctrlidpfx", prefix, 6, "0", true, true},
      {"sys_ctrlidpfx", prefix, 5, "0", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " in parameter " + std::to_string(c.parameter));
    // Both dictionaries are new for each case, so an entry set or added in one run cannot
    // influence the next.
    JuxLib::CJuxDictionary values = NewDictionary();
    JuxLib::CJuxDictionary variables = NewDictionary();
    // A reference to the dictionary that is passed in, so the checks after the run see what
    // generation took out or added. In the first case the switch-out flag in parameter 5 gives "1"
    // and the entry is gone afterwards; the same flag in parameter 6 gives "0" and stays.
    JuxLib::CJuxDictionary& holder = c.parameter == 5 ? values : variables;
    ASSERT_EQ(holder.SetEntryValue(c.entry, c.value), S_OK);

    ASSERT_EQ(GenerateForm(values, variables), S_OK) << LastError(journal_);

    Arguments enter;
    bool branch = false;
    for (const auto& [operation, arguments] : Calls()) {
      if (operation == "RIDUZI.XMLPage EnterDocument") enter = arguments;
      // Once a branch has been seen the flag stays set, whatever calls follow it.
      branch = branch || operation == "RIDUZI.XMLPage WriteBranch";
    }
    // If no EnterDocument was recorded, enter is still empty and the test stops here before
    // indexing it.
    ASSERT_EQ(enter.size(), 26u);
    EXPECT_EQ(enter[1], c.switch_out);
    EXPECT_EQ(branch, c.dashboard_branch);
    EXPECT_EQ(holder.TestEntry(c.entry), c.kept);
    EXPECT_TRUE(values.TestEntry("sys_swcreq")) << "the state the page carries is the values";
    EXPECT_FALSE(variables.TestEntry("sys_swcreq"));
  }
}

// Calls GenerateView directly, because the kernel use case passes an empty overlay path and this
// test needs one with two entries. Values are planted in three places, the caller's input, the
// request and the cached view, and then looked up by position in the recorded EnterDocument call.
TEST_F(ViewGenerationTest, TheViewCallOpensThePageWithEachOfTheTwentySixArguments) {
  ASSERT_TRUE(controls_.Loaded());
  NewRequest();
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(request_->AsUnknown()), S_OK);
  // The record keeps only the adapter's address, so the adapter has to live until GenerateView has
  // returned.
  const CallRecord record{S_OK, transaction_, Object(kOtherThing), &adapter, Object(kForm)};
  JuxLib::CJuxDictionary values = NewDictionary();
  values.SetEntry("sys_isswitchout", JuxLib::CJuxBoolean::FromBool(true));
  values.SetEntry("mosk_ctx", Object(kOtherThing));
  ViewCallInput input{
      .values = values,
      .variables = state_,
      .index_path = List({JuxLib::CJuxInteger::FromInt64(3)}),
      .overlay_path = List({JuxLib::CJuxInteger::FromInt64(1), JuxLib::CJuxInteger::FromInt64(2)})};
  // The request: a pending script, a queued client event, a commit and a
  // sound of its own.
  request_->ClientScript() = WytGuiBase::AnsiStr("refresh()");
  // This one event supplies three arguments: its name gives "[saved]" in 15, its value "[order]"
  // in 16 and its flag "[true]" in 17.
  ASSERT_EQ(adapter.QueueEvent(JuxLib::CJuxString::FromCStr("saved"),
                               JuxLib::CJuxString::FromCStr("order"), true, false),
            S_OK);
  // The JSON form of the queue is set by hand and is expected unchanged as argument 4.
  request_->QueuedEventsText() = WytGuiBase::AnsiStr("[{\"saved\":\"order\"}]");
  request_->MarkCommitted();
  // A sound is set on purpose although argument 23 is expected to be "0": the user's setting must
  // win over the request's own sound.
  request_->Sound() = JuxLib::CJuxInteger::FromInt64(4);
  // The view as its set-up leaves it, taken from the cache the call asks.
  ViewProcessContext lookup = MakeViewProcessContext(record, input);
  CacheAppViewGuard* view = nullptr;
  // The lookup context is made from the same record and input as the call below, so that call
  // finds this same cache entry. The guard is changed in place, and only for that reason do the
  // values set here reach the page.
  ASSERT_EQ(GetCacheAppViews()->GetAppView(lookup, record.view, "", nullptr, &view), S_OK);
  view->mode_value = JuxLib::CJuxEnum::FromInt64(3);
  view->property51 = 2;
  ASSERT_EQ(view->caption_template.Parse(WytGuiBase::AnsiStr("Orders")), S_OK);
  // With this flag off, the template text parsed just above is what argument 8 shows.
  view->caption_rendered = false;
  view->titles.Append(WytGuiBase::AnsiStr("All orders"));
  // The two branches differ in their last two flags. From these the page takes 21 as the default
  // branch in argument 11 and 22 as the cancel branch in argument 12.
  view->branch_list = {{21, CJuxValue(), WytGuiBase::AnsiStr("save"), true, true, false},
                       {22, CJuxValue(), WytGuiBase::AnsiStr("close"), true, false, true}};
  // The event names its branches by text, "save" and "close". They are looked up in branch_list,
  // so the recorded call carries 21 after "a" and 22 after "b".
  view->control_events.push_back({WytGuiBase::AnsiStr("changed"), WytGuiBase::AnsiStr("a"),
                                  WytGuiBase::AnsiStr("b"), WytGuiBase::AnsiStr("save"),
                                  WytGuiBase::AnsiStr("close")});
  view->property45 = List({JuxLib::CJuxString::FromCStr("print")});
  // Two entries show how a list becomes one text: "[mail,fax]", with a comma and no space.
  view->property46 =
      List({JuxLib::CJuxString::FromCStr("mail"), JuxLib::CJuxString::FromCStr("fax")});
  view->explanations.first_text = JuxLib::CJuxString::FromCStr("help/orders.htm");
  view->answer_value = JuxLib::CJuxEnum::FromInt64(12);
  view->second_setup_value = JuxLib::CJuxInteger::FromInt64(1);

  ASSERT_EQ(GenerateView(record, input), S_OK) << LastError(journal_);

  const nlohmann::json page = nlohmann::json::parse(Body(), nullptr, false);
  ASSERT_TRUE(page.is_object()) << Body();
  std::vector<std::string> operations;
  Arguments enter;
  Arguments event;
  for (const nlohmann::json& call : page.value("rec$call", nlohmann::json::array())) {
    const std::string operation = call.value("rec$op", "");
    if (operation == "EnterDocument") enter = call.value("rec$arg", Arguments{});
    if (operation == "WriteControlEvent") event = call.value("rec$arg", Arguments{});
  }
  const std::string context_object = Object(kOtherThing).GetAddress().GetChars();
  // Numbers count from 1, as in the description of the arguments, so the loop below reads
  // enter[row.number - 1].
  const struct {
    std::size_t number;
    std::string text;
    const char* what;
  } rows[] = {
      {1, "0", "no portal"},
      {2, "1", "the caller's switch-out flag"},
      {3, "refresh()", "the request's pending script"},
      {4, "[{\"saved\":\"order\"}]", "the queued events as JSON"},
      {5, "3", "the view's mode"},
      {6, "1", "a page-data request"},
      {7, "120000", "two minutes of refresh interval"},
      {8, "Orders", "the view's caption"},
      {9, "All orders", "the view's title, the open page having no caption"},
      {10, "", "no result text on this road"},
      {11, "21", "the first active default branch"},
      {12, "22", "the cancel branch"},
      {13, "1", "the request committed"},
      {14, context_object, "mosk_ctx"},
      {15, "[saved]", "the queued events' names"},
      {16, "[order]", "their values"},
      {17, "[true]", "their flags"},
      {18, "[print]", "property 45 as texts"},
      {19, "[mail,fax]", "property 46 as texts"},
      {20, "help/orders.htm", "the view's first explanation text"},
      {21, "2", "the overlays of the caller's overlay path"},
      {22, "12", "the view's answer mode"},
      {23, "0", "no sound while the user's sounds are off"},
      {24, "", "no read errors on this road"},
      {25, "1", "the view's second set-up value"},
      {26, "0", "no hidden views"},
  };
  // Has to be fatal: the loop indexes enter up to 25 and would read past the end of a shorter
  // list.
  ASSERT_EQ(enter.size(), std::size(rows)) << Body();
  for (const auto& row : rows) {
    EXPECT_EQ(enter[row.number - 1], row.text) << "argument " << row.number << ": " << row.what;
  }
  EXPECT_EQ(event, (Arguments{"changed", "a", "21", "b", "22"}))
      << "the control event names its branches by their ids";
}

}  // namespace
