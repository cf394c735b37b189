/*
 * Compares the number of selected rows with a configured limit and turns an excess into a recorded
 * read error, not a failed call.
 */
#include "posted/selectionlimit.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewresult.h"

#include <string>

HRESULT CheckSelectionLimit(ViewProcessContext& context, const ViewResult& result,
                            bool ignore_values) {
  const std::uint32_t objects = result.selected_objects.GetValueCount();
  const std::uint32_t indices = result.selected_indices.GetValueCount();
  // Returns before the configuration is read, so a view without a selection cannot fail on it.
  if (ignore_values || (objects == 0 && indices == 0)) return S_OK;
  JuxLib::CJuxValue maximum;
  if (const HRESULT read = ObjectCallAction_GetConfigurationValue(
          *JuxRef_DefaultWebConfiguration(), context.transaction, *JuxRef_maxselection(), maximum);
      FAILED(read)) {
    return read;
  }
  const std::int64_t limit = maximum.ToInteger();
  // Either count alone can exceed: limit 2 with 3 indices and no objects is an error.
  if (limit <= 0 || (objects <= limit && indices <= limit)) return S_OK;
  RecordReadError(context.read_errors,
                  JuxLib::RaiseKernelError(JuxId_ErrTooManyObjects, {std::to_string(limit)}), "",
                  std::nullopt, kReadErrorCode);
  return S_OK;
}
