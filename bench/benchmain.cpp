// The main of every benchmark program without a report of its own.
#include "benchrunner.h"

int main(int argc, char** argv) {
  BenchRunner::CheckedReporter reporter;
  return BenchRunner::Run(argc, argv, reporter);
}
