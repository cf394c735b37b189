// Test support: the kernel as the host runs it, with a few web users.
//   ann  active, password "pw"
//   bob  active, no credential
//   eve  inactive, password "pw"
//   dup  two users of that name, each with password "pw"
// Test targets define OVT_MODEL_DIR as the model folder of the source tree.
#pragma once

#include "host/hostmodel.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"
#include "wytsec/passwordhash.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace HostTesting {

inline constexpr JuxLib::ObjectId kAnn = JuxLib::MakeId(2100, 2);

// Loads the meta-model, the host's model and the users; fails the calling
// test when they do not load.
inline void LoadHostKernel() {
  JuxLib::Testing::LoadMetaModel();
  std::string error;
  ASSERT_EQ(JuxLib::LoadModelText(HostModel::kText, "host model", error), S_OK) << error;
  const std::string hash = HashPassword("pw", "test-salt", 1000);
  const std::string users = fmt::format(R"({{"format": 1,
    "components": [
      {{"address": "JUX.1.2100.1.1", "name": "HOSTTEST", "version": "1.2100"}},
      {{"address": "JUX.1.2101.1.1", "name": "HOSTOTHER", "version": "1.2101"}}],
    "users": [
      {{"address": "JUX.1.2100.1.2", "name": "ann", "names": {{"en": "Ann"}}}},
      {{"address": "JUX.1.2100.1.3", "name": "bob"}},
      {{"address": "JUX.1.2100.1.4", "name": "eve", "values": {{"JUXSYSTEM@1.1:active": false}}}},
      {{"address": "JUX.1.2100.1.5", "name": "dup"}},
      {{"address": "JUX.1.2101.1.5", "name": "dup"}}],
    "objects": [
      {{"address": "JUX.1.2100.1.20", "class": "OVTHOST:Credential",
        "values": {{"OVTHOST:credentialuser": "JUX.1.2100.1.2", "OVTHOST:passwordhash": "{0}"}}}},
      {{"address": "JUX.1.2100.1.21", "class": "OVTHOST:Credential",
        "values": {{"OVTHOST:credentialuser": "JUX.1.2100.1.4", "OVTHOST:passwordhash": "{0}"}}}},
      {{"address": "JUX.1.2100.1.22", "class": "OVTHOST:Credential",
        "values": {{"OVTHOST:credentialuser": "JUX.1.2100.1.5", "OVTHOST:passwordhash": "{0}"}}}},
      {{"address": "JUX.1.2101.1.22", "class": "OVTHOST:Credential",
        "values": {{"OVTHOST:credentialuser": "JUX.1.2101.1.5", "OVTHOST:passwordhash": "{0}"}}}}]
  }})",
                                        hash);
  ASSERT_EQ(JuxLib::LoadModelText(users, "users", error), S_OK) << error;
}

}  // namespace HostTesting
