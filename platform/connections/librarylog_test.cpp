/*
 * Floods a log that writes to a temporary file and reads the file back.
 */
#include "connections/librarylog.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <memory>
#include <string>

namespace {

void Log(LibraryLog& log, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LibraryLog::Write(&log, format, args);
  va_end(args);
}

std::string Written(std::FILE* file) {
  // The stream was last written to, so it must be repositioned before it can be read.
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// A flood within one window: the first burst is written, the rest dropped.
TEST(LibraryLogTest, AFloodIsCutToItsBurst) {
  // Declared before the log, so the file is closed only after the log is gone.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(out);
  LibraryLog log("ovtstatesvc", out.get());
  // Messages 0 to 19 fill the burst of 20, so number 20 is the first one dropped.
  for (int i = 0; i < 1000; ++i) Log(log, "refused %d\n", i);
  const std::string written = Written(out.get());
  EXPECT_NE(written.find("refused 19\n"), std::string::npos);
  EXPECT_EQ(written.find("refused 20\n"), std::string::npos);
}

}  // namespace
