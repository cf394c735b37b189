#include "viewtree/branches/accesskeys.h"

#include "h/juxrefs.h"
#include "viewtree/lookup/branchcaptions.h"

#include <cstddef>
#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

bool Contains(const CJuxValueArray& texts, const AnsiStr& text) {
  for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
    if (text.View() == JuxLib::CJuxString::GetChars(texts[i])) return true;
  }
  return false;
}

}  // namespace

AnsiStr FindConfiguredAccessKey(const AnsiStr& caption, AccessKeys& keys) {
  std::string name(caption.View());
  if (const std::size_t marker = name.find('&'); marker != std::string::npos) {
    name.erase(marker, 1);
  }
  for (std::size_t i = 0; i < keys.names.size() && i < keys.keys.size(); ++i) {
    if (keys.names[i].View() != name) continue;
    keys.in_use.push_back(keys.keys[i]);
    return keys.keys[i];
  }
  return AnsiStr();
}

HRESULT CollectConfiguredAccessKeys(const JuxLib::CJuxTransaction& transaction, AccessKeys& keys,
                                    const JuxLib::CJuxValue& definitions,
                                    CJuxValueArray& captions) {
  JuxLib::CJuxValue configuration;
  const HRESULT hr = ObjectCallAction_GetConfigurationValue(
      *JuxRef_DefaultWebConfiguration(), transaction, *JuxRef_accesskeyconfig(), configuration);
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(configuration);
  if (!JuxLib::HasValue(object)) return hr;
  const CJuxValueArray entries = ObjectGetAggregateList_accesskeys(object, transaction);
  if (captions.GetCount() == 0) {
    const HRESULT collected = CollectBranchCaptions(transaction, definitions, captions);
    if (FAILED(collected)) return collected;
  }
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(entries[i]);
    const AnsiStr name(entry.GetStr(transaction, *JuxRef_objcaption()).GetChars());
    const AnsiStr key(AggregateGetString_accesskeyname(entry).GetChars());
    if (name.IsEmpty() || key.IsEmpty() || !Contains(captions, name) ||
        keys.used.Find(key.View()) != AnsiStr::npos) {
      continue;
    }
    keys.used.AppendAnsiStr(key);
    keys.names.push_back(name);
    keys.keys.push_back(key);
  }
  return hr;
}
