#include "request/appcontrol.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// Filled in with the request history.
HRESULT APPControl::HistoryAttachApplication(const CJuxValue&) { return S_OK; }
HRESULT APPControl::HistorySetApplication(const CJuxValue&) { return S_OK; }
HRESULT APPControl::HistorySetUseCase(std::string_view, bool, bool) { return S_OK; }
HRESULT APPControl::HistorySetApplicationCall(const CJuxTransaction&, const CJuxObject&, bool,
                                              bool) {
  return S_OK;
}
HRESULT APPControl::HistorySetSrcAppView(const CJuxTransaction&, const CJuxObject&,
                                         const CJuxValue&) {
  return S_OK;
}
HRESULT APPControl::HistorySetDstAppView(const CJuxTransaction&, const CJuxObject&,
                                         const CJuxValue&) {
  return S_OK;
}
