#include "posted/containercalls.h"

#include "viewtree/vc.h"

HRESULT HandleContainerRequest(ViewProcessContext& context, VC& container,
                               const JuxLib::CJuxDictionary& request,
                               const JuxLib::CJuxValue& branch_value, std::uint8_t& refresh) {
  if (const HRESULT created = container.EnsureCreated(context, 1); FAILED(created)) return created;
  ComPtr<IControlRequest> handler;
  if (!container.control ||
      FAILED(container.control->QueryInterface(IControlRequest::kIid, handler.PutVoid()))) {
    return S_OK;
  }
  // An answer may carry branches (a tree's nodes do), written through the
  // control's own branch interface as when the page is written.
  const WriterScope<ITemplateBranch> scope = VC::EnterScope(context, container);
  return handler->HandleRequest(&request, &branch_value, &refresh);
}

HRESULT CallContainerDefault(const VC& container, const JuxLib::CJuxDictionary& request,
                             const JuxLib::CJuxValue& branch_value,
                             JuxLib::CJuxValue& application) {
  if (!container.do_default) return 0;
  JuxLib::CJuxValue command = branch_value;
  return container.do_default->DoDefault(&request, &command, &application);
}
