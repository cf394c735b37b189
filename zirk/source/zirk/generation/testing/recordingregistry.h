// The recording controls (generation/testdata/recordingcontrols.h) for
// tests: a registry file that serves their classes from the build's
// library, and the library's record and knobs.
//
//   InstallRecordingRegistry(testing::TempDir());  // before the first COM use
//   RecordingControls controls;
//   controls.SetKnobs("refuse RIDUZI.XMLInplace IInplaceWriter");
//   ... the engine creates and drives its controls ...
//   std::vector<RecordedCall> calls = controls.Calls();
#pragma once

#include "com/registry.h"
#include "entry/module/engview.h"
#include "generation/testdata/recordingcontrols.h"
#include "h/testdata/testlibrary.h"
#include "state/threadengineservice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Writes (or completes) the registry file `path` with every class of the
// recording controls, served in process by the build's library.
inline void WriteRecordingRegistry(const std::string& path) {
  ComRegistry registry(path);
  const std::string library = TestLibrary::InBuild(kRecordingControlsLibrary);
  for (const RecordingClass& entry : kRecordingClasses) {
    EXPECT_EQ(registry.Register({entry.clsid, entry.prog_id, entry.versioned_prog_id, library,
                                 "both", "Recording control for tests"}),
              S_OK)
        << entry.prog_id;
  }
}

// The file "recording-registry.json" in `directory`, written and made the
// registry of this process. The process reads OVT_REGISTRY once, at its
// first COM use, so this comes before that; later calls change nothing.
inline std::string InstallRecordingRegistry(const std::filesystem::path& directory) {
  static const std::string path = [&] {
    // One file per process: test processes run side by side in one folder.
    std::string file =
        (directory / ("recording-registry-" + std::to_string(::getpid()) + ".json")).string();
    std::filesystem::remove(file);
    WriteRecordingRegistry(file);
    ::setenv("OVT_REGISTRY", file.c_str(), 1);
    return file;
  }();
  return path;
}

// The loaded library's record and knobs.
class RecordingControls {
 public:
  RecordingControls() : library_(TestLibrary::InBuild(kRecordingControlsLibrary)) {}

  bool Loaded() const { return library_.Loaded(); }

  std::vector<RecordedCall> Calls() const {
    std::vector<RecordedCall> calls;
    if (auto visit = library_.Entry<OvtRecordingVisitFunc>(kOvtRecordingVisit)) {
      visit(&Collect, &calls);
    }
    return calls;
  }
  // The calls of one operation, in order.
  std::vector<RecordedCall> Calls(const std::string& operation) const {
    std::vector<RecordedCall> calls;
    for (RecordedCall& call : Calls()) {
      if (call.operation == operation) calls.push_back(std::move(call));
    }
    return calls;
  }
  void Clear() const {
    if (auto clear = library_.Entry<OvtRecordingClearFunc>(kOvtRecordingClear)) clear();
  }
  void SetKnobs(const char* knobs) const {
    if (auto set = library_.Entry<OvtRecordingSetKnobsFunc>(kOvtRecordingSetKnobs)) set(knobs);
  }

 private:
  static void Collect(void* context, const char* control, std::uint32_t serial,
                      const char* operation, const char* const* arguments, std::uint32_t count,
                      HRESULT result) {
    auto& calls = *static_cast<std::vector<RecordedCall>*>(context);
    calls.push_back({control, serial, operation, {arguments, arguments + count}, result});
  }

  TestLibrary library_;
};

// The recording controls in writing mode as the controls of this process,
// for tests that run a view step: its page needs a page control, which
// then answers the page's calls as one JSON document with its state parts
// ("p$state1", ...) into the request. The controls are sited on the
// thread's engine view service, as the loaded engine library sites them.
// Before the first COM use, as InstallRecordingRegistry.
inline void UseWritingRecordingControls() {
  InstallRecordingRegistry(testing::TempDir());
  InstallEngineServiceGetter(&GetEngineViewService);
  // The library reads the variable when it is loaded, and keeps what
  // OvtRecordingSetKnobs gives it while it stays loaded.
  ::setenv(kRecordingKnobsVariable, "write", 1);
  RecordingControls().SetKnobs("write");
}
