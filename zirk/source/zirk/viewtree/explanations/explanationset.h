// Explanations: hints and warnings collected for a view part (an object, a
// branch definition, a page) and the kernel aggregates the page carries
// for them. A set starts with no entries, no aggregates and two blank
// values.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/linkedlist.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

struct ExplanationEntry : WytGuiBase::ParticleAllocator {
  // Kind bits of `kinds`.
  static constexpr std::uint32_t kHint = 0x2;
  static constexpr std::uint32_t kWarning = 0x10;

  ExplanationEntry() = default;
  // Every field is copied; texts and values are shared.
  // (viewtree/records/explanationentry.cpp)
  ExplanationEntry(const ExplanationEntry& source);
  ExplanationEntry& operator=(const ExplanationEntry& source);

  std::uint32_t kinds = 0;
  // Text A, B, D and C of the aggregate (JUX.1.1001.1.91424, 32598, 91427
  // and 91426).
  WytGuiBase::AnsiStr text;
  WytGuiBase::AnsiStr address;
  WytGuiBase::AnsiStr second_text;
  WytGuiBase::AnsiStr title;
  // The entry's texts come from a multilingual list.
  bool has_language_content = false;
  // The user agents the entry is shown to ('?' and '*' wildcards); empty:
  // all.
  WytGuiBase::AnsiStr user_agent_pattern;
};

struct ExplanationSet {
  ExplanationSet() = default;
  ExplanationSet(const ExplanationSet&) = delete;
  ExplanationSet& operator=(const ExplanationSet&) = delete;

  // The collected entries, in the order collected.
  WytGuiBase::PtrStore<ExplanationEntry> entries;
  // One aggregate of type JUX.1.1001.1.91440 per entry.
  JuxLib::CJuxValueArray aggregates;
  // The aggregate carrying multilingual help texts (JUX.1.1.1.6217): the
  // definition CollectExplanations chose last. And a status value.
  JuxLib::CJuxValue source;
  JuxLib::CJuxValue status;
  // The first text of the aggregates, once one was found.
  JuxLib::CJuxValue first_text;

  // ---- Operations of the page generation (viewtree/explanations/explanationset.cpp)
  // Releases the entries and the kernel values.
  void Clear();
  // This set becomes a copy of `from` (entries copied, values shared); a
  // set assigned to itself stays as it is.
  void Assign(const ExplanationSet& from);
  // Appends a copy of each entry of `from`, in order, and its aggregates
  // after this set's in a new list.
  void AppendCopies(const ExplanationSet& from);
  // The aggregates hold at least one.
  bool HasAggregates() const;
  // The first non-empty text of the aggregates (JUX.1.1001.1.32598, else
  // JUX.1.1001.1.91427), read once it is found; empty when none has one.
  WytGuiBase::AnsiStr GetFirstText();

 private:
  void CopyEntries(const ExplanationSet& from);
};
