// Test support: the build's ovtstatesvc, started with a key file that the
// engine shares (OVT_STATESVC_KEY_FILE), so that the service takes the
// engine's tokens. The setting and the file go with the holder.
#pragma once

#include "appstate/webtoken.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace AppstateTesting {

class SharedKeyService {
 public:
  explicit SharedKeyService(const std::string& name)
      : key_file_(std::filesystem::path(::testing::TempDir()) /
                  (name + "-" + std::to_string(::getpid()))) {
    { std::ofstream(key_file_, std::ios::binary) << std::string(48, 'q'); }
    std::filesystem::permissions(
        key_file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    setenv(kStateServiceKeyFileSetting, key_file_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
    process_ = std::make_unique<StateServiceProcess>(
        std::vector<std::string>{"--key-file", key_file_.string()});
  }
  ~SharedKeyService() {
    process_.reset();
    unsetenv(kStateServiceKeyFileSetting);
    WytGuiBase::ResetEnvForTesting();
    std::filesystem::remove(key_file_);
  }
  SharedKeyService(const SharedKeyService&) = delete;
  SharedKeyService& operator=(const SharedKeyService&) = delete;

  // The service's base address; empty when it did not start.
  const std::string& Base() const { return process_->Base(); }
  void Stop() { process_->Stop(); }

 private:
  std::filesystem::path key_file_;
  std::unique_ptr<StateServiceProcess> process_;
};

}  // namespace AppstateTesting
