/*
 * Answers the requests of the state service as plain values, apart from any HTTP library. Handle
 * settles the path and then the token, and passes the request to Create when it names no key, or
 * to OnEntry when it does. Both run a value to be stored through CheckValue first, and turn the
 * store's outcome into a status and a body with the small helpers at the top. The service changes
 * none of its own members after construction; what lasts from one request to the next is in the
 * store.
 */
#include "statesvc/stateservice.h"

#include "statesvc/statekey.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kBytesType = "application/octet-stream";

// Moves the text into a shared, constant string, so that handing a value on copies a pointer and
// not the bytes.
SharedValue Shared(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

StateAnswer Text(unsigned status, const SharedValue& text) { return {status, kTextType, text}; }

StateAnswer Message(unsigned status, std::string_view message) {
  return {status, kJsonType, Shared(nlohmann::json{{"Message", message}}.dump())};
}

StateAnswer KeyNotFound() {
  // Built at the first call, which the language makes safe among threads; later answers share the
  // same string.
  static const SharedValue kBody = Shared("Key not found");
  return Text(404, kBody);
}

StateAnswer Done() {
  static const SharedValue kBody = Shared("");
  return Text(200, kBody);
}

StateAnswer Unauthorized() {
  StateAnswer answer = Message(401, "a valid bearer token is needed");
  answer.extra_header = "WWW-Authenticate";
  answer.extra_value = "Bearer";
  return answer;
}

// HTTP wants a 405 to list the methods that would do. The pointer is kept as it is, so `allowed`
// must outlive the answer; the callers pass literals.
StateAnswer NotAllowed(const char* allowed) {
  StateAnswer answer = Message(405, "method not allowed");
  answer.extra_header = "Allow";
  answer.extra_value = allowed;
  return answer;
}

StateAnswer StoreFailed() { return Message(500, "the store failed"); }

// The validity of "x-valid-secs": decimal digits only, at most kMaxValidity.
std::optional<std::int64_t> Validity(const std::optional<std::string_view>& header) {
  // An absent header means the default, while one that is present but empty is refused below.
  if (!header) return StateService::kDefaultValidity;
  std::int64_t seconds = 0;
  auto [end, ec] = std::from_chars(header->data(), header->data() + header->size(), seconds);
  // from_chars takes a minus sign for a signed type, so that is refused by hand; it takes no plus
  // sign or leading space. "5 " parses as 5 but ends before the space, and a number too large for
  // 64 bits sets ec.
  if (header->empty() || (*header)[0] == '-' || ec != std::errc() ||
      end != header->data() + header->size() || seconds > StateService::kMaxValidity) {
    return std::nullopt;
  }
  return seconds;
}

StateAnswer BadValidity() {
  return Message(400, "x-valid-secs is not a whole number of seconds up to 315360000");
}

}  // namespace

StateService::StateService(EntryStore* store, const TokenCheck* tokens, std::size_t max_entry_bytes)
    : store_(store), tokens_(tokens), max_entry_bytes_(max_entry_bytes) {}

StateAnswer StateService::Handle(StateRequest request) const {
  const std::string_view path = request.path;
  if (path == kHealthCheck) {
    static const SharedValue kAlive = Shared("alive");
    return request.method == "GET" ? Text(200, kAlive) : NotAllowed("GET");
  }
  // The character after the base must be a slash: "/stateserver" and "/stateserver/k" pass,
  // "/stateserverX" does not.
  if (!path.starts_with(kBase) || (path.size() > kBase.size() && path[kBase.size()] != '/')) {
    return Message(404, "no such resource");
  }
  std::optional<std::string> subject;
  // A missing header and a refused token both leave the subject unset. This comes before the
  // method is looked at, so a caller without a token gets 401 and not 405.
  if (request.authentication) subject = tokens_->Subject(*request.authentication);
  if (!subject) return Unauthorized();
  if (path.size() == kBase.size()) {
    if (request.method != "POST") return NotAllowed("POST");
    return Create(*subject, std::move(request));
  }
  // Skips the slash; "/stateserver/" gives an empty segment, refused as a key later. The segment
  // views characters the request does not own, so moving the request leaves it valid.
  return OnEntry(*subject, path.substr(kBase.size() + 1), std::move(request));
}

std::optional<StateAnswer> StateService::CheckValue(const StateRequest& request,
                                                    std::int64_t* validity) const {
  const std::optional<std::int64_t> seconds = Validity(request.valid_secs);
  if (!seconds) return BadValidity();
  // Must come before the test for an empty value: a body dropped for its size may arrive here
  // empty, with only the flag set.
  if (request.body_too_large || request.body.size() > max_entry_bytes_) {
    return Message(400, "request body too large");
  }
  if (request.body.empty()) return Message(400, "the value is empty");
  *validity = *seconds;
  return std::nullopt;
}

StateAnswer StateService::Create(const std::string& subject, StateRequest request) const {
  std::int64_t validity = 0;
  if (std::optional<StateAnswer> refusal = CheckValue(request, &validity)) return *refusal;
  // Moved out of the request once, before the loop, so that each attempt offers the same value.
  const SharedValue value = Shared(std::move(request.body));
  // A new GUID key meets one in use about never; a few tries settle it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::optional<std::string> key = NewGuidKey();
    if (!key) return StoreFailed();
    const StoreOutcome outcome = store_->Add({subject, *key}, value, validity);
    if (outcome == StoreOutcome::kDone) return Text(200, Shared(std::move(*key)));
    // Only a key already in use is worth another try with a new one.
    if (outcome != StoreOutcome::kPresent) return StoreFailed();
  }
  return StoreFailed();
}

StateAnswer StateService::OnEntry(const std::string& subject, std::string_view segment,
                                  StateRequest request) const {
  std::string error;
  // Decoded before the method is looked at, so a bad key answers 400 whatever the method. From
  // here on the key is the decoded one, and a POST to "a%2Fb" answers "a/b".
  std::optional<std::string> key = DecodeKeySegment(segment, &error);
  if (!key) return Message(400, error);
  const EntryName name{subject, *key};
  // `take` counts for a DELETE only; a GET that sets it is still a plain fetch.
  if (request.method == "GET" || (request.method == "DELETE" && request.take)) {
    SharedValue value;
    const StoreOutcome outcome =
        request.method == "GET" ? store_->Fetch(name, &value) : store_->Take(name, &value);
    if (outcome == StoreOutcome::kDone) return {200, kBytesType, std::move(value)};
    return outcome == StoreOutcome::kMissing ? KeyNotFound() : StoreFailed();
  }
  if (request.method == "POST") {
    std::int64_t validity = 0;
    if (std::optional<StateAnswer> refusal = CheckValue(request, &validity)) return *refusal;
    switch (store_->Add(name, Shared(std::move(request.body)), validity)) {
      case StoreOutcome::kDone:
        return Text(200, Shared(std::move(*key)));
      case StoreOutcome::kPresent:
        return Message(400, "key is already present");
      // Adding needs no earlier entry, so this outcome is answered as a failure of the store and
      // not as 404.
      case StoreOutcome::kMissing:
      case StoreOutcome::kFailed:
        break;
    }
    return StoreFailed();
  }
  StoreOutcome outcome = StoreOutcome::kFailed;
  if (request.method == "PUT") {
    const std::optional<std::int64_t> validity = Validity(request.valid_secs);
    if (!validity) return BadValidity();
    outcome = store_->Extend(name, *validity);
  } else if (request.method == "DELETE") {
    outcome = store_->Remove(name);
  } else {
    return NotAllowed("GET, POST, PUT, DELETE");
  }
  if (outcome == StoreOutcome::kDone) return Done();
  return outcome == StoreOutcome::kMissing ? KeyNotFound() : StoreFailed();
}
