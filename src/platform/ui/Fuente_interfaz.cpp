/*
 * Applies a font face and pixel height to a whole form and enlarges forms to fit a control. A
 * requested face is first resolved through fontconfig to an installed family, then set on the form
 * and on every descendant widget. Forms that name no face use the shared default stored by
 * Pon_Fuente_Interfaz, which therefore has to be set before they are adjusted.
 */
#include "platform/ui/Fuente_interfaz.h"

#include <QString>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

namespace ui {

namespace {

struct TFuenteInterfaz {
    QString cara;
    int alto = 0;
};

TFuenteInterfaz& Fuente_Formularios()
{
    static TFuenteInterfaz f;
    return f;
}

void Ajusta(QWidget* w, const QString& familia, int alto_px)
{
    QFont f = w->font(); // the control keeps its weight and slant
    f.setFamily(familia);
    // With 0 or less, the size the control's font already had stays.
    if (alto_px > 0) f.setPixelSize(alto_px);
    w->setFont(f);
}

} // namespace

void Pon_Fuente_Interfaz(const char* cara, int alto_px)
{
    Fuente_Formularios() = {QString::fromUtf8(cara ? cara : ""), alto_px};
}

QString Familia_Instalada(const char* cara)
{
    const QString pedida = QString::fromUtf8(cara ? cara : "");
    if (pedida.isEmpty()) return pedida;
    static std::mutex bloqueo; // fontconfig's default configuration is not for concurrent use
    std::lock_guard<std::mutex> l(bloqueo);
    if (!FcInit()) return pedida;
    FcPattern* patron = FcPatternCreate();
    FcPatternAddString(patron, FC_FAMILY, reinterpret_cast<const FcChar8*>(cara));
    // Both substitutions must precede the match: they add the configured aliases and fill in
    // defaults the pattern leaves open.
    FcConfigSubstitute(nullptr, patron, FcMatchPattern);
    FcDefaultSubstitute(patron);
    FcResult r = FcResultNoMatch;
    FcPattern* elegida = FcFontMatch(nullptr, patron, &r);
    QString familia = pedida;
    FcChar8* nombre = nullptr;
    // The name points into the matched pattern, so it is copied to a QString before that pattern
    // is destroyed.
    if (elegida && FcPatternGetString(elegida, FC_FAMILY, 0, &nombre) == FcResultMatch && nombre)
        familia = QString::fromUtf8(reinterpret_cast<const char*>(nombre));
    if (elegida) FcPatternDestroy(elegida);
    FcPatternDestroy(patron);
    return familia;
}

void Ajusta_Fuentes_Form(QWidget* form, const char* cara, int alto_px)
{
    if (!form) return;
    QString familia;
    // A face given by the caller goes with the caller's height; otherwise face and height both
    // come from the stored default and the height passed in is ignored.
    if (cara && *cara) {
        familia = Familia_Instalada(cara);
    } else {
        const TFuenteInterfaz& f = Fuente_Formularios();
        if (f.cara.isEmpty()) return; // the desktop's font stays
        familia = Familia_Instalada(f.cara.toUtf8().constData());
        alto_px = f.alto;
    }
    Ajusta(form, familia, alto_px);
    for (QWidget* hijo : form->findChildren<QWidget*>()) Ajusta(hijo, familia, alto_px);
}

void Ajusta_Form_a_Control(QWidget* form, const QWidget* control, int margen_abajo, int margen_derecha)
{
    // mapTo needs the form to be an ancestor of the control, so anything else is left alone.
    if (!form || !control || !form->isAncestorOf(control)) return;
    // A control of 80 by 20 at (100, 50) has its corner at (180, 70). With margins of 10 the form
    // needs 190 by 80, so one of 150 by 100 becomes 190 by 100.
    const QPoint esquina = control->mapTo(form, QPoint(control->width(), control->height()));
    const int ancho = esquina.x() + margen_derecha, alto = esquina.y() + margen_abajo;
    if (form->width() < ancho || form->height() < alto)
        form->resize(std::max(form->width(), ancho), std::max(form->height(), alto));
}

} // namespace ui
