#include "resources/clientfiles/preparedfiletable.h"

#include "resources/themes/themescache.h"

#include <algorithm>

std::size_t CachedFileTable::BucketOf(std::string_view hash) {
  std::uint32_t h = 0;
  for (char c : hash.substr(0, 31)) {
    h = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c))) +
        31u * h;
  }
  return h % kBuckets;
}

bool CachedFileTable::Find(std::string_view hash, std::string& path) const {
  for (const Record& record : buckets_[BucketOf(hash)]) {
    if (record.hash == hash) {
      path = record.path;
      return true;
    }
  }
  return false;
}

void CachedFileTable::Insert(std::string_view hash, std::string_view path) {
  auto& bucket = buckets_[BucketOf(hash)];
  const bool known = std::any_of(bucket.begin(), bucket.end(),
                                 [&](const Record& record) { return record.hash == hash; });
  if (known) return;
  bucket.push_front(Record{std::string(hash), std::string(path)});
  hash_of_path_[std::string(path)] = std::string(hash);
}

void CachedFileTable::Forget(const std::string& hash, std::string_view path) {
  buckets_[BucketOf(hash)].remove_if([&](const Record& record) { return record.path == path; });
}

void CachedFileTable::ForgetPath(std::string_view path) {
  if (!path.ends_with('/')) {
    const auto found = hash_of_path_.find(std::string(path));
    if (found == hash_of_path_.end()) return;
    Forget(found->second, path);
    hash_of_path_.erase(found);
    return;
  }
  for (auto it = hash_of_path_.begin(); it != hash_of_path_.end();) {
    if (!it->first.starts_with(path)) {
      ++it;
      continue;
    }
    Forget(it->second, it->first);
    it = hash_of_path_.erase(it);
  }
}

bool GetCachedFile(const ThemesCache& cache, std::string_view hash, std::string& path) {
  WytGuiBase::TimedLock lock(GetThemesCacheLock(), "GetCachedFile");
  return cache.GetPreparedFiles().Find(hash, path);
}

bool PutCachedFile(const ThemesCache& cache, std::string_view hash, std::string_view path) {
  WytGuiBase::TimedLock lock(GetThemesCacheLock(), "PutCachedFile");
  cache.GetPreparedFiles().Insert(hash, path);
  return true;
}

void ForgetCachedFile(const ThemesCache& cache, std::string_view path) {
  WytGuiBase::TimedLock lock(GetThemesCacheLock(), "ForgetCachedFile");
  cache.GetPreparedFiles().ForgetPath(path);
}
