// What one call of client-file preparation works with: the preparation
// context that every step gets, the rules of its results, and the checks and
// file operations all preparing steps share.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>
#include <vector>

// One per use-case call, on the caller's stack.
struct PrepareContext {
  // Starts the kernel runtime on the calling thread and links `transaction`.
  explicit PrepareContext(const JuxLib::CJuxTransaction& transaction);

  HRESULT runtime = S_OK;
  JuxLib::CJuxTransaction transaction;
  // The constants the file writer substituted in this call (const.js).
  std::vector<std::string> used_constants;
};

// Preparation goes on after failures and answers the first: `step` is kept
// only while `result` still tells success.
inline void KeepFirstFailure(HRESULT& result, HRESULT step) {
  if (SUCCEEDED(result)) result = step;
}

// A directory or file name taken from the model must be one path segment:
// not empty, ".", "..", nor holding "/", "\" or NUL, so that it can name
// nothing outside the directory it is put in.
bool IsPathSegment(std::string_view name);

// The call of a preparing use case: E_POINTER without its object,
// transaction or method, E_INVALIDARG when parameter 1, the root directory,
// is not a present string; else `root` is that directory.
[[nodiscard]] HRESULT ReadPreparingCall(const JuxLib::CJuxObject* object,
                                        const JuxLib::CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method, std::string& root);

// Makes `directory` with its missing parents. On failure the kernel error
// JUX.1.1001.1.116743 with `name`, `address`, the path and the system's
// message.
[[nodiscard]] HRESULT CreatePreparedDirectory(const std::string& directory, std::string_view name,
                                              std::string_view address);

// Gives the file at `path` the kernel date-time `date` (a local time, to the
// second) as its modification time; nothing for an absent date.
bool SetPreparedFileTime(const std::string& path, const JuxLib::CJuxValue& date);
// The modification time a kernel date-time stands for, in seconds since
// 1970 (universal time); false for a value that is no date.
bool ToFileTime(const JuxLib::CJuxValue& date, std::int64_t& seconds);

// The later of two kernel date-times, to the second; an absent one loses.
bool IsLater(const JuxLib::CJuxValue& date, const JuxLib::CJuxValue& than);

// The trace of the preparing steps (source "etcsync"), and the system's text
// of the last error for it.
void TracePrepare(int level, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
std::string LastErrorText();
