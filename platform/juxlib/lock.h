// Named kernel sections: process-wide locks known by their site name, so
// that code in different libraries serialises on one lock without sharing
// an object ("OVTZIRK@1.1001 (SerialContext)"). A section is re-entrant on
// its owning thread; the same name always gives the same section.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

#include <string>

namespace JuxLib {

// Enters the section named `site`, waiting while another thread holds it.
// `size` is the caller's section size; every section here has size 1, and
// another size is refused with E_INVALIDARG. A null site gives E_POINTER.
HRESULT JuxEnter(DWORD size, const char* site);
HRESULT JuxEnter(const char* site);

// Leaves the section once. E_UNEXPECTED when the calling thread does not
// hold it (the section is left untouched).
HRESULT JuxLeave(const char* site);

// Holds a named section for a scope.
class JuxSection {
 public:
  explicit JuxSection(const char* site);
  ~JuxSection();
  JuxSection(const JuxSection&) = delete;
  JuxSection& operator=(const JuxSection&) = delete;

 private:
  std::string site_;
  bool entered_;
};

}  // namespace JuxLib
