// Test support for what a posted view does to the items of its view: the
// page test's view and request with a transaction and a scope of their own,
// branch values stored, items of the letter's title that prepare as inputs,
// and the change expression every item may get, counted where it runs.
#pragma once

#include "generation/testing/pagetest.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/expression.h"
#include "viewcache/viewresult.h"

#include <string>

class PostedViewTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    context_.scope = JuxLib::CJuxRuntime::CreateDictionary();
    // A request of its own: every item is prepared once in it.
    context_.request_serial = 1;
    // The change expression sees the request's branch variables.
    context_.current_dictionary = context_.variables;
    SetVariable("sys_object", Object(Documents::kLetterObject));
    view_.store_branch_values = true;
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [this](JuxLib::ActionContext&) {
      ++change_runs_;
      return S_OK;
    });
    InitViewResult(result_);
  }
  void TearDown() override {
    JuxLib::ActionRegistry::Get().Reset();
    PageTest::TearDown();
  }

  // An active item showing the letter's title, prepared as an input.
  static Item* TitleItem() {
    auto* item = new Item(0, 0);
    item->active = true;
    item->edit = true;
    item->changeable = true;
    item->definition_changeable = true;
    item->inline_capable = true;
    EXPECT_EQ(item->attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
    return item;
  }
  // The change expression, which calls the scripted action.
  static void GiveChangeExpression(Item& item) {
    item.branch_expression =
        JuxLib::CJuxExpression::Parse("sys_object.JUX.1.1.1.13422()", JuxLib::kParseCompile);
  }

  void SetTitle(const char* title) {
    ASSERT_EQ(Object(Documents::kLetterObject)
                  .SetAttribute(context_.transaction, Object(Documents::kTitle), Text(title)),
              S_OK);
  }
  std::string Title() const {
    const JuxLib::CJuxValue value =
        Object(Documents::kLetterObject)
            .GetAttributeValue(context_.transaction, Object(Documents::kTitle), 0);
    const char* chars = JuxLib::CJuxString::GetChars(value);
    return chars != nullptr ? chars : "";
  }

  ViewResult result_;
  int change_runs_ = 0;
};
