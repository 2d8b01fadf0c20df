#include "platform/shell/Escritorio.h"

#include "platform/system/Procesos.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <string_view>

namespace platform {

std::string Url_Fichero(const std::string& ruta)
{
    static const char hex[] = "0123456789ABCDEF";
    static const std::string_view libres = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~";
    std::string url = "file://";
    for (unsigned char c : ruta) {
        if (libres.find(char(c)) != std::string_view::npos)
            url += char(c);
        else
            url += {'%', hex[c >> 4], hex[c & 15]};
    }
    return url;
}

bool Abre_Url(const std::string& url, std::string& error)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url))))
        return true;
    int estado = 0;
    if (const int e = Ejecuta_Programa({"xdg-open", url}, estado)) {
        error = std::string("xdg-open cannot be started: ") + std::strerror(e);
        return false;
    }
    if (estado != 0) {
        error = "xdg-open could not open " + url + " (status " + std::to_string(estado) + ")";
        return false;
    }
    return true;
}


bool Abre_Direccion_Web(const std::string& url, std::string& error)
{
    const QUrl u(QString::fromStdString(url));
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || (esquema != "http" && esquema != "https")) {
        error = "Only http and https addresses are opened: " + url;
        return false;
    }
    return Abre_Url(url, error);
}

bool Es_Ejecutable(const std::string& ruta)
{
    namespace fs = std::filesystem;
    std::string ext = fs::path(ruta).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::array<const char*, 11> Extensiones = {
        ".desktop", ".exe", ".com", ".bat", ".cmd", ".scr", ".msi", ".jar", ".sh", ".run", ".appimage"};
    for (const char* e : Extensiones)
        if (ext == e) return true;
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    if (ec || !fs::is_regular_file(estado)) return false;
    const auto x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (estado.permissions() & x) != fs::perms::none;
}

} // namespace platform
