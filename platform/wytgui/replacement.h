// A file written whole or not at all. The bytes go to a new name beside the
// target (".<tail>-XXXXXX", created exclusively, so no other writer holds
// it), which is renamed over the target once it is whole: a reader sees the
// earlier file or the new one, never a part. A replacement that is not
// committed removes its file, and the target stays as it was. The new file
// takes an existing target's permissions, else the umask's.
#pragma once

#include <cstddef>
#include <string>

namespace WytGuiBase {

class FileReplacement {
 public:
  // Creates the file beside `target`; IsOpen tells whether that worked
  // (the last error says why not).
  explicit FileReplacement(std::string target);
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The name the bytes are written under until Commit.
  const std::string& GetPartPath() const { return part_; }
  int GetDescriptor() const { return fd_; }

  // Appends every byte; false with the last error set.
  bool Write(const char* data, std::size_t size);
  // Closes the file and renames it over the target; on failure the file is
  // removed and the last error set.
  bool Commit();
  // Closes and removes the file; the target is left alone.
  void Abandon();

 private:
  std::string target_;
  std::string part_;
  int fd_ = -1;
};

// A random new name beside `target` (as FileReplacement makes them) under
// which a caller may place a file exclusively, to rename it over the target;
// should another hold it, placing fails and a caller asks again.
std::string MakePartName(const std::string& target);

}  // namespace WytGuiBase
