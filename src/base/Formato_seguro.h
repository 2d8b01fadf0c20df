#pragma once
// Fills a format text that comes from outside the program (the language file, a
// setting) with arguments, without ever handing it to printf as a format: only
// printf-like conversions of text and numbers are substituted, each with the next
// argument; anything else (including %n, %p, '*' widths) stays as written.

#include "base/Dstring.h"

#include <initializer_list>

class TArgFormato {
public:
    TArgFormato(const char* t) : tipo_(Texto), texto_(t ? t : "") {}
    TArgFormato(const DString& t) : tipo_(Texto), texto_(t.c_str()) {}
    TArgFormato(int v) : tipo_(Entero), entero_(v) {}
    TArgFormato(long v) : tipo_(Entero), entero_(v) {}
    TArgFormato(long long v) : tipo_(Entero), entero_(v) {}
    TArgFormato(unsigned v) : tipo_(Entero), entero_(v) {}
    TArgFormato(double v) : tipo_(Real), real_(v) {}

    // Appends the argument to out as its conversion (flags, width, precision) asks.
    void Escribe(DString& out, const DString& flags, char conversion) const;

private:
    enum Tipo { Texto, Entero, Real } tipo_;
    const char* texto_ = "";
    long long entero_ = 0;
    double real_ = 0;
};

DString Formatea_Seguro(const char* formato, std::initializer_list<TArgFormato> args);
