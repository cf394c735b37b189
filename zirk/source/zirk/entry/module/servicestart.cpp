/*
 * Warms up the engine at service start by searching for users and workstations and fetching the
 * results in batches. Each kind has its own count setting, which limits the query. A failed search
 * is traced and counts as nothing loaded, so it neither stops the other preload nor the start of
 * the service.
 */
#include "entry/module/servicestart.h"

#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "juxlib/searchresult.h"
#include "state/countsetting.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr std::uint32_t kPreloadBatch = 100;

// Preloads at most the set number of objects of `class_object` by the query
// `format` (the limit and the class's scope filled in); traces what it
// loaded as `what`.
void Preload(const JuxLib::CJuxObject& object, const JuxLib::CJuxTransaction& transaction,
             std::string_view setting, const JuxLib::CJuxObject& scope, std::string_view format,
             const char* what) {
  const std::uint32_t limit = ReadCountSetting(setting, "5000");
  // A limit of 0 turns this preload off before any query is built.
  if (limit == 0) return;
  // The format arrives as a parameter, so it is checked only at run time. It needs the placeholder
  // for the limit first and the one for the scope second.
  const std::string query =
      fmt::format(fmt::runtime(format), limit, scope.GetReference().GetChars());
  const std::uint32_t loaded = PreloadByQuery(object, transaction, query);
  if (loaded == 0) return;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk", "OVTPLOM - Startup: Loaded %u %s",
                        loaded, what);
}

std::uint32_t ReportPreloadFailure(std::string_view query, HRESULT failure) {
  // The query is a view that need not end in a null character, so its length is passed along with
  // it.
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "ovtzirk",
                        "OVTPLOM - Startup: Preload query [%.*s] failed: %s",
                        static_cast<int>(query.size()), query.data(),
                        JuxLib::CJuxResult::GetResultString(failure).GetChars());
  return 0;
}

}  // namespace

std::uint32_t PreloadByQuery(const JuxLib::CJuxObject& object,
                             const JuxLib::CJuxTransaction& transaction, std::string_view query) {
  JuxLib::CJuxValue search_value;
  HRESULT hr = ObjectCallAction_SearchObjectsAsync(
      object, transaction, JuxLib::CJuxString::FromCStr(std::string(query).c_str()), search_value);
  if (FAILED(hr)) return ReportPreloadFailure(query, hr);
  JuxLib::CJuxSearchResult search = JuxLib::CJuxSearchResult::FromValue(search_value);
  // The search can fail although the call that started it succeeded, so its status is checked
  // separately.
  if (hr = search.GetStatus(); FAILED(hr)) return ReportPreloadFailure(query, hr);
  std::uint32_t total = 0;
  for (;;) {
    const JuxLib::CJuxValue batch = search.GetObjects(transaction, kPreloadBatch);
    // A failure in a later batch also answers 0, even if earlier batches were fetched.
    if (hr = batch.GetResult(); FAILED(hr)) return ReportPreloadFailure(query, hr);
    // A single object counts one; anything else that is no list, none.
    const std::uint32_t count = batch.IsArray() ? batch.GetValueCount()
                                : batch.GetType() == JuxLib::CJuxType::OBJECT ? 1
                                                                              : 0;
    total += count;
    // A batch that is not full ends the search. 250 objects come as 100, 100 and 50; 200 take a
    // third, empty batch to reach the end.
    if (count < kPreloadBatch) return total;
  }
}

OVT_EXPORT HRESULT OVTZIRKServiceStarted(JuxLib::CJuxObject* object,
                                         JuxLib::CJuxTransaction* transaction,
                                         JuxLib::CJuxMethod*) {
  // The answer is S_OK even without an object or a transaction; the preloads are then skipped.
  if (object == nullptr || transaction == nullptr) return S_OK;
  Preload(*object, *transaction, "OVTPLOM_PRELOADUSERS", *JuxRef_SecurityScope(),
          "LIMIT {} SCOPE({}) SELECT * FROM User WHERE .active", "users");
  Preload(*object, *transaction, "OVTPLOM_PRELOADWORKSTATIONS", *JuxRef_WorkStation(),
          "LIMIT {} SCOPE({}) SELECT * FROM WorkStation", "workstations");
  return S_OK;
}
