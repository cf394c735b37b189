// EntryStore: where the state service keeps its entries. An entry is named
// by the token subject it belongs to and its key, so that one subject never
// reaches another's entries, and lives until its expiry (seconds since
// 1970). The stores are used by every request thread at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A stored value, shared by the store and the answers that send it, so that
// a fetch copies no bytes.
using SharedValue = std::shared_ptr<const std::string>;

// Seconds since 1970; the stores and the token check take it as a
// parameter so that tests can set the time.
using SecondsClock = std::function<std::int64_t()>;
std::int64_t SystemSeconds();

struct EntryName {
  std::string_view subject;
  std::string_view key;
};

enum class StoreOutcome {
  kDone,
  kMissing,  // no entry, or an expired one
  kPresent,  // Add found an entry under the name
  kFailed,   // the store itself failed; nothing changed
};

class EntryStore {
 public:
  virtual ~EntryStore() = default;

  // Stores `value` for `validity` seconds unless an unexpired entry holds
  // the name: kDone or kPresent.
  virtual StoreOutcome Add(const EntryName& name, SharedValue value, std::int64_t validity) = 0;
  // The value of an unexpired entry: kDone with *value set, or kMissing.
  virtual StoreOutcome Fetch(const EntryName& name, SharedValue* value) = 0;
  // Lets an unexpired entry live `validity` seconds from now.
  virtual StoreOutcome Extend(const EntryName& name, std::int64_t validity) = 0;
  virtual StoreOutcome Remove(const EntryName& name) = 0;
  // Fetch and Remove as one step: of callers racing for one entry, one gets
  // kDone with *value set, the others kMissing.
  virtual StoreOutcome Take(const EntryName& name, SharedValue* value) = 0;
};

// One text for a name, unambiguous whatever bytes the subject holds: the
// subject's length, ":", the subject, the key.
std::string JoinedName(const EntryName& name);

class Sweeper;

// A store and, for the stores that drop expired entries themselves, the
// thread that does it (stopped before the store goes).
struct OpenedStore {
  OpenedStore();
  OpenedStore(OpenedStore&&) noexcept;
  ~OpenedStore();

  std::unique_ptr<EntryStore> store;
  std::unique_ptr<Sweeper> sweeper;
};

// Opens the store `spec` names: "" for memory, "redis://HOST:PORT", else a
// folder. No store, with *error set, when it cannot be opened.
OpenedStore OpenStore(const std::string& spec, SecondsClock clock, std::string* error);
