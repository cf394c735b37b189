/*
 * Binds the access-list control to its attribute and fills its columns from a search of the local
 * objects, sorted before use.
 */
#include "references/xmlacl.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "references/acltypeorder.h"

using JuxLib::CJuxValue;

HRESULT CXMLAcl::BindAttribute(const CJuxValue* attribute, const char*, std::uint64_t) {
  attribute_definition = attribute != nullptr ? *attribute : CJuxValue();
  layout_word_ |= kLayoutBound;
  return S_OK;
}

HRESULT CXMLAcl::LoadAccessTypes() {
  // A filled list is final for this control: access types added later appear only in a new one.
  if (access_types.GetCount() > 0) return S_OK;
  DropResult("starting the kernel runtime", JuxLib::CJuxRuntime::BootStatic());
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  DropResult("listing the access types",
             access_types.AssignOrEmpty(
                 JuxLib::CJuxRuntime::SearchLocalObjects(transaction, *JuxRef_AccessType())));
  SortAccessTypes(transaction, access_types);
  return S_OK;
}
