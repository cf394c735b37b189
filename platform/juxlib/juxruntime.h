// CJuxRuntime: the kernel as the calling thread sees it. Every member is
// static; the thread's session, transaction, flags and call chain are its
// own (nothing here is shared between threads). The rules behind each group
// are in the header named above it.
#pragma once

#include "com/types.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

namespace JuxLib {

class CJuxSearchResult;

class CJuxRuntime {
 public:
  // Session, domains, time and the thread's state (juxlib/runtime.h).

  static constexpr std::int32_t kMinTimeZoneBias = -720;
  static constexpr std::int32_t kMaxTimeZoneBias = 840;

  // Starts the runtime on the thread; idempotent; 0.
  static HRESULT BootStatic();
  // A user session without a user.
  static HRESULT Login();
  // A visitor of the public pages: no user; reads what no grant guards,
  // changes nothing (runtime.h).
  static HRESULT LoginVisitor();
  // Logs the thread in as `user`; `text` is accepted as callers pass it
  // (none) and not used. Fails with Meta::kErrNoObject for anything but an
  // existing user.
  static HRESULT Login(const CJuxObject& user, const char* text = nullptr);

  // Blank when there is none; the environment may also be an error value.
  static CJuxObject GetCurrentUser();
  static CJuxObject GetCurrentUserEnvironment();
  static CJuxObject GetCurrentUserLanguage();
  static CJuxObject GetCurrentUserLocale();
  static CJuxObject GetCurrentTenant();
  static CJuxObject GetCurrentUserRoleGroup();
  static CJuxObject GetCurrentUserRolePosition();
  static CJuxObject GetCurrentUserRoleSubstUser();
  static CJuxObject GetCurrentUserHome();
  static CJuxObject GetCurrentWorkstation();
  static CJuxObject GetCurrentDomain();
  static CJuxObject GetPrimaryDomain();

  // "Now" for the thread's time-zone bias; every user and settings object
  // shares it.
  static CJuxDateTime GetCurrentDateTime(const CJuxValue& user_or_settings);
  // Kind 1: the runtime directory (blank when not configured); blank for
  // any other kind.
  static CJuxString GetDirectory(std::uint32_t kind);
  static bool IsDebugMode();

  // E_INVALIDARG (bias unchanged) outside kMinTimeZoneBias..kMaxTimeZoneBias.
  static HRESULT SetThreadTimeZoneBias(std::int32_t minutes);
  static void ResetThreadTimeZoneBias();
  static std::int32_t GetThreadTimeZoneBias();

  static CJuxTransaction GetThreadTransaction();
  static void SetThreadTransaction(const CJuxTransaction& transaction);
  static DWORD GetThreadFlags();
  static void SetThreadFlags(DWORD flags);

  static std::uint32_t GetThreadCallCount();
  // 0 the running action, 1 its caller ...; blank past the chain.
  static CJuxObject GetThreadAction(std::uint32_t index);
  // The methods of the two innermost calls; {OLE_E_BLANK, null} when none.
  static CJuxMethod GetCurrentMethod();
  static CJuxMethod GetCallerMethod();

  // Sets the thread's kernel error to `error`, `message` filling its text's
  // placeholder, and returns the error's code; E_INVALIDARG for a value
  // that holds no object.
  static HRESULT SetError(const CJuxObject& error, const char* message);

  // Lookups and creation (juxlib/lookup.h).

  // The object that an address text ("JUX.a.b.c.d", optionally with a
  // stamp), an identification or a reference names; blank, an error value or a null reference
  // when none. `resolve` refreshes handles of existing objects.
  static CJuxObject GetObjectA(const char* address, bool resolve);
  static CJuxObject GetObject(const char* address, bool resolve);
  // The objects of "+"-joined addresses, as an object list.
  static CJuxValue GetObjects(const CJuxTransaction& transaction, const char* addresses,
                              bool resolve);
  static CJuxObject GetComponentObject(const CJuxObject& kind, const char* reference, bool resolve);
  static CJuxObject GetLanguage(const char* reference, bool resolve);
  static CJuxObject GetSoftwareComponent(const char* reference, bool resolve);
  static CJuxObject GetAttributeDefinition(const char* reference, bool resolve);
  static CJuxObject GetObjectClass(const char* reference, bool resolve);
  static CJuxValue GetDerivedObjectClasses(const CJuxObject& class_object);
  static CJuxObject GetBaseObjectClass(const CJuxObject& class_object);
  static CJuxDictionary CreateDictionary(std::uint32_t flags = 0);
  static CJuxAggregate CreateAggregate(const CJuxObject& type_or_attribute);
  static CJuxContent CreateContent(const CJuxObject& owner = CJuxObject());
  // Whether two aggregates agree: in every attribute of `keys` (a list of
  // attribute definitions) when it names one, else in every field. False
  // when either is no aggregate. (juxlib/aggregatecompare.cpp)
  static bool CompareAggregatesEx(const CJuxValue& first, const CJuxValue& second,
                                  const CJuxValue& keys);

  // Parses a kernel expression; a text that does not compile keeps its
  // failure as the handle's status (flags and language: juxlib/expression.h).
  static CJuxExpression Parse(std::string_view text, std::uint32_t flags);

  // Searches (juxlib/search.h).

  static CJuxValue SearchObjects(const CJuxTransaction& transaction, std::string_view query,
                                 const CJuxDictionary* scope = nullptr);
  static CJuxSearchResult SearchObjectsAsync(const CJuxTransaction& transaction,
                                             std::string_view query,
                                             const CJuxDictionary* scope = nullptr);
  static CJuxValue SearchLocalObjects(const CJuxTransaction& transaction,
                                      const CJuxValue& class_object);

  // Loading chosen attributes of many objects at once (juxlib/attributeload.h).

  static HRESULT LoadSpecificAttributesEx(const CJuxTransaction& transaction,
                                          const CJuxValue& objects, const CJuxValue& attributes,
                                          const CJuxValue& more, std::uint32_t flags);
  // LoadSpecificAttributesEx with `attributes` in both attribute arguments.
  static HRESULT LoadSpecificAttributes(const CJuxTransaction& transaction,
                                        const CJuxValue& objects, const CJuxValue& attributes,
                                        std::uint32_t flags);
  static HRESULT LoadAllAttributes(const CJuxTransaction& transaction, const CJuxValue& object);

  // The event log (juxlib/eventlog.h).

  static HRESULT ReportEventA(std::string_view source, std::string_view component, DWORD id,
                              std::string_view message, const CJuxValue& details, DWORD type,
                              DWORD category);
};

}  // namespace JuxLib
