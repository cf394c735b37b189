// The run of a benchmark program around Google Benchmark's: the console's
// report, and an exit code that says whether every figure came. A program
// fails (exit code 1) when a benchmark ended with an error (SkipWithError,
// its set-up's failed step named) or when no benchmark ran at all, so that
// CTest and `make bench` see a benchmark that cannot start.
//
// Every program links benchmain.cpp, whose main is Run(argc, argv); a
// program with a report of its own at the end gives its reporter, derived
// from CheckedReporter, and its default flags.
//
// OVT_BENCH_SHORT=1 in the environment asks for the short form CTest runs:
// one brief pass whose figures mean nothing (BriefOr below).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace BenchRunner {

// The console's report, counting the runs that gave a figure and those that
// ended with an error.
class CheckedReporter : public benchmark::ConsoleReporter {
 public:
  CheckedReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // 0 when some run gave a figure and none failed; 1 otherwise, with what
  // failed on the error stream.
  int ExitCode() const;

 private:
  std::size_t figures_ = 0;
  std::vector<std::string> failed_;
};

// Runs what the command line selects, `defaults` before its own flags (a
// later flag wins); the program's exit code.
int Run(int argc, char** argv, CheckedReporter& reporter,
        const std::vector<std::string>& defaults = {});

// Whether OVT_BENCH_SHORT asks for the short form.
bool Brief();
// `full` normally, `brief` in the short form: a count fixed by the
// benchmark's own registration, which the command line's minimum time does
// not shorten.
inline int BriefOr(int full, int brief) { return Brief() ? brief : full; }

}  // namespace BenchRunner
