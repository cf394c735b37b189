// The captions a view's branch entries show, as the posted view reads them.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// Appends to `captions` the caption of each branch entry (aggregate) of
// `entries`, in order: the names of its caption object, else its own
// caption, without its first access-key marker "&" (a caption that was the
// marker alone becomes a blank string). An entry without a caption adds
// nothing. S_OK.
[[nodiscard]] HRESULT CollectBranchCaptions(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxValue& entries,
                                            JuxLib::CJuxValueArray& captions);
