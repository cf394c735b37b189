// The forms of an object's view: the pages an explore form lists (their
// order, the placeholders, the held-back pages, the object's own page, the
// bound of collected pages), the walk of the object-information forms up a
// class chain (continuation, the second pass, an explore tree's arguments,
// a chain that leads back into itself), the view kinds of BuildAppView and
// the sources that place the attribute of an edit-attributes form.
#include "forms/createobjectform.h"
#include "forms/editattributesform.h"
#include "forms/exploreformpages.h"
#include "forms/exploreobjectforms.h"
#include "forms/formpagelist.h"
#include "forms/objectinfoforms.h"
#include "h/juxrefs.h"
#include "steps/testing/tracefile.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/guards/stampedguards.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// Fixture for the form walks. A test fills the model through List, Kind, ShowSomething and GoOn,
// says in forms_ which class has which explore form, calls ScriptForms to let the lookup answer
// from that map, and then runs a builder on setup_. What the walk did is read back from the pages
// of view_ and from asked_ and arguments_. Nothing here resets between the rows of a table, so
// each looping test clears what its next row depends on.
class ExploreFormsTest : public GuardTest {
 protected:
  // Explore forms e0 .. e5, page forms p0 .. p9, classes c0 .. c3 (c0 the
  // leaf), a held-pages object and its class.
  static constexpr ObjectId kExplore = MakeId(kGuardComponent, 600);
  // Each block of ids starts far enough after the one before for offsets to stay apart: explore
  // forms take 600 to 605, page forms 620 to 629, classes 640 to 643. More than twenty explore
  // forms or page forms, or more than ten classes, would run into the next block.
  static constexpr ObjectId kPage = MakeId(kGuardComponent, 620);
  static constexpr ObjectId kClass = MakeId(kGuardComponent, 640);
  // Derives from JuxId_HeldPagesObject, so kHeld is an object whose pages are held back, while the
  // objects Thing(n) serve as the ordinary counterpart.
  static constexpr ObjectId kHeldClass = MakeId(kGuardComponent, 650);
  static constexpr ObjectId kHeld = MakeId(kGuardComponent, 651);
  static constexpr ObjectId kNamed = MakeId(kGuardComponent, 652);
  static constexpr ObjectId kSpecial = MakeId(kGuardComponent, 653);
  static constexpr ObjectId kEdited = MakeId(kGuardComponent, 654);

  // Adds the forms and classes on top of the model of GuardTest, whose kThingClass,
  // kGuardComponent and kViewers are used below.
  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    for (int n = 0; n < 6; ++n) {
      b.Object(kExplore + n, JuxId_ViewDefinition, "e" + std::to_string(n));
    }
    for (int n = 0; n < 10; ++n) b.Object(kPage + n, JuxId_FormPage, "p" + std::to_string(n));
    // The chain is made from the top down, so each class names a base that already exists. Seen
    // from the leaf it reads C0, C1, C2, C3, then the root classes, which is the order the walks
    // are expected to ask in.
    b.Class(kClass + 3, "C3", {JuxLib::Meta::kComponentObject});
    b.Class(kClass + 2, "C2", {kClass + 3});
    b.Class(kClass + 1, "C1", {kClass + 2});
    b.Class(kClass, "C0", {kClass + 1});
    b.Class(kHeldClass, "HeldThing", {JuxId_HeldPagesObject});
    b.Object(kHeld, kHeldClass, "held");
    b.Object(kNamed, kThingClass, "named");
    b.Object(kSpecial, JuxId_SpecialFormPage, "special");
    b.Object(kEdited, kClass, "edited");
    // Declares the attributes the tests set later. JuxId_txvariablelist is declared for classes as
    // well as for component objects, because some tests put the list on a class of the chain and
    // others on an aspect.
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formentries});
    b.AddClassAttributes(JuxId_ViewDefinition, {JuxId_objcaption});
    b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxId_txvariablelist});
    b.AddClassAttributes(kThingClass, {JuxId_searchownpage, JuxId_searchattributes});
    b.AddClassAttributes(JuxLib::Meta::kComponentObject,
                         {JuxId_categoryform, JuxId_categorylist, JuxId_txvariablelist});
    // The name looks like a caption placeholder on purpose: the own-page test uses it to tell a
    // literal title from a parsed one.
    b.Names({kNamed}, {{kEnglish, "<%juxuser.name%>"}});
    // Page forms are filtered by what the user may see, so the view and read rights have to cover
    // form pages and explore forms for the listed pages to be built at all.
    b.Grant(MakeId(kGuardComponent, 44), {kViewers},
            {JuxId_FormPage, JuxId_ViewDefinition, kHeldClass},
            {JuxId_AccessViewEntry, JuxLib::Meta::kRightRead});
  }

  static CJuxObject Explore(int n) { return Object(kExplore + n); }
  static CJuxObject PageForm(int n) { return Object(kPage + n); }
  static CJuxObject Class(int n) { return Object(kClass + n); }

  // Lists the page forms named by `names` ("p3", "A", "B", "S" a special
  // form page) in explore form `n`.
  void List(int n, const std::vector<std::string>& names) {
    // Replaces the whole list of the explore form, so a later call for the same form leaves
    // nothing of the earlier one. Order and duplicates are kept as given, since both are what the
    // tests examine.
    CJuxValueArray forms;
    for (const std::string& name : names) {
      if (name == "A") {
        forms.Append(*JuxRef_EditCallTarget());
      } else if (name == "B") {
        forms.Append(*JuxRef_InheritedPagesPlaceholder());
      } else if (name == "S") {
        forms.Append(Object(kSpecial));
      } else {
        // Any other name is one letter and a number: "p3" loses its first character, "3" becomes 3
        // and gives kPage + 3. The number must stay within 0 to 9, the page forms Build makes.
        forms.Append(PageForm(std::stoi(name.substr(1))));
      }
    }
    Set(Explore(n), JuxId_pageforms, forms);
  }
  void Kind(int page, std::int64_t kind) {
    Set(PageForm(page), JuxId_formpagekind, GuardTest::List({JuxLib::CJuxEnum::FromInt64(kind)}));
  }
  // Gives page form `n` one entry, which shows `attribute`.
  void ShowSomething(int n, ObjectId attribute = JuxId_displayexpression) {
    // The entry list is replaced, so a form has one entry however often this is called. Tests that
    // need two forms of one walk to show something pass another attribute for the second. A failed
    // assertion leaves just this helper; the calling test goes on.
    JuxLib::CJuxAggregate entry =
        JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    ASSERT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(attribute), 0), S_OK);
    Set(PageForm(n), JuxId_formentries, GuardTest::List({entry}));
  }
  // Sets the continuation an explore form hands to the walk. A form without this call has no value
  // there, which PlaceEditAttribute, for one, reads as not going on.
  void GoOn(int explore, bool go_on) {
    Set(Explore(explore), JuxId_formcontinue,
        GuardTest::List({JuxLib::CJuxBoolean::FromBool(go_on)}));
  }

  // The forms of the view's pages, by name ("p0 p1"); the object's own page
  // shows as its object's name.
  std::string Pages() const {
    // Reads the form of each page in view order. An attribute page has a blank form and so cannot
    // be recognised here; tests that expect such pages build their own text from the page object
    // and its items.
    CJuxValueArray forms;
    for (auto* node = view_.pages.GetHead(); node != nullptr; node = node->next) {
      forms.Append(node->element->form);
    }
    return Names(forms);
  }

  // Runs one explore form without any class walk. Pages are added to those view_ already has, and
  // setup_ keeps what it remembers, so two calls in a row show how a later form treats the pages
  // of an earlier one.
  HRESULT BuildPages(int explore, const CJuxObject& object, bool only_kind4 = false,
                     const CJuxValue& max_pages = CJuxValue()) {
    // The call keeps a reference to this build, so it must be a named local that outlives
    // BuildExploreFormPages.
    FormPageBuild build{.object = object};
    ExploreFormCall call{.build = build,
                         .explore_form = Explore(explore),
                         .only_kind4 = only_kind4,
                         .max_pages = max_pages};
    const HRESULT hr = BuildExploreFormPages(setup_, view_, call);
    built_ = call.built;
    return hr;
  }

  // The texts of `list` after their component, joined by " ".
  static std::string Texts(const CJuxValue& list) {
    // Each element must be a string, because its characters go straight into a std::string.
    const CJuxValueArray texts = CJuxValueArray::FromValue(list);
    std::string joined;
    for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
      const std::string text = JuxLib::CJuxString::GetChars(texts[i]);
      joined += (joined.empty() ? "" : " ") + text.substr(text.rfind(':') + 1);
    }
    return joined;
  }

  // The kernel's form lookup answers the form of `forms_` for the object
  // asked about, and records the arguments of each lookup.
  void ScriptForms() {
    // The slots of the lookup call: 2 holds the arguments, 4 the object asked about, 5 takes the
    // form found, 1 and 6 take the two extra values. The script captures the fixture and so must
    // not run after the test has ended.
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [this](JuxLib::ActionContext& call) {
      arguments_.push_back(Texts(JuxLib::GetParameter(call.method, 2)));
      const CJuxValue asked = JuxLib::GetParameterValue(call.method, 4);
      // The constructor lookup is answered apart from forms_ and returns before asked_ is written.
      // It therefore shows in arguments_ but not among the classes asked.
      if (arguments_.back() == "ObjectConstructor") {
        if (constructor_form_ == 0) return S_OK;
        return JuxLib::SetParameter(call.method, 5, CJuxObject(), Object(constructor_form_));
      }
      // Recorded before the form is looked up, so classes without a form count as asked too.
      asked_.push_back(Names(CJuxValueArray::FromValue(asked)));
      const auto form = forms_.find(CJuxObject::FromValue(asked).GetID());
      // Success with parameter 5 left alone is how a class without a form looks to the walk.
      if (form == forms_.end()) return S_OK;
      const auto values = lookup_values_.find(form->second);
      if (values != lookup_values_.end()) {
        const auto [first, second] = values->second;
        JuxLib::SetParameter(call.method, 1, CJuxObject(), JuxLib::CJuxString::FromCStr(first));
        // An empty second text leaves parameter 6 unset instead of setting it to an empty string,
        // so a test can tell a value not given from one that is.
        if (*second != '\0') {
          JuxLib::SetParameter(call.method, 6, CJuxObject(), JuxLib::CJuxString::FromCStr(second));
        }
      }
      return JuxLib::SetParameter(call.method, 5, CJuxObject(), Object(form->second));
    });
  }
  static void Text(const CJuxObject& object, ObjectId attribute, const char* text) {
    Set(object, attribute, GuardTest::List({JuxLib::CJuxString::FromCStr(text)}));
  }
  // A value without text reads as "", so a missing text and an empty one compare equal in the
  // tests.
  static std::string TextOf(const CJuxValue& value) {
    const char* text = JuxLib::CJuxString::GetChars(value.Scalar());
    return text != nullptr ? text : "";
  }

  // Pages pile up over several builds; a test that wants a fresh start calls DeleteOwned on them.
  AppView view_;
  bool built_ = false;
  // From the object asked about, usually a class, to its explore form. An object that is not in
  // the map has no form, which is a case of its own for the walks and not an error.
  std::map<ObjectId, ObjectId> forms_;
  // Per form, what the lookup answers besides it in parameters 1 and 6
  // ("": nothing in 6).
  std::map<ObjectId, std::pair<const char*, const char*>> lookup_values_;
  // One element per lookup, the constructor lookup included, with the component prefix of each
  // argument cut off.
  std::vector<std::string> arguments_;
  // The names of the objects asked about, in walk order and without the constructor lookup. It
  // grows over all builds of a test until it is cleared.
  std::vector<std::string> asked_;
  // 0 stands for no constructor form: the lookup then succeeds without an answer.
  ObjectId constructor_form_ = 0;
};

// Covers order, duplicates, the kind filter and the placeholders with one explore form. In the
// first row p3 is listed last but has kind 3, so the result is "p3 p0 p1"; the other two keep
// their listed order.
TEST_F(ExploreFormsTest, EachListedFormGivesOnePageInItsPlace) {
  const struct {
    const char* what;
    std::vector<std::string> forms;
    bool only_kind4;
    const char* pages;
  } cases[] = {
      {"a form of kind 3 listed last goes first", {"p0", "p1", "p3"}, false, "p3 p0 p1"},
      {"a form listed twice gives one page", {"p0", "p1", "p0"}, false, "p0 p1"},
      {"only kind 4: forms without kind are skipped", {"p0", "p4", "p1"}, true, "p4"},
      {"placeholders build nothing", {"A", "p0", "B", "p1"}, false, "p0 p1"},
  };
  // The kinds stay set for all rows. They matter just where p3 or p4 is listed; the remaining page
  // forms have no kind, which is why the third row skips p0 and p1.
  Kind(3, 3);
  Kind(4, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_.pages.DeleteOwned();
    // A set-up remembers pages and placeholders between builds, so each row needs a new one. The
    // new set-up has no guard list, which is why passed_ is attached again.
    setup_ = ViewSetup{.context = &context_, .transaction = context_.transaction};
    setup_.passed = &passed_;
    List(0, c.forms);
    EXPECT_EQ(BuildPages(0, Thing(0), c.only_kind4), S_OK);
    EXPECT_EQ(Pages(), c.pages);
  }
}

// The page of p0 is already in the view when the second form is built, and the placeholder moves
// that very page: it leaves the front and stands once, between p1 and p2. The second A finds the
// flag placeholder_a_done set and changes nothing.
TEST_F(ExploreFormsTest, PlaceholderAMovesThePagesBuiltElsewhereToWhereItStands) {
  List(0, {"p0"});
  ASSERT_EQ(BuildPages(0, Thing(0)), S_OK);
  // Names the page built by the first form as one built elsewhere. It is the element in the view
  // itself, not a second page.
  setup_.page_list = {view_.pages.GetHead()->element};
  List(1, {"p1", "A", "p2", "A"});
  ASSERT_EQ(BuildPages(1, Thing(0)), S_OK);
  EXPECT_EQ(Pages(), "p1 p0 p2") << "the second placeholder A moves nothing";
  EXPECT_TRUE(setup_.placeholder_a_done);
}

// Both forms are built with one set-up, which carries the held pages over. At B in the second
// form, p1 is waiting and p0 is remembered from before; p1 goes in first, p0 behind it, and p2
// follows at the end of the form.
TEST_F(ExploreFormsTest, AHeldObjectsPagesWaitForPlaceholderBOrTheEndOfTheForm) {
  List(0, {"p0"});
  List(1, {"p1", "B", "p2"});
  ASSERT_EQ(BuildPages(0, Object(kHeld)), S_OK);
  EXPECT_EQ(Pages(), "p0") << "appended at the end of its form, and remembered";
  ASSERT_EQ(BuildPages(1, Object(kHeld)), S_OK);
  EXPECT_EQ(Pages(), "p1 p0 p2")
      << "this form's held pages, then the earlier ones, at placeholder B";

  // The counterpart with an ordinary object. Without a new set-up the pages remembered for kHeld
  // could still come in at placeholder B and blur the comparison.
  view_.pages.DeleteOwned();
  setup_ = ViewSetup{.context = &context_, .transaction = context_.transaction};
  setup_.passed = &passed_;
  ASSERT_EQ(BuildPages(0, Thing(0)), S_OK);
  ASSERT_EQ(BuildPages(1, Thing(0)), S_OK);
  EXPECT_EQ(Pages(), "p0 p1 p2") << "another object holds nothing back";
}

// The bound counts records with entries, not pages. p0 shows nothing and so does not count, p1
// brings the count to 1 and ends the walk, and p2 is not built although it would show something.
TEST_F(ExploreFormsTest, CollectingWithMaxPagesOneStopsAfterTheFirstPageWithEntries) {
  CJuxValueArray records;
  setup_.pages = &records;
  ShowSomething(1);
  ShowSomething(2);
  List(0, {"p0", "p1", "p2"});
  EXPECT_EQ(BuildPages(0, Thing(0), false, JuxLib::CJuxInteger::FromInt64(1)), S_OK);
  EXPECT_EQ(Pages(), "p0 p1");
  EXPECT_EQ(CountPagesWithEntries(setup_), 1u);
}

// The same bound reached through BuildFormPageList, which finds the explore form by asking for the
// class in setup_.owner. With bound 1 there are two records: the empty one of p0 and that of p1,
// the first with entries.
TEST_F(ExploreFormsTest, AFormPageListBoundsTheRecordsOfEachExploreFormOnTheWalk) {
  ScriptForms();
  ShowSomething(1);
  ShowSomething(2, JuxId_aspectchanged);
  List(0, {"p0", "p1", "p2"});
  forms_[kClass] = kExplore;
  setup_.owner = Class(0);
  context_.object = Thing(0);
  const struct {
    const char* what;
    CJuxValue max_pages;
    std::uint32_t records;
  } cases[] = {
      {"no bound: a record per page", CJuxValue(), 3},
      {"bound 1: up to the first record with entries", JuxLib::CJuxInteger::FromInt64(1), 2},
  };
  for (const auto& c : cases) {
    FormPageListOptions options;
    options.max_pages = c.max_pages;
    EXPECT_EQ(BuildFormPageList(setup_, options).GetCount(), c.records) << c.what;
  }
}

// The own page comes before the listed pages and has a single item. Its title must not go through
// the caption parser, otherwise the name of kNamed would turn into a placeholder.
TEST_F(ExploreFormsTest, TheObjectsOwnPageIsTitledByItsNameAsItStands) {
  setup_.flags = 0x4;
  setup_.owner = Object(kNamed);
  List(0, {"p0"});
  ASSERT_EQ(BuildPages(0, Object(kNamed)), S_OK);
  EXPECT_EQ(Pages(), "named p0");
  const Page& own = *view_.pages.GetHead()->element;
  EXPECT_EQ(own.caption.GetText().View(), "<%juxuser.name%>");
  EXPECT_FALSE(own.caption.HasParts()) << "the name is a literal, no placeholder";
  ASSERT_EQ(own.items.GetCount(), 1u);
  EXPECT_EQ(own.items.GetHead()->element->identifier.View(), "ownpage");
  ASSERT_EQ(BuildPages(0, Object(kNamed)), S_OK);
  EXPECT_EQ(Pages(), "named p0") << "once per set-up";

  view_.pages.DeleteOwned();
  // Clearing the flag lets the own page be considered again. Its absence below then comes from the
  // object's own setting and not from the rule of one own page per set-up.
  setup_.own_page_added = false;
  Set(Object(kNamed), JuxId_searchownpage, GuardTest::List({JuxLib::CJuxBoolean::FromBool(false)}));
  ASSERT_EQ(BuildPages(0, Object(kNamed)), S_OK);
  EXPECT_EQ(Pages(), "p0") << "no attributes to show and the object says no own page";
}

// With no form request set, the walk makes a single pass. In the first row it runs on through the
// root classes, which have no form and do not stop it. In the second row the form of C1 stops the
// walk, but its page p1 is still built; C2 is not asked.
TEST_F(ExploreFormsTest, TheFirstPassGoesUpTheChainWhileTheFormsSaySo) {
  ScriptForms();
  const struct {
    const char* what;
    std::vector<bool> go_on;  // per class c0 .. c3, each with a form
    const char* asked;
    const char* pages;
  } cases[] = {
      {"every form goes on to the root classes",
       {true, true, true, true},
       "C0 C1 C2 C3 ComponentObject Object",
       "p0 p1 p2 p3"},
      {"the second form stops", {true, false, true, true}, "C0 C1", "p0 p1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_.pages.DeleteOwned();
    asked_.clear();
    // Gives class n the explore form n, which lists page form n, so the number in a page name
    // tells which class it came from.
    for (int n = 0; n < 4; ++n) {
      List(n, {"p" + std::to_string(n)});
      GoOn(n, c.go_on[n]);
      forms_[kClass + n] = kExplore + n;
    }
    FormPageBuild build;
    ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
    std::string asked;
    for (const std::string& one : asked_) asked += (asked.empty() ? "" : " ") + one;
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Pages(), c.pages);
  }
}

// The request for ObjectInfo brings in the second pass. The first pass asks C0, whose form stops
// it; the second asks C1 and C2 and ends with p2. That makes three lookups, and C0 is not asked
// twice.
TEST_F(ExploreFormsTest, TheSecondPassFindsTheFirstFormWithAPageUnlessAFloatingPageWasBuilt) {
  ScriptForms();
  List(0, {"p0"});
  GoOn(0, false);
  List(2, {"p2"});
  forms_[kClass] = kExplore;
  forms_[kClass + 2] = kExplore + 2;
  setup_.form_request = GuardTest::List({JuxLib::CJuxString::FromCStr("DIVEREV@1.1:ObjectInfo")});
  FormPageBuild build;
  ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
  EXPECT_EQ(Pages(), "p0 p2") << "C1 has no form; C2's page ends the pass, C3 is not asked";
  EXPECT_EQ(asked_.size(), 3u);

  // Kind 4 makes p0 a floating page, and once one has been built the second pass does not run, so
  // p2 stays out although nothing else has changed.
  view_.pages.DeleteOwned();
  Kind(0, 4);
  ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
  EXPECT_EQ(Pages(), "p0") << "a floating page was built";
}

// Each of the six lookups must see the same two arguments. If the walk added ExploreObject anew
// for each class, the second lookup would already read "ExploreTree ExploreObject ExploreObject".
TEST_F(ExploreFormsTest, AnExploreTreeAsksForExploreObjectFormsAddedOnce) {
  ScriptForms();
  for (int n = 0; n < 3; ++n) {
    GoOn(n, true);
    forms_[kClass + n] = kExplore + n;
  }
  setup_.form_request = GuardTest::List({JuxLib::CJuxString::FromCStr("DIVEREV@1.1:ExploreTree")});
  FormPageBuild build;
  ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
  ASSERT_EQ(arguments_.size(), 6u) << "C0 to C2, their bases, the root classes";
  for (const std::string& arguments : arguments_) {
    EXPECT_EQ(arguments, "ExploreTree ExploreObject");
  }
}

// Drives single steps of the walk. The same ObjectInfoWalk has to be passed to each step, because
// it carries the pending object and its attributes from a class without a form to the next class
// that has one.
TEST_F(ExploreFormsTest, AClassWithoutFormLeavesItsAttributesPendingForTheNextForm) {
  ScriptForms();
  Set(Class(1), JuxId_txvariablelist, GuardTest::List({Thing(1), Thing(2)}));
  ObjectInfoWalk walk;
  FormPageBuild build;
  ASSERT_EQ(ProcessExploreFormView(setup_, view_, Class(1), walk, build, 0), S_OK);
  EXPECT_EQ(Names(CJuxValueArray::FromValue(walk.pending_object)), "C1");
  EXPECT_EQ(Names(walk.pending_attributes), "thing1 thing2");
  forms_[kClass + 2] = kExplore + 2;
  // Explore form 2 has neither the item tree nor the pending pass set. It clears the pending
  // attributes all the same, so they do not travel on to a class further up.
  ASSERT_EQ(ProcessExploreFormView(setup_, view_, Class(2), walk, build, 0), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(walk.pending_object)) << "a form takes the pending attributes";
  EXPECT_EQ(walk.pending_attributes.GetCount(), 0u);
}

// Two ways in which the attributes of C0 get a page. In the first row C0 has a form that wants the
// item tree, so the attribute page comes after p0. In the second row C0 has no form; its
// attributes wait until the form of C1, which shows pending ones, and come before p1.
TEST_F(ExploreFormsTest, AttributePagesFollowAnItemTreeFormOrPrecedeAFormShowingPendingOnes) {
  ScriptForms();
  setup_.allow_item_tree = true;
  setup_.allow_form_template = true;
  Set(Class(0), JuxId_txvariablelist, GuardTest::List({Object(JuxId_aspectchanged)}));
  List(0, {"p0"});
  List(1, {"p1"});
  ShowSomething(0);
  ShowSomething(1);
  GoOn(0, false);
  GoOn(1, false);
  Set(Explore(0), JuxId_formitemtree, GuardTest::List({JuxLib::CJuxBoolean::FromBool(true)}));
  Set(Explore(1), JuxId_formpendingpass, GuardTest::List({JuxLib::CJuxBoolean::FromBool(true)}));
  const struct {
    const char* what;
    std::map<ObjectId, ObjectId> forms;
    const char* pages;
  } cases[] = {
      {"the item tree: the class's attributes after the form's pages",
       {{kClass, kExplore}},
       "p0 C0:aspectchanged"},
      {"a class without form: its attributes before the base's form",
       {{kClass + 1, kExplore + 1}},
       "C0:aspectchanged p1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_.pages.DeleteOwned();
    forms_ = c.forms;
    FormPageBuild build;
    ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
    // A form's page by its form, an attribute page by its object and items.
    std::string pages;
    // The text is built here because an attribute page has no form: it shows as its object, a
    // colon and the definitions of its items, such as "C0:aspectchanged".
    for (auto* node = view_.pages.GetHead(); node != nullptr; node = node->next) {
      const Page& page = *node->element;
      std::string text = Names(CJuxValueArray::FromValue(page.form));
      if (text.empty()) {
        text = Names(CJuxValueArray::FromValue(page.page_object)) + ":";
        for (auto* item = page.items.GetHead(); item != nullptr; item = item->next) {
          text += Names(CJuxValueArray::FromValue(item->element->definition));
        }
      }
      pages += (pages.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(pages, c.pages);
  }
}

// C0 lists two attributes, and p0 already shows one of them. The attribute page leaves that one
// out, so its record has aspectchanged alone and no attribute is collected twice.
TEST_F(ExploreFormsTest, CollectingGivesAnAttributePageARecordOfTheAttributesItPlaces) {
  ScriptForms();
  setup_.allow_item_tree = true;
  setup_.allow_form_template = true;
  Set(Class(0), JuxId_txvariablelist,
      GuardTest::List({Object(JuxId_aspectchanged), Object(JuxId_displayexpression)}));
  List(0, {"p0"});
  ShowSomething(0);
  GoOn(0, false);
  Set(Explore(0), JuxId_formitemtree, GuardTest::List({JuxLib::CJuxBoolean::FromBool(true)}));
  forms_ = {{kClass, kExplore}};
  CJuxValueArray records;
  setup_.pages = &records;
  FormPageBuild build;
  ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
  // Ends collect mode before the records are read; the list is a local of this test, and the
  // set-up lives longer.
  setup_.pages = nullptr;
  // A record by its form, else "-", and the objects of its entries.
  std::vector<std::string> collected;
  for (std::uint32_t i = 0; i < records.GetCount(); ++i) {
    // A record is turned into text such as "p0: displayexpression". The dash stands for a record
    // without a page form, which is the mark of an attribute page.
    const JuxLib::CJuxAggregate record = JuxLib::CJuxAggregate::FromValue(records[i]);
    std::string text = Names(record.GetAttributeValue(*JuxRef_pageform(), 0));
    text = (text.empty() ? "-" : text) + ":";
    const CJuxValueArray entries =
        CJuxValueArray::FromValue(record.GetAttribute(*JuxRef_formentries()));
    for (std::uint32_t e = 0; e < entries.GetCount(); ++e) {
      text += " " + Names(JuxLib::CJuxAggregate::FromValue(entries[e])
                              .GetAttributeValue(*JuxRef_entryobject(), 0));
    }
    collected.push_back(text);
  }
  EXPECT_EQ(collected, (std::vector<std::string>{"p0: displayexpression", "-: aspectchanged"}))
      << "the form placed one attribute; the attribute page the other";
}

// No class has a form here, so nothing but the check for a repeated class can end a pass. Both
// passes run over C0, C1 and C2 and stop on coming back to C0.
TEST_F(ExploreFormsTest, ACyclicClassChainEndsEachWalkWithATraceLine) {
  ScriptForms();
  JuxLib::ModelBuilder b;
  b.SetEntry("cycle");
  // Makes C0 the base of C2 in place of C3, which closes the ring C0, C1, C2, C0. The root classes
  // are no longer reached from C0.
  b.Set(kClass + 2, JuxLib::Meta::kBaseClasses, GuardTest::List({Class(0)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  for (int n = 0; n < 3; ++n) GoOn(n, true);
  setup_.form_request = GuardTest::List({JuxLib::CJuxString::FromCStr("DIVEREV@1.1:ObjectInfo")});
  // Has to exist before the build, since the lines it is asked for are written during the walk.
  TraceFile trace("exploreformscycle.log");
  FormPageBuild build;
  ASSERT_EQ(BuildObjectInfoForm(setup_, view_, Class(0), CJuxObject(), build), S_OK);
  EXPECT_EQ(asked_.size(), 3u + 3u) << "each pass asks each class once";
  int recursions = 0;
  for (const std::string& line : trace.Lines()) {
    if (line.find("Recursion detected") != std::string::npos) ++recursions;
  }
  EXPECT_EQ(recursions, 2) << "one line per pass";
}

// For view kind 17 the form comes from the address in key_texts, while the owner is just the
// object shown. No class walk takes part, so the lookup is not scripted.
TEST_F(ExploreFormsTest, AFormPageViewBuildsThePageOfTheFormItsArgumentNames) {
  CacheAppViewGuard view((CJuxValue()));
  ShowSomething(5);
  setup_.key_texts =
      GuardTest::List({JuxLib::CJuxString::FromCStr(PageForm(5).GetAddress().GetChars())});
  setup_.owner = Thing(0);
  ASSERT_EQ(BuildAppView(setup_, view, 17), S_OK);
  ASSERT_EQ(view.pages.GetCount(), 1u);
  EXPECT_EQ(CJuxObject::FromValue(view.pages.GetHead()->element->form), PageForm(5));

  // An address that leads to no form gives OLE_E_BLANK instead of an empty view. View and set-up
  // are new, so nothing from the first build plays a part.
  CacheAppViewGuard unnamed((CJuxValue()));
  ViewSetup setup{.context = &context_, .transaction = context_.transaction};
  setup.passed = &passed_;
  setup.key_texts = GuardTest::List({JuxLib::CJuxString::FromCStr("JUX.1.2600.1.9999")});
  EXPECT_EQ(BuildAppView(setup, unnamed, 17), OLE_E_BLANK);
}

// For kind 16 the address names an explore form, and its pages are built in listed order. p3 has
// no entries and is dropped by BuildAppView. BuildExploreFormPages on its own keeps such pages, as
// the earlier tests with empty page forms show.
TEST_F(ExploreFormsTest, AViewDefinitionViewBuildsThePagesOfItsExploreForm) {
  CacheAppViewGuard view((CJuxValue()));
  List(1, {"p1", "p2", "p3"});
  ShowSomething(1);
  ShowSomething(2, JuxId_aspectchanged);
  setup_.key_texts =
      GuardTest::List({JuxLib::CJuxString::FromCStr(Explore(1).GetAddress().GetChars())});
  setup_.owner = Thing(0);
  ASSERT_EQ(BuildAppView(setup_, view, 16), S_OK);
  std::string pages;
  for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
    pages += Names(CJuxValueArray::FromValue(node->element->form)) + " ";
  }
  EXPECT_EQ(pages, "p1 p2 ") << "the root drops the page that shows nothing";
}

// Kinds 5 and 0 stand for any kind without a branch of its own. The form of C0 goes on, C1 has
// none and is passed over, and C2 adds p2. Each page form gets its own entry, because an empty
// page would be dropped from the finished view.
TEST_F(ExploreFormsTest, AnyOtherKindBuildsTheObjectInformationFormsOfTheObjectsChain) {
  ScriptForms();
  List(0, {"p0"});
  List(2, {"p2"});
  GoOn(0, true);
  ShowSomething(0);
  ShowSomething(2, JuxId_aspectchanged);
  forms_ = {{kClass, kExplore}, {kClass + 2, kExplore + 2}};
  for (const std::uint64_t kind : {5u, 0u}) {
    SCOPED_TRACE(kind);
    CacheAppViewGuard view((CJuxValue()));
    ViewSetup setup{.context = &context_, .transaction = context_.transaction};
    setup.passed = &passed_;
    // The cache keys a line's views by the class of the object shown.
    setup.owner = Class(0);
    context_.object = Object(kEdited);
    ASSERT_EQ(BuildAppView(setup, view, kind), S_OK);
    std::string pages;
    for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
      pages += Names(CJuxValueArray::FromValue(node->element->form)) + " ";
    }
    EXPECT_EQ(pages, "p0 p2 ") << "C1 has no form";
    EXPECT_EQ(view.display_mode.ToInteger(), 2) << "no display mode: 2 without view flag 0x1";
  }
}

// Three results of one walk follow different rules: the template comes from the first form that
// has one, the first lookup value from the last form, and the second values are gathered in a
// list. The form of C0 has an empty template and is passed over for that of C2, whose missing
// second value leaves no gap in the list.
TEST_F(ExploreFormsTest, TheViewKeepsEachFormsLookupValuesAndTakesTheFirstFormTemplate) {
  ScriptForms();
  for (int n = 0; n < 4; ++n) GoOn(n, true);
  forms_ = {{kClass, kExplore}, {kClass + 2, kExplore + 2}, {kClass + 3, kExplore + 3}};
  lookup_values_ = {
      {kExplore, {"v0", "s0"}}, {kExplore + 2, {"v2", ""}}, {kExplore + 3, {"v3", "s3"}}};
  Text(Explore(0), JuxId_viewtemplate, "");
  Text(Explore(2), JuxId_viewtemplate, "second <%name%>");
  Text(Explore(3), JuxId_viewtemplate, "third");
  const struct {
    const char* what;
    bool allow;
    const char* own;
    const char* taken;
  } cases[] = {
      {"the first form with a template gives it", true, "", "second <%name%>"},
      {"the view's own template stays", true, "own", "own"},
      {"a set-up that allows none", false, "", ""},
  };
  // Each row takes a new view, since the walk adds to form_list and leaves a template that is
  // already there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppView view;
    ASSERT_EQ(view.caption_template.Parse(WytGuiBase::AnsiStr(c.own)), S_OK);
    setup_.allow_form_template = c.allow;
    FormPageBuild build;
    ASSERT_EQ(BuildObjectInfoForm(setup_, view, Class(0), CJuxObject(), build), S_OK);
    EXPECT_EQ(std::string(view.caption_template.GetText().View()), c.taken);
    EXPECT_EQ(TextOf(view.form_value), "v3") << "the last form's first value";
    std::string list;
    for (std::uint32_t i = 0; i < view.form_list.GetCount(); ++i) {
      list += TextOf(view.form_list[i]) + " ";
    }
    EXPECT_EQ(list, "s0 s3 ") << "the second values that were given, in walk order";
  }
}

// The two sources simply add up. With both the search view and flag 0x2, objclasslabel is in the
// list twice: once from the search view, once from the common view.
TEST_F(ExploreFormsTest, AViewOfAnObjectNamesItsLabelAttributesBySearchAndCommonView) {
  const struct {
    bool search;
    std::uint32_t flags;
    const char* labels;
  } cases[] = {
      {false, 0, ""},
      {true, 0, "objclasslabel"},
      {false, 0x2, "objclasslabel objaddresslabel"},
      {true, 0x2, "objclasslabel objclasslabel objaddresslabel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labels);
    CacheAppViewGuard view((CJuxValue()));
    // Put in beforehand to show that the build starts the list anew: displayexpression appears in
    // none of the results, not even in the row without labels.
    ASSERT_EQ(view.label_attributes.Append(Object(JuxId_displayexpression)), S_OK);
    ViewSetup setup{.context = &context_, .transaction = context_.transaction};
    setup.passed = &passed_;
    setup.owner = Class(0);
    setup.search_view = c.search;
    setup.flags = c.flags;
    ASSERT_EQ(BuildAppView(setup, view, 5), S_OK);
    EXPECT_EQ(Names(view.label_attributes), c.labels);
  }
}

// The run without the flag has to come first. Both runs share context_.transaction, so a variable
// set by the run with 0x8 would still be found by the other.
TEST_F(ExploreFormsTest, UnderViewFlag8TheBuildHandsTheKernelTheUsersRootObject) {
  for (const std::uint32_t flags : {0u, 0x8u}) {
    SCOPED_TRACE(flags);
    Login(kAnna);
    CacheAppViewGuard view((CJuxValue()));
    ViewSetup setup{.context = &context_, .transaction = context_.transaction};
    setup.passed = &passed_;
    setup.owner = Class(0);
    setup.flags = flags;
    ASSERT_EQ(BuildAppView(setup, view, 5), S_OK);
    const CJuxObject component = *JuxRef_TxVarKernel();
    EXPECT_EQ(context_.transaction.HasVariableValue(component, 11, *JuxRef_ObjectRef()),
              flags != 0);
    // The remaining checks read the variable, which is not set without the flag.
    if (flags == 0) continue;
    EXPECT_EQ(context_.transaction.GetVariableTypeDefinition(component, 11),
              CJuxObject(*JuxRef_ObjectRef()));
    const CJuxValueArray root =
        CJuxValueArray::FromValue(context_.transaction.GetVariable(component, 11, CJuxObject()));
    EXPECT_EQ(root.GetCount(), 1u) << "a one-element list";
  }
}

// The caption of the view definition gives way to a form's template, unlike a template the view
// already has before the walk, which stays. An empty template does not count as one, so the second
// run falls back to "own caption".
TEST_F(ExploreFormsTest, AViewOfAnObjectTakesItsFormsTemplateElseKeepsItsDefinitionsCaption) {
  ScriptForms();
  GoOn(0, false);
  forms_ = {{kClass, kExplore}};
  Set(Object(kViewDefinition), JuxId_objcaption,
      JuxLib::ModelBuilder::LanguageList({{kEnglish, "own caption"}}));
  for (const char* form_template : {"form's", ""}) {
    SCOPED_TRACE(form_template);
    Text(Explore(0), JuxId_viewtemplate, form_template);
    CacheAppViewGuard view((CJuxValue()));
    ViewSetup setup{.context = &context_, .transaction = context_.transaction};
    setup.passed = &passed_;
    setup.view_definition = Object(kViewDefinition);
    setup.owner = Class(0);
    setup.allow_form_template = true;
    ASSERT_EQ(BuildAppView(setup, view, 5), S_OK);
    EXPECT_EQ(std::string(view.caption_template.GetText().View()),
              *form_template != '\0' ? form_template : "own caption");
  }
}

// The category in mosk_templatecategory brings its own explore form, which is built before the
// forms of the class chain. If that form does not go on, the chain is left out and p0 is missing;
// if it does, p0 follows p5.
TEST_F(ExploreFormsTest, ASearchViewsCategoryFormComesFirstAndEndsTheViewUnlessItGoesOn) {
  ScriptForms();
  List(0, {"p0"});
  ShowSomething(0);
  List(5, {"p5"});
  ShowSomething(5, JuxId_aspectchanged);
  forms_ = {{kClass, kExplore}};
  Set(Aspect(2), JuxId_categoryform, GuardTest::List({Explore(5)}));
  Set(Aspect(2), JuxId_categorylist, GuardTest::List({Object(JuxId_aspectchanged)}));
  SetVariable("mosk_templatecategory", Aspect(2));
  const struct {
    bool go_on;
    const char* pages;
  } cases[] = {{false, "p5 "}, {true, "p5 p0 "}};
  for (const auto& c : cases) {
    // Set before each build, so the continuation of the category form is the one thing that
    // differs between the two rows.
    GoOn(5, c.go_on);
    CacheAppViewGuard view((CJuxValue()));
    ViewSetup setup{.context = &context_, .transaction = context_.transaction};
    setup.passed = &passed_;
    setup.key_texts =
        GuardTest::List({JuxLib::CJuxString::FromCStr("JUXSEARCH@1.1:SearchObjects")});
    setup.owner = Class(0);
    context_.object = Object(kEdited);
    ASSERT_EQ(BuildAppView(setup, view, 5), S_OK);
    std::string pages;
    for (auto* node = view.pages.GetHead(); node != nullptr; node = node->next) {
      pages += Names(CJuxValueArray::FromValue(node->element->form)) + " ";
    }
    EXPECT_EQ(pages, c.pages) << "the category form goes on: " << c.go_on;
  }
}

// Two starting points for the page list. With a category, its record p5 precedes p0, the one from
// the class. With kHeld as owner the walk asks for that object itself, gets p1, and goes on to C0,
// the class of the object in context_.object. These page forms have no entries, yet each gives a
// record.
TEST_F(ExploreFormsTest, APageListTakesTheCategorysRecordsFirstAndAClassViewStartsAtItself) {
  ScriptForms();
  List(0, {"p0"});
  List(1, {"p1"});
  List(5, {"p5"});
  GoOn(1, true);
  GoOn(5, true);
  forms_ = {{kClass, kExplore}, {kHeld, kExplore + 1}};
  Set(Aspect(2), JuxId_categoryform, GuardTest::List({Explore(5)}));
  Set(Aspect(2), JuxId_categorylist, GuardTest::List({Object(JuxId_aspectchanged)}));
  const struct {
    const char* what;
    ObjectId owner;
    bool category;
    const char* records;
    std::uint32_t aspect_guards;
  } cases[] = {
      {"the category's records come first", kClass, true, "p5 p0", 1},
      {"a class view object starts at itself, then the object's class", kHeld, false, "p1 p0", 0},
  };
  context_.object = Object(kEdited);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A blank value switches the category off, so the second row is not affected by what the first
    // one set.
    SetVariable("mosk_templatecategory", c.category ? CJuxValue(Aspect(2)) : CJuxValue());
    // The guards of all builds gather in this list, and the aspect guards are counted per row.
    passed_.Clear();
    setup_.owner = Object(c.owner);
    const CJuxValueArray records = BuildFormPageList(setup_, FormPageListOptions());
    CJuxValueArray forms;
    for (std::uint32_t i = 0; i < records.GetCount(); ++i) {
      forms.Append(
          JuxLib::CJuxAggregate::FromValue(records[i]).GetAttributeValue(*JuxRef_pageform(), 0));
    }
    EXPECT_EQ(Names(forms), c.records);
    std::uint32_t aspect_guards = 0;
    for (std::uint32_t n = 0; n < passed_.Count(); ++n) {
      if (dynamic_cast<const CheckAspectGuard*>(passed_.At(n)) != nullptr) ++aspect_guards;
    }
    EXPECT_EQ(aspect_guards, c.aspect_guards);
  }
}

// From form 0 the list takes p0 and p1; the second p0 and the special page are left out. The form
// of C1 adds p2 and p3, its p1 being there already. It does not go on, so C2 is not asked and p4
// is missing.
TEST_F(ExploreFormsTest, TheExploreObjectPagesOfAChainAreCollectedOnceAndSpecialPagesNever) {
  ScriptForms();
  List(0, {"p0", "S", "p0", "p1"});
  List(1, {"p2", "p1", "p3"});
  List(2, {"p4"});
  GoOn(0, true);
  GoOn(1, false);
  forms_ = {{kClass + 1, kExplore + 1}, {kClass + 2, kExplore + 2}};
  setup_.owner = Class(0);
  CJuxValueArray pages;
  ASSERT_EQ(CollectExploreObjectForms(setup_, Explore(0), pages, Class(0)), S_OK);
  EXPECT_EQ(Names(pages), "p0 p1 p2 p3");
  EXPECT_EQ(asked_, std::vector<std::string>{"C1"}) << "the start object's form is given";
}

// Here the pages collected so far, p0 and p1, count as inherited for the next form on the walk.
// That form places them at its first placeholder: p2, B, p3 becomes p2, p0, p1, p3. A second
// placeholder does not repeat them, and without one they stay in front.
TEST_F(ExploreFormsTest, InheritedPagesGoWhereThePlaceholderFirstStands) {
  ScriptForms();
  const struct {
    const char* what;
    std::vector<std::string> own;
    const char* pages;
  } cases[] = {
      {"at the placeholder", {"p2", "B", "p3"}, "p2 p0 p1 p3"},
      {"at the first of two placeholders", {"p2", "B", "p3", "B"}, "p2 p0 p1 p3"},
      {"in front without a placeholder", {"p2", "p3"}, "p0 p1 p2 p3"},
  };
  List(0, {"p0", "p1"});
  GoOn(0, true);
  GoOn(1, false);
  forms_ = {{kClass + 1, kExplore + 1}};
  // The start object is kHeld and not the owner, so the walk asks next for C1 itself. In the test
  // above both were C0, and the walk went straight on to its base.
  setup_.owner = Class(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    List(1, c.own);
    CJuxValueArray pages;
    ASSERT_EQ(CollectExploreObjectForms(setup_, Explore(0), pages, Object(kHeld)), S_OK);
    EXPECT_EQ(Names(pages), c.pages);
  }
}

// All three classes have a form that goes on, so the repeated class is the one thing that ends
// this walk. It makes one pass, hence a single trace line.
TEST_F(ExploreFormsTest, ACyclicClassChainEndsTheCreateFormsWalkWithATraceLine) {
  ScriptForms();
  JuxLib::ModelBuilder b;
  b.SetEntry("cycle");
  b.Set(kClass + 2, JuxLib::Meta::kBaseClasses, GuardTest::List({Class(0)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  for (int n = 0; n < 3; ++n) {
    GoOn(n, true);
    forms_[kClass + n] = kExplore + n;
  }
  setup_.owner = Class(0);
  TraceFile trace("createformscycle.log");
  Page page(false, CJuxValue());
  ASSERT_EQ(BuildCreateObjectForm(setup_, page, CJuxObject(), "", false), S_OK);
  EXPECT_EQ(asked_, (std::vector<std::string>{"C0", "C1", "C2"}));
  int recursions = 0;
  for (const std::string& line : trace.Lines()) {
    if (line.find("Recursion detected") != std::string::npos) ++recursions;
  }
  EXPECT_EQ(recursions, 1);
}

// The start form is handed in, so just C1 and C2 are asked. C0 still counts as visited: coming
// back to it through C2 ends the walk without a lookup.
TEST_F(ExploreFormsTest, ACyclicChainEndsTheExploreObjectWalk) {
  ScriptForms();
  JuxLib::ModelBuilder b;
  b.SetEntry("cycle");
  b.Set(kClass + 2, JuxLib::Meta::kBaseClasses, GuardTest::List({Class(0)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  for (int n = 0; n < 3; ++n) {
    List(n, {"p" + std::to_string(n)});
    GoOn(n, true);
    forms_[kClass + n] = kExplore + n;
  }
  setup_.owner = Class(0);
  CJuxValueArray pages;
  ASSERT_EQ(CollectExploreObjectForms(setup_, Explore(0), pages, Class(0)), S_OK);
  EXPECT_EQ(Names(pages), "p0 p1 p2");
  EXPECT_EQ(asked_.size(), 2u);
}

// Unlike a view, a create form puts the entries of all its forms into one page. p0 and p1 give an
// item each and p2 gives none. The form of C1 stops the walk, so p3 is not reached.
TEST_F(ExploreFormsTest, ACreateFormLaysOutTheFormsOfTheClassChainIntoOnePage) {
  ScriptForms();
  ShowSomething(0);
  ShowSomething(1, JuxId_aspectchanged);
  List(0, {"p0"});
  List(1, {"p1", "p2"});
  List(2, {"p3"});
  GoOn(0, true);
  GoOn(1, false);
  Set(Explore(1), JuxId_formkind, GuardTest::List({JuxLib::CJuxEnum::FromInt64(7)}));
  forms_ = {{kClass, kExplore}, {kClass + 1, kExplore + 1}, {kClass + 2, kExplore + 2}};
  setup_.owner = Class(0);
  Page page(false, CJuxValue());
  ASSERT_EQ(BuildCreateObjectForm(setup_, page, CJuxObject(), "", false), S_OK);
  EXPECT_EQ(asked_, (std::vector<std::string>{"C0", "C1"})) << "the second form stops";
  EXPECT_EQ(page.items.GetCount(), 2u);
  // The boundaries are running item counts: 1 after the item of the first form, 2 after that of
  // the second. They must be raised together with the items, or a reader would cut the page in the
  // wrong place.
  EXPECT_EQ(page.form_boundaries, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(page.mode.ToInteger(), 7) << "the first form that gives a mode";
}

// The lead item is made with property 10 off, while the view turns the property on for its items.
// The item's own setting has to win, both when the page is set up and whenever the items are
// prepared again.
TEST_F(ExploreFormsTest, ACreateFormsLeadItemKeepsProperty10ClearedThroughTheViewsProperties) {
  ScriptForms();
  ShowSomething(0);
  List(0, {"p0"});
  GoOn(0, false);
  forms_ = {{kClass, kExplore}};
  // The view switches property 10 on for every item.
  AppView view;
  auto* property10 = new ItemProperty;
  ASSERT_EQ(ParsePropertyEntry(*property10, JuxLib::CJuxEnum::FromInt64(10),
                               WytGuiBase::AnsiStr("true"), CJuxValue()),
            S_OK);
  ASSERT_TRUE(view.definition_properties.Append(property10));
  setup_.owner = Class(0);
  setup_.lead_item_tree = true;
  Page page(false, CJuxValue());
  ASSERT_EQ(BuildCreateObjectForm(setup_, page, CJuxObject(), "", true), S_OK);
  ASSERT_EQ(page.items.GetCount(), 2u) << "the lead item, then the form's";
  ASSERT_EQ(SetupPageItems(setup_, view, page), S_OK);
  // Reads the items anew on each call, so the same text can be compared after set-up and after
  // every preparation.
  const auto property10s = [&] {
    std::string on;
    for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
      on += node->element->property10 ? "on " : "off ";
    }
    return on;
  };
  EXPECT_EQ(property10s(), "off on ") << "set up with the view's properties";
  // Preparing is repeated because a first run could still look right while changing the state the
  // second one starts from.
  for (int run = 0; run < 2; ++run) {
    for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
      ASSERT_EQ(node->element->PrepareItem(context_, ItemPreparation(), true), S_OK);
    }
    EXPECT_EQ(property10s(), "off on ") << "prepared again, run " << run;
  }
}

// The class's list and the aspect's declaration together form the choice, so in the last row both
// attributes are placed, one from each. If both lists are empty there is no choice to apply and
// every entry of the form is placed, not none.
TEST_F(ExploreFormsTest, ACreateFormPlacesWhatTheClassListsAndItsAspectDeclaresWhenTheyNameAny) {
  ScriptForms();
  // JuxId_viewattributes is not among the attributes Build declares, so it is added here before
  // the classes get a value for it.
  JuxLib::ModelBuilder b;
  b.SetEntry("create attributes");
  b.AddClassAttributes(JuxLib::Meta::kObjectClass, {JuxId_viewattributes});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  CJuxValueArray entries;
  for (const ObjectId shown : {JuxId_displayexpression, JuxId_aspectchanged}) {
    JuxLib::CJuxAggregate entry =
        JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_FilterListParameter());
    ASSERT_EQ(entry.SetAttributeValue(*JuxRef_entryobject(), Object(shown), 0), S_OK);
    ASSERT_EQ(entries.Append(entry), S_OK);
  }
  Set(PageForm(0), JuxId_formentries, entries);
  List(0, {"p0"});
  GoOn(0, false);
  forms_ = {{kClass, kExplore}};
  setup_.owner = Class(0);
  const struct {
    const char* what;
    std::vector<ObjectId> listed;
    std::vector<ObjectId> declared;
    std::vector<ObjectId> placed;
  } cases[] = {
      {"neither names any: every entry", {}, {}, {JuxId_displayexpression, JuxId_aspectchanged}},
      {"the class lists one", {JuxId_displayexpression}, {}, {JuxId_displayexpression}},
      {"the aspect declares one", {}, {JuxId_aspectchanged}, {JuxId_aspectchanged}},
      {"the class one, the aspect the other",
       {JuxId_displayexpression},
       {JuxId_aspectchanged},
       {JuxId_displayexpression, JuxId_aspectchanged}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CJuxValueArray listed;
    for (const ObjectId id : c.listed) listed.Append(Object(id));
    CJuxValueArray declared;
    for (const ObjectId id : c.declared) declared.Append(Object(id));
    // Both lists are written for each row, empty ones too, so no row inherits the choice of the
    // row before.
    Set(Class(0), JuxId_viewattributes, listed);
    Set(Aspect(1), JuxId_txvariablelist, declared);
    SetVariable("mosk_searchaspect", Aspect(1));
    Page page(false, CJuxValue());
    ASSERT_EQ(BuildCreateObjectForm(setup_, page, CJuxObject(), "", false), S_OK);
    std::vector<ObjectId> placed;
    for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
      placed.push_back(node->element->definition.GetID());
    }
    EXPECT_EQ(placed, c.placed);
  }
  // Takes back the search aspect that the last row left in place.
  SetVariable("mosk_searchaspect", CJuxValue());
}

// No class has a form here, so the fallback decides. The two stock forms get different page forms,
// p5 and p6, and the definition of the single item tells which was used. The last row keeps a
// constructor form to show that it has no effect unless the request is for creating an object.
TEST_F(ExploreFormsTest, ACreateRequestWithoutFormsFallsBackByTheConstructorForm) {
  ScriptForms();
  ShowSomething(5);
  ShowSomething(6, JuxId_aspectchanged);
  const CJuxObject empty = JuxLib::CJuxRuntime::GetComponentObject(
      *JuxRef_ViewDefinition(), "DIVEREV@1.1:FormCreateObjectEmpty", false);
  const CJuxObject plain = JuxLib::CJuxRuntime::GetComponentObject(
      *JuxRef_ViewDefinition(), "DIVEREV@1.1:FormCreateObject", false);
  // Both forms are found by name in the model; without them the rows below would test nothing.
  ASSERT_TRUE(JuxLib::HasValue(empty) && JuxLib::HasValue(plain));
  Set(empty, JuxId_pageforms, GuardTest::List({PageForm(5)}));
  Set(plain, JuxId_pageforms, GuardTest::List({PageForm(6)}));
  setup_.owner = Class(3);
  const struct {
    const char* what;
    const char* argument;
    ObjectId constructor;
    ObjectId item;
  } cases[] = {
      {"a constructor form: the empty create form", "DIVEREV@1.1:CreateObject", kExplore + 4,
       JuxId_displayexpression},
      {"no constructor form: the plain create form", "DIVEREV@1.1:CreateObject", 0,
       JuxId_aspectchanged},
      {"no create request: the object's label alone", "DIVEREV@1.1:Other", kExplore + 4,
       JuxId_objlabel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    constructor_form_ = c.constructor;
    setup_.form_request = GuardTest::List({JuxLib::CJuxString::FromCStr(c.argument)});
    Page page(false, CJuxValue());
    ASSERT_EQ(BuildCreateObjectForm(setup_, page, CJuxObject(), "", false), S_OK);
    ASSERT_EQ(page.items.GetCount(), 1u);
    EXPECT_EQ(page.items.GetHead()->element->definition, Object(c.item));
  }
}

// Each row arranges one source that may list the attribute, or one that stops the search, and
// checks which classes were asked. The aspect and the category come before the classes: when
// either names the attribute, no lookup happens. The walk also ends at the first class whose form
// places it.
TEST_F(ExploreFormsTest, TheEditedAttributeIsPlacedByTheFirstSourceThatListsIt) {
  ScriptForms();
  const CJuxObject target = Object(JuxId_displayexpression);
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* asked;
    bool placed;
  } cases[] = {
      {"the first class's form holds a cell for it on a page",
       [this] {
         forms_[kClass] = kExplore;
         List(0, {"p0"});
         ShowSomething(0);
       },
       "C0", true},
      {"a form that does not go on ends the walk: the next class is never asked",
       [this] {
         // C0 has no form and lets the walk pass; the form of C1 neither shows the attribute nor
         // goes on. The search ends there without a result.
         forms_[kClass + 1] = kExplore + 1;
         GoOn(1, false);
       },
       "C0 C1", false},
      {"a class without form lends its attributes to a form showing pending ones",
       [this] {
         Set(Class(0), JuxId_txvariablelist, GuardTest::List({Object(JuxId_displayexpression)}));
         forms_[kClass + 1] = kExplore + 2;
         Set(Explore(2), JuxId_formpendingpass,
             GuardTest::List({JuxLib::CJuxBoolean::FromBool(true)}));
       },
       "C0 C1", true},
      {"a form wanting the attributes lets a later class that lists it place it",
       [this] {
         // This form shows nothing itself. It asks for the attributes of the classes and goes on,
         // and that is enough for C1, which has no form, to place the attribute from its own list.
         forms_[kClass] = kExplore + 3;
         GoOn(3, true);
         Set(Explore(3), JuxId_formitemtree,
             GuardTest::List({JuxLib::CJuxBoolean::FromBool(true)}));
         Set(Class(1), JuxId_txvariablelist, GuardTest::List({Object(JuxId_displayexpression)}));
       },
       "C0 C1", true},
      {"the search aspect's variables name it: no class is asked",
       [this] {
         Set(Aspect(1), JuxId_txvariablelist, GuardTest::List({Object(JuxId_displayexpression)}));
         SetVariable("mosk_searchaspect", Aspect(1));
       },
       "", true},
      {"the template category's form holds a cell for it: no class is asked",
       [this] {
         List(4, {"p4"});
         ShowSomething(4);
         Set(Aspect(2), JuxId_categoryform, GuardTest::List({Explore(4)}));
         Set(Aspect(2), JuxId_categorylist, GuardTest::List({Object(JuxId_displayexpression)}));
         SetVariable("mosk_templatecategory", Aspect(2));
       },
       "", true},
      {"no source lists it: the whole chain is asked", [] {}, "C0 C1 C2 C3 ComponentObject Object",
       false},
  };
  context_.object = Object(kEdited);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms_.clear();
    asked_.clear();
    arguments_.clear();
    passed_.Clear();
    // Undoes what the rows set on the classes and in the variables. Settings on the explore forms
    // are not undone, so every row that needs a form uses one of its own, from form 0 to form 4.
    for (int n = 0; n < 2; ++n) Set(Class(n), JuxId_txvariablelist, GuardTest::List({}));
    SetVariable("mosk_searchaspect", CJuxValue());
    SetVariable("mosk_templatecategory", CJuxValue());
    c.arrange();
    Item item(2, 0);
    item.object = Object(kEdited);
    // Starts as a changeable path element, so the flag being off further down shows that the
    // fallback cleared it.
    ASSERT_EQ(item.attribute_path.Append(target, true, 0), S_OK);
    ASSERT_EQ(BuildEditAttributesForm(setup_, item, GuardTest::List({target})), S_OK);
    std::string asked;
    for (const std::string& one : asked_) asked += (asked.empty() ? "" : " ") + one;
    EXPECT_EQ(asked, c.asked);
    for (const std::string& arguments : arguments_) {
      EXPECT_EQ(arguments, "DisplayOptions EditObjectAttributes");
    }
    // Counts the guards by kind. Reading a kind that never occurred gives 0, which is what the
    // rows without a lookup compare with. The aspect and category guards appear once in each row,
    // also where both variables are blank.
    std::map<std::string, std::uint32_t> guards;
    for (std::uint32_t n = 0; n < passed_.Count(); ++n) {
      const ViewGuard* guard = passed_.At(n);
      if (dynamic_cast<const CheckFormGuard*>(guard) != nullptr) ++guards["form"];
      if (dynamic_cast<const CheckAspectGuard*>(guard) != nullptr) ++guards["aspect"];
      if (dynamic_cast<const CheckCategoryGuard*>(guard) != nullptr) ++guards["category"];
    }
    EXPECT_EQ(guards["form"], asked_.size()) << "one form guard per class asked";
    EXPECT_EQ(guards["aspect"], 1u);
    EXPECT_EQ(guards["category"], 1u);
    if (c.placed) {
      EXPECT_EQ(item.definition, target);
      EXPECT_EQ(CJuxObject::FromValue(item.object), Object(kEdited));
    } else {
      // When no source places the attribute, the item does not stay on the edited object: the
      // attribute itself becomes the object shown.
      EXPECT_EQ(CJuxObject::FromValue(item.object), target) << "the target on its own";
      EXPECT_FALSE(item.changeable);
      EXPECT_FALSE(item.attribute_path.flags[0].ToBoolean()) << "and not changeable";
    }
  }
}

// The attribute is in both lists passed in, and the form has no page that shows it. The pending
// pass is therefore the one thing that decides whether it is placed.
TEST_F(ExploreFormsTest, AnEditFormWithoutPendingPassNeverPlacesTheListedAttributeDirectly) {
  const CJuxObject target = Object(JuxId_displayexpression);
  const CJuxValueArray listed = GuardTest::List({target});
  for (const bool pending : {true, false}) {
    Set(Explore(4), JuxId_formpendingpass,
        GuardTest::List({JuxLib::CJuxBoolean::FromBool(pending)}));
    Item item(2, 0);
    item.object = Thing(0);
    EditPlacement placement;
    ASSERT_EQ(PlaceEditAttribute(setup_, item, target, listed, Explore(4), CJuxObject(), listed,
                                 placement),
              S_OK);
    EXPECT_EQ(placement.placed, pending) << pending;
    EXPECT_FALSE(placement.go_on) << "the form's continuation, unset";
  }
  // Both flags start as true to show which of them a call with a blank form writes: placed is
  // reset, go_on is left, so a walk keeps the continuation it had.
  EditPlacement untouched{.go_on = true, .placed = true};
  Item item(2, 0);
  ASSERT_EQ(PlaceEditAttribute(setup_, item, target, listed, CJuxObject(), CJuxObject(), listed,
                               untouched),
            S_OK);
  EXPECT_FALSE(untouched.placed) << "a blank form places nothing";
  EXPECT_TRUE(untouched.go_on) << "and leaves the flags";
}

}  // namespace
