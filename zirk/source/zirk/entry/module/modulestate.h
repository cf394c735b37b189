// Where the engine library stands in its life: loaded (its set-up at load
// ran) or unloaded (its clean-up at unload began).
#pragma once

enum class ModuleState { kNone = 0, kLoaded = 1, kUnloaded = 2 };

ModuleState GetModuleState();
