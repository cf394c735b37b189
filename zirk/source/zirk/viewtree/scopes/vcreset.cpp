// A control container made ready to create its control again: the
// control's interfaces and template are dropped, and what the container is
// made for is kept only where a definition fixes it.
#include "viewtree/vc.h"

void VC::Reset(bool clear_value) {
  state = 1;
  multiple = 0;
  data_layout_word = 0;
  control.Reset();
  site_check.Forget();
  page_element.Reset();
  do_default.Reset();
  layout.Reset();
  data_layout.Reset();
  template_itf.Reset();
  template_branch.Reset();
  template_object.Reset();
  template_path.Release();
  template_component.Release();
  template_base_name.Release();
  if (!has_definition) {
    definition = nullptr;
    JuxLib::SetStatusValue(control_object, OLE_E_BLANK);
    JuxLib::SetStatusValue(parameters, OLE_E_BLANK);
    control_id.Release();
    control_name.Release();
  }
  template_name.Release();
  owner_tag = nullptr;
  if (clear_value) JuxLib::SetStatusValue(attribute, OLE_E_BLANK);
  children.DeleteOwned();
}
