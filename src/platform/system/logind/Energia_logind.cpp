/*
 * Talks to logind over the system bus to hold off sleep, pass on its sleep and wake signal, and
 * request power-off. A sleep block is a file descriptor handed back by logind, so it lasts as long
 * as this object keeps that descriptor. Callers reach the service through Energia(), which prefers
 * an installed object and otherwise builds the logind one.
 */
#include "platform/system/logind/Energia_logind.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace platform {
namespace {

constexpr const char* Servicio = "org.freedesktop.login1";
constexpr const char* Ruta = "/org/freedesktop/login1";
constexpr const char* Interfaz = "org.freedesktop.login1.Manager";

// The notices of logind's PrepareForSleep signal.
class TReceptorLogind : public QObject {
    Q_OBJECT
public:
    std::function<void(bool)> aviso;
    Q_SLOT void PrepareForSleep(bool antes)
    {
        if (aviso) aviso(antes);
    }
};

class TEnergiaLogind : public TEnergia {
public:
    bool Bloquea_Suspension(bool bloquear) override
    {
        if (!bloquear) {
            bloqueo_ = QDBusUnixFileDescriptor(); // closing the descriptor ends the block
            return false;
        }
        // A block already held is kept, so repeated requests take one lock and a single release
        // ends it.
        if (bloqueo_.isValid()) return true;
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return false;
        QDBusInterface manager(Servicio, Ruta, Interfaz, bus);
        const QDBusReply<QDBusUnixFileDescriptor> r =
            manager.call("Inhibit", "sleep", "ZarvoGPS", "Real time is running", "block");
        // On an error reply bloqueo_ stays invalid, and the return value reports that the block
        // was not obtained.
        if (r.isValid()) bloqueo_ = r.value();
        return bloqueo_.isValid();
    }
    bool Suspension_Bloqueada() const override { return bloqueo_.isValid(); }
    void Al_Suspender(std::function<void(bool)> aviso) override
    {
        receptor_.aviso = std::move(aviso);
        // The signal is connected once; later calls just replace the function. A null function
        // leaves an existing connection in place, and the receiver then ignores the signal.
        if (conectado_ || !receptor_.aviso) return;
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) return;
        conectado_ = bus.connect(Servicio, Ruta, Interfaz, "PrepareForSleep", &receptor_, SLOT(PrepareForSleep(bool)));
    }
    bool Apaga(std::string& error) override
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            error = "No system bus: the computer cannot be switched off";
            return false;
        }
        QDBusInterface manager(Servicio, Ruta, Interfaz, bus);
        // The argument true lets logind ask the user for authorization interactively.
        const QDBusMessage r = manager.call("PowerOff", true);
        if (r.type() == QDBusMessage::ErrorMessage) {
            error = r.errorMessage().toStdString();
            return false;
        }
        return true;
    }

private:
    QDBusUnixFileDescriptor bloqueo_;
    TReceptorLogind receptor_;
    bool conectado_ = false;
};

TEnergia* instalada = nullptr;

} // namespace

TEnergia& Energia()
{
    // Checked on every call, so installing or removing a replacement takes effect at the next
    // call, though references obtained earlier still point to the former object.
    if (instalada) return *instalada;
    static TEnergiaLogind logind;
    return logind;
}

void Instala_Energia(TEnergia* energia)
{
    instalada = energia;
}

} // namespace platform

#include "Energia_logind.moc"
