// The class that the COM test library serves, as its clients see it.
#pragma once

#include "com/unknown.h"

struct IGreeter : IUnknown {
  static constexpr IID kIid = MakeGuid("CE27B50E-A32E-4ACB-B512-EDF5AB5643BF");
  virtual LONG Greet() = 0;

 protected:
  ~IGreeter() = default;
};

struct ICounter : IUnknown {
  static constexpr IID kIid = MakeGuid("6A0E8C49-2F1B-4C57-9D3E-B1A4F07C8E21");
  virtual LONG Next() = 0;

 protected:
  ~ICounter() = default;
};

inline constexpr CLSID kGreeterClsid = MakeGuid("0D5C7E1A-93B4-4F28-A6E0-5C2B8D17F934");
inline constexpr char kGreeterProgId[] = "OvtTest.Greeter";
inline constexpr char kGreeterVersionedProgId[] = "OvtTest.Greeter.1";
inline constexpr char kGreeterDescription[] = "Greeter for tests";

// Exported by the test library: how many of its objects are alive.
using LiveObjectsFunc = LONG (*)();
inline constexpr char kLiveObjects[] = "OvtTestLiveObjects";
