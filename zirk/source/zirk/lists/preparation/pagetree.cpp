// The preparation of a tree of control containers for a display
// generation: a container of another generation is reset, its control made,
// its page element ended, and in output mode its templates assigned and
// its client files listed for the request, then its children in turn.
#include "viewtree/lists/pagetree.h"

#include "juxlib/lock.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lists/writerscope.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/vc.h"

namespace {

// The request the page is written for: the context's own, else the one
// its adapter serves (a bound child before its parent).
CZIRKControl* RequestControl(const ViewProcessContext& context) {
  if (context.control != nullptr) return context.control;
  return context.adapter != nullptr ? context.adapter->DataControl() : nullptr;
}

// Lists each client file of the container's definition once in the
// request's list, the debug files when the request debugs the client.
HRESULT ListClientFiles(const VC& container, ViewProcessContext& context) {
  CZIRKControl* request = RequestControl(context);
  if (request == nullptr) return E_POINTER;
  if (container.definition == nullptr) return S_OK;
  const JuxLib::CJuxValueArray& files = request->IsClientDebug()
                                            ? container.definition->trace_files
                                            : container.definition->normal_files;
  const JuxLib::JuxSection serial(kSerialContext);
  JuxLib::CJuxValueArray& listed = request->SerialContextList();
  for (std::uint32_t i = 0; i < files.GetCount(); ++i) {
    if (JuxLib::ValueArrayFindString(listed, files[i], 0) != JuxLib::kNotFound) continue;
    if (const HRESULT appended = listed.Append(files[i]); FAILED(appended)) return appended;
  }
  return S_OK;
}

}  // namespace

HRESULT PreparePageElement(VC& container, ViewProcessContext& context, bool collect) {
  const HRESULT created = container.EnsureCreated(context, 1);
  if (FAILED(created)) return created;
  if (!container.page_element) return E_NOINTERFACE;
  const WriterScope<IPageElement> scope(context, container.page_element.Get(),
                                        container.template_itf.Get(),
                                        container.template_branch.Get(), created);
  return scope->EndPageElement(collect ? 1 : 0, 0);
}

HRESULT PreparePageTree(VC& container, ViewProcessContext& context, bool output,
                        std::uint32_t generation) {
  // A container prepared for another generation makes its control anew; one
  // never prepared keeps the control its holder may have made already.
  if (container.display_generation != 0 && container.display_generation != generation) {
    container.Reset(false);
  }
  container.display_generation = generation;
  HRESULT result = container.EnsureCreated(context, 1);
  if (SUCCEEDED(result) && container.page_element) {
    result = PreparePageElement(container, context, output);
  }
  if (output && SUCCEEDED(result)) {
    result = container.SetTemplate(context);
    if (SUCCEEDED(result)) result = ListClientFiles(container, context);
  }
  for (auto* node = container.children.GetHead(); node != nullptr && SUCCEEDED(result);
       node = node->next) {
    result = PreparePageTree(*node->element, context, output, 1);
  }
  return result;
}

HRESULT PreparePageTree(Item&, ViewProcessContext&, const WytGuiBase::AnsiStr&,
                        const WytGuiBase::AnsiStr&) {
  return S_OK;
}

HRESULT PreparePageTree(VC&, ViewProcessContext&) { return S_OK; }
