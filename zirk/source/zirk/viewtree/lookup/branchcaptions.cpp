#include "viewtree/lookup/branchcaptions.h"

#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;

namespace {

std::string EntryCaption(const JuxLib::CJuxTransaction& transaction, const CJuxAggregate& entry) {
  std::string caption;
  const CJuxObject object = AggregateGetObject_captionobject(entry);
  if (JuxLib::HasValue(object)) caption = object.GetStr(transaction, *JuxRef_objnames()).GetChars();
  if (caption.empty()) caption = entry.GetStr(transaction, *JuxRef_objcaption()).GetChars();
  return caption;
}

}  // namespace

HRESULT CollectBranchCaptions(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& entries, JuxLib::CJuxValueArray& captions) {
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    std::string caption =
        EntryCaption(transaction, CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i)));
    if (caption.empty()) continue;
    if (const std::size_t marker = caption.find('&'); marker != std::string::npos) {
      caption.erase(marker, 1);
    }
    const HRESULT hr = captions.Append(JuxLib::CJuxString::FromCStr(caption.c_str()));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
