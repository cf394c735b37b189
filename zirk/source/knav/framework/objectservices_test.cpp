// The services the controls share: object menus, option entries and the
// application call of a default action.
#include "framework/applicationcall.h"
#include "framework/objectmenu.h"
#include "framework/objectoptions.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "pages/testdata/pagemodel.h"
#include "pages/testdata/pagesite.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::PageModel;
using knav_testing::SitedPage;

// Wraps a C string as a value, so that the tables below can mix texts, objects and blanks.
CJuxValue CString(const char* text) { return CJuxString::FromCStr(text); }

// Loads the page model before each test, because the objects and addresses in the expectations are
// looked up in it.
class ObjectServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { PageModel::Load(); }

  static CJuxValue Obj(JuxLib::ObjectId id) { return PageModel::Object(id); }
  static std::string Addr(JuxLib::ObjectId id) { return PageModel::Address(id); }
};

// Compares the whole option string. The bracketed part holds the menu's address, widgettask and,
// when asked for, explore; the addresses of the current and the second object follow between
// semicolons. A blank value, or one that is no object such as the text "no object", leaves its
// place empty while the separators stay, so later places keep their position.
TEST_F(ObjectServicesTest, MenuOptionString) {
  struct Case {
    CJuxValue menu;
    CJuxValue current;
    CJuxValue second;
    bool explore;
    std::string options;
  };
  const std::string menu = Addr(PageModel::kMenu);
  const std::string first = Addr(PageModel::kFirst);
  const std::string view = Addr(PageModel::kView);
  const Case cases[] = {
      {Obj(PageModel::kMenu), Obj(PageModel::kFirst), Obj(PageModel::kView), true,
       "[menu:" + menu + "][widgettask:1][explore:1];" + first + ";;" + view + ";;;;;"},
      {Obj(PageModel::kMenu), Obj(PageModel::kFirst), Obj(PageModel::kView), false,
       "[menu:" + menu + "][widgettask:1];" + first + ";;" + view + ";;;;;"},
      {Obj(PageModel::kMenu), CJuxValue(), CString("no object"), false,
       "[menu:" + menu + "][widgettask:1];;;;;;;;"},
      {CJuxValue(), CJuxValue(), CJuxValue(), true, "[menu:][widgettask:1][explore:1];;;;;;;;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ObjectMenuOptions(c.menu, c.current, c.second, c.explore), c.options);
  }
}

// A menu dictionary "Order" with one callback entry "Open" and its icon.
JuxLib::CJuxDictionary OrderMenu() {
  JuxLib::CJuxDictionary entry = JuxLib::CJuxDictionary::Create();
  EXPECT_EQ(S_OK, entry.SetEntryValue("menutext", CString("Open")));
  EXPECT_EQ(S_OK, entry.SetEntryValue("callback", CString("open()")));
  EXPECT_EQ(S_OK, entry.SetEntryValue("menumicon", CString("open.svg")));
  JuxLib::CJuxDictionary menu = JuxLib::CJuxDictionary::Create();
  EXPECT_EQ(S_OK, menu.SetEntryValue("menutext", CString("Order")));
  // The one entry is set directly, without a list around it, and must still be written as a nested
  // MenuEntry.
  EXPECT_EQ(S_OK, menu.SetEntryValue("menuentries", entry));
  return menu;
}

// Scripts the menu action anew for each case and checks the result, the text written and the
// object the action ran on. An empty dictionary still writes an empty Menu element, while a
// failing action writes nothing and its code, here E_ACCESSDENIED, comes back unchanged.
TEST_F(ObjectServicesTest, MenuFromTheMenuActionOfTheCurrentUser) {
  // Cut just before the icon attribute, so that the same two pieces give the expected text with
  // and without it.
  const std::string order =
      "<Menu><MenuEntry type=\"1\" text=\"Order\"><MenuEntry type=\"2\" "
      "text=\"Open\"";
  const std::string rest = " callback=\"open()\"/></MenuEntry></Menu>";
  struct Case {
    HRESULT action;
    CJuxValue menu;
    bool icons;
    std::string body;
  };
  const Case cases[] = {
      {S_OK, JuxLib::CJuxDictionary::Create(), false, "<Menu/>"},
      {S_OK, OrderMenu(), false, order + rest},
      {S_OK, OrderMenu(), true, order + " icon=\"open.svg\"" + rest},
      {E_ACCESSDENIED, OrderMenu(), true, ""},
  };
  for (const Case& c : cases) {
    // Filled by the script below and read after the join, when the thread can no longer write to
    // it.
    CJuxValue target;
    JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [&](JuxLib::ActionContext& call) {
      // Recorded before the failure exit, so that the target can be checked in the failing case
      // too.
      target = call.target;
      // On failure no parameter is set; on success the menu goes back in parameter 2.
      if (FAILED(c.action)) return c.action;
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), c.menu);
    });
    // A thread of its own, so that the user's login ends with it.
    std::thread([&] {
      // A failed ASSERT leaves this lambda only; the test itself goes on to the join and the
      // target check.
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(PageModel::Object(PageModel::kUser)), S_OK);
      SitedPage p;
      // Entry 3 of the dispatcher options switches the icons: the same Order menu gives
      // icon="open.svg" with true and no icon attribute with false.
      p.site->dispatcher_options[3] = JuxLib::CJuxBoolean::FromBool(c.icons);
      EXPECT_EQ(WriteObjectMenuActions(nullptr, p.page->GetTransaction(), *p.page.Get(),
                                       Obj(PageModel::kMenu), CJuxValue(), CJuxValue(), false),
                c.action);
      EXPECT_EQ(p.Body(), c.body);
    }).join();
    EXPECT_EQ(CJuxObject::FromValue(target).GetID(), PageModel::kUser)
        << "the action runs on the current user";
  }
}

// Builds one entry with both parts, one with an icon only and one with a value only, then writes
// them as a list and singly.
TEST_F(ObjectServicesTest, ObjectOptionsWriteValueAndIconWhenSet) {
  JuxLib::CJuxValueArray options;
  struct Entry {
    const char* value;
    JuxLib::ObjectId icon;
  };
  // The empty text must leave out the value attribute rather than write value="", and the id 0
  // means that no icon is set at all.
  for (const Entry& entry :
       {Entry{"open", PageModel::kMenu}, Entry{"", PageModel::kView}, Entry{"plain", 0}}) {
    JuxLib::CJuxAggregate option = JuxLib::CJuxAggregate::Create(*JuxRef_StateDisplayEntry());
    AggregateSet_markertext(option, CJuxString::FromCStr(entry.value));
    if (entry.icon != 0) AggregateSet_markersymbol(option, Obj(entry.icon));
    EXPECT_EQ(S_OK, options.Append(option));
  }
  struct Case {
    CJuxValue options;
    std::string body;
  };
  // The third case passes a bare aggregate instead of a list and gets one Option; the blank value
  // and the empty list write nothing and still succeed.
  const Case cases[] = {
      {options, "<Option value=\"open\" icon=\"" + Addr(PageModel::kMenu) + "\"/><Option icon=\"" +
                    Addr(PageModel::kView) + "\"/><Option value=\"plain\"/>"},
      {options[2], "<Option value=\"plain\"/>"},
      {CJuxValue(), ""},
      {JuxLib::CJuxValueArray(), ""},
  };
  for (const Case& c : cases) {
    // A page of its own for each case keeps the output of earlier cases out of Body().
    SitedPage p;
    EXPECT_EQ(WriteObjectOptions(*p.page.Get(), c.options), S_OK);
    EXPECT_EQ(p.Body(), c.body);
  }
}

// Covers the two shapes of a call. In a list of texts the first is the application's address and
// the second its arguments; in a list of values the application comes second, after the action,
// and a third value gives the overlay flag.
TEST_F(ObjectServicesTest, ApplicationCallArguments) {
  const CJuxValue strings[] = {CString(Addr(PageModel::kFirst).c_str()), CString("a=1"),
                               CString("1")};
  const CJuxValue objects[] = {Obj(PageModel::kMenu), Obj(PageModel::kFirst),
                               JuxLib::CJuxBoolean::FromBool(true)};
  struct Case {
    CJuxValue call;
    bool application;
    std::string entries;
  };
  // The lists are cut to different lengths to drop the optional parts: three values give
  // sys_action and sys_isoverlay=1, two give sys_action alone, and one has no application left, so
  // nothing is set. A plain text that is no list sets nothing either. All of these answer S_OK.
  const Case cases[] = {
      {JuxLib::CJuxValueArray::FromStrings(strings, 2), true, "sys_applicationarguments=a=1"},
      {JuxLib::CJuxValueArray::FromStrings(strings, 1), true, ""},
      {JuxLib::CJuxValueArray::FromValues(objects, 3), true, "sys_action,sys_isoverlay=1"},
      {JuxLib::CJuxValueArray::FromValues(objects, 2), true, "sys_action"},
      {JuxLib::CJuxValueArray::FromValues(objects, 1), false, ""},
      {CString("x"), false, ""},
  };
  for (const Case& c : cases) {
    JuxLib::CJuxDictionary arguments = JuxLib::CJuxDictionary::Create();
    CJuxValue application;
    EXPECT_EQ(SetApplicationCallArguments(nullptr, c.call, &application, arguments), S_OK);
    // Both application shapes must end in the same object, whether it was given by address or as
    // an object.
    EXPECT_EQ(JuxLib::HasValue(application) &&
                  CJuxObject::FromValue(application) == PageModel::Object(PageModel::kFirst),
              c.application)
        << c.entries;
    // Flattens the dictionary into one text in entry order, so that the order counts in the
    // comparison. Strings and booleans show their value, as in sys_isoverlay=1, and other types
    // such as the action object show their key alone.
    std::string entries;
    for (std::uint32_t i = 0; i < arguments.GetEntryCount(); ++i) {
      const std::string key(arguments.GetEntryKey(i).View());
      if (!entries.empty()) entries += ",";
      entries += key;
      const CJuxValue value = arguments.GetEntryValue(key.c_str());
      if (value.GetType() == JuxLib::CJuxType::STRING)
        entries += "=" + std::string(CJuxString::GetChars(value));
      if (value.GetType() == JuxLib::CJuxType::BOOLEAN)
        entries += "=" + std::to_string(value.ToBoolean());
    }
    EXPECT_EQ(entries, c.entries);
  }
}

}  // namespace
