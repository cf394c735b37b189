// The prepared-file table: which file was prepared from a content, by the
// content's hash, so that an equal content elsewhere is linked to that file
// instead of being written again. One per process, inside the themes cache;
// read and written only under GetThemesCacheLock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <unordered_map>

class ThemesCache;

class CachedFileTable {
 public:
  static constexpr std::size_t kBuckets = 997;

  // h = byte + 31 * h over the first 31 bytes (signed, 32 bits), taken as
  // unsigned modulo kBuckets.
  static std::size_t BucketOf(std::string_view hash);

  // The path recorded for `hash`; false when none is.
  bool Find(std::string_view hash, std::string& path) const;
  // Records the pair unless `hash` has a record already.
  void Insert(std::string_view hash, std::string_view path);
  // Forgets every record naming `path` (or, for a path ending in "/", a
  // file below it): its file is about to be written anew, so it may soon
  // hold other bytes than those recorded.
  void ForgetPath(std::string_view path);

 private:
  struct Record {
    std::string hash;
    std::string path;
  };
  void Forget(const std::string& hash, std::string_view path);

  std::array<std::forward_list<Record>, kBuckets> buckets_;
  // The hash each recorded path is recorded for, so that a path is found
  // without walking the buckets.
  std::unordered_map<std::string, std::string> hash_of_path_;
};

// The table's operations under the themes cache lock, entered with the site
// texts "GetCachedFile", "PutCachedFile" and "ForgetCachedFile".
bool GetCachedFile(const ThemesCache& cache, std::string_view hash, std::string& path);
bool PutCachedFile(const ThemesCache& cache, std::string_view hash, std::string_view path);
void ForgetCachedFile(const ThemesCache& cache, std::string_view path);
