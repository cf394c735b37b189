// The handle of an asynchronous kernel search. The stand-in finds every
// object when the search starts (the store is in memory), so a search is
// finished from the start and hands its objects out in batches. Copies of a
// handle share one search; one thread at a time may use it.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JuxLib {

class CJuxSearchResult {
 public:
  // GetState: go on polling; go on while GetCount is above 0; stop.
  static constexpr std::int32_t kRunning = 0;
  static constexpr std::int32_t kFinished = 1;
  static constexpr std::int32_t kStopped = 2;

  // A stopped search without objects; its status is E_POINTER.
  CJuxSearchResult() = default;
  // A finished search that found `objects`, in order.
  static CJuxSearchResult Found(std::vector<ObjectId> objects);
  // A search that could not run; E_INVALIDARG with `errors` as its text.
  static CJuxSearchResult Failed(std::string errors);

  HRESULT GetStatus() const;
  std::int32_t GetState() const;
  // Objects found and not fetched yet.
  std::uint32_t GetCount() const;
  // The next at most `count` objects as an object list. Objects the user
  // may no longer read in `transaction`, or that it no longer has, are
  // passed over.
  CJuxValue GetObjects(const CJuxTransaction& transaction, std::uint32_t count);
  // The text of the faults as a string value; blank when there were none.
  // `asText` is accepted for the callers' sake.
  CJuxValue GetErrors(bool as_text = true) const;
  // Stops the search: what was not fetched is dropped.
  HRESULT Abort();

  // The search as an interface value, the form in which the search action
  // (searchaction.h) hands it out; copies share the search.
  CJuxValue ToValue() const;
  // The search a value of ToValue holds; a stopped search with the status
  // E_INVALIDARG for any other value.
  static CJuxSearchResult FromValue(const CJuxValue& value);

 private:
  struct Search;
  explicit CJuxSearchResult(std::shared_ptr<Search> search) : search_(std::move(search)) {}

  std::shared_ptr<Search> search_;
};

}  // namespace JuxLib
