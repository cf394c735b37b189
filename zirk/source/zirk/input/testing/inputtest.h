// Test support for the request input: a kernel with the meta-model, private
// base and runtime directories, scripted web configuration, the telemetry
// journal (engine error texts), host request objects and body streams.
#pragma once

#include "com/comobject.h"
#include "com/stream.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/testdata/telemetryjournal.h"
#include "host/hostrequest.h"
#include "input/webconfig.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A body that arrives in pieces of at most `chunk` bytes per read, or a read
// failure after `failAfter` bytes.
class ChunkedStream : public ComObjectRoot, public ISequentialStream {
 public:
  using Interfaces = ComInterfaces<ISequentialStream>;
  // A code Read returns nowhere else, so a test can tell that a scripted failure was passed on
  // unchanged.
  static constexpr HRESULT kReadFailure = E_ABORT;

  static ComPtr<ISequentialStream> Create(std::string body, std::size_t chunk,
                                          std::size_t fail_after = std::string::npos) {
    return ComPtr<ISequentialStream>(
        ComObject<ChunkedStream>::Create(std::move(body), chunk, fail_after).Get());
  }

  ChunkedStream(std::string body, std::size_t chunk, std::size_t fail_after)
      : body_(std::move(body)), chunk_(chunk), fail_after_(fail_after) {}

  // Hands out the smallest of the caller's size, the chunk and the rest. With a body of 5 bytes,
  // chunk 2 and size 4 the reads give 2, 2, 1 and then 0 bytes, each with S_FALSE because fewer
  // than 4 came. S_FALSE alone therefore does not mean the end; a count of 0 does, given a nonzero
  // size and chunk.
  HRESULT Read(void* data, ULONG size, ULONG* read) override {
    // Tested only when a read starts, so a read may run past the limit: with a long body, chunk 4
    // and a limit of 5, the reads at 0 and 4 succeed and the one at 8 fails. A limit of 0 fails
    // the first read.
    if (position_ >= fail_after_) return kReadFailure;
    const std::size_t count = std::min({std::size_t{size}, chunk_, body_.size() - position_});
    std::memcpy(data, body_.data() + position_, count);
    position_ += count;
    if (read != nullptr) *read = static_cast<ULONG>(count);
    return count < size ? S_FALSE : S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  const std::string body_;
  const std::size_t chunk_;
  const std::size_t fail_after_;
  std::size_t position_ = 0;
};

class InputTest : public TempEnvTest {
 protected:
  // The base set-up runs first, since the runtime directory is made below its Dir(); the scripts
  // go in after the registry's reset.
  void SetUp() override {
    TempEnvTest::SetUp();
    runtime_ = Dir() / "runtime";
    std::filesystem::create_directories(runtime_);
    SetSetting("OVT_RUNTIME_DIR", runtime_.string());
    JuxLib::Testing::LoadMetaModel();
    JuxLib::ActionRegistry::Get().Reset();
    ScriptConfiguration();
  }

  void TearDown() override {
    // The scripted actions hold a pointer to this fixture, so they are dropped before it goes.
    JuxLib::ActionRegistry::Get().Reset();
    TempEnvTest::TearDown();
  }

  // Sets the configured value (a scalar) or list under `key`.
  void Configure(JuxLib::ObjectId key, const JuxLib::CJuxValue& value) { config_[key] = value; }
  void ConfigureMaxBodySize(std::int64_t mebibytes) {
    Configure(JuxId_responselimit, JuxLib::CJuxInteger::FromInt64(mebibytes));
  }

  // The entries below the runtime directory, where uploads go.
  std::vector<std::string> RuntimeEntries() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime_)) {
      entries.push_back(entry.path().string());
    }
    return entries;
  }

  // The text of the last engine error sent to telemetry.
  std::string LastEngineError() const {
    const std::vector<nlohmann::json> events = journal_.Lines("APMEventParam");
    if (events.empty()) return {};
    // The error text is the second element of the event's params.
    return events.back()["params"][1].get<std::string>();
  }

  // A file that cannot be opened reads as empty text, the same as an empty file.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static ComPtr<ComObject<HostRequest>> MakeHost(std::string query, std::string body = {},
                                                 std::vector<HttpHeader> headers = {},
                                                 std::string remote_address = "127.0.0.1") {
    HostRequestInput input;
    // Chosen before body is moved into the input below; a test gets a POST simply by giving a
    // body.
    input.method = body.empty() ? "GET" : "POST";
    input.path = "/";
    input.query = std::move(query);
    input.headers = std::move(headers);
    input.remote_address = std::move(remote_address);
    input.body = std::move(body);
    return HostRequest::Create(std::move(input));
  }

  std::filesystem::path runtime_;
  TelemetryJournal journal_;

 private:
  // The configuration actions answer from config_; unknown keys fail.
  void ScriptConfiguration() {
    // Builds an action that looks up the object in parameter 1 and writes the value found to
    // parameter out. The lookup happens at each call, so a Configure made after SetUp still
    // counts.
    auto answer = [this](std::uint32_t out) {
      return [this, out](JuxLib::ActionContext& call) {
        JuxLib::CJuxObject key;
        key.Assign(JuxLib::GetParameterValue(call.method, 1));
        const auto found = config_.find(key.GetID());
        if (found == config_.end()) return E_FAIL;
        return JuxLib::SetParameter(call.method, out, JuxLib::CJuxObject(), found->second);
      };
    };
    JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationValue, answer(2));
    JuxLib::ActionRegistry::Get().Script(JuxId_GetConfigurationList, answer(2));
  }

  std::map<JuxLib::ObjectId, JuxLib::CJuxValue> config_;
};
