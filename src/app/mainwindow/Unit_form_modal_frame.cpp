/*
 * Lends a frame to a modal dialog for the length of one exec() and takes it out again, so the
 * frame stays with its caller. Muestra_Propiedades_Modal makes the property frame, runs it in a
 * window on its own stack and lets both go on return. With buttons, an OK click closes the window
 * only when the frame's Acepta_OK answers 0.
 */
#include "app/mainwindow/Unit_form_modal_frame.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int Lado_Ventana = 400;
constexpr int Alto_Panel_Botones = 35;

QString Texto_Boton(int n)
{
    DString t(IdiomaWindows.Texto(n));
    return QString::fromUtf8(t.c_str());
}
} // namespace

TFormModalFrame::TFormModalFrame(QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    resize(Lado_Ventana, Lado_Ventana);
    setSizeGripEnabled(true);
}

bool TFormModalFrame::Muestra(TFrameAlojado* frame, bool botones, const char* titulo)
{
    if (!frame) return false;
    setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    frame->setParent(this);
    l->addWidget(frame, 1);
    frame->show();
    if (botones) {
        auto* panel = new QWidget(this);
        panel->setFixedHeight(Alto_Panel_Botones);
        ok_ = new QPushButton(Texto_Boton(0), panel);
        ok_->setGeometry(8, 4, 100, 27);
        cancelar_ = new QPushButton(Texto_Boton(1), panel);
        cancelar_->setGeometry(120, 4, 100, 27);
        // OK asks the frame first; it closes only when the frame accepts.
        connect(ok_, &QPushButton::clicked, this, [this, frame] {
            if (frame->Acepta_OK() == 0) accept();
        });
        connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
        l->addWidget(panel);
    }
    // For a parent at (100, 100) sized 1000 x 800 the centre is (599, 499); less (199, 199), the
    // window goes to (400, 300).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    const int r = exec();
    frame->Al_Salir();
    l->removeWidget(frame);
    frame->hide();
    // Without this the window's destructor would delete the frame as its child, and the unique_ptr
    // in Muestra_Propiedades_Modal would delete it again.
    frame->setParent(nullptr);
    // Without buttons a close from the title bar gives Rejected, so the result of exec() is not
    // looked at.
    return !botones || r == QDialog::Accepted;
}

bool Muestra_Propiedades_Modal(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, bool botones, const char* titulo,
                               int campo)
{
    std::unique_ptr<TFramePropiedadesBase> frame(Crea_Frame_Propiedades());
    if (!frame || !elemento) return false;
    frame->Pon_Elemento(elemento, visor, true);
    TFormModalFrame ventana(QApplication::activeWindow());
    // The zero timer fires inside the event loop of exec(), once the frame is in its window; a
    // negative campo selects no row.
    if (campo >= 0) QTimer::singleShot(0, frame.get(), [f = frame.get(), campo] { f->Edita_Campo_Id(campo, true); });
    return ventana.Muestra(frame.get(), botones, titulo);
}
