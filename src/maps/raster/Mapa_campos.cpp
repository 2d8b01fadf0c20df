// The chart's field values (801 to 841), the list of fields the property grid shows
// and the ones it edits, the tree icon and the order of charts by file name.

#include "maps/raster/Mapa.h"
#include "maps/raster/Thread_girar_chart.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Pixels per metre at or below which a chart has no ground size.
constexpr double Resolucion_Minima = 0.00001;
// Zoom levels below this are unset.
constexpr double Zoom_Minimo_Dado = 0.0001;
constexpr double Bytes_Mb = 1048576.0;
// Reload periods are at least a minute.
constexpr double Periodo_Recarga_Minimo = 60;
// "Mapas": the states of the chart's own thread.
constexpr int Linea_Listo = 521, Linea_Cargando = 522, Linea_Girando = 523;

// A zoom limit field: its value when set, else the "no limit" text and false.
bool Campo_Zoom(float zoom, TValCampo& v)
{
    if (zoom >= Zoom_Minimo_Dado) {
        v.valor = zoom;
        return true;
    }
    v.texto = IdiomaGPS.Texto(143);
    return false;
}

} // namespace

bool TMapa::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    v = TValCampo();
    try {
        switch (id) {
        case 801: v.texto = fichero; break;
        case 802: v.texto = nombre_mostrado.Es_Vacia() ? fichero.Nombre() : nombre_mostrado; break;
        case 805: v.valor = Metros_Pixel(); break;
        case 806: v.valor = referencia; break;
        case 807: v.texto.Formatea("%.1f Mb", double(Memoria_Usada()) / Bytes_Mb); break;
        // What the chart's own thread does: loading or turning its image, with the
        // part done, else the chart is ready.
        case 808:
            if (hilo && hilo->Ocupado())
                v.texto.Formatea("%s %.0f %%",
                                 IdiomaMapas.Texto(hilo->Girando() ? Linea_Girando : Linea_Cargando),
                                 hilo->Porcentaje());
            else
                v.texto = IdiomaMapas.Texto(Linea_Listo);
            break;
        case 809: v.texto = "!!!"; break;
        case 810: v.texto = nombre_imagen; break;
        case 811: v.texto = Es_Mapa_Vacio() ? IdiomaMapas.Texto(143) : "Raster Map"; break;
        case 812:
            v.texto = proyeccion.Nombre();
            v.dato = &proyeccion;
            break;
        case 813: v.texto.Formatea("%d x %d", int(ancho), int(alto)); break;
        // Bits per pixel of the loaded image: none is held.
        case 814: break;
        case 815: {
            const double r = Resolucion();
            if (r > Resolucion_Minima) v.texto.Formatea("%.0fm x %.0fm", ancho / r, alto / r);
            break;
        }
        case 816: Lista_Datums().Nombre(datum, v.texto); break;
        case 817: v.valor = puntos.Num() - puntos.Primero(); break;
        case 818: v.valor = 1.0; break;
        // Values of the vector part: a raster chart has none.
        case 819:
        case 821:
        case 822:
        case 835:
        case 837: return false;
        // The image's load state and the night colours of a vector part: the
        // grid lists both rows, which stay empty without image and vector part.
        case 820:
        case 839: return true;
        // Row order of the loaded image: none is held.
        case 825: v.texto = "--"; break;
        case 826: v.texto = fichero.Directorio(); break;
        case 827:
            v.valor = color_transparente;
            if (color_transparente == -1) {
                v.texto = IdiomaGPS.Texto(163);
                return true;
            }
            break;
        case 828: v.valor = periodo_recarga; break;
        case 830: v.valor = tolerancia_transparente; break;
        case 833:
            if (!Campo_Zoom(zoom_minimo, v)) return false;
            break;
        case 834:
            if (!Campo_Zoom(zoom_maximo, v)) return false;
            break;
        case 836:
            v.valor = Angulo_Norte();
            v.texto.Formatea("%.3f\u00ba", v.valor * 180 / std::numbers::pi);
            return true;
        // The palette of the loaded image: none is held.
        case 840: return true;
        case 841: break;
        default: v.texto = "Internal Error"; return false;
        }
    } catch (...) {
        v.texto = "Undef. error in TMapa::Retorna_Val_Campo_Global";
        return false;
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

void TMapa::Retorna_Campos(TCampos& campos)
{
    const bool nuevo = Tiene_Flag(Flag_Nuevo);
    if (!nuevo) campos.Anyadir_Campo(801);
    for (int id : {811, 805, 806, 812, 815, 816}) campos.Anyadir_Campo(id);
    if (nuevo) return;
    for (int id : {807, 810, 813, 814, 817, 836, 827, 830}) campos.Anyadir_Campo(id);
    if (Tipo_Origen() == 3) campos.Anyadir_Campo(828);
    for (int id : {833, 834, 820, 839, 825, 840, 841}) campos.Anyadir_Campo(id);
}

bool TMapa::Campo_Editable(int id)
{
    // 805, 812 and 819 are edited through a vector part.
    switch (id) {
    case 827:
    case 828:
    case 830:
    case 833:
    case 834:
    case 837: return true;
    default: return false;
    }
}

bool TMapa::Asigna_Val_Campo(int id, const TValCampo& v, DString& error)
{
    switch (id) {
    // Values of the vector part: a raster chart takes them without effect.
    case 805:
    case 818:
    case 819: return true;
    case 810: nombre_imagen = v.texto; return true;
    case 812:
        // A raster chart keeps the projection of its calibration.
        Pon_Proyeccion_Texto(v.texto.c_str());
        return true;
    case 827:
        // The colour stays set even when the image refuses it.
        color_transparente = int32_t(int64_t(v.valor));
        Marca_Modificado();
        return Aplica_Color_Transparente(error);
    case 828:
        periodo_recarga = std::max(v.valor, Periodo_Recarga_Minimo);
        Marca_Modificado();
        return true;
    case 830:
        tolerancia_transparente = uint8_t(std::clamp(int(v.valor), 0, 255));
        Marca_Modificado();
        return Aplica_Color_Transparente(error);
    case 833: zoom_minimo = float(v.valor); return true;
    case 834: zoom_maximo = float(v.valor); return true;
    default: error = ""; return false;
    }
}

TDibIGyMask* TMapa::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    fichero_icono = "";
    if (fichero.Es_Extension("vdem") || fichero.Es_Extension("hdr")) {
        indice = 1;
        return nullptr;
    }
    TElementoGPS* padre = Retorna_Padre();
    if (padre && padre->Tipo() == Tipo_Dem && padre->Retorna_Padre())
        return padre->Retorna_Padre()->Retorna_Icono(indice, fichero_icono);
    // An image chart read as a whole (no streaming viewer yet), or a vector chart.
    indice = nombre_vectorial.Es_Vacia() ? 2 : 24;
    return nullptr;
}

bool TMapa::Menor_Nombre(const TMapa& otro) const
{
    return std::strcmp(fichero.c_str(), otro.fichero.c_str()) < 0;
}

bool TMapa::Igual_Nombre(const TMapa& otro) const
{
    return fichero == otro.fichero;
}
