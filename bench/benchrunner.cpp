/*
 * Tallies what each benchmark run yields and turns the tally into the process's exit code. Run
 * puts the default flags ahead of the command line's, lets the library parse them and gives it the
 * reporter. ReportRuns fills the two tallies while the benchmarks run, so ExitCode has its answer
 * only after they end.
 */
#include "benchrunner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

namespace BenchRunner {

CheckedReporter::CheckedReporter()
    : benchmark::ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void CheckedReporter::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) {
      failed_.push_back(run.benchmark_name() + ": " + run.error_message);
    } else {
      ++figures_;
    }
  }
}

int CheckedReporter::ExitCode() const {
  for (const std::string& failure : failed_) std::cerr << "failed: " << failure << "\n";
  if (figures_ == 0 && failed_.empty()) std::cerr << "failed: no benchmark ran\n";
  return figures_ > 0 && failed_.empty() ? 0 : 1;
}

int Run(int argc, char** argv, CheckedReporter& reporter,
        const std::vector<std::string>& defaults) {
  // Owns the characters that `arguments` points into, so it must outlive the library's parsing and
  // not change once the pointers are taken.
  std::vector<std::string> texts = defaults;
  std::vector<char*> arguments{argv[0]};
  for (std::string& text : texts) arguments.push_back(text.data());
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  // A run that only lists the benchmarks gives no figure, and needs none.
  const bool listing = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
    const std::string_view text(argument);
    return text == "--benchmark_list_tests" || text == "--benchmark_list_tests=true" ||
           text == "--benchmark_list_tests=1";
  });
  int count = static_cast<int>(arguments.size());
  // The closing null follows argv's convention and is added after `count` is taken, so it is not
  // counted as an argument.
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return listing ? 0 : reporter.ExitCode();
}

bool Brief() {
  const char* brief = std::getenv("OVT_BENCH_SHORT");
  return brief != nullptr && std::strcmp(brief, "1") == 0;
}

}  // namespace BenchRunner
