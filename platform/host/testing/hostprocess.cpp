/*
 * Starts the build's ovthost through ChildProcess and takes its base URL from the line it prints
 * when ready.
 */
#include "host/testing/hostprocess.h"

#include <string_view>

HostProcess::HostProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& settings)
    : process_(BuildProgram("ovthost"), args, settings) {}

std::optional<std::string> HostProcess::BaseUrl() {
  // This consumes a line of output, so a second call would wait for another one.
  const std::optional<std::string> line = ReadyLine();
  const std::string prefix = "ovthost listening on http://127.0.0.1:";
  // A line that ends right after the colon has no port and is refused.
  if (!line || !line->starts_with(prefix) || line->size() == prefix.size()) return std::nullopt;
  return line->substr(std::string_view("ovthost listening on ").size());
}
