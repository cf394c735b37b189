/*
 * Makes one new directory for each uploaded file and remembers its path, so that RemoveAll can
 * delete it later. Moving hands the list over and leaves the source empty, so one object at a time
 * is responsible for a directory.
 */
#include "input/uploaddirectories.h"

#include "h/engineerror.h"
#include "juxlib/juxruntime.h"
#include "wytgui/debugabort.h"
#include "wytgui/directory.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <utility>

namespace {

// The runtime directory of the kernel, else the base library's own.
WytGuiBase::Directory UploadRoot() {
  const JuxLib::CJuxString runtime = JuxLib::CJuxRuntime::GetDirectory(1);
  if (runtime.GetChars()[0] != '\0') return WytGuiBase::Directory(runtime.GetChars());
  return WytGuiBase::Directory(WytGuiBase::DirectoryType::kBase);
}

}  // namespace

UploadDirectories::UploadDirectories(UploadDirectories&& other) noexcept
    : paths_(std::exchange(other.paths_, {})) {}

UploadDirectories& UploadDirectories::operator=(UploadDirectories&& other) noexcept {
  if (this != &other) {
    // The directories this object listed go first, as their paths are about to be overwritten; the
    // self-check above keeps an object from deleting its own.
    RemoveAll();
    paths_ = std::exchange(other.paths_, {});
  }
  return *this;
}

HRESULT UploadDirectories::Create(std::string& path) {
  WytGuiBase::Directory directory = UploadRoot();
  // Taken now because AppendUnique turns directory into the new one, and the error names the
  // parent.
  const std::string parent = directory.GetPath();
  if (!directory.AppendUnique("zirk", true)) {
    return ReportEngineErrorText(fmt::format("cannot create unique directory \"{}\": {}", parent,
                                             WytGuiBase::GetErrorMessage())
                                     .c_str());
  }
  paths_.push_back(directory.GetPath());
  path = directory.GetPath();
  return S_OK;
}

void UploadDirectories::RemoveAll() {
  for (const std::string& path : paths_) {
    if (!WytGuiBase::Directory(path).Remove(true)) {
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                            "cannot remove upload directory \"%s\"", path.c_str());
    }
  }
  paths_.clear();
}
