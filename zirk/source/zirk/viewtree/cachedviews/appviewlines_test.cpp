/*
 * Drives the application-view cache through GetAppView and checks which view comes back and how
 * the line stores it. The fixture gives numbered view definitions their properties, fills one
 * request context, and looks a view up with Look. The tests then read the line at the front of the
 * cache, which is the one last looked up, and its front node. Guards built on a scripted filter
 * method let a test decide whether a cached view still holds. The cache belongs to the thread, so
 * a test that changes a definition in a loop trims the cache first.
 */
#include "viewtree/cachedviews/appviewlines.h"

#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"
#include "steps/state/engstate.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/appviewlinedata.h"
#include "viewtree/cachedviews/appviewnodes.h"
#include "viewtree/cachedviews/viewbranchflags.h"
#include "viewtree/guards/itemfilterguard.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/testing/propertymodel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The context, the filter answer and the last result are shared by a test's lookups. A lookup can
// write into context_, and built_ points into the cache, so it must not be read after its view has
// been trimmed or dropped.
class AppViewLinesTest : public GuardTest {
 protected:
  // Views 500 and up; a search class; an object never stored (a ghost).
  static constexpr ObjectId kView = MakeId(kGuardComponent, 500);
  static constexpr ObjectId kSearch = MakeId(kGuardComponent, 600);
  static constexpr ObjectId kGhost = MakeId(kGuardComponent, 999);

  void SetUp() override {
    GuardTest::SetUp();
    if (HasFatalFailure()) return;
    cache_->Trim(0);  // the thread's cache outlives a test
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    // The filter answers through its parameters: the text in 7, an object in 8. Both settings are
    // read at call time, so a test can change the answer between two lookups.
    JuxLib::ActionRegistry::Get().Script(kFilterMethod, [this](JuxLib::ActionContext& call) {
      if (filter_fails_) return E_ACCESSDENIED;
      // The object is the same in each call, so a guard's answer can change only with the text or
      // with a failure.
      JuxLib::SetParameter(call.method, 8, CJuxObject(), Thing(3));
      return JuxLib::SetParameter(call.method, 7, CJuxObject(),
                                  JuxLib::CJuxString::FromCStr(filter_text_.c_str()));
    });
  }

  void TearDown() override {
    // Cached views are released before the base fixture takes down what it set up.
    cache_->Trim(0);
    GuardTest::TearDown();
  }

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    // Creates views 0 to 7 without properties. kGhost is left out on purpose: an id with no stored
    // object is what the ghost test needs.
    for (int n = 0; n < 8; ++n) {
      b.Object(kView + n, JuxId_ApplicationView, "view" + std::to_string(n));
    }
    b.Object(kSearch, JuxId_SearchClass, "searchthing");
  }

  static CJuxObject View(int n) { return Object(kView + n); }
  static std::string Address(const CJuxValue& object) {
    return CJuxObject::FromValue(object).GetAddress().GetChars();
  }
  static std::int64_t Id(const CJuxValue& object) { return CJuxObject::FromValue(object).GetID(); }
  static std::string Reference(const CJuxValue& object) {
    return CJuxObject::FromValue(object).GetReference().GetChars();
  }

  // Gives view `n` the property aggregates `properties`.
  static void SetProperties(int n, std::initializer_list<CJuxValue> properties) {
    Set(View(n), JuxId_viewproperties, List(properties));
  }
  // View `n` keys its views by the object variable "object" and renders its
  // node text from `text` (a property 5, which may carry prefixes).
  static void MakeNodeView(int n, const char* text) {
    Set(View(n), JuxId_viewshowobject, List({JuxLib::CJuxBoolean::FromBool(true)}));
    SetProperties(n, {PropertyModel::Property(5, text)});
  }

  HRESULT Look(int n, std::string_view node_text = "") {
    return cache_->GetAppView(context_, View(n), node_text, &reference_, &built_);
  }
  // Needs a cached line whose data is still there. It must not be called after a lookup that keeps
  // no line, nor after FreeEntries has set the data to null.
  AppViewLineData& Line() { return *cache_->Lines().front().data; }
  // A found node moves to the front but a new one goes to the tail, so this is the node just used
  // only when it was found again or is the only one.
  AppViewNode& Node() { return Line().nodes.front(); }

  // A guard that answers 0 while the filter method answers `recorded`, 1
  // for another text and fails while the method fails.
  CheckItemFilterGuard* FilterGuard(const char* recorded) {
    // The guard comes back as a raw pointer, and each caller passes it straight to a guard list's
    // Append.
    auto* guard = new CheckItemFilterGuard;
    guard->method_definition = Object(kFilterMethod);
    const std::string now = filter_text_;
    // Evaluate writes into the guard's own result fields, so running it once under the text
    // `recorded` makes that the recorded answer. The current text is put back afterwards, so the
    // test's setting does not change. The filter must not be failing here, or the expected S_OK is
    // missed.
    filter_text_ = recorded;
    EXPECT_EQ(
        guard->Evaluate(context_, &guard->result_list, &guard->result_text, &guard->result_object),
        S_OK);
    filter_text_ = now;
    return guard;
  }

  // The view of thing 0 under the node view 0, with a passed guard that
  // recorded `recorded`.
  CacheAppViewGuard* LookGuarded(const char* recorded) {
    MakeNodeView(0, "node");
    context_.object = Thing(0);
    EXPECT_EQ(Look(0), S_OK);
    // The guard is added after the view was built, so the next lookup is the first to check it.
    EXPECT_EQ(built_->passed.Append(FilterGuard(recorded)), S_OK);
    return built_;
  }

  EngineCacheRef<CacheAppViews> cache_ = GetCacheAppViews();
  CacheAppViewGuard* built_ = nullptr;
  std::string reference_;
  std::string filter_text_ = "a";
  bool filter_fails_ = false;
};

// One property of a view, and the flags, kind and remaining template text expected from it.
struct FlagsCase {
  std::int64_t id;
  const char* text;
  bool with_target;
  std::uint32_t flags;
  std::uint64_t kind;
  const char* rest;
};

TEST_F(AppViewLinesTest, TheViewFlagsComeFromPropertiesAndThePrefixesOfTheirTexts) {
  // A prefix counts only at its place, and one that is not taken stays in the text.
  // "research:compare:singleattr:x" gives 0x94 and leaves "x", while "singleattr:compare:x" gives
  // only 0x80 and leaves "compare:x". A property with a target, or one with id 12, gives no flags
  // and no template even though its text has a prefix.
  const FlagsCase cases[] = {
      {5, "locate:common:x", false, 0x9, 5, "common:x"},
      {16, "explore:common:x", false, 0x3, 16, "x"},
      {17, "research:compare:singleattr:x", false, 0x94, 17, "x"},
      {5, "singleattr:compare:x", false, 0x80, 5, "compare:x"},
      {1, nullptr, false, 0x20, 0, ""},
      {36, nullptr, false, 0x1, 0, ""},
      {5, "explore:x", true, 0, 0, ""},
      {12, "explore:x", false, 0, 0, ""},
  };
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "no text");
    if (c.with_target) {
      SetProperties(0, {PropertyModel::Property(c.id, c.text, {},
                                                {PropertyModel::Target({}, nullptr, nullptr)})});
    } else {
      SetProperties(0, {PropertyModel::Property(c.id, c.text)});
    }
    // Starts with bits set, so a function that only adds bits or leaves the value alone would fail
    // the test.
    std::uint32_t flags = 0xffff;
    std::uint64_t kind = 0;
    HtmlTemplate node_template;
    ASSERT_EQ(GetViewBranchFlags(context_.transaction, View(0), flags, &kind, &node_template),
              S_OK);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(node_template.GetText().View(), c.rest);
  }
  std::uint32_t flags = 0xffff;
  EXPECT_EQ(GetViewBranchFlags(context_.transaction, Thing(0), flags), S_OK);
  EXPECT_EQ(flags, 0u) << "an object of a class without properties";
}

TEST_F(AppViewLinesTest, TheObjectParameterIsNamedOrImpliedByTheViewsSwitches) {
  EXPECT_EQ(GetViewObjectParameterName(context_.transaction, View(0)), "");
  Set(View(0), JuxId_viewcheckcreated, List({JuxLib::CJuxBoolean::FromBool(true)}));
  EXPECT_EQ(GetViewObjectParameterName(context_.transaction, View(0)), "object");
  // The boolean from the step before is still true, so this also shows that an explicit name wins
  // over the implied "object".
  Set(View(0), JuxId_viewobjectparameter, List({JuxLib::CJuxString::FromCStr("item")}));
  EXPECT_EQ(GetViewObjectParameterName(context_.transaction, View(0)), "item");
}

// Which list a recorded guard sits in, what it recorded and what the filter
// answers now; whether the view is still handed out.
struct RevalidationCase {
  bool failed_list;
  const char* recorded;
  const char* now;
  bool reused;
};

TEST_F(AppViewLinesTest, AViewIsReusedWhileItsGuardsAnswerAsRecorded) {
  // A guard answers 0 while the filter gives the recorded text and 1 otherwise. A passed guard
  // must answer 0 and a failed one 1. In the third row "b" was recorded and "a" is given, so the
  // answer is 1, the condition still fails and the view is reused.
  const RevalidationCase cases[] = {
      {false, "a", "a", true},
      {false, "a", "b", false},
      {true, "b", "a", true},
      {true, "b", "b", false},  // the failed condition now holds
  };
  for (const RevalidationCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.failed_list ? "failed " : "passed ") << c.recorded << " now " << c.now);
    cache_->Trim(0);
    MakeNodeView(0, "node");
    context_.object = Thing(0);
    ASSERT_EQ(Look(0), S_OK);
    CacheAppViewGuard* first = built_;
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_EQ(built_, first) << "the second lookup reuses the view";
    // Refers to a list inside the cached view itself, so the appended guard counts in the next
    // lookup.
    GuardList& list = c.failed_list ? first->failed : first->passed;
    ASSERT_EQ(list.Append(FilterGuard(c.recorded)), S_OK);
    filter_text_ = c.now;
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_EQ(built_ == first, c.reused);
    EXPECT_EQ(Node().views.size(), c.reused ? 1u : 2u);
  }
}

TEST_F(AppViewLinesTest, TheOldestValidViewWinsOverANewerOne) {
  CacheAppViewGuard* older = LookGuarded("a");
  // The guard recorded "a" and now answers 1, so the older view no longer holds and a second one
  // is built.
  filter_text_ = "b";
  ASSERT_EQ(Look(0), S_OK);
  CacheAppViewGuard* newer = built_;
  ASSERT_NE(newer, older);
  filter_text_ = "a";
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_EQ(built_, older) << "both fit; the older is tried first";
}

TEST_F(AppViewLinesTest, AGuardErrorAppendsAViewAndTheBoundHoldsFromTheNextRequest) {
  CacheAppViewGuard* erring = LookGuarded("a");
  // The first view's guard now fails instead of answering, which ends each search before any later
  // view is tried. Ten lookups therefore append ten views: 1 + 10 = 11.
  filter_fails_ = true;
  for (int lookup = 0; lookup < 10; ++lookup) {
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_NE(built_, erring);
  }
  ASSERT_EQ(Node().views.size(), 11u) << "a request never loses a view it holds";
  EXPECT_EQ(Node().views.front().get(), erring) << "the erring view stays first";

  {
    // Stands for a request running on this thread until the end of the block. While it exists the
    // drop must do nothing.
    const EngineState running(S_OK, context_.transaction, CJuxValue(), CJuxObject(), "IIS", 0);
    DropSurplusCachedViews();
    EXPECT_EQ(Node().views.size(), 11u) << "the running request may hold any of them";
  }
  const CacheAppViewGuard* newest = Node().views.back().get();
  // With no request running, the list is cut from the front. At the default bound of 4 the first 7
  // of the 11 views go, `erring` among them, so that pointer must not be read any more.
  DropSurplusCachedViews();
  ASSERT_EQ(Node().views.size(), GetCacheLimit_NodeViews());
  EXPECT_EQ(Node().views.back().get(), newest) << "the oldest views go";
  const CacheAppViewGuard* oldest_kept = Node().views.front().get();
  // The filter still fails, but the test gave the kept views no filter guard. The first of them is
  // valid in each round, and the list stops growing.
  for (int request = 0; request < 3; ++request) {
    DropSurplusCachedViews();
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_EQ(built_, oldest_kept) << "without the erring view nothing more is built";
  }
  EXPECT_EQ(Node().views.size(), GetCacheLimit_NodeViews());
}

struct NodeTextCase {
  const char* prefix;  // of the view's template
  std::string given;
  ObjectId node_object;
  const char* text1;
};

TEST_F(AppViewLinesTest, ANodeTextInBracketsNamesTheNodesClass) {
  const std::string thing_class = Reference(Object(kThingClass));
  const std::string search = Reference(Object(kSearch));
  // The current object is of kOtherClass, so the first three rows show that a class in brackets
  // replaces it. Without a closing bracket the whole remainder is the reference and the text is
  // empty. A plain text is used as given, and an empty one falls back to the text rendered from
  // the template.
  const NodeTextCase cases[] = {
      {"", "[" + thing_class + "]rest", kThingClass, "rest"},
      {"", "[" + thing_class, kThingClass, ""},
      {"research:", "[" + search + "]", kSearch, ""},
      {"", "plain", kOtherClass, "plain"},
      {"", "", kOtherClass, "rendered"},
  };
  context_.object = Object(kOther);
  for (const NodeTextCase& c : cases) {
    SCOPED_TRACE(c.given);
    // Drops the line read from the previous definition before the view gets a new template.
    cache_->Trim(0);
    MakeNodeView(0, (std::string(c.prefix) + "rendered").c_str());
    ASSERT_EQ(Look(0, c.given), S_OK);
    EXPECT_EQ(Id(Node().object), c.node_object);
    EXPECT_EQ(Node().text1, c.text1);
    EXPECT_EQ(Node().text2, "");
    EXPECT_EQ(reference_, Reference(View(0)));
  }
  EXPECT_TRUE(FAILED(Look(0, "[NOSUCH@1.1:none]x"))) << "a class that is not there";
}

TEST_F(AppViewLinesTest, ACommonViewKeysItsNodesBySelectedClassesAndCommonAttributes) {
  MakeNodeView(0, "common:node");
  context_.object = Thing(0);
  // Thing(1) and Thing(2) share a class, which is named once, at its first place. The key is the
  // thing class, "-", the other class, "-", and then the count 3.
  SetVariable("sys_selobjects", List({Thing(1), Object(kOther), Thing(2)}));
  JuxLib::CJuxDictionary::FromValue(context_.parameters)
      .SetEntry("commonattributes", List({Thing(0), Thing(1), Thing(2)}));
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_EQ(Node().text2, Address(Object(kThingClass)) + "-" + Address(Object(kOtherClass)) + "-3");
  const CacheAppViewGuard* three = built_;

  // Only the count changes, from 3 to 1. The second text of the key then differs, so the lookup
  // makes another node although object and first text are the same.
  JuxLib::CJuxDictionary::FromValue(context_.parameters)
      .SetEntry("commonattributes", List({Thing(0)}));
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_NE(built_, three);
  ASSERT_EQ(Line().nodes.size(), 2u);
  EXPECT_EQ(Line().nodes.back().text2,
            Address(Object(kThingClass)) + "-" + Address(Object(kOtherClass)) + "-1")
      << "a new node goes to the tail";
}

struct NodeObjectCase {
  const char* name;
  CJuxValue current;
  bool per_object;
  CJuxValue node_object;
};

TEST_F(AppViewLinesTest, TheNodeObjectIsTheClassTheObjectOrTheRootClass) {
  const NodeObjectCase cases[] = {
      {"no object", CJuxValue(), false, Object(JuxId_Object)},
      {"per class", Thing(1), false, Object(kThingClass)},
      {"per object", Thing(1), true, Thing(1)},
  };
  for (const NodeObjectCase& c : cases) {
    SCOPED_TRACE(c.name);
    cache_->Trim(0);
    MakeNodeView(0, "node");
    Set(View(0), JuxId_viewperobject, List({JuxLib::CJuxEnum::FromInt64(c.per_object ? 1 : 0)}));
    context_.object = c.current;
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_EQ(Id(Node().object), Id(c.node_object));
    // Nodes are matched by identity, so the stored identity must be that of the node object and
    // not of the current object.
    EXPECT_EQ(Node().identity, ObjectIdentity::FromObject(c.node_object));
  }
}

TEST_F(AppViewLinesTest, AGhostObjectFailsWithTheGhostError) {
  MakeNodeView(0, "node");
  context_.object = Object(kGhost);
  const HRESULT hr = Look(0);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrGhostObject);
  EXPECT_EQ(JuxLib::GetKernelError().code, hr);
  // The line itself exists, but the lookup fails before a node is made for the ghost.
  EXPECT_TRUE(Line().nodes.empty());
}

TEST_F(AppViewLinesTest, AnObjectExpressionGivesTheObjectAndACompareViewItsList) {
  MakeNodeView(0, "compare:node");
  // The context has no object yet, so it must come from the expression. The first entry of the
  // list becomes the current object, and the compare view receives both entries.
  Set(View(0), JuxId_viewobjectexpression,
      List({JuxLib::CJuxString::FromCStr(
          ("[" + Address(Thing(2)) + ", " + Address(Object(kOther)) + "]").c_str())}));
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_EQ(Id(context_.object), Id(Thing(2)));
  EXPECT_EQ(context_.compared_objects.GetCount(), 2u);
  EXPECT_EQ(Id(Node().object), kThingClass);

  // Clears the object that the first lookup wrote into the context, so this lookup starts without
  // one too.
  context_.object = CJuxValue();
  cache_->Trim(0);
  Set(View(0), JuxId_viewobjectexpression, List({JuxLib::CJuxString::FromCStr("1 / 0")}));
  EXPECT_TRUE(FAILED(Look(0))) << "a failing expression is answered";
}

struct TargetCase {
  ObjectId target;
  std::uint64_t kind;
};

TEST_F(AppViewLinesTest, AFormPageOrViewDefinitionTargetKeysItsNodeByItsAddress) {
  for (const TargetCase& c : {TargetCase{kViewDefinition, 16}, TargetCase{kFormPage, 17}}) {
    cache_->Trim(0);
    // The view has no node template here, so the target's address serves as the node's text, while
    // the node object is still the class of the current object.
    Set(View(0), JuxId_targetobjects, List({Object(c.target)}));
    context_.object = Thing(0);
    // The lookup writes the target into the context, so the value from the previous round is
    // cleared first.
    context_.view_target = CJuxValue();
    ASSERT_EQ(Look(0), S_OK);
    EXPECT_EQ(Line().kind, c.kind);
    EXPECT_FALSE(Line().direct);
    EXPECT_EQ(Node().text1, Address(Object(c.target)));
    EXPECT_EQ(Id(Node().object), kThingClass);
    EXPECT_EQ(Id(context_.view_target), c.target);
  }
}

TEST_F(AppViewLinesTest, ATargetExpressionNamesTheNodesValueAndText) {
  Set(View(0), JuxId_viewtargetexpression,
      List({JuxLib::CJuxString::FromCStr(Address(Object(kFormPage)).c_str())}));
  context_.object = Thing(0);
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_EQ(Id(Node().value), kFormPage);
  // A target expression puts the target's reference into the text, whereas a target object in the
  // definition puts its address there.
  EXPECT_EQ(Node().text1, Reference(Object(kFormPage)));
  EXPECT_EQ(Id(built_->key_object), kFormPage);

  // View(2) is itself an application view, so the result goes into the direct list with that view
  // as its key object, and no node is made.
  Set(View(1), JuxId_viewtargetexpression,
      List({JuxLib::CJuxString::FromCStr(Address(View(2)).c_str())}));
  ASSERT_EQ(Look(1), S_OK);
  EXPECT_TRUE(Line().nodes.empty()) << "an application view is a direct view";
  EXPECT_EQ(Line().direct_views.size(), 1u);
  EXPECT_EQ(Id(built_->key_object), kView + 2);

  Set(View(3), JuxId_viewtargetexpression, List({JuxLib::CJuxString::FromCStr("(1 +")}));
  EXPECT_TRUE(FAILED(Look(3)));
  // The two lines left are those of views 0 and 1.
  EXPECT_EQ(cache_->LineCount(), 2u) << "a target expression that does not parse keeps no line";
}

TEST_F(AppViewLinesTest, AnUnsupportedTargetNamesBothReferencesAndCachesNothing) {
  // Must exist before the lookup, whose error event it is to record.
  TelemetryJournal journal;
  Set(View(0), JuxId_targetobjects, List({Thing(0)}));
  EXPECT_TRUE(FAILED(Look(0)));
  EXPECT_EQ(cache_->LineCount(), 0u);
  const std::string message = "unsupported view \"" + Reference(Thing(0)) + "\" of class \"" +
                              Reference(Object(kThingClass)) + "\"";
  const std::vector<nlohmann::json> events = journal.Lines("APMEventParam");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["params"][1], message);
}

TEST_F(AppViewLinesTest, ADirectLineKeepsItsViewsByTheKeyObjectAndFreesEverything) {
  // View 0 has neither template nor target, so its line is direct. View 1 then gives a node line,
  // and both hold views with guards when they are freed.
  context_.object = Thing(0);
  ASSERT_EQ(Look(0), S_OK);
  EXPECT_TRUE(Line().direct);
  ASSERT_EQ(built_->passed.Append(FilterGuard("a")), S_OK);
  ASSERT_EQ(built_->failed.Append(FilterGuard("b")), S_OK);
  MakeNodeView(1, "node");
  ASSERT_EQ(Look(1), S_OK);
  ASSERT_EQ(built_->passed.Append(FilterGuard("a")), S_OK);

  // Lines() gives const access, hence the cast. The front line is view 1's, the one last looked
  // up.
  AppViewLine& line = const_cast<AppViewLine&>(cache_->Lines().front());
  CacheAppViews::FreeEntries(line);
  EXPECT_EQ(line.data, nullptr);
  // The trim meets both a line whose entries are already freed and one that still has its data.
  cache_->Trim(0);
  EXPECT_EQ(cache_->LineCount(), 0u);
}

}  // namespace
