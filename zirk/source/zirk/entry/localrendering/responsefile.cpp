#include "entry/localrendering/responsefile.h"

#include "h/engineerror.h"
#include "win/system.h"

#include <cstring>
#include <limits>
#include <string>

bool ResponseFile::Append(const char* bytes, std::size_t length) {
  if (length > std::numeric_limits<std::size_t>::max() - position_) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  const std::size_t end = position_ + length;
  if (end > memory_.GetSize() && !memory_.Extend(end - memory_.GetSize())) return false;
  if (length != 0) std::memcpy(memory_.GetData() + position_, bytes, length);
  position_ = end;
  return true;
}

namespace {

HRESULT ReportFileError(const char* what, const WytGuiBase::File& file) {
  return ReportEngineError(WytGuiBase::AnsiStr("cannot " + std::string(what) +
                                               " response file: file " + file.GetPath() +
                                               ", error " + GetLastSystemErrorText()));
}

}  // namespace

HRESULT WriteResponseFile(const WytGuiBase::File& file, const WytGuiBase::AnsiStr& text) {
  ResponseFile response;
  if (!response.Open(file)) return ReportFileError("open", file);
  if (!response.Append(text.View().data(), text.View().size())) {
    const HRESULT reported = ReportFileError("write", file);
    response.Close();
    return reported;
  }
  if (!response.Close()) return ReportFileError("close", file);
  return S_OK;
}
