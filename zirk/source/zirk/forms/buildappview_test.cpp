// Application views built from their definitions through the view cache:
// the pages and items of the definition, the guards the build records, and
// the reuse or rebuilding of the cached view as those guards answer.
#include "h/juxrefs.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/cacheappviews.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/guards/accessguard.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/helprootguard.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// Exercises the building and caching of application views on a small object model, which the
// fixture extends with a view, its pages and one more user. Some tests go through the cache with
// Look, others build straight into a local view with InitViewSetupBase and then
// ProcessApplicationViewView. Either way the build leaves pages on the view and guards in its
// passed and failed lists, which PageItems and Kinds turn into strings to compare. The
// parameterized tests then change one thing and ask whether guards and cache still accept the
// view. Tests and helpers share context_, so a change to it reaches the next lookup.
class BuildAppViewTest : public GuardTest {
 protected:
  static constexpr ObjectId kView = JuxLib::MakeId(kGuardComponent, 500);
  static constexpr ObjectId kCarl = JuxLib::MakeId(kGuardComponent, 33);
  static constexpr ObjectId kUnreadableClass = JuxLib::MakeId(kGuardComponent, 501);
  static constexpr ObjectId kUnreadable = JuxLib::MakeId(kGuardComponent, 502);

  void SetUp() override {
    GuardTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is asked for here
    // before the model is used.
    if (HasFatalFailure()) return;
    AddItems(Thing(0), {"title", "changed"});
    AddItems(Thing(1), {"title"});
    AddItems(Object(kFormPage), {"title"});
    // Three of the four pages are expected to show. Hidden(0) stands between them so that leaving
    // it out also proves that the order of the others is kept.
    Set(Object(kView), JuxId_viewpages, List({Thing(0), Thing(1), Hidden(0), Object(kFormPage)}));
    // The starting point of the two aspect time cases: one moves only the second argument, from
    // 100 to 900, the other the first, from 5 to 6.
    Set(Aspect(0), JuxId_aspectchanged, List({DateTime(5, 100)}));
    SetVariable("mosk_searchaspect", Aspect(0));
    SetMultilingual(false);
    // The form answer at the start is Aspect(3); ChooseAnotherForm later scripts Aspect(2) over
    // it.
    ScriptForm(Aspect(3));
    context_.object = Thing(2);
  }

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    // Item definitions and page values are set on objects of several classes, so the attributes
    // are added to the component base class and not to one page class.
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_itemdefinitions, JuxId_pagevalue});
    b.AddClassAttributes(JuxId_ApplicationForm, {JuxId_viewbranches, JuxId_viewproperties});
    b.Object(kView, JuxId_ApplicationForm, "view");
    // Being in both groups, this user keeps what kViewers is granted and gains what kOthers is
    // granted. GrantRight relies on that to change an answer without taking the viewers' grants
    // away.
    b.User(kCarl, "carl", {kViewers, kOthers});
    // The form page gets both the entry right and the read right, in contrast to the unreadable
    // class below, which gets the entry right alone.
    b.Grant(JuxLib::MakeId(kGuardComponent, 42), {kViewers}, {JuxId_FormPage},
            {JuxId_AccessViewEntry, JuxLib::Meta::kRightRead});
    // A page anna may list but not read.
    b.Class(kUnreadableClass, "UnreadablePage", {JuxLib::Meta::kComponentObject});
    b.Object(kUnreadable, kUnreadableClass, "unreadable");
    b.Grant(JuxLib::MakeId(kGuardComponent, 43), {kViewers}, {kUnreadableClass},
            {JuxId_AccessViewEntry});
  }

  // Gives `page` one item definition per name, each showing an attribute.
  void AddItems(const CJuxObject& page, std::initializer_list<const char*> names) {
    JuxLib::CJuxValueArray definitions;
    for (const char* name : names) {
      CJuxAggregate element = CJuxAggregate::Create(Object(JuxId_pathelements));
      // Every item shows the same attribute, so in the expected results only the item name tells
      // one from another.
      element.SetAttribute(*JuxRef_pathattribute(), List({Object(JuxId_displayexpression)}));
      CJuxAggregate definition = CJuxAggregate::Create(Object(JuxId_itemdefinitions));
      definition.SetAttribute(Object(JuxId_itemname), List({JuxLib::CJuxString::FromCStr(name)}));
      definition.SetAttribute(*JuxRef_pathelements(), List({element}));
      definitions.Append(definition);
    }
    Set(page, JuxId_itemdefinitions, definitions);
  }

  void SetMultilingual(bool on) {
    Set(Object(kAnnaEnvironment), JuxId_envmultilingual, List({JuxLib::CJuxBoolean::FromBool(on)}));
  }

  // The form action answers `form` for every object.
  static void ScriptForm(const CJuxObject& form) {
    // The lambda is stored and called later, so it captures the form by value; callers pass
    // temporaries such as Aspect(3), which are gone by then. The answer goes out through parameter
    // 5 of the call.
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [form](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 5, CJuxObject(), form);
    });
  }

  CacheAppViewGuard* Look() {
    CacheAppViewGuard* view = nullptr;
    // A failed lookup is reported without ending the test, and the result may then still be null.
    // Callers that go on to read the view therefore assert on the pointer first.
    EXPECT_EQ(cache_->GetAppView(context_, Object(kView), "", nullptr, &view), S_OK);
    return view;
  }

  // Per page, its item names joined by " ".
  static std::vector<std::string> PageItems(const AppView& view) {
    std::vector<std::string> pages;
    // A page without items would still add an empty string here. A dropped page and an empty page
    // thus give different results: {"title"} against {"title", ""}.
    for (auto* page = view.pages.GetHead(); page != nullptr; page = page->next) {
      std::string names;
      for (auto* item = page->element->items.GetHead(); item != nullptr; item = item->next) {
        if (!names.empty()) names += " ";
        names += item->element->name.View();
      }
      pages.push_back(names);
    }
    return pages;
  }

  // The kinds of the guards of `list`, in recording order.
  static std::vector<std::string> Kinds(const GuardList& list) {
    std::vector<std::string> kinds;
    // The order matters to the tests: they compare the whole sequence, and one of them fetches the
    // form guard by its index.
    for (std::uint32_t n = 0; n < list.Count(); ++n) {
      const ViewGuard* guard = list.At(n);
      // The last branch is a catch-all: a guard that matches none of the tested types is reported
      // as "profile". A new guard type needs its own branch here, or it will pass for a profile
      // guard.
      if (dynamic_cast<const CheckAspectGuard*>(guard))
        kinds.push_back("aspect");
      else if (dynamic_cast<const CheckAccessGuard*>(guard))
        kinds.push_back("access");
      else if (dynamic_cast<const CheckFormGuard*>(guard))
        kinds.push_back("form");
      else if (dynamic_cast<const CheckMultLangGuard*>(guard))
        kinds.push_back("multilingual");
      else if (dynamic_cast<const CheckHelpRootGuard*>(guard))
        kinds.push_back("helproot");
      else
        kinds.push_back("profile");
    }
    return kinds;
  }

  // Initialized with the fixture object, which the test framework constructs before it calls
  // SetUp.
  EngineCacheRef<CacheAppViews> cache_ = GetCacheAppViews();
};

TEST_F(BuildAppViewTest, TheFirstLookupBuildsTheVisiblePagesAndTheSecondReusesTheView) {
  CacheAppViewGuard* built = Look();
  ASSERT_NE(built, nullptr);
  // Pages follow the order of the view's page list and items the order of their definitions, so
  // Thing(0) gives "title changed" and the other two visible pages "title" each.
  EXPECT_EQ(PageItems(*built), (std::vector<std::string>{"title changed", "title", "title"}))
      << "the hidden page is left out";
  for (auto* page = built->pages.GetHead(); page != nullptr; page = page->next) {
    for (auto* item = page->element->items.GetHead(); item != nullptr; item = item->next) {
      EXPECT_EQ(item->element->identifier_path.View(), item->element->name.View())
          << "items are set up";
    }
  }
  // The three access guards match the three visible pages. The form guard comes at index 6, which
  // the test of a changed class relies on.
  EXPECT_EQ(Kinds(built->passed),
            (std::vector<std::string>{"aspect", "helproot", "profile", "access", "access", "access",
                                      "form", "multilingual"}));
  // The one refused page is recorded too, since a right gained later must also make the cached
  // view stale.
  EXPECT_EQ(Kinds(built->failed), (std::vector<std::string>{"access"}));
  EXPECT_EQ(built->passed.CheckAll(context_, S_OK), S_OK);
  // The second argument is the answer the list's guards are expected to repeat: S_OK for passed,
  // S_FALSE for failed. S_OK from CheckAll means that they did.
  EXPECT_EQ(built->failed.CheckAll(context_, S_FALSE), S_OK);
  // Nothing changed in between, so the very same view object must come back, not just an equal
  // one.
  EXPECT_EQ(Look(), built);
}

// A page hands its header what its object names, such as a menu.
TEST_F(BuildAppViewTest, EachPageTakesTheValueItsObjectNames) {
  Set(Thing(0), JuxId_pagevalue, List({Aspect(1)}));
  CacheAppViewGuard* built = Look();
  ASSERT_NE(built, nullptr);
  std::vector<bool> named;
  for (auto* page = built->pages.GetHead(); page != nullptr; page = page->next) {
    named.push_back(CJuxObject::FromValue(page->element->page_value) == Aspect(1));
  }
  // The two pages without a page value must not take over the value of the page before them.
  EXPECT_EQ(named, (std::vector<bool>{true, false, false}));
}

TEST_F(BuildAppViewTest, AnApplicationViewIsOnePageOfItsOwnItemsAndAPageWithoutItemsIsDropped) {
  // With the page list emptied, the view object has neither pages nor item definitions of its own,
  // which is what the second and third builds below need.
  Set(Object(kView), JuxId_viewpages, List({}));
  AddItems(Object(kViewDefinition), {"name"});
  // The setup receives a pointer to this view's passed list, so the view is declared first and
  // outlives the setup.
  CacheAppViewGuard view(CJuxValue{});
  ViewSetup setup;
  InitViewSetupBase(setup, context_, Object(kViewDefinition), &view.passed, false);
  ASSERT_EQ(ProcessApplicationViewView(setup, view, true, nullptr, 0), S_OK);
  // The definition has items but the test gives it no page list, and the items come out as one
  // page.
  EXPECT_EQ(PageItems(view), (std::vector<std::string>{"name"}));

  CacheAppViewGuard empty(CJuxValue{});
  ViewSetup empty_setup;
  InitViewSetupBase(empty_setup, context_, Object(kView), &empty.passed, false);
  ASSERT_EQ(ProcessApplicationViewView(empty_setup, empty, true, nullptr, 0), S_OK);
  EXPECT_TRUE(PageItems(empty).empty());
  EXPECT_EQ(empty.display_mode.ToInteger(), 2) << "a definition without display mode";
  CacheAppViewGuard explored(CJuxValue{});
  ViewSetup explored_setup;
  InitViewSetupBase(explored_setup, context_, Object(kView), &explored.passed, false);
  // Same object and same empty content as the build before; only the flag argument differs, so the
  // change of display mode from 2 to 1 comes from it.
  ASSERT_EQ(ProcessApplicationViewView(explored_setup, explored, true, nullptr, 0x1), S_OK);
  EXPECT_EQ(explored.display_mode.ToInteger(), 1) << "view flag 0x1";
  // No page was considered, so there is no access guard and no form guard; the other four kinds
  // are recorded even for an empty view.
  EXPECT_EQ(Kinds(empty.passed),
            (std::vector<std::string>{"aspect", "helproot", "profile", "multilingual"}));
}

TEST_F(BuildAppViewTest, APageWhoseItemDefinitionsCannotBeReadShowsNothing) {
  // The page does have an item, so its absence from the result is due to the missing read right
  // and not to an empty definition.
  AddItems(Object(kUnreadable), {"secret"});
  Set(Object(kView), JuxId_viewpages, List({Thing(0), Object(kUnreadable)}));
  CacheAppViewGuard* view = Look();
  ASSERT_NE(view, nullptr);
  // One entry only: the unreadable page is gone altogether and does not remain as an empty string.
  EXPECT_EQ(PageItems(*view), (std::vector<std::string>{"title changed"}));
}

TEST_F(BuildAppViewTest, TheViewsBranchesAreMadeInTheOrderTheirAnchorsGiveUnderTheirPositions) {
  const auto definition = [](const char* name, const char* anchor, std::int64_t kind) {
    CJuxAggregate branch = CJuxAggregate::Create(Object(JuxId_BranchDefinition));
    branch.SetAttribute(Object(JuxId_stepname), List({JuxLib::CJuxString::FromCStr(name)}));
    branch.SetAttribute(Object(JuxId_branchanchor), List({JuxLib::CJuxString::FromCStr(anchor)}));
    branch.SetAttribute(Object(JuxId_branchkind), List({JuxLib::CJuxEnum::FromInt64(kind)}));
    return branch;
  };
  // Kind 6 marks a default branch, which has something to show.
  Set(Object(kView), JuxId_viewbranches,
      List({definition("save", "", 6), definition("close", "save", 6), definition("mute", "", 0)}));
  CacheAppViewGuard* view = Look();
  ASSERT_NE(view, nullptr);
  std::vector<std::string> branches;
  for (auto* node = view->template_branches.GetHead(); node != nullptr; node = node->next) {
    const TemplateBranch& branch = *node->element;
    // After the build text.kind holds the branch's position in the finished list, not the kind
    // given in the definition: "save" is defined with 6 and comes out with 1.
    branches.push_back(std::string(branch.name.View()) + " " + std::to_string(branch.text.kind) +
                       (branch.shown ? " shown" : ""));
  }
  // An anchored branch goes directly before its anchor, so "close" takes position 0 and pushes
  // "save" to 1. "mute", of kind 0, keeps a place and a position but is not shown.
  EXPECT_EQ(branches, (std::vector<std::string>{"close 0 shown", "save 1 shown", "mute 2"}));
  std::string taken;
  for (auto* node = view->template_branches.GetHead(); node != nullptr; node = node->next) {
    taken += node->element->text.access_key.View();
  }
  // Without this check the comparison below would also succeed if no branch had taken a key at
  // all.
  EXPECT_FALSE(taken.empty());
  EXPECT_EQ(std::string(view->access_keys.used.View()), taken)
      << "the view keeps the keys its branches took, for a later rebuild to hand back";
}

TEST_F(BuildAppViewTest, EachItemTakesTheViewsPropertiesThatNameIt) {
  // The engine model's aggregate types of a view property and of a target.
  const CJuxObject property_type = Object(JuxLib::MakeId(1001, 32442));
  const CJuxObject target_type = Object(JuxLib::MakeId(1001, 32448));
  const auto property = [&](std::int64_t id, const char* text, const char* item) {
    CJuxAggregate entry = CJuxAggregate::Create(property_type);
    entry.SetAttribute(Object(JuxId_propertyid), List({JuxLib::CJuxEnum::FromInt64(id)}));
    entry.SetAttribute(Object(JuxId_propertytext), List({JuxLib::CJuxString::FromCStr(text)}));
    // A null item leaves out the target list, which makes the property apply to every item instead
    // of a named one.
    if (item != nullptr) {
      CJuxAggregate target = CJuxAggregate::Create(target_type);
      target.SetAttribute(Object(JuxId_stepname), List({JuxLib::CJuxString::FromCStr(item)}));
      entry.SetAttribute(Object(JuxId_branchtargets), List({target}));
    }
    return entry;
  };
  // The inner quotes make each text a string literal of the expression language, so it evaluates
  // to for title without quotes. The last property has no target and must reach both items.
  Set(Object(kView), JuxId_viewproperties,
      List({property(60, "'for title'", "title"), property(60, "'for changed'", "changed"),
            property(13, "false", nullptr)}));
  CacheAppViewGuard* view = Look();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->pages.GetHead(), nullptr);
  // Per item: its name, the text its value setting gives, and whether it
  // has a visibility rule.
  std::vector<std::string> items;
  for (auto* node = view->pages.GetHead()->element->items.GetHead(); node != nullptr;
       node = node->next) {
    const Item& item = *node->element;
    const CJuxValue setting = item.expressions[Item::kValueSetting].Evaluate(
        context_.transaction, CJuxValue(), CJuxValue(), 0, CJuxValue(), CJuxValue(), nullptr);
    // The pointer is null when the setting gives no string; that case is printed as "none",
    // because a null pointer must not be appended to a std::string.
    const char* text = JuxLib::CJuxString::GetChars(setting.Scalar());
    items.push_back(std::string(item.name.View()) + ": " + (text != nullptr ? text : "none") +
                    (IsParsed(item.expressions[Item::kVisible]) ? ", visibility" : ""));
  }
  // Each item has its own text and not the other's, while the property without a target gives both
  // a visibility rule.
  EXPECT_EQ(items, (std::vector<std::string>{"title: for title, visibility",
                                             "changed: for changed, visibility"}));
}

// A change after the build, and whether the guards recorded before it
// still hold after it.
class GuardAnswerTest;
// The change is a plain function pointer, so a case can name a static member function or a lambda
// that captures nothing.
struct GuardCase {
  const char* name;
  void (*apply)(GuardAnswerTest&);
  bool holds;
};

// The test framework finds this overload by argument type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

// The changes are members because they use protected helpers of the fixture, and public because
// the case list below takes their addresses from outside the class. They are static so that they
// fit the function pointer of GuardCase.
class GuardAnswerTest : public BuildAppViewTest, public testing::WithParamInterface<GuardCase> {
 public:
  static void MoveAspectMilliseconds(GuardAnswerTest&) {
    Set(Aspect(0), JuxId_aspectchanged, List({DateTime(5, 900)}));
  }
  static void MoveAspectASecond(GuardAnswerTest&) {
    Set(Aspect(0), JuxId_aspectchanged, List({DateTime(6, 100)}));
  }
  static void ChooseAnotherAspect(GuardAnswerTest& t) {
    // Neither aspect is altered; only the variable that selects one now points to another, which
    // must count as a change as well.
    t.SetVariable("mosk_searchaspect", Aspect(1));
  }
  static void SwitchMultilingual(GuardAnswerTest& t) { t.SetMultilingual(true); }
  static void WithdrawRight(GuardAnswerTest& t) { t.Login(kBob); }
  static void GrantRight(GuardAnswerTest& t) { t.Login(kCarl); }
  static void ChooseAnotherForm(GuardAnswerTest&) { ScriptForm(Aspect(2)); }
};

TEST_P(GuardAnswerTest, TheRecordedGuardsHoldOnlyWhileTheirQuestionsAnswerAsBefore) {
  CacheAppViewGuard view(CJuxValue{});
  ViewSetup setup;
  InitViewSetupBase(setup, context_, Object(kView), &view.passed, false);
  // This build bypasses the cache, so the test judges the recorded guards alone.
  ASSERT_EQ(ProcessApplicationViewView(setup, view, true, nullptr, setup.flags), S_OK);
  GetParam().apply(*this);
  // Both lists must repeat their answers. A newly granted right shows up in the failed list, a
  // withdrawn one in the passed list, so asking just one of them would miss a case.
  const bool holds = view.failed.CheckAll(context_, S_FALSE) == S_OK &&
                     view.passed.CheckAll(context_, S_OK) == S_OK;
  EXPECT_EQ(holds, GetParam().holds);
}

TEST_P(GuardAnswerTest, TheCacheReusesTheViewOnlyWhileItsGuardsHold) {
  CacheAppViewGuard* built = Look();
  ASSERT_NE(built, nullptr);
  GetParam().apply(*this);
  // Equal pointers mean that the cached view was reused, different ones that another view was
  // given.
  EXPECT_EQ(Look() == built, GetParam().holds);
}

// Each of the eight cases runs in both parameterized tests. Two must leave the view valid, no
// change and a shift within the same second; the other six must invalidate it. The case names
// become parts of the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, GuardAnswerTest,
    testing::Values(GuardCase{"Nothing", [](GuardAnswerTest&) {}, true},
                    GuardCase{"AspectByMilliseconds", &GuardAnswerTest::MoveAspectMilliseconds,
                              true},
                    GuardCase{"AspectByASecond", &GuardAnswerTest::MoveAspectASecond, false},
                    GuardCase{"AnotherAspect", &GuardAnswerTest::ChooseAnotherAspect, false},
                    GuardCase{"Multilingual", &GuardAnswerTest::SwitchMultilingual, false},
                    GuardCase{"RightWithdrawn", &GuardAnswerTest::WithdrawRight, false},
                    GuardCase{"RightGranted", &GuardAnswerTest::GrantRight, false},
                    GuardCase{"AnotherForm", &GuardAnswerTest::ChooseAnotherForm, false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST_F(BuildAppViewTest, AFormGuardAnswersAChangedClassOnceAndThenHolds) {
  CacheAppViewGuard* first = Look();
  ASSERT_NE(first, nullptr);
  // Pins the index to the form guard, so a change in recording order fails here and not with a
  // puzzling result further down.
  ASSERT_TRUE(dynamic_cast<CheckFormGuard*>(first->passed.At(6)));
  context_.object = Object(kOther);
  CacheAppViewGuard* second = Look();
  EXPECT_NE(second, first) << "the form guard answers 1 for the object's new class";
  // The first view is still in the cache after the second was built, and it is found again because
  // its form guard no longer objects to the new class.
  EXPECT_EQ(Look(), first) << "and then 0: it records the class it answered for";
  EXPECT_EQ(first->passed.At(6)->Check(context_, nullptr), S_OK);
}

}  // namespace
