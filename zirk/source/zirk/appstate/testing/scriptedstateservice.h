// Test support: a state service on a free loopback port that answers what
// the test scripts, in order, and records every request as it arrived (the
// path still percent-encoded).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MHD_Daemon;

struct ScriptedAnswer {
  unsigned status = 200;
  std::string body;
  // No "Content-Type" header at all when empty.
  std::string content_type = "text/plain";
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (any case), or nothing.
  std::optional<std::string> Header(std::string_view name) const;
};

class ScriptedStateService {
 public:
  // What a request gets when the script has run out.
  static constexpr unsigned kUnscriptedStatus = 599;

  ScriptedStateService();
  ~ScriptedStateService();
  ScriptedStateService(const ScriptedStateService&) = delete;
  ScriptedStateService& operator=(const ScriptedStateService&) = delete;

  bool Running() const { return port_ != 0; }
  // "http://127.0.0.1:<port>/stateserver"
  std::string Address() const;

  // Appends answers to the script.
  void Script(std::vector<ScriptedAnswer> answers);
  std::vector<RecordedRequest> Requests() const;

  // The server's side: records `request` and takes the next answer.
  ScriptedAnswer Next(RecordedRequest request);

 private:
  mutable std::mutex mutex_;
  std::vector<ScriptedAnswer> script_;
  std::size_t next_ = 0;
  std::vector<RecordedRequest> requests_;
  MHD_Daemon* daemon_ = nullptr;
  std::uint16_t port_ = 0;
};

// A state-service address on which nothing listens: a service that is down.
std::string ClosedServiceAddress();
