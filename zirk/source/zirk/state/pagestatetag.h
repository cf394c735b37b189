// Page-state tags. Every state part that leaves the server (the client
// state parts "s1" to "s5", the transaction texts "tx", "xt" and "tc") goes
// out wrapped in a tag that only a server holding the key can make, and
// nothing that comes back is used before its tag has been verified. The
// page is the browser's, so without the tag a user could hand the server a
// state of another user, of another page, an old one or one of their own
// making.
//
// A tagged part is one text:
//   "ps1." page-id "." issued "." mac "." text
// page-id  22 base64url characters (16 random bytes), shared by the parts of
//          one answer, so that parts of two pages cannot be mixed;
// issued   the time of tagging, seconds since 1970-01-01 UTC, in decimal;
// mac      43 base64url characters, HMAC-SHA-256 under the state key over the
//          user, the part's name, page-id, issued and text;
// text     the part itself, byte for byte.
//
// The state key is the content of the owner-only file that the setting
// OVT_STATE_KEY_FILE names (read once per process, refused as the token key
// file is: see wytsec/keyfile.h); without the setting every process makes a
// random key of its own, and parts it tagged die with it.
//
//   std::string page = NewPageStateId();
//   std::string tagged;
//   TagStatePart(StatePart::kS3, page, backup, tagged);
//   ...
//   TagVerdict verdict = VerifyStatePart(StatePart::kS3, validity, page, tagged, backup);
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <string>
#include <string_view>

// The setting naming the state key file.
inline constexpr const char* kStateKeyFileSetting = "OVT_STATE_KEY_FILE";

// A part older than this (in seconds) is refused when no validity is
// configured.
inline constexpr std::int64_t kDefaultStateValidity = 86400;

// The parts, each tagged under its name: "s1" to "s5", "tx", "xt", "tc".
enum class StatePart : std::uint8_t { kS1, kS2, kS3, kS4, kS5, kTx, kXt, kTc };
std::string_view StatePartName(StatePart part);

// What a tag states, besides the text.
struct StateStamp {
  std::string_view user;  // the user the part belongs to
  StatePart part = StatePart::kS1;
  std::string_view page_id;
  std::int64_t issued = 0;  // seconds since 1970-01-01 UTC
};

// What the verifier expects.
struct StateCheck {
  std::string_view user;
  StatePart part = StatePart::kS1;
  // The page the part must belong to; empty: any page.
  std::string_view page_id;
  std::int64_t now = 0;
  // The oldest part accepted is `validity` seconds old.
  std::int64_t validity = kDefaultStateValidity;
};

// Why a part is refused; only kValid hands its text out.
enum class TagVerdict : std::uint8_t {
  kValid,
  kMalformed,  // not a tagged text
  kForged,     // the tag does not match: changed, another user's or another part's
  kOtherPage,  // tagged for another page than the other parts
  kExpired,    // older than the validity
  kFuture,     // issued later than now, beyond the clocks' tolerance
};
std::string_view TagVerdictText(TagVerdict verdict);

// What a valid tagged text holds (views into it).
struct TaggedState {
  std::string_view page_id;
  std::int64_t issued = 0;
  std::string_view text;
};

class PageStateTagger {
 public:
  // Issue times up to this many seconds ahead of the verifier's clock are
  // taken for clock differences between servers.
  static constexpr std::int64_t kClockTolerance = 300;

  explicit PageStateTagger(std::string key) : key_(std::move(key)) {}

  // The tagged form of `text`; the failure of the digest, `tagged` empty.
  // A page id that NewPageStateId did not make is E_INVALIDARG.
  [[nodiscard]] HRESULT Tag(const StateStamp& stamp, std::string_view text,
                            std::string& tagged) const;

  // Checks the form, then the tag in constant time, then page and age.
  // Once the tag matched, `state` gets the page id and issue time; only a
  // valid part gets its text.
  TagVerdict Verify(const StateCheck& check, std::string_view tagged, TaggedState& state) const;

 private:
  std::string Mac(std::string_view user, StatePart part, std::string_view page_id,
                  std::string_view issued, std::string_view text) const;

  std::string key_;
};

// A fresh page id: 16 random bytes in base64url. Empty when the random
// generator fails.
std::string NewPageStateId();

// The process's tagger; the failure when OVT_STATE_KEY_FILE names a file that
// cannot serve as a key (reported as an engine error that names the reason,
// never the key), or when no random key can be made.
[[nodiscard]] HRESULT GetPageStateTagger(const PageStateTagger** tagger);

// Seconds since 1970-01-01 UTC, the clock of tags.
std::int64_t StateClockNow();

// The tags of the parts of one answer: the first Tag takes the process's
// tagger (its failure is then every Tag's), the kernel's current user and
// the time, which the others share.
class StatePartTagging {
 public:
  [[nodiscard]] HRESULT Tag(StatePart part, std::string_view page_id, std::string_view text,
                            std::string& tagged);

 private:
  bool started_ = false;
  HRESULT status_ = S_OK;
  const PageStateTagger* tagger_ = nullptr;
  std::string user_;
  std::int64_t now_ = 0;
};

// Tag and Verify of one part with the process's tagger, for the kernel's
// current user at the current time. VerifyStatePart fills `page_id` from
// the part when it comes in empty, `issued` once the tag matched, and
// `text` only for a valid part. Without a tagger nothing is trusted: kForged.
[[nodiscard]] HRESULT TagStatePart(StatePart part, std::string_view page_id, std::string_view text,
                                   std::string& tagged);
TagVerdict VerifyStatePart(StatePart part, std::int64_t validity, std::string& page_id,
                           std::string_view tagged, std::string& text,
                           std::int64_t* issued = nullptr);
