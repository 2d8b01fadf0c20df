/*
 * Decodes a picture directly at the size the window will take, then sizes, places and shows the
 * window, which paints the image over its client area. Muestra finishes every step that can fail
 * before it touches the window or imagen_, so a failed call leaves the former picture in place.
 * Closing empties imagen_, and painting does nothing until another picture is loaded.
 */
#include "media/forms/Unit_form_visor_asociados.h"

#include "base/Nom_fitx.h"
#include "data/Contenedor.h"

#include "ui_Unit_form_visor_asociados.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

TForm_Visor_Asociados::TForm_Visor_Asociados(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm_Visor_Asociados>())
{
    ui_->setupUi(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// just declares that class.
TForm_Visor_Asociados::~TForm_Visor_Asociados() = default;

TForm_Visor_Asociados& TForm_Visor_Asociados::Unico()
{
    // Held by a pointer that is not deleted, so no widget destructor runs during static teardown,
    // when the QApplication may be gone.
    static TForm_Visor_Asociados* form = new TForm_Visor_Asociados;
    return *form;
}

QSize TForm_Visor_Asociados::Tamanyo_Cliente(int ancho, int alto)
{
    if (ancho > 800 || alto > 600) {
        // Whole division keeps the proportions but for rounding: 4000 x 3000 gives max(5, 5) = 5
        // and so 800 x 600. One side exceeds its limit here, so the factor is at least 1.
        const int factor = std::max(ancho / 800, alto / 600);
        ancho /= factor;
        alto /= factor;
    }
    return QSize(ancho, alto);
}

bool TForm_Visor_Asociados::Muestra(const TContenedor* adjuntos, const char* fichero, const QRect& principal)
{
    TStringNomFitx nombre(fichero && *fichero ? fichero : "");
    if (nombre.Es_Vacia() && adjuntos) nombre = adjuntos->Fichero_Por_Extensiones("jpg;bmp;gif;png");
    if (nombre.Es_Vacia()) return false;
    QImageReader lector(QString::fromUtf8(nombre.Ruta_Sistema().c_str()));
    lector.setAutoTransform(true);
    const QSize original = lector.size();
    if (!original.isValid()) return false;
    const QSize cliente = Tamanyo_Cliente(original.width(), original.height());
    // Decoded straight at the window's size: a large photo is never held whole.
    lector.setScaledSize(cliente);
    QImage nueva;
    if (!lector.read(&nueva)) return false;
    imagen_ = std::move(nueva);
    resize(cliente);
    int x = principal.left() + principal.width() / 2 - width() / 2;
    int y = principal.top() + principal.height() / 2 - height() / 2;
    // A negative position is moved to 0 only if the main window's centre lies right of 0; on a
    // monitor left of the primary one, negative coordinates are valid.
    if (x < 0 && principal.center().x() > 0) x = 0;
    if (y < 0 && principal.center().y() > 0) y = 0;
    move(x, y);
    setWindowTitle(QString::fromUtf8(nombre.Nombre().c_str()));
    show();
    raise();
    update();
    return true;
}

void TForm_Visor_Asociados::paintEvent(QPaintEvent*)
{
    if (imagen_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), imagen_);
}

void TForm_Visor_Asociados::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) close();
    QWidget::keyReleaseEvent(e);
}

void TForm_Visor_Asociados::closeEvent(QCloseEvent* e)
{
    imagen_ = QImage();
    QWidget::closeEvent(e);
}
