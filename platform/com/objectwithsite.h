// IObjectWithSite: an object that is placed on a site it calls back.
#pragma once

#include "com/unknown.h"

struct IObjectWithSite : IUnknown {
  static constexpr IID kIid = MakeGuid("FC4801A3-2BA9-11CF-A229-00AA003D7352");
  // Keeps a counted reference to `site`; null releases the current site.
  virtual HRESULT SetSite(IUnknown* site) = 0;
  // Interface `riid` of the current site; E_FAIL with null when there is none.
  virtual HRESULT GetSite(REFIID riid, void** site) = 0;

 protected:
  ~IObjectWithSite() = default;
};

inline constexpr const IID& IID_IObjectWithSite = IObjectWithSite::kIid;
