#include "request/zirkcontrol.h"

HRESULT CZIRKControl::SetSwitchContext(const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& index_path,
                                       const JuxLib::CJuxValue& dictionary,
                                       const JuxLib::CJuxTransaction& transaction) {
  switch_context_.object = object;
  switch_context_.index_path = index_path;
  switch_context_.dictionary = dictionary;
  switch_context_.transaction = transaction;
  return S_OK;
}
