#include "entry/usecases/breadcrumbusecases.h"

#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/valueconvert.h"
#include "viewtree/history/breadcrumbentry.h"
#include "viewtree/history/breadcrumbposition.h"
#include "wytgui/trace.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::HasValue;

namespace {

// An entry the trail may show: a live object the user may read.
bool MayShow(const CJuxTransaction& transaction, const CJuxObject& object) {
  if (!HasValue(object) || JuxTools::IsGhost(transaction, object)) return false;
  if (object.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) return true;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "breadcrumb: the trail is cut at %s, the user may not read it",
                        object.GetAddress().GetChars());
  return false;
}

CJuxAggregate EntryOf(const CJuxDictionary& fields, const CJuxObject& object) {
  CJuxAggregate entry = CreateBreadcrumbAggregate();
  AggregateSet_startobject(entry, object);
  const auto object_field = [&](const char* key) {
    return CJuxObject::FromValue(fields.GetEntryValue(key));
  };
  if (const CJuxObject view = object_field("view"); HasValue(view)) {
    AggregateSet_startview(entry, view);
  }
  if (const CJuxObject attribute = object_field("attribute"); HasValue(attribute)) {
    AggregateSet_startformview(entry, attribute);
  }
  if (const CJuxObject form_page = object_field("formpage"); HasValue(form_page)) {
    AggregateSet_startformpage(entry, form_page);
  }
  if (const CJuxObject context = object_field("contextobject"); HasValue(context)) {
    AggregateSet_startcontextobject(entry, context);
  }
  if (const CJuxValue text = JuxLib::CJuxString::FromValue(fields.GetEntryValue("_"));
      HasValue(text)) {
    AggregateSet_entrytext(entry, text);
  }
  return entry;
}

// The entries of a breadcrumb text, up to the first the trail may not show
// (`cut` then true).
HRESULT ReadBreadcrumbText(const CJuxTransaction& transaction, const CJuxValue& text,
                           CJuxValueArray& entries, bool& cut) {
  if (!HasValue(text)) return S_OK;
  CJuxValue read = CJuxDictionary::Create();
  CJuxValue answer;
  ObjectCallAction_DecodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(), transaction, text, read,
                                    CJuxValue(), answer);
  const CJuxValue listed = CJuxDictionary::FromValue(read).GetEntry("breadcrumb");
  for (std::uint32_t i = 0; i < listed.GetValueCount(); ++i) {
    const CJuxDictionary fields = CJuxDictionary::FromValue(JuxLib::GetListElement(listed, i));
    const CJuxObject object = CJuxObject::FromValue(fields.GetEntryValue("object"));
    if (!MayShow(transaction, object)) {
      cut = true;
      break;
    }
    if (const HRESULT added = entries.Append(EntryOf(fields, object)); FAILED(added)) return added;
  }
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKMakeBreadcrumb(CJuxObject*, CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  bool cut = false;
  CJuxValueArray entries;
  if (const HRESULT read =
          ReadBreadcrumbText(*transaction, JuxLib::GetParameterValue(*method, 1), entries, cut);
      FAILED(read)) {
    return read;
  }
  const HRESULT stored =
      entries.GetCount() > 0 ? StoreBreadcrumbTrail(*transaction, entries) : S_OK;
  if (const HRESULT hr = JuxLib::SetParameter(*method, 2, *JuxRef_BreadcrumbEntry(), entries);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr =
          JuxLib::SetParameter(*method, 3, *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(cut));
      FAILED(hr)) {
    return hr;
  }
  return stored;
}

OVT_EXPORT HRESULT OVTZIRKIsInBreadCrumb(CJuxObject*, CJuxTransaction*,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  std::int64_t position = JuxLib::GetParameterValue(*method, 1).ToInteger();
  bool special_form = false;
  const bool matches = IsInBreadcrumbStep(position, JuxLib::GetParameterValue(*method, 2),
                                          JuxLib::GetParameterValue(*method, 3),
                                          JuxLib::GetParameter(*method, 4), special_form);
  if (const HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_Integer(),
                                              JuxLib::CJuxInteger::FromInt64(position));
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = JuxLib::SetParameter(*method, 5, *JuxRef_Boolean(),
                                              JuxLib::CJuxBoolean::FromBool(matches));
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 6, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(special_form));
}

OVT_EXPORT HRESULT OVTZIRKIsInSearchPath(CJuxObject*, CJuxTransaction*,
                                         JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  const bool found =
      IsInSearchPath(JuxLib::GetParameterValue(*method, 2).ToInteger(),
                     JuxLib::GetParameterValue(*method, 3), JuxLib::GetParameter(*method, 4));
  return JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(found));
}
