#pragma once
// A test environment that reads the datum catalogue once before the tests of the
// program run (bearings and lengths on the ellipsoid need it).
#include "base/Dstring.h"
#include "coords/Datums.h"

#include <gtest/gtest.h>

class TDatumsPrueba : public ::testing::Environment {
public:
    void SetUp() override
    {
        DString error;
        if (Lista_Datums().Num_Datums() == 0) {
            ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        }
    }
};

inline ::testing::Environment* const datums_prueba = ::testing::AddGlobalTestEnvironment(new TDatumsPrueba);
