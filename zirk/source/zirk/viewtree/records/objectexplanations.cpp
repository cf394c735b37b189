#include "viewtree/records/objectexplanations.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "juxlib/lock.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/explanations/explanationreader.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// The request's user agent; empty without a request.
AnsiStr RequestUserAgent(const ViewProcessContext& context) {
  AnsiStr user_agent;
  CZIRKControl* control = context.adapter != nullptr ? context.adapter->GetControl() : nullptr;
  if (control == nullptr) return user_agent;
  const JuxLib::JuxSection serial(kSerialContext);
  DropResult("reading the user agent", control->GetUserAgent(&user_agent));
  return user_agent;
}

AnsiStr LinkText(const CJuxTransaction& transaction, const CJuxAggregate& link,
                 JuxLib::CJuxObjectCache* attribute) {
  return JuxLib::CJuxString::ToAnsiStr(link.GetStr(transaction, *attribute));
}

bool AppliesTo(const CJuxTransaction& transaction, const CJuxAggregate& link,
               const CJuxValue& object) {
  const CJuxObject target = AggregateGetObject_linktarget(link);
  if (!JuxLib::HasValue(object)) return !JuxLib::HasValue(target);
  return JuxLib::KernelValuesEqual(target, object, transaction);
}

HRESULT AppendLinks(ExplanationSet& set, const CJuxTransaction& transaction,
                    const CJuxObject& configuration, const CJuxValue& links,
                    std::string_view user_agent, const CJuxValue& object) {
  for (std::uint32_t i = 0; i < links.GetValueCount(); ++i) {
    const CJuxAggregate link = CJuxAggregate::FromValue(JuxLib::GetListElement(links, i));
    if (!AppliesTo(transaction, link, object)) continue;
    ExplanationEntry entry;
    entry.user_agent_pattern = LinkText(transaction, link, JuxRef_linkuseragents());
    if (const HRESULT hr = ReadExplanationLink(entry, transaction, configuration, link);
        FAILED(hr)) {
      return hr;
    }
    AppendExplanationEntry(set, entry, user_agent);
  }
  return S_OK;
}

// The explanations of `source`'s aggregates for `entry_object`; S_FALSE
// when `source` has none.
HRESULT CollectOwnExplanations(ExplanationSet& set, const CJuxTransaction& transaction,
                               const CJuxValue& chain, const CJuxValue& source,
                               const CJuxValue& entry_object) {
  if (!source.HasAttribute(transaction, *JuxRef_branchhints()).ToBoolean()) return S_FALSE;
  return CollectExplanations(set, transaction, chain,
                             source.GetAttribute(transaction, *JuxRef_branchhints()), entry_object,
                             false);
}

}  // namespace

CJuxValueArray ReadExplanationChain(const CJuxTransaction& transaction, HRESULT& result) {
  CJuxValueArray chain;
  CJuxValue first;
  result =
      ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), *JuxRef_helproot(), first);
  if (FAILED(result)) return chain;
  result = S_OK;
  CJuxObject configuration = CJuxObject::FromValue(first);
  while (JuxLib::HasValue(configuration) &&
         JuxLib::ValueArrayFindObject(chain, configuration, 0) == JuxLib::kNotFound) {
    // Without the chain so far a cycle would not end.
    if (result = chain.Append(configuration); FAILED(result)) return chain;
    configuration = ObjectGetObject_nexthelpconfiguration(configuration, transaction);
  }
  return chain;
}

HRESULT CollectObjectExplanations(ExplanationSet& set, ViewProcessContext& context,
                                  const CJuxValue& chain, const CJuxValue& object,
                                  const CJuxValue& entry_object, const CJuxValue& fallback,
                                  bool with_unbound) {
  const CJuxTransaction& transaction = context.transaction;
  const AnsiStr user_agent = RequestUserAgent(context);
  const bool has_fallback = JuxLib::HasValue(fallback);
  HRESULT hr = S_OK;
  std::uint32_t before = set.entries.GetCount();
  if (object.HasAttribute(transaction, *JuxRef_branchhints()).ToBoolean()) {
    hr = CollectOwnExplanations(set, transaction, chain, object, entry_object);
    if (set.entries.GetCount() == before && has_fallback && SUCCEEDED(hr)) {
      hr = CollectOwnExplanations(set, transaction, chain, fallback, fallback);
    }
  }
  if (SUCCEEDED(hr)) {
    before = set.entries.GetCount();
    hr = CollectConfiguredLinks(set, transaction, chain, user_agent.View(), object);
    if (set.entries.GetCount() == before && has_fallback && SUCCEEDED(hr)) {
      hr = CollectConfiguredLinks(set, transaction, chain, user_agent.View(), fallback);
    }
  }
  if (with_unbound && SUCCEEDED(hr)) {
    hr = CollectConfiguredLinks(set, transaction, chain, user_agent.View(), CJuxValue());
  }
  return hr;
}

HRESULT CollectConfiguredLinks(ExplanationSet& set, const CJuxTransaction& transaction,
                               const CJuxValue& chain, std::string_view user_agent,
                               const CJuxValue& object) {
  for (std::uint32_t i = 0; i < chain.GetValueCount(); ++i) {
    const CJuxObject configuration = CJuxObject::FromValue(JuxLib::GetListElement(chain, i));
    const HRESULT hr = AppendLinks(set, transaction, configuration,
                                   ObjectGetAggregateList_helplinks(configuration, transaction),
                                   user_agent, object);
    if (FAILED(hr)) return hr;
  }
  CJuxValue defaults;
  if (SUCCEEDED(ReadConfigList(transaction, *JuxRef_DefaultWebConfiguration(),
                               *JuxRef_defaulthelplinks(), defaults))) {
    return AppendLinks(set, transaction, CJuxObject(), defaults, user_agent, object);
  }
  return S_OK;
}

HRESULT ReadExplanationLink(ExplanationEntry& entry, const CJuxTransaction& transaction,
                            const CJuxObject& configuration, const CJuxAggregate& link) {
  entry.kinds = 0;
  const CJuxObject owner =
      JuxLib::HasValue(configuration) ? configuration : AggregateGetObject_linkowner(link);
  if (!JuxLib::HasValue(owner)) return S_OK;
  entry.address = LinkText(transaction, link, JuxRef_linkaddress());
  const std::string_view address = entry.address.View();
  if (!address.empty() && (address.size() <= 3 || address.substr(0, 4) != "http")) {
    entry.address = AnsiStr::ConcatCStrAnsiStr("http://", entry.address);
  }
  entry.second_text = LinkText(transaction, link, JuxRef_linksecondtext());
  if (entry.address.IsEmpty() && entry.second_text.IsEmpty()) return S_OK;
  entry.title = LinkText(transaction, link, JuxRef_linktitle());
  if (entry.title.IsEmpty()) {
    entry.title = JuxLib::CJuxString::ToAnsiStr(owner.GetName(transaction));
  }
  entry.kinds = ExplanationEntry::kWarning;
  return S_OK;
}
