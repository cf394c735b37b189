/*
 * Runs SetupPageObject against the engine model that the fixture loads, first without explanations
 * and then with them. The fixture's page starts with one hint entry and one aggregate, so both
 * paths show in the aggregate list: it stays as it was, or what is built from the hint takes its
 * place. The adjusting action is scripted in the global ActionRegistry, which TearDown resets so
 * that no script reaches a later test.
 */
#include "viewtree/records/pageobject.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

class PageObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    view_.view_definition = JuxLib::CJuxRuntime::GetPrimaryDomain();
    auto* entry = new ExplanationEntry;
    entry->kinds = ExplanationEntry::kHint;
    entry->text = WytGuiBase::AnsiStr("hint");
    page_.explanations.entries.Append(entry);
    // A plain string as a marker: finding it afterwards proves that the list was not built again.
    page_.explanations.aggregates.Append(JuxLib::CJuxString::FromCStr("earlier"));
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  const CJuxValue object_ = JuxLib::CJuxString::FromCStr("page object");
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  // Built from `transaction_`, which therefore has to be declared before it.
  ViewProcessContext context_{transaction_};
  AppView view_;
  Page page_;
};

TEST_F(PageObjectTest, WithoutExplanationsOnlyTheObjectIsSet) {
  EXPECT_EQ(SetupPageObject(page_, context_, view_, object_, false), S_OK);
  EXPECT_EQ(page_.page_object.GetWord(), object_.GetWord());
  ASSERT_EQ(page_.explanations.aggregates.GetCount(), 1u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(page_.explanations.aggregates[0]), "earlier");
}

TEST_F(PageObjectTest, ExplanationsAreAdjustedWithTheViewsContextValue) {
  // The script changes nothing, so the text checked below is the entry's own.
  JuxLib::ActionRegistry::Get().Script(JuxId_AdjustExplanations,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  CJuxValue context_value = JuxLib::CJuxString::FromCStr("context value");
  view_.context_value = &context_value;
  EXPECT_EQ(SetupPageObject(page_, context_, view_, object_, true), S_OK);
  EXPECT_EQ(page_.page_object.GetWord(), object_.GetWord());
  // Still one: the new aggregate replaced "earlier" instead of joining it.
  ASSERT_EQ(page_.explanations.aggregates.GetCount(), 1u);
  JuxLib::CJuxAggregate made;
  made.Assign(page_.explanations.aggregates[0]);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(made.GetAttributeValue(*JuxRef_explanationtext(), 0)),
               "hint");
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_AdjustExplanations);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, view_.view_definition);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(calls[0].arguments.at(0)), "context value");
  // The view outlives the local value it points to.
  view_.context_value = nullptr;
}

}  // namespace
