// The one-call writer operations of the form writers: each makes a
// container's control current (created, bound and templated on first use),
// calls one operation and puts the previous writer back. Each answers the
// operation's result or the failure of making the container current.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/vc.h"

#include <cstdint>

struct ViewProcessContext;

// IFlatViewWriter::ViewEnter, ViewLeave, BeginValue and EndValue.
[[nodiscard]] HRESULT InvokeViewEnter(ViewProcessContext& context, VCFlatViewWriter& container,
                                      std::int32_t level, std::int32_t index, std::int32_t count,
                                      bool empty_entry, const JuxLib::CJuxValueArray* cell);
[[nodiscard]] HRESULT InvokeViewLeave(ViewProcessContext& context, VCFlatViewWriter& container,
                                      const JuxLib::CJuxValueArray* cell);
[[nodiscard]] HRESULT InvokeBeginValue(ViewProcessContext& context, VCFlatViewWriter& container,
                                       const char* first, const char* second);
[[nodiscard]] HRESULT InvokeEndValue(ViewProcessContext& context, VCFlatViewWriter& container,
                                     const char* text, bool raw);

// IViewValue::ViewValue and IViewQuery::ViewQuery of an item's own control;
// S_OK without a call when the control lacks the interface (E_NOINTERFACE).
[[nodiscard]] HRESULT InvokeViewValue(ViewProcessContext& context, VCControlWriter& container,
                                      const JuxLib::CJuxValue& value);
[[nodiscard]] HRESULT InvokeViewQuery(ViewProcessContext& context, VCControlWriter& container,
                                      const char* condition);

// IViewValue::ViewValue of the menu bar control, its writer; E_NOINTERFACE
// when it lacks it.
[[nodiscard]] HRESULT InvokeMenubarViewValue(ViewProcessContext& context,
                                             VCMenubarWriter& container,
                                             const JuxLib::CJuxValue& value);
