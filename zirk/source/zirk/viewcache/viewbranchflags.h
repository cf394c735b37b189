// The branch flags of an application view: the flags of its branches ORed.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct CallRecord;

inline constexpr std::uint32_t kExploreBranch = 1;

// So far the view tree does not read branches: no flags, S_OK.
HRESULT GetViewBranchFlags(const CallRecord& record, const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& view, std::uint32_t& flags);
