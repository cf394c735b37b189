// The object-role and role menus of the page.
#include "pages/pageroles.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/privatedictionary.h"
#include "juxlib/juxruntime.h"
#include "pages/pagerequestparts.h"
#include "pages/xmlpage.h"
#include "wytgui/datetime.h"
#include "wytgui/escape.h"

#include <cstdio>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::JuxTag;
using WytGuiBase::AnsiStr;

namespace {

// Stands in when the configuration gives no value at all. A value of a kind that gives no count
// yields 0 in RoleMenuLimit instead, which leaves the menu empty.
constexpr std::int64_t kDefaultMaximum = 15;

// An absent object gives an empty text, which WriteRoleEntry then passes to the client as ''.
AnsiStr AddressOf(const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return AnsiStr();
  return CJuxString::ToAnsiStr(object.GetAddress());
}

// An absent object gives an empty name. WriteRoleEntry relies on this to leave out the domain's
// brackets.
AnsiStr NameOf(const CJuxObject& object, const CJuxTransaction& transaction) {
  if (!JuxLib::HasValue(object)) return AnsiStr();
  return CJuxString::ToAnsiStr(object.GetName(transaction));
}

// An output that counts as true: a non-zero integer or enumeration, or true.
bool IsTrueOutput(const CJuxValue& output) {
  // The kind is tested before conversion, so an output the action left unset, or a text, falls to
  // the default case and counts as false.
  const CJuxValue& value = output.Scalar();
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return value.ToInteger() != 0;
    case JuxTag::kBoolean:
      return value.ToBoolean();
    default:
      return false;
  }
}

// The entries per list of the role menu; 0 for a configured value of a
// kind that gives no count.
std::int64_t RoleMenuLimit(const CJuxTransaction& transaction) {
  // Stays unset when the action writes no output, and the HasValue test below then picks the
  // default.
  CJuxValue configured;
  ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction,
                                         *JuxRef_rolemenumaximum(), configured);
  const CJuxValue& maximum = configured.Scalar();
  if (!JuxLib::HasValue(maximum)) return kDefaultMaximum;
  // The integer 2 gives 2, true gives 1 and false 0, while the text "9" gives 0 because texts are
  // not parsed.
  switch (maximum.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return maximum.ToInteger();
    case JuxTag::kBoolean:
      return maximum.ToBoolean() ? 1 : 0;
    default:
      return 0;
  }
}

bool IsValid(const CJuxValue& date_time, WytGuiBase::DateTime& out) {
  // Cleared first, so a value of another kind leaves no earlier date in `out`. Callers may use
  // `out` as a date only after a true result.
  out = WytGuiBase::DateTime{};
  if (date_time.Scalar().GetTag() != JuxTag::kDateTime) return false;
  JuxLib::CJuxDateTime::Unpack(date_time.Scalar(), out);
  return WytGuiBase::IsValidDateTime(out);
}

// A script string literal in apostrophes.
std::string Quoted(const AnsiStr& text) { return WytGuiBase::ExtendedQuote(text.View(), '\'', 0); }

}  // namespace

// Each bound is checked separately and both must hold. With a start of today 23:59:59 and a
// current time of today 10:00, CompareDate sees equal dates and gives 0, so the role is already
// active.
bool IsSubstitutionActive(const CJuxAggregate& role, const CJuxValue& now) {
  WytGuiBase::DateTime today;
  // Without a valid today no date range can be checked: not active.
  if (!IsValid(now, today)) return false;
  WytGuiBase::DateTime from;
  WytGuiBase::DateTime to;
  // The order inside the condition matters: a start that is missing or no date ends it as true,
  // and CompareDate is reached only with a valid date in `from`. The end below works alike.
  const bool after_start = !IsValid(AggregateGetDateTime_rolevalidfrom(role), from) ||
                           WytGuiBase::CompareDate(today, from) >= 0;
  const bool before_end = !IsValid(AggregateGetDateTime_rolevalidto(role), to) ||
                          WytGuiBase::CompareDate(today, to) <= 0;
  return after_start && before_end;
}

// The condition looks at the roles inside a substitution, but the result is whole substitution
// objects. A hit may therefore also hold roles meant for other users, which GetUserSubstitutions
// sorts out.
AnsiStr UserSubstitutionQuery(const CJuxObject& user) {
  AnsiStr query("SCOPE('");
  query.AppendAnsiStr(AddressOf(*JuxRef_SubstitutionScope()));
  query.Append(
      "') SELECT usersubuser, usersubroles FROM UserSubstitution WHERE "
      ".usersubroles.userrolesubst='");
  query.AppendAnsiStr(AddressOf(user));
  query.Append("'");
  return query;
}

// Searches for the substitution objects, then filters their roles one by one. The two arrays are
// filled in step, and WriteRoleMenu pairs them by index.
CJuxValueArray GetUserSubstitutions(const CJuxTransaction& transaction, const CJuxObject& user,
                                    CJuxValueArray* substituted_users) {
  CJuxValueArray roles;
  *substituted_users = CJuxValueArray();
  const AnsiStr query = UserSubstitutionQuery(user);
  const CJuxValue found = CJuxRuntime::SearchObjects(transaction, query.View());
  // Without a data pointer the count is taken as 0, so the function returns two empty arrays and
  // `objects` is not read.
  const CJuxValue* objects = CJuxValueArray::GetData(found);
  const std::uint32_t count = objects != nullptr ? found.GetValueCount() : 0;
  // Read once before the loops, so that all roles are judged against the same moment, even when
  // the search runs over midnight.
  const CJuxValue now = CJuxRuntime::GetCurrentDateTime(user);
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxObject substitution = CJuxObject::FromValue(objects[i]);
    const CJuxValueArray substituted_roles =
        ObjectGetAggregateList_usersubroles(substitution, transaction);
    for (std::uint32_t j = 0; j < substituted_roles.GetCount(); ++j) {
      const CJuxAggregate role = CJuxAggregate::FromValue(substituted_roles[j]);
      // The query is met by one fitting role per object, so each role is tested again. If a
      // substitution has one role naming `user` and another naming somebody else, only the first
      // passes, and only while its dates hold.
      if (JuxLib::ValueArrayFindObject(AggregateGetObjectList_userrolesubst(role), user, 0) ==
              JuxLib::kNotFound ||
          !IsSubstitutionActive(role, now)) {
        continue;
      }
      DropResult("appending to roles", roles.Append(role));
      // One user is appended per role, not per substitution: two active roles of the same
      // substituted user put that user in the list twice. This keeps the indices equal.
      DropResult("appending to substituted users",
                 substituted_users->Append(ObjectGetObject_usersubuser(substitution, transaction)));
    }
  }
  return roles;
}

// Tries the sources from the most specific to the most general and returns the first domain found.
CJuxObject FindSubstituteDomain(const CJuxTransaction& transaction,
                                const CJuxObject& substituted_user, const CJuxObject& position,
                                const CJuxObject& group) {
  const CJuxValueArray roles = ObjectGetAggregateList_userpositions(substituted_user, transaction);
  for (std::uint32_t i = 0; i < roles.GetCount(); ++i) {
    const CJuxAggregate role = CJuxAggregate::FromValue(roles[i]);
    // Position and group must both match, since the same position can occur in several groups.
    if (AggregateGetObject_roleposition(role) == position &&
        AggregateGetObject_rolegroup(role) == group) {
      const CJuxObject domain = AggregateGetObject_roledomain(role);
      if (JuxLib::HasValue(domain)) return domain;
      // The first matching role decides. If it names no domain, later roles with the same pair are
      // not looked at and the user's domain list is used.
      break;
    }
  }
  const CJuxValueArray domains = ObjectGetAggregateList_userdomains(substituted_user, transaction);
  CJuxObject chosen;
  // Stops at the first default entry that names a domain. A default entry without one leaves
  // `chosen` empty, so the search goes on.
  for (std::uint32_t i = 0; i < domains.GetCount() && !JuxLib::HasValue(chosen); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(domains[i]);
    if (AggregateGetBoolean_domaindefault(entry).ToBoolean()) {
      chosen = AggregateGetObject_userdomain(entry);
    }
  }
  // Reached when no default entry gave a domain. The first entry may lack one too, which is why
  // `chosen` is tested once more below.
  if (!JuxLib::HasValue(chosen) && domains.GetCount() > 0) {
    chosen = AggregateGetObject_userdomain(CJuxAggregate::FromValue(domains[0]));
  }
  if (JuxLib::HasValue(chosen)) return chosen;
  CJuxRuntime::BootStatic();
  return CJuxRuntime::GetCurrentDomain();
}

// The first failure is kept in `hr` and returned. The loop still walks the remaining roles, but
// the SUCCEEDED tests stop further entries from being added.
HRESULT CXMLPage::WriteObjectRoleMenu(CMenuCtx& menu) {
  GetContextNumber();
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  CJuxValueArray roles;
  HRESULT hr = GetObjectRoleList(&roles);
  const CJuxTransaction& transaction = GetTransaction();
  for (std::uint32_t i = 0; i < roles.GetCount(); ++i) {
    const CJuxObject role = CJuxObject::FromValue(roles[i]);
    // The text is the class name, a space and the role's own name, so roles with equal names in
    // different classes can be told apart.
    AnsiStr text = NameOf(role.GetClass(), transaction);
    text.AppendChar(' ');
    text.AppendAnsiStr(NameOf(role, transaction));
    const bool in_force = role == CJuxObject::FromValue(GetCurrentObject());
    // Each role gets its own dictionary with the qualifier and the role's address.
    // EncodeClientText turns it into the text that becomes the entry's command.
    JuxLib::CJuxDictionary command_dictionary = NewPrivateDictionary();
    if (SUCCEEDED(hr)) {
      hr = command_dictionary.SetEntryValue("qualifier", CJuxString::FromCStr("OBJROLE"));
    }
    if (SUCCEEDED(hr)) hr = command_dictionary.SetEntryValue("role", role.GetAddress());
    CJuxValue command;
    CJuxValue unused;
    // The last two outputs share one variable because neither is read.
    ObjectCallAction_EncodeClientText(user, transaction, command_dictionary, command, unused,
                                      unused);
    if (SUCCEEDED(hr)) {
      hr = menu.AddEntry(in_force ? kPageEntryInForce : kPageEntryNotInForce, text,
                         CJuxString::ToAnsiStr(command), AnsiStr(), AnsiStr(), kPageMenuCommand,
                         AnsiStr(), false);
    }
  }
  return hr;
}

// Writes the own roles first and the substitutions after them. The limit applies to each list on
// its own, so the menu can hold more entries than the limit says.
HRESULT CXMLPage::WriteRoleMenu(CMenuCtx& menu) {
  GetContextNumber();
  const CJuxObject user = CJuxRuntime::GetCurrentUser();
  const CJuxObject current_domain = CJuxRuntime::GetCurrentDomain();
  const CJuxTransaction& transaction = GetTransaction();
  std::int64_t limit = RoleMenuLimit(transaction);
  CJuxValueArray substituted_users;
  // Both lists are read in full whatever the limit, because WriteRoleEntry hands them whole to the
  // actions that decide which role is in force.
  const CJuxValueArray substitutions = GetUserSubstitutions(transaction, user, &substituted_users);
  const CJuxValueArray own = ObjectGetAggregateList_userpositions(user, transaction);
  HRESULT hr = S_OK;
  // A user without own roles gets no entry for working without a role, and the limit then stays
  // whole for the substitutions.
  if (limit > 0 && own.GetCount() > 0) {
    if (!ObjectGetBoolean_userrolerequired(user, transaction).ToBoolean()) {
      // Working without a role is in force only when position, group and substituted user are all
      // unset.
      const bool without_role = !JuxLib::HasValue(CJuxRuntime::GetCurrentUserRolePosition()) &&
                                !JuxLib::HasValue(CJuxRuntime::GetCurrentUserRoleGroup()) &&
                                !JuxLib::HasValue(CJuxRuntime::GetCurrentUserRoleSubstUser());
      hr = menu.AddEntry(without_role ? kPageEntryInForce : kPageEntryNotInForce,
                         AnsiStr(JuxStringRef_StrWorkWithoutRole()->GetChars()),
                         AnsiStr("zirkportal.role.setQuick('.','.','.')"), AnsiStr(), AnsiStr(), 0,
                         AnsiStr(), false);
      // The entry uses up one place, and the lowered limit holds for both loops below. A limit of
      // 2 becomes 1 and gives this entry, one own role and one substitution; a limit of 1 becomes
      // 0 and gives this entry alone.
      --limit;
    }
    // `limit` is signed and wider than `i`, so zero or a negative limit ends the loop before its
    // first entry.
    for (std::uint32_t i = 0; SUCCEEDED(hr) && i < own.GetCount() && i < limit; ++i) {
      // The empty object as the last argument marks an own role and selects that branch in
      // WriteRoleEntry.
      hr = WriteRoleEntry(menu, CJuxAggregate::FromValue(own[i]), own, substitutions, user,
                          current_domain, CJuxObject());
    }
  }
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < substitutions.GetCount() && i < limit; ++i) {
    hr = WriteRoleEntry(menu, CJuxAggregate::FromValue(substitutions[i]), own, substitutions, user,
                        current_domain, CJuxObject::FromValue(substituted_users[i]));
  }
  return hr;
}

// Writes one entry for an own role or, when `substituted_user` is set, for a substituted one. The
// two kinds differ in where the domain comes from, which action judges the role and whether the
// text starts with a label.
HRESULT CXMLPage::WriteRoleEntry(CMenuCtx& menu, const CJuxAggregate& role,
                                 const CJuxValueArray& own, const CJuxValueArray& substitution,
                                 const CJuxObject& user, const CJuxObject& current_domain,
                                 const CJuxObject& substituted_user) {
  const CJuxTransaction& transaction = GetTransaction();
  const CJuxObject position = AggregateGetObject_roleposition(role);
  const CJuxObject group = AggregateGetObject_rolegroup(role);
  AnsiStr label;
  CJuxObject domain;
  CJuxValue in_force;
  if (JuxLib::HasValue(substituted_user)) {
    CJuxValue name;
    ObjectCallAction_GetSubstituteDisplayName(substituted_user, transaction, name);
    label = AnsiStr(JuxStringRef_StrSubstituteFor()->GetChars());
    label.AppendChar(' ');
    label.AppendAnsiStr(CJuxString::ToAnsiStr(name));
    // The domain has to be settled before the next call, which takes it as an input.
    domain = FindSubstituteDomain(transaction, substituted_user, position, group);
    ObjectCallAction_IsSubstitutionRoleInForce(user, transaction,
                                               CJuxValueArray::FromAggregate(role), domain,
                                               substituted_user, own, substitution, in_force);
  } else {
    domain = AggregateGetObject_roledomain(role);
    ObjectCallAction_IsOwnRoleInForce(user, transaction, role, domain, CJuxValue(), own,
                                      substitution, in_force);
  }
  AnsiStr text;
  if (!label.IsEmpty()) {
    text.AppendAnsiStr(label);
    text.Append(" - ");
  }
  // A position without a name adds nothing, but the space before the group text remains: " Sales".
  text.AppendAnsiStr(NameOf(position, transaction));
  CJuxValue group_text;
  ObjectCallAction_GetRoleGroupText(user, transaction, group, group_text);
  if (JuxLib::HasValue(group_text.Scalar())) {
    text.AppendChar(' ');
    text.AppendAnsiStr(CJuxString::ToAnsiStr(group_text));
  }
  // Uses the domain before it is cleared below, so the text names the domain even when it is the
  // current one. A full text ends like "Clerk Sales (North)".
  if (const AnsiStr domain_name = NameOf(domain, transaction); !domain_name.IsEmpty()) {
    text.Append(" (");
    text.AppendAnsiStr(domain_name);
    text.AppendChar(')');
  }
  // The client keeps the current domain when it is given none.
  if (JuxLib::HasValue(domain) && domain == current_domain) domain = CJuxObject();
  AnsiStr command("zirkportal.role.setQuick(");
  // The order is that of the client function, with the group before the position. Absent objects
  // stay in the list as '' so that later arguments keep their places.
  const AnsiStr arguments[] = {AddressOf(group), AddressOf(position), AddressOf(substituted_user),
                               AddressOf(domain), AddressOf(AggregateGetObject_roleobject(role))};
  for (const AnsiStr& argument : arguments) {
    // Comparing addresses finds the first element, so commas stand only between arguments.
    if (&argument != &arguments[0]) command.AppendChar(',');
    command.Append(Quoted(argument));
  }
  command.AppendChar(')');
  return menu.AddEntry(IsTrueOutput(in_force) ? kPageEntryInForce : kPageEntryNotInForce, text,
                       command, AnsiStr(), AnsiStr(), 0, AnsiStr(), false);
}
