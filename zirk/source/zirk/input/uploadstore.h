// UploadStore: where the files uploaded with one form go, and the one place
// that decides how they are stored. The multipart parser hands it each file
// part, one at a time: Begin with the file name the client gave, Write the
// part's bytes, Finish.
//
// - Folder and name: the foundation's rule (h/uploadfolder.h), which the
//   controls' reader of a posted upload path checks against: each file in a
//   new folder "zirk-XXXXXX" of its own, under the client's name made safe
//   as one path component.
// - Import check: asked with the stored name and size 0 before anything is
//   made, and again with the size the file reached once it is whole, so that
//   a size limit holds for a file that streams in.
// - Removal: every folder the store made goes, with its contents, when the
//   store is emptied or destroyed, so an upload never outlives its form.
//
//   UploadStore uploads(importObject);
//   uploads.Begin(clientName);
//   uploads.Write(bytes);
//   std::string path;
//   uploads.Finish(path);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UploadStore {
 public:
  // An import check: a failure refuses the file with that result.
  using ImportCheck = std::function<HRESULT(std::uint64_t size, std::string_view stored_name)>;

  // Checks each file with the kernel's import check (JuxTools::
  // CheckImportLimit, in a transaction of its own) for `importObject`, the
  // object the upload is for.
  explicit UploadStore(const JuxLib::CJuxValue& import_object);
  // Checks each file with `check`.
  explicit UploadStore(ImportCheck check);
  ~UploadStore();
  UploadStore(UploadStore&& other) noexcept;
  UploadStore& operator=(UploadStore&& other) noexcept;
  UploadStore(const UploadStore&) = delete;
  UploadStore& operator=(const UploadStore&) = delete;

  // Begins the file the client calls `clientName`: 0, or the import check's
  // refusal (nothing made), the server fault "cannot create unique directory
  // ..." (ReportServerFault) or the kernel error of a file that cannot be
  // created. A file begun before and not finished is dropped.
  [[nodiscard]] HRESULT Begin(std::string_view client_name);
  // Appends to the file begun: 0, or the system's failure.
  [[nodiscard]] HRESULT Write(std::string_view bytes);
  // Closes the file begun and checks it with its size: 0 and its full path,
  // or the kernel error of a file that cannot be closed, or the refusal.
  [[nodiscard]] HRESULT Finish(std::string& path);

  // The folders made so far.
  const std::vector<std::string>& GetDirectories() const { return directories_; }
  // Removes every folder made, with its contents.
  void RemoveAll();

 private:
  struct OpenFile;

  ImportCheck check_;
  std::vector<std::string> directories_;
  std::unique_ptr<OpenFile> open_;
};
