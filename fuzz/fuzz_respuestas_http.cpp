// HTTP answers from a server on 127.0.0.1: the input after its first byte is the
// whole reply (status line, headers, body) that a local server sends to the
// request; the first byte picks a text answer or a file download, through libcurl
// or the plain socket path. With the size and time limits set small, a text answer
// that arrives is never longer than its limit, a downloaded file never longer than
// the reply, and a failed download leaves no file. Replies that redirect are not
// followed anywhere: inputs that name a Location are skipped.
#include "Entorno_fuzz_balizas.h"

#include "base/Config_base.h"
#include "base/Internet_ulx.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int Maximo_Texto_KB = 4;

// The server: answers every connection with the reply of the running input.
class TServidor {
public:
    TServidor()
    {
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(escucha_, 8) != 0 ||
            ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            std::abort();
        puerto_ = ntohs(a.sin_port);
        std::thread([this] { Sirve(); }).detach();
    }
    int Puerto() const { return puerto_; }
    void Pon_Respuesta(std::string r)
    {
        std::lock_guard<std::mutex> l(m_);
        respuesta_ = std::move(r);
    }

private:
    void Sirve()
    {
        for (;;) {
            const int c = ::accept(escucha_, nullptr, nullptr);
            if (c < 0) continue;
            std::string peticion;
            char b[1024];
            while (peticion.find("\r\n\r\n") == std::string::npos && peticion.size() < 8192) {
                const ssize_t n = ::recv(c, b, sizeof b, 0);
                if (n <= 0) break;
                peticion.append(b, size_t(n));
            }
            std::string r;
            {
                std::lock_guard<std::mutex> l(m_);
                r = respuesta_;
            }
            for (size_t i = 0; i < r.size();) {
                const ssize_t n = ::send(c, r.data() + i, r.size() - i, MSG_NOSIGNAL);
                if (n <= 0) break;
                i += size_t(n);
            }
            ::close(c);
        }
    }
    int escucha_ = -1;
    int puerto_ = 0;
    std::mutex m_;
    std::string respuesta_;
};

bool Nombra_Location(const std::string& r)
{
    std::string bajo(r);
    std::transform(bajo.begin(), bajo.end(), bajo.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return bajo.find("location") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static TServidor* servidor = [] {
        Prepara_Fuzz_Balizas();
        ::setenv("no_proxy", "*", 1);
        TConfigBase& c = Config_Base();
        c.Answer_Max_KB = Maximo_Texto_KB;
        c.Download_Max_MB = 1;
        c.Low_Speed_Time_s = 1;
        c.Answer_Timeout_s = 2;
        c.Download_Timeout_s = 2;
        return new TServidor;
    }();
    const std::string respuesta(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (Nombra_Location(respuesta)) return 0;
    servidor->Pon_Respuesta(respuesta);
    const std::string url = "http://127.0.0.1:" + std::to_string(servidor->Puerto()) + "/x";
    TInternetULX net;
    net.modo_socket = data[0] & 1;
    if (data[0] & 2) {
        namespace fs = std::filesystem;
        const fs::path carpeta = fs::temp_directory_path() / ("zarvo_fuzz_http_" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        const fs::path f = carpeta / "d.bin";
        DString error;
        const bool ok = net.Descarga_Fichero(url.c_str(), f.c_str(), error);
        std::error_code e;
        if (ok && fs::file_size(f, e) > respuesta.size()) std::abort();
        if (!ok && fs::exists(f)) std::abort();
        if (std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()) > 1) std::abort();
        fs::remove(f, e);
    } else {
        DString texto, error;
        if (net.Descarga_Texto(url.c_str(), texto, error) && texto.Longitud() > Maximo_Texto_KB * 1024) std::abort();
    }
    return 0;
}
