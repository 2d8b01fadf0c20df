/*
 * Hands paths and URLs to the desktop along two routes, Qt's QDesktopServices and the xdg-open
 * program. Web addresses pass one scheme filter before either route, whether the caller uses the
 * plain call or the one that starts xdg-open itself and reports a later failure through a
 * callback. The path functions stand apart: one turns a path into a file: URL for the openers, the
 * other tells from the name and then the mode bits whether a file is a program.
 */
#include "platform/shell/Escritorio.h"

#include "platform/system/Procesos.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <cstring>
#include <string_view>

namespace platform {

std::string Url_Fichero(const std::string& ruta)
{
    static const char hex[] = "0123456789ABCDEF";
    static const std::string_view libres = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~";
    std::string url = "file://";
    // unsigned char keeps bytes from 0x80 up positive, so c >> 4 stays within the 16 digits of
    // hex.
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
    // The cast yields null without an application object or with one that has no GUI, and openUrl
    // is then never reached.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url))))
        return true;
    int estado = 0;
    // Two failures are told apart: a non-zero return is an errno value (the tool did not start),
    // while estado is the status it ended with.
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


namespace {

bool Direccion_Web_Admitida(const std::string& url, std::string& error)
{
    const QUrl u(QString::fromStdString(url));
    // An address without a scheme, such as "example.org", has an empty one here and is refused
    // like file: or mailto:.
    const QString esquema = u.scheme().toLower();
    if (u.isValid() && (esquema == "http" || esquema == "https")) return true;
    error = "Only http and https addresses are opened: " + url;
    return false;
}

} // namespace

bool Abre_Direccion_Web(const std::string& url, std::string& error)
{
    return Direccion_Web_Admitida(url, error) && Abre_Url(url, error);
}

namespace {

// How long a started opener is watched: a browser that refuses to run ends within it.
constexpr int Vigilancia_ms = 10000;

std::string Motivo_Fallo(const std::string& url, QProcess& p, int codigo, QProcess::ExitStatus estado)
{
    QString salida = QString::fromLocal8Bit(p.readAll()).trimmed();
    // Only the last line is kept: "a\nb" has its break at 1, so mid(2) leaves "b". Trimming first
    // keeps a final line break from making that line empty.
    if (const qsizetype n = salida.lastIndexOf(u'\n'); n >= 0) salida = salida.mid(n + 1);
    std::string motivo = "The web browser did not open " + url;
    if (!salida.isEmpty()) motivo += ": " + salida.toStdString();
    motivo += estado == QProcess::NormalExit ? " (xdg-open ended with status " + std::to_string(codigo) + ")"
                                             : std::string(" (xdg-open was stopped)");
    return motivo;
}

} // namespace

bool Entrega_Direccion_Web(const std::string& url, std::string& error,
                           std::function<void(const std::string& motivo)> al_fallar)
{
    // The finished signal and the timer below need Qt's event loop, and a failure needs a
    // receiver; lacking either, the plain call does the work.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !al_fallar)
        return Abre_Direccion_Web(url, error);
    if (!Direccion_Web_Admitida(url, error)) return false;
    // Not owned by a parent: the opener (and the browser it may wait for) outlives a
    // closing window; the process object goes when the opener ends.
    auto* p = new QProcess();
    p->setProgram("xdg-open");
    p->setArguments({QString::fromStdString(url)});
    p->setProcessChannelMode(QProcess::MergedChannels);
    // Shared by both lambdas, so it lives as long as the later of them. A bad exit after 2 s still
    // finds it true and is reported; one after 12 s is not.
    auto vigilando = std::make_shared<bool>(true);
    QObject::connect(p, &QProcess::finished, [p, url, vigilando, al_fallar](int codigo, QProcess::ExitStatus estado) {
        if (*vigilando && (estado != QProcess::NormalExit || codigo != 0)) al_fallar(Motivo_Fallo(url, *p, codigo, estado));
        *vigilando = false;
        // This runs inside a signal of p, so the deletion is left to the event loop.
        p->deleteLater();
    });
    p->start();
    if (!p->waitForStarted(5000)) {
        error = "xdg-open cannot be started: " + p->errorString().toStdString();
        delete p;
        return false;
    }
    // With p as the context, the timer is dropped if the process object goes first.
    QTimer::singleShot(Vigilancia_ms, p, [vigilando] { *vigilando = false; });
    return true;
}

// The extension alone can decide, even for a file that does not exist; the mode bits are read only
// after it. status follows links, so a link is judged by its target.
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
    // One bit of the three is enough: 0750 leaves 0110 and counts, 0640 leaves nothing.
    return (estado.permissions() & x) != fs::perms::none;
}

} // namespace platform
