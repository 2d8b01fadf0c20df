// What the view answers about the pointer: the object under a screen point, the
// data fields at a position, the hint of the pointed object with its highlight, the
// flashing of listed track points, and the root element of the data tree.

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "base/Registra.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <chrono>

namespace {

// A field value that no answer filled.
constexpr const char* Sin_Valor = "////";
// Pick radius of photos, mobiles and calibration points, in pixels.
constexpr double Radio_Fotos = 10, Radio_Calibracion = 5;

double Megas(int64_t bytes)
{
    // Decimal megabytes, not 1024 * 1024: 2,500,000 bytes give 2.5.
    return double(bytes) * 1e-6;
}

// A number of megabytes as the memory fields show it.
DString Texto_Megas(int64_t bytes)
{
    DString texto;
    texto << Megas(bytes) << " MB";
    return texto;
}

} // namespace

// --- Object under a point ---

TElementoGPS* TVisor_ZarvoGPS::Objeto_En_Punto(const TPointIG& punto, int64_t* subindice)
{
    // Wraps the search only to time it. Tiempos[1] keeps the seconds the last pick took, on a
    // monotonic clock that changes of the system time cannot disturb.
    const auto inicio = std::chrono::steady_clock::now();
    TElementoGPS* e = Busca_Objeto_En_Punto(punto, subindice);
    Tiempos[1] = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return e;
}

// Returns the first hit, so the order of the tests decides what wins where things overlap: small
// targets such as handles, waypoints, photos and mobiles come before tracks, and charts and
// reliefs come last as the background. The sub-index tells which part was hit: a point index
// counts from 0, while negative numbers stand for route legs or for a hit without a part.
TElementoGPS* TVisor_ZarvoGPS::Busca_Objeto_En_Punto(const TPointIG& punto, int64_t* subindice)
{
    int64_t sin_uso = -1;
    // The local variable lets the code below write sub without testing the pointer. The early
    // exits that follow leave the caller's value as it was.
    int64_t& sub = subindice ? *subindice : sin_uso;
    if (Sin_Referencia()) return nullptr;
    TPuntoCoord c;
    try {
        if (!IDC_Vista->Pixel_a_Coord(punto, c) || !c.Es_Valido()) return nullptr;
    } catch (...) {
        // A failed conversion to coordinates counts as nothing under the pointer, so the exception
        // does not reach the mouse handling.
        return nullptr;
    }
    IDC_ZarvoGPS& dc = *IDC_Vista;
    if (int64_t h = -1; Linea_Medicion.Handle_En_Punto(dc, punto, h)) {
        sub = h;
        return &Linea_Medicion;
    }
    const double radio = Tolerancia_Seleccion;
    double distancia = 0;
    int ruta = -1, punto_ruta = -1, tramo = -1;

    if (Modo_Raton == 15 && Busca_Ruta_En_Punto(c, &distancia, &ruta, &punto_ruta, punto, &tramo, &dc) &&
        distancia < radio) {
        // No branch has written sub yet, so it still holds the value the caller passed in. When
        // the route point differs from it, the old highlight is dropped first.
        if (punto_ruta != sub) Pon_Objeto_Senyalado(nullptr);
        // The complement keeps legs apart from points: point 3 stays 3 and leg 3 becomes -4.
        // Applying ~ again gives the leg back.
        sub = tramo >= 0 ? ~int64_t(tramo) : punto_ruta;
        return &Rutas.Ruta(ruta);
    }
    if (TBaliza* baliza = Busca_Baliza_En_Punto(punto, c, &distancia, &dc); baliza && distancia < radio) {
        sub = -1;
        return baliza;
    }
    if (TElementoGPS* foto = Cjto_Fotos->Foto_En_Punto(punto, dc, Radio_Fotos)) {
        sub = -1;
        return foto;
    }
    if (const int m = Flota->Movil_En_Punto(punto, dc); m >= 0 && Flota->Movil(m)) {
        sub = -1;
        return Flota->Movil(m);
    }
    // Outside mode 15 only a hit on a leg selects the route. The test comes after waypoints,
    // photos and mobiles, so these win over a leg that runs beneath them.
    if (Modo_Raton != 15 && Busca_Ruta_En_Punto(c, &distancia, &ruta, &punto_ruta, punto, &tramo, &dc) &&
        tramo >= 0 && distancia < radio) {
        sub = ~int64_t(tramo);
        return &Rutas.Ruta(ruta);
    }
    int track = -1, indice = -1;
    if (Busca_Punto_Track_Cercano(punto, track, indice) >= 0 && Vuelos.Vuelos.Existe(track)) {
        TVolGPS& vol = Vuelos.Vuelo(track);
        // The callback chooses the kind of answer: when it agrees, the point itself is returned as
        // the element with sub-index 0; otherwise the track is returned with the point's index.
        if (Callback_Form.Punto_Track && vol.Existe_Punto(indice) && Callback_Form.Punto_Track(Callback_Form.Datos_Punto)) {
            sub = 0;
            return &vol.Punto(indice);
        }
        sub = indice;
        return &vol;
    }
    int mapa = -1;
    Mapa_Indice_En_Punto(punto, &distancia, &mapa, &dc);
    if (mapa >= 0 && distancia < radio && Indice_Mapas->Mapa(mapa)) {
        sub = -1;
        return Indice_Mapas->Mapa(mapa);
    }
    int64_t sub_libro = -1;
    if (TElementoGPS* vuelo = Libro_Vuelos().Vuelo_En_Punto(punto, dc, sub_libro)) {
        sub = sub_libro;
        return vuelo;
    }
    // Calibration points are looked for only while the setting shows them, and only on the chart
    // that Retorna_Ultimo_Chart gives.
    if (ConfigGPS->Pintar_Calibracion && Cjto_Charts->Hay_Charts()) {
        TInterfazMapa* principal = Cjto_Charts->Retorna_Ultimo_Chart();
        if (const int k = principal ? principal->Punto_Calibracion_En(punto, dc, Radio_Calibracion) : -1; k >= 0) {
            sub = k;
            return principal;
        }
    }
    if (Cjto_Charts->Num() > 0 || Cjto_Charts->Hay_Mapa_Vectorial()) {
        TInterfazMapa* chart = Cjto_Charts->Chart_En_Coord(c, dc.Retorna_Proyeccion());
        // A chart still marked as new is passed over, and the search goes on to the reliefs.
        if (chart && !chart->Es_Nuevo()) {
            sub = -1;
            if (chart->Retorna_Mapa_Vectorial())
                sub = chart->Linea_En_Coord(c, dc.Retorna_Metros_Pixel() * Tolerancia_Seleccion);
            for (int i = 0; i < Relieves->Num(); i++)
                if (TInterfazRelieve* r = Relieves->Relieve(i); r && r->Chart() == chart) return r;
            return chart;
        }
    }
    int relieve = -1;
    Indice_Relieve_En(c, &relieve, false);
    sub = -1;
    // A null result here is the normal answer for empty ground, and it comes with sub-index -1.
    return relieve >= 0 ? Relieves->Relieve(relieve) : nullptr;
}

// --- Field texts at a position ---

void TVisor_ZarvoGPS::Texto_Campos_Cursor(DString& texto, const TCampos& campos, const TPuntoCoord& c, int track,
                                          int punto, bool en_track, int etiquetas, const char* separador)
{
    // Null when the pointer is not on a track or the slot is empty; fields that only a track point
    // can answer are then left out.
    TVolGPS* vol = en_track && Vuelos.Vuelos.Existe(track) ? &Vuelos.Vuelo(track) : nullptr;
    const bool crudo = IDC_Vista->modo_grados != 0;
    for (int k = campos.Primero(); k < campos.Primero() + campos.Num(); k++) {
        const int id = campos.Elem(k).id;
        DString etiqueta;
        if (etiquetas == 1) Retorna_Nombre_Campo(id, etiqueta);
        if (etiquetas == 2) Retorna_Nombre_Corto_Campo(id, etiqueta);
        DString valor;
        const char* fin = separador;
        // Inside a case, continue goes to the next field and leaves no label behind, while break
        // goes on to the line that writes label, value and ending.
        switch (id) {
        case 0:
            if (crudo) continue;
            c.Texto(valor, false);
            break;
        case 23: {
            if (crudo) continue;
            const double suelo = Altura(c, -20000);
            // Heights of -1000 or less, such as the -20000 handed to Altura, show as a question
            // mark instead of a number.
            if (suelo > -1000) {
                TValCampo v;
                v.valor = suelo;
                Formatea_Val_Campo(23, v, false, true);
                valor = v.texto;
            } else {
                valor = "?";
            }
            // The ground height ends in a space instead of the separator, so the next field
            // follows on the same line.
            fin = " ";
            break;
        }
        case 45:
        case 333: {
            DString direccion;
            double metros = 0;
            // The search distance is three pixels in metres, 30 metres at 10 metres per pixel, so
            // it shrinks as the user zooms in. When no address is found the whole field is
            // dropped.
            if (!Cjto_Charts->Geocodifica(c, 3 * IDC_Vista->Retorna_Metros_Pixel(), direccion, metros)) continue;
            if (id == 45) {
                valor = direccion;
            } else {
                TValCampo v;
                v.valor = metros;
                Formatea_Val_Campo(333, v, false, true);
                valor = v.texto;
            }
            break;
        }
        case 824:
            texto << Texto_Megas(Cjto_Charts->Memoria_Cache_Teselas());
            continue;
        case 838:
            continue;
        case 2204:
            valor = Lista_Datums().Nombre_Actual();
            break;
        default: {
            TValCampo v;
            v.texto = Sin_Valor;
            // The fleet is asked before the track. Filling the text with Sin_Valor first unmasks
            // an answer that reports success but leaves the text untouched.
            const bool flota = Flota->Retorna_Val_Campo_Posicion(id, c, v) && v.texto != Sin_Valor;
            if (!flota) {
                // The marker is set again because the fleet's failed attempt may have changed the
                // text.
                v.texto = Sin_Valor;
                if (!vol || !vol->Retorna_Val_Campo_Punto(id, punto, v, false, true) || v.texto == Sin_Valor) continue;
            }
            valor = v.texto;
        }
        }
        texto << etiqueta << " " << valor << fin;
    }
}

void TVisor_ZarvoGPS::Campos_Video()
{
    TVideoActual* video = Video_Actual();
    if (!video || ConfigGPS->Campos_MovingMap_Video.Valor().Es_Vacia()) return;
    TCampos campos;
    campos.Lee_Texto(ConfigGPS->Campos_MovingMap_Video.Valor());
    DString texto;
    // Label mode 0 leaves the field names out. The separator starts a new line after a value,
    // except after field 23, which has its own ending.
    Texto_Campos_Cursor(texto, campos, Cursor_Coord, Cursor_Track, Cursor_Punto, Cursor_En_Track, 0, "\r\n");
    video->Pon_Texto_Campos(texto.c_str());
}

// --- Hints ---

bool TVisor_ZarvoGPS::Texto_Hint(DString& texto)
{
    try {
        // Other tool modes hint the line under the pointer of the edited polyline set,
        // which only the vector-map editing fills.
        if (Modo_Raton != 0 && Modo_Raton != 15) return !texto.Es_Vacia();
        // With hints off the result still tells whether the caller's text already held something,
        // and no highlight is painted.
        if (!ConfigGPS->Ver_Hints_Mapa) return !texto.Es_Vacia();
        if (Objeto_Senyalado()) {
            Senyalado->Texto_Info(texto, Indice_Punto_Ruta, Indice_Tramo_Ruta, 0);
            // The pointed point's attachments go to the program's own viewer of
            // attached files, its sound first; hovering never opens a file with
            // the desktop's programs.
            if (TContenedor* registro = Senyalado->Retorna_Contenedor(Indice_Punto_Ruta); registro && registro->Num()) {
                const TFitxCont* sonido = registro->Busca_Fitx_Tipo(Fitx_Sonido);
                Muestra_Asociado(Senyalado, sonido ? sonido->fichero.c_str() : nullptr, 6);
            }
            // Asking for the hint also paints the highlight, so this method draws on the view as
            // well as filling the text.
            Resalta_Senyalado();
        }
        return !texto.Es_Vacia();
    } catch (...) {
        // The exception ends here as a log entry. The caller gets false, though texto may already
        // be partly filled.
        RegistroGPS().Escribe("Undef. Exception in TVisor_ZarvoGPS::Texto_Hint", true);
        return false;
    }
}

int TVisor_ZarvoGPS::Marca_Puntos_Track(TVolGPS* track, int cuantos, const int* indices)
{
    if (!track || !Imagen_Base) return 0;
    // Putting the stored image back first wipes the marks of the previous call; without it the
    // marks would pile up instead of flashing.
    IDC_Vista->Pinta_Imagen(*Imagen_Base);
    return track->Pinta_Marcas_Puntos(cuantos, indices, *IDC_Vista);
}

// --- Root element ---

void TVisor_ZarvoGPS::Hijos_Raiz(VectorP<TElementoGPS>& hijos)
{
    // The smart pointers keep the ownership of what they hand over, so hijos must not delete its
    // entries.
    if (Indice_Mapas) hijos.Inserta(Indice_Mapas.get());
    hijos.Inserta(Cjto_Charts.get());
    hijos.Inserta(Relieves.get());
    hijos.Inserta(&Vuelos);
    hijos.Inserta(&Balizas);
    hijos.Inserta(&Rutas);
    hijos.Inserta(Flota.get());
    // The logbook joins the tree only while it is open and has an element to show.
    if (TElementoGPS* libro = Libro_Vuelos().Abierto() ? Libro_Vuelos().Elemento() : nullptr) hijos.Inserta(libro);
    if (TElementoGPS* plugins = Cjto_Charts->Plugins_Mapas()) hijos.Inserta(plugins);
    // The hook is optional; it is tested before the call because calling an empty one would fail.
    if (auto globales = Fabrica_Mapas_Vectoriales().Capas_Globales) hijos.Inserta(globales());
}

void TVisor_ZarvoGPS::Campos_Raiz(TCampos& campos)
{
    campos.Anyadir_Campo(2203);
}

bool TVisor_ZarvoGPS::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    // Starts from an empty value, because the test for an empty text further down must not see
    // what the caller left in it.
    valor = TValCampo();
    switch (id) {
    case 831: {
        valor.texto = Texto_Megas(Indice_Mapas->Memoria_Estimada());
        return true;
    }
    case 2203:
        valor.texto = Cjto_Charts->Texto_Plugins_Mapas();
        return true;
    case 2204:
        valor.texto = Lista_Datums().Nombre_Actual();
        // The text is set before the formatting call, which works on the same value.
        Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
        return true;
    default:
        break;
    }
    const bool documento = TDatos_ZarvoGPS::Retorna_Val_Campo_Global(id, &valor, unidades_base, con_unidad);
    // What the document leaves empty a running replay may answer.
    if (valor.texto.Es_Vacia() && Animador->Activo())
        return Animador->Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad);
    return documento;
}
