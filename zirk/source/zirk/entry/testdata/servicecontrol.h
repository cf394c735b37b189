// A control for tests, served by a COM library of its own
// (libovtservicecontrol.so): sited on the engine service object, it reaches
// the engine through its site's services the way the controls do, and
// reports what it got.
#pragma once

#include "com/unknown.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {
class CJuxValueArray;
}

struct IServiceControlProbe : IUnknown {
  static constexpr IID kIid = MakeGuid("5C3F0B62-8E1D-4A57-9B0E-3D7A21C4F8B6");
  // Asks the site for every engine service by its id (`answered` of them
  // came), and for each with the next one's id (`refused` of them failed
  // with E_NOINTERFACE).
  virtual HRESULT QueryServices(std::uint32_t* answered, std::uint32_t* refused) = 0;
  // Writes a queued event for each of `texts` through the site's element
  // stack, inside the open element of the page.
  virtual HRESULT WriteEvents(const char* const* texts, std::uint32_t count) = 0;
  // What the site's services answer.
  virtual HRESULT ReadArguments(JuxLib::CJuxValue* arguments) = 0;
  virtual HRESULT ReadThemes(JuxLib::CJuxValueArray* names, JuxLib::CJuxValueArray* themes) = 0;
  virtual HRESULT ReadResourceURL(JuxLib::CJuxValue* url) = 0;
  // What the view scope answers through the services: its flag word, the
  // property `id` and its hint variable.
  virtual HRESULT ReadScope(std::uint64_t* flags, std::int32_t id, JuxLib::CJuxValue* property,
                            JuxLib::CJuxValue* hint) = 0;
  // Asks the scope for its template branches named by `pattern`, and ends
  // the open one.
  virtual HRESULT WriteBranch(const JuxLib::CJuxValue& pattern, const char* mode,
                              std::uint32_t last) = 0;
  virtual HRESULT CloseBranch() = 0;
  // WriteBranch handing the caption and the description that a branch
  // without its own shows (the pass-through arguments 4 and 5).
  virtual HRESULT WriteBranchWithTexts(const JuxLib::CJuxValue& pattern,
                                       const JuxLib::CJuxValue& caption,
                                       const JuxLib::CJuxValue& description, const char* mode,
                                       std::uint32_t last) = 0;

 protected:
  ~IServiceControlProbe() = default;
};

inline constexpr CLSID kServiceControlClsid = MakeGuid("B7E19A40-3C52-4D8E-A1F6-0E9D4C27B513");
inline constexpr char kServiceControlProgId[] = "OvtTest.ServiceControl";
inline constexpr char kServiceControlVersionedProgId[] = "OvtTest.ServiceControl.1";
