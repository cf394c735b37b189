/*
 * Wraps a part of a page's state in a tag that binds it to its user, part, page and issue time,
 * and checks that tag when the part comes back. A tagged text reads prefix, page id, issue time,
 * MAC and then the text, separated by dots. Tagging and verifying both go through Mac, so its
 * layout has to stay the same on both sides. One process-wide tagger holds the key, taken from the
 * configured key file or made at random. StatePartTagging shares one user and one time among the
 * parts of an answer.
 */
#include "state/pagestatetag.h"

#include "h/engineerror.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "wytgui/env.h"
#include "wytsec/hmac.h"
#include "wytsec/keyfile.h"
#include "wytsec/random.h"
#include "wytsec/secencoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace {

constexpr std::string_view kTagPrefix = "ps1.";
constexpr std::size_t kPageIdBytes = 16;
constexpr std::size_t kPageIdChars = 22;  // base64url of 16 bytes, unpadded
constexpr std::size_t kMacChars = 43;     // base64url of 32 bytes, unpadded
// Enough for every issue time until the year 33000, few enough for int64.
constexpr std::size_t kMaxIssuedDigits = 12;
constexpr std::size_t kProcessKeyBytes = 32;

// Indexed by the value of StatePart, so the order must follow that enum. The names are all two
// characters long, which lets Mac append them without a separator.
constexpr std::array<std::string_view, 8> kPartNames = {"s1", "s2", "s3", "s4",
                                                        "s5", "tx", "xt", "tc"};

bool IsBase64UrlChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The alphabet has no dot, so a field that passes cannot be confused with the separators around
// it.
bool IsBase64UrlText(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), IsBase64UrlChar);
}

// Decimal without sign or leading zero.
std::optional<std::int64_t> ParseIssued(std::string_view text) {
  // One number has one spelling: "0" passes, "012" does not. The digit limit also keeps the sum
  // below from overflowing.
  if (text.empty() || text.size() > kMaxIssuedDigits || (text.size() > 1 && text[0] == '0')) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The next "."-ended field of `rest`, taken off it; nullopt without ".".
std::optional<std::string_view> TakeField(std::string_view& rest) {
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view field = rest.substr(0, dot);
  rest.remove_prefix(dot + 1);
  return field;
}

// The fields are views into the tagged text and must not outlive it.
struct TagFields {
  std::string_view page_id;
  std::string_view issued_text;
  std::int64_t issued = 0;
  std::string_view mac;
  std::string_view text;
};

std::optional<TagFields> SplitTag(std::string_view tagged) {
  if (!tagged.starts_with(kTagPrefix)) return std::nullopt;
  std::string_view rest = tagged.substr(kTagPrefix.size());
  const auto page_id = TakeField(rest);
  const auto issued = TakeField(rest);
  const auto mac = TakeField(rest);
  if (!page_id || !issued || !mac) return std::nullopt;
  if (!IsBase64UrlText(*page_id, kPageIdChars) || !IsBase64UrlText(*mac, kMacChars)) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> seconds = ParseIssued(*issued);
  if (!seconds) return std::nullopt;
  // What is left after three fields is the text, which may be empty or hold dots itself: a rest of
  // "a.b" stays "a.b".
  return TagFields{*page_id, *issued, *seconds, *mac, rest};
}

struct ProcessTagger {
  HRESULT status = S_OK;
  std::string failure;  // names the reason, never the key
  std::optional<PageStateTagger> tagger;
};

ProcessTagger MakeProcessTagger() {
  ProcessTagger made;
  // Processes that must accept each other's tags need the same key file. With a random key, tags
  // from another process or from before a restart no longer match.
  const std::string path = WytGuiBase::GetEnv(kStateKeyFileSetting);
  std::string key;
  if (!path.empty()) {
    std::string error;
    made.status = WytOssSec::ReadKeyFile(path, key, error);
    if (FAILED(made.status)) {
      made.failure = fmt::format("{} (setting {})", error, kStateKeyFileSetting);
      return made;
    }
  } else if (FAILED(made.status = WytOssSec::RandomBytes(kProcessKeyBytes, key))) {
    made.failure = "no random key could be made";
    return made;
  }
  made.tagger.emplace(std::move(key));
  return made;
}

// The kernel's current user's address. A thread keeps the last one it
// made: an object's address follows from its id alone (a version's also
// names its date), and every answer of a request tags for the same user.
std::string CurrentUser() {
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  const std::optional<JuxLib::ObjectKey> key = JuxLib::Store::KeyOf(user);
  if (!key || key->version != 0) return user.GetAddress().GetChars();
  thread_local JuxLib::ObjectId last_user = 0;
  thread_local std::string last_address;
  // The check for an empty address covers the first call, when an id of 0 would equal the initial
  // value.
  if (key->id != last_user || last_address.empty()) {
    last_address = user.GetAddress().GetChars();
    last_user = key->id;
  }
  return last_address;
}

}  // namespace

std::string_view StatePartName(StatePart part) {
  return kPartNames[static_cast<std::size_t>(part)];
}

std::string_view TagVerdictText(TagVerdict verdict) {
  switch (verdict) {
    case TagVerdict::kValid:
      return "valid";
    case TagVerdict::kMalformed:
      return "not a tagged state";
    case TagVerdict::kForged:
      return "the tag does not match";
    case TagVerdict::kOtherPage:
      return "the part belongs to another page";
    case TagVerdict::kExpired:
      return "the part has expired";
    case TagVerdict::kFuture:
      return "the part was issued in the future";
  }
  // Reached only for a value outside the enum.
  return "unknown";
}

std::string PageStateTagger::Mac(std::string_view user, StatePart part, std::string_view page_id,
                                 std::string_view issued, std::string_view text) const {
  // The user is the one field of free length before the text: its length
  // keeps "ab"+"c" apart from "a"+"bc".
  const std::string length = std::to_string(user.size());
  // For user "abc" and part "s1" the data starts "ps1.3:abcs1", followed by page id, issue time
  // and text. The 5 in the reserve is the colon, the two-character part name and two dots.
  std::string data;
  data.reserve(kTagPrefix.size() + length.size() + user.size() + page_id.size() + issued.size() +
               text.size() + 5);
  data.append(kTagPrefix).append(length).append(":").append(user).append(StatePartName(part));
  data.append(page_id).append(".").append(issued).append(".").append(text);
  std::string mac;
  if (FAILED(WytOssSec::HmacSha256Text(key_, data, WytOssSec::kSecEncodingBase64Url, mac))) {
    // An empty MAC marks the failure: Tag refuses it by its length, and Verify cannot match it
    // with the 43 characters SplitTag demands.
    mac.clear();
  }
  return mac;
}

HRESULT PageStateTagger::Tag(const StateStamp& stamp, std::string_view text,
                             std::string& tagged) const {
  tagged.clear();
  // Refuses what SplitTag could not read back, such as the empty page id of a failed
  // NewPageStateId or a time with a minus sign.
  if (!IsBase64UrlText(stamp.page_id, kPageIdChars) || stamp.issued < 0) return E_INVALIDARG;
  const std::string issued = std::to_string(stamp.issued);
  const std::string mac = Mac(stamp.user, stamp.part, stamp.page_id, issued, text);
  if (mac.size() != kMacChars) return E_FAIL;
  tagged.reserve(kTagPrefix.size() + stamp.page_id.size() + issued.size() + mac.size() +
                 text.size() + 3);
  tagged.append(kTagPrefix).append(stamp.page_id).append(".").append(issued).append(".");
  tagged.append(mac).append(".").append(text);
  return S_OK;
}

TagVerdict PageStateTagger::Verify(const StateCheck& check, std::string_view tagged,
                                   TaggedState& state) const {
  const std::optional<TagFields> fields = SplitTag(tagged);
  if (!fields) return TagVerdict::kMalformed;
  // The MAC is computed over the issue time as it was written, not over the parsed number.
  const std::string expected =
      Mac(check.user, check.part, fields->page_id, fields->issued_text, fields->text);
  // The MAC is checked before the other verdicts, so page and time are judged only on fields known
  // to be unaltered.
  if (!WytOssSec::ConstantTimeEquals(expected, fields->mac)) return TagVerdict::kForged;
  // Set before the remaining checks, so a caller learns the page and time of an expired part too;
  // the text is given out only for a valid one.
  state.page_id = fields->page_id;
  state.issued = fields->issued;
  // An empty page id in the check accepts any page.
  if (!check.page_id.empty() && check.page_id != fields->page_id) return TagVerdict::kOtherPage;
  if (fields->issued > check.now + kClockTolerance) return TagVerdict::kFuture;
  // The limit itself still passes: with now 1000 and validity 600, a part issued at 400 is valid
  // and one issued at 399 has expired.
  if (check.now - fields->issued > check.validity) return TagVerdict::kExpired;
  state.text = fields->text;
  return TagVerdict::kValid;
}

// Returns 22 characters for 16 random bytes, or an empty id when either step fails.
std::string NewPageStateId() {
  std::string bytes;
  std::string id;
  if (FAILED(WytOssSec::RandomBytes(kPageIdBytes, bytes)) ||
      FAILED(WytOssSec::EncodeBytes(bytes, WytOssSec::kSecEncodingBase64Url, id))) {
    id.clear();
  }
  return id;
}

HRESULT GetPageStateTagger(const PageStateTagger** tagger) {
  *tagger = nullptr;
  const ProcessTagger& process =
      LazyStatic(OVTZIRK_LOCK_SITE("GetPageStateTagger"), [] { return MakeProcessTagger(); });
  // The failure text names the setting or the missing random key; each call without a tagger
  // reports it again.
  if (!process.tagger) {
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("Page states cannot be tagged or verified: {}", process.failure)));
  }
  *tagger = &*process.tagger;
  return S_OK;
}

// Whole seconds of the system clock rather than a steady one, since issue times are compared
// across processes and restarts.
std::int64_t StateClockNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

HRESULT StatePartTagging::Tag(StatePart part, std::string_view page_id, std::string_view text,
                              std::string& tagged) {
  tagged.clear();
  // User and time are read once, at the first part, so all parts tagged through this object carry
  // the same issue time. A failed start is remembered as well, and later calls return its status
  // without another report.
  if (!started_) {
    started_ = true;
    status_ = GetPageStateTagger(&tagger_);
    if (SUCCEEDED(status_)) {
      user_ = CurrentUser();
      now_ = StateClockNow();
    }
  }
  if (FAILED(status_)) return status_;
  return tagger_->Tag({user_, part, page_id, now_}, text, tagged);
}

HRESULT TagStatePart(StatePart part, std::string_view page_id, std::string_view text,
                     std::string& tagged) {
  // A temporary object means that user and clock are read anew for each call.
  return StatePartTagging().Tag(part, page_id, text, tagged);
}

TagVerdict VerifyStatePart(StatePart part, std::int64_t validity, std::string& page_id,
                           std::string_view tagged, std::string& text, std::int64_t* issued) {
  const PageStateTagger* tagger = nullptr;
  // Without a tagger nothing can be verified, so the part is refused; the outputs stay untouched.
  if (FAILED(GetPageStateTagger(&tagger))) return TagVerdict::kForged;
  const std::string user = CurrentUser();
  TaggedState state;
  const TagVerdict verdict =
      tagger->Verify({user, part, page_id, StateClockNow(), validity}, tagged, state);
  // Written for rejected parts as well, so it must be read together with the verdict.
  if (issued != nullptr) *issued = state.issued;
  if (verdict != TagVerdict::kValid) return verdict;
  // The first valid part fixes the page when the caller named none; passing the same string on
  // then holds later parts to that page.
  if (page_id.empty()) page_id = state.page_id;
  text.assign(state.text);
  return verdict;
}
