// The control of a container made through the thread's custom-control
// cache: one control instance may serve every container that asks for the
// same key.
#pragma once

#include "com/hresult.h"
#include "state/findorbuildcachedcontrol.h"

class VC;
struct IControl;
struct ViewProcessContext;

// The control of `container` from the custom-control cache, made for the
// container's attribute, control object, ProgID (empty: none), name text,
// parameters and owner tag; it lands in the container's `control`.
[[nodiscard]] HRESULT CreateCustomControl(VC& container, ViewProcessContext& context);

// The control for `request` from the custom-control cache into `control`
// (one counted reference, the old one released); the context's current
// container gets the child containers of a cached control's first making.
[[nodiscard]] HRESULT CreateCustomControl(ControlCacheRequest request, ViewProcessContext& context,
                                          IControl** control);
