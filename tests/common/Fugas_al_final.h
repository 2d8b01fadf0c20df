#pragma once
// The leak check of the sanitized test programs, run at the end of their work: then
// the threads of Mesa and Qt are parked and the checker stops the process whole. At
// exit they are being torn down while it stops them, and under load its tracer was
// seen to fail there. Memory unreachable now stays unreachable at exit, so the
// check finds the same leaks; once it has run, the check at exit is skipped.

extern "C" __attribute__((weak)) void __lsan_do_leak_check();

inline void Comprueba_Fugas()
{
    if (&__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
}
