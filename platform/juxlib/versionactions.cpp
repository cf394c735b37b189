/*
 * The action handlers read their inputs from the call's numbered parameters, resolve objects
 * through the shared Store and write results back with SetParameter. Decoding works entry by
 * entry: EntryObject turns an address into an object, AppendEntry builds one aggregate from it and
 * adds it to a local trail. Only after the loop does DecodeBreadcrumb hand that trail to the
 * transaction and to the outputs, so a refused text publishes nothing. No handler here is
 * reachable until RegisterVersionActions has bound it.
 */
#include "juxlib/versionactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/listsettingsactions.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/datetime.h"

#include <nlohmann/json.hpp>

#include <string>

namespace JuxLib {
namespace {

using Json = nlohmann::json;

HRESULT VersionAtDate(ActionContext& call) {
  const std::optional<ObjectKey> key = Store::KeyOf(call.target);
  // Both this check and the lookup below use only the id, so a target naming a particular version
  // gets the same answer as the object itself.
  if (!key || !Store::Get().Exists(call.transaction, ObjectKey{key->id, 0})) {
    return RaiseKernelError(Meta::kErrNoObject, {"version"});
  }
  WytGuiBase::DateTime date;
  CJuxDateTime::Unpack(GetParameterValue(call.method, 1), date);
  const std::optional<ObjectKey> version = Store::Get().FindVersion(key->id, date);
  if (!version) return RaiseKernelError(Meta::kErrNoObject, {"version"});
  return SetParameter(call.method, 2, CJuxObject(), Store::Get().MakeObject(*version));
}

// The object an entry names by `key`; blank when it names none that exists.
CJuxObject EntryObject(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  // The type is checked first because get_ref throws when the value is not a string.
  if (found == entry.end() || !found->is_string()) return CJuxObject();
  return CJuxRuntime::GetObjectA(found->get_ref<const std::string&>().c_str(), true);
}

HRESULT AppendEntry(const Json& entry, const CJuxObject& object, CJuxValueArray& trail) {
  CJuxAggregate made = CJuxRuntime::CreateAggregate(Store::Get().MakeObject(kBreadcrumbEntry));
  HRESULT hr = made.SetAttributeValue(Store::Get().MakeObject(kBreadcrumbEntryObject), object);
  const CJuxObject view = EntryObject(entry, "view");
  // A view that is absent or names no existing object leaves the attribute unset and is no error,
  // unlike a missing object, which ends the trail.
  if (SUCCEEDED(hr) && HasValue(view)) {
    hr = made.SetAttributeValue(Store::Get().MakeObject(kBreadcrumbEntryView), view);
  }
  const auto text = entry.find("_");
  if (SUCCEEDED(hr) && text != entry.end() && text->is_string()) {
    hr = made.SetAttributeValue(Store::Get().MakeObject(kBreadcrumbEntryText),
                                CJuxString::FromCStr(text->get_ref<const std::string&>().c_str()));
  }
  return SUCCEEDED(hr) ? trail.Append(made) : hr;
}

HRESULT DecodeBreadcrumb(ActionContext& call) {
  const std::string text = CJuxString::ConvertToString(GetParameterValue(call.method, 1));
  if (text.empty()) return S_OK;
  if (text.size() > kMaxClientText) return E_INVALIDARG;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so the next check refuses it too.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return E_INVALIDARG;
  const auto entries = json.find("breadcrumb");
  if (entries == json.end() || !entries->is_array()) return E_INVALIDARG;
  CJuxValueArray trail;
  bool cut = false;
  for (const Json& entry : *entries) {
    if (!entry.is_object()) return E_INVALIDARG;
    const CJuxObject object = EntryObject(entry, "object");
    if (!HasValue(object)) {
      // Entries after this one are not looked at, so even a malformed one there no longer causes
      // E_INVALIDARG.
      cut = true;
      break;
    }
    if (const HRESULT appended = AppendEntry(entry, object, trail); FAILED(appended)) {
      return appended;
    }
  }
  // An empty trail leaves the transaction's variable as it was, while the output still receives
  // the empty list.
  if (trail.GetCount() > 0) {
    CJuxTransaction transaction = call.transaction;
    if (const HRESULT kept = transaction.SetVariable(
            Store::Get().MakeObject(kBreadcrumbComponent), kBreadcrumbVariable,
            Store::Get().MakeObject(kBreadcrumbEntry), trail);
        FAILED(kept)) {
      return kept;
    }
  }
  HRESULT hr = SetParameter(call.method, 2, CJuxObject(), trail);
  if (SUCCEEDED(hr)) hr = SetParameter(call.method, 3, CJuxObject(), CJuxBoolean::FromBool(cut));
  return hr;
}

}  // namespace

void RegisterVersionActions(ActionRegistry& registry) {
  for (const ObjectId action :
       {kActionDefaultView, kActionProposeBreadcrumb, kActionNotifyBreadcrumb}) {
    registry.BindBuiltIn(action, AcceptCall);
  }
  registry.BindBuiltIn(kActionDecodeBreadcrumb, DecodeBreadcrumb);
  registry.BindBuiltIn(kActionVersionAtDate, VersionAtDate);
}

}  // namespace JuxLib
