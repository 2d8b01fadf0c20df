#pragma once
// A test with the program's settings object (ConfigGPS) over a temporary settings
// folder of its own.

#include "app/settings/Config.h"
#include "base/Config_test_home.h"

class Config_Global_Test_Home : public Config_Test_Home {
protected:
    void SetUp() override
    {
        Config_Test_Home::SetUp();
        Crea_Config_Global();
    }
    void TearDown() override
    {
        Destruye_Config_Global();
        Config_Test_Home::TearDown();
    }
};
