/*
 * Decides by size and by extension whether a file may be imported. Both checks get their rule from
 * Setting and differ in how they refuse: the size check can answer a bare code, while the
 * extension check raises a kernel error each time.
 */
#include "juxlib/juxtoolsimport.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/store.h"
#include "wytgui/ansichar.h"

#include <algorithm>
#include <string>

namespace JuxTools {

using namespace JuxLib;

namespace {

// Counted without the leading dot, since the text is normalized before it is measured.
constexpr std::size_t kMaxExtensionLength = 32;

// The object's own values of a setting when it has them, else the import
// settings object's. Settings are the kernel's own: read without a right.
CJuxValue Setting(const CJuxTransaction& transaction, const CJuxValue& object, ObjectId attribute) {
  // An own value counts as soon as it is set, even when it is 0. An object whose size limit is 0
  // therefore has no limit, whatever the import settings object says.
  const Store& store = Store::Get();
  if (const std::optional<ObjectKey> key = Store::KeyOf(object);
      key && store.ClassDefines(store.GetClass(transaction, *key), attribute)) {
    CJuxValue own = store.ReadUnchecked(transaction, *key, attribute);
    if (own.GetValueCount() > 0) return own;
  }
  return store.ReadUnchecked(transaction, ObjectKey{kImportSettings, 0}, attribute);
}

// Lower case, without one leading ".".
std::string NormalExtension(std::string_view extension) {
  // Only one dot goes: ".PDF" becomes "pdf", but "..pdf" becomes ".pdf", which IsPlainExtension
  // then refuses for its dot.
  if (extension.starts_with('.')) extension.remove_prefix(1);
  std::string text(extension);
  for (char& c : text) c = WytGuiBase::AnsiChar::ToLower(c);
  return text;
}

// An empty text passes, since all_of holds for an empty range. The test against 0x80 keeps out
// letters beyond ASCII, whatever IsAlphaNumeric says of them.
bool IsPlainExtension(std::string_view extension) {
  return extension.size() <= kMaxExtensionLength &&
         std::all_of(extension.begin(), extension.end(), [](char c) {
           return (static_cast<unsigned char>(c) < 0x80 &&
                   WytGuiBase::AnsiChar::IsAlphaNumeric(c)) ||
                  c == '_' || c == '-' || c == '+';
         });
}

// `extension` must be normalized already; only the listed side is normalized here, so an entry
// ".Docx" matches "docx".
bool IsListed(const CJuxValue& list, std::string_view extension) {
  const CJuxValue* listed = CJuxValueArray::GetData(list);
  return std::any_of(listed, listed + list.GetValueCount(), [&](const CJuxValue& value) {
    return NormalExtension(CJuxString::GetChars(value)) == extension;
  });
}

}  // namespace

HRESULT CheckImportLimit(const CJuxTransaction& transaction, const CJuxValue& object,
                         const CJuxValue& size, std::string_view name, bool raise) {
  if (size.Scalar().GetTag() != JuxTag::kInteger || size.ToInteger() < 0) return E_INVALIDARG;
  const std::int64_t limit = Setting(transaction, object, kImportSizeLimit).ToInteger();
  // The limit itself is still allowed: with 100, a size of 100 passes and 101 is refused.
  if (limit <= 0 || size.ToInteger() <= limit) return S_OK;
  return raise ? RaiseKernelError(kErrImportTooLarge, {name, std::to_string(limit)})
               : GetErrorCode(kErrImportTooLarge);
}

HRESULT CheckImportExtension(const CJuxTransaction& transaction, const CJuxValue& object,
                             std::string_view extension) {
  const std::string wanted = NormalExtension(extension);
  const CJuxValue listed = Setting(transaction, object, kImportExtensions);
  // The plain test comes first and holds even without a list. The error below names the extension
  // as the caller wrote it.
  const bool allowed =
      IsPlainExtension(wanted) && (listed.GetValueCount() == 0 || IsListed(listed, wanted));
  return allowed ? S_OK : RaiseKernelError(kErrImportExtension, {extension});
}

}  // namespace JuxTools
