#include "steps/callapp/wrapperlists.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "state/classappcache.h"

#include <fmt/format.h>

#include <initializer_list>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// A flag that is set: true or non-zero; another kind counts as clear.
bool IsSetFlag(const CJuxValue& flag) {
  switch (flag.GetTag()) {
    case JuxLib::JuxTag::kBoolean:
    case JuxLib::JuxTag::kInteger:
    case JuxLib::JuxTag::kEnum:
      return flag.ToBoolean();
    default:
      return false;
  }
}

// Appends the elements of each of `parts` to `list`, in order.
HRESULT AppendAll(CJuxValueArray& list, std::initializer_list<const CJuxValue*> parts) {
  for (const CJuxValue* part : parts) {
    const CJuxValue* elements = CJuxValueArray::GetData(*part);
    for (std::uint32_t i = 0; i < part->GetValueCount(); ++i) {
      if (HRESULT result = list.Append(elements[i]); FAILED(result)) return result;
    }
  }
  return S_OK;
}

class WrapperExpansion {
 public:
  WrapperExpansion(const JuxLib::CJuxTransaction& transaction, const CJuxObject& class_object)
      : transaction_(transaction), class_object_(class_object) {}

  HRESULT Expand(const CJuxObject& object, WrapperLists& lists) {
    HRESULT result =
        ExpandList(object, *JuxRef_wrappersbefore(), lists.before_keys, lists.before_applications);
    if (SUCCEEDED(result)) {
      result =
          ExpandList(object, *JuxRef_wrappersafter(), lists.after_keys, lists.after_applications);
    }
    return result;
  }

 private:
  HRESULT ExpandList(const CJuxObject& object, const CJuxObject& attribute, CJuxValueArray& keys,
                     CJuxValueArray& applications) {
    const CJuxValue list = object.GetAttribute(transaction_, attribute);
    if (FAILED(list.GetResult()) && list.GetResult() != OLE_E_BLANK) return list.GetResult();
    const CJuxValue* elements = CJuxValueArray::GetData(list);
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      if (HRESULT result = ExpandKey(elements[i], keys, applications); FAILED(result)) {
        return result;
      }
    }
    return S_OK;
  }

  HRESULT ExpandKey(const CJuxValue& key, CJuxValueArray& keys, CJuxValueArray& applications) {
    const ClassAppEntry* entry = GetClassAppCache()->Find(transaction_, class_object_);
    if (entry == nullptr) return E_FAIL;
    CJuxValue application;
    CJuxValue flag;
    if (HRESULT found = entry->Lookup(transaction_, key, application, &flag); FAILED(found)) {
      return found;
    }
    if (JuxLib::IsEmptyValue(application)) return S_OK;
    if (!IsSetFlag(flag)) {
      HRESULT result = keys.Append(key);
      return SUCCEEDED(result) ? applications.Append(application) : result;
    }
    const CJuxObject key_object = CJuxObject::FromValue(key);
    for (const CJuxObject& open : path_) {
      if (open == key_object) {
        return ReportEngineErrorText(
            fmt::format("wrapper key {} leads back to itself", key_object.GetAddress().GetChars())
                .c_str());
      }
    }
    path_.push_back(key_object);
    WrapperLists own;
    HRESULT result = Expand(key_object, own);
    path_.pop_back();
    if (FAILED(result)) return result;
    result = AppendAll(keys, {&own.before_keys, &key, &own.after_keys});
    if (FAILED(result)) return result;
    return AppendAll(applications,
                     {&own.before_applications, &application, &own.after_applications});
  }

  const JuxLib::CJuxTransaction& transaction_;
  const CJuxObject class_object_;
  // The keys whose own wrappers are being expanded, outermost first.
  std::vector<CJuxObject> path_;
};

}  // namespace

HRESULT ExpandWrappers(const JuxLib::CJuxTransaction& transaction, const CJuxObject& class_object,
                       const CJuxObject& object, WrapperLists& lists) {
  return WrapperExpansion(transaction, class_object).Expand(object, lists);
}
