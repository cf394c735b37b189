// ContainerEntry: one control the built-in and custom control caches keep,
// with what it was made for and the containers it was handed to. Its
// lookup is state/findorbuildcachedcontrol.h; the view tree creates the
// controls (viewtree/controldefinitions/cachedcontrollookup.h).
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string>
#include <vector>

// A control created while an entry's control was being created; handing
// the entry out again gives the container the same child.
struct ControlSubEntry {
  ComPtr<IControl> control;
  JuxLib::CJuxValue attribute;
  JuxLib::CJuxValue control_object;
  std::string control_id;
  std::string control_name;
  JuxLib::CJuxValue parameters;
};

struct ContainerEntry {
  // Null while the control is being created, and when its creation failed
  // before the object existed.
  ComPtr<IControl> control;
  JuxLib::CJuxValue attribute;
  JuxLib::CJuxValue control_object;
  // The attribute's change time (JUX.1.1.1.92) when the entry was last
  // handed out; blank before.
  JuxLib::CJuxValue change_time;
  // The ProgID; empty for the base control.
  std::string control_id;
  std::string control_name;
  JuxLib::CJuxValue parameters;
  // The attribute object's address (domain, store, object).
  std::int64_t attribute_address = 0;
  // The containers' owner tags the control was handed to.
  std::vector<const void*> owners;
  // The result of creating the control; a failed entry keeps failing.
  HRESULT status = S_OK;
  std::vector<ControlSubEntry> sub_entries;
};
