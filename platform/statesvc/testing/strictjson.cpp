/*
 * Writes each text to a numbered file in the folder, runs the Python check over all of them in one
 * command, and returns its output when the exit status is not 0.
 */
#include "statesvc/testing/strictjson.h"

#include <cstdio>
#include <fstream>

std::string StrictJsonComplaint(const std::vector<std::string>& texts,
                                const std::filesystem::path& folder) {
  if (texts.empty()) return "";
  std::string command = OVT_PYTHON " " OVT_STRICT_JSON;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::filesystem::path file = folder / ("answer" + std::to_string(i) + ".json");
    std::ofstream(file, std::ios::binary) << texts[i];
    command += " " + file.string();
  }
  // Joins standard error to the pipe, so that error messages become part of the complaint.
  command += " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  for (char buffer[256]; fgets(buffer, sizeof buffer, pipe);) output += buffer;
  const int status = pclose(pipe);
  return status == 0 ? "" : "strict JSON check failed: " + output;
}
