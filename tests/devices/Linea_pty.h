#pragma once
// The device tests' serial line: a pseudo-terminal pair in raw mode whose device
// side the test plays, and the program's port opened on the other side.

#include "data/Comanda_nmea.h"
#include "devices/Puerto_com.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <string>

// The sentence with its checksum and line end.
inline std::string Sentencia_NMEA(const std::string& cuerpo)
{
    TComandaNMEA s;
    s.Campos.Anyadir(DString(cuerpo.c_str()));
    DString t;
    s.Compone(t);
    return t.c_str();
}

class TLineaPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        char nombre[128];
        ASSERT_EQ(openpty(&maestro, &esclavo, nombre, nullptr, nullptr), 0);
        termios t{};
        tcgetattr(esclavo, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
        puerto.Pon_Ruta(nombre);
        ASSERT_TRUE(puerto.TRscombase::Abre(0, 9600, true));
        puerto.Pon_Intervalo_Lectura(50);
    }
    void TearDown() override
    {
        puerto.TRscombase::Cierra();
        if (maestro >= 0) ::close(maestro);
        ::close(esclavo);
    }
    void Dispositivo(const std::string& bytes) { ASSERT_EQ(::write(maestro, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // What the program sent, read off the device side.
    std::string Enviado()
    {
        std::string r;
        char b[4096];
        for (;;) {
            fd_set s;
            FD_ZERO(&s);
            FD_SET(maestro, &s);
            timeval tv{0, 100000};
            if (select(maestro + 1, &s, nullptr, nullptr, &tv) <= 0) return r;
            const ssize_t n = ::read(maestro, b, sizeof b);
            if (n <= 0) return r;
            r.append(b, size_t(n));
        }
    }

    int maestro = -1, esclavo = -1;
    TPuertoCom puerto;
};
