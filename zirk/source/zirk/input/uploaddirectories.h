// The directories made for the files uploaded with one request. Each file
// gets a new, uniquely named directory of its own ("zirk-XXXXXX", owner
// only) below the kernel's runtime directory, or below the base library's
// directory when the kernel names none. The list removes every directory it
// made, with its contents, when it is emptied or destroyed, so an upload
// never outlives the request that brought it.
#pragma once

#include "com/hresult.h"

#include <string>
#include <vector>

class UploadDirectories {
 public:
  UploadDirectories() = default;
  ~UploadDirectories() { RemoveAll(); }
  UploadDirectories(UploadDirectories&& other) noexcept;
  UploadDirectories& operator=(UploadDirectories&& other) noexcept;
  UploadDirectories(const UploadDirectories&) = delete;
  UploadDirectories& operator=(const UploadDirectories&) = delete;

  // Makes a new directory and lists it. Fails with the engine error
  // "cannot create unique directory \"<parent>\": <system message>".
  HRESULT Create(std::string& path);

  const std::vector<std::string>& GetPaths() const { return paths_; }
  // Removes every listed directory with its contents.
  void RemoveAll();

 private:
  std::vector<std::string> paths_;
};
