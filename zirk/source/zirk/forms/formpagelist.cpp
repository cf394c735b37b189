#include "forms/formpagelist.h"

void InitFormViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const FormViewRequest& request) {
  InitViewSetupBase(setup, context, JuxLib::CJuxValue(), nullptr, request.force);
  setup.owner = request.object;
  setup.form_request = request.arguments;
  setup.flags = request.flags;
  setup.allow_form_template = true;
}

void DestroyFormViewSetup(ViewSetup& setup) { setup = ViewSetup(); }

JuxLib::CJuxValueArray BuildFormPageList(ViewSetup&, const FormPageListOptions&) {
  return JuxLib::CJuxValueArray();
}
