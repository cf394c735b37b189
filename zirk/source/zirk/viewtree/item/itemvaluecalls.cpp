#include "viewtree/item/itemvaluecalls.h"

#include "viewtree/containers/writercalls.h"

HRESULT WriteItemValueBegin(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                            const char* first, const char* second) {
  return CallWriter(context, container, &IFlatViewWriter::BeginValue, first, second);
}

HRESULT WriteItemValueEnd(ViewProcessContext& context, VCSingle<IFlatViewWriter>& container,
                          const char* text, std::uint8_t flag) {
  return CallWriter(context, container, &IFlatViewWriter::EndValue, text, flag);
}

HRESULT ShowValueReadOnly(ViewProcessContext& context, VCControlWriter& container,
                          const JuxLib::CJuxValue* value) {
  const WriterScope<IViewValue> scope = VC::EnterViewValueScope(context, container);
  if (scope.Result() == E_NOINTERFACE) return S_OK;
  if (FAILED(scope.Result())) return scope.Result();
  return scope->ViewValue(value);
}
