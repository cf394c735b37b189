/*
 * Tests the class server in two ways. ComServerTest runs a ComServer inside this program over a
 * small table whose middle entry the registry refuses, to see caching and where registration
 * stops. ComRoundTripTest loads a real library and goes through its exported entry points, from
 * registering over creating objects by ProgID to unregistering.
 */
#include "h/contract/comserver.h"

#include "com/cocreate.h"
#include "com/comobject.h"
#include "com/testing/processregistry.h"
#include "h/testdata/comtestmodule.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The smallest class the table can create; its 7 differs from the 42 of the library's greeter, so
// a test can tell which one answered.
class CPlain : public ComObjectRoot, public IGreeter {
 public:
  using Interfaces = ComInterfaces<IGreeter>;
  LONG Greet() override { return 7; }
};

constexpr CLSID kFirst = MakeGuid("D924C1D9-F26B-4877-A233-34905B9F4281");
constexpr CLSID kLast = MakeGuid("8D804A3E-A577-4A49-9A69-4BE545B0A5CB");
// The refused entry stands between two good ones, so a loop that stops there handles the first
// class and never reaches the last.
constexpr ComClassEntry kClasses[] = {
    {kFirst, "OvtTest.First", "OvtTest.First.1", "", &CreateComInstance<CPlain>},
    {kGreeterClsid, "", "OvtTest.Unnamed.1", "",
     &CreateComInstance<CPlain>},  // refused by the registry
    {kLast, "OvtTest.Last", "OvtTest.Last.1", "", &CreateComInstance<CPlain>},
};

using ComServerTest = ProcessRegistryTest;

TEST_F(ComServerTest, ClassObjectIsMadeOnceAndShared) {
  ComServer server(kClasses);
  // Sized before the threads start, so the elements do not move and each thread writes to its own.
  std::vector<ComPtr<IClassFactory>> seen(8);
  std::vector<std::thread> threads;
  for (ComPtr<IClassFactory>& factory : seen) {
    threads.emplace_back([&] {
      EXPECT_EQ(server.GetClassObject(kLast, IID_IClassFactory, factory.PutVoid()), S_OK);
    });
  }
  // The pointers may be compared only once the threads that write them have ended.
  for (std::thread& thread : threads) thread.join();
  for (const ComPtr<IClassFactory>& factory : seen) EXPECT_EQ(factory.Get(), seen[0].Get());

  ComPtr<IGreeter> greeter;
  ASSERT_EQ(seen[0]->CreateInstance(nullptr, IGreeter::kIid, greeter.PutVoid()), S_OK);
  EXPECT_EQ(greeter->Greet(), 7);
  // The one counted object is the greeter; the cached class object, still held eight times in the
  // vector, adds nothing.
  EXPECT_EQ(ModuleLockCount::Count(), 1) << "objects count, class objects do not";
}

TEST_F(ComServerTest, RefusesUnknownClassesAndInterfaces) {
  ComServer server(kClasses);
  // Starts as something other than null, so the checks below prove that a failing call clears the
  // out pointer.
  void* out = &out;
  EXPECT_EQ(server.GetClassObject(GUID_NULL, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
  out = &out;
  EXPECT_EQ(server.GetClassObject(kFirst, IGreeter::kIid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(server.GetClassObject(kFirst, IID_IClassFactory, nullptr), E_POINTER);
  EXPECT_EQ(ComServer::CanUnloadNow(), S_FALSE);
}

TEST_F(ComServerTest, RegistrationStopsAtTheFirstFailure) {
  ComServer server(kClasses);
  EXPECT_EQ(server.RegisterServer(), E_INVALIDARG);
  Json entries = RegistryEntries();
  // One registered class makes three entries: its versioned ProgID, its version independent ProgID
  // and its CLSID. Three in total therefore means the first class alone.
  EXPECT_EQ(entries.size(), 3u) << entries;
  EXPECT_FALSE(entries.contains("OvtTest.Last"));
  // This program holds the table, so it is the registered server.
  std::string module = entries["CLSID\\{D924C1D9-F26B-4877-A233-34905B9F4281}"]["InprocServer32"];
  EXPECT_TRUE(fs::equivalent(module, "/proc/self/exe")) << module;

  // Registers the last class by hand, giving six entries, so that there is something the
  // unregistering loop would remove if it went past the refused entry.
  ASSERT_EQ(ComRegistry::Process().Register(
                {kLast, "OvtTest.Last", "OvtTest.Last.1", module, "both", ""}),
            S_OK);
  EXPECT_EQ(server.UnregisterServer(), E_INVALIDARG);
  entries = RegistryEntries();
  // The first class's three entries are gone and the last one's three remain.
  EXPECT_EQ(entries.size(), 3u) << entries;
  EXPECT_TRUE(entries.contains("OvtTest.Last"));
}

// The test library, loaded from the build and registered through its own exports.
class ComRoundTripTest : public ProcessRegistryTest {
 protected:
  // Calls the library's export rather than ComRegistry, so the library finds its own path.
  static HRESULT Register(const TestLibrary& library) {
    return library.Entry<DllRegisterServerFunc>(kDllRegisterServer)();
  }
  static HRESULT Create(const CLSID& clsid, IUnknown* outer, ComPtr<IGreeter>* greeter) {
    return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, IGreeter::kIid, greeter->PutVoid());
  }

  TestLibrary library_{TestLibrary::InBuild("libovtcomtestmodule.so")};
};

TEST_F(ComRoundTripTest, RegisterCreateUnregister) {
  ASSERT_TRUE(library_.Loaded());
  // Asks the library for its own count of live objects, which this program's ModuleLockCount does
  // not include.
  auto live_objects = library_.Entry<LiveObjectsFunc>(kLiveObjects);
  ASSERT_EQ(Register(library_), S_OK);

  const std::string clsid = "{0D5C7E1A-93B4-4F28-A6E0-5C2B8D17F934}";
  EXPECT_EQ(RegistryEntries(),
            Json({{"OvtTest.Greeter.1", {{"Description", kGreeterDescription}, {"CLSID", clsid}}},
                  {"OvtTest.Greeter",
                   {{"Description", kGreeterDescription},
                    {"CLSID", clsid},
                    {"CurVer", "OvtTest.Greeter.1"}}},
                  {"CLSID\\" + clsid,
                   {{"Description", kGreeterDescription},
                    {"ProgID", "OvtTest.Greeter.1"},
                    {"VersionIndependentProgID", "OvtTest.Greeter"},
                    {"InprocServer32", library_.Path()},
                    {"ThreadingModel", "both"}}}}));

  // Both names must lead to the same class, with or without the version.
  for (const char16_t* prog_id : {u"OvtTest.Greeter", u"OvtTest.Greeter.1"}) {
    CLSID found = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(prog_id, &found), S_OK);
    EXPECT_EQ(found, kGreeterClsid);
    ComPtr<IGreeter> greeter;
    ASSERT_EQ(Create(found, nullptr, &greeter), S_OK);
    EXPECT_EQ(greeter->Greet(), 42);

    ComPtr<ICounter> counter;
    ASSERT_EQ(greeter.As(&counter), S_OK);
    // A first count of 1 in both rounds shows that each creation makes a new object.
    EXPECT_EQ(counter->Next(), 1);
    // COM identity: asking for IUnknown through any interface of an object must give the same
    // pointer, which is how two interface pointers are known to belong to one object.
    ComPtr<IUnknown> identity, again;
    ASSERT_EQ(greeter.As(&identity), S_OK);
    ASSERT_EQ(counter.As(&again), S_OK);
    EXPECT_EQ(identity.Get(), again.Get());
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(greeter.Get()));
    ComPtr<IClassFactory> unanswered;
    EXPECT_EQ(greeter.As(&unanswered), E_NOINTERFACE);
    EXPECT_FALSE(unanswered);

    ComPtr<IGreeter> aggregated;
    // Passing an outer object asks for aggregation, which this class refuses. The count of 1 below
    // shows that the refused call left no object behind.
    EXPECT_EQ(Create(found, identity.Get(), &aggregated), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(live_objects(), 1);
    EXPECT_EQ(ModuleLockCount::Count(), 0) << "each library counts its own objects";
  }
  // The smart pointers of each round went out of scope with the loop body, so the objects must be
  // gone by now.
  EXPECT_EQ(live_objects(), 0);

  ASSERT_EQ(library_.Entry<DllUnregisterServerFunc>(kDllUnregisterServer)(), S_OK);
  // Unregistering removes the three entries whole, leaving no empty keys.
  EXPECT_EQ(RegistryEntries(), Json::object());
  CLSID found;
  EXPECT_EQ(CLSIDFromProgID(u"OvtTest.Greeter", &found), CO_E_CLASSSTRING);
  ComPtr<IGreeter> greeter;
  EXPECT_EQ(Create(kGreeterClsid, nullptr, &greeter), REGDB_E_CLASSNOTREG);
}

// Tries both sides of the limit: 259 characters and a terminating NUL fill 260, one character more
// does not fit.
TEST_F(ComRoundTripTest, ModulePathMustBeShorterThan260Characters) {
  fs::path folder = fs::temp_directory_path() / fmt::format("ovtcom-long-{}", ::getpid());
  const std::string file = "libcopy.so";
  for (std::size_t length : {259u, 260u}) {
    // A copy, so that the loader does not hand back the library loaded by its short path.
    std::size_t padding = length - folder.native().size() - file.size() - 2;
    // The padding is what is left after the folder, the file name and two separators. With a
    // folder of 20 characters and the 10 of the file name, 259 leaves 227.
    fs::path copy = folder / std::string(padding, 'd') / file;
    ASSERT_EQ(copy.native().size(), length);
    fs::create_directories(copy.parent_path());
    fs::copy_file(library_.Path(), copy, fs::copy_options::overwrite_existing);

    TestLibrary library(copy.native());
    EXPECT_EQ(Register(library),
              length < 260 ? S_OK : HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    // A refused registration must leave no entry for the class. The round of 259 runs first and
    // cleans up after itself, so nothing of it can be found in the second.
    EXPECT_EQ(ComRegistry::Process().FindInprocServer(kGreeterClsid),
              length < 260 ? std::optional(copy.native()) : std::nullopt);
    // Answers S_OK in the second round too, where nothing was registered: unregistering needs no
    // module path and accepts a class that is absent.
    ASSERT_EQ(library.Entry<DllUnregisterServerFunc>(kDllUnregisterServer)(), S_OK);
  }
  fs::remove_all(folder);
}

}  // namespace
