/*
 * Exercises the page search on hand-built trees and the telemetry of both lookups. The fixture
 * builds pages whose conditions are constant, so each case decides which page is shown, and reads
 * sent events back from the journal. A recording object takes the place of the engine service to
 * show which view and context are current while the search runs.
 */
#include "viewtree/lookup/findview.h"

#include "h/engineevents.h"
#include "h/juxrefs.h"
#include "viewcache/engineviewscope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/lookup/generatevalueview.h"
#include "viewtree/lookup/viewusecase.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

class FindViewTest : public EvaluationTest {
 protected:
  // A page captioned `caption`, hidden by its condition unless `shown`,
  // with an item defined by each of `definitions`.
  static Page* AddPage(AppView& view, const char* caption, bool shown,
                       std::initializer_list<JuxLib::ObjectId> definitions) {
    Page* page = new Page;
    // EXPECT is used because ASSERT needs a void function, and this one returns the page.
    EXPECT_EQ(page->caption.Parse(WytGuiBase::AnsiStr(caption)), S_OK);
    page->kind = 3;
    page->conditional = true;
    page->condition = Parse(shown ? "TRUE" : "FALSE");
    for (const JuxLib::ObjectId id : definitions) {
      Item* item = new Item(0, 0);
      item->definition = Object(id);
      item->active = true;
      page->items.Append(item);
    }
    view.pages.Append(page);
    return page;
  }

  // The telemetry events `event` sent, in order: a begin event as its
  // values, an end event as null.
  std::vector<nlohmann::json> Sent(std::uint32_t event) const {
    std::vector<nlohmann::json> sent;
    for (const nlohmann::json& line : journal_.Lines()) {
      // Journal lines without a kind and those of other events are skipped, so tests can compare
      // the exact sequence for one event.
      if (!line.contains("kind") || line["event"] != event) continue;
      sent.push_back(line["kind"] == 1 ? line["values"] : nlohmann::json());
    }
    return sent;
  }

  // What matters is that the two objects differ, since the search only compares an item's
  // definition with the view asked for.
  static constexpr JuxLib::ObjectId kShown = Documents::kTitle;
  static constexpr JuxLib::ObjectId kOther = Documents::kPages;
};

// Each case checks the result code and the text apart, because S_OK alone does not mean found: an
// empty caption and a view without pages both give S_OK with a blank text. In the third case the
// first page is shown but lacks the view, and the S_FALSE comes from the hidden page asked last.
TEST_F(FindViewTest, TheFirstShownPageWithTheViewGivesItsCaption) {
  const struct {
    const char* what;
    void (*pages)(AppView&);
    const char* text;  // null: blank
    HRESULT answer;
  } cases[] = {
      {"two shown pages: the first in page order",
       [](AppView& v) {
         AddPage(v, "Other", true, {kOther});
         AddPage(v, "First", true, {kOther, kShown});
         AddPage(v, "Second", true, {kShown});
       },
       "First", S_OK},
      {"a hidden page does not count",
       [](AppView& v) {
         AddPage(v, "Hidden", false, {kShown});
         AddPage(v, "Shown", true, {kShown});
       },
       "Shown", S_OK},
      {"only on a hidden page: not found",
       [](AppView& v) {
         AddPage(v, "Shown", true, {kOther});
         AddPage(v, "Hidden", false, {kShown});
       },
       nullptr, S_FALSE},
      {"an empty caption is blank", [](AppView& v) { AddPage(v, "", true, {kShown}); }, nullptr,
       S_OK},
      {"no pages", [](AppView&) {}, nullptr, S_OK},
  };
  for (const auto& c : cases) {
    AppView view;
    c.pages(view);
    CJuxValue text;
    EXPECT_EQ(FindViewInTree(view, context_, Object(kShown), &text), c.answer) << c.what;
    EXPECT_EQ(JuxLib::HasValue(text), c.text != nullptr) << c.what;
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(text), c.text) << c.what;
    }
  }
}

TEST_F(FindViewTest, BothLookupsSendTheirBeginAndEndEvents) {
  const ViewUseCase use_case{context_.transaction, nullptr, Object(Documents::kLetterObject),
                             *JuxRef_ExploreObject()};
  // The stale text shows that FindView blanks its output even when no page matches.
  CJuxValue text = Text("stale");
  EXPECT_EQ(FindView(use_case, "", Object(Documents::kFolderObject), Object(kShown), &text), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(text)) << "a view without pages shows nothing";
  // With a null adapter the call fails after its event has begun, and the end event must still be
  // sent; the journal check below relies on that.
  EXPECT_EQ(GenerateValueView(use_case, Object(Documents::kFolderObject), CJuxValue(),
                              WytGuiBase::AnsiStr(), WytGuiBase::AnsiStr(), CJuxValue()),
            E_POINTER)
      << "no request to write to";
  EXPECT_EQ(Sent(kEventFindView), (std::vector<nlohmann::json>{{Object(kShown).GetID()}, nullptr}));
  EXPECT_EQ(Sent(kEventGenerateValueView),
            (std::vector<nlohmann::json>{{Object(Documents::kFolderObject).GetID()}, nullptr}));
}

// An engine service object that records what is made current in it.
class RecordingBinding final : public IEngineViewBinding {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = iid == IEngineViewBinding::kIid || iid == IUnknown::kIid ? this : nullptr;
    return *out != nullptr ? S_OK : E_NOINTERFACE;
  }
  // The counts are constant because the object lives on the test's stack and must not delete
  // itself.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Returns the pair it replaces, so the caller can put that pair back by binding it again.
  EngineViewPair BindView(EngineViewPair pair) override {
    bound.push_back(pair);
    const EngineViewPair replaced = current;
    current = pair;
    return replaced;
  }

  EngineViewPair current;
  std::vector<EngineViewPair> bound;
};

// The page checks run with the view and the context current in the
// thread's service object, and the pair before comes back, found or not.
TEST_F(FindViewTest, TheSearchRunsWithTheViewAndContextCurrent) {
  for (const bool shown : {true, false}) {
    AppView view;
    AddPage(view, "Page", shown, {kShown});
    RecordingBinding service;
    ViewProcessContext outer(context_.transaction);
    service.current = {&view, &outer};
    context_.engine_service = &service;
    CJuxValue text;
    EXPECT_EQ(FindViewInTree(view, context_, Object(kShown), &text), shown ? S_OK : S_FALSE);
    // One bind sets the pair for the search and the second restores the outer pair when the scope
    // ends.
    ASSERT_EQ(service.bound.size(), 2u) << shown;
    EXPECT_EQ(service.bound[0].scope, &view);
    EXPECT_EQ(service.bound[0].context, &context_);
    EXPECT_EQ(service.current.context, &outer) << "the pair before is back";
  }
  // The recorder is local to the loop, so the fixture's context must not keep pointing at it.
  context_.engine_service = nullptr;
}

}  // namespace
