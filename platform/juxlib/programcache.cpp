/*
 * Looks up an expression's text and parse mode in a memo of the calling thread and parses on a
 * miss; being thread-local, the memo needs no lock.
 */
#include "juxlib/programcache.h"

#include "juxlib/generationmemo.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/store.h"

#include <functional>
#include <string>

namespace JuxLib {
namespace {

struct ProgramKey {
  std::string text;
  std::uint32_t mode = 0;
  bool operator==(const ProgramKey&) const = default;
};

struct ProgramKeyHash {
  std::size_t operator()(const ProgramKey& key) const {
    // Different keys may share a hash; the key's equality tells them apart.
    return std::hash<std::string>()(key.text) * 31 + key.mode;
  }
};

// A model has few such texts; the bound only stops a thread that parses
// many from growing without end.
using ThreadPrograms = GenerationMemo<ProgramKey, CJuxExpression, ProgramKeyHash, 256>;

}  // namespace

CJuxExpression KeptProgram(const CJuxValue& lines, std::uint32_t mode) {
  if (lines.GetValueCount() == 0) return CJuxExpression(S_FALSE, nullptr);
  thread_local ThreadPrograms programs;
  // Must come before Find, or a parse from an earlier schema generation could be returned.
  programs.HoldFor(Store::Get().GetSchemaGeneration());
  ProgramKey key{JuxTools::GetKernelExpressionText(lines), mode};
  if (const CJuxExpression* kept = programs.Find(key)) return JuxTools::ShareExpression(*kept);
  CJuxExpression parsed = CJuxExpression::Parse(key.text, mode);
  // A failed parse is kept too, so Find answers it next time.
  return JuxTools::ShareExpression(programs.Keep(key, std::move(parsed)));
}

}  // namespace JuxLib
