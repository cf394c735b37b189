/*
 * Brings the image files of one symbol up to date in the folder of each theme in the themes cache.
 * The exported use case reads the root, locks the theme folders and hands over to a loop over the
 * symbol's variants and, within each, over the themes. A file's time records which state it was
 * made from, so files that already carry the wanted time are left alone. Once a variant's content
 * has been written for one theme, later themes get a hard link or a copy of that file. A failure
 * for one file does not stop the rest.
 */
#include "resources/symbols/symbolpreparation.h"

#include "h/juxrefs.h"
#include "resources/clientfiles/folderlocks.h"
#include "resources/clientfiles/preparedentry.h"
#include "resources/symbols/symbolpaths.h"
#include "resources/themes/themescache.h"
#include "win/system.h"
#include "wytgui/directory.h"
#include "wytgui/file.h"

#include <string>
#include <vector>

namespace {

// A file name of a symbol ("<kind folder>/<address>.<extension>") whose
// every step is one path segment.
bool IsSafeImageName(std::string_view name) {
  // "t/JUX.1.2400.1.300.gif" is checked as "t" and then as "JUX.1.2400.1.300.gif". For the last
  // step `slash` is npos, and substr cuts the oversized count to what is left.
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    if (!IsPathSegment(name.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Whether the file at `path` already carries `date`: its modification
// time, else its birth time; a file without either is not current.
bool IsCurrent(const std::string& path, const JuxLib::CJuxValue& date) {
  const WytGuiBase::File file(path);
  std::int64_t wanted = 0;
  // A date that cannot be converted makes the file count as outdated, so it is made again on each
  // call.
  if (!file.Exists() || !ToFileTime(date, wanted)) return false;
  std::int64_t seconds = 0;
  // Tests for equality, not for "at least": a file with a later time than wanted is replaced as
  // well.
  if (file.GetModificationTime(&seconds)) return seconds == wanted;
  return file.GetCreationTime(&seconds) && seconds == wanted;
}

// Serves one variant across all themes. The last two fields start empty and carry the first
// written file on to the themes that follow.
struct SymbolImage {
  std::string reference;  // the symbol's, for the trace
  JuxLib::CJuxContent content;
  std::string file_name;
  std::string last_written;     // the file written from the content in this call
  JuxLib::CJuxValue last_date;  // the time given to it
};

// A link shares its file's time, so only a file of the same time is linked.
bool SameTime(const JuxLib::CJuxValue& a, const JuxLib::CJuxValue& b) {
  return !IsLater(a, b) && !IsLater(b, a);
}

// The image for one theme; the status of that theme's file.
HRESULT PrepareForTheme(SymbolImage& image, const std::string& path,
                        const JuxLib::CJuxValue& date) {
  // A file that is already current does not become a source: last_written keeps its value, so the
  // next outdated theme may still be written from the content.
  if (IsCurrent(path, date)) return S_OK;
  WytGuiBase::Directory directory(path);
  if (!directory.Reduce() || !directory.Create(true, true))
    return HRESULT_FROM_WIN32(GetLastError());
  const WytGuiBase::File file(path);
  if (!image.last_written.empty()) {
    const WytGuiBase::File from(image.last_written);
    // The time is compared first because giving a linked file a new time would also change the
    // earlier theme's file, which would then look outdated. With different times a copy is made,
    // which can carry its own.
    const bool linked =
        SameTime(image.last_date, date) && WytGuiBase::File::ReplaceByHardLink(from, file);
    if (linked || WytGuiBase::File::Copy(from, file)) {
      SetPreparedFileTime(path, date);
      return S_OK;
    }
    // A failed copy is only traced; control falls through, and the file is written from the
    // content instead.
    TracePrepare(
        4, __LINE__, "PrepareContext::PrepareImageList: %s: Could not copy [%s] to [%s] (%s)",
        image.reference.c_str(), image.last_written.c_str(), path.c_str(), LastErrorText().c_str());
  }
  // An empty image counts as success. A file from an earlier state is removed, so that the theme
  // does not go on showing it.
  if (image.content.GetSize().ToInteger() < 1) {
    if (file.Exists() && !file.Remove(true)) {
      TracePrepare(4, __LINE__, "PrepareContext::PrepareImageList %s: Could not remove [%s] (%s)",
                   image.reference.c_str(), path.c_str(), LastErrorText().c_str());
    }
    TracePrepare(2, __LINE__, "PrepareContext::PrepareImageList: %s: Empty image",
                 image.reference.c_str());
    return S_OK;
  }
  const HRESULT written =
      WriteContentFile(image.content, path, date, image.reference, image.file_name);
  // Remembered only after a successful write, so an incomplete file is never linked or copied to
  // another theme.
  if (SUCCEEDED(written)) {
    image.last_written = path;
    image.last_date = date;
  }
  return written;
}

JuxLib::CJuxValue EffectiveDate(const ThemeEntry& theme, const JuxLib::CJuxValue& symbol_date) {
  // The later of the two, so a change to either renews the file. With a symbol date of 20, a theme
  // changed at 10 gives 20 and one changed at 30 gives 30; those two files cannot share a link.
  return IsLater(theme.changed, symbol_date) ? theme.changed : symbol_date;
}

}  // namespace

HRESULT PrepareSymbolImages(PrepareContext& context, const JuxLib::CJuxObject& symbol,
                            const std::string& root) {
  const JuxLib::CJuxValue symbol_date =
      ObjectGetDateTime_aspectchanged(symbol, context.transaction);
  const JuxLib::CJuxValue images =
      symbol.GetAttribute(context.transaction, *JuxRef_symbolvariants());
  // A blank attribute means a symbol without images and ends in S_OK; any other status is an error
  // and is returned.
  if (images.GetTag() == JuxLib::JuxTag::kStatus && images.GetResult() != OLE_E_BLANK)
    return images.GetResult();
  HRESULT result = S_OK;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(images);
  // The array test comes first in the condition, so `data` is not read when the attribute holds no
  // array.
  for (std::uint32_t i = 0; images.IsArray() && i < images.GetValueCount(); ++i) {
    const auto image_aggregate = JuxLib::CJuxAggregate::FromValue(data[i]);
    const JuxLib::CJuxAggregate variant = AggregateGetAggregate_objcontent(image_aggregate);
    if (JuxLib::IsNullValue(variant)) continue;
    SymbolImage image{
        JuxLib::CJuxString::GetChars(symbol.GetSimpleReference(false)),
        JuxLib::CJuxContent::FromValue(variant.GetAttributeValue(*JuxRef_contcontent(), 0)),
        {},
        {},
        {}};
    // The kind is used as stored, without the replacement made for URL requests, so an image of
    // kind 1012 is written to "a/".
    const std::int64_t kind =
        image_aggregate.GetAttributeValue(*JuxRef_symbolkind(), 0).ToInteger();
    image.file_name = std::string(BuildSymbolFileName(symbol, variant, kind).View());
    // The name is appended to the theme's folder below, so each step must be a single path segment
    // for the file to stay inside it. A refused image is recorded as a failure, and the next
    // variant follows.
    if (!IsSafeImageName(image.file_name)) {
      TracePrepare(4, __LINE__,
                   "PrepareContext::PrepareImageList: %s: Refused: [%s] leaves its directory",
                   image.reference.c_str(), image.file_name.c_str());
      KeepFirstFailure(result, E_INVALIDARG);
      continue;
    }
    // The themes form the inner loop so that `image`, with the file last written, can be reused
    // from one theme to the next.
    for (const ThemeEntry& theme : GetThemesCache().GetEntries()) {
      // The images' URLs name "../tmp/{ident}/": the root itself when it is
      // "tmp", and below any other root, never beside it.
      const std::string path = root + "/" + theme.ident + "/" + image.file_name;
      KeepFirstFailure(result, PrepareForTheme(image, path, EffectiveDate(theme, symbol_date)));
    }
  }
  return result;
}

OVT_EXPORT HRESULT OVTZIRKPrepareSymbol(JuxLib::CJuxObject* object,
                                        JuxLib::CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  std::string root;
  if (HRESULT read = ReadPreparingCall(object, transaction, method, root); FAILED(read))
    return read;
  std::vector<std::string> folders;
  // Built from root and ident just like the paths that are written later, so the locks name the
  // same folders.
  for (const ThemeEntry& theme : GetThemesCache().GetEntries())
    folders.push_back(root + "/" + theme.ident);
  // A named local, so it lasts until the function returns and thus through all the writing.
  const FolderLocks locks(folders);
  PrepareContext context(*transaction);
  return PrepareSymbolImages(context, *object, root);
}
