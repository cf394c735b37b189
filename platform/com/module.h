// The entry points that an in-process COM server library exports by name.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

// The class object of a class the library serves; CLASS_E_CLASSNOTAVAILABLE
// with a null out pointer for any other class.
using DllGetClassObjectFunc = HRESULT (*)(REFCLSID clsid, REFIID iid, void** ppv);
// S_OK when the library may be unloaded, S_FALSE otherwise.
using DllCanUnloadNowFunc = HRESULT (*)();
// Writes (or deletes) the registry entries of every class the library serves.
using DllRegisterServerFunc = HRESULT (*)();
using DllUnregisterServerFunc = HRESULT (*)();

inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";
