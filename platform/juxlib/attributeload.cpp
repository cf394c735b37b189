/*
 * Answers the attribute load calls by recording the request and checking the objects; no attribute
 * is read. Each call writes the calling thread's record first and checks afterwards, so a refused
 * request is recorded too. The load paths are taken from a variable of the transaction, which must
 * be set before the call.
 */
#include "juxlib/attributeload.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

namespace JuxLib {
namespace {

// Order and duplicates are kept, so the record shows the list as it was passed.
std::vector<ObjectId> ObjectIds(const CJuxValue& list) {
  std::vector<ObjectId> ids;
  for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
       ++value) {
    ids.push_back(CJuxObject::FromValue(*value).GetID());
  }
  return ids;
}

std::vector<std::vector<ObjectId>> LoadPaths(const CJuxTransaction& transaction) {
  const Store& store = Store::Get();
  const CJuxValue variable = transaction.GetVariable(
      store.MakeObject(kLoadPathComponent), kLoadPathVariable, store.MakeObject(kLoadPathType));
  std::vector<std::vector<ObjectId>> paths;
  // Each value of the variable is an aggregate and becomes one path, in the variable's order. A
  // variable without values gives no paths.
  for (const CJuxValue* path = CJuxValueArray::GetData(variable); path != ValueArrayEnd(variable);
       ++path) {
    paths.push_back(ObjectIds(
        CJuxAggregate::FromValue(*path).GetAttribute(store.MakeObject(kLoadPathDefinitions))));
  }
  return paths;
}

// E_INVALIDARG for an element that is no object, the kernel error of an
// object the transaction does not see.
HRESULT CheckObjects(const CJuxTransaction& transaction, const CJuxValue& objects) {
  // The first bad element decides the result, and an empty list passes. The tag is tested first,
  // so that only real objects reach the visibility check and the error that names the object's id.
  for (const CJuxValue* value = CJuxValueArray::GetData(objects); value != ValueArrayEnd(objects);
       ++value) {
    if (value->GetTag() != JuxTag::kObject) return E_INVALIDARG;
    if (JuxTools::IsGhost(transaction, *value)) {
      return RaiseKernelErrorAddressing(Meta::kErrNoObject, CJuxObject::FromValue(*value).GetID());
    }
  }
  return S_OK;
}

}  // namespace

AttributeLoad& LastAttributeLoad() {
  // One record per thread, so loads on other threads do not disturb it. The reference stays valid
  // until the thread ends, but the next load overwrites its contents.
  thread_local AttributeLoad last;
  return last;
}

HRESULT CJuxRuntime::LoadSpecificAttributesEx(const CJuxTransaction& transaction,
                                              const CJuxValue& objects, const CJuxValue& attributes,
                                              const CJuxValue&, std::uint32_t) {
  AttributeLoad& load = LastAttributeLoad();
  // The counter is the one member that adds up over calls; the others are replaced each time.
  ++load.calls;
  load.objects = objects.GetValueCount();
  load.all = false;
  load.attributes = ObjectIds(attributes);
  load.paths = LoadPaths(transaction);
  return CheckObjects(transaction, objects);
}

HRESULT CJuxRuntime::LoadSpecificAttributes(const CJuxTransaction& transaction,
                                            const CJuxValue& objects, const CJuxValue& attributes,
                                            std::uint32_t flags) {
  return LoadSpecificAttributesEx(transaction, objects, attributes, attributes, flags);
}

HRESULT CJuxRuntime::LoadAllAttributes(const CJuxTransaction& transaction,
                                       const CJuxValue& object) {
  AttributeLoad& load = LastAttributeLoad();
  ++load.calls;
  load.objects = 1;
  load.all = true;
  // Clears what an earlier load of chosen attributes left behind, which would otherwise look like
  // part of this request.
  load.attributes.clear();
  load.paths.clear();
  return CheckObjects(transaction, object);
}

}  // namespace JuxLib
