// The set-up of an item's own control writer from its field definition.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/vc.h"
#include "wytgui/ansistr.h"

#include <array>

// Makes `writer` the control of `definition` (the definition object whose
// value it shows) with the ProgID `control_id` (empty: a built-in
// control), the collected control `parameters` as its parameter dictionary
// and the field definition's two `values`.
void SetupItemControlWriter(VCControlWriter& writer, const JuxLib::CJuxObject& definition,
                            const WytGuiBase::AnsiStr& control_id,
                            const JuxLib::CJuxValue& parameters,
                            const std::array<JuxLib::CJuxValue, 2>& values);
