/*
 * Builds the shared icon lists from bitmap strips and single image files, turning magenta pixels
 * transparent on the way in. The field icons load when the single TForm_Recursos is made, but the
 * button strip waits for Carga_Botones, and command icons are refused until that has run. Strip
 * images take the first indexes and files asked for later are appended behind them, so an index
 * handed out stays valid. The normal and disabled command lists are filled in step, so one index
 * serves both.
 */
#include "app/mainwindow/Unit_form_recursos.h"

#include "base/Nom_fitx.h"

#include <QFileInfo>
#include <QPainter>

#include <memory>
#include <string>

namespace {

struct TElemsAux16 {
    QString nombre;
    int indice;
};

// The caches of the run: command icons by the file-name part (case-sensitive),
// element icons by the full name as asked (case-insensitive).
std::vector<TElemsAux16> cache_comandas;
std::vector<TElemsAux16> cache_elementos;

// Linear search. The pointer aims into the vector and dies with the next push_back, so callers
// copy the index out at once.
const TElemsAux16* Busca(const std::vector<TElemsAux16>& cache, const QString& nombre, Qt::CaseSensitivity cs)
{
    for (const TElemsAux16& e : cache)
        if (e.nombre.compare(nombre, cs) == 0) return &e;
    return nullptr;
}

QString Carpeta_Internos()
{
    return QString::fromUtf8((Retorna_Directorio_Exe() + "/symbols/internal").c_str());
}

// The pixel's own alpha is ignored in the match: 0x00FF00FF becomes 0xFFFF00FF and equals Magenta.
// The key must therefore carry alpha FF. Only the exact colour matches, and a null image passes
// through unchanged.
QImage Transparente(QImage imagen, QRgb clave)
{
    // The loop reads each row as 32-bit pixels, which holds only after this conversion.
    imagen = imagen.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagen.height(); y++) {
        auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); x++)
            if ((fila[x] | 0xFF000000) == clave) fila[x] = 0;
    }
    return imagen;
}

// An image's transparent pixels painted magenta, as the bitmap files keep them.
QImage Sobre_Magenta(const QImage& imagen)
{
    QImage fondo(imagen.size(), QImage::Format_RGB32);
    fondo.fill(TForm_Recursos::Magenta);
    QPainter p(&fondo);
    p.drawImage(0, 0, imagen);
    return fondo;
}

} // namespace

int TListaImagenes::Anyade(const QImage& imagen)
{
    imagenes_.push_back(QPixmap::fromImage(imagen));
    return Num() - 1;
}

QPixmap TListaImagenes::Imagen(int indice) const
{
    return indice >= 0 && indice < Num() ? imagenes_[size_t(indice)] : QPixmap();
}

TForm_Recursos& Form_Recursos()
{
    // The static local runs the lambda once, on the first call. That call must come after the
    // QGuiApplication exists, because the lists hold QPixmaps.
    static const std::unique_ptr<TForm_Recursos> unico = [] {
        auto recursos = std::make_unique<TForm_Recursos>();
        recursos->Carga_Iconos_Campos();
        return recursos;
    }();
    return *unico;
}

QImage TForm_Recursos::Icono_20(const QImage& imagen)
{
    constexpr int L = 20;
    QImage cuadro(L, L, QImage::Format_RGB32);
    cuadro.fill(Magenta);
    // Transparent source pixels turn magenta first, so they are keyed out together with the
    // border. A 16x16 image lands at offset (20 - 16) / 2 = 2, while a 32x16 one is stretched to
    // 20x20 without keeping its proportions.
    const QImage fuente = Sobre_Magenta(imagen);
    QPainter p(&cuadro);
    if (imagen.width() > L || imagen.height() > L)
        p.drawImage(QRect(0, 0, L, L), fuente);
    else
        p.drawImage((L - imagen.width()) / 2, (L - imagen.height()) / 2, fuente);
    // Painting must end before the pixels are read back.
    p.end();
    return Transparente(cuadro, Magenta);
}

QImage TForm_Recursos::Desaturada(const QImage& imagen)
{
    QImage gris = imagen.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gris.height(); y++) {
        auto* fila = reinterpret_cast<QRgb*>(gris.scanLine(y));
        for (int x = 0; x < gris.width(); x++) {
            // Maps grey 0..255 onto 128..255: black gives 128, white gives 128 + 127 = 255.
            const int v = 128 + qGray(fila[x]) / 2;
            fila[x] = qRgba(v, v, v, qAlpha(fila[x]));
        }
    }
    return gris;
}

void TForm_Recursos::Carga_Botones()
{
    if (Botones_Cargados) return;
    // Set before the file is read, so a missing strip is not retried, yet Indice_Icono_Comanda
    // still works and its icons then start at index 0.
    Botones_Cargados = true;
    QImage tira(Carpeta_Internos() + QStringLiteral("/buttons20.bmp"));
    if (tira.isNull() || tira.height() < ImageListGPS2020.Lado) return;
    tira = Transparente(tira, Magenta);
    ImageListGPS2020.Vacia();
    ImageListGPS2020disabled.Vacia();
    const int lado = ImageListGPS2020.Lado;
    // Whole squares only: a strip 50 pixels wide gives icons at x = 0 and 20, and the last 10
    // pixels are dropped.
    for (int x = 0; x + lado <= tira.width(); x += lado) {
        const QImage icono = tira.copy(x, 0, lado, lado);
        ImageListGPS2020.Anyade(icono);
        ImageListGPS2020disabled.Anyade(Desaturada(icono));
    }
}

void TForm_Recursos::Carga_Iconos_Campos()
{
    const QImage tira = Transparente(QImage(Carpeta_Internos() + QStringLiteral("/fields16.bmp")), Magenta);
    const int lado = ImageListCampos16.Lado;
    // An unreadable file gives a null image of height 0, so it also leaves here with the list
    // untouched.
    if (tira.height() < lado) return;
    ImageListCampos16.Vacia();
    for (int x = 0; x + lado <= tira.width(); x += lado) ImageListCampos16.Anyade(tira.copy(x, 0, lado, lado));
}

int TForm_Recursos::Indice_Icono_Comanda(const char* fichero, const char* referencia)
{
    if (!Botones_Cargados || !fichero || !*fichero) return -1;
    const QString dado = QString::fromUtf8(fichero);
    // The cache key drops the folder: "x\a.bmp" and "a.bmp" share one entry, and the first one
    // loaded supplies the icon.
    const QString clave = QFileInfo(QString(dado).replace('\\', '/')).fileName();
    if (const TElemsAux16* e = Busca(cache_comandas, clave, Qt::CaseSensitive)) return e->indice;
    QString ruta = dado;
    if (!QFileInfo::exists(ruta)) ruta = Carpeta_Internos() + '/' + clave;
    if (!QFileInfo::exists(ruta) && referencia && *referencia)
        ruta = QFileInfo(QString::fromUtf8(referencia)).absolutePath() + '/' + clave;
    const QImage leida(ruta);
    // A failure is not cached, so the next request for the same name looks on disk again.
    if (leida.isNull()) return -1;
    const bool exacta = leida.width() == 20 && leida.height() == 20;
    const QImage icono = exacta ? Transparente(leida, Magenta) : Icono_20(leida);
    const int indice = ImageListGPS2020.Anyade(icono);
    // Must follow every append to ImageListGPS2020, or the disabled images slip out of step with
    // their indexes.
    ImageListGPS2020disabled.Anyade(Desaturada(icono));
    cache_comandas.push_back({clave, indice});
    return indice;
}

int TForm_Recursos::Indice_Icono_Elemento(const char* fichero)
{
    if (!fichero || !*fichero) return -1;
    const QString nombre = QString::fromUtf8(fichero);
    // The key is the name as given, before the slashes are changed, so "a\b.bmp" and "a/b.bmp"
    // make two entries.
    if (const TElemsAux16* e = Busca(cache_elementos, nombre, Qt::CaseInsensitive)) return e->indice;
    const QImage leida(QString(nombre).replace('\\', '/'));
    if (leida.isNull()) return -1;
    // Only images over 16 pixels in either direction are scaled; smaller ones are stored at their
    // own size.
    const int lado = ImageListElementos.Lado;
    const QImage icono = leida.width() > lado || leida.height() > lado
                             ? leida.scaled(lado, lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : leida;
    const int indice = ImageListElementos.Anyade(Transparente(icono, Magenta));
    cache_elementos.push_back({nombre, indice});
    return indice;
}

QIcon TForm_Recursos::Icono(int indice, bool deshabilitado) const
{
    const QPixmap p = (deshabilitado ? ImageListGPS2020disabled : ImageListGPS2020).Imagen(indice);
    return p.isNull() ? QIcon() : QIcon(p);
}
