// The precompiled headers' own unit: compiling it writes the header file the
// other targets reuse (see cmake/precompiled.cmake).
