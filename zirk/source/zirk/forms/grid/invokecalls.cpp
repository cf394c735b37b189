/*
 * Turns a single step of a form writer into one call on a container's control. The flat-view
 * functions and the menu bar go through CallWriter, which gets the interface method and its
 * arguments. Value and query of an item's own control open a WriterScope here, because they have
 * to tell a lacking interface from a real failure. The scope is a local object, so it lasts until
 * the operation has returned.
 */
#include "forms/grid/invokecalls.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"

HRESULT InvokeViewEnter(ViewProcessContext& context, VCFlatViewWriter& container,
                        std::int32_t level, std::int32_t index, std::int32_t count,
                        bool empty_entry, const JuxLib::CJuxValueArray* cell) {
  return CallWriter(context, container, &IFlatViewWriter::ViewEnter, level, index, count,
                    empty_entry ? 1 : 0, cell);
}

HRESULT InvokeViewLeave(ViewProcessContext& context, VCFlatViewWriter& container,
                        const JuxLib::CJuxValueArray* cell) {
  // Only whether there is a cell is passed on, as 1 or 0, not the cell itself as in
  // InvokeViewEnter.
  return CallWriter(context, container, &IFlatViewWriter::ViewLeave,
                    static_cast<std::uint8_t>(cell != nullptr ? 1 : 0));
}

HRESULT InvokeBeginValue(ViewProcessContext& context, VCFlatViewWriter& container,
                         const char* first, const char* second) {
  return CallWriter(context, container, &IFlatViewWriter::BeginValue, first, second);
}

HRESULT InvokeEndValue(ViewProcessContext& context, VCFlatViewWriter& container, const char* text,
                       bool raw) {
  return CallWriter(context, container, &IFlatViewWriter::EndValue, text,
                    static_cast<std::uint8_t>(raw ? 1 : 0));
}

HRESULT InvokeViewValue(ViewProcessContext& context, VCControlWriter& container,
                        const JuxLib::CJuxValue& value) {
  const WriterScope<IViewValue> scope = VC::EnterViewValueScope(context, container);
  // This test has to come before FAILED, which E_NOINTERFACE also satisfies; the other way round
  // an optional interface would become an error.
  if (scope.Result() == E_NOINTERFACE) return S_OK;
  if (FAILED(scope.Result())) return scope.Result();
  return scope->ViewValue(&value);
}

HRESULT InvokeViewQuery(ViewProcessContext& context, VCControlWriter& container,
                        const char* condition) {
  // Creation comes first because `view_query` is read from the container afterwards; a created
  // control without that interface is skipped with S_OK.
  const HRESULT created = container.EnsureCreated(context, 1);
  if (created == E_NOINTERFACE) return S_OK;
  if (FAILED(created)) return created;
  if (!container.view_query) return S_OK;
  const WriterScope<IViewQuery> scope(context, container.view_query.Get(),
                                      container.template_itf.Get(), container.template_branch.Get(),
                                      created);
  return scope->ViewQuery(condition);
}

HRESULT InvokeMenubarViewValue(ViewProcessContext& context, VCMenubarWriter& container,
                               const JuxLib::CJuxValue& value) {
  return CallWriter(context, container, &IViewValue::ViewValue, &value);
}
