// The object-list use cases (pathusecases.h).
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/method.h"
#include "paths/pathusecases.h"
#include "wytgui/textiterator.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// `value` followed along `attributes`: an object's attribute (its
// identification for JUX.1.1.1.2395), an aggregate's field.
CJuxValue Follow(const JuxLib::CJuxTransaction& transaction, CJuxValue value,
                 const CJuxValue& attributes) {
  const CJuxValue* definitions = JuxLib::CJuxValueArray::GetData(attributes);
  for (std::uint32_t k = 0; k < attributes.GetValueCount(); ++k) {
    const CJuxObject attribute = CJuxObject::FromValue(definitions[k]);
    const CJuxObject object = CJuxObject::FromValue(value);
    if (object.GetID() == 0) {
      value = value.GetAttributeValue(transaction, attribute);
    } else if (attribute.GetID() == JuxId_objaddresslabel) {
      value = object.GetIdentification();
    } else {
      value = object.GetAttributeValue(transaction, attribute);
    }
  }
  return value;
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGenStringFromArray) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue objects = JuxLib::GetParameter(*method, 1, *JuxRef_ObjectList());
  const CJuxValue attributes = JuxLib::GetParameter(*method, 2, *JuxRef_ObjectList());
  const bool addresses = attributes.GetValueCount() == 0;
  std::string text;
  const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(objects);
  for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
    if (!EnvShared::IsPresent(elements[i]) || JuxTools::IsGhost(*transaction, elements[i])) {
      continue;
    }
    // The place in the list decides: skipped elements before still leave
    // their separator.
    if (i != 0) text += addresses ? "," : ";";
    if (addresses) {
      text += CJuxObject::FromValue(elements[i]).GetAddress().GetChars();
    } else {
      text += CJuxString::GetChars(Follow(*transaction, elements[i], attributes));
    }
  }
  if (text.empty()) return S_OK;
  if (addresses) text = "[" + text + "]";
  return EnvShared::WriteSingleParameter(*method, 3, *JuxRef_String(),
                                         CJuxString::FromCStr(text.c_str()));
}

OVT_MOSK_USE_CASE(OVTMOSKGetObjectsFromString) {
  if (method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  if (*text.GetChars() == '\0') return S_OK;
  std::string separator = EnvShared::ReadTextParameter(*method, 3).GetChars();
  if (separator.empty()) separator = ",";
  const std::string prefix = EnvShared::ReadTextParameter(*method, 4).GetChars();
  JuxLib::CJuxValueArray objects;
  WytGuiBase::SliceIterator slices(text.GetChars(), separator);
  while (slices.ToNext()) {
    std::string_view slice = slices.GetSlice();
    if (slice.starts_with(prefix)) slice.remove_prefix(prefix.size());
    const std::string address(slice);
    if (const HRESULT appended =
            objects.Append(JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true));
        FAILED(appended)) {
      return appended;
    }
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_ObjectList(), objects);
}

OVT_MOSK_USE_CASE(OVTMOSKMergeUniqueObjectArrays) {
  if (method == nullptr) return E_POINTER;
  JuxLib::CJuxValueArray merged;
  if (const HRESULT read =
          merged.AssignOrEmpty(JuxLib::GetParameter(*method, 1, *JuxRef_ObjectList()));
      FAILED(read)) {
    return read;
  }
  if (const HRESULT joined = JuxTools::MergeUniqueObjectArrays(
          merged, JuxLib::GetParameter(*method, 2, *JuxRef_ObjectList()));
      FAILED(joined)) {
    return joined;
  }
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), merged);
}
