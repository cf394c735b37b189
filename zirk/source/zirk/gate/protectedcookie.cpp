#include "gate/protectedcookie.h"

#include "com/bstr.h"
#include "gate/publiccookie.h"
#include "gate/requestcookie.h"
#include "gate/setcookie.h"
#include "input/trustedremoteaddress.h"

#include <algorithm>
#include <optional>

namespace {

using WytGuiBase::DateTime;

constexpr char kLineEnd = '\n';

// The line that starts at `start`, and `start` moved past it; false when
// the text ends before.
bool NextLine(std::string_view text, std::size_t& start, std::string_view& line) {
  if (start > text.size()) return false;
  const std::size_t end = std::min(text.find(kLineEnd, start), text.size());
  line = text.substr(start, end - start);
  start = end + 1;
  return true;
}

// A cookie path ends at the first ";" and may hold no control characters:
// a path with them would smuggle attributes of its own into the header.
bool IsCookiePath(std::string_view path) {
  return std::none_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == ';' || byte < 0x20 || byte == 0x7f;
  });
}

// None when the address cannot be read.
std::optional<std::string> ReadClientAddress(IWSInOut& channel) {
  std::string address;
  if (FAILED(GetTrustedRemoteAddress(&channel, address))) return std::nullopt;
  return address;
}

}  // namespace

std::string ProtectedCookieText(std::string_view address, const DateTime& written,
                                std::string_view value) {
  const std::string time = WytGuiBase::DateTime2ISOStr(written);
  std::string text;
  for (const std::string_view line : {address, std::string_view(time), value}) {
    text.append(line);
    text.push_back(kLineEnd);
  }
  return text;
}

std::string CheckProtectedCookieText(std::string_view text, std::string_view address,
                                     const DateTime& now, std::int64_t lifetime_minutes) {
  std::size_t start = 0;
  std::string_view line;
  if (!NextLine(text, start, line) || line.empty() || line != address) return {};
  DateTime written;
  if (!NextLine(text, start, line) || WytGuiBase::ISOStr2DateTime(line, written) != 0 ||
      !WytGuiBase::IsValidDateTime(written) || WytGuiBase::CompareDateTime(written, now) > 0) {
    return {};
  }
  constexpr std::int64_t kSecondsPerMinute = 60;
  if (lifetime_minutes > 0 &&
      WytGuiBase::CountSeconds(written, now) / kSecondsPerMinute >= lifetime_minutes) {
    return {};
  }
  return NextLine(text, start, line) ? std::string(line) : std::string();
}

std::string ProtectedCookieReader::Read(std::string_view name) {
  if (!cookies_) {
    cookies_.emplace();
    // A request without the header sends no cookie.
    if (FAILED(cookies_->Read(channel_, "HTTP_COOKIE"))) return {};
  }
  std::string value;
  if (!FindCookieValue(cookies_->View(), name, value)) return {};
  const std::optional<std::string>& address = ClientAddress();
  if (!address) return {};
  const std::string plain = DecryptPublicCookie(Settings(), name, value);
  if (plain.empty()) return {};
  return CheckProtectedCookieText(plain, *address, now_, Settings().GetLifetimeMinutes());
}

const std::optional<std::string>& ProtectedCookieReader::ClientAddress() {
  if (!address_) address_ = ReadClientAddress(channel_);
  return *address_;
}

const CookieSettings& ProtectedCookieReader::Settings() {
  if (!settings_) settings_ = GetTransactionCookieSettings(transaction_);
  return *settings_;
}

std::string ReadProtectedCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                                const DateTime& now, std::string_view name) {
  return ProtectedCookieReader(transaction, channel, now).Read(name);
}

void WritePublicPasswordCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                               std::string_view path, const DateTime& now, std::string_view name,
                               std::string_view value) {
  // The reader ends the value at the first line feed.
  if (!IsCookiePath(path) || value.find(kLineEnd) != std::string_view::npos) return;
  const std::optional<std::string> address = ReadClientAddress(channel);
  if (!address) return;
  const CookieSettings settings = GetTransactionCookieSettings(transaction);
  const std::string protected_value =
      EncryptPublicCookie(settings, name, ProtectedCookieText(*address, now, value));
  if (protected_value.empty()) return;
  std::string header = std::string(name) + "=" + protected_value + "; Path=" + std::string(path);
  header += CookieSecurityAttributes(settings.IsSecure(), settings.GetSameSiteMode());
  channel.AddHeader(Bstr("Set-Cookie").Get(), Bstr(header).Get());
}
