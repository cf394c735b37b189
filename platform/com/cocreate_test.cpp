/*
 * Checks the text conversions and the failure answers of CoCreateInstance against a registry that
 * each test fills itself. The tests register one page class under different library paths, and the
 * HRESULT shows how far the creation got: no registration, no loadable library, or a library
 * without an entry function. The last test changes the registry file directly and polls until this
 * process notices.
 */
#include "com/cocreate.h"

#include "com/bstr.h"
#include "com/comptr.h"
#include "com/testing/processregistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

// Creation through a library that serves the class is covered with the
// foundation's COM server (tools/ovtweb/h).

namespace {

constexpr CLSID kPage = MakeGuid("9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C");
// Is registered by none of these tests; it prefills outputs, so that a call that leaves its output
// alone is told from one that writes GUID_NULL.
constexpr CLSID kAbsent = MakeGuid("1B74F7A8-0988-4973-B0C2-F6605C198772");

class CoCreateTest : public ProcessRegistryTest {
 protected:
  static void RegisterPage(const std::string& module_path) {
    ASSERT_EQ(ComRegistry::Process().Register(
                  {kPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1", module_path, "both", ""}),
              S_OK);
  }

  // Fits only creations that must fail, because it also expects the out pointer to stay null.
  static HRESULT Create(const CLSID& clsid) {
    ComPtr<IUnknown> object;
    HRESULT hr =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid());
    EXPECT_EQ(object.Get(), nullptr);
    return hr;
  }

  // Whether creating the page answers `expected` within a few recheck intervals.
  static bool CreateAnswersInTime(HRESULT expected) {
    // The time is checked only after a wrong answer, so at least one attempt is made however slow
    // the machine is.
    const auto deadline = std::chrono::steady_clock::now() + 20 * ComRegistry::kRecheckInterval;
    while (Create(kPage) != expected) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  static std::string BuildLibrary(const char* name) {
    const char* build_dir = std::getenv("OVT_BUILD_DIR");
    EXPECT_NE(build_dir, nullptr);
    // EXPECT_NE does not end the function, and a std::string must not be built from a null
    // pointer, hence the empty fallback.
    return std::string(build_dir ? build_dir : "") + "/lib/" + name;
  }
};

TEST_F(CoCreateTest, ClassIdsFromProgIdsAndTexts) {
  RegisterPage("/opt/ovt/lib/libovtknav.so");
  struct Case {
    const char16_t* text;
    HRESULT from_prog_id;
    HRESULT from_string;
  };
  // A braced id is no ProgID, so the first call refuses it. Without the opening brace the id is
  // looked up as a ProgID and fails in both; without the closing one it fails to parse.
  const Case cases[] = {
      {u"RIDUZI.XMLPage", S_OK, S_OK},
      {u"RIDUZI.XMLPage.1", S_OK, S_OK},
      {u"{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}", CO_E_CLASSSTRING, S_OK},
      {u"{9e20edae-f978-4eef-b6d4-b2b8d25e6d9c}", CO_E_CLASSSTRING, S_OK},
      {u"9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C", CO_E_CLASSSTRING, CO_E_CLASSSTRING},
      {u"{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C", CO_E_CLASSSTRING, CO_E_CLASSSTRING},
      {u"RIDUZI.XMLUnknown", CO_E_CLASSSTRING, CO_E_CLASSSTRING},
      {u"", CO_E_CLASSSTRING, CO_E_CLASSSTRING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    CLSID clsid = kAbsent;
    EXPECT_EQ(CLSIDFromProgID(c.text, &clsid), c.from_prog_id);
    EXPECT_EQ(clsid, SUCCEEDED(c.from_prog_id) ? kPage : GUID_NULL);
    clsid = kAbsent;
    EXPECT_EQ(CLSIDFromString(c.text, &clsid), c.from_string);
    EXPECT_EQ(clsid, SUCCEEDED(c.from_string) ? kPage : GUID_NULL);
  }
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
  EXPECT_EQ(CLSIDFromString(u"RIDUZI.XMLPage", nullptr), E_INVALIDARG);
}

TEST_F(CoCreateTest, StringFromClsidUsesBracesAndUpperCase) {
  LPOLESTR text = nullptr;
  ASSERT_EQ(StringFromCLSID(MakeGuid("9e20edae-f978-4eef-b6d4-b2b8d25e6d9c"), &text), S_OK);
  EXPECT_EQ(std::u16string_view(text), u"{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}");
  CoTaskMemFree(text);
  EXPECT_EQ(StringFromCLSID(kPage, nullptr), E_INVALIDARG);
}

TEST_F(CoCreateTest, CreationFailures) {
  // Starts as a non-null pointer, so that the null expected later proves the call cleared it.
  void* out = &out;
  EXPECT_EQ(CoCreateInstance(kPage, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
            E_POINTER);
  EXPECT_EQ(Create(kPage), REGDB_E_CLASSNOTREG);

  RegisterPage("/nonexistent/libovtknav.so");
  EXPECT_EQ(Create(kPage), CO_E_DLLNOTFOUND);
  // The class is registered here, so REGDB_E_CLASSNOTREG can only come from the context, which
  // lacks the in-process bit.
  EXPECT_EQ(CoCreateInstance(kPage, nullptr, 0x4 /* local server */, IID_IUnknown, &out),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);

  // A library that is no COM server.
  RegisterPage(BuildLibrary("libovtcom.so"));
  EXPECT_EQ(Create(kPage), CLASS_E_CLASSNOTAVAILABLE);

  // A hand-edited relative path is not searched for.
  nlohmann::json entries = RegistryEntries();
  // Names the library that was just loaded by its full path, so the refusal is due to the relative
  // path and not to a missing file.
  entries["CLSID\\{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}"]["InprocServer32"] = "libovtcom.so";
  WriteRegistry(entries);
  EXPECT_EQ(Create(kPage), CO_E_DLLNOTFOUND);
}

// Another process registers by replacing the file under the content this
// process read; a removed file registers nothing again.
TEST_F(CoCreateTest, AFileChangedBehindTheRegistryIsSeenAndAMissingOneFailsCleanly) {
  RegisterPage("/nonexistent/libovtknav.so");
  // Makes this process read the first registration, so that the change below has to replace
  // content already in use.
  ASSERT_EQ(Create(kPage), CO_E_DLLNOTFOUND);

  nlohmann::json entries = RegistryEntries();
  entries["CLSID\\{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}"]["InprocServer32"] =
      BuildLibrary("libovtcom.so");
  // The temporary stream closes at the end of this statement, so the whole text is written before
  // the polling starts.
  std::ofstream(RegistryPath()) << entries.dump(2);
  EXPECT_TRUE(CreateAnswersInTime(CLASS_E_CLASSNOTAVAILABLE));

  std::filesystem::remove(RegistryPath());
  EXPECT_TRUE(CreateAnswersInTime(REGDB_E_CLASSNOTREG));
  CLSID clsid = kAbsent;
  EXPECT_EQ(CLSIDFromProgID(u"RIDUZI.XMLPage", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(clsid, GUID_NULL);
}

}  // namespace
