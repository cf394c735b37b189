// The items of a form view from the form its build names: by the form
// object or its address text, none without a form.
#include "forms/layout/testing/formlayouttest.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/formviews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Strings = std::vector<std::string>;

class FormViewItemsTest : public FormLayoutTest {
 protected:
  void SetUp() override {
    FormLayoutTest::SetUp();
    // The builder is handed context_ and not setup_, so the context needs the transaction the
    // fixture works in.
    context_.transaction = setup_.transaction;
    SetLayout(0, Document({"<row><cell><target>title</target></cell>"
                           "<cell><target>amount</target></cell></row>"}));
  }

  // Keeps the order of the view's list, so comparing the result checks the order of the items as
  // well as their names.
  static Strings Names(const FormView& view) {
    Strings names;
    for (auto* node = view.items.GetHead(); node != nullptr; node = node->next) {
      names.emplace_back(node->element->name.View());
    }
    return names;
  }

  ViewProcessContext context_;
};

TEST_F(FormViewItemsTest, TheFirstFormTheListNamesIsBuiltIntoTheView) {
  // The address text is taken from the form itself, so the first two cases must lead to the same
  // items. "none" lacks the address prefix and is looked up as a component; as it names nothing,
  // the build ends with S_OK and an empty view.
  const JuxLib::CJuxString address = Form(0).GetAddress();
  const struct {
    const char* what;
    CJuxValue entry;
    Strings names;
  } cases[] = {
      {"the form object", Form(0), {"title", "amount"}},
      {"its address text", JuxLib::CJuxString::FromCStr(address.GetChars()), {"title", "amount"}},
      {"a text naming nothing", JuxLib::CJuxString::FromCStr("none"), {}},
  };
  for (const auto& c : cases) {
    // Items are appended to the view, so each case needs a view of its own.
    FormView view;
    FormViewBuild build{.object = Object(kTitle)};
    ASSERT_EQ(build.forms.Append(c.entry), S_OK);
    EXPECT_EQ(BuildFormViewItems(context_, view, build), S_OK) << c.what;
    EXPECT_EQ(Names(view), c.names) << c.what;
  }
}

TEST_F(FormViewItemsTest, TheValueFormsOwnFormWinsOverTheList) {
  // The second form has only "amount". A "title" among the names would show that the list's form
  // had been built.
  SetLayout(1, Document({"<row><cell><target>amount</target></cell></row>"}));
  FormView view;
  FormViewBuild build{.object = Object(kTitle), .form_object = Form(1)};
  ASSERT_EQ(build.forms.Append(Form(0)), S_OK);
  ASSERT_EQ(BuildFormViewItems(context_, view, build), S_OK);
  EXPECT_EQ(Names(view), (Strings{"amount"}));
}

}  // namespace
