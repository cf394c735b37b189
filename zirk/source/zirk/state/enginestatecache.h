// The thread's engine record: which engine state is the newest on the
// thread, and which operation of the request entry is in progress. Code
// deep inside a request (use cases the kernel calls back, the engine
// information) finds the running request through it.
//
// So far: the record of the thread itself; the engine caches that the
// full record carries come with the state-and-caches work.
#pragma once

class EngineState;

struct EngineStateCache {
  // The newest engine state of the thread; null when no request runs.
  EngineState* top = nullptr;
  // 'D', 'K', 'X' or 'V' while the request entry runs that operation, else 0.
  char operation = 0;
};

// The calling thread's record, made on first use; it lives as long as the
// thread and is never shared.
EngineStateCache& GetEngineStateCache();
