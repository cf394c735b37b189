#include "host/options.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <string_view>

const char kHostUsage[] =
    "usage: ovthost [--listen ADDR] [--port N] [--threads N] [--max-body BYTES]\n"
    "  --listen ADDR     address to bind (default 127.0.0.1)\n"
    "  --port N          port, 0 for any free one (default 8080)\n"
    "  --threads N       request threads, 1 to 256 (default 8)\n"
    "  --max-body BYTES  largest request body accepted (default 64 MiB)\n";

namespace {

// A whole decimal number within [low, high].
template <class T>
std::optional<T> ParseNumber(std::string_view text, T low, T high) {
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return static_cast<T>(value);
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(std::span<const char* const> args,
                                            std::string* error) {
  HostOptions options;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string_view name = args[i];
    if (i + 1 == args.size()) {
      *error = fmt::format("{} needs a value", name);
      return std::nullopt;
    }
    const std::string_view value = args[i + 1];
    bool ok = true;
    if (name == "--listen") {
      options.listen = value;
      ok = !value.empty();
    } else if (name == "--port") {
      auto port = ParseNumber<std::uint16_t>(value, 0, 65535);
      if ((ok = port.has_value())) options.port = *port;
    } else if (name == "--threads") {
      auto threads = ParseNumber<unsigned>(value, 1, 256);
      if ((ok = threads.has_value())) options.threads = *threads;
    } else if (name == "--max-body") {
      auto bytes = ParseNumber<std::size_t>(value, 0, std::numeric_limits<std::size_t>::max());
      if ((ok = bytes.has_value())) options.max_body = *bytes;
    } else {
      *error = fmt::format("unknown argument {}", name);
      return std::nullopt;
    }
    if (!ok) {
      *error = fmt::format("bad value for {}: '{}'", name, value);
      return std::nullopt;
    }
  }
  return options;
}
