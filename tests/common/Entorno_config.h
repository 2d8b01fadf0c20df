#pragma once
// The program's settings object (ConfigGPS) made before any test of a test program
// and removed after the last; each ctest run starts one test alone, so a suite
// cannot rely on another suite having made it. A test program registers it once
// with ZARVO_ENTORNO_CONFIG().

#include "app/settings/Config.h"

#include <gtest/gtest.h>

class TEntornoConfig : public ::testing::Environment {
public:
    void SetUp() override { Crea_Config_Global(); }
    void TearDown() override { Destruye_Config_Global(); }
};

#define ZARVO_ENTORNO_CONFIG()                                                                               \
    namespace {                                                                                               \
    [[maybe_unused]] ::testing::Environment* const entorno_config =                                           \
        ::testing::AddGlobalTestEnvironment(new TEntornoConfig);                                              \
    }
