// StateService: the requests of the state service, apart from HTTP. Below
// the base "/stateserver":
//
//   POST   base       stores the body under a new GUID key; answers the key
//   POST   base/key   stores the body under key; 400 {"Message": "key is
//                     already present"} when an unexpired entry holds it
//   GET    base/key   the stored bytes
//   PUT    base/key   the entry lives "x-valid-secs" seconds from now
//   DELETE base/key   removes the entry; with "x-take: 1" answers the
//                     stored bytes too, fetch and removal in one step, so
//                     that of callers racing for an entry one gets it
//
// A key that is missing (or expired, or another subject's) answers 404 with
// the body "Key not found". Each call needs the engine's bearer token in
// "Authentication" (401 otherwise); entries belong to its subject. Stores
// and extensions last "x-valid-secs" seconds, 86400 when the header is
// absent. A value over the size limit answers 400 {"Message": "request body
// too large"}; other bad input 400 with a "Message" telling why; nothing is
// stored then. GET /healthcheck/alive answers without a token.
#pragma once

#include "statesvc/entrystore.h"
#include "statesvc/tokencheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct StateRequest {
  std::string_view method;
  std::string_view path;  // as received: keys still percent-encoded
  std::optional<std::string_view> authentication;
  std::optional<std::string_view> valid_secs;
  bool take = false;  // a DELETE answers the removed value
  std::string body;
  bool body_too_large = false;  // the body was dropped for its size
};

struct StateAnswer {
  unsigned status = 200;
  const char* content_type = nullptr;
  SharedValue body;
  // One further header, when extra_header is set.
  const char* extra_header = nullptr;
  const char* extra_value = nullptr;
};

class StateService {
 public:
  static constexpr std::string_view kBase = "/stateserver";
  static constexpr std::string_view kHealthCheck = "/healthcheck/alive";
  static constexpr std::int64_t kDefaultValidity = 86400;
  // Ten years: longer validities are refused.
  static constexpr std::int64_t kMaxValidity = 315360000;

  // `store` and `tokens` must outlive the service.
  StateService(EntryStore* store, const TokenCheck* tokens, std::size_t max_entry_bytes);

  std::size_t MaxEntryBytes() const { return max_entry_bytes_; }

  // Safe to call from every request thread at once.
  StateAnswer Handle(StateRequest request) const;

 private:
  StateAnswer Create(const std::string& subject, StateRequest request) const;
  StateAnswer OnEntry(const std::string& subject, std::string_view segment,
                      StateRequest request) const;
  // The refusal of a value to store, if any; else its validity.
  std::optional<StateAnswer> CheckValue(const StateRequest& request, std::int64_t* validity) const;

  EntryStore* const store_;
  const TokenCheck* const tokens_;
  const std::size_t max_entry_bytes_;
};
