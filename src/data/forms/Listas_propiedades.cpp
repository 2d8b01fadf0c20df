/*
 * Builds the items and the selection of the property grid's combo boxes and converts chosen or
 * typed text into numbers. Each list function fills a TListaCombo in display order and sets
 * seleccion to an index into it, or leaves -1 when nothing matches. The colour functions belong
 * together: Item_Color writes the marked text, Lista_Colores mixes it with plain-text items, and
 * Numero_Item_Color reads both kinds back. Nothing is kept between calls.
 */
#include "data/forms/Listas_propiedades.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vectores_dg.h"
#include "base/Ziper.h"
#include "drawing/Estilos_linea.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

QString Texto(const TIdiomaSeccion& seccion, int n)
{
    return QString::fromUtf8(seccion.Texto(n));
}

QString Sin_Ampersand(QString t)
{
    return t.remove(QLatin1Char('&'));
}

// The position is the stored value, for example 2 for bsHorizontal and 6 for bsCross, so the order
// must not change.
const char* const Estilos_Relleno[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                       "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};

TListaCombo Lista_Nombres(const std::vector<QString>& nombres, double valor, bool con_ninguno)
{
    TListaCombo l;
    if (con_ninguno) l.items.push_back({Texto_Ninguno(), -1});
    for (size_t i = 0; i < nombres.size(); i++) l.items.push_back({nombres[i], int(i)});
    // The "none" item moves the others down by one. With it, -1 gives index 0 and 2.7 gives index
    // 3, whose object is still 2; without it, -1 selects nothing.
    const int s = int(valor) + (con_ninguno ? 1 : 0);
    if (s >= 0 && s < int(l.items.size())) l.seleccion = s;
    return l;
}

} // namespace

QString Item_Color(uint32_t color)
{
    return QString(QChar(Marca_Color)) + QString::number(color);
}

bool Es_Item_Color(const QString& texto)
{
    return texto.startsWith(QChar(Marca_Color));
}

// Numero_Item_Color recognises these same texts, so a new special item has to be added in both
// places.
QString Especial_Color(int id)
{
    switch (id) {
    case 709: return Texto(IdiomaGPS, 54);
    case 2303:
    case 2304: return Texto(IdiomaMapas, 164);
    case 827: return Texto(IdiomaGPS, 163);
    default: return {};
    }
}

TListaCombo Lista_Colores(int id, const QString& valor, const std::vector<uint32_t>& paleta)
{
    TListaCombo l;
    // The cast keeps the low 32 bits, so "-1" becomes 4294967295. Text that is no number gives 0.
    const uint32_t c = uint32_t(valor.trimmed().toLongLong());
    const QString especial = Especial_Color(id);
    if (!especial.isEmpty()) {
        l.items.push_back({especial, 0});
        if (valor == especial) l.seleccion = 0;
    }
    // A colour missing from the palette gets its own item ahead of it, so the current value can be
    // shown. If the special item is already selected, no such item is added.
    if (l.seleccion < 0 && std::find(paleta.begin(), paleta.end(), c) == paleta.end()) {
        l.seleccion = int(l.items.size());
        l.items.push_back({Item_Color(c), 0});
    }
    for (uint32_t p : paleta) {
        // The first match wins if the palette repeats a colour. For field 827, value "255" and
        // palette {0, 255}, the special item is 0, colour 0 is 1 and the selection is 2.
        if (p == c && l.seleccion < 0) l.seleccion = int(l.items.size());
        l.items.push_back({Item_Color(p), 0});
    }
    l.items.push_back({Texto(IdiomaGPS, 119), 0});
    return l;
}

bool Numero_Item_Color(const QString& texto, double& numero)
{
    if (Es_Item_Color(texto)) {
        const long long v = texto.mid(1).toLongLong();
        // All 32 bits set reads as -1 and is stored as 0, since -1 is the number kept for the
        // special item of field 827. "¬255" gives 255.
        numero = int32_t(v) == -1 ? 0 : double(uint32_t(v));
        return true;
    }
    if (texto == Texto(IdiomaGPS, 54) || texto == Texto(IdiomaMapas, 164)) {
        numero = 0;
        return true;
    }
    if (texto == Texto(IdiomaGPS, 163)) {
        numero = -1;
        return true;
    }
    return false;
}

QString Nombre_Simbolo(const QString& ruta)
{
    QString n = ruta;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // completeBaseName cuts at the last dot, so "C:\icons\a.b.bmp" gives "a.b". The backslashes
    // are changed first because Qt splits on them on Windows only.
    return QFileInfo(n).completeBaseName();
}

TListaCombo Lista_Iconos(const QString& carpeta, const QString& valor, bool con_recientes,
                         const std::vector<QString>& recientes)
{
    TListaCombo l;
    QString actual = valor;
    // A bare file name is taken to lie in the folder, so it can be compared with the full paths
    // listed below.
    if (!actual.isEmpty() && !actual.contains(QLatin1Char('/')) && !actual.contains(QLatin1Char('\\')))
        actual = carpeta + "/" + actual;
    const QFileInfo info(carpeta);
    const bool zip = info.isFile() && info.suffix().compare("zip", Qt::CaseInsensitive) == 0;
    l.items.push_back({Texto(IdiomaBalizas, 26), 0});
    if (con_recientes && !zip) {
        const int antes = int(l.items.size());
        for (const QString& r : recientes) {
            if (r.isEmpty()) continue;
            // Recent symbols match by name alone, whatever their folder or extension. Clearing
            // actual then prevents a later recent item or folder file from taking over the
            // selection.
            if (!actual.isEmpty() && Nombre_Simbolo(r) == Nombre_Simbolo(actual)) {
                l.seleccion = int(l.items.size());
                actual.clear();
            }
            l.items.push_back({r, 0});
        }
        // The separator is added only after at least one recent symbol.
        if (int(l.items.size()) > antes) l.items.push_back({QStringLiteral("--------------"), 0});
    }
    std::vector<QString> ficheros;
    if (zip) {
        Vector<DString> nombres;
        const QByteArray z = carpeta.toUtf8();
        if (Lista_Archivos_Zip(z.constData(), nombres))
            for (int i = 0; i < nombres.Num(); i++) ficheros.push_back(QString::fromUtf8(nombres[i].c_str()));
        std::stable_sort(ficheros.begin(), ficheros.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // The order comes from the full entry names, and the inner folders are dropped afterwards:
        // "sub/A.bmp" becomes the zip's path plus "/A.bmp".
        for (QString& f : ficheros) f = carpeta + "/" + QFileInfo(f).fileName();
    } else if (!carpeta.isEmpty()) {
        const QDir dir(carpeta);
        // All BMP files come before the ICO files, each group sorted by name. Qt's name filters
        // ignore case here, so "x.bmp" is found too.
        for (const char* patron : {"*.BMP", "*.ICO"})
            for (const QString& f : dir.entryList({QString::fromLatin1(patron)}, QDir::Files, QDir::Name | QDir::IgnoreCase))
                ficheros.push_back(dir.filePath(f));
    }
    for (const QString& f : ficheros) {
        if (l.seleccion < 0 && !actual.isEmpty() && f.compare(actual, Qt::CaseInsensitive) == 0)
            l.seleccion = int(l.items.size());
        l.items.push_back({f, 0});
    }
    return l;
}

QString Texto_Ninguno()
{
    return Texto(IdiomaMapas, 164);
}

TListaCombo Lista_Rellenos(double valor, bool con_ninguno)
{
    std::vector<QString> nombres;
    for (const char* n : Estilos_Relleno) nombres.push_back(QString::fromLatin1(n));
    return Lista_Nombres(nombres, valor, con_ninguno);
}

TListaCombo Lista_Estilos(double valor, bool con_ninguno)
{
    Vector<DString> estilos;
    Lista_Estilos_Linea(estilos);
    std::vector<QString> nombres;
    for (int i = 0; i < estilos.Num(); i++) nombres.push_back(QString::fromUtf8(estilos[i].c_str()));
    return Lista_Nombres(nombres, valor, con_ninguno);
}

TListaCombo Lista_Si_No(double valor)
{
    TListaCombo l;
    l.items.push_back({Sin_Ampersand(Texto(IdiomaWindows, 8)), 0});
    l.items.push_back({Sin_Ampersand(Texto(IdiomaWindows, 7)), 1});
    // Truncation makes 0.9 count as no; a value such as 2 leaves the list without selection.
    const int s = int(valor);
    if (s == 0 || s == 1) l.seleccion = s;
    return l;
}

double Valor_Deslizador(int posicion)
{
    // Position 10 gives 0, 50 gives 0.5 and 90 gives 1, so the ends of the bar snap to fully off
    // and fully on.
    const double x = posicion * 0.01;
    if (x < 0.15) return 0;
    if (x > 0.85) return 1;
    return x;
}

double Lee_Numero_Coma(const QString& texto)
{
    QString t = texto.trimmed();
    // "3,5" reads as 3.5. With both marks, "1.234,5" becomes "1.234.5" and reading stops at the
    // second point, giving 1.234.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Lee_Numero_Punto(t);
}

double Lee_Numero_Punto(const QString& texto)
{
    // The leading number of the text, whatever the locale's decimal mark.
    const QByteArray b = texto.trimmed().toUtf8();
    double v = 0;
    // Trailing text is ignored, so "12 m" gives 12, and "3,5" gives 3 here. from_chars takes no
    // leading plus sign, so "+5" gives 0, as do out-of-range numbers and infinities.
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    return r.ec != std::errc() || !std::isfinite(v) ? 0 : v;
}

bool Caracter_Admitido(int tipo_unidad, QChar c)
{
    if (tipo_unidad != 20 && tipo_unidad != 21) return true;
    // Character 8 is the backspace; without it, typed digits could not be deleted in these fields.
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
           c == QChar(8);
}
