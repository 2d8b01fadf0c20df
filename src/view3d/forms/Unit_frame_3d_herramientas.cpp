// The frame's tools beside viewing: saving the view as a picture, the full-screen
// mode and the video recording of the view.

#include "view3d/forms/Unit_frame_3d.h"
#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
#include "platform/gl/Widget_gl.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {
constexpr int Tipo_Imagen = 30;
constexpr int Linea_Titulo_Imagen = 92; // "Relieves"
constexpr int Tipo_Video = 46;
constexpr int Linea_Titulo_Video = 134;   // "GPS"
constexpr int Linea_Tamanyo_Vista = 20;   // "3D"
constexpr int Linea_Tamanyo_Video = 21;   // "3D"
constexpr int Linea_Abrir_Video = 23;     // "3D"
constexpr int Linea_Compresion = 24;      // "3D"

// The codec of the video, chosen among the writer's.
bool Elige_Codec(QWidget* padre, TOpcionesAVI& opciones)
{
    // The order here must match the names below, since the chosen index picks from both. Index 2
    // shows "MPEG-4" and gives TCodecVideo::MPEG4.
    static const media::TCodecVideo codecs[] = {media::TCodecVideo::MJPEG, media::TCodecVideo::FFV1,
                                                media::TCodecVideo::MPEG4, media::TCodecVideo::Raw};
    Vector<DString> nombres;
    for (const char* n : {"MJPEG", "FFV1", "MPEG-4", "Raw (uncompressed)"}) nombres.Anyadir(DString(n));
    int indice = 0;
    TForm_Pregunta_Radios pregunta(padre);
    // A cancelled dialog, or an index outside 0 to 3, returns false before the table is read and
    // leaves opciones untouched.
    if (!pregunta.Pregunta(nombres, indice, IdiomaGPS.Texto(1), Idioma3D.Texto(Linea_Compresion)) || indice < 0 ||
        indice > 3)
        return false;
    opciones.codec = codecs[indice];
    return true;
}

} // namespace

// Turns the choice made in Graba_Video into a size and a frame rate. The cases follow the order of
// the list shown there: 0 to 3 are the fixed sizes, and the fifth entry, index 4, falls to the
// default and keeps the view's own size at 25 frames per second.
TTamanyoVideo Tamanyo_Video(int opcion, int ancho_vista, int alto_vista)
{
    switch (opcion) {
    case 0: return {720, 576, 25};
    case 1: return {382, 288, 25};
    case 2: return {320, 240, 25};
    case 3: return {160, 120, 15};
    default: return {ancho_vista, alto_vista, 25};
    }
}

void TFrame_3D::Ajusta_Tamanyo_Vista(int ancho, int alto)
{
    // The view keeps the video's size while it records (every frame must have it);
    // the window around it grows or shrinks to fit.
    gl_->setFixedSize(ancho, alto);
    // In full screen the frame is its own window, so v equals this and its size is left alone.
    if (QWidget* v = window(); v && v != this && v->isWindow()) v->adjustSize();
    // Handles the pending layout and resize events now, because Empieza_Video reads the size of
    // gl_ right after this call.
    QApplication::processEvents();
}

void TFrame_3D::Suelta_Tamanyo_Vista()
{
    // setFixedSize set both the minimum and the maximum, so both must be undone before the layout
    // can resize the view again.
    gl_->setMinimumSize(0, 0);
    gl_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Fixes the view's size first, then opens the recorder with the size really obtained. On failure
// the view is freed again, error holds the reason and visor_.grabando is not touched; the
// recording state is set only once the file is open.
bool TFrame_3D::Empieza_Video(const char* fichero, int ancho, int alto, int fps, const TEligeCompresorAVI& elige,
                              DString& error)
{
    Ajusta_Tamanyo_Vista(ancho, alto);
    // The recorder needs device pixels, not widget units: a 720x576 view on a screen with a pixel
    // ratio of 2 is recorded at 1440x1152.
    const QSize s = gl_->size() * gl_->devicePixelRatio();
    if (!grabador_.Empieza(elige, fichero, s.width(), s.height(), fps, error)) {
        Suelta_Tamanyo_Vista();
        return false;
    }
    visor_.grabando = true;
    visor_.fotogramas_grabados = 0;
    visor_.fps_grabacion = fps;
    visor_.Actualiza_Titulo();
    Actualiza_Botones();
    Pide_Repintado();
    return true;
}

// Closes the file before letting the view change size, so no frame of another size can reach it.
// Both the user's stop and a failed frame end here.
void TFrame_3D::Para_Video()
{
    grabador_.Cierra();
    Suelta_Tamanyo_Vista();
    visor_.grabando = false;
    visor_.Actualiza_Titulo();
    Actualiza_Botones();
}

// Adds the view's current picture to the open video. A failed capture or a failed write both stop
// the recording.
void TFrame_3D::Graba_Fotograma()
{
    if (!grabador_.Abierto()) return;
    TDibIG dib;
    DString error;
    if (!visor_.Camara().Captura(dib)) error = "cannot read the frame";
    else if (grabador_.Anyade_Frame(dib, error)) {
        visor_.fotogramas_grabados = grabador_.Num_Frames();
        visor_.Actualiza_Titulo();
        return;
    }
    // The file keeps the frames written so far; the error shows once the paint is over.
    Para_Video();
    // The text is copied into the timer's lambda because error is gone when the message shows.
    // With this as the timer's context, the message is dropped if the frame is destroyed first.
    const QString texto = QString::fromUtf8(error.c_str());
    QTimer::singleShot(0, this, [this, texto] {
        QMessageBox::critical(this, QString::fromUtf8(IdiomaGPS.Texto(1)), texto);
    });
}

// Works as a switch: while recording it stops and offers to open the result, otherwise it asks for
// file, size and codec in turn. Cancelling the file or the size leaves everything as it was.
void TFrame_3D::Graba_Video()
{
    if (visor_.grabando) {
        // The name is copied before Para_Video closes the recorder, as it is needed after the
        // question.
        const DString fichero = grabador_.Fichero();
        Para_Video();
        if (QMessageBox::question(this, QString::fromUtf8(IdiomaGPS.Texto(1)),
                                  QString::fromUtf8(Idioma3D.Texto(Linea_Abrir_Video))) == QMessageBox::Yes)
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(fichero.c_str())));
        return;
    }
    TStringNomFitx nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Video, nombre, Guardar_Aviso, IdiomaGPS.Texto(Linea_Titulo_Video))) return;
    Vector<DString> opciones;
    for (const char* t : {"720x576 4:3  25 f/s", "382x288 4:3  25 f/s", "320x240 4:3  25 f/s", "160x120 4:3  15 f/s"})
        opciones.Anyadir(DString(t));
    opciones.Anyadir(DString(Idioma3D.Texto(Linea_Tamanyo_Vista)));
    int indice = 0;
    TForm_Pregunta_Radios pregunta(this);
    if (!pregunta.Pregunta(opciones, indice, IdiomaGPS.Texto(1), Idioma3D.Texto(Linea_Tamanyo_Video))) return;
    const TTamanyoVideo t = Tamanyo_Video(indice, gl_->width(), gl_->height());
    DString error;
    const auto elige = [this](TOpcionesAVI& o) { return Elige_Codec(this, o); };
    if (!Empieza_Video(nombre.c_str(), t.ancho, t.alto, t.fps, elige, error))
        QMessageBox::critical(this, QString::fromUtf8(IdiomaGPS.Texto(1)), QString::fromUtf8(error.c_str()));
}

bool TFrame_3D::Guarda_Imagen(const char* nombre, DString& error)
{
    // The widget's own picture: a fresh frame of the view.
    const QImage imagen = gl_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    TDibIGformat dib;
    const int w = imagen.width(), h = imagen.height();
    // An empty grab, as from a view without area, is reported as an error instead of building a
    // bitmap from it.
    if (w < 1 || h < 1 || !dib.Crea(w, h, 24, 0, nullptr)) {
        error = "cannot read the frame";
        return false;
    }
    // Rows are stored in reverse order: with h = 600, picture row 0 goes to row 599 and row 599 to
    // row 0. The cast relies on Format_RGB32, which keeps each pixel in 32 bits.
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
    // The wait cursor goes away before the error box opens, so the user can answer it with a
    // normal pointer.
    QApplication::restoreOverrideCursor();
    if (!hecho) QMessageBox::critical(this, QString::fromUtf8(IdiomaGPS.Texto(1)), QString::fromUtf8(error.c_str()));
}

// Enters full screen, or leaves it when already there.
void TFrame_3D::Pantalla_Completa()
{
    if (pantalla_completa_) {
        Sal_Pantalla_Completa();
        return;
    }
    pantalla_completa_ = true;
    for (QWidget* w : {static_cast<QWidget*>(barra_), verticales_, static_cast<QWidget*>(estado_)}) w->hide();
    // Perspective stays on after leaving; Sal_Pantalla_Completa only brings the texts back.
    if (!visor_.Camara().Perspectiva) visor_.Camara().Pon_Perspectiva();
    visor_.Camara().Sin_Textos = true;
    // The frame alone fills the screen, as its own top-level window.
    padre_normal_ = parentWidget();
    QBoxLayout* caja = padre_normal_ ? qobject_cast<QBoxLayout*>(padre_normal_->layout()) : nullptr;
    // The place in the box layout must be read before setParent takes the frame out of it; -1
    // means there was no box layout.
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
    // An unknown place, -1, becomes 0, so the frame goes to the front of the box.
    if (caja) caja->insertWidget(std::max(indice_normal_, 0), this);
    else if (padre_normal_ && padre_normal_->layout()) padre_normal_->layout()->addWidget(this);
    // setParent hides a widget, so it has to be shown again.
    show();
    for (QWidget* w : {static_cast<QWidget*>(barra_), verticales_, static_cast<QWidget*>(estado_)}) w->show();
}

// Returns false for an id it does not handle, so the caller can tell that nothing was run.
bool TFrame_3D::Ejecuta_Comanda_Frame(int id)
{
    switch (id) {
    case 1322: Pregunta_Guarda_Imagen(); return true;
    case 1338: Pantalla_Completa(); return true;
    case 1323: Graba_Video(); return true;
    case 1308: Configura_Texturas(); return true;
    case 450: Nueva_Baliza_Pulsada(); return true;
    case 751: Propiedades_Track(); return true;
    default: return false;
    }
}

void TFrame_3D::Configura_Texturas()
{
    // The terrain page shows the statistics while the dialog is open.
    contexto_opciones_.info = DString();
    visor_.Datos_Texturas(contexto_opciones_.info);
    Ejecuta_Opciones_3D(this, documento_, {this, nullptr});
    contexto_opciones_.info = DString();
}
