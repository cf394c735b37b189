#include "forms/objectinfoforms.h"

HRESULT EvaluateObjectInfoForms(ViewSetup&, AppView&, const JuxLib::CJuxValue&,
                                const JuxLib::CJuxValue&, JuxLib::CJuxValueArray&,
                                const JuxLib::CJuxValue&, const JuxLib::CJuxValueArray&,
                                const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                const ObjectInfoFormOptions&) {
  return S_OK;
}
