/*
 * Asks the file manager over D-Bus to show a file and, failing that, opens the folder that holds
 * it through Abre_Url.
 */
#include "platform/shell/gestor/Gestor_ficheros.h"

#include "platform/shell/Escritorio.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>

namespace platform {

bool Muestra_En_Gestor(const std::string& fichero, std::string& error)
{
    const QFileInfo info(QString::fromStdString(fichero));
    // Made absolute because the file manager runs with a working folder of its own.
    const std::string absoluto = info.absoluteFilePath().toStdString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage m = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                        "org.freedesktop.FileManager1", "ShowItems");
        m << QStringList{QString::fromStdString(Url_Fichero(absoluto))} << QString();
        // Blocks the caller for up to 5 seconds; an error reply or a timeout is not a ReplyMessage
        // and leads to the folder instead.
        const QDBusMessage r = bus.call(m, QDBus::Block, 5000);
        if (r.type() == QDBusMessage::ReplyMessage) return true;
    }
    return Abre_Url(Url_Fichero(info.absolutePath().toStdString()), error);
}

} // namespace platform
