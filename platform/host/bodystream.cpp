/*
 * Serves a request body from one contiguous view and a read position, which Read advances and
 * GetView leaves alone.
 */
#include "host/bodystream.h"

#include <algorithm>
#include <cstring>

ComPtr<ISequentialStream> BodyStream::Create(std::shared_ptr<const RequestBody> body) {
  return ComPtr<ISequentialStream>(ComObject<BodyStream>::Create(std::move(body)).Get());
}

HRESULT BodyStream::Read(void* buffer, ULONG size, ULONG* read) {
  if (read) *read = 0;
  if (!buffer && size != 0) return E_POINTER;
  const std::size_t count = std::min<std::size_t>(size, bytes_.size() - position_);
  // A null buffer gets this far when `size` is 0, so nothing is copied then.
  if (count != 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  if (read) *read = static_cast<ULONG>(count);
  // With 2 bytes left, a read of 5 copies 2 and answers S_FALSE.
  return count == size ? S_OK : S_FALSE;
}

HRESULT BodyStream::Write(const void*, ULONG, ULONG* written) {
  if (written) *written = 0;
  return E_ACCESSDENIED;
}

HRESULT BodyStream::GetView(const char** data, std::size_t* size) {
  if (!data || !size) return E_POINTER;
  *data = bytes_.data() + position_;
  *size = bytes_.size() - position_;
  return S_OK;
}
