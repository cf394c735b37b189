// The role menus of the page: own roles and active substitutions, the
// limits of the lists, the texts and the client commands of the entries.
#include "pages/pageroles.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "pages/testing/pagerequestsite.h"
#include "pages/xmlpage.h"
#include "wytgui/datetime.h"
#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Docs = JuxLib::Testing::Documents;

// The ids up to kSubstitutionGrant are the tests' own and are created in SetUp.
constexpr ObjectId kClerk = MakeId(700, 1);
constexpr ObjectId kUnnamedPosition = MakeId(700, 2);
constexpr ObjectId kSales = MakeId(700, 3);
constexpr ObjectId kNorth = MakeId(700, 4);
constexpr ObjectId kSouth = MakeId(700, 5);
constexpr ObjectId kRoleObject = MakeId(700, 6);
constexpr ObjectId kOwnRoleType = MakeId(700, 10);
constexpr ObjectId kSubstitutedRoleType = MakeId(700, 11);
constexpr ObjectId kDomainEntryType = MakeId(700, 12);
constexpr ObjectId kSubstitution = MakeId(700, 20);
constexpr ObjectId kSubstitutionGrant = MakeId(700, 21);
// Not created in SetUp, unlike the ids above. It is the class of kSubstitution and the class the
// read grant applies to.
constexpr ObjectId kUserSubstitution = MakeId(1, 2375);

CJuxObject RoleObject(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
std::string RoleAddress(ObjectId id) {
  return std::string(CJuxString::ToAnsiStr(RoleObject(id).GetAddress()).View());
}
CJuxValue Objects(std::vector<CJuxValue> objects) {
  return CJuxValueArray::FromObjects(objects.data(), static_cast<std::uint32_t>(objects.size()));
}

using WytGuiTesting::RunProgram;

// One menu entry as read back from the page's JSON. In the expectations type 4 is an entry in
// force and type 5 one that is not.
struct Entry {
  int type;
  std::string text;
  std::string callback;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// GoogleTest finds this overload by argument lookup and uses it to show entries when a comparison
// fails.
void PrintTo(const Entry& entry, std::ostream* out) {
  *out << "{" << entry.type << ", \"" << entry.text << "\", \"" << entry.callback << "\"}";
}

// Runs the menus against a store filled for each test. Anna is the logged-in user, Bob the one she
// substitutes, and the kernel's actions are replaced by scripted answers. Tests change the data
// through the static helpers and read the result with RoleMenu.
class PageRolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Docs::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::ModelBuilder b;
    b.Object(kClerk, JuxLib::Meta::kObject, "Clerk");
    // Has no name, so the tests can show what an entry's text looks like without one.
    b.Object(kUnnamedPosition, JuxLib::Meta::kObject);
    // Written in lower case on purpose of comparison: the scripted group text is "Sales", so an
    // expected "Sales" proves that the text comes from the action and not from the object's name.
    b.Object(kSales, JuxLib::Meta::kObject, "sales");
    b.Object(kNorth, JuxLib::Meta::kObject, "North");
    b.Object(kSouth, JuxLib::Meta::kObject, "South");
    b.Object(kRoleObject, JuxLib::Meta::kObject, "unit");
    b.AggregateType(kOwnRoleType, "ownrole",
                    {JuxId_roleposition, JuxId_rolegroup, JuxId_roledomain, JuxId_roleobject});
    b.AggregateType(kSubstitutedRoleType, "substitutedrole",
                    {JuxId_roleposition, JuxId_rolegroup, JuxId_userrolesubst, JuxId_rolevalidfrom,
                     JuxId_rolevalidto, JuxId_roleobject});
    b.AggregateType(kDomainEntryType, "domainentry", {JuxId_userdomain, JuxId_domaindefault});
    b.AddClassAttributes(JuxLib::Meta::kUser,
                         {JuxId_userpositions, JuxId_userrolerequired, JuxId_userdomains});
    // Starts without roles. Substitute fills it in the tests that need an active substitution.
    b.Object(kSubstitution, kUserSubstitution, "substitution");
    b.Grant(kSubstitutionGrant, {Docs::kEditors}, {kUserSubstitution}, {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(RoleObject(Docs::kAnna)), S_OK);
    site = ComObject<knav_testing::PageRequestSite>::Create();
    page = ComObject<CXMLPage>::Create();
    ASSERT_EQ(page->SetSite(site->GetUnknown()), S_OK);
    // Taken from the same clock and for the same user as in GetUserSubstitutions, so the dates
    // built from it relate to the day the code under test sees.
    JuxLib::CJuxRuntime::GetCurrentDateTime(RoleObject(Docs::kAnna)).Unpack(today);
    // The kernel's answers: the first own role is in force, groups have a
    // text, substituted users a display name.
    registry().Script(JuxId_IsOwnRoleInForce, [](JuxLib::ActionContext& call) {
      const CJuxAggregate role =
          CJuxAggregate::FromValue(JuxLib::GetParameterValue(call.method, 1));
      // Parameters count from 1 after the object and the transaction in the call. The role is thus
      // 1 and the in-force output 6, behind the domain, the empty value and the two lists.
      const bool clerk = AggregateGetObject_roleposition(role) == RoleObject(kClerk);
      // An integer 1 or 0, which IsTrueOutput turns into in force or not. The action for
      // substituted roles is not scripted here, and the tests expect those entries as type 5.
      return JuxLib::SetParameter(call.method, 6, CJuxObject(),
                                  JuxLib::CJuxInteger::FromInt64(clerk));
    });
    registry().Script(JuxId_GetRoleGroupText, [](JuxLib::ActionContext& call) {
      // The same text for whichever group is asked about; parameter 1 is the group and 2 the
      // output.
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), CJuxString::FromCStr("Sales"));
    });
    registry().Script(JuxId_GetSubstituteDisplayName, [](JuxLib::ActionContext& call) {
      // The apostrophe shows that a name reaches the entry's text unchanged, while the command
      // carries addresses and no names.
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), CJuxString::FromCStr("Bob O'Neil"));
    });
  }
  // The registry is shared by the whole process. Without the reset a limit scripted by one test
  // would still apply in the next.
  void TearDown() override { registry().Reset(); }

  static JuxLib::ActionRegistry& registry() { return JuxLib::ActionRegistry::Get(); }

  // A failed ASSERT leaves only this helper. The test is marked as failed but its body runs on.
  static void Commit(JuxLib::ModelBuilder& b) { ASSERT_TRUE(b.Commit()) << b.GetError(); }

  static CJuxAggregate OwnRole(ObjectId position, ObjectId domain) {
    CJuxAggregate role = JuxLib::CJuxRuntime::CreateAggregate(RoleObject(kOwnRoleType));
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_roleposition), RoleObject(position)));
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_rolegroup), RoleObject(kSales)));
    // A domain of 0 leaves the attribute unset, which gives an entry without a domain in its text
    // and with '' in its command.
    if (domain != 0) {
      EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_roledomain), RoleObject(domain)));
    }
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_roleobject), RoleObject(kRoleObject)));
    return role;
  }

  // Anna's own roles; `required` hides the entry for working without one.
  static void GiveOwnRoles(std::vector<CJuxValue> roles, bool required = false) {
    JuxLib::ModelBuilder b;
    // Replaces the whole list, so a second call in the same test does not add to the roles of the
    // first.
    b.Set(Docs::kAnna, JuxId_userpositions,
          CJuxValueArray::FromAggregates(roles.data(), static_cast<std::uint32_t>(roles.size())));
    // The temporary vector lives until the end of the whole statement, so its data pointer is
    // still valid while FromValues reads it.
    b.Set(Docs::kAnna, JuxId_userrolerequired,
          CJuxValueArray::FromValues(
              std::vector<CJuxValue>{JuxLib::CJuxBoolean::FromBool(required)}.data(), 1));
    Commit(b);
  }

  // Bob's substitution of his Clerk role by Anna, valid from `from` to `to`
  // (unset when null); Bob works in South by default.
  static void Substitute(const WytGuiBase::DateTime* from, const WytGuiBase::DateTime* to) {
    // Each call writes to the same kSubstitution object. There is thus at most one substitution,
    // and a loop over cases starts each round with just its own dates.
    CJuxAggregate role = JuxLib::CJuxRuntime::CreateAggregate(RoleObject(kSubstitutedRoleType));
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_roleposition), RoleObject(kClerk)));
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_rolegroup), RoleObject(kSales)));
    // The substitutes are a list, so that a role can name several users; here Anna is the only
    // one.
    EXPECT_EQ(S_OK, role.SetAttribute(RoleObject(JuxId_userrolesubst),
                                      Objects({RoleObject(Docs::kAnna)})));
    EXPECT_EQ(S_OK, role.SetAttributeValue(RoleObject(JuxId_roleobject), RoleObject(kRoleObject)));
    if (from) {
      DropResult("setting the role's start",
                 role.SetAttributeValue(RoleObject(JuxId_rolevalidfrom),
                                        JuxLib::CJuxDateTime::FromDateTime(*from)));
    }
    if (to) {
      DropResult("setting the role's end",
                 role.SetAttributeValue(RoleObject(JuxId_rolevalidto),
                                        JuxLib::CJuxDateTime::FromDateTime(*to)));
    }
    // The default flag is left unset. FindSubstituteDomain therefore reaches South as the first
    // domain of the list, not as a marked default.
    CJuxAggregate domain = JuxLib::CJuxRuntime::CreateAggregate(RoleObject(kDomainEntryType));
    EXPECT_EQ(S_OK, domain.SetAttributeValue(RoleObject(JuxId_userdomain), RoleObject(kSouth)));
    JuxLib::ModelBuilder b;
    b.Set(kSubstitution, JuxId_usersubuser, Objects({RoleObject(Docs::kBob)}));
    b.Set(kSubstitution, JuxId_usersubroles, CJuxValueArray::FromAggregate(role));
    b.Set(Docs::kBob, JuxId_userdomains, CJuxValueArray::FromAggregate(domain));
    Commit(b);
  }

  static void ConfigureLimit(const CJuxValue& limit) {
    // Parameter 2 is the output that RoleMenuLimit reads. The limit is captured by value because
    // the script runs later, when the page is asked for its menu.
    registry().Script(JuxId_GetConfigurationValue, [limit](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, CJuxObject(), limit);
    });
  }

  // Sends a request through the page's normal entry point and parses what arrives at the site, so
  // limits, texts and commands are tested together.
  std::vector<Entry> RoleMenu() {
    CJuxDictionary_request();
    EXPECT_EQ(page->HandleRequest(&request, nullptr, nullptr), S_OK);
    std::vector<Entry> entries;
    const std::string json = site->Json();
    const nlohmann::json menu = nlohmann::json::parse(json);
    // An empty menu leaves the key out, and the default array then gives an empty list instead of
    // an exception.
    for (const auto& entry : menu.value("m$menuEntry", nlohmann::json::array())) {
      entries.push_back(
          {entry.value("m$type", 0), entry.value("m$text", ""), entry.value("m$callback", "")});
    }
    return entries;
  }
  // Builds a new request each time, so that nothing from an earlier request is carried over. It is
  // a member and outlives the call that handles it.
  void CJuxDictionary_request() {
    request = JuxLib::CJuxDictionary::Create();
    EXPECT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr("IV_ROLE_MENU")));
  }

  // The expected command for a role, with the arguments in the client's order: group first, then
  // position. Empty strings stand for absent objects.
  std::string SetQuick(const std::string& group, const std::string& position,
                       const std::string& user, const std::string& domain) {
    return "zirkportal.role.setQuick('" + group + "','" + position + "','" + user + "','" + domain +
           "','" + RoleAddress(kRoleObject) + "')";
  }

  ComPtr<ComObject<knav_testing::PageRequestSite>> site;
  ComPtr<ComObject<CXMLPage>> page;
  JuxLib::CJuxDictionary request;
  WytGuiBase::DateTime today;
};

const char kWithoutRole[] = "zirkportal.role.setQuick('.','.','.')";

TEST_F(PageRolesTest, OwnRolesAndTheEntryWithoutRole) {
  // The second role has neither a position name nor a domain. Its text shrinks to " Sales", with
  // the leading space and without brackets.
  GiveOwnRoles({OwnRole(kClerk, kNorth), OwnRole(kUnnamedPosition, 0)});
  const std::string without_role = JuxStringRef_StrWorkWithoutRole()->GetChars();
  // Anna works without a role: that entry is in force, and so is Clerk by
  // the kernel's answer.
  EXPECT_EQ(RoleMenu(),
            (std::vector<Entry>{
                {4, without_role, kWithoutRole},
                {4, "Clerk Sales (North)",
                 SetQuick(RoleAddress(kSales), RoleAddress(kClerk), "", RoleAddress(kNorth))},
                {5, " Sales", SetQuick(RoleAddress(kSales), RoleAddress(kUnnamedPosition), "", "")},
            }));
  // With a required role the entry without one is dropped, which leaves Clerk alone.
  GiveOwnRoles({OwnRole(kClerk, kNorth)}, true);
  EXPECT_EQ(RoleMenu().size(), 1u) << "no entry without role when a role is required";
}

// Two own roles and one substitution, together with the entry without a role, give four entries
// when nothing is cut.
TEST_F(PageRolesTest, LimitsCutEachList) {
  GiveOwnRoles({OwnRole(kClerk, kNorth), OwnRole(kUnnamedPosition, kNorth)});
  Substitute(nullptr, nullptr);
  struct Case {
    const char* name;
    CJuxValue limit;
    std::vector<int> types;
  };
  // For the limit 2, the entry without a role takes one place and leaves 1 for each list: types 4,
  // 4 and 5. For an unset limit 14 places remain, more than either list needs.
  const Case cases[] = {
      {"unset: 15", CJuxValue(), {4, 4, 5, 5}},
      {"0", JuxLib::CJuxInteger::FromInt64(0), {}},
      {"1: the entry without role alone, which also cuts the substitutions",
       JuxLib::CJuxInteger::FromInt64(1),
       {4}},
      {"2: one of each", JuxLib::CJuxInteger::FromInt64(2), {4, 4, 5}},
      {"true counts as 1", JuxLib::CJuxBoolean::FromBool(true), {4}},
      {"a text gives none", CJuxString::FromCStr("9"), {}},
  };
  for (const Case& c : cases) {
    // Replaces the script of the round before, while the roles stay as they are.
    ConfigureLimit(c.limit);
    std::vector<int> types;
    for (const Entry& entry : RoleMenu()) types.push_back(entry.type);
    EXPECT_EQ(types, c.types) << c.name;
  }
}

TEST_F(PageRolesTest, SubstitutionsByDate) {
  WytGuiBase::DateTime start_of_today = today;
  // The same day as now but at its first second, so as an end it lies before now by the clock and
  // still not by the date.
  start_of_today.hour = start_of_today.minute = start_of_today.second = 0;
  WytGuiBase::DateTime end_of_today = today;
  end_of_today.hour = 23;
  end_of_today.minute = end_of_today.second = 59;
  // AddDays moves the date as a calendar does, so the test also holds on the last day of a month.
  WytGuiBase::DateTime tomorrow = start_of_today;
  WytGuiBase::AddDays(tomorrow, 1);
  // Built from the last second of the day: the latest end that must still count as over.
  WytGuiBase::DateTime yesterday = end_of_today;
  WytGuiBase::AddDays(yesterday, -1);
  // Month 13 and day 40 do not exist, so the date fails the validity check and its side of the
  // range counts as open.
  const WytGuiBase::DateTime invalid{2024, 13, 40};
  struct Case {
    const char* name;
    const WytGuiBase::DateTime* from;
    const WytGuiBase::DateTime* to;
    bool active;
  };
  const Case cases[] = {
      {"open both ways", nullptr, nullptr, true},
      {"ends today, earlier than now", nullptr, &start_of_today, true},
      {"starts today, later than now", &end_of_today, nullptr, true},
      {"starts tomorrow", &tomorrow, nullptr, false},
      {"ended yesterday", nullptr, &yesterday, false},
      {"dates that are no dates are open", &invalid, &invalid, true},
  };
  // Without own roles the entry for working without one disappears too, so the menu's size equals
  // the number of active substitutions.
  GiveOwnRoles({});
  for (const Case& c : cases) {
    Substitute(c.from, c.to);
    CJuxValueArray users;
    const CJuxValueArray roles =
        GetUserSubstitutions(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
                             RoleObject(Docs::kAnna), &users);
    EXPECT_EQ(roles.GetCount(), c.active ? 1u : 0u) << c.name;
    // Stops the test on a mismatch, since the users are read by the roles' index further down.
    ASSERT_EQ(users.GetCount(), roles.GetCount()) << c.name;
    // Without own roles the menu has only the substitutions.
    const std::vector<Entry> written = RoleMenu();
    ASSERT_EQ(written.size(), c.active ? 1u : 0u) << c.name;
    // An inactive case has no entry and no user to look at, and index 0 below would be past the
    // end.
    if (!c.active) continue;
    EXPECT_TRUE(CJuxObject::FromValue(users[0]) == RoleObject(Docs::kBob));
    // Type 5 because the action that judges substituted roles is not scripted. South comes from
    // Bob's domain list, as the substituted role itself carries no domain.
    EXPECT_EQ(written[0], (Entry{5,
                                 std::string(JuxStringRef_StrSubstituteFor()->GetChars()) +
                                     " Bob O'Neil - Clerk Sales (South)",
                                 SetQuick(RoleAddress(kSales), RoleAddress(kClerk),
                                          RoleAddress(Docs::kBob), RoleAddress(kSouth))}))
        << c.name;
  }
}

TEST_F(PageRolesTest, NoSubstitutionIsActiveWithoutAValidToday) {
  // The role has no dates and is open both ways, so the result depends on the current date alone.
  CJuxAggregate role = JuxLib::CJuxRuntime::CreateAggregate(RoleObject(kSubstitutedRoleType));
  const CJuxValue now = JuxLib::CJuxDateTime::FromDateTime(today);
  EXPECT_TRUE(IsSubstitutionActive(role, now));
  EXPECT_FALSE(IsSubstitutionActive(role, CJuxValue()));
  // A text is refused by its kind, whatever it says.
  EXPECT_FALSE(IsSubstitutionActive(role, CJuxString::FromCStr("today")));
}

// Fixes the exact text of the query, including the spaces and apostrophes at the joints between
// its fixed parts and the two addresses.
TEST_F(PageRolesTest, QueryNamesTheScopeAndTheUser) {
  EXPECT_EQ(std::string(UserSubstitutionQuery(RoleObject(Docs::kAnna)).View()),
            "SCOPE('JUX.1.1.1.2687') SELECT usersubuser, usersubroles FROM UserSubstitution "
            "WHERE .usersubroles.userrolesubst='" +
                RoleAddress(Docs::kAnna) + "'");
}

// Each case lacks what would have satisfied the step before it, so the four cases walk down the
// order of FindSubstituteDomain.
TEST_F(PageRolesTest, SubstituteDomainChoice) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const auto domain_entry = [](ObjectId domain, bool is_default) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(RoleObject(kDomainEntryType));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(RoleObject(JuxId_userdomain), RoleObject(domain)));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(RoleObject(JuxId_domaindefault),
                                            JuxLib::CJuxBoolean::FromBool(is_default)));
    return entry;
  };
  // The fallback when Bob has neither roles nor domains is the domain of the session, not one of
  // his own.
  const CJuxObject current = JuxLib::CJuxRuntime::GetCurrentDomain();
  struct Case {
    const char* name;
    std::vector<CJuxValue> roles;
    std::vector<CJuxValue> domains;
    CJuxObject expected;
  };
  // In the first case the role in South has another position and must be passed over, and the
  // default domain South must lose to the matching role's North. In the second the role matches
  // but names no domain.
  const Case cases[] = {
      {"the matching role's domain",
       {OwnRole(kUnnamedPosition, kSouth), OwnRole(kClerk, kNorth)},
       {domain_entry(kSouth, true)},
       RoleObject(kNorth)},
      {"the default domain",
       {OwnRole(kClerk, 0)},
       {domain_entry(kNorth, false), domain_entry(kSouth, true)},
       RoleObject(kSouth)},
      {"the first domain",
       {},
       {domain_entry(kNorth, false), domain_entry(kSouth, false)},
       RoleObject(kNorth)},
      {"the current domain", {}, {}, current},
  };
  for (const Case& c : cases) {
    JuxLib::ModelBuilder b;
    // Both lists are written even when empty, which removes what the case before had stored for
    // Bob.
    b.Set(
        Docs::kBob, JuxId_userpositions,
        CJuxValueArray::FromAggregates(c.roles.data(), static_cast<std::uint32_t>(c.roles.size())));
    b.Set(Docs::kBob, JuxId_userdomains,
          CJuxValueArray::FromAggregates(c.domains.data(),
                                         static_cast<std::uint32_t>(c.domains.size())));
    Commit(b);
    EXPECT_TRUE(FindSubstituteDomain(transaction, RoleObject(Docs::kBob), RoleObject(kClerk),
                                     RoleObject(kSales)) == c.expected)
        << c.name;
  }
}

TEST_F(PageRolesTest, CommandsRunInTheClientAsSetQuickCalls) {
  // The test needs a JavaScript engine and is skipped, not failed, on a machine without one at
  // this path.
  if (!std::filesystem::exists("/usr/bin/node")) GTEST_SKIP() << "no /usr/bin/node";
  GiveOwnRoles({OwnRole(kClerk, kNorth), OwnRole(kUnnamedPosition, 0)});
  Substitute(nullptr, nullptr);
  std::vector<std::string> args = {"/usr/bin/node",
                                   std::string(OVT_PAGES_TESTDATA) + "/setquick_check.js"};
  const std::vector<Entry> written = RoleMenu();
  ASSERT_EQ(written.size(), 4u);
  // The expected arguments of each call in menu order. Braces around plain strings make a JSON
  // array here, since the elements are not key and value pairs.
  const nlohmann::json expected[] = {
      {".", ".", "."},
      {RoleAddress(kSales), RoleAddress(kClerk), "", RoleAddress(kNorth), RoleAddress(kRoleObject)},
      {RoleAddress(kSales), RoleAddress(kUnnamedPosition), "", "", RoleAddress(kRoleObject)},
      {RoleAddress(kSales), RoleAddress(kClerk), RoleAddress(Docs::kBob), RoleAddress(kSouth),
       RoleAddress(kRoleObject)},
  };
  // The script receives pairs: the expected arguments as JSON, then the command as the menu wrote
  // it. The size check above keeps both arrays in step.
  for (std::size_t i = 0; i < written.size(); ++i) {
    args.push_back(expected[i].dump());
    args.push_back(written[i].callback);
  }
  EXPECT_EQ(RunProgram(args), 0);
}

// With no object roles the loop adds nothing, and the page still answers with an empty JSON object
// and success.
TEST_F(PageRolesTest, ObjectRoleMenuWithoutRolesIsEmpty) {
  JuxLib::CJuxDictionary objrole = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(S_OK, objrole.SetEntryValue("sys_branchexpr", CJuxString::FromCStr("IV_OBJROLE_MENU")));
  EXPECT_EQ(page->HandleRequest(&objrole, nullptr, nullptr), S_OK);
  EXPECT_EQ(site->Json(), "{}");
}

}  // namespace
