// FileStore: one file per entry in a folder, so that entries survive a
// restart. A file's name is the digest of the entry's name: no key or
// subject ever chooses a path. Every file is written whole under a
// temporary name and then linked or renamed into place, so a crash leaves
// the old entry or the new one, never part of one. A temporary file is
// locked while its write is in progress; one no writer holds is a crash's
// leftover, and goes at the next sweep (Open sweeps once). Several services
// may share the folder.
//
// A file holds "ovtstate 1 <expiry>\n" and then the value.
#pragma once

#include "statesvc/entrystore.h"

#include <mutex>
#include <optional>
#include <string>

class FileStore : public EntryStore {
 public:
  // Creates `folder` (owner-only) when missing, and sweeps it. Null with
  // *error set when the folder cannot be made or written.
  static std::unique_ptr<FileStore> Open(const std::string& folder, SecondsClock clock,
                                         std::string* error);

  StoreOutcome Add(const EntryName& name, SharedValue value, std::int64_t validity) override;
  StoreOutcome Fetch(const EntryName& name, SharedValue* value) override;
  StoreOutcome Extend(const EntryName& name, std::int64_t validity) override;
  StoreOutcome Remove(const EntryName& name) override;
  StoreOutcome Take(const EntryName& name, SharedValue* value) override;

  // Drops the expired entries, and the temporary files no write holds.
  std::size_t Sweep();

 private:
  struct Read {
    std::int64_t expiry = 0;
    std::string value;
  };
  enum class Place { kLink, kRename };

  FileStore(std::string folder, SecondsClock clock);

  std::string PathOf(const EntryName& name) const;
  // Nothing when the file is missing or not an entry file.
  static std::optional<Read> ReadEntry(const std::string& path, bool with_value);
  // Writes a temporary file and puts it at `path`; kPresent when kLink finds
  // a file there.
  StoreOutcome Place(const std::string& path, std::int64_t expiry, std::string_view value,
                     Place how);

  const std::string folder_;
  const SecondsClock clock_;
  // Changes of one process go one at a time, so that a check of an entry
  // and the change that follows it see the same file.
  std::mutex change_mutex_;
  std::uint64_t taken_count_ = 0;  // under change_mutex_
};
