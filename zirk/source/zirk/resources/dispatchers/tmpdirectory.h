// The temporary resource directory holder: where the prepared client files
// live on this server. The host's server variable "REPLICATIONDIRECTORY",
// read on the first request that can give it, or the directory that
// GetTmpDirectory (localtmpdirectory.h) computes for pages rendered without
// a web server; the last writer wins.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <mutex>
#include <string>

class TmpDirectoryHolder {
 public:
  std::string Get() const;
  void Set(std::string path);

 private:
  mutable std::mutex mutex_;
  std::string path_;
};

// The process's holder; never fails.
TmpDirectoryHolder& GetTmpDirectoryHolder();

// Reads the directory from `request` (a kernel value holding the request
// object) unless a request did before: 0, the request value's own failure
// when it is blank or an error, "cannot access control" when it is no
// request channel, or the host's failure. Only a successful read counts: a
// failed one is tried again with the next request.
[[nodiscard]] HRESULT InitTmpDirectory(const JuxLib::CJuxValue& request);

// Hands `directory` to the kernel: the action JUX.1.1001.1.20531 on the
// current user in `transaction`. The action's result; the current user's
// failure, or OLE_E_BLANK, when nobody is signed in (nothing is called).
[[nodiscard]] HRESULT HandTmpDirectoryToKernel(const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& directory);

// Forgets the directory, so that the next request reads it again.
void ResetTmpDirectoryForTesting();
