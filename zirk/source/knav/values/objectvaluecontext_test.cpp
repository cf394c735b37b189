// The drop-down requests of object-valued fields, over a recording site and
// a small model: a holder object whose links are three candidates, and the
// kernel actions the answers read scripted.
#include "values/objectvaluecontext.h"

#include "framework/schemabasewriter.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslocalobjects.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/objectids.h"
#include "pages/testdata/pagemodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using JuxLib::Testing::ObjectIdsOf;
using knav_testing::PageModel;
using knav_testing::RecordingSite;

// The second number tells the identifiers apart: 200 to 206 are taken here and the last test adds
// 207 for an attribute of its own, so a new model object needs a number beyond these.
constexpr ObjectId kLinks = MakeId(600, 200);  // multiple
constexpr ObjectId kLink = MakeId(600, 201);   // single
constexpr ObjectId kHolderClass = MakeId(600, 202);
constexpr ObjectId kHolder = MakeId(600, 203);
constexpr ObjectId kBravo = MakeId(600, 204);
constexpr ObjectId kAlpha = MakeId(600, 205);
constexpr ObjectId kCharlie = MakeId(600, 206);

CJuxObject Obj(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
std::string Addr(ObjectId id) { return PageModel::Address(id); }

// A failed append is reported without stopping, so the list may come back short. The parameter
// takes a braced list; a test that holds its identifiers in a vector has to append them itself.
CJuxValueArray List(std::initializer_list<ObjectId> ids) {
  CJuxValueArray list;
  for (ObjectId id : ids) EXPECT_EQ(S_OK, list.Append(Obj(id)));
  return list;
}

// An Option as the tests write them: the name as text, the address as value.
std::string Opt(ObjectId id) {
  // The name goes in unescaped and no icon, timestamp or alternative text is added. The result
  // therefore matches real output just for names without markup characters and while "ShowIcon" is
  // false, which SetUp arranges.
  const std::string name = CJuxString::GetChars(Obj(id).GetName(JuxLib::CJuxTransaction()));
  return "<Option value=\"" + Addr(id) + "\">" + name + "</Option>";
}

// The packed timestamp expected in ObjectOptionCarriesIconTimestampAndClass is derived from this
// moment, so the two must change together.
JuxLib::CJuxDateTime Changed() {
  return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2024, 5, 6, 7, 8, 9});
}

// What the scripted quick search action saw and answers.
struct QuickSearchCall {
  // A test sets `result` and `answer` before its request and reads `calls` and `parameters` after
  // it. Assigning {} between cases puts all four back, so a count of 1 means one call in that
  // case.
  int calls = 0;
  HRESULT result = S_OK;
  CJuxValueArray answer;
  std::vector<CJuxValue> parameters;  // 1 to 8 at index 0 to 7
};

// Joins a recording site, a context on that site and a schema writer on that context. Each test
// builds its own ObjectValueContext from them, after setting the options and flags it is about.
class ObjectValueContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageModel::Load();
    // A fatal assertion inside Load ends just Load, not its caller. Without this check SetUp would
    // go on to build on a model that is not there.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("objectvalue");
    // The trailing true makes the attribute multiple. kLink below leaves it out, and that
    // difference decides whether "INCLUDES" is offered.
    b.Attribute(kLinks, "links", JuxLib::Meta::kObjectAttribute, JuxId_ObjectList, true);
    b.Attribute(kLink, "link", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(38));
    b.Class(kHolderClass, "Holder", {JuxLib::Meta::kComponentObject},
            {kLinks, kLink, JuxId_lookchanged});
    b.Object(kHolder, kHolderClass, "holder");
    b.Object(kBravo, JuxLib::Meta::kComponentObject, "Bravo");
    // The lower-case name makes the sort visible: by character codes "alpha" (97) would follow
    // "Bravo" (66), yet the tests expect alpha first. It is also the object with a change time;
    // Bravo has none and is stamped 0.
    b.Object(kAlpha, kHolderClass, "alpha");
    b.Set(kAlpha, JuxId_lookchanged, Changed());
    b.Object(kCharlie, JuxLib::Meta::kComponentObject, "Charlie");
    // The links are stored out of name order, so an answer in the order alpha, Bravo, Charlie
    // shows that sorting took place.
    b.Set(kHolder, kLinks, JuxLib::ModelBuilder::ObjectList({kBravo, kAlpha, kCharlie}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The record of the last local search is reached through a global accessor and would carry
    // over from an earlier test. The offer list with hints expects 0 calls without resetting it
    // itself.
    JuxTools::LastLocalObjectsSearch() = {};

    site->current_object = Obj(kHolder);
    site->flags = 1;  // a flag word of 0 is asked again
    context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    // Leaves the options with address and text alone, the form Opt writes. A test that replaces
    // the dictionary has to set this again.
    Option("ShowIcon", JuxLib::CJuxBoolean::FromBool(false));

    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    // The display text of an object is answered with its plain name in parameter 5, which is why
    // the expected options can be built from GetName.
    actions.Script(JuxId_GetObjectOptionText, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 5, CJuxObject(),
                                  call.target.GetName(call.transaction));
    });
    // Captures the fixture and reads `search` when called, so a test can change the result and the
    // answer after SetUp has run.
    actions.Script(JuxId_QuickSearchObjects, [this](JuxLib::ActionContext& call) {
      ++search.calls;
      search.parameters.clear();
      // Kernel parameters count from 1 and the vector from 0: parameter 8, the restriction, is
      // found at parameters[7].
      for (std::uint32_t i = 1; i <= 8; ++i) {
        search.parameters.push_back(JuxLib::GetParameter(call.method, i));
      }
      // A scripted failure returns before parameter 5 is set, so the caller gets no objects with
      // it. A success code such as S_FALSE goes on, sets the answer and is returned at the end.
      if (FAILED(search.result)) return search.result;
      const HRESULT set = JuxLib::SetParameter(call.method, 5, CJuxObject(), search.answer);
      return FAILED(set) ? set : search.result;
    });
  }

  // Call this before building the ObjectValueContext, which settles its sort mode and its display
  // of references when it is constructed.
  void Option(const char* name, const CJuxValue& value) {
    EXPECT_EQ(S_OK, context.control_parameters.SetEntryValue(name, value));
    context.MarkParametersChanged();
  }

  // The override value is left blank, so whether the empty option is left out depends on bit 2 of
  // the flag word in these tests.
  HRESULT Request(ObjectValueContext& values, const char* command, const char* argument = "",
                  const CJuxValue& field_value = CJuxValue(),
                  const JuxLib::CJuxDictionary& request = JuxLib::CJuxDictionary()) {
    return values.HandleQuickSearchRequest(request, command, argument, field_value, CJuxValue());
  }

  // The answer from its OptionList on; "" when nothing was written.
  std::string Answer() {
    // Anything recorded before the OptionList is cut off and trailing newlines are dropped, so
    // tests can compare the whole answer for equality. The empty string stands for a request that
    // opened no list, as in the hierarchy test.
    std::string text = site->Xml();
    const std::size_t start = text.find("<OptionList");
    if (start == std::string::npos) return "";
    text = text.substr(start);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // Members are initialised in the order of declaration: the context needs the site's interface
  // and the writer needs the context, so these three must keep their order.
  ComPtr<ComObject<RecordingSite>> site = ComObject<RecordingSite>::Create();
  UICtx context{0, nullptr, site->GetUnknown()};
  SchemaBaseWriter writer{context};
  QuickSearchCall search;
};

TEST_F(ObjectValueContextTest, CommandsChooseTheRequest) {
  struct Case {
    const char* command;
    bool quick_search;
    std::string tail;  // parameter 8
  };
  // The command must go on after "QUICKSEARCH" to be a quick search: the bare word gets the offer
  // list, while "QUICKSEARCHES" searches with an empty tail because it has no "|". The lower-case
  // row shows that case matters.
  const Case cases[] = {
      {"QUICKSEARCH", false, ""},   {"QUICKSEARCH|Folder", true, "Folder"},
      {"QUICKSEARCH|", true, ""},   {"QUICKSEARCHES", true, ""},
      {"quicksearch|x", false, ""}, {"", false, ""},
  };
  for (const Case& c : cases) {
    search = {};
    ObjectValueContext values(context, writer, Obj(kLinks), 0, false);
    EXPECT_EQ(Request(values, c.command, "al"), S_OK) << c.command;
    EXPECT_EQ(search.calls, c.quick_search ? 1 : 0) << c.command;
    // The offer list has no hints here, so it falls back on one local search. That makes the
    // counter tell the two requests apart: exactly one of them runs for each command.
    EXPECT_EQ(JuxTools::LastLocalObjectsSearch().calls, c.quick_search ? 0u : 1u) << c.command;
    JuxTools::LastLocalObjectsSearch() = {};
    if (c.quick_search) {
      EXPECT_EQ(std::string(CJuxString::GetChars(search.parameters[7])), c.tail) << c.command;
      EXPECT_EQ(std::string(CJuxString::GetChars(search.parameters[1])), "al");
    }
    // The text is dropped, since this test is about which request ran and not what it wrote.
    Answer();
  }
}

TEST_F(ObjectValueContextTest, QuickSearchAnswersTheActionsObjectsInTheSortOrder) {
  // Given out of name order, so the expected orders below show when the context rearranges what
  // the action returned.
  search.answer = List({kBravo, kAlpha, kCharlie});
  site->path_definitions = List({kLinks});
  struct Case {
    const char* option;
    CJuxValue value;
    bool query;
    std::vector<ObjectId> order;
    std::string restriction;  // parameter 8
  };
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  // Ascending by name and "NoSort" both keep the action's order, while descending turns it into
  // Charlie, Bravo, alpha. Showing references sorts by reference and also replaces the command's
  // tail with "reference" as the restriction handed to the action.
  const Case cases[] = {
      {"SortMode", JuxLib::CJuxInteger::FromInt64(1), false, {kBravo, kAlpha, kCharlie}, "tail"},
      {"SortMode", JuxLib::CJuxInteger::FromInt64(2), true, {kCharlie, kBravo, kAlpha}, "tail"},
      {"NoSort", yes, false, {kBravo, kAlpha, kCharlie}, "tail"},
      {"ShowReference", yes, false, {kAlpha, kBravo, kCharlie}, "reference"},
  };
  for (const Case& c : cases) {
    // A fresh dictionary keeps the option of the previous case from influencing this one;
    // "ShowIcon" is lost with the old one and set once more.
    context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    Option("ShowIcon", JuxLib::CJuxBoolean::FromBool(false));
    Option(c.option, c.value);
    context.query_byte = c.query ? 1 : 0;
    ObjectValueContext values(context, writer, Obj(kLinks), 0, false);
    ASSERT_EQ(Request(values, "QUICKSEARCH|tail", "a"), S_OK);
    std::string expected = "<OptionList>";
    for (ObjectId id : c.order) {
      // With references shown, the option's text is the name, a blank and the reference. The
      // insertion below puts it just before the closing tag that Opt wrote.
      const std::string reference =
          c.restriction == "reference" ? " " + std::string(Obj(id).GetReference().GetChars()) : "";
      std::string option = Opt(id);
      option.insert(option.find("</Option>"), reference);
      expected += option;
    }
    EXPECT_EQ(Answer(), expected + "</OptionList>") << c.option;
    EXPECT_EQ(CJuxObject::FromValue(search.parameters[0]).GetID(), kLinks);
    EXPECT_EQ(ObjectIdsOf(search.parameters[2]), std::vector<ObjectId>{kLinks}) << "the value path";
    // The query byte reaches the action as parameter 7: 3 for a search field, 0 for an edited one.
    EXPECT_EQ(search.parameters[6].ToInteger(), c.query ? 3 : 0);
    EXPECT_EQ(std::string(CJuxString::GetChars(search.parameters[7])), c.restriction);
  }
}

TEST_F(ObjectValueContextTest, FailuresEndTheWritingAndAreAnswered) {
  struct Case {
    HRESULT action;
    HRESULT value_path;
    bool withhold_stack;
    HRESULT expected;
    int action_calls;
    std::string answer;
  };
  // The rows follow the order of the steps. Without the element stack nothing is written; a
  // failing value path comes after the list is opened but before the action, hence 0 calls; a
  // failing action leaves the list empty. S_FALSE is a success: the list is filled and closed, and
  // the code is still passed on.
  const Case cases[] = {
      {E_ACCESSDENIED, S_OK, false, E_ACCESSDENIED, 1, "<OptionList/>"},
      {S_OK, E_FAIL, false, E_FAIL, 0, "<OptionList/>"},
      {S_OK, S_OK, true, E_UNEXPECTED, 0, ""},
      {S_FALSE, S_OK, false, S_FALSE, 1, "<OptionList>" + Opt(kAlpha) + "</OptionList>"},
  };
  for (const Case& c : cases) {
    search = {};
    search.result = c.action;
    search.answer = List({kAlpha});
    // Each case gets its own site, context and writer, because the failures are settings of the
    // site. They are made before the context is created on it.
    auto failing = ComObject<RecordingSite>::Create();
    failing->value_path_result = c.value_path;
    if (c.withhold_stack) failing->withheld.push_back(IElementStackService::kIid);
    UICtx failing_context(0, nullptr, failing->GetUnknown());
    failing_context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, failing_context.control_parameters.SetEntryValue(
                        "ShowIcon", JuxLib::CJuxBoolean::FromBool(false)));
    SchemaBaseWriter failing_writer(failing_context);
    ObjectValueContext values(failing_context, failing_writer, Obj(kLinks), 0, false);
    EXPECT_EQ(Request(values, "QUICKSEARCH|x"), c.expected);
    EXPECT_EQ(search.calls, c.action_calls);
    // Answer reads the fixture's `site`, so the failing one is put in its place. The fixture's own
    // context is not used again in this test.
    site = failing;
    EXPECT_EQ(Answer(), c.answer);
  }
}

TEST_F(ObjectValueContextTest, OfferListWithoutHintsSearchesTheOwnersLocalObjects) {
  site->path_definitions = List({kLinks});
  // The value path is a pair of parallel lists, so the one definition above needs one index beside
  // it; both are checked in the recorded search.
  ASSERT_EQ(S_OK, site->path_indices.Append(JuxLib::CJuxInteger::FromInt64(0)));
  struct Case {
    bool query;
    bool suppress_empty;
    CJuxValue limit;  // what the web configuration holds
    bool empty_option;
    std::int32_t mode;
    std::int32_t expected_limit;
    std::vector<ObjectId> found;
  };
  const CJuxValue two = JuxLib::CJuxInteger::FromInt64(2);
  // Without a configured limit the search runs with 500; a configured 2 leaves Charlie out
  // although the holder links to it. In the last row the suppress bit is set, yet the empty option
  // stays because the field is a search field, which also changes the mode from 2 to 3.
  const Case cases[] = {
      {false, false, CJuxValue(), true, 2, 500, {kAlpha, kBravo, kCharlie}},
      {false, true, two, false, 2, 2, {kAlpha, kBravo}},
      {true, true, CJuxValue(), true, 3, 500, {kAlpha, kBravo, kCharlie}},
  };
  for (const Case& c : cases) {
    // Scripted anew for each case, because the lambda refers to that case's limit. It must not be
    // called once the table is gone.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [&c](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(), c.limit);
        });
    // The alternative is 1 and not 0, since a flag word of 0 would be asked for again.
    site->flags = c.suppress_empty ? ObjectValueContext::kFlagSuppressEmpty : 1;
    context.ResetState(0, c.query ? 1 : 0, nullptr, false, false);
    ObjectValueContext values(context, writer, Obj(kLinks), 0, false);
    ASSERT_EQ(Request(values, "OPEN", "", Obj(kBravo)), S_OK);
    std::string expected = c.empty_option ? "<OptionList><Option/>" : "<OptionList>";
    // Bravo is both the field's value and one of the objects found, and is expected once: the
    // value is added just when it is missing.
    for (ObjectId id : c.found) expected += Opt(id);
    EXPECT_EQ(Answer(), expected + "</OptionList>");

    const JuxTools::LocalObjectsSearch& local = JuxTools::LastLocalObjectsSearch();
    EXPECT_EQ(local.mode, c.mode);
    EXPECT_EQ(local.limit, c.expected_limit);
    EXPECT_EQ(ObjectIdsOf(local.path_definitions), std::vector<ObjectId>{kLinks})
        << "set for the search";
    EXPECT_EQ(local.path_indices.GetValueCount(), 1u);
    const JuxLib::CJuxTransaction& transaction = context.GetTransaction();
    // The path is handed to the search through transaction variables. The recorded search above
    // saw them; here they must be empty again, or a later search in the same transaction would
    // read this field's path.
    EXPECT_EQ(transaction
                  .GetVariable(*JuxRef_TxVarKernel(), JuxTools::kLocalObjectsPathDefinitions,
                               *JuxRef_ObjectList())
                  .GetValueCount(),
              0u)
        << "reset afterwards";
  }
}

TEST_F(ObjectValueContextTest, FinalOfferListOffersTheHintsWithTheFieldValue) {
  // Bravo is left out on purpose: it is the field's value in each case and has to be added to the
  // hints before sorting, which gives alpha, Bravo, Charlie.
  site->value_hint = List({kCharlie, kAlpha});
  const std::string in = "<Option value=\"IN\">One of</Option>";
  const std::string includes = "<Option value=\"INCLUDES\">Includes all of</Option>";
  const std::string listed = Opt(kAlpha) + Opt(kBravo) + Opt(kCharlie);
  struct Case {
    ObjectId attribute;
    std::uint64_t flags;
    bool query;
    std::string head;
  };
  const std::uint64_t operators = ObjectValueContext::kFlagListOperators;
  const std::uint64_t suppress = ObjectValueContext::kFlagSuppressEmpty;
  // The operators need both the flag bit and a search field, as rows three and four show by
  // lacking one each. "INCLUDES" further needs a multiple attribute, so kLink gets "IN" alone. The
  // operators come before the empty option.
  const Case cases[] = {
      {kLinks, operators, true, includes + in + "<Option/>"},
      {kLink, operators, true, in + "<Option/>"},
      {kLinks, operators, false, "<Option/>"},
      {kLinks, 1, true, "<Option/>"},
      {kLinks, suppress, false, ""},
  };
  for (const Case& c : cases) {
    site->flags = c.flags;
    context.ResetState(0, c.query ? 1 : 0, nullptr, false, false);
    ObjectValueContext values(context, writer, Obj(c.attribute), 0, false);
    ASSERT_EQ(Request(values, "OPEN", "", Obj(kBravo)), S_OK);
    EXPECT_EQ(Answer(), "<OptionList>" + c.head + listed + "</OptionList>") << c.flags;
    // Hints answer the request on their own, so no local search may run.
    EXPECT_EQ(JuxTools::LastLocalObjectsSearch().calls, 0u);
  }
}

TEST_F(ObjectValueContextTest, ObjectOptionCarriesIconTimestampAndClass) {
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  // Two lines, one with angle brackets, show that the lines are joined by a newline and that the
  // text is escaped in the output.
  actions.Script(JuxId_GetObjectDisplayLines, [](JuxLib::ActionContext& call) {
    CJuxValueArray lines;
    EXPECT_EQ(S_OK, lines.Append(CJuxString::FromCStr("first line")));
    EXPECT_EQ(S_OK, lines.Append(CJuxString::FromCStr("second <line>")));
    return JuxLib::SetParameter(call.method, 5, CJuxObject(), lines);
  });
  actions.Script(JuxId_GetObjectStateCount, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), JuxLib::CJuxInteger::FromInt64(1));
  });
  // Changed()'s packed bytes 00 24 c8 31 85 7e 00 00, as python3's
  // struct.unpack('<Q', ...) reads them.
  const std::string timestamp = "139110530950144";
  // Neither object has an icon of its own, so the empty object's address is expected for both.
  const std::string empty_icon = JuxRef_EmptyObject()->GetAddress().GetChars();
  struct Case {
    ObjectId object;
    bool show_icon;
    std::int64_t appearance;
    std::string option;
  };
  // Appearance 1 gives the name and no timestamp, appearance 2 the display lines and the
  // timestamp. With "ShowIcon" false the timestamp and the alternative text go as well as the
  // icon, even for appearance 2. Some rows stop in mid-element because they are searched for as
  // part of the output.
  const Case cases[] = {
      {kAlpha, true, 1,
       "<Option value=\"" + Addr(kAlpha) + "\" icon=\"" + empty_icon +
           "\" iconalttext=\"Holder\">alpha</Option>"},
      {kAlpha, true, 2,
       "<Option value=\"" + Addr(kAlpha) + "\" icon=\"" + empty_icon + "\" timestamp=\"" +
           timestamp + "\" iconalttext=\"Holder\">first line"},
      // Never changed: stamped 0.
      {kBravo, true, 2,
       "<Option value=\"" + Addr(kBravo) + "\" icon=\"" + empty_icon + "\" timestamp=\"0\""},
      {kAlpha, false, 1, "<Option value=\"" + Addr(kAlpha) + "\">alpha</Option>"},
      {kAlpha, false, 2,
       "<Option value=\"" + Addr(kAlpha) + "\">first line\nsecond &lt;line&gt;</Option>"},
  };
  for (const Case& c : cases) {
    Option("ShowIcon", JuxLib::CJuxBoolean::FromBool(c.show_icon));
    ObjectValueContext values(context, writer, Obj(kLinks), 0, false);
    ASSERT_EQ(values.WriteObjectOption(Obj(c.object), JuxLib::CJuxInteger::FromInt64(c.appearance)),
              S_OK);
    // A single Option is written without an OptionList around it, for which Answer would return
    // the empty string; the recorded text is searched directly instead.
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.option), std::string::npos) << xml;
  }
}

TEST_F(ObjectValueContextTest, HierarchyMakesTheNamedObjectLocal) {
  struct Case {
    std::string query;
    bool parsed;
  };
  // The condition names the object by its quoted address. The second row breaks off after the
  // equals sign, so the request must fail and make nothing local.
  const Case cases[] = {
      {"$ = '" + Addr(kAlpha) + "'", true},
      {"$ = ", false},
  };
  for (const Case& c : cases) {
    // The site is shared by both cases, and the object made local by the first would otherwise be
    // counted in the second.
    site->local_objects.clear();
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, request.SetEntryValue("sys_query", CJuxString::FromCStr(c.query.c_str())));
    ObjectValueContext values(context, writer, Obj(kLinks), 0, false);
    const HRESULT hr = Request(values, "SHOWHIERARCHY", "", CJuxValue(), request);
    EXPECT_EQ(SUCCEEDED(hr), c.parsed) << c.query;
    EXPECT_EQ(Answer(), "") << "no OptionList";
    // Fatal on a wrong size, because the next check reads the first entry.
    ASSERT_EQ(site->local_objects.size(), c.parsed ? 1u : 0u);
    if (c.parsed) {
      EXPECT_EQ(ObjectIdsOf(site->local_objects[0]), std::vector<ObjectId>{kAlpha});
    }
  }
}

// The offered objects: the hints of value attributes (else the value alone),
// the owner's local objects for other fields as their flags and object
// option ask, the value added when missing and the list sorted.
TEST_F(ObjectValueContextTest, OptionObjectsComeFromHintsOrLocalObjects) {
  // A string attribute is neither an object nor an enumeration attribute, so it takes the branches
  // in which flags and object option decide.
  constexpr ObjectId kTextual = MakeId(600, 207);
  JuxLib::ModelBuilder b;
  b.SetEntry("optionobjects");
  b.Attribute(kTextual, "textual", JuxLib::Meta::kStringAttribute);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  site->path_definitions = List({kLinks});
  constexpr std::uint64_t kLocal = ObjectValueContext::kFlagLocalObjects;
  // A `value` of 0 stands for a blank field value, and `local_mode` counts only where a local
  // search is expected.
  struct Case {
    const char* what;
    ObjectId attribute;
    std::uint8_t object_option;
    std::uint8_t read_only;
    std::uint64_t flags;
    std::vector<ObjectId> hints;
    ObjectId value;
    std::vector<ObjectId> offered;
    bool from_hints;
    std::uint32_t local_calls;
    std::int32_t local_mode;
  };
  // Row two has the object option set and still makes no search: a value attribute without hints
  // leaves that to the caller. Rows three and six differ in being read-only, which gives mode 3
  // against mode 2. In row five the hints win although bit 10 asks for local objects.
  const Case cases[] = {
      {"hints, the value added and sorted",
       kLinks,
       0,
       0,
       1,
       {kCharlie, kAlpha},
       kBravo,
       {kAlpha, kBravo, kCharlie},
       true,
       0,
       0},
      {"value attribute without hints: the value alone",
       kLinks,
       1,
       0,
       1,
       {},
       kBravo,
       {kBravo},
       false,
       0,
       0},
      {"other field, read-only, local objects asked",
       kTextual,
       1,
       1,
       kLocal,
       {},
       0,
       {},
       false,
       1,
       3},
      {"other field without bit 10: nothing", kTextual, 0, 0, 1, {}, 0, {}, false, 0, 0},
      {"other field with its hints", kTextual, 0, 1, kLocal, {kCharlie}, 0, {kCharlie}, true, 0, 0},
      {"object option: local objects along the path", kTextual, 1, 0, 1, {}, 0, {}, false, 1, 2},
  };
  for (const Case& c : cases) {
    JuxTools::LastLocalObjectsSearch() = {};
    CJuxValueArray hints;
    for (ObjectId id : c.hints) EXPECT_EQ(S_OK, hints.Append(Obj(id)));
    // No hints means a blank value here, not an empty list.
    site->value_hint = c.hints.empty() ? CJuxValue() : CJuxValue(hints);
    site->flags = c.flags;
    context.ResetState(0, c.read_only, nullptr, false, false);
    ObjectValueContext values(context, writer, Obj(c.attribute), c.object_option, false);
    CJuxValueArray objects;
    bool from_hints = false;
    bool read_only = false;
    CJuxValueArray definitions;
    CJuxValueArray indices;
    const CJuxValue value = c.value != 0 ? CJuxValue(Obj(c.value)) : CJuxValue();
    EXPECT_EQ(
        values.GetOptionObjects(value, &objects, &from_hints, &read_only, &definitions, &indices),
        S_OK)
        << c.what;
    EXPECT_EQ(ObjectIdsOf(objects), c.offered) << c.what;
    EXPECT_EQ(from_hints, c.from_hints) << c.what;
    EXPECT_EQ(read_only, c.read_only != 0) << c.what;
    const JuxTools::LocalObjectsSearch& local = JuxTools::LastLocalObjectsSearch();
    EXPECT_EQ(local.calls, c.local_calls) << c.what;
    // Without a search the record holds no mode worth comparing, so the mode is checked just for
    // the rows that expect one.
    if (c.local_calls > 0) {
      EXPECT_EQ(local.mode, c.local_mode) << c.what;
    }
  }
}

}  // namespace
