// The translation unit of a target that only makes a precompiled header for
// others (cmake/OvtPrecompiled.cmake).
