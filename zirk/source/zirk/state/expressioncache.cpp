/*
 * Hashes an expression text into one of 997 chains, where a byte-for-byte compare finds its entry
 * or a new one goes to the head. The entry is parsed at its first Parsed call, so a lookup alone
 * costs no parse. Entries keep their address while the cache lives, since only the owning pointers
 * move.
 */
#include "state/expressioncache.h"

#include "h/juxrefs.h"
#include "juxlib/juxtools.h"

#include <algorithm>

namespace {

// Parse flags of cached expressions.
constexpr std::uint32_t kCompile = 2;

}  // namespace

const JuxLib::CJuxExpression& CachedExpression::Parsed() {
  if (!parsed_) {
    expression_ = JuxLib::CJuxExpression::Parse(text_, kCompile);
    parsed_ = true;
  }
  return expression_;
}

ExpressionCache::~ExpressionCache() {
  // Unlinked one by one: a long chain must not nest destructor calls.
  for (std::unique_ptr<CachedExpression>& head : buckets_) {
    while (head) head = std::move(head->next_);
  }
}

std::uint32_t ExpressionCache::BucketOf(std::string_view text) {
  std::uint32_t hash = 0;
  for (const char c : text.substr(0, std::min(text.size(), kHashedLength))) {
    // "ab" gives 97 * 31 + 98 = 3105, which is bucket 114.
    hash = hash * 31 + static_cast<std::uint32_t>(static_cast<signed char>(c));
  }
  return hash % kBucketCount;
}

CachedExpression& ExpressionCache::Lookup(std::string_view text) {
  std::unique_ptr<CachedExpression>& head = buckets_[BucketOf(text)];
  for (CachedExpression* entry = head.get(); entry; entry = entry->next_.get()) {
    if (entry->text_ == text) return *entry;
  }
  auto entry = std::make_unique<CachedExpression>(text);
  entry->next_ = std::move(head);
  head = std::move(entry);
  ++count_;
  return *head;
}

bool ResultIsMultiValued(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxValue& definition) {
  if (!JuxLib::HasValue(definition)) return true;
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(definition);
  // A type object carries the multiple flag itself; another value is asked as an attribute
  // definition.
  if (object.HasClass(*JuxRef_Type()).ToBoolean()) {
    return object.GetAttributeValue(transaction, *JuxRef_typemultiple()).ToBoolean();
  }
  return JuxTools::IsMultipleAttribute(transaction, definition);
}

EngineCacheRef<ExpressionCache> GetExpressionCache() { return GetEngineCache<ExpressionCache>(); }
