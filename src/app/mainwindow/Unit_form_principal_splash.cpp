// The main form's side of the splash window and of the about box.

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_splash.h"
#include "app/mainwindow/Unit_form_yoabout.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int Espera_Borra_Splash_ms = 250;
}

void TAForm_Pentaloc::Muestra_Splash()
{
    TForm_Splash::TEnlaces enlaces;
    enlaces.Activa = [this] { ActivateSplash(); };
    enlaces.Terminado = [this] { pentaloc::Posta_Mensaje(this, pentaloc::Msg_Borra_Splash, 0, 0); };
    // The splash's Close is the user's word to end the program: no exit question
    // (only unsaved data are asked about), and the program ends even while this
    // window was never shown, which closing it alone does not do. A close refused
    // brings the splash back.
    enlaces.Cierra = [this] {
        salida_confirmada_ = true;
        Splash->hide();
        const bool cerrada = close();
        salida_confirmada_ = false;
        if (cerrada)
            QCoreApplication::quit();
        else if (Splash && !Splash->Terminado())
            Splash->show();
    };
    enlaces.Pregunta_Idioma = [this] { return Pregunta_Idioma_Inicio(); };
    Splash = new TForm_Splash(std::move(enlaces), this);
    Splash->show();
}

void TAForm_Pentaloc::Borra_Splash()
{
    if (!Splash) return;
    // A dialog opened while the splash was the active window is its child: deleting
    // the splash would delete the dialog under its own event loop. It goes when the
    // dialog has closed.
    for (QWidget* hijo : Splash->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (hijo->isWindow() && hijo->isVisible()) {
            QTimer::singleShot(Espera_Borra_Splash_ms, this, [this] { Borra_Splash(); });
            return;
        }
    delete Splash;
    Splash = nullptr;
    // The splash had the focus; the keys go to the main window again.
    activateWindow();
}

void TAForm_Pentaloc::Acerca_De()
{
    Termina_Herramienta();
    TForm_YoAbout about(this);
    about.exec();
}

void Registra_Comandas_Splash(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {1504}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Acerca_De(); });
}

void Registra_Mensajes_Splash(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Borra_Splash}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { f.Borra_Splash(); });
}
