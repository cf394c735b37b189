#include "forms/formpagelist.h"

void InitFormViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const FormViewRequest& request) {
  InitViewSetupBase(setup, context, JuxLib::CJuxValue(), nullptr, request.force);
  setup.owner = request.object;
  setup.form_request = request.arguments;
  setup.flags = request.flags;
  setup.allow_form_template = true;
  setup.request_flag = request.request_flag;
  setup.allow_item_tree = request.allow_item_tree;
  setup.lead_item_tree = request.lead_item_tree;
}

void InitEditViewSetup(ViewSetup& setup, ViewProcessContext& context,
                       const JuxLib::CJuxValue& object, const WytGuiBase::AnsiStr& form_text,
                       GuardList* guards, bool force, bool lead_item_tree) {
  InitViewSetupBase(setup, context, JuxLib::CJuxValue(), guards, force);
  setup.owner = object;
  if (!form_text.IsEmpty()) {
    setup.form_request =
        JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromAnsiStr(form_text));
  }
  setup.allow_form_template = true;
  setup.allow_item_tree = true;
  setup.lead_item_tree = lead_item_tree;
  setup.flags = 0;
}

void DestroyFormViewSetup(ViewSetup& setup) { setup = ViewSetup(); }

JuxLib::CJuxValueArray BuildFormPageList(ViewSetup&, const FormPageListOptions&) {
  return JuxLib::CJuxValueArray();
}
