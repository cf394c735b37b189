#include "public/objectinfoform.h"

#include "forms/objectinfoforms.h"
#include "h/droppedresult.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

JuxLib::CJuxValueArray& RunObjectInfoForm(ViewSetup& setup, JuxLib::CJuxValueArray& entries,
                                          const JuxLib::CJuxValue& first_argument,
                                          const JuxLib::CJuxValue& second_argument,
                                          const JuxLib::CJuxValue& third_argument) {
  entries.Clear();
  setup.allow_form_template = false;
  AppView view;
  DropResult("evaluating the object-information forms",
             EvaluateObjectInfoForms(setup, view, setup.owner, JuxLib::CJuxValue(), entries,
                                     first_argument, JuxLib::CJuxValueArray(), second_argument,
                                     third_argument, ObjectInfoFormOptions{}));
  return entries;
}
