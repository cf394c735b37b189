// BodyStream: the request body as a read-only ISequentialStream, which also
// lends its unread bytes in place (IBodyView).
#pragma once

#include "com/comobject.h"
#include "com/stream.h"
#include "host/bodyview.h"
#include "host/requestbody.h"

#include <cstddef>
#include <memory>

class BodyStream : public ComObjectRoot, public ISequentialStream, public IBodyView {
 public:
  using Interfaces = ComInterfaces<ISequentialStream, IBodyView>;

  // A stream that reads `body` from its start; null only when out of memory.
  static ComPtr<ISequentialStream> Create(std::shared_ptr<const RequestBody> body);
  static ComPtr<ISequentialStream> Create(std::shared_ptr<const std::string> body) {
    return Create(RequestBody::FromText(std::move(body)));
  }

  // S_OK when `size` bytes were read, S_FALSE when the body ended before.
  HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
  // The body is read-only: E_ACCESSDENIED.
  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
  HRESULT GetView(const char** data, std::size_t* size) override;

 protected:
  explicit BodyStream(std::shared_ptr<const RequestBody> body)
      : body_(std::move(body)), bytes_(body_->View()) {}
  ~BodyStream() = default;

 private:
  const std::shared_ptr<const RequestBody> body_;
  const std::string_view bytes_;
  std::size_t position_ = 0;
};
