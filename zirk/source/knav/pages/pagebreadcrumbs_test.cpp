// The page's breadcrumb trail on a page site over a real element stack.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "pages/testdata/pagemodel.h"
#include "pages/testdata/pagesite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::PageModel;
using knav_testing::SitedPage;

// One crumb as a test lists it; Trail() turns it into a breadcrumb entry. An id of 0 stands for a
// blank field, so the defaults let a test leave out the context object and the form page.
struct Item {
  ObjectId object;
  ObjectId view;
  const char* text;
  ObjectId context = 0;
  ObjectId form_page = 0;
};

class PageBreadcrumbsTest : public ::testing::Test {
 protected:
  // Both actions are scripted again before each test, so a script that one test replaces does not
  // reach the next.
  void SetUp() override {
    PageModel::Load();
    // The text action names its target; no preferred views.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetBreadCrumbText, [](JuxLib::ActionContext& call) {
      // The answer carries the target's address, so the expected document shows which object was
      // asked for its text and not just that one was asked.
      const std::string text = "text of " + Addr(call.target);
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), CJuxString::FromCStr(text.c_str()));
    });
    // This script succeeds without setting a parameter, which must read as no preferred view: the
    // crumbs of the first two tests carry no preferredview attribute.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetDefaultView,
                                         [](JuxLib::ActionContext&) { return S_OK; });
  }

  static std::string Addr(const CJuxObject& object) {
    return CJuxString::GetChars(object.GetAddress());
  }
  static std::string Addr(ObjectId id) { return PageModel::Address(id); }
  static std::string Ident(ObjectId id) {
    return CJuxString::GetChars(PageModel::Object(id).GetIdentification());
  }
  static CJuxValue Obj(ObjectId id) {
    return id != 0 ? CJuxValue(PageModel::Object(id)) : CJuxValue();
  }

  // Builds the entries in the order of the items. The text is set even when it is empty, so a
  // crumb without text reaches the page as an empty string.
  static JuxLib::CJuxValueArray Trail(const std::vector<Item>& items) {
    JuxLib::CJuxValueArray trail;
    for (const Item& item : items) {
      CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
      AggregateSet_startobject(entry, Obj(item.object));
      AggregateSet_startview(entry, Obj(item.view));
      AggregateSet_startcontextobject(entry, Obj(item.context));
      AggregateSet_startformpage(entry, Obj(item.form_page));
      AggregateSet_entrytext(entry, CJuxString::FromCStr(item.text));
      EXPECT_EQ(S_OK, trail.Append(entry));
    }
    return trail;
  }
  // A page site with breadcrumbs switched on.
  static void SwitchOn(SitedPage& p) {
    // Index 61 is the flag the first test varies; blank or false there means no trail at all.
    p.site->property_flags[61] = JuxLib::CJuxBoolean::FromBool(true);
  }
  // The markup expected for one crumb: object, then view, then whatever further attributes `more`
  // brings with its own leading space. An empty text gives a self-closing element, as the
  // serialiser writes an element without content.
  static std::string Crumb(ObjectId object, ObjectId view, const std::string& text,
                           const std::string& more = "") {
    const std::string head =
        "<BreadCrumb object=\"" + Ident(object) + "\" view=\"" + Addr(view) + "\"" + more;
    return text.empty() ? head + "/>" : head + ">" + text + "</BreadCrumb>";
  }
};

TEST_F(PageBreadcrumbsTest, NothingWithoutTheScopeFlagOrItems) {
  struct Case {
    CJuxValue flag;
    std::vector<Item> items;
  };
  // A blank flag, a false flag and a true flag with an empty trail. The last one shows that the
  // flag alone does not put the breadcrumb attribute on the page element.
  const Case cases[] = {
      {CJuxValue(), {{PageModel::kFirst, PageModel::kView, "A"}}},
      {JuxLib::CJuxBoolean::FromBool(false), {{PageModel::kFirst, PageModel::kView, "A"}}},
      {JuxLib::CJuxBoolean::FromBool(true), {}},
  };
  for (const Case& c : cases) {
    SitedPage p;
    p.site->property_flags[61] = c.flag;
    const JuxLib::CJuxValueArray trail = Trail(c.items);
    EXPECT_EQ(p.page->WriteBreadCrumbItems(&trail, false), S_OK);
    // Being switched off is not an error: the call returns S_OK and leaves the page element
    // untouched.
    EXPECT_EQ(p.Document(), "<Page/>");
  }
}

// The same four items run through both entry points. WriteBreadCrumb keeps the texts as given,
// while WriteBreadCrumbItems with false derives them.
TEST_F(PageBreadcrumbsTest, DerivedTextsOrTextsAsGiven) {
  // A repeated object without text takes its view's text (a form page's
  // title, else the view's name); one with the text before it likewise; a
  // new object asks the text action of its context object, else its own.
  const std::vector<Item> items = {
      {PageModel::kFirst, PageModel::kView, "A"},
      {PageModel::kFirst, PageModel::kView, ""},
      {PageModel::kFirst, PageModel::kFormPage, "orderview"},
      {PageModel::kPlainPage, PageModel::kView, "", PageModel::kMenu},
  };
  const std::string context = " contextobject=\"" + Addr(PageModel::kMenu) + "\"";
  struct Case {
    bool keep;
    std::vector<std::string> texts;
  };
  // Traced for the derived row: the first object is new, so its given A gives way to the action's
  // text. The second repeats it without text and takes the view's name, orderview. The third's
  // given text equals that derived orderview, so it takes the form page's title, Search orders.
  // The fourth is a new object with a context object, so kMenu is asked instead of kPlainPage.
  const Case cases[] = {
      {false,
       {"text of " + Addr(PageModel::kFirst), "orderview", "Search orders",
        "text of " + Addr(PageModel::kMenu)}},
      {true, {"A", "", "orderview", ""}},
  };
  for (const Case& c : cases) {
    SitedPage p;
    SwitchOn(p);
    const JuxLib::CJuxValueArray trail = Trail(items);
    if (c.keep) {
      EXPECT_EQ(p.page->WriteBreadCrumb(&trail), S_OK);
    } else {
      EXPECT_EQ(p.page->WriteBreadCrumbItems(&trail, false), S_OK);
    }
    EXPECT_EQ(p.Document(),
              "<Page breadcrumb=\"1\">" + Crumb(PageModel::kFirst, PageModel::kView, c.texts[0]) +
                  Crumb(PageModel::kFirst, PageModel::kView, c.texts[1]) +
                  Crumb(PageModel::kFirst, PageModel::kFormPage, c.texts[2]) +
                  Crumb(PageModel::kPlainPage, PageModel::kView, c.texts[3], context) + "</Page>")
        << c.keep;
  }
}

TEST_F(PageBreadcrumbsTest, IconsActionOptionsAndPreferredView) {
  JuxLib::ActionRegistry::Get().Script(JuxId_GetDefaultView, [](JuxLib::ActionContext& call) {
    // Objects other than the second get no answer, so the first crumb shows that preferredview is
    // left off when the kernel names no view.
    if (call.target.GetID() != PageModel::kSecond) return S_OK;
    JuxLib::SetParameter(call.method, 1, CJuxObject(), PageModel::Object(PageModel::kFormPage));
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), JuxLib::CJuxBoolean::FromBool(true));
  });
  // The kernel offers one option for the second object, asked with the
  // crumb's view.
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetObjectActionOptions, [](JuxLib::ActionContext& call) {
        if (call.target.GetID() != PageModel::kSecond) return S_OK;
        CJuxAggregate option = CJuxAggregate::Create(*JuxRef_StateDisplayEntry());
        // Parameter 3 is echoed in the option's text, so a wrong view passed to the action would
        // show up in the expected markup.
        const std::string text =
            "archive in " + Addr(CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 3)));
        AggregateSet_markertext(option, CJuxString::FromCStr(text.c_str()));
        return JuxLib::SetParameter(call.method, 1, CJuxObject(), option);
      });
  const std::string icon = " icon=\"" + Addr(JuxId_EmptyObject) + "\"";
  const std::string preferred = " preferredview=\"" + Addr(PageModel::kFormPage) + "\"";
  struct Case {
    bool icons;
    ObjectId view;  // kSecond's class turns action options off
    std::string options;
  };
  // Option 3 of the dispatcher governs the icons and the action options together: with it off,
  // kView gives neither. With it on, kView gives both and kSecond gives the icon without the
  // option. The preferred view stays in all three rows.
  const Case cases[] = {
      {false, PageModel::kView, ""},
      {true, PageModel::kView, "<Option value=\"archive in " + Addr(PageModel::kView) + "\"/>"},
      {true, PageModel::kSecond, ""},
  };
  for (const Case& c : cases) {
    SitedPage p;
    SwitchOn(p);
    p.site->dispatcher_options[3] = JuxLib::CJuxBoolean::FromBool(c.icons);
    const JuxLib::CJuxValueArray trail =
        Trail({{PageModel::kFirst, c.view, "one"},
               {PageModel::kSecond, c.view, "two", 0, PageModel::kDashboardPage}});
    EXPECT_EQ(p.page->WriteBreadCrumb(&trail), S_OK);
    const std::string shown_icon = c.icons ? icon : "";
    const std::string view = " view=\"" + Addr(c.view) + "\"";
    // Attribute order matters in this text comparison: object, formpage, icon, view,
    // preferredview. The option element comes before the crumb's text.
    EXPECT_EQ(p.Document(), "<Page breadcrumb=\"1\"><BreadCrumb object=\"" +
                                Ident(PageModel::kFirst) + "\"" + shown_icon + view +
                                ">one</BreadCrumb><BreadCrumb object=\"" +
                                Ident(PageModel::kSecond) + "\" formpage=\"" +
                                Addr(PageModel::kDashboardPage) + "\"" + shown_icon + view +
                                preferred + ">" + c.options + "two</BreadCrumb></Page>")
        << c.icons << " " << Addr(c.view);
  }
}

}  // namespace
