// Command line of ovthost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct HostOptions {
  std::string listen = "127.0.0.1";  // IPv4 or IPv6 address text
  std::uint16_t port = 8080;         // 0: any free port
  unsigned threads = 8;              // request threads
  std::size_t max_body = std::size_t{64} << 20;  // request body limit in bytes
};

// Reads "--listen ADDR", "--port N", "--threads N" and "--max-body BYTES"
// (program name excluded). Nothing on a bad or unknown argument, with
// *error saying why.
std::optional<HostOptions> ParseHostOptions(std::span<const char* const> args,
                                            std::string* error);

// One line per option, for the usage message.
extern const char kHostUsage[];
