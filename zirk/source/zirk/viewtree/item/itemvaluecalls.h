// The calls through which an item's value reaches its controls: the value
// part of an entry on the flat view, and the value shown read-only by the
// item's own control. Each creates the control on first use and calls it in
// its writer scope.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/vc.h"

#include <cstdint>

struct ViewProcessContext;

// IFlatViewWriter::BeginValue and EndValue of `container`.
[[nodiscard]] HRESULT WriteItemValueBegin(ViewProcessContext& context,
                                          VCSingle<IFlatViewWriter>& container, const char* first,
                                          const char* second);
[[nodiscard]] HRESULT WriteItemValueEnd(ViewProcessContext& context,
                                        VCSingle<IFlatViewWriter>& container, const char* text,
                                        std::uint8_t flag);

// IViewValue::ViewValue of the control of `container`; a control without
// it shows nothing (S_OK). A control that cannot be made answers its
// failure.
[[nodiscard]] HRESULT ShowValueReadOnly(ViewProcessContext& context, VCControlWriter& container,
                                        const JuxLib::CJuxValue* value);
