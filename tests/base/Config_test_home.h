#pragma once
// A temporary settings folder for one test: ZARVOGPS_HOME points at it while the test
// runs, and it is removed afterwards.

#include "base/Config_base.h"
#include "base/Nom_fitx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class Config_Test_Home : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home_ = std::filesystem::temp_directory_path() /
                ("zarvo_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        if (const char* antes = std::getenv("ZARVOGPS_HOME")) antes_ = antes;
        ::setenv("ZARVOGPS_HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        // Back to the process's own settings folder: what is saved at exit stays out
        // of the shared program folder.
        if (antes_.empty())
            ::unsetenv("ZARVOGPS_HOME");
        else
            ::setenv("ZARVOGPS_HOME", antes_.c_str(), 1);
        std::filesystem::remove_all(home_);
    }

    std::string Path(const char* name) const { return (home_ / name).string(); }
    std::string Ini() const { return Path("gps.ini"); }
    void Put(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name.c_str()), std::ios::binary) << text;
    }
    std::string Get(const char* name) const
    {
        std::ifstream f(Path(name), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // Changes whenever the file is rewritten (writes replace the file).
    ino_t Inode(const char* name = "gps.ini") const
    {
        struct stat st;
        return ::stat(Path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    }

    std::filesystem::path home_;
    std::string antes_;
};

// The same folder with base settings over its "gps.ini" installed for the test.
class Config_Base_Test_Home : public Config_Test_Home {
protected:
    void SetUp() override
    {
        Config_Test_Home::SetUp();
        config_ = std::make_unique<TConfigBase>(DString(Ini()));
        Instala_Config_Base(config_.get());
    }
    void TearDown() override
    {
        Instala_Config_Base(nullptr);
        config_.reset();
        Config_Test_Home::TearDown();
    }

    std::unique_ptr<TConfigBase> config_;
};

// The same folder with a program folder of the test's own inside it ("program"), in
// place of the shipped one while the test runs.
class Program_Test_Home : public Config_Test_Home {
protected:
    void SetUp() override
    {
        Config_Test_Home::SetUp();
        programa_anterior_ = Retorna_Directorio_Exe().Std();
        programa_ = home_ / "program";
        std::filesystem::create_directories(programa_);
        Inicia_Directorio_Programa(programa_.c_str());
    }
    void TearDown() override
    {
        Inicia_Directorio_Programa(programa_anterior_.c_str());
        Config_Test_Home::TearDown();
    }

    std::filesystem::path programa_;
    std::string programa_anterior_;
};
