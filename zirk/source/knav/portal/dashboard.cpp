/*
 * Gives the page control empty answers: the two getters blank their result, the two writers leave
 * the page as it is, and all four report S_OK.
 */
#include "portal/dashboard.h"

HRESULT GetUserDashboard(JuxLib::CJuxValue* dashboard, std::int32_t, const JuxLib::CJuxTransaction&,
                         const JuxLib::CJuxValue&, const JuxLib::CJuxValue&) {
  *dashboard = JuxLib::CJuxValue();
  return S_OK;
}

HRESULT GetDashboardText(JuxLib::CJuxValue* text, std::int32_t, const JuxLib::CJuxTransaction&,
                         const JuxLib::CJuxValue&, const JuxLib::CJuxValue&) {
  *text = JuxLib::CJuxValue();
  return S_OK;
}

// Leaves `value` untouched, so the caller finds in it what it held before.
HRESULT WriteDashboardPart(UICtx&, std::int32_t, const JuxLib::CJuxTransaction&,
                           const JuxLib::CJuxValue&, bool, bool, JuxLib::CJuxValue*) {
  return S_OK;
}

HRESULT WriteDashboardHeader(UICtx&, std::int32_t, const JuxLib::CJuxTransaction&, bool, bool,
                             bool) {
  return S_OK;
}
