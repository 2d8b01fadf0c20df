#include "base/Lanza_error.h"

#include "base/Dstring.h"

void Lanza_Texto_Error(const char* texto)
{
    throw texto;
}

void Lanza_DString(const DString& texto)
{
    throw DString(texto);
}
