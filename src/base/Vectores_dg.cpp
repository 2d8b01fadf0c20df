/*
 * Throws the containers' numbered error from a single non-template function.
 */
#include "base/Vectores_dg.h"

void Lanza_Error_VectoresDG(int32_t code)
{
    throw TXErrorVectoresDG(code);
}
