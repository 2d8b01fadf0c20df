// The element operations of a track point: its fields for lists and the property
// grid, its drawing when highlighted, its name, children, icon and menu.

#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"
#include "tracks/Analisis_vuelo.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers what lists, the property grid, the map and the menus ask of one track point. Reading a
// field tries the point's own members first, then its extra fields, then the parent track, which
// needs the point's index. Writing goes through a single switch that sends unknown ids on to the
// extra fields. The numeric field ids tie reading, writing, listing and editability together, so a
// new field has to be considered in each of those switches and lists. When one attachment acts as
// the marker, it can supply the point's name and icon and is kept out of its children.
constexpr int Texto_Nombre_Punto = 301;
constexpr int Icono_Punto = 19;
// Red sits in the low byte, so 0x0000FF is red and not blue.
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF;

// Only the date of a text read by the parser; false when it does not read.
bool Lee_Solo_Fecha(TTemps& t, const char* texto, bool (TTemps::*lee)(const char*))
{
    // Parsing into a local keeps t untouched when the text does not read, and keeps its time of
    // day when it does.
    TTemps leida;
    if (!(leida.*lee)(texto)) return false;
    t.Dia = leida.Dia;
    t.Mes = leida.Mes;
    t.Anyo = leida.Anyo;
    return true;
}

} // namespace

void TPuntVol::Pinta(IDC& dc_base, int modo, int64_t, int64_t, void*)
{
    // Only a coordinate context can place the point; with another kind, or when the position gives
    // no pixel, nothing is drawn.
    auto* dc = dynamic_cast<IDCcoord*>(&dc_base);
    TPointIG s;
    if (!dc || !dc->Coord_a_Pixel(Posicion, s)) return;
    // The mode is a set of bits. With both set (3), the red disc goes first so that the marker
    // below lands on top of it.
    if (modo & 2) {
        dc->SetPen(TColorIG(Rojo), 1, 0);
        dc->SetBrush(TColorIG(Rojo));
        dc->Circulo(s, 5);
    }
    if (!(modo & 1)) return;
    if (Tiene_Adjuntos()) {
        // The factor is at least 1, so a scale of 0 cannot collapse the rings; a scale of 2 gives
        // radii of 32, 28, 24 and 20. Alternating white and black keeps them visible on light and
        // dark maps.
        const double k = std::max(1, dc->escala_fuentes);
        for (const auto& [radio, color] : {std::pair{16, Blanco}, {14, Negro}, {12, Blanco}, {10, Negro}}) {
            dc->SetPen(TColorIG(color), 1, 0);
            dc->Circunferencia(s, radio * k);
        }
        return;
    }
    // The black square must come first: the smaller white one covers its centre and leaves a black
    // border.
    dc->SetPen(TColorIG(Negro), 1, 0);
    dc->SetBrush(TColorIG(Negro));
    dc->Rectangle(TRect(s.x - 5, s.y - 5, s.x + 5, s.y + 5));
    dc->SetPen(TColorIG(Blanco), 1, 0);
    dc->SetBrush(TColorIG(Blanco));
    dc->Rectangle(TRect(s.x - 2, s.y - 2, s.x + 2, s.y + 2));
}

void TPuntVol::Retorna_Nombre(DString& texto)
{
    const TFitxCont* m = Marcador();
    texto = m && !m->descripcion.Es_Vacia() ? m->descripcion.c_str() : IdiomaVuelos.Texto(Texto_Nombre_Punto);
}

bool TPuntVol::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    // The airspeed and the wind may come from the track's analysis.
    if (auto* track = dynamic_cast<TVolGPS*>(Retorna_Padre())) track->Completa_Analisis();
    bool respuesta;
    // Two results come back: the return value says whether the id belongs to the point, and
    // respuesta whether there is a value. An icon field without an icon therefore ends the search
    // here with false, instead of going on to the extra fields or the track.
    if (Valor_Propio(id, v, unidades_base, con_unidad, respuesta)) return respuesta;
    if (Extra_Campos() && Extra_Campos()->Busca_Campo(id) >= 0)
        return Extra_Campos()->Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
    TElementoGPS* track = Retorna_Padre();
    // Without a parent the index stays -1, which also keeps the null track from being used in the
    // next line.
    const int indice = track ? track->Indice_Punto(this) : -1;
    return indice >= 0 && track->Retorna_Val_Campo_Punto(id, indice, v, unidades_base, con_unidad);
}

bool TPuntVol::Valor_Propio(int id, TValCampo& v, bool unidades_base, bool con_unidad, bool& respuesta)
{
    respuesta = true;
    v.texto = "";
    v.valor = 0;
    v.unidad = 0;
    switch (id) {
    case 4:
        v.valor = Velocidad_Aire;
        break;
    case 5:
        v.valor = Conectado ? 1 : 0;
        v.texto = Conectado ? IdiomaWindows.Si->texto : IdiomaWindows.No->texto;
        // The words may carry the ampersand that marks a shortcut key, which has no place in a
        // list.
        v.texto.Sin_Ampersand();
        return true;
    case 6:
        v.valor = Retorna_Altitud();
        break;
    case 11:
        if (Temperatura() <= -1) {
            v.texto = "-";
            return true;
        }
        v.valor = Temperatura();
        break;
    case 12:
        v.valor = Altitud_Suelo;
        break;
    case 13:
        if (Satelites < 0) {
            v.texto = "-";
            return true;
        }
        v.valor = Satelites;
        break;
    case 14:
        v.valor = Distancia;
        break;
    case 24:
        Posicion.Texto(v.texto, false);
        // This points into the point itself, so it is valid only while the point lives.
        v.dato = &Posicion;
        return true;
    case 29:
        v.valor = Indice_29();
        v.texto.Formatea("%d", int(Indice_29()));
        return true;
    case 30:
        v.valor = Distancia_30();
        break;
    case 36:
        // Height above ground: an altitude of 1250 over ground at 400 gives 850.
        v.valor = Retorna_Altitud() - Altitud_Suelo;
        break;
    case 38:
        v.valor = Valido() ? 1 : 0;
        v.texto = Valido() ? "1" : "0";
        return true;
    case 43:
    case 44:
        // Very low values are cut for display, so -5000 is given as -1000.
        v.valor = std::max(double(id == 43 ? Altitud_GPS : Altitud_Baro), -1000.0);
        break;
    case 50:
    case 51:
    case 52:
        v.valor = id == 50 ? Aceleracion().x : id == 51 ? Aceleracion().y : Aceleracion().z;
        break;
    case 56:
        v.valor = Pulso();
        v.texto.Formatea("%d", int(Pulso()));
        return true;
    case 94:
        // Zero is a real reading and is shown; a value such as -1 means none and gives a dash.
        if (RPM() < -0.5f) {
            v.texto = "-";
            return true;
        }
        v.valor = RPM();
        break;
    case 97:
        if (Adjuntos) v.texto = Adjuntos->Texto_Nombres();
        return true;
    case 331:
    case 332: {
        const TFitxCont* f = Adjuntos ? Adjuntos->Busca_Fitx_Tipo(id == 331 ? Fitx_Icono_Dispositivo : Fitx_Bitmap)
                                      : nullptr;
        if (f) {
            v.icono = CacheBMP().Busca_Simbolo(f->fichero);
            v.texto = f->descripcion;
        }
        respuesta = v.icono != nullptr;
        return true;
    }
    case 717:
        if (Adjuntos) {
            v.texto = Adjuntos->Texto_Nombres();
            // The container itself is handed out, not a copy; Asigna_Val_Campo compares this
            // pointer when the value comes back.
            v.dato = Adjuntos;
        }
        return true;
    default:
        return false;
    }
    // Reached by the cases that only set a number; those that return early have already settled
    // their text.
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

bool TPuntVol::Copia_En(int tipo, TElementoGPS* destino)
{
    // Both the requested type and the target's real type are checked, since the static cast below
    // checks nothing.
    if (tipo != Tipo_Punto_Track || !destino || destino->Tipo() != Tipo_Punto_Track) return false;
    static_cast<TPuntVol*>(destino)->Copia(*this);
    return true;
}

void TPuntVol::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    if (!Adjuntos) return;
    const TFitxCont* m = Marcador();
    for (int i = Adjuntos->Primero(); i < Adjuntos->Num(); i++)
        if (Adjuntos->Existe(i) && &Adjuntos->Elem(i) != m) hijos.Inserta(&Adjuntos->Elem(i));
}

int TPuntVol::Num_Hijos()
{
    if (!Adjuntos) return 0;
    return Adjuntos->Num() - (Marcador() ? 1 : 0);
}

TDibIGyMask* TPuntVol::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    // The default index stands unless the marker offers a bitmap, an index or a file name. Its
    // answer goes into locals first, so an empty one does not overwrite the default.
    indice = Icono_Punto;
    if (TFitxCont* m = Marcador()) {
        int propio = -1;
        TStringNomFitx fichero;
        TDibIGyMask* icono = m->Retorna_Icono(propio, fichero);
        if (icono || propio >= 0 || !fichero.Es_Vacia()) {
            indice = propio;
            fichero_icono = fichero;
            return icono;
        }
    }
    return nullptr;
}

void TPuntVol::Retorna_Campos(TCampos& campos)
{
    for (int id : {24, 34, 35, 1, 2, 3, 4, 5, 6, 43, 44, 12, 36}) campos.Anyadir_Campo(id);
    if (Analisis_Vuelo)
        for (int id : {8, 9, 32, 33}) campos.Anyadir_Campo(id);
    for (int id : {10, 11, 13, 14, 15, 16, 38, 56, 94, 60, 97, 717}) campos.Anyadir_Campo(id);
}

bool TPuntVol::Campo_Editable(int id)
{
    switch (id) {
    case 1:
    case 2:
        // An edit may replace just the date or just the time, so the other half must already be
        // valid.
        return Hora.Es_Valido();
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 24:
    case 38:
    case 43:
    case 44:
    case 56:
    case 94:
    case 97:
    case 717:
        return true;
    default:
        return false;
    }
}

bool TPuntVol::Asigna_Val_Campo(int id, const TValCampo& v, DString&)
{
    const float real = Float_Acotado(v.valor);
    // Clamping comes before rounding so that the result fits an int: 3e9 becomes 2147483647.
    const int entero = int(std::lround(std::clamp(v.valor, -2147483648.0, 2147483647.0)));
    switch (id) {
    case 1:
        if (!v.texto.Es_Vacia()) {
            TTemps leida;
            // A full date and time replaces Hora whole. Otherwise a date alone is tried, ISO form
            // first, and the time of day is kept; if nothing reads, Hora does not change.
            if (leida.Lee_Texto(v.texto.c_str()))
                Hora = leida;
            else if (!Lee_Solo_Fecha(Hora, v.texto.c_str(), &TTemps::Lee_Fecha_ISO))
                // Day first; day and month change places when only that makes a month.
                Lee_Solo_Fecha(Hora, v.texto.c_str(), &TTemps::Lee_Fecha);
        } else if (v.valor > 1) {
            // Without text the number counts as seconds since 1970, and only its date is used:
            // 86400 gives 2 January 1970.
            TTemps fecha;
            fecha.Desde_Segundos_1970(v.valor);
            Hora.Dia = fecha.Dia;
            Hora.Mes = fecha.Mes;
            Hora.Anyo = fecha.Anyo;
        }
        break;
    case 2: {
        TTemps leida;
        if (leida.Lee_Hora(v.texto.c_str())) {
            Hora.Hora = leida.Hora;
            Hora.Minuto = leida.Minuto;
            Hora.Segundos = leida.Segundos;
        }
        break;
    }
    case 3:
        Velocidad = real;
        break;
    case 4:
        Velocidad_Aire = real;
        break;
    case 5:
        Conectado = v.valor != 0;
        break;
    case 8:
        Velocidad_Viento = real;
        break;
    case 10:
        Vario = real;
        break;
    case 11:
        Pon_Temperatura(real);
        break;
    case 16:
        Rumbo = real;
        break;
    case 6:
    case 43:
        // The general altitude, field 6, is stored as the GPS altitude, just like field 43.
        Altitud_GPS = real;
        break;
    case 44:
        Altitud_Baro = real;
        break;
    case 9:
        Direccion_Viento = entero;
        break;
    case 13:
        // Clamped before narrowing: 300 becomes 127, where a bare cast would wrap to 44.
        Satelites = int8_t(std::clamp(entero, -128, 127));
        break;
    case 56:
        Pon_Pulso(int16_t(std::clamp(entero, -32768, 32767)));
        break;
    case 38:
        // Changes only the position bit and keeps the other validity flags.
        Flags_Validez = uint8_t(v.valor != 0 ? Flags_Validez | Validez_Posicion : Flags_Validez & ~Validez_Posicion);
        break;
    case 50:
        Pon_Componente_Aceleracion(0, v.valor);
        break;
    case 51:
        Pon_Componente_Aceleracion(1, v.valor);
        break;
    case 52:
        Pon_Componente_Aceleracion(2, v.valor);
        break;
    case 94:
        Pon_RPM(real);
        break;
    case 97: {
        const TFitxCont* m = Marcador();
        // Field 97 edits the description only, so the marker's current file name is passed back
        // with it. It is held in its own string while Pon_Icono changes the marker.
        const DString fichero(m ? m->fichero.c_str() : "");
        Pon_Icono(fichero.c_str(), v.texto.c_str());
        break;
    }
    case 717:
        // The editor hands over the container it made for a point without one.
        if (v.dato && v.dato != Adjuntos) {
            // The point owns its container: the old one is freed and the new one adopted, so the
            // caller must not delete it. The test above keeps the point from freeing the very
            // container it is given back.
            delete Adjuntos;
            Adjuntos = static_cast<TContenedor*>(v.dato);
        }
        break;
    // These ids are accepted but change nothing; without the cases they would fall to the default
    // and be stored as extra fields.
    case 12:
    case 14:
    case 15:
    case 24:
    case 34:
        break;
    default:
        Crea_Extra_Campos().Asigna_Val_Campo_Texto(id, v.texto.c_str(), v.valor);
        break;
    }
    return true;
}

bool TPuntVol::Retorna_Valores_Campo(IDCcoord*, int, VectorP<TValCampo>&)
{
    return false;
}

int TPuntVol::Modos_Arrastre(int)
{
    return 3;
}

bool TPuntVol::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(151);
    comandas.Anyadir_Comanda(123);
    return true;
}
