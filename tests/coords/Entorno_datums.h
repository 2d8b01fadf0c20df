#pragma once
// For the one source file of a test program whose tests move positions between
// datums and to UTM: the datum list of the build tree is read once for the whole
// program.
#include "coords/Catalogo_prueba.h"

namespace {

class TEntornoDatums : public ::testing::Environment {
public:
    void SetUp() override { Carga_Catalogo(); }
};

[[maybe_unused]] ::testing::Environment* const entorno_datums =
    ::testing::AddGlobalTestEnvironment(new TEntornoDatums);

} // namespace
