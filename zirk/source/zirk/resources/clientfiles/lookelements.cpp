#include "resources/clientfiles/lookelements.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "resources/clientfiles/entrykind.h"
#include "resources/clientfiles/fileentry.h"
#include "resources/clientfiles/preparedentry.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsImage(PrepareContext& context, const std::string& extension) {
  JuxLib::CJuxValue type;
  JuxLib::CJuxValue unused;
  if (FAILED(ObjectCallAction_GetMimeType(
          JuxLib::CJuxRuntime::GetCurrentUser(), context.transaction,
          JuxLib::CJuxString::FromCStr(extension.c_str()), type, unused))) {
    return false;
  }
  const std::string mime =
      JuxLib::CJuxString::GetChars(JuxLib::CJuxString::FromValue(type.Scalar()));
  return mime == "image/jpeg" || mime == "image/png" || mime == "image/gif" ||
         mime == "image/svg+xml";
}

// Places one entry's file; its failures concern the file alone.
void WriteSingleFile(PrepareContext& context, const FileEntry& entry,
                     const JuxLib::CJuxValue& content, const std::string& directory,
                     const std::string& extension) {
  if (!IsPathSegment(entry.owner_reference) || !IsPathSegment(entry.file_name)) {
    TracePrepare(4, __LINE__,
                 "PrepareContext::CollectLookElements: %s: Refused: a name is not one path segment",
                 entry.Key().c_str());
    return;
  }
  const std::string owner_directory = OwnerDirectory(directory, entry);
  if (FAILED(CreatePreparedDirectory(
          owner_directory, JuxLib::CJuxString::GetChars(entry.owner.GetName(context.transaction)),
          JuxLib::CJuxString::GetChars(entry.owner.GetAddress())))) {
    return;
  }
  if (extension == "zip") {
    DropResult("unpacking a client archive", UnpackArchive(context, content, owner_directory));
    return;
  }
  DropResult("writing a client file",
             WriteContentFile(content, owner_directory + "/" + entry.file_name, entry.Date(),
                              entry.Key(), entry.file_name));
}

}  // namespace

HRESULT CollectLookElements(PrepareContext& context, const JuxLib::CJuxValue& entries,
                            const std::string& directory, bool write_all, const std::string& name,
                            LookElements& elements) {
  HRESULT result = S_OK;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; entries.IsArray() && i < entries.GetValueCount(); ++i) {
    const FileEntry entry = ReadFileEntry(data[i]);
    if (JuxLib::IsNullValue(entry.content_record)) continue;
    const JuxLib::CJuxValue content = entry.Content();
    if (JuxLib::IsNullValue(content) || content.GetTag() == JuxLib::JuxTag::kStatus) {
      const HRESULT hr = JuxLib::IsNullValue(content) ? OLE_E_BLANK : content.GetResult();
      TracePrepare(4, __LINE__, "PrepareContext::CollectLookElements: Could not prepare [%s]: %s",
                   entry.file_name.c_str(),
                   JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr)));
      KeepFirstFailure(result, hr);
      continue;
    }
    if (IsLater(entry.Date(), elements.newest)) elements.newest = entry.Date();
    const std::string extension = Lower(entry.Extension());
    if (extension == "css" || extension == "scss") {
      DropResult("collecting a style", elements.styles.Append(content));
      elements.has_style_sources = elements.has_style_sources || extension == "scss";
      continue;
    }
    const bool image = !name.empty() && IsImage(context, extension);
    if (write_all || extension == "zip" || image)
      WriteSingleFile(context, entry, content, directory, extension);
    if (extension == "js") {
      DropResult("collecting a script", elements.scripts.Append(content));
      DropResult(
          "collecting a script name",
          elements.script_names.Append(JuxLib::CJuxString::FromCStr(entry.file_name.c_str())));
    }
  }
  return result;
}
