// IServiceProvider: reaching a service by its id through the object an
// object is sited on.
#pragma once

#include "com/unknown.h"

struct IServiceProvider : IUnknown {
  static constexpr IID kIid = MakeGuid("6D5140C1-7436-11CE-8034-00AA006009FA");
  // Interface `riid` of service `service` into `*ppv` (null on failure);
  // the services of this system use their interface id as service id.
  virtual HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) = 0;

 protected:
  ~IServiceProvider() = default;
};

inline constexpr const IID& IID_IServiceProvider = IServiceProvider::kIid;
