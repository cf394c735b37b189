// The two calls of the posted-values reader that go to a node's control
// container: a client command handed to its control, and the control's
// default action (the application a zoom starts).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class VC;
struct ViewProcessContext;

// Hands the request to the container's control through
// IControlRequest::HandleRequest, creating the control first when it is not
// made yet; the control may set `refresh`. The control's branch interface,
// when it has one, writes the branches of its answer. S_OK without effect
// for a control that offers no request interface; a failed creation is
// answered.
[[nodiscard]] HRESULT HandleContainerRequest(ViewProcessContext& context, VC& container,
                                             const JuxLib::CJuxDictionary& request,
                                             const JuxLib::CJuxValue& branch_value,
                                             std::uint8_t& refresh);

// The container's control's IDoDefault::DoDefault with the request, the
// branch value and `application`, which receives what the control names;
// 0 without a control or without the interface. Never creates the control.
[[nodiscard]] HRESULT CallContainerDefault(const VC& container,
                                           const JuxLib::CJuxDictionary& request,
                                           const JuxLib::CJuxValue& branch_value,
                                           JuxLib::CJuxValue& application);
