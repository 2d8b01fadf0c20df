#pragma once
// How a map factory job stops: a step throws its message, and the job's entry turns
// it (or any other escaping exception) into the error text it returns.

#include "base/Dstring.h"

#include <exception>

struct TParadaFabrica {
    DString texto;
};

[[noreturn]] inline void Para_Fabrica(const DString& texto)
{
    throw TParadaFabrica{texto};
}

// The job's result; its stops and escaping exceptions become the error text
// ("Undef Exception" for one without a text).
template <class F> bool Ejecuta_Protegido(DString& error, F paso)
{
    try {
        return paso();
    } catch (const TParadaFabrica& p) {
        error = p.texto;
    } catch (const DString& e) {
        error = e;
    } catch (const char* e) {
        error = e;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Undef Exception";
    }
    return false;
}
