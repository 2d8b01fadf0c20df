/*
 * Checks how a version text becomes a number and a build: "6.51.3" gives 651, and its build is 651
 * * 65536 plus 3 << 8, while a letter such as 'i' adds its character code, 105.
 */
#include "app/settings/Version_zarvogps.h"

#include <gtest/gtest.h>

namespace {

TEST(Version, NumberAndBuild)
{
    struct Case {
        const char* text;
        int32_t number, build;
    } cases[] = {
        {"6.51.i", 651, 651 * 65536 + 105},
        {"6.51.rc1", 651, 651 * 65536 + '1' + 80},
        {"6.51.3", 651, 651 * 65536 + (3 << 8)},
        {"6.51", 651, 651 * 65536},
        {"0.1.0", 10, 10 * 65536},
    };
    for (const Case& c : cases) {
        int32_t build = 0, flags = 0;
        Version_Build(c.text, build, flags);
        EXPECT_EQ(Version_Numero(c.text), c.number) << c.text;
        EXPECT_EQ(build, c.build) << c.text;
        EXPECT_EQ(flags, 0x10000000 + 6);
    }
    EXPECT_EQ(Version_Numero(), Version_Numero(Version_Texto()));
}

} // namespace
