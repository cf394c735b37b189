// A list row's ListData on the recording site, the list view created by
// its ProgID: what the row's object, image, view kind, card style, activity
// and the user's client add, and the object's action options.
#include "com/comobject.h"
#include "framework/testdata/progidcontrols.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listdatarows_test {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::RecordingSite;

// The ids here share the first number, 640, and differ in the second, so a further object needs a
// second number that is not yet taken.
constexpr ObjectId kLetterClass = JuxLib::MakeId(640, 1);
constexpr ObjectId kLetter = JuxLib::MakeId(640, 2);  // state 2 ("Locked"), font effect 4
constexpr ObjectId kDraft = JuxLib::MakeId(640, 3);   // state 0
constexpr ObjectId kOdd = JuxLib::MakeId(640, 4);     // state 9, which has no name
constexpr ObjectId kListClass = JuxLib::MakeId(640, 5);
constexpr ObjectId kList = JuxLib::MakeId(640, 6);
constexpr ObjectId kQuietList = JuxLib::MakeId(640, 7);  // turns action options off
constexpr ObjectId kFolder = JuxLib::MakeId(640, 8);     // the rows' owner
constexpr ObjectId kActivity = JuxLib::MakeId(640, 9);
constexpr ObjectId kDisplaySettings = JuxLib::MakeId(640, 10);
constexpr ObjectId kUser = JuxLib::MakeId(640, 11);
constexpr ObjectId kEnvironment = JuxLib::MakeId(640, 12);  // shows state names

// The scripted kernel gives this one stamp for whichever row is asked, so a single digest serves
// all the expected rows that carry "changedat".
constexpr const char* kStamp = "changed 2026-12-20";
// Put before each case's expected row, because the test compares the site's whole text and not
// just the element.
const std::string kXmlHead = "<?xml version = \"1.0\" encoding = \"utf-8\"?>";

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
// The scripted action options name objects by address, while a row's "key" holds the
// identification that Ident gives; the two are not interchangeable in expected texts.
std::string Address(ObjectId id) { return CJuxString::GetChars(Object(id).GetAddress()); }
std::string Ident(ObjectId id) { return CJuxString::GetChars(Object(id).GetIdentification()); }
CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

// Resetting the registry drops the scripts of an earlier test, so RowKernel::Script has to run
// after this function. A failed ASSERT leaves only this function, which is why each test checks
// HasFatalFailure before going on.
void LoadRowModel() {
  JuxLib::ActionRegistry::Get().Reset();
  JuxLib::Testing::LoadEngineModel();
  if (::testing::Test::HasFatalFailure()) return;
  namespace Meta = JuxLib::Meta;
  JuxLib::ModelBuilder b;
  b.SetEntry("listdatarows");
  b.Class(kLetterClass, "Letter", {Meta::kComponentObject},
          {JuxId_objstatenumber, JuxId_objfonteffect});
  // Only the state is set here. The draft and the odd row keep an unset font effect, which their
  // expected rows show as fonteffect="0".
  const auto row = [&](ObjectId id, const char* name, std::int64_t state) {
    b.Object(id, kLetterClass, name);
    b.Set(id, JuxId_objstatenumber, JuxLib::CJuxInteger::FromInt64(state));
  };
  row(kLetter, "letter", 2);
  b.Set(kLetter, JuxId_objfonteffect, JuxLib::CJuxInteger::FromInt64(4));
  row(kDraft, "draft", 0);
  // With no name for the state, the number is still written: displayeffect="9" stands without a
  // "displayeffectname".
  row(kOdd, "odd", 9);
  b.Class(kListClass, "LetterList", {Meta::kComponentObject}, {JuxId_breadcrumbflag});
  b.Object(kList, kListClass, "letters");
  b.Object(kQuietList, kListClass, "quietletters");
  // This attribute is what silences the action options: the same letter has an Option child under
  // kList and none under this definition. On kList it stays unset.
  b.Set(kQuietList, JuxId_breadcrumbflag, JuxLib::CJuxBoolean::FromBool(true));
  b.Object(kFolder, Meta::kComponentObject, "folder");
  b.AggregateType(kActivity, "Activity", {JuxId_activitycount, JuxId_activitytext});
  b.AggregateType(kDisplaySettings, "DisplaySettings", {JuxId_pagecounting});
  // The engine's own user environment class gets the attribute added, so that the environment
  // object below can hold a value for it.
  b.AddClassAttributes(Meta::kUserEnvironment, {JuxId_envstatenames});
  b.Object(kEnvironment, Meta::kUserEnvironment);
  b.Set(kEnvironment, JuxId_envstatenames, JuxLib::CJuxBoolean::FromBool(true));
  b.User(kUser, "clerk", {}, kEnvironment);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Login comes after the commit because it takes the user built above, and with that user the
  // environment that shows state names.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
}

// The kernel's answers for the rows; the page view texts asked for.
struct RowKernel {
  // Grows with each page count question, so a test that runs several rows must clear it between
  // them.
  std::vector<std::string> page_views;
  std::vector<std::string> settings_classes;  // of each display-settings question
  // Read when the settings question is answered, not when the script is registered, so a test may
  // set it before or after Script.
  bool page_counting = true;

  // Parameters are numbered from 1 after the target and the transaction. For GetSettingsEntry, 1
  // is the setting, 2 the entry handed back, 3 the integer 0 and 4 the row's class. Two of the
  // scripts capture this object, so it must stay alive and in place for as long as they can be
  // called.
  void Script() {
    auto& actions = JuxLib::ActionRegistry::Get();
    // Only the letter counts as encrypted, so the table sees both isencrypted="1" and
    // isencrypted="0".
    actions.Script(JuxId_ObjectEncrypted, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(call.target.GetID() == kLetter));
    });
    actions.Script(JuxId_GetObjectStateCount, [this](JuxLib::ActionContext& call) {
      // Parameter 1 is the view text the row code chose, "pg" or "co"; the answer of 7 pages does
      // not depend on it.
      page_views.push_back(CJuxString::ToString(JuxLib::GetParameterValue(call.method, 1)));
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), JuxLib::CJuxInteger::FromInt64(7));
    });
    actions.Script(JuxId_GetSettingsEntry, [this](JuxLib::ActionContext& call) {
      settings_classes.push_back(CJuxString::GetChars(
          CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 4)).GetAddress()));
      // The answer is an aggregate holding the flag, as the row code reads page counting out of an
      // entry and not from a bare boolean.
      CJuxAggregate entry = CJuxAggregate::Create(Object(kDisplaySettings));
      EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_pagecounting),
                                        JuxLib::CJuxBoolean::FromBool(page_counting)),
                S_OK);
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), entry);
    });
    // One option naming the owner and the definition it was asked with.
    actions.Script(JuxId_GetObjectActionOptions, [](JuxLib::ActionContext& call) {
      // Gives the address of the object passed as parameter k. Parameter 2 is the owner and 3 the
      // list's definition, so the option's text proves which ones reached the kernel.
      const auto name = [&](int k) {
        return std::string(CJuxString::GetChars(
            CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, k)).GetAddress()));
      };
      const std::string text = "act of " + name(2) + " in " + name(3);
      // The option is a state display entry whose marker text ends up as the value of an Option
      // element.
      CJuxAggregate option = CJuxAggregate::Create(*JuxRef_StateDisplayEntry());
      AggregateSet_markertext(option, CJuxString::FromCStr(text.c_str()));
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), option);
    });
    actions.Script(JuxId_GetChangeStamp, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text(kStamp));
    });
    actions.Script(JuxId_GetMobileLink, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), Text("m/letter"));
    });
  }
};

// A null count leaves the count attribute unset, which is what makes the row write "hasactivity"
// instead of an Activity element. The text is set in both cases.
CJuxValue Activity(const char* count) {
  CJuxAggregate activity = CJuxAggregate::Create(Object(kActivity));
  EXPECT_EQ(activity.SetAttributeValue(Object(JuxId_activitytext), Text("2 notes")), S_OK);
  if (count != nullptr) {
    EXPECT_EQ(activity.SetAttributeValue(Object(JuxId_activitycount), Text(count)), S_OK);
  }
  return activity;
}

// The list view made by ProgID for `definition`, sited on a recording site
// that tells the view kind.
struct SitedRows {
  SitedRows(ObjectId definition, const JuxLib::CJuxDictionary& parameters) {
    site->offer_parent_value = true;
    // Creation can leave the list null, so a test checks it before the first call.
    list = knav_testing::CreateSitedControl<IListViewWriter>(
        "RIDUZI.XMLListView", Object(definition), parameters, site->GetUnknown());
  }
  // Declared before the list: the site exists when the constructor's body uses it, and the list is
  // released first.
  ComPtr<ComObject<RecordingSite>> site = ComObject<RecordingSite>::Create();
  ComPtr<IListViewWriter> list;
};

// Designated initializers must follow the order of declaration, so a case names its definition,
// flags or user agent after the expected text.
struct RowCase {
  const char* what;
  ObjectId row;  // 0: a row of plain values
  const char* image = "";
  const char* view_kind = "";
  std::int32_t card_style = 0;
  // Passed by address in each case, so the default reaches the row code as a non-null pointer to
  // an empty value, which counts as no activity.
  CJuxValue activity;
  std::string expected;  // the row as XML
  ObjectId definition = kList;
  std::uint64_t flags = 0;
  const char* user_agent = "";
};

// The text goes in unescaped, so it must not contain characters that XML would escape.
std::string Option(const std::string& text) { return "<Option value=\"" + text + "\"/>"; }

TEST(ListDataRowsTest, TheRowsObjectImageKindAndActivityDecorateIt) {
  LoadRowModel();
  if (HasFatalFailure()) return;
  RowKernel kernel;
  kernel.Script();
  // Computed with the same algorithm and encoding as the row code's own digest; a change to either
  // there has to be made here too.
  const std::string digest =
      WytOssSec::CreateDigest(kStamp, WytOssSec::kDigestSha256, WytOssSec::kSecEncodingBase64Url);
  const std::string letter_key = " key=\"" + Ident(kLetter) + "\"";
  const std::string locked = " displayeffect=\"2\" displayeffectname=\"Locked\"";
  const std::string act = Option("act of " + Address(kFolder) + " in " + Address(kList));
  // Rows are compared as exact text, so the order of attributes matters, and it is not the order
  // in which they are set: the key is set before the font effect, yet "fonteffect" comes before
  // "key". "changedat" appears for a view kind ("tn", "pg") or for a card style above 0 (the odd
  // row with 2).
  const RowCase cases[] = {
      {.what = "no object: the arguments alone",
       .row = 0,
       .image = "i.png",
       .expected = "<ListData image=\"i.png\" args=\"a;1\" idx=\"3\"/>"},
      {.what = "no image: no class name, no page count",
       .row = kLetter,
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " cardstyle=\"0\" isencrypted=\"1\">" + act + "</ListData>"},
      {.what = "\"tn\" with an image: the class name, the pages of \"co\", the change stamp",
       .row = kLetter,
       .image = "i.png",
       .view_kind = "tn",
       .expected = "<ListData image=\"i.png\" args=\"a;1\" fonteffect=\"4\" idx=\"3\"" +
                   letter_key + locked + " imgalttext=\"Letter\" cardstyle=\"0\" changedat=\"" +
                   digest + "\" pagescount=\"7\" isencrypted=\"1\">" + act + "</ListData>"},
      {.what = "\"pg\" with an image: no class name, the pages of \"pg\"",
       .row = kDraft,
       .image = "i.png",
       .view_kind = "pg",
       .expected = "<ListData image=\"i.png\" args=\"a;1\" fonteffect=\"0\" idx=\"3\" key=\"" +
                   Ident(kDraft) + "\" displayeffect=\"0\" cardstyle=\"0\" changedat=\"" + digest +
                   "\" pagescount=\"7\" isencrypted=\"0\">" + act + "</ListData>"},
      {.what = "state 9 has no name; a card style stamps the row",
       .row = kOdd,
       .card_style = 2,
       .expected = "<ListData args=\"a;1\" fonteffect=\"0\" idx=\"3\" key=\"" + Ident(kOdd) +
                   "\" displayeffect=\"9\" cardstyle=\"2\" changedat=\"" + digest +
                   "\" isencrypted=\"0\">" + act + "</ListData>"},
      {.what = "an activity with a count: an Activity, no mark",
       .row = kLetter,
       .activity = Activity("3"),
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " cardstyle=\"0\" isencrypted=\"1\">" + act +
                   "<Activity count=\"3\">2 notes</Activity></ListData>"},
      {.what = "an activity without a count: the mark",
       .row = kLetter,
       .activity = Activity(nullptr),
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " cardstyle=\"0\" hasactivity=\"1\" isencrypted=\"1\">" + act + "</ListData>"},
      {.what = "a definition that turns action options off",
       .row = kLetter,
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " cardstyle=\"0\" isencrypted=\"1\"/>",
       .definition = kQuietList},
      {.what = "a mobile client gets the row's link",
       .row = kLetter,
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " url=\"m/letter\" cardstyle=\"0\" isencrypted=\"1\">" + act + "</ListData>",
       .user_agent = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)"},
      {.what = "flag bit 40 as well",
       .row = kLetter,
       .expected = "<ListData args=\"a;1\" fonteffect=\"4\" idx=\"3\"" + letter_key + locked +
                   " url=\"m/letter\" cardstyle=\"0\" isencrypted=\"1\">" + act + "</ListData>",
       .flags = 1ull << 40},
  };
  for (const RowCase& c : cases) {
    // A fresh list and site for each case keep one row's output and settings out of the next; only
    // the kernel is shared.
    SitedRows rows(c.definition, JuxLib::CJuxDictionary::Create());
    if (!rows.list) return;
    // The view kind, flags and user agent are read during BeginListData, so they have to be on the
    // site before it.
    rows.site->display_mode = Text(c.view_kind);
    rows.site->flags = c.flags;
    rows.site->user_agent = c.user_agent;
    kernel.page_views.clear();
    // A case without an object still passes a valid pointer, to an empty value, and the row then
    // ends after its plain arguments even though it has an image.
    const CJuxValue row = c.row != 0 ? CJuxValue(Object(c.row)) : CJuxValue();
    const CJuxValue owner = Object(kFolder);
    EXPECT_EQ(rows.list->BeginListData(3, &row, "a;1", c.image, c.card_style, &c.activity, &owner),
              S_OK)
        << c.what;
    // The row stays open for child elements until this call, so the text is read only afterwards.
    EXPECT_EQ(rows.list->EndListData(), S_OK) << c.what;
    EXPECT_EQ(rows.site->Xml(), kXmlHead + c.expected) << c.what;
    // Pages are counted only for an object with an image. "tn" has no page view of its own and
    // asks for "co".
    if (*c.image != '\0' && c.row != 0) {
      EXPECT_EQ(kernel.page_views,
                std::vector<std::string>{std::string(c.view_kind) == "pg" ? "pg" : "co"})
          << c.what;
    }
  }
}

TEST(ListDataRowsTest, StateDisplayOptionsPageCountingAndTheOwner) {
  LoadRowModel();
  if (HasFatalFailure()) return;
  RowKernel kernel;
  // With counting off, the row must neither carry "pagescount" nor ask the kernel for a count.
  kernel.page_counting = false;
  kernel.Script();
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::Create();
  CJuxAggregate marker = CJuxAggregate::Create(*JuxRef_StateDisplayEntry());
  AggregateSet_markertext(marker, CJuxString::FromCStr("draft"));
  // A value under this name makes the row write its options first, ahead of the action options
  // asked from the kernel.
  ASSERT_EQ(parameters.SetEntryValue("StateDisplay", marker), S_OK);
  SitedRows rows(kList, parameters);
  if (!rows.list) return;
  // The row owns itself: the call context's object, the folder, owns it then.
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxAggregate call_context = CJuxAggregate::Create(*JuxRef_CallContext());
  AggregateSet_ctxobject(call_context, Object(kFolder));
  ASSERT_EQ(transaction.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(),
                                         call_context),
            S_OK);
  // The call context is found through this transaction, so the site must hand it out before the
  // row begins.
  rows.site->request_transaction = transaction;
  const CJuxValue row = Object(kLetter);
  const CJuxValue blank;
  // The image together with an empty view kind is what leads to the display settings question; any
  // view kind would skip it and count the pages.
  EXPECT_EQ(rows.list->BeginListData(0, &row, "", "i.png", 0, &blank, &row), S_OK);
  EXPECT_EQ(rows.list->EndListData(), S_OK);
  const std::string xml = rows.site->Xml();
  EXPECT_EQ(xml.find("pagescount"), std::string::npos) << xml;
  EXPECT_TRUE(kernel.page_views.empty());
  // Asked exactly once, and for the row's class, not for the row itself.
  EXPECT_EQ(kernel.settings_classes, std::vector<std::string>{Address(kLetterClass)});
  // The two options must be adjacent and in this order, and the second must name the folder
  // although the letter was passed as owner.
  EXPECT_NE(xml.find("<Option value=\"draft\"/><Option value=\"act of " + Address(kFolder) +
                     " in " + Address(kList) + "\"/>"),
            std::string::npos)
      << xml;
}

// The list is created without a site here, so there is no element stack to write to, and the
// failure has to come back from BeginListData. The null activity and owner are accepted as none.
TEST(ListDataRowsTest, ARowWithoutElementStackIsUnexpected) {
  LoadRowModel();
  if (HasFatalFailure()) return;
  ComPtr<IListViewWriter> list = knav_testing::CreateControl<IListViewWriter>("RIDUZI.XMLListView");
  if (!list) return;
  const CJuxValue row = Object(kLetter);
  EXPECT_EQ(list->BeginListData(0, &row, "", "", 0, nullptr, nullptr), E_UNEXPECTED);
}

}  // namespace listdatarows_test
