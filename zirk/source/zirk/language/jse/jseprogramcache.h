// The thread's compiled step-language texts: every text is compiled once
// per thread, per entry rule and per literal mode, and run from its program
// afterwards. The cache is an engine cache of the thread
// (state/enginecacheregistry.h): it takes no lock, and a cache clear gives
// the thread a new, empty one.
//
//   std::shared_ptr<const JseProgram> program =
//       FindJseProgram("count + 1", JseProgram::Form::kList, false);
//
// It keeps at most kMaxEntries programs and kMaxBytes of them; beyond
// either, the programs compiled first go first. A program lives as long as
// a run holds it, so a run outlives a removal that a nested run causes.
//
// Every call of a text asks for its program, mostly at an address it was
// asked at before: FindCompiledJseProgram answers those from the last
// program found at each of a few hundred addresses, without a hash of the
// text or a reference, and the thread's runs (JseProgramRun) keep what a
// nested run's compile or a cache clear would drop until the outermost
// run ends.
#pragma once

#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "language/jse/jsefragments.h"
#include "language/jse/jseprogram.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class JseProgramCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "JseProgramCache!JseProgramCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("JseProgramCache");
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

  explicit JseProgramCache(std::size_t max_entries = kMaxEntries, std::size_t max_bytes = kMaxBytes)
      : max_entries_(max_entries), max_bytes_(max_bytes) {}
  ~JseProgramCache() override;
  JseProgramCache(const JseProgramCache&) = delete;
  JseProgramCache& operator=(const JseProgramCache&) = delete;

  // The program of `text` (NUL-terminated, compared byte for byte), compiled
  // when missing.
  std::shared_ptr<const JseProgram> Find(const char* text, JseProgram::Form form,
                                         bool literal_mode);

  // The fragments of the step text `text` that `walk` finds (jsefragments.h),
  // kept as programs are.
  std::shared_ptr<const JseProgram> FindFragments(const char* text, JseFragmentWalk walk);

  // The compiled program of `text` as Find gives it, null when it is not
  // compiled; the program found last at the address `text` is checked
  // first. Valid until the cache drops it.
  // Inline: every call of a text asks it.
  const JseProgram* FindCompiled(const char* text, JseProgram::Form form, bool literal_mode) {
    const Recent& recent = recent_[RecentSlot(text, form, literal_mode)];
    if (recent.text != text || !recent.program->Reads(text, form, literal_mode)) {
      return FindAndRemember(text, form, literal_mode);
    }
    return recent.program->Compiled() ? recent.program : nullptr;
  }

  // How many programs the caches of the process dropped so far, a cache
  // clear counted too: a program found while it had a count stays valid
  // while it has it.
  static std::uint64_t Drops() { return drops_.load(std::memory_order_relaxed); }

  std::size_t Count() const { return order_.size(); }
  // Bytes of the kept texts and programs.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  struct Entry {
    std::shared_ptr<const JseProgram> program;
    std::size_t bytes;
  };
  // Keyed by the program's own text.
  using Table = std::unordered_map<std::string_view, Entry, TextHash>;
  // One table for each entry rule and literal mode.
  struct Kept {
    Table* table;
    std::string_view text;
  };

  // The last program found at an address, for each form and mode.
  struct Recent {
    const char* text = nullptr;
    const JseProgram* program = nullptr;
  };
  static constexpr std::size_t kRecentSlots = 256;
  static std::size_t RecentSlot(const char* text, JseProgram::Form form, bool literal_mode) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t mixed = (address >> 3) ^ (address >> 11) ^
                                 (static_cast<std::uintptr_t>(form) * 2 + literal_mode) * 97;
    return mixed % kRecentSlots;
  }
  // FindCompiled's look-up of a text not found at its address.
  [[gnu::noinline]] const JseProgram* FindAndRemember(const char* text, JseProgram::Form form,
                                                      bool literal_mode);
  static inline std::atomic<std::uint64_t> drops_{0};

  // The program of `text` in `table`, made by `compile` when missing.
  template <class Compile>
  std::shared_ptr<const JseProgram> FindIn(Table& table, const char* text, Compile compile);
  void DropOldest();

  std::size_t max_entries_;
  std::size_t max_bytes_;
  std::array<Table, 4> tables_;
  // One table for each kind of step text.
  std::unordered_map<JseFragmentWalk, Table> fragment_tables_;
  std::deque<Kept> order_;
  std::size_t bytes_ = 0;
  std::array<Recent, kRecentSlots> recent_{};
};

// For the life of a run of a program: what FindCompiledJseProgram gave
// stays while one lives on the thread.
class JseProgramRun {
 public:
  // Inline: every run makes one.
  JseProgramRun() { ++runs_; }
  ~JseProgramRun() {
    if (--runs_ == 0 && retired_) FreeRetired();
  }
  JseProgramRun(const JseProgramRun&) = delete;
  JseProgramRun& operator=(const JseProgramRun&) = delete;

  // Whether a run lives on the calling thread.
  static bool Active() { return runs_ > 0; }
  // Keeps `program` until the thread's runs end.
  static void Retire(std::shared_ptr<const JseProgram> program);

 private:
  static void FreeRetired();

  // Plain, so that each access is one load of the thread's own.
  static inline thread_local int runs_ = 0;
  static inline thread_local std::vector<std::shared_ptr<const JseProgram>>* retired_ = nullptr;
};

// For the life of one, the calling thread parses every text at every call,
// its programs and fragments left aside: the road a benchmark compares the
// kept one with, and a check of either.
class JseParseEveryCall {
 public:
  JseParseEveryCall() { ++depth_; }
  ~JseParseEveryCall() { --depth_; }
  JseParseEveryCall(const JseParseEveryCall&) = delete;
  JseParseEveryCall& operator=(const JseParseEveryCall&) = delete;

  static bool Active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

// The calling thread's program of `text`; see JseProgramCache::Find.
std::shared_ptr<const JseProgram> FindJseProgram(const char* text, JseProgram::Form form,
                                                 bool literal_mode);
// The calling thread's compiled program of `text`, null for a null text or
// one that does not compile (JseProgramCache::FindCompiled). A thread that
// keeps no cache gets the program in `unkept`, which then holds it.
const JseProgram* FindCompiledJseProgram(const char* text, JseProgram::Form form, bool literal_mode,
                                         std::shared_ptr<const JseProgram>& unkept);
