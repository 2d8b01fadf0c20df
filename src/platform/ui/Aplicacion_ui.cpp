#include "platform/ui/Aplicacion_ui.h"

#include "platform/system/Supresiones_fuga.h"

#include <QApplication>
#include <QMetaObject>

#include <clocale>
#include <thread>

namespace ui {

namespace {
std::thread::id hilo_interfaz = std::this_thread::get_id();
}

QApplication& Crea_Aplicacion(int& argc, char** argv)
{
    static QApplication* app = nullptr;
    if (!app) {
        app = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        hilo_interfaz = std::this_thread::get_id();
    }
    return *app;
}

bool Es_Hilo_Interfaz()
{
    return std::this_thread::get_id() == hilo_interfaz;
}

void En_Hilo_Interfaz(std::function<void()> funcion)
{
    if (Es_Hilo_Interfaz() || !QCoreApplication::instance()) {
        funcion();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(funcion), Qt::QueuedConnection);
}

void En_Hilo_Interfaz_Espera(const std::function<void()>& funcion)
{
    if (Es_Hilo_Interfaz() || !QCoreApplication::instance()) {
        funcion();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), funcion, Qt::BlockingQueuedConnection);
}

} // namespace ui

// Weak: the drawing layer, when linked, brings the same suppressions. Here, beside
// the application object every windowed program makes, so that each one has them.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return Supresiones_Fuga;
}
