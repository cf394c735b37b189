// Controls of the build's controls library created by their ProgID, as the
// engine creates them: the library registers itself in a registry file of
// this test process, made the process's registry before its first COM use,
// and CoCreateInstance loads it in process.
//
//   ComPtr<IListViewWriter> list = CreateControl<IListViewWriter>("RIDUZI.XMLListView");
#pragma once

#include "com/bstr.h"
#include "com/cocreate.h"
#include "com/comptr.h"
#include "h/contract/controlcontract.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace knav_testing {

// Registers the build's libovtknav.so in "knav-progid-<pid>.json" of the
// test folder, once per process; false when it cannot.
inline bool RegisterControlsLibrary() {
  static const bool kRegistered = [] {
    const std::string file = (std::filesystem::path(testing::TempDir()) /
                              ("knav-progid-" + std::to_string(::getpid()) + ".json"))
                                 .string();
    std::filesystem::remove(file);
    ::setenv("OVT_REGISTRY", file.c_str(), 1);
    static const TestLibrary kLibrary(TestLibrary::InBuild("libovtknav.so"));
    const auto entry = kLibrary.Entry<HRESULT (*)()>("DllRegisterServer");
    return entry != nullptr && entry() == S_OK;
  }();
  return kRegistered;
}

// A new control of the class `prog_id` names, asked for `Interface`; null
// (and a failed expectation) when it cannot be made.
template <class Interface>
ComPtr<Interface> CreateControl(const char* prog_id) {
  ComPtr<Interface> control;
  if (!RegisterControlsLibrary()) {
    ADD_FAILURE() << "the controls library cannot be registered";
    return control;
  }
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(Utf8ToUtf16(prog_id).c_str(), &clsid), S_OK) << prog_id;
  EXPECT_EQ(
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, Interface::kIid, control.PutVoid()),
      S_OK)
      << prog_id;
  return control;
}

// As CreateControl, then initialised for the attribute `definition` with
// `parameters` and sited on `site`, as the engine's control containers do.
template <class Interface>
ComPtr<Interface> CreateSitedControl(const char* prog_id, const JuxLib::CJuxValue& definition,
                                     const JuxLib::CJuxDictionary& parameters, IUnknown* site) {
  ComPtr<Interface> control = CreateControl<Interface>(prog_id);
  ComPtr<IControl> base;
  if (!control || FAILED(control.As(&base))) return {};
  EXPECT_EQ(base->InitializeEx(&definition, nullptr, prog_id, "rows", &parameters, 0), S_OK);
  EXPECT_EQ(base->SetSite(site), S_OK);
  return control;
}

}  // namespace knav_testing
