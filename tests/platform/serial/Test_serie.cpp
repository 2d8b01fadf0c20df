/*
 * Exercises the serial layer without hardware. A pseudo-terminal plays the cable for the port
 * object, a pair of datagram sockets feeds the message reader, and the pseudo port is opened as a
 * socket in a runtime folder made for the test. The rest are tables of plain values for the error
 * texts and the port list.
 */
#include "platform/serial/Datagramas.h"
#include "platform/serial/Lista_puertos.h"
#include "platform/serial/Rscombase.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Serie, ErrorTexts)
{
    // The number is added when it is not zero, the name of the call appears for Llamada alone, and
    // an unknown code such as 17 falls to the default text.
    struct Case {
        TXErrorRScom error;
        const char* texto;
    } cases[] = {
        {{TXErrorRScom::Apertura}, ""},
        {{TXErrorRScom::Recepcion}, "Error en la recepcion"},
        {{TXErrorRScom::Recepcion, "", 5}, "Error en la recepcion lasterror= 5"},
        {{TXErrorRScom::Llamada, "tcsetattr", 22}, "Error de Windows: tcsetattr lasterror= 22"},
        {{TXErrorRScom::Puerto_Cerrado}, "Error, puerto cerrado!"},
        {{17}, "Error default"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.Texto(), c.texto);
}

TEST(Serie, ClosedPortRefusesReadAndWriteWhateverTheRaiseFlag)
{
    TRscombase p;
    std::string t;
    // The flag does not soften this error: a closed port throws with false as well.
    for (bool lanza : {true, false}) {
        try {
            p.Lee(10, t, 10, lanza);
            FAIL();
        } catch (const TXErrorRScom& e) {
            EXPECT_EQ(e.Codigo, TXErrorRScom::Puerto_Cerrado);
        }
    }
    EXPECT_THROW(p.Escribe("x", 1), TXErrorRScom);
}

// A purge before a send throws away what came in unread, never what was written and
// has not yet been read by the other end (the ACK of the packet before).
TEST(Serie, PurgeKeepsTheBytesWrittenAndDropsTheUnreadInput)
{
    int maestro = -1, esclavo = -1;
    ASSERT_EQ(::openpty(&maestro, &esclavo, nullptr, nullptr, nullptr), 0);
    TRscombase p;
    // The path has to be set before Abre, so that port 0 opens the slave end of this pair.
    p.Pon_Ruta(::ttyname(esclavo));
    ASSERT_TRUE(p.Abre(0, 9600, true));
    ASSERT_EQ(::write(maestro, "old", 3), 3);
    ::usleep(50000);
    // Written before the purge on purpose: flushing both directions, not just the input, could
    // lose these bytes.
    p.Escribe("ACK", 3);
    p.Purga(true);
    std::string t;
    EXPECT_EQ(p.Lee(100, t, -1, true), 0) << t;
    pollfd f{maestro, POLLIN, 0};
    // Waits up to a second for the bytes, so a lost ACK fails here instead of blocking the read
    // for good.
    ASSERT_EQ(::poll(&f, 1, 1000), 1);
    char b[8] = {};
    EXPECT_EQ(::read(maestro, b, sizeof b), 3);
    EXPECT_STREQ(b, "ACK");
    p.Cierra();
    ::close(esclavo);
    ::close(maestro);
}

TEST(Serie, PortListWrapsAndFallsBackToTheFirst)
{
    TListaPuertosCOMM lista;
    EXPECT_EQ(lista.Puerto_Valido(0), -1);
    EXPECT_EQ(lista.Siguiente_Puerto(0), -1);
    for (const char* n : {"/dev/ttyUSB0", "/dev/ttyUSB3", "/dev/ttyACM0"}) lista.Anyade_Puerto(n, "");
    // A number outside the list becomes 0 in both functions, so after 5 comes 0 and not 1. After
    // the last valid one, 2, the list wraps to 0.
    const int cases[][3] = {
        // number, Puerto_Valido, Siguiente_Puerto
        {0, 0, 1}, {1, 1, 2}, {2, 2, 0}, {5, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lista.Puerto_Valido(c[0]), c[1]) << c[0];
        EXPECT_EQ(lista.Siguiente_Puerto(c[0]), c[2]) << c[0];
    }
    EXPECT_EQ(lista.Ruta(1), "/dev/ttyUSB3");
    EXPECT_EQ(lista.Numero("/dev/ttyACM0"), 2);
    EXPECT_EQ(lista.Numero("/dev/ttyS0"), -1);
}

// Datagram sockets keep message borders, so one send is one message for the reader. Messages go in
// at par_[1] and are read at par_[0].
class Datagramas : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM, 0, par_), 0); }
    void TearDown() override
    {
        ::close(par_[0]);
        ::close(par_[1]);
    }
    void Envia(const std::string& m) { ASSERT_EQ(::send(par_[1], m.data(), m.size(), 0), ssize_t(m.size())); }
    int par_[2];
};

TEST_F(Datagramas, OneMessageThenSilenceGivesThatMessage)
{
    Envia("$GPGGA,1*00\r\n");
    std::string t;
    int rondas = 0;
    // The sentence has 11 characters plus CR and LF, 13 in all. The first round brings it and the
    // second meets the silence that ends the read.
    EXPECT_EQ(platform::Lee_Datagramas(par_[0], t, 25500, 1000, 50, &rondas), 13);
    EXPECT_EQ(t, "$GPGGA,1*00\r\n");
    EXPECT_EQ(rondas, 2);
}

TEST_F(Datagramas, LongMessagesAreCutAndTheMaximumHolds)
{
    Envia(std::string(500, 'a'));
    Envia(std::string(300, 'b'));
    Envia(std::string(300, 'c'));
    std::string t;
    // Room for the cut first message and the second; the third waits for the next read.
    EXPECT_EQ(platform::Lee_Datagramas(par_[0], t, 1000, 1000, 50, nullptr), 700);
    EXPECT_EQ(t, std::string(400, 'a') + std::string(300, 'b'));
    t.clear();
    // The maximum cuts the waiting message to 100 bytes; the other 200 are gone, as a datagram's
    // unread rest is dropped.
    EXPECT_EQ(platform::Lee_Datagramas(par_[0], t, 100, 1000, 50, nullptr), 100);
    EXPECT_EQ(t, std::string(100, 'c'));
}

TEST(Serie, PseudoPortIsASocketInThePrivateRuntimeFolder)
{
    const auto carpeta = std::filesystem::temp_directory_path() / ("zarvo_serie_" + std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    ::setenv("XDG_RUNTIME_DIR", carpeta.c_str(), 1);
    // Asked after the variable is set, because the path is derived from it.
    const std::string socket = Ruta_Socket_Pseudo_Puerto();
    {
        // Lives in its own block so that its destructor has run, and removed the socket, before
        // the check after it.
        TRscombase p;
        ASSERT_TRUE(p.Abre(Puerto_Pseudo, 4800, true));
        struct stat st {};
        ASSERT_EQ(::stat(socket.c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        ASSERT_EQ(::stat((carpeta / "zarvogps").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Purging and a silent read do nothing there.
        p.Purga(true);
        std::string t;
        EXPECT_EQ(p.Lee(100, t, -1, true), 0);
        // The port is still open, so opening it a second time throws.
        EXPECT_THROW(p.Abre(Puerto_Pseudo, 4800, true), TXErrorRScom);
    }
    EXPECT_FALSE(std::filesystem::exists(socket));
    std::filesystem::remove_all(carpeta);
}
