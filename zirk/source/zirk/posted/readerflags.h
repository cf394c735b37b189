// How a posted view's values are read, by its result code or the branch
// chosen:
//
//   code                          ignore  keep    remove  zoom-back  read
//                                 values  lines   lines   apply      allowed
//   a branch                      its     its     neither clear      set
//                                 option  option  option
//   5005, 5022                    clear   clear   set     set        set
//   5007, 5023                    set     clear   clear   clear      set
//   5001, 5024, 5025 "IV_..."     set     clear   clear   clear      clear
//     or "INPLACEEDIT_ABORT..."
//   5001, 5024, 5025 otherwise    clear   path    no path clear      set
//   any other code                clear   set     clear   clear      set
//
// "path": set when the branch index path is not empty.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

// The branch options (JUX.1.1001.1.32425) the reader reads: the view keeps
// empty table lines, the view stays after the branch.
inline constexpr std::int64_t kBranchOptionKeepLines = 8;
inline constexpr std::int64_t kBranchOptionKeepView = 9;

struct ReaderFlags {
  bool ignore_values = false;
  // A table line read empty stays (clear: it is deleted at once).
  bool keep_empty_lines = false;
  // The empty-line pass runs over the visible pages after the read.
  bool remove_empty_lines = false;
  bool zoom_back_apply = false;
  // Clear: not even the ignore-values read runs.
  bool read_allowed = true;
  // The chosen branch keeps the view.
  bool keep_view = false;
};

// The flags of `code` with `command` and whether the branch index path is
// empty; for a branch code those of the branch definition `branch` (an
// aggregate): ignore values by its boolean JUX.1.1001.1.32432, keep lines and
// keep view by its options.
ReaderFlags GetReaderFlags(std::int64_t code, std::string_view command, bool path_empty,
                           const JuxLib::CJuxValue& branch);
