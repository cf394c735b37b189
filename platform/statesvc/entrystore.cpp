/*
 * Chooses a store from the form of the spec and returns it together with whatever has to run
 * beside it. Memory and folder stores pass through WithSweeper, which adds a periodic sweep of
 * expired entries; a Redis store is returned without one. Failure shows as an empty store pointer.
 */
#include "statesvc/entrystore.h"

#include "statesvc/filestore.h"
#include "statesvc/memorystore.h"
#include "statesvc/redisstore.h"
#include "statesvc/sweeper.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace {

constexpr std::chrono::seconds kSweepPeriod{60};
constexpr std::string_view kRedisScheme = "redis://";

// HOST:PORT; nothing when the text is not of that form.
std::optional<std::pair<std::string, int>> RedisAddress(std::string_view text) {
  // Splitting at the last colon lets the host contain colons itself: "::1:6379" gives host "::1"
  // and port 6379.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  int port = 0;
  const std::string_view digits = text.substr(colon + 1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // Comparing end with the end of the text refuses trailing characters, as in "6379x"; an empty
  // port already fails in from_chars.
  if (ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return std::pair{std::string(text.substr(0, colon)), port};
}

template <typename Store>
OpenedStore WithSweeper(std::unique_ptr<Store> store) {
  OpenedStore opened;
  if (!store) return opened;
  // The sweeper keeps a plain pointer. Moving the unique_ptr below does not move the store itself,
  // so the pointer stays valid.
  Store* swept = store.get();
  opened.sweeper = std::make_unique<Sweeper>(kSweepPeriod, [swept] { swept->Sweep(); });
  opened.store = std::move(store);
  return opened;
}

}  // namespace

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string JoinedName(const EntryName& name) {
  // Subject "ab" with key "c" gives "2:abc", while "a" with "bc" gives "1:abc".
  std::string joined = std::to_string(name.subject.size());
  joined.reserve(joined.size() + 1 + name.subject.size() + name.key.size());
  joined += ':';
  joined += name.subject;
  joined += name.key;
  return joined;
}

// These are defined here because the header only declares Sweeper, and unique_ptr needs the full
// type to destroy it.
OpenedStore::OpenedStore() = default;
OpenedStore::OpenedStore(OpenedStore&&) noexcept = default;
OpenedStore::~OpenedStore() { sweeper.reset(); }

OpenedStore OpenStore(const std::string& spec, SecondsClock clock, std::string* error) {
  if (spec.empty()) return WithSweeper(std::make_unique<MemoryStore>(std::move(clock)));
  if (!spec.starts_with(kRedisScheme)) {
    return WithSweeper(FileStore::Open(spec, std::move(clock), error));
  }
  OpenedStore opened;
  const auto address = RedisAddress(std::string_view(spec).substr(kRedisScheme.size()));
  if (!address) {
    *error = fmt::format("not redis://HOST:PORT: '{}'", spec);
    return opened;
  }
  opened.store = RedisStore::Open(address->first, address->second, error);
  return opened;
}
