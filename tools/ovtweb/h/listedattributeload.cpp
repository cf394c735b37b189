/*
 * Loads the attributes a list needs for many objects in one kernel call. LoadListedAttributes puts
 * the load paths, which MakeLoadPath can build, into a transaction variable, calls the runtime and
 * clears the variable again. The three steps have to keep that order, and each runs whatever the
 * one before it returned.
 */
#include "h/listedattributeload.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <iterator>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The variable of the kernel component that names the paths to load too.
constexpr std::uint32_t kLoadPathVariable = 995;

CJuxValueArray FixedAttributes() {
  const CJuxValue attributes[] = {
      *JuxRef_objlabel(),       *JuxRef_objicon(),     *JuxRef_objfonteffect(),
      *JuxRef_objstatenumber(), *JuxRef_objlistinfo(), *JuxRef_objlistmark(),
      *JuxRef_objlisthint(),    *JuxRef_objcontent(),
  };
  return CJuxValueArray::FromObjects(attributes, std::size(attributes));
}

}  // namespace

JuxLib::CJuxAggregate MakeLoadPath(const CJuxValue& path) {
  JuxLib::CJuxAggregate load_path = JuxLib::CJuxAggregate::Create(*JuxRef_LoadPath());
  if (!JuxLib::HasValue(load_path) ||
      FAILED(load_path.SetAttribute(*JuxRef_loadpathdefinitions(), path))) {
    return JuxLib::CJuxAggregate();
  }
  return load_path;
}

void LoadListedAttributes(const JuxLib::CJuxTransaction& transaction, const CJuxValue& objects,
                          const CJuxValueArray& paths, bool paths_only) {
  const CJuxValueArray attributes = paths_only ? CJuxValueArray() : FixedAttributes();
  // Variables are set through a non-const copy, as the transaction comes in const; the load itself
  // uses the one passed in.
  JuxLib::CJuxTransaction writable = transaction;
  DropResult(
      "naming the paths to load",
      writable.SetVariable(*JuxRef_TxVarKernel(), kLoadPathVariable, *JuxRef_LoadPath(), paths));
  DropResult("loading the listed objects' attributes",
             JuxLib::CJuxRuntime::LoadSpecificAttributesEx(transaction, objects, attributes,
                                                           attributes, 0));
  // Paths left behind would still be set for a later load in the same transaction.
  DropResult("clearing the paths to load",
             writable.ClearVariable(*JuxRef_TxVarKernel(), kLoadPathVariable));
}
