// Loading a chart's data: its image read whole by the image's format, the waypoints
// and track kept beside the chart file, releasing the image, and the memory the
// chart's data take or will take.

#include "maps/raster/Mapa.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Procesos_lentos.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Submapas.h"
#include "maps/raster/Thread_girar_chart.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

namespace {

// Above this many bytes of pixels the image may be held as stacked strips.
constexpr int64_t Maximo_Sin_Tiras = 10485760;
constexpr int64_t Minimo_Bitmap_Grande = 8000000;
// A load given up while it waited for the image, its monitor cancelled.
const char* const Texto_Carga_Cancelada = "The image load was cancelled";

// An image source that is not a plain file is taken as present: addresses, TOP50
// sheets, and images inside an archive file (the folder part names a file).
bool Origen_Presente(const TStringNomFitx& nombre)
{
    if (nombre.Existe() || nombre.Es_Extension("top50")) return true;
    if (nombre.Vista().starts_with("http://") || nombre.Vista().starts_with("qxfile:")) return true;
    if (nombre.Vista().starts_with("ecwp://")) return nombre.Es_Extension("ecw");
    const DString carpeta = nombre.Directorio();
    std::error_code e;
    return !carpeta.Es_Vacia() && std::filesystem::is_regular_file(carpeta.c_str(), e);
}

// All the bitmap's pixels, strips included.
int64_t Memoria_Dib(const TDibIG& dib)
{
    int64_t total = dib.Memoria_Ocupada();
    for (int i = dib.Tiras().Primero(); i < dib.Tiras().Num(); i++) total += Memoria_Dib(dib.Tiras()[i]);
    return total;
}

// The pixel bytes of the chart's size: the override when set, 0 for sources read by
// zones or for a size not known yet, else at the chart's depth or `bits_si_cero`
// when it has none.
int64_t Bytes_Imagen_Estimados(const TMapa& mapa, int bits_si_cero)
{
    if (mapa.memoria_forzada >= 0) return mapa.memoria_forzada;
    if (mapa.ancho < 0 || mapa.alto < 0) return 0;
    const TStringNomFitx& origen = mapa.nombre_imagen.Es_Vacia() ? mapa.fichero : mapa.nombre_imagen;
    for (const char* ext : {"ecw", "sid", "jp2", "rmap"})
        if (origen.Es_Extension(ext)) return 0;
    const int64_t bits = mapa.bits_pixel ? mapa.bits_pixel : bits_si_cero;
    // Sizes no image has (a calibration saying 2^31 - 1 pixels a side) stay at an
    // exbibyte: more than any machine offers, and sums of such estimates keep in range.
    constexpr double Maximo = double(int64_t(1) << 60);
    const double bytes = double(mapa.ancho) * double(mapa.alto) * double(bits) / 8;
    return bytes <= 0 ? 0 : bytes >= Maximo ? int64_t(Maximo) : int64_t(bytes);
}

struct TAperturaImagen {
    TDibIGformat* dib;
    const char* nombre;
    bool excepcion = false;
};

bool Abre_Imagen(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& a = *static_cast<TAperturaImagen*>(datos);
    try {
        return a.dib->Abre(a.nombre, error, monitor);
    } catch (const std::exception& e) {
        error = DString("Error opening the image file: ") + e.what();
    } catch (...) {
        error = "Undefined error opening the image file";
    }
    a.excepcion = true;
    return false;
}

} // namespace

bool TMapa::Carga(int modo, DString& error, bool& falta_fichero, int ventana_espera, TMonitorProc* monitor)
{
    falta_fichero = false;
    {
        // A load of the chart's thread may be starting on this chart too.
        TBloqueoImagen bloqueo(*this, monitor);
        if (!bloqueo.Tomado()) {
            error = Texto_Carga_Cancelada;
            return false;
        }
        ultimo_uso.Ahora();
    }
    if (Tiene_Capas_Chart()) return Carga_Capas(modo, error, falta_fichero, ventana_espera, monitor);
    if (!nombre_imagen.Es_Vacia() && !Carga_Bitmap(modo, error, ventana_espera, falta_fichero, monitor))
        return false;
    if (!nombre_vectorial.Es_Vacia() && !Carga_Vectorial(error)) return false;
    if (modo & 4) cargado = 1;
    return true;
}

bool TMapa::Carga(TMonitorProc* monitor)
{
    DString error;
    bool falta = false;
    return Carga(1, error, falta, 0, monitor);
}

bool TMapa::Nombre_Bitmap_Completo(TStringNomFitx& nombre) const
{
    if (nombre_imagen.Es_Vacia()) return false;
    if (nombre_imagen.Vista().starts_with("ecwp://") || nombre_imagen.Vista().starts_with("http://") ||
        nombre_imagen.Es_Extension("top50"))
        nombre = nombre_imagen;
    else
        nombre = Ruta_Absoluta(nombre_imagen);
    return true;
}

bool TMapa::Carga_Bitmap(int modo, DString& error, int ventana_espera, bool& falta_fichero, TMonitorProc* monitor)
{
    falta_fichero = false;
    TStringNomFitx nombre;
    if (!Nombre_Bitmap_Completo(nombre)) return false;
    Cancela_Giro();
    if (!Cierra_Bitmap(monitor)) {
        error = Texto_Carga_Cancelada;
        return false;
    }
    error = "";
    if (!Origen_Presente(nombre)) {
        falta_fichero = true;
        error.Formatea(IdiomaGPS.Texto(50), nombre_imagen.c_str());
        return false;
    }
    if (modo == 2) {
        Crea_Thread();
        Notifica_Evento(1, nullptr);
        hilo->Pide_Carga();
        return true;
    }
    // The image is read aside and put in whole: drawing never sees it half read.
    auto dib = std::make_unique<TDibIGformat>();
    DString progreso;
    progreso.Formatea(IdiomaGPS.Texto(82), nombre.Nombre().c_str());
    TAperturaImagen apertura{dib.get(), nombre.c_str()};
    bool ok;
    if (monitor) {
        monitor->Texto = progreso;
        ok = Abre_Imagen(&apertura, error, monitor);
    } else {
        ok = Ejecuta_Proceso_Lento(Abre_Imagen, &apertura, error, progreso.c_str(), IdiomaGPS.Texto(1),
                                   ventana_espera != 0, true, false);
    }
    if (!ok) {
        if (!apertura.excepcion) {
            DString texto;
            texto.Formatea(IdiomaMapas.Texto(26), nombre_imagen.c_str());
            error = texto + " " + error;
        }
        return false;
    }
    TBloqueoImagen bloqueo(*this, monitor);
    if (!bloqueo.Tomado()) {
        error = Texto_Carga_Cancelada;
        return false;
    }
    Suelta_Imagenes();
    descarta_subchart = true;
    imagen = std::move(dib);
    imagen_dibujada = imagen.get();
    Actualiza_Tras_Bitmap();
    Calcula_Constantes_Giro();
    return true;
}

void TMapa::Actualiza_Tras_Bitmap()
{
    ancho = imagen->Retorna_Ancho();
    alto = std::abs(imagen->Retorna_Alto());
    Calcula_Bits_Pixel();
    // 0 never, 1 always, 2 only on the systems that need it, which this is not.
    if (ConfigGPS && ConfigGPS->Paint_with_Bands_9x.Valor() == 1 && !imagen->Tiene_Visor() &&
        imagen->Bytes_Imagen() > Maximo_Sin_Tiras)
        imagen->Divide_En_Tiras(Maximo_Sin_Tiras);
}

void TMapa::Calcula_Bits_Pixel()
{
    if (imagen) {
        bits_pixel = imagen->Retorna_Bits_Pixel();
        return;
    }
    TStringNomFitx nombre;
    int32_t w = 0, h = 0;
    int bits = 0;
    if (!Nombre_Bitmap_Completo(nombre))
        bits_pixel = 0;
    else if (nombre.Es_Extension("jpg"))
        bits_pixel = 24;
    else if (nombre.Es_Extension("gif"))
        bits_pixel = 8;
    else
        bits_pixel = nombre.Existe() && TDibIGformat::Lee_Info(nombre.c_str(), w, h, bits) ? bits : 0;
}

void TMapa::Cierra_Bitmap()
{
    Cierra_Bitmap(nullptr);
}

bool TMapa::Cierra_Bitmap(TMonitorProc* monitor)
{
    // A load or turn of the thread works on the image: it stops first.
    if (hilo && !En_Hilo() && hilo->Ocupado()) Destruye_Thread();
    if (std::atomic<bool>* cancela = cancela_trabajo.load()) {
        *cancela = true;
        while (cancela_trabajo.load()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    TBloqueoImagen bloqueo(*this, monitor);
    if (!bloqueo.Tomado()) return false;
    Suelta_Imagenes();
    // Sub-charts of the image are not drawn again: the next paint reads them anew.
    descarta_subchart = true;
    return true;
}

void TMapa::Carga_Asociados()
{
    DString error;
    Guarda_Balizas();
    balizas.reset();
    TStringNomFitx nombre = fichero;
    nombre.Cambia_Extension("MMK");
    if (nombre.Existe()) {
        balizas = std::make_unique<TBalizas>(this);
        if (!balizas->Abre(nombre, error, nullptr)) balizas.reset();
    }
    track.reset();
    nombre.Cambia_Extension("PLE");
    if (nombre.Existe()) {
        track = std::make_unique<TVolGPS>(this);
        if (!track->Abre(nombre, error, nullptr)) track.reset();
    }
}

void TMapa::Guarda_Balizas()
{
    DString error;
    if (balizas && balizas->Esta_Modificado()) balizas->Gravate(error, nullptr);
}

int64_t TMapa::Memoria_Bitmap()
{
    if (Es_Mapa_Vacio()) return 0;
    return Bytes_Imagen_Estimados(*this, 3);
}

int64_t TMapa::Memoria_Necesaria()
{
    if (Es_Nuevo()) return 0;
    return Bytes_Imagen_Estimados(*this, 24);
}

int64_t TMapa::Retorna_Memoria(bool con_estimacion)
{
    TBloqueoImagen bloqueo(*this);
    int64_t bytes = int64_t(sizeof(TMapa)) +
                    (puntos.Num() - puntos.Primero()) * int64_t(sizeof(TPuntoUnion)) +
                    poligono.puntos.Num() * int64_t(sizeof(TPuntoCoord)) +
                    poligono_pixels.Num() * int64_t(sizeof(vector2D));
    if (imagen) {
        bytes += Memoria_Dib(*imagen);
        if (imagen_dibujada && imagen_dibujada != imagen.get()) bytes += Memoria_Dib(*imagen_dibujada);
        if (mascara_giro) bytes += Memoria_Dib(*mascara_giro);
    } else if (con_estimacion) {
        bytes += Memoria_Bitmap();
    }
    return bytes;
}

bool TMapa::Es_Bitmap_Grande() const
{
    return imagen && (imagen->Tiene_Visor() || Memoria_Dib(*imagen) > Minimo_Bitmap_Grande);
}

TColorIG TMapa::Color_en_Coord(const TPuntoCoord& c)
{
    constexpr uint32_t Blanco = 0xFFFFFF;
    vector2D pixel;
    if (!imagen || !Coord_a_Pixel(c, pixel)) return Blanco;
    const int32_t alto_dib = imagen->Retorna_Alto(), filas = std::abs(alto_dib);
    if (!(pixel.x >= 0 && pixel.y >= 0 && pixel.x < imagen->Retorna_Ancho() && pixel.y < filas))
        return Blanco;
    // A positive height stores the rows bottom-up.
    const int y = int(pixel.y);
    return imagen->Retorna_Pixel(int(pixel.x), alto_dib > 0 ? filas - 1 - y : y);
}
