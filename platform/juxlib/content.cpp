#include "juxlib/content.h"

#include "com/syserror.h"
#include "juxlib/contentimp.h"
#include "juxlib/session.h"
#include "wytgui/file.h"

#include <cerrno>

namespace JuxLib {
namespace {

// The error of a record that could not be made: what its file failed
// with, else E_FAIL.
HRESULT RecordFailure(int error) { return error != 0 ? HResultFromErrno(error) : E_FAIL; }

HRESULT Replace(CJuxContent& content, JuxContentImp* imp) {
  if (imp == nullptr) return RecordFailure(errno);
  content = AdoptContent(imp);
  return S_OK;
}

ObjectId OwnerOf(const CJuxContent& content) {
  const JuxContentImp* imp = GetContentImp(content);
  return imp != nullptr ? imp->owner : 0;
}

}  // namespace

CJuxContent CJuxContent::Create(const CJuxObject& owner) {
  const ObjectId id = owner.GetID();
  errno = 0;
  JuxContentImp* imp = JuxContentImp::FromBytes("", id != 0 ? id : CurrentSession().user);
  if (imp != nullptr) return AdoptContent(imp);
  CJuxContent failed;
  SetStatusValue(failed, RecordFailure(errno));
  return failed;
}

CJuxValue CJuxContent::GetSize() const {
  const JuxContentImp* imp = GetContentImp(*this);
  return imp != nullptr ? CJuxInteger::FromInt64(imp->size) : CJuxValue();
}

CJuxValue CJuxContent::GetHash() const {
  const JuxContentImp* imp = GetContentImp(*this);
  return imp != nullptr ? CJuxString::FromCStr(imp->hash.c_str()) : CJuxValue();
}

CJuxDateTime CJuxContent::GetDate() const {
  const JuxContentImp* imp = GetContentImp(*this);
  return imp != nullptr ? CJuxDateTime::FromDateTime(imp->date) : CJuxDateTime();
}

CJuxString CJuxContent::GetContent(const CJuxTransaction&, std::uint32_t, std::uint32_t) const {
  const JuxContentImp* imp = GetContentImp(*this);
  std::string bytes;
  if (imp == nullptr) return CJuxString();
  if (!imp->ReadBytes(bytes)) {
    CJuxString unreadable;
    SetStatusValue(unreadable, HResultFromErrno(errno));
    return unreadable;
  }
  return CJuxString::FromCStr(bytes.c_str());
}

HRESULT CJuxContent::SetContent(const CJuxTransaction&, const char* text, std::uint32_t,
                                std::uint32_t) {
  if (GetContentImp(*this) == nullptr) return OLE_E_BLANK;
  errno = 0;
  return Replace(*this, JuxContentImp::FromBytes(text != nullptr ? text : "", OwnerOf(*this)));
}

CJuxValue CJuxContent::GetFile(const CJuxTransaction&, const CJuxValue&, std::uint32_t) const {
  const JuxContentImp* imp = GetContentImp(*this);
  if (imp == nullptr) return CJuxValue();
  return CJuxString::FromCStr(imp->path.c_str());
}

HRESULT CJuxContent::GetFile(const char* path, std::uint32_t) const {
  const JuxContentImp* imp = GetContentImp(*this);
  if (imp == nullptr) return OLE_E_BLANK;
  if (path == nullptr || *path == '\0') return E_FAIL;
  return WytGuiBase::File::Copy(WytGuiBase::File(imp->path), WytGuiBase::File(path)) ? S_OK
                                                                                     : E_FAIL;
}

HRESULT CJuxContent::SetFile(const char* path, bool take_over) {
  if (GetContentImp(*this) == nullptr) return OLE_E_BLANK;
  if (path == nullptr || *path == '\0') return E_INVALIDARG;
  errno = 0;
  return Replace(*this, JuxContentImp::FromFile(path, take_over, OwnerOf(*this)));
}

CJuxContent CJuxContent::Copy() const {
  CJuxContent copy;
  if (GetContentImp(*this) != nullptr) static_cast<CJuxValue&>(copy) = *this;
  return copy;
}

}  // namespace JuxLib
