// The frame's tools beside viewing: saving the view as a picture, the full-screen
// mode and the video recording (not available in this version).

#include "view3d/forms/Unit_frame_3d.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
#include "platform/gl/Widget_gl.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

namespace {
constexpr int Tipo_Imagen = 30;
constexpr int Linea_Titulo_Imagen = 92; // "Relieves"
constexpr int Linea_Video_No_Disponible = 49;
} // namespace

bool TFrame_3D::Guarda_Imagen(const char* nombre, DString& error)
{
    // The widget's own picture: a fresh frame of the view.
    const QImage imagen = gl_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    TDibIGformat dib;
    const int w = imagen.width(), h = imagen.height();
    if (w < 1 || h < 1 || !dib.Crea(w, h, 24, 0, nullptr)) {
        error = "cannot read the frame";
        return false;
    }
    for (int y = 0; y < h; ++y) dib.Escribe_Fila(h - 1 - y, reinterpret_cast<const uint32_t*>(imagen.constScanLine(y)));
    return dib.Guarda(nombre, error);
}

void TFrame_3D::Pregunta_Guarda_Imagen()
{
    TStringNomFitx nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Imagen, nombre, Guardar_Aviso, IdiomaRelieves.Texto(Linea_Titulo_Imagen))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DString error;
    const bool hecho = Guarda_Imagen(nombre.c_str(), error);
    QApplication::restoreOverrideCursor();
    if (!hecho) QMessageBox::critical(this, QString::fromUtf8(IdiomaGPS.Texto(1)), QString::fromUtf8(error.c_str()));
}

void TFrame_3D::Pantalla_Completa()
{
    if (pantalla_completa_) {
        Sal_Pantalla_Completa();
        return;
    }
    pantalla_completa_ = true;
    for (QWidget* w : {static_cast<QWidget*>(barra_), verticales_, static_cast<QWidget*>(estado_)}) w->hide();
    if (!visor_.Camara().Perspectiva) visor_.Camara().Pon_Perspectiva();
    visor_.Camara().Sin_Textos = true;
    // The frame alone fills the screen, as its own top-level window.
    padre_normal_ = parentWidget();
    QBoxLayout* caja = padre_normal_ ? qobject_cast<QBoxLayout*>(padre_normal_->layout()) : nullptr;
    indice_normal_ = caja ? caja->indexOf(this) : -1;
    setParent(nullptr, Qt::Window);
    setCursor(Qt::BlankCursor);
    showFullScreen();
    gl_->setFocus();
}

void TFrame_3D::Sal_Pantalla_Completa()
{
    if (!pantalla_completa_) return;
    pantalla_completa_ = false;
    unsetCursor();
    visor_.Camara().Sin_Textos = false;
    showNormal();
    setParent(padre_normal_, Qt::Widget);
    QBoxLayout* caja = padre_normal_ ? qobject_cast<QBoxLayout*>(padre_normal_->layout()) : nullptr;
    if (caja) caja->insertWidget(std::max(indice_normal_, 0), this);
    else if (padre_normal_ && padre_normal_->layout()) padre_normal_->layout()->addWidget(this);
    show();
    for (QWidget* w : {static_cast<QWidget*>(barra_), verticales_, static_cast<QWidget*>(estado_)}) w->show();
}

bool TFrame_3D::Ejecuta_Comanda_Frame(int id)
{
    switch (id) {
    case 1322: Pregunta_Guarda_Imagen(); return true;
    case 1338: Pantalla_Completa(); return true;
    case 1323:
        QMessageBox::information(this, QString::fromUtf8(IdiomaGPS.Texto(1)),
                                 QString::fromUtf8(Idioma3D.Texto(Linea_Video_No_Disponible)));
        return true;
    default: return false;
    }
}
