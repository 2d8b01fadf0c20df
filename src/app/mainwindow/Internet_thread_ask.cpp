/*
 * Downloads one text at a time on a worker thread and hands the result back through the Qt event
 * loop. The busy flag is taken in Pregunta and normally released by the queued answer, so a second
 * question is refused until the first answer has run.
 */
#include "app/mainwindow/Internet_thread_ask.h"

#include "base/Internet_ulx.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <string>

TInternetThreadAsk::TInternetThreadAsk()
    : ocupado_(std::make_shared<std::atomic<bool>>(false)), vivo_(std::make_shared<std::atomic<bool>>(true))
{
}

TInternetThreadAsk::~TInternetThreadAsk()
{
    vivo_->store(false);
    if (hilo_.joinable()) hilo_.join();
}

bool TInternetThreadAsk::Pregunta(const char* url, TRespuesta respuesta)
{
    if (!url || !*url || ocupado_->exchange(true)) return false;
    // A free busy flag means the last worker has nothing left to do but return. It must still be
    // joined, because assigning over a joinable std::thread ends the program.
    if (hilo_.joinable()) hilo_.join();
    hilo_ = std::thread([url = std::string(url), respuesta = std::move(respuesta), ocupado = ocupado_,
                         vivo = vivo_] {
        TInternetULX internet;
        DString texto, error;
        const bool recibido = internet.Descarga_Texto(url.c_str(), texto, error);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || !vivo->load()) {
            ocupado->store(false);
            return;
        }
        // The answer runs on the user-interface thread; the service is idle again
        // once it has run.
        QMetaObject::invokeMethod(
            app,
            [respuesta, ocupado, vivo, recibido, texto = recibido ? texto : error] {
                if (vivo->load() && respuesta) respuesta(recibido, texto);
                ocupado->store(false);
            },
            Qt::QueuedConnection);
    });
    return true;
}
