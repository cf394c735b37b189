// Test support: reads start pages back as a browser would, with
// testdata/startpage_check.py (html5lib, then node over the inline
// scripts); the cases are the checker's JSON. Needs OVT_RESOURCES_DIR.
#pragma once

#include "wytgui/testing/runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// The checker's exit status: 0 when every case reads back.
inline int CheckStartPages(const nlohmann::json& cases) {
  char name[] = "/tmp/startpages-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return -1;
  close(fd);
  std::ofstream(name) << cases.dump();
  const std::filesystem::path checker =
      std::filesystem::path(OVT_RESOURCES_DIR) / "testdata" / "startpage_check.py";
  const int status = WytGuiTesting::RunProgram({"/usr/bin/python3", checker.string(), name});
  std::filesystem::remove(name);
  return status;
}
