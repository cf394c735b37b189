// A text that is written once, from empty to its final value, while the
// writer holds a lock, and read by anyone without one: a reader sees either
// nothing yet or the whole text.
#pragma once

#include "wytgui/ansistr.h"

#include <atomic>

class OnceText {
 public:
  OnceText() = default;
  // Copies what the other holds now.
  OnceText(const OnceText& other) : imp_(WytGuiBase::AnsiStr(other.Get()).Detach()) {}
  OnceText& operator=(const OnceText&) = delete;
  ~OnceText() { WytGuiBase::AnsiStr::Adopt(imp_.load(std::memory_order_relaxed)); }

  // The text; empty while it is not written.
  WytGuiBase::AnsiStr Get() const {
    return WytGuiBase::AnsiStr::Share(imp_.load(std::memory_order_acquire));
  }
  // Writes `text` when nothing is written yet; the caller's lock keeps
  // writers apart. An empty text writes nothing, so a later writer tries
  // again.
  void Set(WytGuiBase::AnsiStr text) {
    if (imp_.load(std::memory_order_relaxed) != nullptr || text.IsEmpty()) return;
    imp_.store(text.Detach(), std::memory_order_release);
  }

 private:
  std::atomic<WytGuiBase::AnsiStr::Imp*> imp_{nullptr};
};
