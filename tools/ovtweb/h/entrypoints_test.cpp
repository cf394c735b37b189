// Each system library exports the COM entry points over a class table of its own.
#include "com/comptr.h"
#include "com/module.h"
#include "com/testing/processregistry.h"
#include "h/testdata/comtestmodule.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>

namespace {

struct SystemLibrary {
  const char* file;
  bool has_shutdown;
};

constexpr SystemLibrary kSystemLibraries[] = {
    {"libovtzirk.so", true},
    {"libovtknav.so", false},
    {"libovtmosk.so", false},
    {"libovtdrell.so", false},
};

using EntryPointsTest = ProcessRegistryTest;

TEST_F(EntryPointsTest, SystemLibrariesServeOnlyTheirOwnClasses) {
  // A class object made in another library first: tables and caches must not be shared.
  TestLibrary test_library(TestLibrary::InBuild("libovtcomtestmodule.so"));
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(test_library.Entry<DllGetClassObjectFunc>(kDllGetClassObject)(
                kGreeterClsid, IID_IClassFactory, factory.PutVoid()),
            S_OK);

  for (const SystemLibrary& system_library : kSystemLibraries) {
    SCOPED_TRACE(system_library.file);
    TestLibrary library(TestLibrary::InBuild(system_library.file));
    auto get_class_object = library.Entry<DllGetClassObjectFunc>(kDllGetClassObject);
    auto can_unload_now = library.Entry<DllCanUnloadNowFunc>(kDllCanUnloadNow);
    auto register_server = library.Entry<DllRegisterServerFunc>(kDllRegisterServer);
    auto unregister_server = library.Entry<DllUnregisterServerFunc>(kDllUnregisterServer);
    ASSERT_TRUE(get_class_object && can_unload_now && register_server && unregister_server);

    EXPECT_EQ(can_unload_now(), S_FALSE);
    void* out = &out;
    EXPECT_EQ(get_class_object(kGreeterClsid, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(register_server(), S_OK);
    EXPECT_EQ(unregister_server(), S_OK);

    auto shutdown = library.Entry<void (*)()>("ShutdownLibrary");
    EXPECT_EQ(shutdown != nullptr, system_library.has_shutdown);
    if (shutdown) shutdown();
  }
  EXPECT_EQ(RegistryEntries(), nlohmann::json::object());
}

}  // namespace
