// Addresses from lists and settings: only web pages are handed to the desktop.

#include "platform/shell/Escritorio.h"

#include <gtest/gtest.h>

TEST(Escritorio, SoloDireccionesWeb)
{
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "no address", ""}) {
        std::string error;
        EXPECT_FALSE(platform::Abre_Direccion_Web(url, error)) << url;
        EXPECT_NE(error.find("http"), std::string::npos) << url;
    }
}
