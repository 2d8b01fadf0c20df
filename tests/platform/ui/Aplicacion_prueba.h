#pragma once
// The one application object of a user-interface suite, and a helper that answers
// the modal dialog that the next call opens.

#include "platform/ui/Aplicacion_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

inline QApplication& App_Prueba()
{
    static int argc = 1;
    static char nombre[] = "test_ui";
    static char* argv[] = {nombre, nullptr};
    return ui::Crea_Aplicacion(argc, argv);
}

class TEntornoAplicacion : public ::testing::Environment {
public:
    void SetUp() override { App_Prueba(); }
};

// Makes the application object before any test of the test program, for a suite
// whose widgets need it from the start.
#define ZARVO_ENTORNO_APLICACION()                                                                           \
    namespace {                                                                                               \
    [[maybe_unused]] ::testing::Environment* const entorno_aplicacion =                                       \
        ::testing::AddGlobalTestEnvironment(new TEntornoAplicacion);                                          \
    }

// Once a modal dialog is up, hands it to the function (which answers it).
inline void Al_Abrirse_Modal(std::function<void(QWidget*)> accion)
{
    App_Prueba();
    auto* espera = new QTimer;
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, [espera, accion] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        espera->stop();
        espera->deleteLater();
        accion(w);
    });
    espera->start();
}

// The button of the dialog whose caption, without "&", is the text.
inline QAbstractButton* Boton_Con_Texto(QWidget* dialogo, const QString& texto)
{
    for (QAbstractButton* b : dialogo->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove('&') == texto) return b;
    return nullptr;
}
