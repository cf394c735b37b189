#include "pages/xmlstructure.h"

#include "framework/optionreaders.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

namespace {

// How a tree option is read from the structure's own option of that name.
enum class OptionKind { kObject, kBoolean, kTextAsBoolean, kInteger };

struct TreeOption {
  const char* name;
  OptionKind kind;
};

constexpr TreeOption kTreeOptions[] = {
    {"Action", OptionKind::kObject},
    {"NodeAction", OptionKind::kObject},
    {"HideRoot", OptionKind::kBoolean},
    {"OpenAll", OptionKind::kBoolean},
    {"HasUpdateCall", OptionKind::kTextAsBoolean},
    {"UpdateCallInterval", OptionKind::kInteger},
};

CJuxValue Converted(const CJuxValue& option, OptionKind kind) {
  switch (kind) {
    case OptionKind::kObject:
      return JuxLib::CJuxObject::FromValue(option);
    case OptionKind::kBoolean:
      return JuxLib::CJuxBoolean::FromValue(option);
    case OptionKind::kTextAsBoolean:
      return JuxLib::CJuxBoolean::FromValue(JuxLib::CJuxString::FromValue(option));
    case OptionKind::kInteger:
      return JuxLib::CJuxInteger::FromValue(option);
  }
  return CJuxValue();
}

HRESULT SetOneOf(CJuxDictionary& dictionary, const char* key, const CJuxValue& value) {
  return dictionary.SetEntry(key, JuxLib::CJuxValueArray::FromValues(&value, 1));
}

}  // namespace

template <class Role>
ComPtr<Role> CXMLStructure::Inner() {
  ComPtr<Role> role;
  if (inner_control) inner_control->QueryInterface(Role::kIid, role.PutVoid());
  return role;
}

CJuxDictionary CXMLStructure::TreeParameters() {
  CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  for (const TreeOption& option : kTreeOptions) {
    CJuxValue given;
    GetControlParameter(*this, &given, WytGuiBase::AnsiStr(option.name));
    const CJuxValue value = Converted(given, option.kind);
    if (!JuxLib::IsNullValue(value)) SetOneOf(parameters, option.name, value);
  }
  SetOneOf(parameters, "IsCTLStructure", JuxLib::CJuxBoolean::FromBool(1));
  return parameters;
}

HRESULT CXMLStructure::SetSite(IUnknown* new_site) {
  // A new site gets its own tree; none survives an unsiting.
  inner_control.Reset();
  const HRESULT sited = CXMLStructureBase::SetSite(new_site);
  ComPtr<IContainerService> service;
  if (new_site == nullptr || FAILED(GetContainerService(service))) return E_NOINTERFACE;
  ComPtr<IUnknown> created;
  // Without the tree the structure stays an empty element.
  DropResult("structure: creating the tree",
             service->CreateCustomControl(created.Put(), 0,
                                          JuxLib::CJuxObject::FromValue(attribute_definition),
                                          *JuxRef_TreeControl(), TreeParameters()));
  if (created) created->QueryInterface(IControl::kIid, inner_control.PutVoid());
  return sited;
}

HRESULT CXMLStructure::ViewValue(const CJuxValue* value) {
  ResetState(0, 0, nullptr, false, true);
  if (HRESULT hr = WriteElement(Element::kStructure, nullptr, {}); FAILED(hr)) return hr;
  if (ComPtr<IViewValue> view = Inner<IViewValue>()) {
    DropResult("structure: the tree's view", view->ViewValue(value));
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLStructure::DoDefault(const CJuxDictionary* request, CJuxValue* command,
                                 CJuxValue* object) {
  ResetState(1, 0, nullptr, false, true);
  HRESULT result = E_POINTER;
  if (request != nullptr) {
    // The dictionary is shared: the entries go for the inner control too.
    CJuxDictionary shared = *request;
    result = shared.ClearEntry("sys_branchattr");
    if (SUCCEEDED(result)) result = shared.ClearEntry("sys_branchindex");
  }
  if (ComPtr<IDoDefault> inner = Inner<IDoDefault>()) {
    DropResult("structure: the tree's default action", inner->DoDefault(request, command, object));
  }
  return result;
}

HRESULT CXMLStructure::HandleRequest(const CJuxDictionary* request, const CJuxValue* branch,
                                     std::uint8_t* flag) {
  ResetState(1, 0, nullptr, false, true);
  ComPtr<IControlRequest> inner = Inner<IControlRequest>();
  return inner ? inner->HandleRequest(request, branch, flag) : S_OK;
}
