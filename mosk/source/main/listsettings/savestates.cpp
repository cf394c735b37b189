#include "h/juxrefs.h"
#include "listsettings/appearanceusecases.h"
#include "listsettings/defaultviewaccess.h"
#include "listsettings/liststates.h"

#include <array>

using MoskListSettings::ListState;

OVT_MOSK_USE_CASE(OVTMOSKGetColumnSaveStates) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  bool line_step = false;
  if (HRESULT hr = MoskListSettings::ReadPathLineStep(*method, 7, 8, line_step); FAILED(hr)) {
    return hr;
  }
  // Parameters 2 to 6: the user's own and class settings, the object's and
  // the class's defaults, the defaults at all.
  std::array<ListState, 5> states{true, true, std::nullopt, std::nullopt, !line_step};
  if (line_step) {
    states[2] = states[3] = false;
  } else {
    if (MoskListSettings::MayWriteDefaultView(*transaction, *object, *JuxRef_objectviews())) {
      states[2] = true;
    }
    if (MoskListSettings::MayWriteDefaultView(*transaction, object->GetClass(),
                                              *JuxRef_classviews())) {
      states[3] = true;
    }
  }
  HRESULT written = MoskListSettings::WriteStates(*method, 2, states);
  if (SUCCEEDED(written)) written = MoskListSettings::WriteState(*method, 9, line_step);
  return written;
}
