/*
 * Checks how a view picks the page to open, how a page decides that it has something to show, and
 * how a view settles its list of hidden pages. The base fixture builds pages in memory and hands
 * them to the view. Tests then set requests through the state dictionary, the selection, scripted
 * actions, the trail or the context, call Open, and read back both the choice and what the call
 * left in that same state. Tables of cases share one fixture object, so each loop first puts back
 * what the previous case changed. Two derived fixtures reuse the setup for Page::CheckVisible and
 * AppView::GetHiddenViews.
 */
#include "viewtree/openpage/openpage.h"

#include "viewtree/guards/namedcontrol.h"
#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/testing/historymodel.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Page indices in the tests are positions in view_.pages: after AddPages, kFormA is 0, kFormB is 1
// and kFormC is 2. kPlainPage has another class than the form pages and is used by the tests of
// hidden pages.
class OpenPageTest : public HistoryTest {
 protected:
  // Three form pages, a page that is no form page, and the objects the
  // pages' items show.
  static constexpr ObjectId kFormA = JuxLib::MakeId(500, 7400);
  static constexpr ObjectId kFormB = JuxLib::MakeId(500, 7401);
  static constexpr ObjectId kFormC = JuxLib::MakeId(500, 7402);
  static constexpr ObjectId kPlainPage = JuxLib::MakeId(500, 7403);
  static constexpr ObjectId kShownA = JuxLib::MakeId(500, 7410);
  static constexpr ObjectId kShownB = JuxLib::MakeId(500, 7411);
  static constexpr ObjectId kShownC = JuxLib::MakeId(500, 7412);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("open pages");
    b.Object(kFormA, JuxId_FormPage, "forma");
    b.Object(kFormB, JuxId_FormPage, "formb");
    b.Object(kFormC, JuxId_FormPage, "formc");
    b.Object(kPlainPage, Documents::kFolder, "plainpage");
    for (ObjectId shown : {kShownA, kShownB, kShownC}) b.Object(shown, Documents::kFolder);
    // A failed commit ends SetUp here, before the context is filled, and the message names the
    // builder's error.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    Post("");
    context_.object = Object(Documents::kLetterObject);
    context_.app_view = &view_;
    // A prepared item is expected to carry this 3 as its serial. The value must differ from 0,
    // which an item not yet prepared holds.
    context_.request_serial = 3;
    ResetState();
  }

  // Both handles name one dictionary: an entry set through state_ reaches the view, and Asked sees
  // what the view wrote. Replacing only one of them would cut that link.
  void ResetState() {
    state_ = JuxLib::CJuxRuntime::CreateDictionary();
    view_.state = state_;
  }

  // A visible page (its condition met, one item to show) for
  // `page_object`, its item showing `shown`.
  Page& AddPage(ObjectId page_object, ObjectId shown = 0) {
    // The lists hold pointers that DeleteOwned deletes later, so the page and its item must come
    // from new and not from the stack.
    auto* page = new Page;
    page->page_object = Object(page_object);
    page->result = true;
    auto* item = new Item(0, 0);
    item->active = true;
    if (shown != 0) item->object = Object(shown);
    page->items.Append(item);
    view_.pages.Append(page);
    return *page;
  }
  void AddPages() {
    AddPage(kFormA, kShownA);
    AddPage(kFormB, kShownB);
    AddPage(kFormC, kShownC);
  }

  // GetOpenPage reports first_page_taken only when it arrives with a value, so asking for it means
  // presetting false. Asking also changes the outcome, as the cases on the first page taken show.
  // The status goes to result_ because the choice is the return value.
  OpenPageChoice Open(const OpenPageOptions& options = {}, bool ask_first_page_taken = false) {
    OpenPageChoice choice;
    if (ask_first_page_taken) choice.first_page_taken = false;
    result_ = view_.GetOpenPage(context_, options, choice);
    return choice;
  }
  // An index past the end gives null. A negative one skips the loop and gives the head page, so
  // the -1 of IndexOf must not be passed on.
  Page* PageAt(std::int64_t index) const {
    auto* node = view_.pages.GetHead();
    for (; node != nullptr && index > 0; --index) node = node->next;
    return node != nullptr ? node->element : nullptr;
  }
  // A choice without an index becomes -1, which no position in the list can equal.
  static std::int64_t IndexOf(const OpenPageChoice& choice) {
    return JuxLib::HasValue(choice.index) ? choice.index.ToInteger() : -1;
  }
  static std::vector<std::int64_t> Numbers(const CJuxValueArray& list) {
    std::vector<std::int64_t> numbers;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) numbers.push_back(list[i].ToInteger());
    return numbers;
  }

  // A request is stored as a list of one object, the form in which the view reads it and writes it
  // back.
  void Ask(const char* key, ObjectId id) { state_.SetEntry(key, List({Object(id)})); }
  // The object of the state's `key`; 0 when it holds none.
  ObjectId Asked(const char* key) const {
    return JuxLib::CJuxObject::FromValue(state_.GetEntryValue(key)).GetID();
  }
  // The handler runs after this function has returned, so it captures its arguments by copy. It
  // stays registered until the registry is reset.
  void ScriptDefaultView(ObjectId view, bool open) {
    JuxLib::ActionRegistry::Get().Script(JuxId_GetDefaultView, [=](JuxLib::ActionContext& call) {
      JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), Object(view));
      JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                           JuxLib::CJuxBoolean::FromBool(open));
      return S_OK;
    });
  }

  // The trail: the objects by name, "v" after one shown through a view.
  void Trail(std::initializer_list<ObjectId> objects) {
    CJuxValueArray trail;
    for (ObjectId id : objects) trail.Append(NewBreadcrumbEntry(Object(id)));
    context_.breadcrumb = trail;
  }
  std::vector<std::string> TrailNames() const {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < context_.breadcrumb.GetCount(); ++i) {
      const CJuxValue& entry = context_.breadcrumb[i];
      std::string name = TextOf(BreadcrumbEntryObject(entry).GetName(context_.transaction));
      if (JuxLib::HasValue(BreadcrumbEntryView(entry))) name += " v";
      names.push_back(name);
    }
    return names;
  }
  // Needs a trail with at least one entry: for an empty one the unsigned subtraction would wrap
  // round.
  const CJuxValue& LastEntry() const {
    return context_.breadcrumb[context_.breadcrumb.GetCount() - 1];
  }

  AppView view_;
  CJuxDictionary state_;
  // Starts as a failure, so a check for S_OK or S_FALSE cannot pass before Open has run.
  HRESULT result_ = E_FAIL;
  using Names = std::vector<std::string>;
  using Indices = std::vector<std::int64_t>;
};

// The view's current page is the object of the page opened, and none
// while no page opens.
TEST_F(OpenPageTest, TheOpenedPageBecomesTheViewsCurrentPage) {
  AddPages();
  Ask("openview", kFormB);
  Open();
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(view_.current_page), Object(kFormB));
  // Without its condition met no page counts as visible, so nothing can open. The current page
  // still holds kFormB from the first call, so the last check shows that it is emptied, not merely
  // never set.
  for (auto* node = view_.pages.GetHead(); node != nullptr; node = node->next) {
    node->element->result = false;
  }
  ResetState();
  const OpenPageChoice none = Open();
  ASSERT_EQ(none.page, nullptr);
  EXPECT_FALSE(JuxLib::HasValue(view_.current_page)) << "no page opens";
}

// The cases settle which request wins. The state's page goes before the kernel's default view, and
// a tab counts only while the view does not explore. A remembered selection may also name an
// object that an item shows: kShownC opens page 2 and is stored as kFormC, the page's own object.
TEST_F(OpenPageTest, ThePageARequestAsksForOpens) {
  AddPages();
  struct Case {
    const char* what;
    std::function<void()> ask;
    std::int64_t index;
    bool requested;
    // What the state holds under "openview" after the call, 0 for nothing. A tab or a default view
    // opens its page without writing this entry, while a remembered selection does write it.
    ObjectId kept_open_view;
  } cases[] = {
      {"nothing asked: the first page", [] {}, 0, false, 0},
      {"the view's state", [&] { Ask("openview", kFormB); }, 1, true, kFormB},
      {"a tab", [&] { Ask("opentab", kFormC); }, 2, true, 0},
      {"a tab is no request while the view explores",
       [&] {
         Ask("opentab", kFormC);
         view_.explore = true;
       },
       0, false, 0},
      {"the kernel's default view", [&] { ScriptDefaultView(kFormB, true); }, 1, true, 0},
      {"a default view not to open", [&] { ScriptDefaultView(kFormB, false); }, 0, false, 0},
      {"the state before the default view",
       [&] {
         Ask("openview", kFormC);
         ScriptDefaultView(kFormB, true);
       },
       2, true, kFormC},
      {"the selection, remembered", [&] { control_->SetSelection(Object(kFormB), true); }, 1, true,
       kFormB},
      {"an object an item shows: its page is remembered",
       [&] { control_->SetSelection(Object(kShownC), true); }, 2, true, kFormC},
      {"an object an item shows is no page object",
       [&] { control_->SetSelection(Object(kShownC), false); }, 0, false, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    // ResetState renews only the state; the explore flag, the selection and the scripted actions
    // outlive a case. A default view still scripted for kFormB could open page 1 in the last case,
    // which expects page 0.
    view_.explore = false;
    control_->SetSelection(CJuxValue(), false);
    JuxLib::ActionRegistry::Get().Reset();
    c.ask();
    const OpenPageChoice choice = Open();
    EXPECT_EQ(result_, S_OK) << c.what;
    EXPECT_EQ(IndexOf(choice), c.index) << c.what;
    EXPECT_EQ(choice.page, PageAt(c.index)) << c.what;
    EXPECT_EQ(choice.requested, c.requested) << c.what;
    EXPECT_EQ(choice.visible_count, 3u) << c.what;
    EXPECT_EQ(Numbers(choice.page_indices), (Indices{0, 1, 2})) << c.what;
    EXPECT_EQ(Asked("openview"), c.kept_open_view) << c.what;
  }
}

// Each case starts with four trail entries. Dropping the request takes one away, and when two
// pages remain visible and the trail is not kept, a second goes too: 4, 3, 2. A page that opens
// adds no entry but gives the last one a view, shown as "v".
TEST_F(OpenPageTest, ARequestForAPageNotShownIsDroppedAndTheTrailTrimmed) {
  struct Case {
    const char* what;
    int visible_pages;
    const char* asked_by;
    // Decides whether a request for a hidden page is dropped at all. When false, the request stays
    // in the state and the first page opens with all four trail entries in place.
    bool check_hidden;
    bool keep_breadcrumb;
    bool first_page;
    std::int64_t index;
    Names trail;
  } cases[] = {
      {"the only visible page opens",
       1,
       "openview",
       true,
       false,
       false,
       0,
       {"folder", "Letter to Anna", "Letter to Anna v"}},
      {"by tab",
       1,
       "opentab",
       true,
       false,
       false,
       0,
       {"folder", "Letter to Anna", "Letter to Anna v"}},
      {"two visible pages: no page, trimmed twice",
       2,
       "openview",
       true,
       false,
       false,
       -1,
       {"folder", "Letter to Anna"}},
      {"two visible pages, the trail kept: trimmed once",
       2,
       "openview",
       true,
       true,
       false,
       -1,
       {"folder", "Letter to Anna", "Letter to Anna"}},
      {"the first-page byte opens the first page untrimmed",
       2,
       "openview",
       true,
       false,
       true,
       0,
       {"folder", "Letter to Anna", "Letter to Anna", "Letter to Anna v"}},
      {"not checked: the first page, the request kept",
       1,
       "openview",
       false,
       false,
       false,
       0,
       {"folder", "Letter to Anna", "Letter to Anna", "Letter to Anna v"}},
  };
  for (const Case& c : cases) {
    // The number of visible pages differs between cases, so the pages are built anew each time.
    view_.pages.DeleteOwned();
    ResetState();
    AddPage(kFormA, kShownA);
    if (c.visible_pages == 2) AddPage(kFormC, kShownC);
    // Being last in the list, the hidden page decides the status of the call. S_FALSE is therefore
    // no failure here and is expected even where page 0 opens.
    AddPage(kFormB, kShownB).result = false;
    Ask(c.asked_by, kFormB);
    CJuxDictionary::FromValue(context_.variables).SetEntry("mosk_openview", List({Object(kFormB)}));
    Trail({Documents::kFolderObject, Documents::kLetterObject, Documents::kLetterObject,
           Documents::kLetterObject});
    context_.first_page = c.first_page;
    const OpenPageChoice choice =
        Open({.check_hidden = c.check_hidden, .keep_breadcrumb = c.keep_breadcrumb});
    EXPECT_EQ(result_, S_FALSE) << c.what << ": the last page is not visible";
    EXPECT_EQ(IndexOf(choice), c.index) << c.what;
    EXPECT_FALSE(choice.requested) << c.what;
    EXPECT_EQ(TrailNames(), c.trail) << c.what;
    const bool dropped = c.check_hidden;
    EXPECT_EQ(Asked(c.asked_by) == 0, dropped) << c.what;
    // The variable goes only together with a dropped "openview" request. A dropped tab request
    // clears its own state entry and leaves the variable alone.
    const bool by_view = std::string(c.asked_by) == "openview";
    EXPECT_EQ(CJuxDictionary::FromValue(context_.variables).HasEntryValue("mosk_openview"),
              !(dropped && by_view))
        << c.what;
    // Where a page opens in these cases it is page 0, so the view in the trail is kShownA, the
    // object of that page's item, and not the page object kFormA.
    if (choice.page != nullptr) {
      EXPECT_TRUE(BreadcrumbEntryView(LastEntry()) == Object(kShownA))
          << c.what << ": the focus item's object";
    }
  }
}

// The first page of a decision is passed over: the request for kFormA is not honoured and page 1
// opens instead. Such a page still appears among the indices, except for decision 4 when property
// 46 has a value, which leaves 1 and 2.
TEST_F(OpenPageTest, PagesOfOneDecisionAreOneTab) {
  struct Case {
    const char* what;
    std::int64_t decision;
    bool property46;
    Indices indices;
  } cases[] = {
      {"a decision", 7, false, {0, 1, 2}},
      {"decision 4", 4, false, {0, 1, 2}},
      {"decision 4 with property 46", 4, true, {1, 2}},
  };
  for (const Case& c : cases) {
    view_.pages.DeleteOwned();
    ResetState();
    AddPages();
    // With three pages only kFormA gets the decision: at kFormB the node two steps on is already
    // null and the loop ends. The condition reads next->next, so the list must hold at least two
    // pages.
    for (auto* node = view_.pages.GetHead(); node->next->next != nullptr; node = node->next) {
      node->element->decision = JuxLib::CJuxInteger::FromInt64(c.decision);
    }
    view_.property46 = c.property46 ? List({Text("46")}) : CJuxValue();
    Ask("openview", kFormA);
    const OpenPageChoice choice = Open();
    EXPECT_EQ(Numbers(choice.page_indices), c.indices) << c.what;
    EXPECT_EQ(choice.visible_count, 2u) << c.what << ": the first of a decision does not count";
    EXPECT_EQ(IndexOf(choice), 1) << c.what << ": the first page of a decision never opens";
    EXPECT_FALSE(choice.requested) << c.what;
  }
}

// The number before the underscore is a page position, and each code belongs to the name at the
// same place in the list. For "2_0" with code 1 and "1_3" with code 0, page 1 opens, because code
// 0 goes before code 1 whatever the order of the names. An error on the requested page keeps that
// page open.
TEST_F(OpenPageTest, APageWithAReadErrorOpensUnlessTheRequestedOneHasOne) {
  struct Case {
    const char* what;
    ObjectId asked;
    std::vector<std::string> names;
    std::vector<std::uint32_t> codes;
    bool with_texts;
    std::int64_t index;
  } cases[] = {
      {"an error on another page", kFormA, {"2_0"}, {1}, true, 2},
      {"code 0 before code 1", kFormA, {"2_0", "1_3"}, {1, 0}, true, 1},
      {"the requested page holds one too", kFormC, {"1_1", "2_4"}, {0, 0}, true, 2},
      {"other codes do not count", kFormA, {"1_0"}, {5}, true, 0},
      {"without error texts", kFormA, {"1_0"}, {0}, false, 0},
      {"names beyond the codes do not count", kFormA, {"2_0", "1_0"}, {1}, true, 2},
      {"a name without numbers", kFormA, {"x"}, {0}, true, 0},
  };
  AddPages();
  for (const Case& c : cases) {
    ResetState();
    NamedControls controls;
    controls.names = c.names;
    controls.numbers = c.codes;
    // Names and codes alone move nothing: without a text, the error on page 1 is passed over and
    // the requested page 0 opens.
    if (c.with_texts) controls.texts.emplace_back("cannot store");
    context_.named_controls = &controls;
    Ask("openview", c.asked);
    const OpenPageChoice choice = Open();
    EXPECT_EQ(IndexOf(choice), c.index) << c.what;
    // The stored request follows the page that opened. With kFormA asked for and an error on page
    // 2, the state ends up holding kFormC.
    const ObjectId forms[] = {kFormA, kFormB, kFormC};
    EXPECT_EQ(Asked("openview"), forms[c.index]) << c.what << ": the page opened is kept";
  }
  // The pointer named a local of the loop body, which is gone by now, so it must not stay in the
  // context.
  context_.named_controls = nullptr;
}

// Page 0 opens in each case; what varies is the trail. It starts with three entries. Two visible
// pages with nothing else set trim it to two, while a kept trail, the first-page byte or a single
// page leaves three and fills in the last entry. Asking for the first page leaves three entries
// with the last one not filled in.
TEST_F(OpenPageTest, TheFirstPageTakenAndTheTrailsLastEntry) {
  struct Case {
    const char* what;
    int pages;
    bool first_page;
    bool ask_taken;
    bool keep_breadcrumb;
    bool taken;
    Names trail;
    // Whether the last entry received a text and a form page. In these cases it goes together with
    // the "v" mark in the trail.
    bool named;
  } cases[] = {
      {"the first-page byte",
       2,
       true,
       true,
       false,
       true,
       {"folder", "Letter to Anna", "Letter to Anna v"},
       true},
      {"the first page taken on request",
       2,
       false,
       true,
       false,
       true,
       {"folder", "Letter to Anna", "Letter to Anna"},
       false},
      {"two pages, the trail trimmed",
       2,
       false,
       false,
       false,
       false,
       {"folder", "Letter to Anna"},
       false},
      {"two pages, the trail kept",
       2,
       false,
       false,
       true,
       false,
       {"folder", "Letter to Anna", "Letter to Anna v"},
       true},
      {"one page",
       1,
       false,
       true,
       false,
       false,
       {"folder", "Letter to Anna", "Letter to Anna v"},
       true},
  };
  for (const Case& c : cases) {
    view_.pages.DeleteOwned();
    ResetState();
    // The trail's last entry takes its form page from this value, so the item needs it before the
    // page opens.
    AddPage(kFormA, kShownA).items.GetHead()->element->form_page_value = Object(kFormA);
    if (c.pages == 2) AddPage(kFormB, kShownB);
    Trail({Documents::kFolderObject, Documents::kLetterObject, Documents::kLetterObject});
    context_.first_page = c.first_page;
    ItemProperty property;
    property.id = JuxLib::CJuxInteger::FromInt64(11);
    property.flag = true;
    // Property 11 turns this on when it is applied. Left true from an earlier case, it would let
    // the check below pass without any work done.
    view_.property11 = false;
    view_.properties.Clear();
    view_.properties.Append(&property);
    const OpenPageChoice choice =
        Open({.check_hidden = true, .keep_breadcrumb = c.keep_breadcrumb}, c.ask_taken);
    EXPECT_EQ(result_, S_OK) << c.what;
    EXPECT_EQ(IndexOf(choice), 0) << c.what;
    EXPECT_EQ(choice.first_page_taken.value_or(false), c.taken) << c.what;
    // Open gives the field a value only when asked, so this also checks that the call does not
    // fill it in unasked.
    EXPECT_EQ(choice.first_page_taken.has_value(), c.ask_taken) << c.what;
    EXPECT_EQ(TrailNames(), c.trail) << c.what;
    EXPECT_EQ(TextOf(AggregateGetString_entrytext(JuxLib::CJuxAggregate::FromValue(LastEntry()))) ==
                  "Letter to Anna",
              c.named)
        << c.what;
    if (c.named) {
      EXPECT_TRUE(BreadcrumbEntryFormPage(LastEntry()) == Object(kFormA)) << c.what;
    }
    EXPECT_TRUE(view_.property11) << c.what << ": a changed view applies its properties";
    // The list points to a local of this iteration. Clear empties it without deleting, which must
    // happen before that local goes out of scope; DeleteOwned would be wrong for an object not
    // made with new.
    view_.properties.Clear();
  }
  context_.first_page = false;
}

// The counterpart of the cases above: the same property is present, but opening the first of three
// pages with no request leaves it unapplied.
TEST_F(OpenPageTest, AnUnchangedViewKeepsItsProperties) {
  AddPages();
  ItemProperty property;
  property.id = JuxLib::CJuxInteger::FromInt64(11);
  property.flag = true;
  view_.properties.Append(&property);
  EXPECT_EQ(IndexOf(Open()), 0);
  EXPECT_FALSE(view_.property11) << "the first of several pages, nothing asked";
  view_.properties.Clear();
}

// Works on a page that stands outside the view's list, so CheckVisible is called on it directly
// and each test sets the page's result itself.
class PageVisibilityTest : public OpenPageTest {
 protected:
  // A page whose condition is met, with one item changed by `change`.
  Page page_;
  // The change is made before the item joins the page. The reference returned is valid until the
  // page's items are deleted.
  Item& AddItem(const std::function<void(Item&)>& change = [](Item&) {}) {
    auto* item = new Item(0, 0);
    item->active = true;
    change(*item);
    page_.items.Append(item);
    return *item;
  }
};

// Each case spoils one condition of an otherwise visible page with a single item, so S_FALSE can
// be traced to that one change. An unmet page condition ends the check before its items are looked
// at.
TEST_F(PageVisibilityTest, APageShowsAnItemThatTakesAValue) {
  struct Case {
    const char* what;
    bool condition_met;
    std::function<void(Item&)> change;
    HRESULT visible;
  } cases[] = {
      {"a value item", true, [](Item&) {}, S_OK},
      {"value kind 4", true, [](Item& i) { i.value_kind = 4; }, S_OK},
      {"its condition not met", false, [](Item&) {}, S_FALSE},
      {"value kind 2", true, [](Item& i) { i.value_kind = 2; }, S_FALSE},
      {"inactive", true, [](Item& i) { i.active = false; }, S_FALSE},
      {"excluded", true, [](Item& i) { i.excluded = true; }, S_FALSE},
      {"suppressed twice", true,
       [](Item& i) {
         i.suppressed = {true, true};
       },
       S_FALSE},
      {"not visible by definition", true, [](Item& i) { i.defined_visible = false; }, S_FALSE},
      {"not shown", true, [](Item& i) { i.shown = false; }, S_FALSE},
  };
  for (const Case& c : cases) {
    page_.items.DeleteOwned();
    page_.result = c.condition_met;
    AddItem(c.change);
    // Evaluating only and preparing fully take different calls inside CheckVisible but must give
    // the same answer.
    EXPECT_EQ(page_.CheckVisible(context_, false, false, false, true), c.visible) << c.what;
    EXPECT_EQ(page_.CheckVisible(context_, false, false, false, false), c.visible) << c.what;
  }
}

// Without prepare_all the first shown item ends the loop, so the second keeps serial 0. With it
// the loop goes on and the second item gets the context's serial, 3, while the answer stays S_OK.
TEST_F(PageVisibilityTest, PreparingAllGoesOnAfterTheFirstShownItem) {
  page_.result = true;
  AddItem();
  Item& second = AddItem();
  EXPECT_EQ(page_.CheckVisible(context_, false, false, false, true), S_OK);
  EXPECT_EQ(second.prepared_serial, 0u) << "the answer was known";
  EXPECT_EQ(page_.CheckVisible(context_, false, false, true, true), S_OK);
  EXPECT_EQ(second.prepared_serial, 3u);
}

// With two or more compared objects an item counts only if its value differs between them. One
// object leaves nothing to compare, so the usual rule holds. An object that lacks the title also
// counts as differing, and an item that agrees does not end the search.
TEST_F(PageVisibilityTest, AComparisonPageShowsTheValuesThatDiffer) {
  page_.result = true;
  page_.options = Page::kComparisonPage;
  struct Case {
    const char* what;
    std::vector<ObjectId> paths;
    std::vector<CJuxValue> compared;
    HRESULT visible;
  } cases[] = {
      {"one object", {Documents::kTitle}, {Object(Documents::kLetterObject)}, S_OK},
      {"titles that differ",
       {Documents::kTitle},
       {Object(Documents::kLetterObject), Version(Documents::kLetterObject, 1)},
       S_OK},
      {"the same object twice",
       {Documents::kTitle},
       {Object(Documents::kLetterObject), Object(Documents::kLetterObject)},
       S_FALSE},
      {"a title on one object only",
       {Documents::kTitle},
       {Object(Documents::kLetterObject), Object(Documents::kFolderObject)},
       S_OK},
      {"agreeing items, then one that differs",
       {Documents::kPages, Documents::kTitle},
       {Object(Documents::kLetterObject), Version(Documents::kLetterObject, 1)},
       S_OK},
  };
  for (const Case& c : cases) {
    page_.items.DeleteOwned();
    for (ObjectId path : c.paths) {
      AddItem([&](Item& i) { i.attribute_path.Append(Object(path), true, 0); });
    }
    CJuxValueArray compared;
    for (const CJuxValue& object : c.compared) compared.Append(object);
    context_.compared_objects = compared;
    EXPECT_EQ(page_.CheckVisible(context_, false, false, false, true), c.visible) << c.what;
  }
  page_.options = 0;
  EXPECT_EQ(page_.CheckVisible(context_, false, false, false, true), S_OK)
      << "no comparison page: compared objects do not count";
}

class HiddenViewsTest : public OpenPageTest {
 protected:
  CJuxValueArray Hidden(std::uint32_t visible_count, std::uint32_t& count) {
    return view_.GetHiddenViews(context_, visible_count, count);
  }
  // An entry missing from the state gives an empty vector, which the case with nothing hidden
  // relies on.
  std::vector<ObjectId> Ids(const CJuxValue& list) const {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
  }
  using Ids_ = std::vector<ObjectId>;
};

// The list returned and the list left in the state must agree. Hiding kFormB and kFormA would
// leave no conditional page on show, since kFormC fails its condition, so kFormB leaves the list
// and only kFormA stays hidden. With kFormC and kFormA hidden, kFormB is still on show and both
// stay.
TEST_F(HiddenViewsTest, NotEveryConditionalPageStaysHidden) {
  AddPage(kFormA);
  AddPage(kFormB);
  AddPage(kFormC).result = false;
  // This page is not of the form page class. With its decision it leaves the hidden list in force,
  // whereas the same page without one clears the list in the last test.
  AddPage(kPlainPage).decision = JuxLib::CJuxInteger::FromInt64(1);
  struct Case {
    const char* what;
    std::vector<ObjectId> hidden;
    std::uint32_t visible_count;
    std::vector<ObjectId> answer;
    std::vector<ObjectId> stored;
    std::uint32_t count;
  } cases[] = {
      {"all conditional pages hidden: the last shows again",
       {kFormB, kFormA},
       2,
       {kFormA},
       {kFormA},
       0},
      {"one conditional page shown: nothing changes",
       {kFormB, kFormC},
       2,
       {kFormB, kFormC},
       {kFormB, kFormC},
       0},
      {"fewer than the visible pages: unconditional ones counted",
       {kFormC, kFormA},
       3,
       {kFormC, kFormA},
       {kFormC, kFormA},
       1},
      {"nothing hidden", {}, 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    CJuxValueArray hidden;
    for (ObjectId id : c.hidden) hidden.Append(Object(id));
    // The case with nothing hidden runs without any entry, not with an empty list.
    if (!c.hidden.empty()) state_.SetEntry("hiddenviews", hidden);
    std::uint32_t count = 0;
    EXPECT_EQ(Ids(Hidden(c.visible_count, count)), c.answer) << c.what;
    EXPECT_EQ(Ids(state_.GetEntry("hiddenviews")), c.stored) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
  }
}

// These pages have no page object, so the entries of the hidden list can match them only through
// their forms.
TEST_F(HiddenViewsTest, APageBuiltFromAFormIsHiddenByItsForm) {
  for (const ObjectId form : {kFormA, kFormB}) {
    Page& page = AddPage(form);
    // The form must take the object before the next line empties it.
    page.form = page.page_object;
    page.page_object = CJuxValue();
  }
  const struct {
    const char* what;
    std::vector<ObjectId> hidden;
    std::vector<ObjectId> stored;
  } cases[] = {
      {"one of them hidden stays hidden", {kFormB}, {kFormB}},
      {"both hidden: the last shows again", {kFormB, kFormA}, {kFormA}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetState();
    CJuxValueArray hidden;
    for (ObjectId id : c.hidden) hidden.Append(Object(id));
    state_.SetEntry("hiddenviews", hidden);
    std::uint32_t count = 0;
    EXPECT_EQ(Ids(Hidden(2, count)), c.stored);
    EXPECT_EQ(Ids(state_.GetEntry("hiddenviews")), c.stored);
  }
}

// The plain page has no decision here, and its class alone is enough to empty the answer and
// remove the entry from the state, although kFormA was validly listed.
TEST_F(HiddenViewsTest, AConditionalPageOfAnotherClassClearsTheHiddenPages) {
  AddPage(kFormA);
  AddPage(kPlainPage);
  state_.SetEntry("hiddenviews", List({Object(kFormA)}));
  // A start value other than 0 shows that the count is left untouched on this path, not set to
  // zero.
  std::uint32_t count = 5;
  EXPECT_EQ(Hidden(1, count).GetCount(), 0u);
  EXPECT_FALSE(state_.HasEntryValue("hiddenviews"));
  EXPECT_EQ(count, 5u);
}

}  // namespace
