// Handing the processor back to plain x86-64 code after code that used the wide AVX registers.
#pragma once

namespace platform {

// Code that uses the upper halves of the AVX registers (Qt's drawing routines, in the builds we
// run on) may return with them still marked in use. Until something clears that mark, every SSE
// instruction of our own code, built for the plain x86-64 baseline, is made to wait on it: the
// loading steps ran twice as slow after each progress number was painted. This clears the mark
// where the processor has one, and does nothing elsewhere. It costs a cycle; call it where our
// work resumes after the toolkit drew.
void clearUpperVectorState();

} // namespace platform
