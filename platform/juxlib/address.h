// Kernel addresses, identifications and model references.
//
// An address names one object of the store: "JUX.a.b.c.d", where
//   a  the domain major id     1..65535
//   b  the domain minor id     0..65535
//   c  the store number        0..255
//   d  the object number       1..16777215
// written in decimal without signs, blanks or leading zeros. An address may
// carry a stamp "@yyyy-mm-ddThh:mm:ss": it then names the version of the
// object that was valid at that time.
//
// GetID packs the four numbers into one signed 64-bit number: a in bits
// 63-48, b in 47-32, c in 31-24 and d in 23-0 (JUX.1.1.1.445 is
// 0x00010001010001bd). Session tokens and telemetry rely on this packing;
// 0 is no object.
//
// The identification of an object is the key that row keys, settings and
// the client's references carry: its address, and for a version object "@v"
// and the decimal version number ("JUX.1.1.1.445", "JUX.1.1.1.445@v3").
// Being an address, it tells the client's texts that name objects by their
// "JUX." from any other; CJuxRuntime::GetObject reads it back to the object
// or version. It holds no ":", ";", "#", "-", "/", "+" or blank (a stamp
// would), so the callers' key texts can join it with those.
//
// A model reference names an object by its component and its reference name:
//   "COMPONENT@a.b:name"   with the component's version: the ids a.b of the
//                          domain it belongs to
//   "COMPONENT:name"       without
//   "name"                 a bare name, resolved by the caller's rules
// A component reference names a component alone: "COMPONENT@a.b" or
// "COMPONENT". Component and reference names are 1 to 128 letters, digits
// and "_".
#pragma once

#include "wytgui/datetime.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace JuxLib {

// The packed 64-bit id of an object (see above); 0 is none.
using ObjectId = std::int64_t;

struct Address {
  std::uint16_t major = 0;   // a
  std::uint16_t minor = 0;   // b: the component
  std::uint8_t store = 0;    // c
  std::uint32_t object = 0;  // d, 24 bits

  static constexpr std::uint32_t kMaxObject = 0xFFFFFF;

  constexpr ObjectId GetID() const {
    return static_cast<ObjectId>((std::uint64_t{major} << 48) | (std::uint64_t{minor} << 32) |
                                 (std::uint64_t{store} << 24) | (object & kMaxObject));
  }
  static constexpr Address FromID(ObjectId id) {
    const auto bits = static_cast<std::uint64_t>(id);
    return Address{static_cast<std::uint16_t>(bits >> 48), static_cast<std::uint16_t>(bits >> 32),
                   static_cast<std::uint8_t>(bits >> 24),
                   static_cast<std::uint32_t>(bits & kMaxObject)};
  }
  // JUX.1.<component>.1.<n>, the form of every model object.
  static constexpr Address Make(std::uint16_t component, std::uint32_t number) {
    return Address{1, component, 1, number};
  }
  constexpr bool IsNull() const { return GetID() == 0; }

  // "JUX.a.b.c.d"; the empty text for the null address.
  std::string ToString() const;

  // The longest address text, "JUX.65535.65535.255.16777215", and its end.
  static constexpr std::size_t kTextCapacity = 29;
  // Writes ToString()'s text and a closing zero into `text` without
  // allocating: object addresses are made on every page many times over.
  // Its length.
  std::size_t Write(char (&text)[kTextCapacity]) const;

  friend constexpr bool operator==(const Address&, const Address&) = default;
};

// The id of JUX.1.<component>.1.<n>.
constexpr ObjectId MakeId(std::uint16_t component, std::uint32_t number) {
  return Address::Make(component, number).GetID();
}

struct ParsedAddress {
  Address address;
  std::optional<WytGuiBase::DateTime> stamp;
};

// Reads an address with its optional stamp; nullopt for any other text
// (numbers out of range, object number 0, an invalid date, anything around).
std::optional<ParsedAddress> ParseAddress(std::string_view text);
// The address followed by "@yyyy-mm-ddThh:mm:ss".
std::string FormatStampedAddress(const Address& address, const WytGuiBase::DateTime& stamp);

// The identification text of an object or one of its versions (version 0 is
// the object itself); the empty text for the null id.
std::string FormatIdentification(ObjectId id, std::uint32_t version);
// Reads an identification; nullopt for any other text (a stamped address
// among them).
struct Identification {
  ObjectId id = 0;
  std::uint32_t version = 0;
};
std::optional<Identification> ParseIdentification(std::string_view text);

struct Reference {
  std::string component;  // empty for a bare name
  bool has_version = false;
  std::uint16_t major = 0;  // the component's version, when hasVersion
  std::uint16_t minor = 0;
  std::string name;  // empty in a component reference
};

// An object reference: "COMPONENT@a.b:name", "COMPONENT:name" or "name".
std::optional<Reference> ParseReference(std::string_view text);
// A component reference: "COMPONENT@a.b" or "COMPONENT".
std::optional<Reference> ParseComponentReference(std::string_view text);
// The text of a reference; the version part only when it has one; no ":"
// without a name.
std::string FormatReference(const Reference& reference);

// A component or reference name as the model allows it.
bool IsValidModelName(std::string_view name);

}  // namespace JuxLib
