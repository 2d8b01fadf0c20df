#pragma once
// The allocator's policy of the process.

namespace platform {

// Sets the allocator's policy, once at the process's start, before any thread: one
// heap for all threads, blocks up to 32 MiB taken from it and up to 128 MiB of freed
// memory kept. A block freed by one step of a long task (a cell, a level, a file
// read whole) is then reused by the next instead of going back to the system and
// being faulted in and zeroed again, and a worker thread's task grows no heap of
// its own.
void Fija_Politica_Memoria();

} // namespace platform
