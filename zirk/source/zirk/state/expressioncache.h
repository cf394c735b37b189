// The thread's cache of parsed kernel expression texts: every text is
// parsed once per thread and then evaluated from its entry. Entries live
// until the cache ends with its thread; they are never removed one by one.
//
//   EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
//   CachedExpression& entry = cache->Lookup("juxobj.objname");
//
// The cache is an engine cache of the thread (state/enginecacheregistry.h):
// it takes no lock, and a version change gives the thread a new, empty one.
// An entry lives as long as the handle it was found through.
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/lazystatic.h"
#include "juxlib/transaction.h"
#include "state/enginecacheregistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One expression text and its parse. A text that does not parse keeps its
// failing status, so that it is not parsed again.
class CachedExpression {
 public:
  explicit CachedExpression(std::string_view text) : text_(text) {}
  CachedExpression(const CachedExpression&) = delete;
  CachedExpression& operator=(const CachedExpression&) = delete;

  const std::string& Text() const { return text_; }
  // The two scope values an evaluation may keep with the entry; blank.
  JuxLib::CJuxValue& ScopeValue(std::size_t index) { return scope_values_.at(index); }
  // The parse, made on first use.
  const JuxLib::CJuxExpression& Parsed();
  bool IsParsed() const { return parsed_; }

  // Evaluations through the entry.
  std::uint32_t use_count() const { return use_count_; }
  void CountUse() { ++use_count_; }

 private:
  friend class ExpressionCache;

  std::string text_;
  std::array<JuxLib::CJuxValue, 2> scope_values_;
  JuxLib::CJuxExpression expression_;
  bool parsed_ = false;
  std::uint32_t use_count_ = 0;
  std::unique_ptr<CachedExpression> next_;
};

class ExpressionCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "ExpressionCache!ExpressionCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("ExpressionCache");
  static constexpr std::uint32_t kBucketCount = 997;
  // Characters of a text that its hash reads.
  static constexpr std::size_t kHashedLength = 254;

  ExpressionCache() = default;
  ExpressionCache(const ExpressionCache&) = delete;
  ExpressionCache& operator=(const ExpressionCache&) = delete;
  ~ExpressionCache() override;

  // The entry of `text` (compared byte for byte), created unparsed when
  // missing.
  CachedExpression& Lookup(std::string_view text);

  // Entries created.
  std::uint32_t Count() const { return count_; }

  // The bucket of `text`: hash × 31 + each of the first kHashedLength
  // characters as a signed byte, in 32-bit arithmetic, modulo kBucketCount.
  static std::uint32_t BucketOf(std::string_view text);

 private:
  std::array<std::unique_ptr<CachedExpression>, kBucketCount> buckets_;
  std::uint32_t count_ = 0;
};

// Whether an evaluation whose result is defined by `definition` answers a
// list even for one value: for no definition, for a type object
// (JUX.1.1.1.408) that is multiple (JUX.1.1.1.150), and for a multiple
// attribute definition.
bool ResultIsMultiValued(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxValue& definition);

// The calling thread's expression cache, made on first use; never shared.
EngineCacheRef<ExpressionCache> GetExpressionCache();
