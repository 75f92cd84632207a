// Compiles nothing of its own: its target only builds the precompiled header that the test
// programs reuse.
