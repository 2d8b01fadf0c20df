#include "platform/system/Zona_horaria.h"

#include <gtest/gtest.h>

#include <ctime>

// The seconds of universal-time fields are those timegm gives, also for fields out
// of their range, across leap and century years and before 1970.
TEST(ZonaHoraria, SegundosComoTimegm)
{
    const int casos[][6] = {
        {1970, 1, 1, 0, 0, 0},    {2024, 2, 29, 12, 30, 15}, {2000, 2, 29, 23, 59, 59}, {1900, 3, 1, 0, 0, 0},
        {2100, 2, 28, 10, 0, 0},  {1600, 1, 1, 0, 0, 0},     {1969, 12, 31, 23, 59, 59}, {1, 1, 1, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0},   {2024, 0, 15, 0, 0, 0},    {2024, -14, 1, 0, 0, 0},    {2023, 1, 32, 25, 61, 61},
        {2023, 3, 0, -1, -1, -1}, {1990, 1, 1, 0, 0, 0},     {2038, 1, 19, 3, 14, 8},    {9999, 12, 31, 23, 59, 60},
    };
    for (const auto& c : casos) {
        platform::Campos_Reloj r;
        r.anyo = c[0];
        r.mes = c[1];
        r.dia = c[2];
        r.hora = c[3];
        r.minuto = c[4];
        r.segundo = c[5];
        std::tm t{};
        t.tm_year = c[0] - 1900;
        t.tm_mon = c[1] - 1;
        t.tm_mday = c[2];
        t.tm_hour = c[3];
        t.tm_min = c[4];
        t.tm_sec = c[5];
        EXPECT_EQ(platform::Segundos_De_Campos_UTC(r), int64_t(timegm(&t))) << c[0] << "-" << c[1] << "-" << c[2];
    }
}
