/*
 * Turns the command line into a StateOptions or a single error message. ParseStateOptions walks
 * the arguments as name and value pairs, Set finds the field for a name, and SetNumber parses and
 * checks the numeric ones. Options not given keep the defaults of StateOptions, and one given
 * twice keeps its last value. Address and store texts are only copied here, so a bad one shows up
 * when main uses it.
 */
#include "statesvc/options.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

const char kStateUsage[] =
    "usage: ovtstatesvc --key-file F [options]\n"
    "  --key-file F            the key file the engine signs its tokens with\n"
    "  --listen A              IP address to listen on (default 127.0.0.1)\n"
    "  --port N                port, 0 for any free one (default 8090)\n"
    "  --store S               where entries live: memory (default), a folder,\n"
    "                          or redis://HOST:PORT\n"
    "  --max-entry-bytes N     largest value stored (default 8388608)\n"
    "  --max-connections N     connections open at once (default 1000)\n"
    "  --max-connections-per-address N\n"
    "                          connections open at once from one address (default 250)\n"
    "  --head-timeout SECONDS  time to send a whole request head (default 10)\n";

namespace {

// Writes `target` only when the whole text is a number within low and high. "80x" fails because
// parsing stops before the x, "70000" because it does not fit a 16-bit port, and "-1" because
// from_chars takes no minus sign for unsigned types.
template <typename Number>
bool SetNumber(Number& target, std::string_view text, Number low, Number high) {
  Number value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return false;
  }
  target = value;
  return true;
}

bool Set(StateOptions& options, std::string_view name, std::string_view value) {
  if (name == "--key-file") {
    options.key_file = value;
  } else if (name == "--listen") {
    options.listen = value;
  } else if (name == "--port") {
    return SetNumber<std::uint16_t>(options.port, value, 0, 65535);
  } else if (name == "--store") {
    // "memory" is stored as the empty string, the same as leaving the option out.
    options.store = value == "memory" ? "" : std::string(value);
  } else if (name == "--max-entry-bytes") {
    return SetNumber<std::size_t>(options.max_entry_bytes, value, 1, std::size_t{1} << 30);
  } else if (name == "--max-connections") {
    return SetNumber<unsigned>(options.connections.max_connections, value, 1, 1000000);
  } else if (name == "--max-connections-per-address") {
    return SetNumber<unsigned>(options.connections.max_connections_per_address, value, 1, 1000000);
  } else if (name == "--head-timeout") {
    return SetNumber<unsigned>(options.connections.head_timeout_seconds, value, 1, 3600);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<StateOptions> ParseStateOptions(std::span<char* const> args, std::string* error) {
  StateOptions options;
  // Whatever follows a name is its value, even another option: in "--port --store", "--store" is
  // tried as the port and refused.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string_view name = args[i];
    if (i + 1 == args.size()) {
      *error = fmt::format("{} wants a value", name);
      return std::nullopt;
    }
    if (!Set(options, name, args[i + 1])) {
      *error = fmt::format("bad option or value: {} {}", name, args[i + 1]);
      return std::nullopt;
    }
  }
  // Also catches a --key-file given with an empty value.
  if (options.key_file.empty()) {
    *error = "--key-file is required";
    return std::nullopt;
  }
  return options;
}
