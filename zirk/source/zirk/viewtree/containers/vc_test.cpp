/*
 * Runs the control containers against fake controls to check how they make, bind and keep a
 * control, find its template file, own child containers and get prepared as a page tree. The
 * containers get their control from an overridden hook that counts its calls, so a test can tell a
 * kept control from one made anew. The fixture gives each test a temporary resource directory and
 * reads error texts back from the telemetry journal. One context serves a whole test, so scopes
 * have to restore its current writer and template, and tests clear the pointers to locals they put
 * into it.
 */
#include "viewtree/vc.h"

#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/controlsite.h"
#include "state/servicecache.h"
#include "state/threadengineservice.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/fakecontrol.h"
#include "viewtree/testing/recordinglistwriter.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

// A container whose custom control is `fake` (none: the answer alone),
// counting how often it is asked.
template <class Base>
class Handing : public Base {
 public:
  using Base::Base;

  // Counts the call before looking at `answer`, so that failed attempts show in `asked` too. With
  // `fake` null it succeeds and leaves the control empty, which is how a test gets a success
  // without a control.
  HRESULT GetCustomControl(ViewProcessContext&, std::int64_t) override {
    ++asked;
    if (FAILED(answer)) return answer;
    this->control = ComPtr<IControl>(fake);
    return S_OK;
  }

  FakeControl* fake = nullptr;
  HRESULT answer = S_OK;
  int asked = 0;
};

using HandingList = Handing<VCSingle<IListViewWriter>>;
using HandingPage = Handing<VCSingle<IDocumentWriter>>;
using HandingWriter = Handing<VCControlWriter>;
using HandingVC = Handing<VC>;

class VCTest : public ViewTreeTest {
 protected:
  // Builds the directory before any container asks for a template: the holder points at the
  // temporary root, and the dispatcher's files go into its subdirectory `y`.
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    std::string pattern = (std::filesystem::temp_directory_path() / "vctest-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of
    // `pattern`, which afterwards holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    resources_ = pattern;
    GetTmpDirectoryHolder().Set(resources_.string());
    // Without a request the default dispatcher's directory.
    std::filesystem::create_directories(resources_ / "y");
  }
  void TearDown() override {
    // The holder is not part of the fixture, so its path is emptied before the directory it names
    // is removed.
    GetTmpDirectoryHolder().Set("");
    std::filesystem::remove_all(resources_);
  }

  // A file below the dispatcher's directory.
  void AddFile(const std::string& relative) {
    const std::filesystem::path path = resources_ / "y" / relative;
    // An ofstream creates no directories, so the parents come first: "HiddenControl/page.htm" ends
    // up as `y/HiddenControl/page.htm` below the temporary root.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<html/>";
  }

  // The control's look: `component` and the base name `base`.
  static void SetLook(FakeControl& control, JuxLib::ObjectId component, const char* base) {
    control.look_component = Object(component);
    control.look_base_name = Text(base);
  }

  // Returns the second parameter of the newest engine event, or an empty text when there is none,
  // so that a prefix check fails instead of reading past the end. The journal spans a whole test:
  // in a table of cases, a case that reports nothing would show the message of the case before it.
  std::string LastEngineError() const {
    const std::vector<nlohmann::json> events = journal_.Lines("APMEventParam");
    if (events.empty()) return {};
    return events.back()["params"][1].get<std::string>();
  }

  std::filesystem::path resources_;
  FakeControl control_;
  TelemetryJournal journal_;
};

// Each case enters the scope twice and expects one creation, then removes the cause of the failure
// and expects a reset to allow a second one.
TEST_F(VCTest, ACreatedControlIsMadeOnceAndAFailedOneKeepsFailingUntilReset) {
  struct Case {
    const char* what;
    HRESULT answer;
    bool with_writer;
    HRESULT state;
  };
  const Case cases[] = {
      {"created", S_OK, true, S_OK},
      {"the control cannot be made", E_ACCESSDENIED, true, E_ACCESSDENIED},
      {"no IListViewWriter", S_OK, false, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    FakeControl control;
    // Without a template no file has to exist, so the outcome depends on `answer` and the writer
    // alone.
    control.look_result = S_FALSE;
    RecordingListWriter list;
    if (c.with_writer) control.tear_offs.emplace_back(IListViewWriter::kIid, &list);
    HandingList container(kListViewWriterProgId);
    container.fake = &control;
    container.answer = c.answer;
    // The second entry has to be answered from the kept state: `asked` stays 1 even where the
    // first entry failed.
    for (int entry = 0; entry < 2; ++entry) {
      const WriterScope<IListViewWriter> scope = VC::EnterWriterScope(context_, container);
      EXPECT_EQ(scope.Result(), c.state) << c.what;
      EXPECT_EQ(scope.Entered(), SUCCEEDED(c.state)) << c.what;
    }
    EXPECT_EQ(container.asked, 1) << c.what;
    EXPECT_EQ(container.state, c.state) << c.what;
    EXPECT_EQ(container.control_id.View(), kListViewWriterProgId) << c.what;
    container.answer = S_OK;
    // Replaces the whole list, so the writer is there exactly once, also in the case that began
    // without one. The container notices neither repair until it is reset.
    control.tear_offs.assign(1, {IListViewWriter::kIid, &list});
    container.Reset(false);
    EXPECT_EQ(container.EnsureCreated(context_, 1), S_OK) << c.what;
    EXPECT_EQ(container.asked, 2) << c.what << ": made anew after the reset";
  }
}

TEST_F(VCTest, AControlSeenSitedIsSitedAgainOnlyAfterASiteWasCleared) {
  FakeControl own_service;
  IUnknown* service = nullptr;
  // When the thread has no engine service, the fake stands in for it through the service cache, so
  // that there is a known pointer to compare the control's site with.
  const bool keeps_own = FAILED(GetThreadEngineService(&service));
  if (keeps_own) {
    service = static_cast<IControl*>(&own_service);
    GetServiceCache()->Keep(service);
  }
  control_.look_result = S_FALSE;
  control_.keeps_site = true;
  HandingVC container;
  container.fake = &control_;
  // Made without a site, sited at its first use after that.
  for (int use = 0; use < 4; ++use) ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK);
  EXPECT_EQ(control_.site, service);
  EXPECT_EQ(control_.site_sets, 1);

  // As a context's end does.
  ClearControlSite(static_cast<IControl*>(&control_));
  EXPECT_EQ(control_.site, nullptr);
  // The container has to notice that the site is gone although its control is unchanged; a mere
  // "already sited" mark of its own would leave the site null here.
  ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK);
  EXPECT_EQ(control_.site, service);
  // `own_service` is a local, so the cache has to let go of it before the test returns.
  if (keeps_own) GetServiceCache()->Keep(nullptr);
}

TEST_F(VCTest, AControlWithoutATemplateLookIsCreatedOnce) {
  // The look answers S_FALSE without a component: the control has no
  // template, and its container counts as created.
  control_.look_result = S_FALSE;
  HandingVC container;
  container.fake = &control_;
  EXPECT_EQ(container.EnsureCreated(context_, 1), S_OK);
  EXPECT_EQ(container.EnsureCreated(context_, 1), S_OK);
  EXPECT_EQ(container.asked, 1);
  EXPECT_FALSE(container.template_itf);
  // The branch interface is held even without a template, and a scope publishes it in the context.
  EXPECT_TRUE(container.template_branch);
}

// `multiple` becomes 1 only when the attribute holds several values and the control has no layout
// of its own; either condition alone gives 0.
TEST_F(VCTest, CreationTakesTheCommonInterfacesAndTheMultipleFlag) {
  struct Case {
    const char* what;
    JuxLib::ObjectId attribute;
    bool layout;
    std::uint32_t multiple;
  };
  const Case cases[] = {
      {"multiple attribute without a layout", Documents::kPages, false, 1},
      {"multiple attribute with a layout", Documents::kPages, true, 0},
      {"single attribute", Documents::kTitle, false, 0},
  };
  for (const Case& c : cases) {
    FakeControl control;
    control.look_result = S_FALSE;
    // `Take` makes the fake refuse an interface from then on, so this control has no data layout
    // in any of the cases.
    control.Take(IDataLayout::kIid);
    if (!c.layout) control.Take(ILayout::kIid);
    HandingVC container;
    container.fake = &control;
    container.attribute = Object(c.attribute);
    // A stale value, set so that the 0 expected below proves that creation clears the word when
    // there is no data layout.
    container.data_layout_word = 5;
    ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK) << c.what;
    EXPECT_EQ(container.multiple, c.multiple) << c.what;
    EXPECT_EQ(container.data_layout_word, 0u) << c.what;
    EXPECT_TRUE(container.page_element) << c.what;
    EXPECT_TRUE(container.do_default) << c.what;
    EXPECT_EQ(static_cast<bool>(container.layout), c.layout) << c.what;
    EXPECT_FALSE(container.data_layout) << c.what;
  }
}

// Checks that a success without a control still ends as a failed creation, which the container
// keeps in `state` and the scope passes on.
TEST_F(VCTest, AControlThatCannotBeMadeIsReportedWithItsId) {
  // The custom control answers success without a control.
  HandingPage page(kDocumentWriterProgId);
  const WriterScope<IDocumentWriter> scope = VC::EnterWriterScope(context_, page);
  EXPECT_TRUE(FAILED(scope.Result()));
  EXPECT_FALSE(scope.Entered());
  EXPECT_EQ(context_.current_writer, nullptr);
  EXPECT_EQ(page.state, scope.Result());
  // Only the start is compared, because the text after the colon depends on the failure.
  EXPECT_TRUE(LastEngineError().starts_with("cannot create control: id \"RIDUZI.XMLPage\": "))
      << LastEngineError();
}

// Separates the interfaces a container cannot do without from the optional ones: a missing view
// group or edit query leaves the creation a success, and the lack shows only in a scope that needs
// it.
TEST_F(VCTest, BindingTakesWhatEachContainerNeeds) {
  FakeControl control;
  control.look_result = S_FALSE;
  control.Take(IViewGroup::kIid);
  control.Take(IEditQuery::kIid);
  HandingWriter writer;
  writer.fake = &control;
  ASSERT_EQ(writer.EnsureCreated(context_, 1), S_OK);
  EXPECT_EQ(writer.control_ref.Get(), writer.control.Get());
  EXPECT_TRUE(writer.view_value);
  EXPECT_TRUE(writer.edit_value);
  EXPECT_TRUE(writer.view_query);
  EXPECT_TRUE(writer.compare_values);
  EXPECT_TRUE(writer.control_request);
  EXPECT_FALSE(writer.view_group);
  EXPECT_FALSE(writer.edit_query);
  EXPECT_EQ(VC::EnterEditQueryScope(context_, writer).Result(), E_NOINTERFACE)
      << "for that scope only";
  EXPECT_EQ(writer.state, S_OK);
  // The count is taken after the first binding, so a second one that took another reference
  // without releasing the old would show as a difference.
  const ULONG refs = control.refs;
  EXPECT_EQ(writer.Bind(context_), S_OK);
  EXPECT_EQ(control.refs, refs) << "a re-bind with the same control changes nothing";

  FakeControl plain;
  plain.look_result = S_FALSE;
  plain.Take(IControlRequest::kIid);
  // The entry goes in with a null writer and gets the real one below, once `list` exists and
  // before the container binds.
  plain.tear_offs.emplace_back(IListViewWriter::kIid, nullptr);
  RecordingListWriter list;
  plain.tear_offs.back().second = &list;
  HandingList single(kListViewWriterProgId);
  single.fake = &plain;
  ASSERT_EQ(single.EnsureCreated(context_, 1), S_OK);
  // The writer comes from the tear-off list, so it is a different object from the control.
  EXPECT_EQ(single.writer.Get(), &list);
  EXPECT_FALSE(single.control_request) << "the request handler is optional";
}

// Enters a scope inside another and checks the writer, the template and the template branch at
// each level, going in and coming out.
TEST_F(VCTest, NestedScopesRestoreWhatTheOuterOneSet) {
  FakeControl outer_control;
  outer_control.look_result = S_FALSE;
  RecordingListWriter list;
  outer_control.tear_offs.emplace_back(IListViewWriter::kIid, &list);
  HandingList outer(kListViewWriterProgId);
  outer.fake = &outer_control;
  FakeControl inner_control;
  SetLook(inner_control, JuxId_HiddenControl, "Page.htm");
  // The look says "Page.htm" while the file is "page.htm": the name is lowercased before the file
  // is looked for, so the file has to be in lower case.
  AddFile("HiddenControl/page.htm");
  HandingWriter inner;
  inner.fake = &inner_control;

  // The branch may already be set before any scope, so the end of the test compares with this
  // value and not with null.
  ITemplateBranch* const before = context_.current_template_branch;
  {
    const WriterScope<IListViewWriter> first = VC::EnterWriterScope(context_, outer);
    ASSERT_TRUE(first.Entered());
    EXPECT_EQ(context_.current_writer, static_cast<IUnknown*>(&list));
    // The outer control has no template, so the inner scope has to bring a template in and take it
    // out again.
    EXPECT_EQ(context_.current_template, nullptr);
    EXPECT_EQ(context_.current_template_branch, static_cast<ITemplateBranch*>(&outer_control));
    {
      const WriterScope<IEditValue> second = VC::EnterEditValueScope(context_, inner);
      ASSERT_TRUE(second.Entered()) << LastEngineError();
      EXPECT_EQ(context_.current_writer, static_cast<IEditValue*>(&inner_control));
      EXPECT_EQ(context_.current_template, static_cast<ITemplate*>(&inner_control));
      // Creation has already bound the edit query, so it has to go from both places, the fake and
      // the container, for the next scope to be refused.
      inner_control.Take(IEditQuery::kIid);
      inner.edit_query.Reset();
      const WriterScope<IEditQuery> refused = VC::EnterEditQueryScope(context_, inner);
      EXPECT_EQ(refused.Result(), E_NOINTERFACE);
      EXPECT_EQ(context_.current_writer, static_cast<IEditValue*>(&inner_control))
          << "a scope not entered changes nothing";
    }
    // Both inner scopes have ended here; the refused one must not have restored anything it never
    // set.
    EXPECT_EQ(context_.current_writer, static_cast<IUnknown*>(&list));
    EXPECT_EQ(context_.current_template, nullptr);
    EXPECT_EQ(context_.current_template_branch, static_cast<ITemplateBranch*>(&outer_control));
  }
  EXPECT_EQ(context_.current_writer, nullptr);
  EXPECT_EQ(context_.current_template_branch, before);
}

// Tells three sources of failure apart: the writer call itself, the creation of the control, and a
// control without the writer interface.
TEST_F(VCTest, WriterCallsAnswerTheCallOrTheScopesFailure) {
  FakeControl control;
  control.look_result = S_FALSE;
  RecordingListWriter list;
  // The first call already fails. The single entry in `calls` then shows that the failure is
  // returned without a second try.
  list.fail_at = 0;
  list.failure = E_UNEXPECTED;
  control.tear_offs.emplace_back(IListViewWriter::kIid, &list);
  HandingList working(kListViewWriterProgId);
  working.fake = &control;
  EXPECT_EQ(BeginListBody(context_, working), E_UNEXPECTED);
  EXPECT_EQ(list.calls, std::vector<std::string>{"unexpected"}) << "called once";

  // No fake is needed here, since the failing answer is returned before a control would be handed
  // out.
  HandingList failing(kListViewWriterProgId);
  failing.answer = E_ACCESSDENIED;
  EXPECT_EQ(EndListBody(context_, failing), E_ACCESSDENIED);
  FakeControl without;
  without.look_result = S_FALSE;
  HandingList lacking(kListViewWriterProgId);
  lacking.fake = &without;
  EXPECT_EQ(EndListBody(context_, lacking), E_NOINTERFACE);
  EXPECT_EQ(context_.current_writer, nullptr);
}

// Editing is tried first, then showing; a control that can do neither is passed over with success,
// while a failed creation is returned as it is.
TEST_F(VCTest, EditValueFallsBackToShowingTheValue) {
  struct Case {
    const char* what;
    std::vector<IID> missing;
    HRESULT answer;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"edited", {}, S_OK, {"control look", "control edit value title"}},
      {"shown read-only", {IEditValue::kIid}, S_OK, {"control look", "control view value"}},
      {"neither", {IEditValue::kIid, IViewValue::kIid}, S_OK, {"control look"}},
      {"the control cannot be made", {}, E_ACCESSDENIED, {}},
  };
  const CJuxValue value = Text("Dear Anna");
  for (const Case& c : cases) {
    FakeControl control;
    control.look_result = S_FALSE;
    // S_FALSE marks a result that came from the control, which S_OK could not do, as that is also
    // the answer when no value call is made.
    control.value_result = S_FALSE;
    control.missing = c.missing;
    HandingWriter writer;
    writer.fake = &control;
    writer.answer = c.answer;
    // Two recorded calls mean that a value call followed the look, so its S_FALSE is expected; the
    // look alone gives S_OK. For "neither" the list has one entry, hence S_OK.
    const HRESULT expected = FAILED(c.answer) ? c.answer : c.calls.size() < 2 ? S_OK : S_FALSE;
    EXPECT_EQ(EditValue(context_, writer, &value, "title"), expected) << c.what;
    EXPECT_EQ(control.calls, c.calls) << c.what;
    EXPECT_EQ(context_.current_writer, nullptr) << c.what;
  }
}

// A child container owns the definition it is made for: a reset keeps it,
// a copy has none, and each is freed once with its container.
TEST_F(VCTest, AChildContainerOwnsItsDefinitionThroughResetsAndCopies) {
  VC parent;
  FakeControl made;
  made.look_result = S_FALSE;
  ASSERT_EQ(parent.CreateChildContainer(context_, &made, Object(Documents::kTitle), CJuxValue(),
                                        "RIDUZI.XMLText", "text", Text("parameters")),
            S_OK);
  VC& child = *parent.children.GetHead()->element;
  const ControlDefinition* definition = child.definition;
  ASSERT_NE(definition, nullptr);
  // `definition` is the pointer in use and `own_definition` the owner; for a child made this way
  // both name the same object.
  EXPECT_EQ(definition, child.own_definition.get());
  EXPECT_EQ(definition->control_name.View(), "text");
  EXPECT_TRUE(HasIntegerOption(*definition, ControlDefinition::kValueControl));
  EXPECT_TRUE(HasIntegerOption(*definition, ControlDefinition::kSearchControl));

  child.Reset(false);
  EXPECT_EQ(child.definition, definition) << "a reset keeps what it is made for";
  EXPECT_TRUE(child.has_definition);

  VC copy(parent);
  ASSERT_EQ(copy.children.GetCount(), 1u);
  const VC& copied = *copy.children.GetHead()->element;
  // A copied pointer would refer to the definition that the source child owns and frees, so the
  // copy starts without one.
  EXPECT_EQ(copied.definition, nullptr);
  EXPECT_EQ(copied.own_definition, nullptr);
  // Copied over, the child drops its own definition; the parent's copy
  // keeps the children it had before (the copy's) and the source's.
  child = copied;
  EXPECT_EQ(child.own_definition, nullptr);
  copy = parent;
  EXPECT_EQ(copy.children.GetCount(), 2u);
}

// A child is appended to its parent even when its creation fails, so the failure can be read from
// the child's `state` later.
TEST_F(VCTest, AChildContainerIsKeptWhateverItsCreationGives) {
  VC parent;
  FakeControl made;
  made.look_result = S_FALSE;
  FakeControl failing;
  failing.look_result = E_ACCESSDENIED;
  const CJuxValue parameters = Text("parameters");
  EXPECT_EQ(parent.CreateChildContainer(context_, &made, Object(Documents::kTitle), CJuxValue(),
                                        "RIDUZI.XMLText", "text", parameters),
            S_OK);
  EXPECT_EQ(parent.CreateChildContainer(context_, &failing, Object(Documents::kTitle), CJuxValue(),
                                        "RIDUZI.XMLText", "text", parameters),
            E_ACCESSDENIED);
  ASSERT_EQ(parent.children.GetCount(), 2u);
  VC& child = *parent.children.GetHead()->element;
  EXPECT_EQ(child.control.Get(), static_cast<IControl*>(&made));
  EXPECT_EQ(child.state, S_OK);
  // Children stand in the order of the calls, the failed one second.
  EXPECT_EQ(parent.children.GetHead()->next->element->state, E_ACCESSDENIED);
  EXPECT_TRUE(child.page_element);
  child.Reset(false);
  EXPECT_EQ(child.control_id.View(), "RIDUZI.XMLText") << "made for a definition";
  EXPECT_EQ(child.control_name.View(), "text");
  // Deleting the containers has to release what they hold on the fakes: the count returns to 1,
  // the reference each fake starts with.
  parent.children.DeleteOwned();
  EXPECT_EQ(made.refs, 1u);
  EXPECT_EQ(failing.refs, 1u);
}

// Asks for use 2 with two definitions in the list and checks what the container takes over from
// the one that serves it, or drops when none does.
TEST_F(VCTest, TheFirstDefinitionServingTheUseNamesTheControl) {
  struct Case {
    const char* what;
    const char* prog_id;  // of the definition serving use 2
    const char* held_id;  // the container's ProgID before
    const char* control_id;
    bool serves;
  };
  const Case cases[] = {
      {"a control class", "RIDUZI.XMLText", "", "RIDUZI.XMLText", true},
      {"the list view keeps the base control", "RIDUZI.XMLListView", "", "", true},
      {"none serves, no ProgID", "RIDUZI.XMLText", "", "", false},
      {"none serves: the ProgID is dropped", "RIDUZI.XMLText", "RIDUZI.XMLOld", "", false},
  };
  for (const Case& c : cases) {
    ControlDefinition other;
    other.prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLOther");
    // Serves use 1 only. It stands first in the list, so taking simply the first definition would
    // give "RIDUZI.XMLOther".
    other.options.Append(JuxLib::CJuxEnum::FromInt64(1));
    ControlDefinition serving;
    serving.control_object = Object(JuxId_HiddenControl);
    serving.prog_id = WytGuiBase::AnsiStr(c.prog_id);
    serving.control_name = WytGuiBase::AnsiStr("serving");
    serving.parameters = Text("parameters");
    // Option 3 is a use nobody asks for, which makes this definition fail to serve as well.
    serving.options.Append(JuxLib::CJuxEnum::FromInt64(c.serves ? 2 : 3));
    VCControlWriter writer;
    writer.definitions.Append(&other);
    writer.definitions.Append(&serving);
    writer.control_id = WytGuiBase::AnsiStr(c.held_id);
    writer.control_name = WytGuiBase::AnsiStr("name");
    const HRESULT result = writer.GetCustomControl(context_, 2);
    EXPECT_EQ(result == S_FALSE, !c.serves) << c.what;
    EXPECT_EQ(writer.definition, c.serves ? &serving : nullptr) << c.what;
    EXPECT_EQ(writer.control_id.View(), c.control_id) << c.what;
    // The list view case takes the definition, its name and its parameters but neither ProgID nor
    // control object, so serving alone is not enough here.
    const bool takes_object = c.serves && *c.control_id != '\0';
    EXPECT_EQ(JuxLib::HasValue(writer.control_object), takes_object) << c.what;
    EXPECT_EQ(TextOf(writer.parameters) == "parameters", c.serves) << c.what;
    // The name is dropped together with a ProgID held before. With "RIDUZI.XMLOld" held and none
    // serving, both end up empty; with no ProgID held, the name stays "name".
    EXPECT_EQ(writer.control_name.IsEmpty(), !c.serves && *c.held_id != '\0') << c.what;
    if (c.serves) {
      EXPECT_EQ(writer.control_name.View(), "serving") << c.what;
    }
  }
}

// The path is made of the dispatcher's directory, the component's directory and the lowercased
// file name of the look. "Form.Main.HTM" gives the file "form.main.htm" and the base name "form",
// cut at the first dot.
TEST_F(VCTest, TheTemplateIsTheLooksFileBelowTheDispatchersResources) {
  struct Case {
    const char* what;
    JuxLib::ObjectId component;
    const char* base;
    const char* fixed;
    const char* file;  // created below the dispatcher's directory
    const char* relative;
    const char* base_name;
  };
  const Case cases[] = {
      {"a component's own directory", JuxId_HiddenControl, "Form.Main.HTM", "",
       "HiddenControl/form.main.htm", "HiddenControl/form.main.htm", "form"},
      {"the engine component's look", JuxId_DefaultDispatcher, "List.htm", "", "y/list.htm",
       "y/list.htm", "list"},
      {"a name fixed by the holder", JuxId_HiddenControl, "Other.htm", "fixed/page.htm",
       "fixed/page.htm", "fixed/page.htm", ""},
  };
  for (const Case& c : cases) {
    AddFile(c.file);
    FakeControl control;
    SetLook(control, c.component, c.base);
    HandingVC container;
    container.fake = &control;
    container.template_name = WytGuiBase::AnsiStr(c.fixed);
    ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK) << c.what << ": " << LastEngineError();
    // For the engine component the directory is again `y`, so its file lies at `y/y/list.htm`
    // below the temporary root.
    EXPECT_EQ(container.template_path.View(), (resources_ / "y" / c.relative).string()) << c.what;
    EXPECT_EQ(container.template_base_name.View(), c.base_name) << c.what;
    EXPECT_TRUE(container.template_itf) << c.what;
    // A fixed name replaces the look altogether: no call is recorded, and the base name stays
    // empty because it would come from the look.
    EXPECT_EQ(control.calls.empty(), *c.fixed != '\0') << c.what << ": the look is not asked";
  }
}

TEST_F(VCTest, ALongPathPrefixIsStrippedBeforeTheFileIsLookedFor) {
  // Puts the Windows long-path prefix before the directory set by the fixture. `AddFile` goes on
  // using the plain path, so the file is found only if the prefix is removed.
  GetTmpDirectoryHolder().Set(R"(\\?\)" + resources_.string());
  AddFile("HiddenControl/page.htm");
  SetLook(control_, JuxId_HiddenControl, "page.htm");
  HandingVC container;
  container.fake = &control_;
  ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK) << LastEngineError();
  EXPECT_EQ(container.template_path.View(), (resources_ / "y/HiddenControl/page.htm").string());
}

// Every case must fail the creation, keep the failure in `state`, leave no template interface and
// report the same kind of message.
TEST_F(VCTest, ATemplateOutsideTheResourcesOrMissingFailsTheCreation) {
  // Files a traversal would reach.
  AddFile("HiddenControl/page.htm");
  // From `y/HiddenControl`, "../../secret.htm" leads to this file. As it exists, that case can
  // fail only because the path leaves the dispatcher's directory, not because nothing is there.
  std::ofstream(resources_ / "secret.htm") << "secret";
  struct Case {
    const char* what;
    // A string with its length, not a character pointer: the NUL case has 11 characters, 8 before
    // the NUL and 2 after it. Cut at the NUL it would name "page.htm", which exists.
    std::string base;
    const char* fixed;
  };
  const Case cases[] = {
      {"missing file", "Missing.htm", ""},
      {"parent segments", "../../secret.htm", ""},
      {"fixed name with parent segments", "", "HiddenControl/../../secret.htm"},
      {"fixed absolute name", "", "/etc/hostname"},
      {"NUL byte", std::string("page.htm\0.x", 11), ""},
  };
  for (const Case& c : cases) {
    FakeControl control;
    control.look_component = Object(JuxId_HiddenControl);
    // Set directly and not through `SetLook`, whose character pointer would lose everything from
    // the NUL on.
    control.look_base_name = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(c.base));
    HandingVC container;
    container.control_id = WytGuiBase::AnsiStr("RIDUZI.XMLText");
    container.fake = &control;
    container.template_name = WytGuiBase::AnsiStr(c.fixed);
    const HRESULT result = container.EnsureCreated(context_, 1);
    EXPECT_TRUE(FAILED(result)) << c.what;
    EXPECT_EQ(container.state, result) << c.what;
    EXPECT_FALSE(container.template_itf) << c.what;
    EXPECT_TRUE(LastEngineError().starts_with("cannot find template \"")) << c.what;
    EXPECT_NE(LastEngineError().find("for control RIDUZI.XMLText attribute"), std::string::npos)
        << c.what << ": " << LastEngineError();
  }
}

// S_FALSE without a component means success without a template, while a failing look fails the
// creation. No template file is created, since neither case gets as far as looking for one.
TEST_F(VCTest, TheLookDecidesWhetherThereIsATemplate) {
  struct Case {
    const char* what;
    HRESULT look;
    bool component;
    HRESULT state;
    bool template_itf;
  };
  const Case cases[] = {
      {"no component: no template", S_FALSE, false, S_OK, false},
      {"failing look: failed creation", E_ACCESSDENIED, true, E_ACCESSDENIED, true},
  };
  for (const Case& c : cases) {
    FakeControl control;
    control.look_result = c.look;
    if (c.component) SetLook(control, JuxId_HiddenControl, "page.htm");
    HandingVC container;
    container.fake = &control;
    EXPECT_EQ(container.EnsureCreated(context_, 1), c.state) << c.what;
    // After a failing look the template interface is still held, unlike after a template that was
    // not found, so it says nothing about success; `state` does.
    EXPECT_EQ(static_cast<bool>(container.template_itf), c.template_itf) << c.what;
  }
}

// The tree is a parent with a child and a sibling, and a grandchild below the child. A shared log
// records the order across all four controls.
TEST_F(VCTest, SetTemplateWalksTheChildrenDepthFirstUntilOneFails) {
  std::vector<std::string> log;
  FakeControl controls[4];
  const char* names[] = {"parent", "child", "grandchild", "sibling"};
  // On the heap, because a container deletes the children in its list.
  VC* containers[4] = {new VC, new VC, new VC, new VC};
  for (int i = 0; i < 4; ++i) {
    controls[i].log = &log;
    controls[i].name = names[i];
    containers[i]->template_itf = ComPtr<ITemplate>(&controls[i]);
    containers[i]->template_path = WytGuiBase::AnsiStr(names[i]);
  }
  containers[1]->children.Append(containers[2]);
  containers[0]->children.Append(containers[1]);
  containers[0]->children.Append(containers[3]);
  EXPECT_EQ(containers[0]->SetTemplate(context_), S_OK);
  EXPECT_EQ(log, (std::vector<std::string>{"parent template parent", "child template child",
                                           "grandchild template grandchild",
                                           "sibling template sibling"}));
  log.clear();
  // The grandchild is third in the walk, so the log ends with it and the sibling is never reached.
  controls[2].set_template_result = E_ACCESSDENIED;
  EXPECT_TRUE(FAILED(containers[0]->SetTemplate(context_)));
  EXPECT_EQ(log, (std::vector<std::string>{"parent template parent", "child template child",
                                           "grandchild template grandchild"}));
  EXPECT_TRUE(LastEngineError().starts_with("cannot set template \"grandchild\" for control"))
      << LastEngineError();
  // Takes the other three containers along, and has to happen while the fakes they refer to still
  // exist.
  delete containers[0];
}

// Goes through one tree step by step: output without a request, the first generation with a
// request, a second generation read back, and output for a debugged client.
TEST_F(VCTest, APageTreeIsPreparedForItsGenerationAndListsEachClientFileOnce) {
  ControlDefinition definition;
  ASSERT_EQ(definition.normal_files.Append(Text("list.js")), S_OK);
  ASSERT_EQ(definition.normal_files.Append(Text("common.js")), S_OK);
  ASSERT_EQ(definition.trace_files.Append(Text("list.debug.js")), S_OK);
  FakeControl child_control;
  FakeControl parent_control;
  for (FakeControl* control : {&child_control, &parent_control}) control->look_result = S_FALSE;
  // Allocated with new because the parent's list takes it over. Both containers share one
  // definition, so each file is named twice in the tree.
  auto* child = new HandingVC();
  child->fake = &child_control;
  child->definition = &definition;
  child->has_definition = true;
  HandingVC parent;
  parent.fake = &parent_control;
  parent.definition = &definition;
  parent.has_definition = true;

  EXPECT_EQ(PreparePageTree(parent, context_, true, 1), E_POINTER) << "output without a request";
  parent.children.Append(child);
  EXPECT_EQ(PreparePageTree(parent, context_, true, 1), E_POINTER);
  EXPECT_EQ(child->asked, 0) << "the children wait for a prepared parent";

  const ComPtr<ComObject<CZIRKControl>> request = ComObject<CZIRKControl>::Create();
  context_.control = request.Get();
  ASSERT_EQ(PreparePageTree(parent, context_, true, 1), S_OK);
  // Three calls for generation 1 have gone by, two of them failed for want of a request, and the
  // control was made only in the first.
  EXPECT_EQ(parent.asked, 1) << "the same generation keeps the control";
  EXPECT_EQ(child->asked, 1);
  // A reference to the request's own list, so the later checks see what further calls add to it.
  const JuxLib::CJuxValueArray& listed = request->SerialContextList();
  ASSERT_EQ(listed.GetCount(), 2u) << "each file once, though two containers name it";
  EXPECT_EQ(TextOf(listed[0]), "list.js");

  // This call deletes `child` with the reset of its parent, so from here on the test may use the
  // parent only.
  ASSERT_EQ(PreparePageTree(parent, context_, false, 2), S_OK) << "read back: no files";
  EXPECT_EQ(parent.asked, 2) << "another generation makes the control anew";
  EXPECT_EQ(parent.display_generation, 2u);
  EXPECT_EQ(parent.children.GetCount(), 0u) << "the reset drops the children";
  request->SetClientDebugFlag(true);
  ASSERT_EQ(PreparePageTree(parent, context_, true, 2), S_OK);
  // The first two entries are still those of generation 1; the debug file is appended behind them
  // at index 2.
  EXPECT_EQ(TextOf(listed[2]), "list.debug.js") << "the debug files of a debugged client";
  // The context outlives the local request and would otherwise keep a pointer to it.
  context_.control = nullptr;
}

TEST_F(VCTest, AControlOutsideThePagesIsPreparedLikeAnyOtherButEndsNoPageElement) {
  ControlDefinition definition;
  ASSERT_EQ(definition.normal_files.Append(Text("plain.js")), S_OK);
  FakeControl child_control;
  FakeControl parent_control;
  for (FakeControl* control : {&child_control, &parent_control}) control->look_result = S_FALSE;
  // Without this interface the control does not count as a page element, which is what the test is
  // about.
  parent_control.Take(IPageElement::kIid);
  auto* child = new HandingVC();
  child->fake = &child_control;
  HandingVC parent;
  parent.fake = &parent_control;
  parent.definition = &definition;
  parent.has_definition = true;
  parent.children.Append(child);
  // Asked directly, the missing interface is an error; the walk over the tree below passes over
  // it.
  EXPECT_EQ(PreparePageElement(parent, context_, true), E_NOINTERFACE);
  ASSERT_EQ(PreparePageTree(parent, context_, false, 1), S_OK) << "read back: no request needed";
  EXPECT_EQ(child->asked, 1) << "its children are prepared";
  const ComPtr<ComObject<CZIRKControl>> request = ComObject<CZIRKControl>::Create();
  context_.control = request.Get();
  // The generation is still 1, so the parent keeps its control and only the listing of the files
  // is new.
  ASSERT_EQ(PreparePageTree(parent, context_, true, 1), S_OK);
  const JuxLib::CJuxValueArray& listed = request->SerialContextList();
  ASSERT_EQ(listed.GetCount(), 1u) << "its client files are listed all the same";
  EXPECT_EQ(TextOf(listed[0]), "plain.js");
  context_.control = nullptr;
}

// Covers a container whose control was made before any preparation: the first generation it meets
// adopts that control, and only a different one replaces it.
TEST_F(VCTest, AContainerNeverPreparedKeepsItsControlAndListsItsFilesForTheAdaptersRequest) {
  ControlDefinition definition;
  ASSERT_EQ(definition.normal_files.Append(Text("page.js")), S_OK);
  FakeControl made;
  made.look_result = S_FALSE;
  HandingVC container;
  container.fake = &made;
  container.definition = &definition;
  container.has_definition = true;
  ASSERT_EQ(container.EnsureCreated(context_, 1), S_OK);
  const ComPtr<ComObject<CZIRKControl>> request = ComObject<CZIRKControl>::Create();
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(request->AsUnknown()), S_OK);
  // `context_.control` stays null here, so the request can be reached only through the adapter.
  context_.adapter = &adapter;
  ASSERT_EQ(PreparePageTree(container, context_, true, 1), S_OK) << "the adapter's request";
  EXPECT_EQ(container.asked, 1) << "the control its holder made is kept";
  ASSERT_EQ(request->SerialContextList().GetCount(), 1u);
  EXPECT_EQ(TextOf(request->SerialContextList()[0]), "page.js");
  // Generation 1 was recorded by the call before, so 2 now differs and leads to a reset, which the
  // first preparation did not do.
  ASSERT_EQ(PreparePageTree(container, context_, false, 2), S_OK);
  EXPECT_EQ(container.asked, 2) << "another generation makes it anew";
  // The adapter is a local as well, so the context must not keep its address.
  context_.adapter = nullptr;
}

}  // namespace
