#include "juxlib/juxtools.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclientfiles.h"
#include "juxlib/juxtoolsthemes.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/ansichar.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

namespace JuxTools {

using namespace JuxLib;

namespace {

std::optional<AttributeInfo> AttributeOf(const CJuxValue& definition) {
  const std::optional<ObjectKey> key = Store::KeyOf(definition);
  return key ? Store::Get().GetAttributeInfo(key->id) : std::nullopt;
}

// The multiplicity of a type object; nullopt for anything else.
std::optional<bool> TypeMultiplicity(const CJuxTransaction& transaction, const CJuxValue& type) {
  const std::optional<ObjectKey> key = Store::KeyOf(type);
  if (!key) return std::nullopt;
  const Store& store = Store::Get();
  if (!store.IsDerivedFrom(store.GetClass(transaction, *key), Meta::kType)) return std::nullopt;
  return store.ReadUnchecked(transaction, *key, Meta::kTypeMultiple).ToBoolean();
}

// A subtag in its BCP 47 letter case: the language lower case, a 4-letter
// script in title case, a 2-letter region upper case, others lower case.
std::string TagPart(std::string part, bool first) {
  for (char& c : part) c = WytGuiBase::AnsiChar::ToLower(c);
  if (!first && part.size() == 2) {
    for (char& c : part) c = WytGuiBase::AnsiChar::ToUpper(c);
  } else if (!first && part.size() == 4) {
    part[0] = WytGuiBase::AnsiChar::ToUpper(part[0]);
  }
  return part;
}

bool IsTagCharacter(char c) {
  return static_cast<unsigned char>(c) < 0x80 && WytGuiBase::AnsiChar::IsAlphaNumeric(c);
}

std::string AddressText(ObjectId id) { return Address::FromID(id).ToString(); }

// The class whose methods an object offers; a class object stands for itself.
ObjectId ClassOf(const CJuxTransaction& transaction, const ObjectKey& key) {
  const Store& store = Store::Get();
  const ObjectId class_id = store.GetClass(transaction, key);
  return store.IsDerivedFrom(class_id, Meta::kObjectClass) ? key.id : class_id;
}

HRESULT CheckCallableOn(const CJuxTransaction& transaction, ObjectId method,
                        const CJuxValue& object) {
  const std::optional<ObjectKey> key = Store::KeyOf(object);
  const ObjectId class_id = key ? ClassOf(transaction, *key) : 0;
  if (class_id == 0) {
    return RaiseKernelError(Meta::kErrNoObject, {key ? AddressText(key->id) : std::string()});
  }
  ActionBinding binding;
  if (!ActionRegistry::Get().Find(method, class_id, binding)) {
    return RaiseKernelError(kErrNoImplementation, {AddressText(method)});
  }
  return S_OK;
}

HRESULT CheckCallable(const CJuxTransaction& transaction, const CJuxObject& method,
                      const CJuxValue& object, const CJuxValue& selection) {
  const Store& store = Store::Get();
  const std::optional<ObjectKey> key = Store::KeyOf(method);
  if (!key || !store.Exists(transaction, *key)) {
    return RaiseKernelError(Meta::kErrNoObject, {key ? AddressText(key->id) : std::string()});
  }
  if (!store.CheckRight(transaction, *key, Meta::kRightRead)) {
    return RaiseKernelError(Meta::kErrNoReadAccess, {store.GetReferenceName(transaction, key->id)});
  }
  HRESULT result = CheckCallableOn(transaction, key->id, object);
  const CJuxValue* selected = CJuxValueArray::GetData(selection);
  for (std::uint32_t i = 0, count = selection.GetValueCount(); SUCCEEDED(result) && i < count;
       ++i) {
    result = CheckCallableOn(transaction, key->id, selected[i]);
  }
  return result;
}

HRESULT GetAttributeRecursive(ActionContext& call) {
  const CJuxObject attribute = CJuxObject::FromValue(GetParameterValue(call.method, 1));
  if (!AttributeOf(attribute)) {
    return RaiseKernelError(Meta::kErrInvalidValue, {"GetAttributeRecursive"});
  }
  const std::optional<ObjectKey> start = Store::KeyOf(call.target);
  if (!start) return RaiseKernelError(Meta::kErrNoObject, {std::string()});
  std::unordered_set<ObjectId> seen{start->id};
  std::deque<CJuxObject> pending{call.target};
  CJuxValueArray reached;
  while (!pending.empty()) {
    const CJuxValue values = pending.front().GetAttribute(call.transaction, attribute);
    pending.pop_front();
    const CJuxValue* value = CJuxValueArray::GetData(values);
    for (std::uint32_t i = 0, count = values.GetValueCount(); i < count; ++i, ++value) {
      const std::optional<ObjectKey> key = Store::KeyOf(*value);
      if (!key || !seen.insert(key->id).second) continue;
      if (HRESULT hr = reached.Append(*value); FAILED(hr)) return hr;
      pending.push_back(CJuxObject::FromValue(*value));
    }
  }
  return SetParameter(call.method, 2, CJuxObject(), reached);
}

}  // namespace

bool IsGhost(const CJuxTransaction& transaction, const CJuxValue& value) {
  const std::optional<ObjectKey> key = Store::KeyOf(value);
  return key && !Store::Get().Exists(transaction, *key);
}

bool IsMultipleAttribute(const CJuxTransaction&, const CJuxValue& attribute) {
  const std::optional<AttributeInfo> info = AttributeOf(attribute);
  return info && info->multiple;
}

bool IsMultipleAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute,
                         const CJuxValue& type) {
  return AttributeOf(attribute) && (IsMultipleAttribute(transaction, attribute) ||
                                    TypeMultiplicity(transaction, type).value_or(false));
}

bool IsChangeableAttribute(const CJuxTransaction&, const CJuxValue& attribute) {
  const std::optional<AttributeInfo> info = AttributeOf(attribute);
  return info && info->definition != Meta::kObjClass && info->definition != Meta::kObjAddress;
}

bool IsUniqueAttribute(const CJuxTransaction& transaction, const CJuxValue& attribute,
                       const CJuxValue& type) {
  return AttributeOf(attribute) && !IsMultipleAttribute(transaction, attribute, type);
}

bool IsMultipleTypeOrAttribute(const CJuxTransaction& transaction, const CJuxValue& definition) {
  return TypeMultiplicity(transaction, definition)
      .value_or(IsMultipleAttribute(transaction, definition));
}

bool IsContentOrDictionaryAttribute(const CJuxTransaction&, const CJuxValue& attribute) {
  const std::optional<AttributeInfo> info = AttributeOf(attribute);
  return info &&
         (info->kind == Meta::kContentAttribute || info->kind == Meta::kDictionaryAttribute);
}

CJuxString GetLanguageTag(const CJuxTransaction& transaction, const CJuxValue& language) {
  const CJuxObject object = CJuxObject::FromValue(language);
  const CJuxString code = object.GetStr(transaction, Store::Get().MakeObject(Meta::kLanguageCode));
  std::string tag;
  std::string part;
  const auto end_part = [&] {
    if (part.empty()) return;
    tag += (tag.empty() ? "" : "-") + TagPart(std::move(part), tag.empty());
    part.clear();
  };
  for (const char* c = code.GetChars(); *c != 0; ++c) {
    if (IsTagCharacter(*c)) {
      part += *c;
    } else {
      end_part();
    }
  }
  end_part();
  return CJuxString::FromCStr(tag.c_str());
}

HRESULT MergeUniqueObjectArrays(JuxLib::CJuxValueArray& target, const CJuxValue& more) {
  const CJuxValue* elements = more.IsArray() ? JuxLib::CJuxValueArray::GetData(more) : &more;
  for (std::uint32_t i = 0; i < more.GetValueCount(); ++i) {
    if (CJuxObject::FromValue(elements[i]).GetID() == 0) continue;
    if (JuxLib::ValueArrayFindObject(target, elements[i], 0) != JuxLib::kNotFound) continue;
    if (const HRESULT appended = target.Append(elements[i]); FAILED(appended)) return appended;
  }
  return S_OK;
}

CJuxObject GetObjectIcon(const CJuxTransaction& transaction, const CJuxValue& object) {
  const std::optional<ObjectRef> ref = Store::RefOf(object);
  if (!ref) return CJuxObject();
  const CJuxValue icon = Store::Get().ReadUncheckedOwnOrClass(transaction, *ref, Meta::kObjIcon);
  return HasValue(icon) ? CJuxObject::FromValue(icon) : CJuxObject();
}

HRESULT CheckMethod(const CJuxTransaction& transaction, const CJuxObject& method,
                    const CJuxValue& object, const CJuxValue&, const CJuxValue& selection, bool,
                    bool) {
  return CheckCallable(transaction, method, object, selection);
}

HRESULT CheckMethod(const CJuxTransaction& transaction, const CJuxObject& method,
                    const CJuxValue& object, const CJuxValue&, bool) {
  return CheckCallable(transaction, method, object, CJuxValue());
}

HRESULT CheckMethod(const CJuxValue& object, const CJuxObject& method, const CJuxValue&) {
  return CheckCallable(CJuxRuntime::GetThreadTransaction(), method, object, CJuxValue());
}

void RegisterToolActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionGetAttributeRecursive, GetAttributeRecursive);
  RegisterThemeActions(registry);
  RegisterClientFileActions(registry);
}

}  // namespace JuxTools
