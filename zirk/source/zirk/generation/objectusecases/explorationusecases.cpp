#include "generation/objectusecases/explorationusecases.h"

#include "forms/explorenode.h"
#include "forms/nodematch.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "state/classappcache.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::HasValue;

namespace {

// Kind of OVTZIRKCalculateAvailableClasses that asks for creatable classes.
constexpr std::int64_t kCreateKind = 1;

const char* TextOrEmpty(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKExploreNode(CJuxObject* object, CJuxTransaction* transaction,
                                      JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  ExploreNodeRequest request;
  request.compound_only = JuxLib::GetParameterFlag(*method, 5, true);
  request.sort_order = JuxLib::GetParameterValue(*method, 6);
  request.versions = JuxLib::GetParameterFlag(*method, 7, true);
  request.first_dictionary = JuxLib::GetParameterValue(*method, 8);
  request.second_dictionary = JuxLib::GetParameterValue(*method, 9);
  APPControl app;
  if (const HRESULT hr = app.AttachValue(JuxLib::GetParameterValue(*method, 1)); FAILED(hr)) {
    return hr;
  }
  // The use case is called on the explore tree's view.
  const ViewUseCase use_case{*transaction, &app, *object, *object};
  CJuxValueArray entries;
  CJuxValue tree_object;
  if (const HRESULT hr =
          ExploreNode(use_case, CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 3)),
                      request, entries, tree_object);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = JuxLib::SetParameter(*method, 4, *JuxRef_DictionaryList(), entries);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 10, *JuxRef_ObjectRef(),
                              CJuxValueArray::FromValues(&tree_object, 1));
}

OVT_EXPORT HRESULT OVTZIRKCheckNodeName(CJuxObject*, CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const bool matches =
      MatchNodeName(*transaction, TextOrEmpty(JuxLib::GetParameterValue(*method, 2)),
                    TextOrEmpty(JuxLib::GetParameterValue(*method, 3)),
                    CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 4)));
  return JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(matches));
}

OVT_EXPORT HRESULT OVTZIRKCalculateAvailableClasses(CJuxObject* object,
                                                    CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT status = object->GetResult(); FAILED(status)) return status;
  const CJuxValue place = JuxLib::GetParameterValue(*method, 1);
  const std::int64_t kind = JuxLib::GetParameterValue(*method, 2).ToInteger();
  CJuxValue available;
  CJuxValue classes;
  if (const HRESULT hr = JuxTools::GetAvailableClasses(
          *transaction, *object, place, static_cast<std::int32_t>(kind),
          JuxLib::GetParameterValue(*method, 3).ToBoolean(), available, classes);
      FAILED(hr)) {
    return hr;
  }
  if (classes.GetValueCount() > 0) {
    const CJuxObject access =
        kind == kCreateKind ? *JuxRef_AccessCreateClasses() : *JuxRef_AccessSearchClasses();
    // A refused filter must not hand out classes the user may not use.
    if (const HRESULT hr = ObjectCallAction_FilterObjectList(
            JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), *transaction, classes, access,
            *object, place, JuxLib::CJuxValueArray(), JuxLib::CJuxEnum::FromInt64(kind));
        FAILED(hr)) {
      return hr;
    }
  }
  return JuxLib::SetParameter(*method, 4, *JuxRef_ObjectList(), classes);
}

OVT_EXPORT HRESULT OVTZIRKGetApplication(CJuxObject* object, CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const ClassAppEntry* entry = GetClassAppCache()->Find(*transaction, *object);
  if (entry == nullptr) return E_FAIL;
  CJuxValue application;
  CJuxValue flag;
  const CJuxValue key = JuxLib::GetParameterValue(*method, 1);
  if (HasValue(key)) {
    if (const HRESULT found = entry->Lookup(*transaction, key, application, &flag); FAILED(found)) {
      return found;
    }
  }
  if (!HasValue(application)) return S_OK;
  if (const HRESULT hr = JuxLib::SetParameter(*method, 2, *JuxRef_ObjectRef(), application);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 3, *JuxRef_Boolean(), flag);
}

OVT_EXPORT HRESULT OVTZIRKObjectAccessTypesGet(CJuxObject* object, CJuxTransaction*,
                                               JuxLib::CJuxMethod* method) {
  if (object == nullptr || method == nullptr) return E_POINTER;
  const CJuxObject application = *JuxRef_WebApplication();
  const CJuxObject dispatcher = *JuxRef_Dispatcher();
  const CJuxValue kinds[] = {application, dispatcher};
  const bool holds =
      JuxLib::GetParameterValue(*method, 2).ToBoolean()
          ? object->IsClass(application) || object->IsClass(dispatcher)
          : object->HasClass(JuxLib::CJuxValueArray::FromObjects(kinds, 2)).ToBoolean();
  if (!holds) return S_OK;
  JuxLib::CJuxValueArray types;
  if (const HRESULT read = types.Assign(JuxLib::GetParameter(*method, 1)); FAILED(read))
    return read;
  const CJuxObject theme = *JuxRef_AccessSelectTheme();
  if (JuxLib::ValueArrayFindObject(types, theme, 0) != JuxLib::kNotFound) return S_OK;
  if (const HRESULT added = types.Append(theme); FAILED(added)) return added;
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), types);
}
