/*
 * Drives TSocketULX against a real server on the loopback address, where each test supplies a
 * handler that plays the peer. The server accepts one connection on its own thread, runs the
 * handler and closes the socket, which the client sees as the end of the data. Its destructor
 * waits for that thread, so results captured by the handler can be read once the server is gone,
 * and a handler must be able to finish before then.
 */
#include "base/Socket_ulx.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

namespace {

// A one-connection server on 127.0.0.1 that runs a handler on the accepted socket.
class Servidor {
public:
    explicit Servidor(std::function<void(int)> handler)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still 0, so the system picks a free one; getsockname then
        // tells which.
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 1);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
        // Started last, when the socket already listens and the port is known, so a client can
        // connect as soon as the constructor returns.
        hilo_ = std::thread([this, handler] {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            handler(c);
            close(c);
        });
    }
    ~Servidor()
    {
        // Wakes an accept that is still waiting when no client came; otherwise the join below
        // would not return.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        hilo_.join();
    }
    unsigned port = 0;

private:
    int fd_;
    std::thread hilo_;
};

// Stops when the peer closes, where read gives 0, and also on an error, where it gives -1.
void Lee_Todo(int fd, std::string& out)
{
    char b[4096];
    ssize_t k;
    while ((k = read(fd, b, sizeof b)) > 0) out.append(b, size_t(k));
}

void Configura(TSocketULX& s, unsigned port)
{
    s.host = "127.0.0.1";
    s.port = port;
    s.Pon_Tiempo_Espera(2000);
}

} // namespace

TEST(Socket_ulx, SendAndReceiveEverythingWithZeroBytes)
{
    std::string datos;
    // The pattern contains zero bytes, and its period of 251 does not line up with buffers sized
    // in powers of two, so a lost or repeated block would show.
    for (int i = 0; i < 300000; i++) datos += char(i % 251);
    std::string recibido_servidor;
    {
        Servidor srv([&](int c) {
            char b[5];
            ssize_t k = read(c, b, 5);
            recibido_servidor.assign(b, size_t(k > 0 ? k : 0));
            write(c, datos.data(), datos.size());
        });
        TSocketULX s;
        Configura(s, srv.port);
        DString error;
        ASSERT_TRUE(s.Conecta(error)) << error.c_str();
        EXPECT_TRUE(s.Envia("hello", 5, error));
        // The received bytes go after the text already there, and total counts only the new ones:
        // 4 + 300000 in the buffer.
        DString texto("pre:");
        int total = 0;
        ASSERT_TRUE(s.RecibeTodo(texto, total, error)) << error.c_str();
        EXPECT_EQ(total, int(datos.size()));
        EXPECT_EQ(std::string(texto.Datos(), size_t(4 + total)), "pre:" + datos);
        EXPECT_EQ(texto.Datos()[4 + total], '\0');
    }
    // Checked outside the block because the server's destructor has then joined the thread that
    // writes this string.
    EXPECT_EQ(recibido_servidor, "hello");
}

TEST(Socket_ulx, StateErrors)
{
    // Reads until the client closes, which keeps the connection open during the checks.
    Servidor srv([](int c) {
        std::string s;
        Lee_Todo(c, s);
    });
    TSocketULX s;
    Configura(s, srv.port);
    DString error;
    int n = 10;
    DString buf;
    EXPECT_FALSE(s.Envia("x", 1, error));
    EXPECT_EQ(error, "Socket Closed in send!");
    EXPECT_FALSE(s.Recibe(buf, n, error));
    EXPECT_EQ(error, "Socket Closed in recv!");
    EXPECT_FALSE(s.RecibeTodo(buf, n, error));
    EXPECT_EQ(error, "Socket Closed in RecibeTodo!");

    ASSERT_TRUE(s.Conecta(error));
    EXPECT_FALSE(s.Conecta(error));
    EXPECT_EQ(error, "Socket Already oppened!");
    EXPECT_TRUE(s.Conectado());
    // The refused second Conecta has left the first connection usable.
    EXPECT_TRUE(s.Envia("still open", 10, error));
    s.Cierra();
    EXPECT_FALSE(s.Conectado());
}

TEST(Socket_ulx, PeerClosingWithoutDataAndRecibe)
{
    {
        // The handler returns at once, so the peer closes without sending a byte.
        Servidor srv([](int) {});
        TSocketULX s;
        Configura(s, srv.port);
        DString error, texto;
        int total = -1;
        ASSERT_TRUE(s.Conecta(error));
        EXPECT_FALSE(s.RecibeTodo(texto, total, error));
        EXPECT_EQ(error, "socket error: buf=0");
    }
    Servidor srv([](int c) { write(c, "abcdef", 6); });
    TSocketULX s;
    Configura(s, srv.port);
    DString error, buf;
    ASSERT_TRUE(s.Conecta(error));
    // On entry n is the most to take, on return what came: 4 of the 6 bytes, then the other 2,
    // then 0 with success once the peer has closed.
    int n = 4;
    ASSERT_TRUE(s.Recibe(buf, n, error));
    EXPECT_EQ(std::string(buf.Datos(), size_t(n)), "abcd");
    n = 100;
    ASSERT_TRUE(s.Recibe(buf, n, error));
    EXPECT_EQ(std::string(buf.Datos(), size_t(n)), "ef");
    n = 100;
    ASSERT_TRUE(s.Recibe(buf, n, error));
    EXPECT_EQ(n, 0);
}

TEST(Socket_ulx, ConnectRefused)
{
    unsigned port;
    {
        Servidor srv([](int) {});
        // The server is destroyed at the end of this block, leaving a port on which nobody
        // listens.
        port = srv.port;
    }
    TSocketULX s;
    Configura(s, port);
    DString error;
    EXPECT_FALSE(s.Conecta(error));
    EXPECT_EQ(error, "Error connect: SOCKET_ERROR");
    EXPECT_FALSE(s.Conectado());
}

TEST(Socket_ulx, TimeOuts)
{
    // The pipe holds the handler, and with it the connection, until the test writes a byte.
    int liberado[2];
    ASSERT_EQ(pipe(liberado), 0);
    {
        Servidor srv([&](int) {
            char c;
            read(liberado[0], &c, 1);
        });
        TSocketULX s;
        Configura(s, srv.port);
        s.Pon_Tiempo_Espera(200);
        DString error, buf;
        ASSERT_TRUE(s.Conecta(error));
        int n = 10;
        EXPECT_FALSE(s.Recibe(buf, n, error));
        EXPECT_EQ(error, "Error recv: time-out");
        EXPECT_TRUE(s.Conectado());

        // The peer reads nothing: the send buffers fill and the rest is reported.
        const std::string grande(64 << 20, 'x');
        // 64 << 20 is 67108864 bytes, more than the socket buffers take. Unlike the receive
        // time-out above, this one closes the socket, as part of the data has already gone.
        EXPECT_FALSE(s.Envia(grande.data(), int(grande.size()), error));
        EXPECT_EQ(error.Std().rfind("Error send: time-out after ", 0), 0u) << error.c_str();
        EXPECT_NE(error.Std().find(" of 67108864 bytes"), std::string::npos) << error.c_str();
        EXPECT_FALSE(s.Conectado());
        // Must come before the block ends: the server's destructor joins a thread that is blocked
        // on this pipe.
        write(liberado[1], "x", 1);
    }
    close(liberado[0]);
    close(liberado[1]);
}
