// Test support for background jobs: a job object that runs a function, a
// gate a job waits at until the test opens it, and the pool's workers as the
// system names them.
#pragma once

#include "com/comobject.h"
#include "h/contract/asyncjob.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>

class TestJob : public ComObjectRoot, public IAJob {
 public:
  using Interfaces = ComInterfaces<IAJob>;

  explicit TestJob(std::function<HRESULT()> body) : body_(std::move(body)) {}

  HRESULT Execute() override { return body_(); }

  static ComPtr<IUnknown> Make(std::function<HRESULT()> body) {
    return ComPtr<IUnknown>(ComObject<TestJob>::Create(std::move(body))->GetUnknown());
  }

 private:
  std::function<HRESULT()> body_;
};

// Opens once; every wait returns from then on.
class Gate {
 public:
  void Open() { promise_.set_value(); }
  void Wait() const { future_.wait(); }

 private:
  std::promise<void> promise_;
  std::shared_future<void> future_ = promise_.get_future().share();
};

// A job that holds its worker from its start until the test releases it.
class HoldingJob {
 public:
  ComPtr<IUnknown> Make() {
    return TestJob::Make([this] {
      started_.Open();
      release_.Wait();
      return S_OK;
    });
  }
  void WaitStarted() const { started_.Wait(); }
  void Release() { release_.Open(); }

 private:
  Gate started_;
  Gate release_;
};

// The threads of this process that the system shows under the workers'
// name ("zIrk Async Job Thread", cut as thread names are).
inline int CountJobWorkers() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name == "zIrk Async Job ") ++count;
  }
  return count;
}

// The job workers once those that have been joined are gone: a joined
// thread's task can stay listed for a moment while the kernel reaps it.
inline int CountJobWorkersAfterJoin() {
  int count = CountJobWorkers();
  for (int tries = 0; count > 0 && tries < 500; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    count = CountJobWorkers();
  }
  return count;
}
