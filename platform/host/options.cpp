/*
 * Builds the HostOptions of a run from defaults, configuration file, environment and command line.
 * ParseHostOptions collects the arguments first, then applies the sources from weakest to
 * strongest, so that a later one overwrites an earlier one. The sources share the table kSettings,
 * whose rows tie a key to an optional variable and to a function that checks and stores the value.
 * Check runs last, on the merged result, because the rules between settings may involve values
 * from different sources. The first error ends the parse with a message in *error and no options.
 */
#include "host/options.h"

#include "host/allowedhosts.h"
#include "host/loopback.h"
#include "wytgui/env.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

// This text is written by hand, apart from kSettings and the defaults in HostOptions: a new key,
// range or default has to be changed here too. --config is listed here but has no row in the
// table, since ParseHostOptions handles it itself.
const char kHostUsage[] =
    "usage: ovthost [--config FILE] [--KEY VALUE]...\n"
    "  --config FILE          settings as \"key = value\" lines\n"
    "  --listen ADDR          address to bind (default 127.0.0.1)\n"
    "  --port N               port, 0 for any free one (default 8080)\n"
    "  --threads N            request threads, 1 to 256 (default 8)\n"
    "  --max-body BYTES       largest request body accepted (default 64 MiB)\n"
    "  --model-dir DIR        meta-model and engine model (OVT_MODEL_DIR)\n"
    "  --model FILE           model loaded after them (OVT_MODEL; default demo.json)\n"
    "  --library-dir DIR      system libraries (OVT_LIBRARY_DIR)\n"
    "  --server-dir DIR       server working folder (OVT_SERVER_DIR)\n"
    "  --auth MODE            basic or loopback-user (OVT_AUTH; default basic)\n"
    "  --user NAME            the user of loopback-user (OVT_USER)\n"
    "  --allowed-hosts LIST   more names a request's Host may give (OVT_ALLOWED_HOSTS)\n"
    "  --max-connections N    connections open at once (default 1000)\n"
    "  --max-connections-per-address N\n"
    "                         connections open at once from one address (default 64)\n"
    "  --head-timeout SECONDS time to send a whole request head (default 10)\n"
    "  --body-budget BYTES    all request bodies in flight together (default 256 MiB)\n"
    "  --body-file-threshold BYTES\n"
    "                         longer bodies are kept in a file (default 1 MiB)\n"
    "  --auth-failure-delay MS\n"
    "                         wait after a failed sign-in (default 1000)\n"
    "  --state-service URL    the state service's base address (OVT_STATE_SERVICE)\n"
    "  --graphics-dir DIR     icons served as /graphics/ (OVT_GRAPHICS_DIR)\n"
    "  --prepare-user NAME    who prepares the client files at start (OVT_PREPARE_USER)\n";

namespace {

// A whole decimal number within [low, high].
template <class T>
std::optional<T> ParseNumber(std::string_view text, T low, T high) {
  // from_chars takes neither blanks nor a sign for an unsigned type, so "-1" fails at its first
  // character, and so does empty text. A number too large for the type is reported through ec.
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached, which refuses "80x". The range is tested on the wide value before the
  // cast: 65536 for a port is refused here, where a cast to 16 bits would have made it 0.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return static_cast<T>(value);
}

template <class T>
bool SetNumber(T& field, std::string_view value, T low, T high) {
  const std::optional<T> number = ParseNumber<T>(value, low, high);
  // A refused value leaves the field as it was.
  if (number) field = *number;
  return number.has_value();
}

bool SetBytes(std::size_t& field, std::string_view value) {
  return SetNumber<std::size_t>(field, value, 0, std::numeric_limits<std::size_t>::max());
}

bool SetText(std::string& field, std::string_view value) {
  field = value;
  // Empty text is refused, so neither the file nor the command line can blank a setting that an
  // earlier source gave.
  return !value.empty();
}

bool SetHosts(std::vector<std::string>& field, std::string_view value) {
  std::optional<std::vector<std::string>> hosts = ParseAllowedHosts(value);
  // The list replaces the one of a weaker source; the two are not merged.
  if (hosts) field = std::move(*hosts);
  return hosts.has_value();
}

bool SetAuth(HostAuth& field, std::string_view value) {
  if (value == "basic") {
    field = HostAuth::kBasic;
  } else if (value == "loopback-user") {
    field = HostAuth::kLoopbackUser;
  } else {
    return false;
  }
  return true;
}

// An http or https address of printable characters without blanks and
// without a trailing "/", so that the paths below it join cleanly.
bool SetServiceAddress(std::string& field, std::string_view value) {
  const bool web = value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0;
  const bool printable =
      std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  if (!web || !printable || value.back() == '/') return false;
  field = value;
  return true;
}

// One row of the settings table. `apply` returns false for a value it refuses; the caller writes
// the message, as only it knows the source.
struct Setting {
  std::string_view key;
  const char* variable;  // null: no environment variable
  bool (*apply)(HostOptions& options, std::string_view value);
};

// A row makes its key known to the file and the command line at once, and to the environment if it
// names a variable. The lambdas capture nothing, as they must to convert to plain function
// pointers.
constexpr Setting kSettings[] = {
    {"listen", nullptr, [](HostOptions& o, std::string_view v) { return SetText(o.listen, v); }},
    {"port", nullptr,
     [](HostOptions& o, std::string_view v) {
       return SetNumber<std::uint16_t>(o.port, v, 0, 65535);
     }},
    {"threads", nullptr,
     [](HostOptions& o, std::string_view v) { return SetNumber<unsigned>(o.threads, v, 1, 256); }},
    {"max-body", nullptr,
     [](HostOptions& o, std::string_view v) { return SetBytes(o.max_body, v); }},
    {"model-dir", "OVT_MODEL_DIR",
     [](HostOptions& o, std::string_view v) { return SetText(o.model_dir, v); }},
    {"model", "OVT_MODEL", [](HostOptions& o, std::string_view v) { return SetText(o.model, v); }},
    {"library-dir", "OVT_LIBRARY_DIR",
     [](HostOptions& o, std::string_view v) { return SetText(o.library_dir, v); }},
    {"server-dir", "OVT_SERVER_DIR",
     [](HostOptions& o, std::string_view v) { return SetText(o.server_dir, v); }},
    {"auth", "OVT_AUTH", [](HostOptions& o, std::string_view v) { return SetAuth(o.auth, v); }},
    {"user", "OVT_USER", [](HostOptions& o, std::string_view v) { return SetText(o.user, v); }},
    {"allowed-hosts", "OVT_ALLOWED_HOSTS",
     [](HostOptions& o, std::string_view v) { return SetHosts(o.allowed_hosts, v); }},
    {"max-connections", nullptr,
     [](HostOptions& o, std::string_view v) {
       return SetNumber<unsigned>(o.max_connections, v, 1, 1000000);
     }},
    {"max-connections-per-address", nullptr,
     [](HostOptions& o, std::string_view v) {
       return SetNumber<unsigned>(o.max_connections_per_address, v, 1, 1000000);
     }},
    {"head-timeout", nullptr,
     [](HostOptions& o, std::string_view v) {
       return SetNumber<unsigned>(o.head_timeout, v, 1, 3600);
     }},
    {"body-budget", nullptr,
     [](HostOptions& o, std::string_view v) { return SetBytes(o.body_budget, v); }},
    {"body-file-threshold", nullptr,
     [](HostOptions& o, std::string_view v) { return SetBytes(o.body_file_threshold, v); }},
    {"auth-failure-delay", nullptr,
     [](HostOptions& o, std::string_view v) {
       return SetNumber<unsigned>(o.auth_failure_delay, v, 0, 60000);
     }},
    {"state-service", "OVT_STATE_SERVICE",
     [](HostOptions& o, std::string_view v) { return SetServiceAddress(o.state_service, v); }},
    {"graphics-dir", "OVT_GRAPHICS_DIR",
     [](HostOptions& o, std::string_view v) { return SetText(o.graphics_dir, v); }},
    {"prepare-user", "OVT_PREPARE_USER",
     [](HostOptions& o, std::string_view v) { return SetText(o.prepare_user, v); }},
};

// The key is matched exactly and without leading dashes. The result points into the static table
// and is null for an unknown key.
const Setting* FindSetting(std::string_view key) {
  const auto* found = std::find_if(std::begin(kSettings), std::end(kSettings),
                                   [&](const Setting& s) { return s.key == key; });
  return found != std::end(kSettings) ? found : nullptr;
}

std::string_view Trim(std::string_view text) {
  // "\r" counts as blank so that files with CRLF line ends read the same as others.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Applies `value` to the setting `key`; `where` names the source in errors.
bool Apply(HostOptions& options, std::string_view key, std::string_view value,
           const std::string& where, std::string* error) {
  const Setting* setting = FindSetting(key);
  if (setting == nullptr) {
    *error = fmt::format("{}unknown setting {}", where, key);
    return false;
  }
  if (!setting->apply(options, value)) {
    *error = fmt::format("{}bad value for {}: '{}'", where, key, value);
    return false;
  }
  return true;
}

// Lines apply in order, so the last one wins when a key is repeated. Settings applied before a bad
// line remain in `options`, which the caller then drops.
bool ApplyFile(HostOptions& options, const std::string& path, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = fmt::format("cannot read {}", path);
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string_view text = Trim(line);
    // "#" starts a comment only as the first character of the trimmed line; after a value it is
    // part of the value.
    if (text.empty() || text.front() == '#') continue;
    const std::string where = fmt::format("{}:{}: ", path, number);
    // The first "=" separates, so a value may itself contain "=": "model = a=b" gives the value
    // "a=b".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
      *error = where + "expected \"key = value\"";
      return false;
    }
    // Key and value are views into `line`, which the next getline overwrites; the setters
    // therefore have to store copies.
    if (!Apply(options, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)), where,
               error)) {
      return false;
    }
  }
  return true;
}

bool ApplyEnvironment(HostOptions& options, std::string* error) {
  for (const Setting& setting : kSettings) {
    if (setting.variable == nullptr) continue;
    const std::string value = WytGuiBase::GetEnv(setting.variable);
    if (value.empty()) continue;
    // Calls the row's function directly rather than through Apply, so that the message names the
    // variable the user set and not the key.
    if (!setting.apply(options, value)) {
      *error = fmt::format("bad value for {}: '{}'", setting.variable, value);
      return false;
    }
  }
  return true;
}

bool Check(const HostOptions& options, std::string* error) {
  // Equal values pass. Raising max-body above the default budget of 256 MiB therefore needs a
  // larger body-budget as well.
  if (options.body_budget < options.max_body) {
    *error = "body-budget must be at least max-body";
    return false;
  }
  if (options.auth != HostAuth::kLoopbackUser) return true;
  if (options.user.empty()) {
    *error = "auth loopback-user needs a user";
    return false;
  }
  // In this mode requests run as the configured user, so the host must not listen beyond this
  // machine. The test is on address text, which means the name "localhost" is refused too.
  if (!IsLoopbackAddress(options.listen)) {
    *error = "auth loopback-user serves a loopback address only";
    return false;
  }
  return true;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(std::span<const char* const> args, std::string* error) {
  HostOptions options;
  options.model_dir = OVT_DEFAULT_MODEL_DIR;
  options.graphics_dir = OVT_DEFAULT_GRAPHICS_DIR;
  // Holds the arguments until file and environment are applied, because --config may stand
  // anywhere among them. The views point into `args`, which has to live through this call.
  std::vector<std::pair<std::string_view, std::string_view>> given;
  std::string config;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string_view name = args[i];
    // Tested before the dashes, so a lone "8080" is reported as lacking a value, not as an unknown
    // argument.
    if (i + 1 == args.size()) {
      *error = fmt::format("{} needs a value", name);
      return std::nullopt;
    }
    if (!name.starts_with("--")) {
      *error = fmt::format("unknown argument {}", name);
      return std::nullopt;
    }
    if (name == "--config") {
      // Only the last --config counts; files do not add up.
      config = args[i + 1];
    } else {
      given.emplace_back(name.substr(2), args[i + 1]);
    }
  }
  if (!config.empty()) {
    // Remembered to tell whether the file changed the folder. This has to happen before the
    // environment is applied, since a relative path from a variable or argument is kept as given.
    // Example: "../icons" in conf/host.conf becomes "conf/../icons".
    const std::string graphics_default = options.graphics_dir;
    if (!ApplyFile(options, config, error)) return std::nullopt;
    // The file names its graphics folder from where the file is.
    if (options.graphics_dir != graphics_default &&
        std::filesystem::path(options.graphics_dir).is_relative()) {
      options.graphics_dir =
          (std::filesystem::path(config).parent_path() / options.graphics_dir).string();
    }
  }
  if (!ApplyEnvironment(options, error)) return std::nullopt;
  for (const auto& [key, value] : given) {
    if (!Apply(options, key, value, "", error)) return std::nullopt;
  }
  if (!Check(options, error)) return std::nullopt;
  // Done last, so that the default model follows the final model_dir, whichever source set it.
  if (options.model.empty()) options.model = options.model_dir + "/demo.json";
  return options;
}

ConnectionLimits ConnectionLimitsOf(const HostOptions& options) {
  return {options.max_connections, options.max_connections_per_address, options.head_timeout};
}
