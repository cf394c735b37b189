/*
 * Checks a view call's context against a test engine model: how variables are read and written,
 * what happens when the context's life ends, and what its constructors take from a request. The
 * first fixture fills contexts by hand, mostly through MakeContext, while CallContextTest goes
 * through the two call constructors. Several tests loop over a table of cases and print `what` on
 * failure to tell which row broke. The tests of the context's end rely on scope: an inner block
 * destroys the context, and the checks after it look at what that left behind.
 */
#include "viewcache/viewprocesscontext.h"

#include "com/comobject.h"
#include "com/objectwithsite.h"
#include "h/contract/controlcontract.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/testing/metamodel.h"
#include "language/jse/jseparser.h"
#include "request/appcontrol.h"
#include "request/testing/fakehost.h"
#include "state/testing/cachemodel.h"
#include "steps/viewsteps/callrecord.h"
#include "viewtree/guards/namedcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }
// Carries `result` as a status instead of data; the zoom target test uses it as a value that is
// filled yet counts as none.
CJuxValue Error(HRESULT result) {
  CJuxValue value;
  JuxLib::SetStatusValue(value, result);
  return value;
}
// Returns a copy of the characters, so a comparison does not depend on how long `value` lives.
std::string Chars(const CJuxValue& value) { return CJuxString::GetChars(value.Scalar()); }

class ViewProcessContextTest : public ::testing::Test {
 protected:
  void SetUp() override { JuxLib::Testing::LoadEngineModel(); }
  // A scripted action may capture a test's locals by reference, so no script may outlive its test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Both dictionaries are created empty for each context, so a table row sees no entry left by the
  // row before it.
  ViewProcessContext MakeContext() {
    ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
    context.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context.scope = JuxLib::CJuxRuntime::CreateDictionary();
    return context;
  }
};

// The variables win over the scope: with "own" and "scoped" both stored under "v", the read gives
// "own". A name found in neither answers S_FALSE, which is a success code, so callers have to
// compare with S_OK to know that a value was read.
TEST_F(ViewProcessContextTest, VariablesComeFromTheContextBeforeItsScope) {
  struct Case {
    const char* what;
    const char* in_variables;
    const char* in_scope;
    HRESULT result;
    const char* read;
  } cases[] = {
      {"in the scope only", nullptr, "scoped", S_OK, "scoped"},
      {"in both", "own", "scoped", S_OK, "own"},
      {"in the variables only", "own", nullptr, S_OK, "own"},
      {"in neither", nullptr, nullptr, S_FALSE, ""},
  };
  for (const Case& c : cases) {
    ViewProcessContext context = MakeContext();
    // A null column makes no entry at all, which is not the same as an entry with an empty text.
    if (c.in_variables)
      CJuxDictionary::FromValue(context.variables).SetEntryValue("v", Text(c.in_variables));
    if (c.in_scope) CJuxDictionary::FromValue(context.scope).SetEntryValue("v", Text(c.in_scope));
    CJuxValue value;
    EXPECT_EQ(context.GetVariable("v", &value), c.result) << c.what;
    // The S_FALSE row checks the result alone; its "" is a filler.
    if (c.result == S_OK) {
      EXPECT_EQ(Chars(value), c.read) << c.what;
    }
  }
}

// The variables are written in every row. The scope gets the value too only when the flag is set
// and the scope already holds something: with "other" in it "v" appears there, while an empty
// scope stays without "v" even when asked.
TEST_F(ViewProcessContextTest, SetVariableWritesTheScopeOnlyWhenAskedAndItHasEntries) {
  struct Case {
    const char* what;
    bool also_in_scope;
    bool scope_has_entries;
    bool scope_written;
  } cases[] = {
      {"asked, scope with entries", true, true, true},
      {"asked, empty scope", true, false, false},
      {"not asked", false, true, false},
  };
  for (const Case& c : cases) {
    ViewProcessContext context = MakeContext();
    // This handle is taken before the call and tested after it, so it has to refer to the same
    // dictionary as context.scope, not to a copy.
    CJuxDictionary scope = CJuxDictionary::FromValue(context.scope);
    if (c.scope_has_entries) scope.SetEntryValue("other", Text("x"));
    ASSERT_EQ(context.SetVariable("v", Text("new"), JuxLib::CJuxObject(), c.also_in_scope), S_OK)
        << c.what;
    EXPECT_EQ(Chars(CJuxDictionary::FromValue(context.variables).GetEntryValue("v")), "new")
        << c.what;
    EXPECT_EQ(scope.TestEntry("v"), c.scope_written) << c.what;
  }
}

// The last argument asks for the stripping: of the two list elements the content object is dropped
// and the text stays, so the stored value counts 1.
TEST_F(ViewProcessContextTest, SetVariableStripsContentsWhenAsked) {
  ViewProcessContext context = MakeContext();
  JuxLib::CJuxValueArray list;
  list.Append(Text("kept"));
  list.Append(JuxLib::CJuxContent::Create(JuxLib::CJuxRuntime::GetCurrentUser()));
  ASSERT_EQ(context.SetVariable("v", list, JuxLib::CJuxObject(), false, true), S_OK);
  const CJuxValue stored = CJuxDictionary::FromValue(context.variables).GetEntry("v");
  // Stops the test here when the count is wrong, before element 0 is read.
  ASSERT_EQ(stored.GetValueCount(), 1u);
  EXPECT_EQ(Chars(JuxLib::CJuxValueArray::GetData(stored)[0]), "kept");
}

// Presence is tested, not truth: the integer 0 is a target, while an unset value and an error are
// not.
TEST_F(ViewProcessContextTest, HasValueTellsAZoomTargetFromNone) {
  const struct {
    const char* what;
    CJuxValue target;
    bool has;
  } cases[] = {
      {"unset", CJuxValue(), false},
      {"an error", Error(E_FAIL), false},
      {"a text", Text("x"), true},
      {"an integer", JuxLib::CJuxInteger::FromInt64(0), true},
      {"a list", JuxLib::CJuxValueArray::FromString(Text("x")), true},
  };
  for (const auto& c : cases) {
    ViewProcessContext context;
    context.zoom_target = c.target;
    EXPECT_EQ(context.HasValue(), c.has) << c.what;
  }
}

// A control that remembers its site.
class SitedControl : public ComObjectRoot, public IPageElement, public IObjectWithSite {
 public:
  using Interfaces = ComInterfaces<IPageElement, IObjectWithSite>;
  HRESULT EndPageElement(std::uint64_t first, std::uint64_t second) override {
    // Notes the site at the moment of the call, so a test can later tell whether ending came
    // before unsiting.
    ended.push_back({first, second, HasSite()});
    return S_OK;
  }
  HRESULT SetSite(IUnknown* site) override {
    // A null `site` empties the pointer, and HasSite then answers false.
    site_ = ComPtr<IUnknown>(site);
    return S_OK;
  }
  HRESULT GetSite(REFIID riid, void** site) override {
    if (!site_) return E_FAIL;
    return site_->QueryInterface(riid, site);
  }
  bool HasSite() const { return static_cast<bool>(site_); }

  // The arguments of each EndPageElement and whether the site was still set.
  struct Ended {
    std::uint64_t first;
    std::uint64_t second;
    bool sited;
  };
  std::vector<Ended> ended;

 private:
  ComPtr<IUnknown> site_;
};

// The context does its closing work in its destructor. With nothing collected the kernel action is
// not called, though the control still loses its site; with two objects collected the action is
// called once for both.
TEST_F(ViewProcessContextTest, TheEndOfTheCallHandsOverCollectedObjectsAndUnsitesControls) {
  // The script writes to both counters by reference, so they have to outlive each context ended
  // below.
  int handed_over = 0;
  std::uint32_t objects = 0;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_HandOverLocalObjects, [&](JuxLib::ActionContext& call) {
        ++handed_over;
        objects = JuxLib::GetParameter(call.method, 1).GetValueCount();
        return S_OK;
      });
  ComPtr<ComObject<SitedControl>> control = ComObject<SitedControl>::Create();
  // The control serves as its own site, since the test needs only one that is not null.
  control->SetSite(control->GetUnknown());
  {
    ViewProcessContext context = MakeContext();
    context.page_elements.emplace_back(static_cast<IPageElement*>(control.Get()));
    { ViewProcessContext copy = context; }
    // The copy listed the same control and is already destroyed here. Had its end unsited the
    // control, the original would be left with an unsited one in the middle of its call.
    EXPECT_TRUE(control->HasSite()) << "a copy ends nothing";
  }
  EXPECT_EQ(handed_over, 0) << "no objects collected, no kernel action";
  EXPECT_FALSE(control->HasSite());

  {
    ViewProcessContext context = MakeContext();
    // The same user object is collected twice and both entries count: 2 objects in 1 call.
    context.local_objects.Append(JuxLib::CJuxRuntime::GetCurrentUser());
    context.local_objects.Append(JuxLib::CJuxRuntime::GetCurrentUser());
  }
  EXPECT_EQ(handed_over, 1);
  EXPECT_EQ(objects, 2u);
}

// Two contexts are destroyed at the end of the block, `moved` first and then the moved-from one,
// yet the control may see a single EndPageElement.
TEST_F(ViewProcessContextTest, TheEndOfTheCallEndsEachControlOnceWhileItIsStillSited) {
  ComPtr<ComObject<SitedControl>> control = ComObject<SitedControl>::Create();
  control->SetSite(control->GetUnknown());
  {
    ViewProcessContext context = MakeContext();
    context.page_elements.emplace_back(static_cast<IPageElement*>(control.Get()));
    ViewProcessContext moved = std::move(context);
  }
  ASSERT_EQ(control->ended.size(), 1u) << "the moved-from context ends nothing";
  EXPECT_EQ(control->ended[0].first, 0u);
  EXPECT_EQ(control->ended[0].second, 0u);
  // The order is end first, unsite second; the other way round, a control that needs its site
  // while ending would find none.
  EXPECT_TRUE(control->ended[0].sited);
  EXPECT_FALSE(control->HasSite());
}

// Of the three response kinds only kPageLoad makes a request plain, and a context without an
// adapter answers false.
TEST_F(ViewProcessContextTest, APlainRequestIsAPageLoadOfTheBoundControl) {
  auto host = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(host.Get());
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(control->AsUnknown()), S_OK);
  // Declared after the adapter and so destroyed before it, because the context keeps just the
  // adapter's address.
  ViewProcessContext context;
  EXPECT_FALSE(context.IsPlainRequest()) << "no adapter";
  context.adapter = &adapter;
  for (const auto kind :
       {CZIRKControl::kNoOutput, CZIRKControl::kPageLoad, CZIRKControl::kXhrRequest}) {
    // The kind changes while the context stays bound, so the answer has to be read from the
    // control at each call.
    control->SetResponseKind(kind);
    EXPECT_EQ(context.IsPlainRequest(), kind == CZIRKControl::kPageLoad) << kind;
  }
}

// A view call's context reads the user's language and the options of the
// request's dispatcher, and sets up its parser over the call's variables.
class CallContextTest : public CacheModelTest {
 protected:
  static constexpr JuxLib::ObjectId kDispatcher = JuxLib::MakeId(kComponent, 60);

  void Build(JuxLib::ModelBuilder& b) override {
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_dispatcheroptions});
    b.Object(kDispatcher, JuxLib::Meta::kComponentObject, "calldispatcher");
    // The dispatcher holds options 7 and 32; 8 is left out so that a test can ask for an option
    // that is not set.
    JuxLib::CJuxValueArray options;
    options.Append(JuxLib::CJuxEnum::FromInt64(7));
    options.Append(JuxLib::CJuxEnum::FromInt64(32));
    b.Set(kDispatcher, JuxId_dispatcheroptions, options);
  }
};

TEST_F(CallContextTest, BothConstructorsReadTheCallAndOnlyTheFirstTakesTheCallersPaths) {
  auto host = TestingHost::MakeHost<TestingHost::FullHost>();
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  control->AttachRequest(host.Get());
  // The options reach a context by way of the request's control, which is why the row without an
  // adapter expects none.
  control->SetProfileObject(Object(kDispatcher));
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(control->AsUnknown()), S_OK);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const CallRecord record{S_OK, transaction};
  const CJuxValue values = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxValue variables = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxValue scope = JuxLib::CJuxRuntime::CreateDictionary();
  // Each name lives in one dictionary only, so reading both through the parser shows that it looks
  // in the variables and in the scope.
  CJuxDictionary::FromValue(variables).SetEntryValue("a", Text("own"));
  CJuxDictionary::FromValue(scope).SetEntryValue("b", Text("scoped"));
  NamedControls named;
  // Only the address matters: the first constructor keeps it as `data`.
  const int caller = 0;

  struct Case {
    const char* what;
    bool first;
    APPControl* app;
    bool options;
  } cases[] = {
      {"first, with a request", true, &adapter, true},
      {"second, with a request", false, &adapter, true},
      {"first, without a request", true, nullptr, false},
  };
  for (const Case& c : cases) {
    // Both arms are temporaries of the same type, so the chosen context is built directly in place
    // and no extra one is destroyed.
    const ViewProcessContext context =
        c.first ? ViewProcessContext(&record, transaction, &caller, values, variables, scope, c.app,
                                     Text("3_1"), Text("overlay"), &named)
                : ViewProcessContext(&record, transaction, c.app, 42, values, variables, scope);
    EXPECT_EQ(context.call_record, &record) << c.what;
    EXPECT_EQ(context.control, c.app != nullptr ? control.Get() : nullptr) << c.what;
    // Holds in the third row too, so the language does not depend on a request.
    EXPECT_EQ(context.user_language.GetID(), kEnglish) << c.what;
    EXPECT_EQ(context.HasDispatcherOption(7), c.options) << c.what;
    EXPECT_EQ(context.HasDispatcherOption(32), c.options) << c.what;
    EXPECT_FALSE(context.HasDispatcherOption(8)) << c.what;
    EXPECT_FALSE(context.breadcrumb_built) << c.what;
    // The constructors differ here: the first takes the caller's pointer, named controls and paths
    // and leaves the number 0, the second takes the number 42 and leaves the others blank.
    EXPECT_EQ(context.data, c.first ? &caller : nullptr) << c.what;
    EXPECT_EQ(context.caller_number, c.first ? 0 : 42) << c.what;
    EXPECT_EQ(context.named_controls, c.first ? &named : nullptr) << c.what;
    EXPECT_EQ(JuxLib::HasValue(context.index_path), c.first) << c.what;
    EXPECT_EQ(JuxLib::HasValue(context.overlay_path), c.first) << c.what;

    ASSERT_NE(context.parser, nullptr) << c.what;
    for (const char* name : {"a", "b"}) {
      CJuxValue read;
      EXPECT_EQ(context.parser->EvaluateText(name, read), S_OK) << c.what << " " << name;
      EXPECT_EQ(Chars(read), name[0] == 'a' ? "own" : "scoped") << c.what;
    }
  }
}

}  // namespace
