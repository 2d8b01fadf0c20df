/*
 * Helpers that option pages call on their own, with no state kept between calls. They read texts
 * from the language sections, notify the main form by a posted message, open help, and convert
 * between stored fonts and Qt fonts. The two font directions share the pixel height as their
 * common measure.
 */
#include "app/mainwindow/Comun_paginas.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"
#include "base/Configuracion.h"

#include <QCheckBox>
#include <QFont>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// A language name as the lists show it: cut at the first "|", the first "&" removed.
QString Nombre_Lista_Idioma(const DString& nombre)
{
    QString s = QString::fromUtf8(nombre.c_str());
    // Cutting comes before the search for "&", so a mark behind the bar does not count: "&Uno|x&y"
    // gives "Uno". A name without a bar is kept whole.
    s = s.left(s.indexOf(u'|') < 0 ? s.size() : s.indexOf(u'|'));
    const qsizetype i = s.indexOf(u'&');
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

} // namespace

QString Texto_Seccion(const TIdiomaSeccion& seccion, int n)
{
    return QString::fromUtf8(seccion.Texto(n));
}

void Avisa_Config_Cambiada()
{
    if (TAForm_Pentaloc* f = AForm_Pentaloc())
        pentaloc::Posta_Mensaje(f, pentaloc::Msg_Config_Cambiada, 0, 0);
}

void Abre_Ayuda_Pagina(QWidget* pagina, int contexto)
{
    DString error;
    if (!Abre_Ayuda(pagina, contexto, error))
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, pagina);
}

QStringList Lista_Idiomas()
{
    QStringList l;
    TIdiomaDefGPS& def = IdiomaDefGPS();
    for (int i = 0; i < def.Num_Idiomas(); ++i)
        l << Nombre_Lista_Idioma(def.Nombre_Idioma(i));
    return l;
}


QCheckBox* Crea_Check(QWidget* padre, const char* nombre)
{
    auto* c = new QCheckBox(padre);
    c->setObjectName(nombre);
    return c;
}

QFont Fuente_De(const TLogFont& lf)
{
    QFont f(QString::fromUtf8(lf.lfFaceName));
    // A height of 0 sets no size, so the font keeps Qt's default one.
    if (lf.lfHeight != 0)
        f.setPixelSize(std::abs(lf.lfHeight));
    // Weight is reduced to bold or not, so it does not survive a round trip exactly: 600 reads as
    // normal and is written back as 400.
    f.setBold(lf.lfWeight >= 700);
    f.setItalic(lf.lfItalic != 0);
    return f;
}

TLogFont LogFont_De(const QFont& f)
{
    TLogFont lf;
    Pon_Fuente(lf, f);
    return lf;
}

void Pon_Fuente(TLogFont& lf, const QFont& f)
{
    const QByteArray cara = f.family().toUtf8();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    // One byte less than the field is copied, so the zero set above still ends a name that was
    // cut.
    std::strncpy(lf.lfFaceName, cara.constData(), sizeof lf.lfFaceName - 1);
    // pixelSize() is -1 for a font set in points; its size is then converted at 96 dots per inch,
    // so 9 points give 12 pixels, stored as -12.
    lf.lfHeight = -(f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * 96 / 72)));
    lf.lfWeight = f.bold() ? 700 : 400;
    lf.lfItalic = f.italic() ? 1 : 0;
}
