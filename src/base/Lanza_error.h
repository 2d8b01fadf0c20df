#pragma once
// The two exception forms of the program: a plain text (caught as const char*) and
// a DString carrying a message.

class DString;

// Throws the text itself, which must outlive the handler (a literal, as a rule).
[[noreturn]] void Lanza_Texto_Error(const char* texto);
// Throws a copy of the string.
[[noreturn]] void Lanza_DString(const DString& texto);
