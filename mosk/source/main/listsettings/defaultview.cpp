#include "listsettings/defaultview.h"

#include "envshared/owntransaction.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "listsettings/defaultviewaccess.h"

#include <cstdint>
#include <optional>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValueArray;

namespace MoskListSettings {
namespace {

bool WritesInCallersTransaction(const CJuxTransaction& transaction, const CJuxObject& holder) {
  const CJuxAggregate lock = ObjectGetAggregate_objlock(holder, transaction);
  return (JuxLib::HasValue(lock) && AggregateGetBoolean_lockactive(lock).ToBoolean()) ||
         transaction.IsCreated(holder);
}

struct Match {
  std::optional<std::uint32_t> index;
  bool for_list = false;
};

Match FindMatch(const CJuxValueArray& stored, const CJuxObject& list_attribute) {
  Match match;
  for (std::uint32_t i = 0; i < stored.GetCount(); ++i) {
    const CJuxAggregate candidate = CJuxAggregate::FromValue(stored[i]);
    if (JuxLib::HasValue(AggregateGetObject_viewkey(candidate))) continue;
    const CJuxObject owner = AggregateGetObject_viewattribute(candidate);
    if (JuxLib::HasValue(list_attribute) && owner == list_attribute) return {i, true};
    if (owner == *JuxRef_viewattributes()) match = {i, false};
  }
  return match;
}

HRESULT PlaceView(const CJuxTransaction& transaction, const CJuxObject& holder,
                  const CJuxObject& default_attribute, const CJuxObject& list_attribute,
                  CJuxAggregate view, CJuxValueArray& stored) {
  HRESULT hr = S_OK;
  if (JuxLib::HasValue(AggregateGetObject_viewkey(view))) {
    hr = view.SetAttribute(*JuxRef_viewkey(), CJuxValueArray());
  }
  if (FAILED(hr)) return hr;
  if (FAILED(hr = stored.AssignOrEmpty(holder.GetAttribute(transaction, default_attribute)))) {
    return hr;
  }
  const Match match = FindMatch(stored, list_attribute);
  const bool for_list = match.index ? match.for_list : JuxLib::HasValue(list_attribute);
  hr = AggregateSet_viewattribute(
      view, for_list ? CJuxObject(list_attribute) : CJuxObject(*JuxRef_viewattributes()));
  if (FAILED(hr)) return hr;
  return match.index ? stored.Set(*match.index, view) : stored.Append(view);
}

HRESULT WriteViews(const CJuxTransaction& transaction, const CJuxObject& holder,
                   const CJuxObject& default_attribute, const CJuxValueArray& stored) {
  const JuxLib::CJuxBoolean yes = JuxLib::CJuxBoolean::FromBool(true);
  const JuxLib::CJuxValue blank;
  HRESULT hr =
      ObjectCallAction_PrepareChange(holder, transaction, yes, yes, blank, blank, blank, blank);
  if (SUCCEEDED(hr)) hr = holder.SetAttribute(transaction, default_attribute, stored);
  return hr;
}

}  // namespace

HRESULT SaveDefaultView(const CJuxTransaction& transaction, const CJuxObject& holder,
                        const CJuxObject& default_attribute, const CJuxObject& list_attribute,
                        const CJuxAggregate& view) {
  if (!JuxLib::HasValue(view) || view.GetTypeDefinition() != *JuxRef_DisplayView()) {
    return E_INVALIDARG;
  }
  if (!MayWriteDefaultView(transaction, holder, default_attribute)) return E_ACCESSDENIED;
  CJuxValueArray stored;
  if (HRESULT hr =
          PlaceView(transaction, holder, default_attribute, list_attribute, view.Copy(), stored);
      FAILED(hr)) {
    return hr;
  }
  if (WritesInCallersTransaction(transaction, holder)) {
    return WriteViews(transaction, holder, default_attribute, stored);
  }
  EnvShared::OwnTransaction own;
  if (HRESULT hr = WriteViews(own.Get(), holder, default_attribute, stored); FAILED(hr)) return hr;
  return own.Commit();
}

}  // namespace MoskListSettings
