// The themes cache: every theme that exists when the cache is first needed,
// sorted (by JUX.1.1.1.90, then by address), each with its theme ident, its
// dispatcher and its change time. One per process, built on first use and
// never changed, so it is read without locks.
//
// The cache is the same for every user: it holds the themes not marked
// unusable (JUX.1.1.1.10339), whoever's request built it, so an ident names
// one theme for all users. Whether a user may use a theme is asked where a
// theme is chosen (themechoice.h).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "resources/clientfiles/preparedfiletable.h"
#include "wytgui/timedlock.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct ThemeEntry {
  JuxLib::CJuxObject theme;
  // The first JUX.1.1001.1.32533 on the theme or along its base themes
  // (JUX.1.1001.1.91416); blank when none has one.
  JuxLib::CJuxObject dispatcher;
  std::string ident;
  JuxLib::CJuxValue changed;  // JUX.1.1.1.92
};

class ThemesCache {
 public:
  // Lists all themes with the kernel action JUX.1.1001.1.156525 on the
  // current user; the built-in theme JUX.1.1001.1.91460 is added when the
  // action does not list it. A failed action leaves the built-in theme only.
  ThemesCache();

  const std::vector<ThemeEntry>& GetEntries() const { return entries_; }
  // The entry of `theme`; null when it is not cached.
  const ThemeEntry* Find(const JuxLib::CJuxObject& theme) const;

  // The prepared-file table; only under GetThemesCacheLock.
  CachedFileTable& GetPreparedFiles() const { return *prepared_files_; }

 private:
  std::vector<ThemeEntry> entries_;
  std::unique_ptr<CachedFileTable> prepared_files_ = std::make_unique<CachedFileTable>();
};

// The process's cache, built on the first call.
const ThemesCache& GetThemesCache();

// The lock of the prepared-file table and of the preparation steps that use
// it; named "ThemesCacheLock".
WytGuiBase::TimedCriticalSection& GetThemesCacheLock();

// The ident of the theme at `position` of the sorted list: 'a' + position
// mod 23, then for c = position div 23, while c is not 0, 'a' + (c - 1) mod
// 26 with c becoming (c - 1) div 26: a ... w, aa, ba, ... Never begins with
// x, y or z.
std::string MakeThemeIdent(std::size_t position);

// Negative, 0 or positive: the date-times JUX.1.1.1.90 of `a` and `b`, then
// their address texts.
int CompareThemes(const JuxLib::CJuxObject& a, const JuxLib::CJuxObject& b,
                  const JuxLib::CJuxTransaction& transaction);

// False for an absent theme or one marked unusable (JUX.1.1.1.10339 true);
// asks nothing of the user.
bool IsThemeOffered(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme);

// The ident of `theme`, or of the default theme (GetDefaultTheme) when it is
// unset, blank or an empty reference; empty when the theme is not cached.
std::string GetThemeIdent(const JuxLib::CJuxObject& theme);
