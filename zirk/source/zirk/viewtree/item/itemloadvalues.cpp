#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The variable of the kernel component that names the paths to load too.
constexpr std::uint32_t kLoadPathVariable = 995;

// The attributes every listed object shows.
CJuxValueArray PreloadedAttributes() {
  const CJuxValue attributes[] = {
      *JuxRef_objlabel(),       *JuxRef_objicon(),     *JuxRef_objfonteffect(),
      *JuxRef_objstatenumber(), *JuxRef_objlistinfo(), *JuxRef_objlistmark(),
      *JuxRef_objlisthint(),    *JuxRef_objcontent(),
  };
  return CJuxValueArray::FromObjects(attributes, std::size(attributes));
}

// The attribute paths of the children that load their values.
CJuxValueArray ChildLoadPaths(const Item& item) {
  CJuxValueArray paths;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const Item& child = *node->element;
    if (!child.load_values || child.attribute_path.GetCount() == 0) continue;
    JuxLib::CJuxAggregate path = JuxLib::CJuxAggregate::Create(*JuxRef_LoadPath());
    DropResult("setting a load path",
               path.SetAttribute(*JuxRef_loadpathdefinitions(), child.attribute_path.definitions));
    DropResult("listing a load path", paths.Append(path));
  }
  return paths;
}

}  // namespace

HRESULT Item::LoadValues(ViewProcessContext& context, const CJuxValue& value) {
  TimedEvent timed = TimeEngineOperation<kEventItemLoadValues>();
  timed.Begin();
  if (value.GetType() != JuxLib::CJuxType::OBJECTARRAY || value.GetValueCount() == 0) {
    return S_OK;
  }
  const CJuxValueArray attributes = PreloadedAttributes();
  context.transaction.SetVariable(*JuxRef_TxVarKernel(), kLoadPathVariable, *JuxRef_LoadPath(),
                                  ChildLoadPaths(*this));
  JuxLib::CJuxRuntime::LoadSpecificAttributesEx(context.transaction, value, attributes, attributes,
                                                0);
  context.transaction.ClearVariable(*JuxRef_TxVarKernel(), kLoadPathVariable);
  return S_OK;
}
