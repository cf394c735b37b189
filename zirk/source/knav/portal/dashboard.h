// The dashboard of the current user as the page control writes it: which
// dashboard applies, its text, its part of the page and the children of the
// page's DashboardHeader. Least form: no dashboard, nothing written.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

class UICtx;

// The dashboard object for `user`; unset when there is none.
[[nodiscard]] HRESULT GetUserDashboard(JuxLib::CJuxValue* dashboard, std::int32_t runtime,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& user,
                                       const JuxLib::CJuxValue& environment);
// The text the dashboard's expression gives for `object`; blank when none.
[[nodiscard]] HRESULT GetDashboardText(JuxLib::CJuxValue* text, std::int32_t runtime,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& dashboard);
// Writes the dashboard part for `text` into the open element of `context`.
[[nodiscard]] HRESULT WriteDashboardPart(UICtx& context, std::int32_t runtime,
                                         const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& text, bool show_feedback,
                                         bool feedback_off, JuxLib::CJuxValue* value);
// Writes the children of the DashboardHeader element just opened.
[[nodiscard]] HRESULT WriteDashboardHeader(UICtx& context, std::int32_t runtime,
                                           const JuxLib::CJuxTransaction& transaction,
                                           bool show_feedback, bool feedback_off, bool is_page);
