// The command line of ovtstatesvc.
#pragma once

#include "connections/connectionpolicy.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct StateOptions {
  std::string key_file;  // required
  std::string listen = "127.0.0.1";
  std::uint16_t port = 8090;  // 0: any free one
  std::string store;          // "": memory
  std::size_t max_entry_bytes = std::size_t{8} << 20;
  // The engine's request threads of one host share its address: one address
  // may hold a quarter of the connections.
  ConnectionLimits connections{.max_connections = 1000, .max_connections_per_address = 250};
};

extern const char kStateUsage[];

// Nothing, with *error set, for an unknown or incomplete option, a number
// out of range or a missing --key-file.
std::optional<StateOptions> ParseStateOptions(std::span<char* const> args, std::string* error);
