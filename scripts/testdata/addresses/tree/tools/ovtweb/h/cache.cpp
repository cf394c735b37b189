// A slot of the kernel's cache bound by hand: refused too.
const JuxLib::CJuxObject& Name() {
  JuxLib::CJuxObjectCache::Init(slot, 1, 1, 1, 51);
  return *slot;
}
