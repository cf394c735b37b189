#include "resources/clientfiles/preparedentry.h"

#include "h/droppedresult.h"
#include "juxlib/result.h"
#include "resources/clientfiles/preparedfiletable.h"
#include "wytgui/file.h"
#include "wytzip/ziparchive.h"

namespace {

constexpr const char* kLockSite = "PrepareDispatcher";

HRESULT RefuseNames(const FileEntry& entry) {
  if (IsPathSegment(entry.owner_reference) && IsPathSegment(entry.file_name)) return S_OK;
  TracePrepare(4, __LINE__,
               "PrepareContext::PrepareDispatcher: %s: Refused: a name is not one path segment",
               entry.Key().c_str());
  return E_INVALIDARG;
}

// The entry's content; OLE_E_BLANK when absent, the error of an error value.
HRESULT TakeContent(const FileEntry& entry, JuxLib::CJuxValue& content) {
  content = entry.Content();
  if (content.GetTag() == JuxLib::JuxTag::kStatus) return content.GetResult();
  return JuxLib::IsNullValue(content) ? OLE_E_BLANK : S_OK;
}

// Links or copies the file prepared earlier from the same content; false
// when there is none or neither works.
bool ReuseCachedFile(const ThemesCache& cache, const FileEntry& entry, const std::string& hash,
                     const std::string& path) {
  std::string cached;
  if (!GetCachedFile(cache, hash, cached) || cached == path) return false;
  const WytGuiBase::File from(cached);
  const WytGuiBase::File to(path);
  if (WytGuiBase::File::ReplaceByHardLink(from, to) || WytGuiBase::File::Copy(from, to)) {
    SetPreparedFileTime(path, entry.Date());
    return true;
  }
  TracePrepare(4, __LINE__,
               "PrepareContext::PrepareDispatcher: %s: Could not copy [%s] to [%s] (%s)",
               entry.Key().c_str(), cached.c_str(), path.c_str(), LastErrorText().c_str());
  // The recorded file is gone or unreadable: the file written now takes its
  // place in the table.
  ForgetCachedFile(cache, cached);
  return false;
}

HRESULT PrepareFile(EntryPreparation& preparation, EntryKind kind, const FileEntry& entry,
                    const JuxLib::CJuxValue& content) {
  const std::string path = OwnerDirectory(preparation.target, entry) + "/" + entry.file_name;
  const ThemesCache& cache = GetThemesCache();
  if (kind == EntryKind::kPlainFile) {
    ForgetCachedFile(cache, path);
    return WriteContentFile(content, path, entry.Date(), entry.Key(), entry.file_name);
  }
  WytGuiBase::TimedLock lock(GetThemesCacheLock(), kLockSite);
  if (kind == EntryKind::kScript) {
    ForgetCachedFile(cache, path);
    const HRESULT written =
        WriteContentFile(content, path, entry.Date(), entry.Key(), entry.file_name);
    if (SUCCEEDED(written))
      DropResult("joining a script", preparation.combined.scripts.Append(content));
    return written;
  }
  const std::string hash =
      JuxLib::CJuxString::GetChars(JuxLib::CJuxContent::FromValue(content).GetHash());
  ForgetCachedFile(cache, path);
  if (!hash.empty() && ReuseCachedFile(cache, entry, hash, path)) return S_OK;
  const HRESULT written =
      WriteContentFile(content, path, entry.Date(), entry.Key(), entry.file_name);
  if (SUCCEEDED(written) && !hash.empty()) PutCachedFile(cache, hash, path);
  return written;
}

HRESULT PlaceStyle(EntryPreparation& preparation, EntryKind kind, const FileEntry& entry,
                   const JuxLib::CJuxValue& content) {
  const std::string name = StyleSourceName(kind, entry);
  const std::string error_name = kind == EntryKind::kJoinedStyle ? entry.owner_reference : "";
  const HRESULT written =
      WriteThemeStyleFile(preparation.context, preparation.themes, preparation.root, name, content,
                          entry.Date(), error_name);
  if (kind != EntryKind::kJoinedStyle || FAILED(written)) return written;
  std::string joined = name;
  if (const std::size_t at = joined.rfind(".scss");
      at != std::string::npos && at + 5 == joined.size())
    joined.replace(at, 5, ".css");
  preparation.combined.styles.push_back(joined);
  if (entry.file_name != "fonts.css") preparation.combined.second_styles.push_back(joined);
  return written;
}

}  // namespace

HRESULT WriteContentFile(const JuxLib::CJuxValue& content, const std::string& path,
                         const JuxLib::CJuxValue& date, const std::string& key,
                         const std::string& file_name) {
  const HRESULT written = JuxLib::CJuxContent::FromValue(content).GetFile(path.c_str(), 3);
  if (FAILED(written)) {
    TracePrepare(4, __LINE__,
                 "PrepareContext::PrepareDispatcher: %s: Could not prepare content [%s]: %s",
                 key.c_str(), file_name.c_str(),
                 JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(written)));
    return written;
  }
  SetPreparedFileTime(path, date);
  return S_OK;
}

HRESULT UnpackArchive(const PrepareContext& context, const JuxLib::CJuxValue& content,
                      const std::string& directory) {
  const JuxLib::CJuxValue local =
      JuxLib::CJuxContent::FromValue(content).GetFile(context.transaction, JuxLib::CJuxValue(), 3);
  if (FAILED(local.GetResult())) return local.GetResult();
  WytOssZip::ZIPArchive archive;
  if (HRESULT opened =
          archive.Open(JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(local)));
      FAILED(opened)) {
    return opened;
  }
  const HRESULT extracted = archive.Extract(directory);
  const HRESULT closed = archive.Close();
  return FAILED(extracted) ? extracted : closed;
}

HRESULT PrepareEntry(EntryPreparation& preparation, EntryList list,
                     const JuxLib::CJuxValue& value) {
  const FileEntry entry = ReadFileEntry(value);
  if (!preparation.seen_keys.insert(entry.Key()).second) return S_OK;
  if (JuxLib::IsNullValue(entry.content_record)) return S_OK;
  if (HRESULT refused = RefuseNames(entry); FAILED(refused)) return refused;
  const std::string owner_directory = OwnerDirectory(preparation.target, entry);
  if (HRESULT made = CreatePreparedDirectory(
          owner_directory,
          JuxLib::CJuxString::GetChars(entry.owner.GetName(preparation.context.transaction)),
          JuxLib::CJuxString::GetChars(entry.owner.GetAddress()));
      FAILED(made)) {
    return made;
  }
  JuxLib::CJuxValue content;
  if (HRESULT taken = TakeContent(entry, content); FAILED(taken)) return taken;
  if (IsLater(entry.Date(), preparation.combined.newest))
    preparation.combined.newest = entry.Date();
  const EntryKind kind = ClassifyEntry(list, entry.Extension(), entry.file_name);
  switch (kind) {
    case EntryKind::kThemeStyle:
    case EntryKind::kJoinedStyle:
      return PlaceStyle(preparation, kind, entry, content);
    case EntryKind::kArchive: {
      const ThemesCache& cache = GetThemesCache();
      ForgetCachedFile(cache, owner_directory + "/");
      return UnpackArchive(preparation.context, content, owner_directory);
    }
    default:
      return PrepareFile(preparation, kind, entry, content);
  }
}
