// The kernel's error lines of a stretch of reading, recorded as warnings of
// one field: the store operations of the kernel leave lines (aggregates of
// JUX.1.1.1.20189: a text and an error object) in variable 7 of the call
// context's transaction variables (JUX.1.1.1.637); the scope clears them
// when it begins and records the new ones when it ends (code 1, the user
// confirms them by posting again), each text once.
//
//   {
//     ErrorLineScope lines(context, "0_3");
//     ... store ...
//   }  // the lines are warnings of 0_3
#pragma once

#include <string>
#include <string_view>

struct ViewProcessContext;

class ErrorLineScope {
 public:
  ErrorLineScope(ViewProcessContext& context, std::string_view field);
  ~ErrorLineScope();
  ErrorLineScope(const ErrorLineScope&) = delete;
  ErrorLineScope& operator=(const ErrorLineScope&) = delete;

 private:
  ViewProcessContext& context_;
  std::string field_;
};
