/*
 * Stores uploaded files one at a time, each in a new folder, and asks the import check before and
 * after. Begin fills open_, Write appends to it and Finish empties it, so the calls must come in
 * that order; Write and Finish without a file begun return E_UNEXPECTED. Folders stay listed in
 * directories_ even when a later step fails, and RemoveAll deletes them.
 */
#include "input/uploadstore.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/uploadfolder.h"
#include "juxlib/juxtoolsimport.h"
#include "juxlib/kernelerror.h"
#include "juxlib/transaction.h"
#include "win/system.h"
#include "wytgui/debugabort.h"
#include "wytgui/directory.h"
#include "wytgui/file.h"
#include "wytgui/trace.h"
#include "wytgui/writestream.h"

#include <fmt/format.h>

#include <utility>

namespace {

HRESULT FileError(JuxLib::ObjectId error, const WytGuiBase::File& file) {
  return JuxLib::RaiseKernelError(error, {file.GetPath(), WytGuiBase::GetErrorMessage()});
}

}  // namespace

struct UploadStore::OpenFile {
  explicit OpenFile(std::string_view path, std::string stored_name)
      : file(path), name(std::move(stored_name)) {}

  const WytGuiBase::File file;
  const std::string name;
  WytGuiBase::WriteStream stream;
};

// The lambda holds its own copy of the value, since it runs after the constructor has returned.
UploadStore::UploadStore(const JuxLib::CJuxValue& import_object)
    : check_([import_object](std::uint64_t size, std::string_view stored_name) {
        const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
        return JuxTools::CheckImportLimit(
            transaction, import_object,
            JuxLib::CJuxInteger::FromInt64(static_cast<std::int64_t>(size)), stored_name, true);
      }) {}

UploadStore::UploadStore(ImportCheck check) : check_(std::move(check)) {}

UploadStore::~UploadStore() { RemoveAll(); }

UploadStore::UploadStore(UploadStore&& other) noexcept
    : check_(std::move(other.check_)),
      directories_(std::exchange(other.directories_, {})),
      open_(std::move(other.open_)) {}

UploadStore& UploadStore::operator=(UploadStore&& other) noexcept {
  if (this != &other) {
    RemoveAll();
    check_ = std::move(other.check_);
    directories_ = std::exchange(other.directories_, {});
    open_ = std::move(other.open_);
  }
  return *this;
}

HRESULT UploadStore::Begin(std::string_view client_name) {
  open_.reset();
  std::string name = MakeUploadFileName(client_name);
  if (const HRESULT checked = check_(0, name); FAILED(checked)) return checked;
  WytGuiBase::Directory directory = GetUploadRoot();
  const std::string parent = directory.GetPath();
  if (!directory.AppendUnique(kUploadFolderPrefix, true)) {
    return ReportServerFault(fmt::format("cannot create unique directory \"{}\": {}", parent,
                                         WytGuiBase::GetErrorMessage())
                                 .c_str());
  }
  // Listed before the file is opened, so the folder is removed later even if the opening fails.
  directories_.push_back(directory.GetPath());
  // std::move only casts here; the name is moved inside make_unique, after the path has been built
  // from it.
  auto open = std::make_unique<OpenFile>(directory.GetPath() + "/" + name, std::move(name));
  if (!open->stream.Open(open->file)) return FileError(JuxId_ErrFileNotCreated, open->file);
  // Set only once the stream is open, so after a failed Begin a Write finds no file and is
  // refused.
  open_ = std::move(open);
  return S_OK;
}

HRESULT UploadStore::Write(std::string_view bytes) {
  if (!open_) return E_UNEXPECTED;
  return open_->stream.Write(bytes) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

HRESULT UploadStore::Finish(std::string& path) {
  if (!open_) return E_UNEXPECTED;
  // Taken out of open_ at once, so the file counts as ended whatever follows and a second Finish
  // fails.
  const std::unique_ptr<OpenFile> open = std::move(open_);
  if (!open->stream.Close()) return FileError(JuxId_ErrFileNotClosed, open->file);
  if (HRESULT checked = check_(static_cast<std::uint64_t>(open->file.GetSize()), open->name);
      FAILED(checked))
    return checked;
  path = open->file.GetPath();
  return S_OK;
}

void UploadStore::RemoveAll() {
  // Lets go of an unfinished file before its folder is deleted.
  open_.reset();
  for (const std::string& path : directories_) {
    // A folder that cannot be removed is traced and then forgotten with the rest; it is not tried
    // again.
    if (!WytGuiBase::Directory(path).Remove(true)) {
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                            "cannot remove upload directory \"%s\"", path.c_str());
    }
  }
  directories_.clear();
}
