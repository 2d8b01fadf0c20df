// Track sections: the common statistics, field values, extent, children and drawing
// of a section; transitions and segment sections; the operations of the list.
#include "tracks/Tramos_track.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"
#include "drawing/Rect4_ig.h"
#include "tracks/Vol_gps.h"

#include <cmath>

namespace {

// Lines of the flights section.
constexpr int Texto_Transicion = 184;
constexpr int Texto_Segmento = 302;
constexpr int Icono_Transicion = 17;
constexpr int Icono_Segmento = 20;
// Counted in bytes of the std::string, so accented UTF-8 letters use up more than one.
constexpr int Largo_Nombre_Segmento = 50;
constexpr uint32_t Negro = 0;

} // namespace

// --- TTramoTrack ---

TTramoTrack::TTramoTrack(TVolGPS* vol, int32_t tipo) : TElementoGPS(Tipo_Tramo_Track, vol), Tipo_Tramo(tipo), Vol(vol)
{
}

// Checks the two ends only: neither their order nor the points between them.
bool TTramoTrack::Rango_Valido() const
{
    return Vol && Vol->Puntos.Existe(Indice_Inicio) && Vol->Puntos.Existe(Indice_Final);
}

// Read from the flight at each call, not stored; a default-constructed time comes back when there
// is no flight or the index has no point.
TTempsUTC TTramoTrack::Retorna_Hora_Inicio() const
{
    return Vol && Vol->Puntos.Existe(Indice_Inicio) ? Vol->Punto(Indice_Inicio).Hora : TTempsUTC();
}

TTempsUTC TTramoTrack::Retorna_Hora_Final() const
{
    return Vol && Vol->Puntos.Existe(Indice_Final) ? Vol->Punto(Indice_Final).Hora : TTempsUTC();
}

// Both ends belong to the section: -1 for an hour before its first point, 1 for one after its
// last, 0 otherwise. Two sections that share an end point therefore both answer 0 for its hour.
int TTramoTrack::Compara_Hora(const TTempsUTC& hora) const
{
    if (hora < Retorna_Hora_Inicio()) return -1;
    if (Retorna_Hora_Final() < hora) return 1;
    return 0;
}

// Takes the statistics from the two end points and then scans the range for the vario extremes.
// The indices are stored even when they are not valid; in that case the other fields keep their
// earlier values. The accumulated climb and descent are not touched here.
void TTramoTrack::Calcula_Rango(int inicio, int final)
{
    Indice_Inicio = inicio;
    Indice_Final = final;
    if (!Rango_Valido()) return;
    const TPuntVol& a = Vol->Punto(inicio);
    const TPuntVol& b = Vol->Punto(final);
    Pos_Inicio = a.Posicion;
    Pos_Final = b.Posicion;
    Duracion = TTemps::Diferencia(b.Hora, a.Hora);
    Distancia_Recorrida = double(b.Distancia) - a.Distancia;
    Desnivel = b.Retorna_Altitud() - a.Retorna_Altitud();
    Distancia_Recta = Pos_Inicio.Distancia(Pos_Final, 1);
    const double t = Duracion.Segundos;
    Velocidad_Media = Vel_Vertical_Media = 0;
    // Ends with the same time, or in reverse order, would give an infinite or negative speed; both
    // speeds stay 0 for them.
    if (t > 0.1) {
        Velocidad_Media = Distancia_Recorrida / t;
        Vel_Vertical_Media = Desnivel / t;
    }
    // Straight distance over height change, without sign: 1000 m with a loss of 100 m and 1000 m
    // with a gain of 100 m both give 10. A nearly level section gives 0 instead of a huge ratio.
    Planeo = std::fabs(Desnivel) > 0.01 ? std::fabs(Distancia_Recta / Desnivel) : 0;
    // Start values outside the expected range, so that the first point replaces both. If the loop
    // does not run because final is below inicio, they are still there afterwards and the two
    // checks below turn them into 0.
    Vario_Max = -1000;
    Vario_Min = 1000;
    for (int i = inicio; i <= final; i++) {
        const double v = Vol->Retorna_Vario(i);
        Vario_Max = std::max(Vario_Max, v);
        Vario_Min = std::min(Vario_Min, v);
    }
    if (Vario_Max <= -999) Vario_Max = 0;
    if (Vario_Min >= 999) Vario_Min = 0;
}

// The settings of a segment hang on its first point, so changing Indice_Inicio changes which
// settings are found. Null is a normal result that callers must handle.
TDatosTramoTrack* TTramoTrack::Datos_Tramo_Inicial() const
{
    return Vol && Vol->Puntos.Existe(Indice_Inicio) ? Vol->Punto(Indice_Inicio).Datos_Tramo : nullptr;
}

void TTramoTrack::Pinta_Marca(IDCcoord&) {}

// Draws nothing unless both end positions convert to pixels, since they are the opposite corners
// of the frame.
void TTramoTrack::Pinta_Rectangulo(IDCcoord& dc)
{
    TPointIG a, b;
    if (!dc.Coord_a_Pixel(Pos_Inicio, a) || !dc.Coord_a_Pixel(Pos_Final, b)) return;
    dc.SetPen(TColorIG(Negro), 1, 0);
    dc.Marco_Rect(Rect_de_Puntos(a, b));
}

// Draws only on a coordinate device and with a non-zero modo. The colour 0xFFFFFFFF in the segment
// settings stands for none of its own, and the flight's colour is used instead.
void TTramoTrack::Pinta(IDC& dc, int modo, int64_t, int64_t, void*)
{
    auto* c = dynamic_cast<IDCcoord*>(&dc);
    if (!c || !Vol || !modo) return;
    const TDatosTramoTrack* d = Datos_Tramo_Inicial();
    const uint32_t color = d && d->Color != 0xFFFFFFFFu ? d->Color : Vol->Color;
    Vol->Pinta_Rango(0, *c, Indice_Inicio, Indice_Final, &color, false, 2, false);
}

// Clears the value, then either breaks out of the switch to have the number formatted in the
// common call at the end, or returns early when the text is already made. Subclasses answer their
// own ids first and pass the rest on to this method.
bool TTramoTrack::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    v.texto = "";
    v.valor = 0;
    v.unidad = 0;
    const TDatosTramoTrack* d = nullptr;
    switch (id) {
    case 107: v.valor = Distancia_Recta; break;
    case 108:
        Duracion.Texto_HMS(v.texto);
        return false;
    case 112: v.valor = Distancia_Recorrida; break;
    case 122:
    case 123: v.valor = Desnivel; break;
    case 124: v.valor = Ascenso_Acumulado; break;
    case 127: v.valor = Velocidad_Media; break;
    case 186: v.valor = Descenso_Acumulado; break;
    case 200: v.valor = Vel_Vertical_Media; break;
    case 212: v.valor = Pos_Inicio.Rumbo(Pos_Final); break;
    case 215: v.valor = Vario_Max; break;
    case 216: v.valor = Vario_Min; break;
    case 113:
    case 160:
    case 169:
    case 172:
    case 175:
    case 717:
        d = Datos_Tramo_Inicial();
        // Without settings of its own, a section starting at point 0 answers with the flight's
        // value; one starting later falls through and gives a formatted 0.
        if (!d) {
            // The track-wide settings stand for the first segment.
            if (Indice_Inicio == 0 && Vol) return Vol->Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
            break;
        }
        switch (id) {
        case 113:
            v.texto = d->Nombre;
            return true;
        case 160:
            v.valor = d->Ancho_Linea;
            // A width below 1 leaves the text empty while the number is still returned.
            if (d->Ancho_Linea >= 1) v.texto.Formatea("%d", int(d->Ancho_Linea));
            return true;
        // Passed as a signed number, so 0xFFFFFFFF is read as -1; Asigna_Val_Campo of the segment
        // turns -1 back into 0xFFFFFFFF.
        case 169: v.valor = double(int32_t(d->Color)); break;
        case 172:
            v.valor = d->Ancho_Linea_Metros;
            if (d->Ancho_Linea_Metros >= 1) v.texto.Formatea("%.2f", d->Ancho_Linea_Metros);
            return true;
        case 175: v.valor = d->Estilo_Linea; break;
        case 717:
            if (d->Adjuntos) {
                v.texto = d->Adjuntos->Texto_Nombres();
                // The container itself, not a copy: it still belongs to the segment settings, and
                // the caller must not delete it.
                v.dato = d->Adjuntos;
            }
            return true;
        }
        break;
    default: return false;
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

bool TTramoTrack::Calcula_Extension(TRectCoord& rect)
{
    return Vol && Vol->Retorna_Extension_Rango(rect, Indice_Inicio, Indice_Final);
}

// Lists first the points that carry attachments, in track order, then the elements attached to the
// segment as a whole. The pointers lead into the flight's own data. A negative start is raised to
// 0 and the walk ends at the first missing point.
void TTramoTrack::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    if (!Vol) return;
    for (int i = std::max(Indice_Inicio, 0); i <= Indice_Final && Vol->Puntos.Existe(i); i++)
        if (Vol->Punto(i).Adjuntos) hijos.Inserta(&Vol->Punto(i));
    if (const TDatosTramoTrack* d = Datos_Tramo_Inicial(); d && d->Adjuntos)
        for (int i = d->Adjuntos->Primero(); i < d->Adjuntos->Num(); i++)
            if (d->Adjuntos->Existe(i)) hijos.Inserta(&d->Adjuntos->Elem(i));
}

// Builds the whole list just to count it, so each call walks all the points of the section.
int TTramoTrack::Num_Hijos()
{
    VectorP<TElementoGPS> hijos(20, 20, false);
    Retorna_Hijos(hijos);
    return hijos.Num();
}

// --- TTransicion ---

TTransicion::TTransicion(TVolGPS* vol, int inicio, int final) : TTramoTrack(vol, Tramo_Recto)
{
    // Must come first: the next line divides the speeds that it computes. A later call to
    // Calcula_Rango would not refresh Planeo_Velocidades.
    Calcula_Rango(inicio, final);
    // Uses the distance flown, where Planeo uses the straight one. With 1500 m flown in 100 s,
    // 1000 m in a straight line and 100 m lost, this is 15 / 1 = 15 and Planeo is 10.
    Planeo_Velocidades = std::fabs(Vel_Vertical_Media) > 0.01 ? std::fabs(Velocidad_Media / Vel_Vertical_Media) : 0;
}

void TTransicion::Pinta_Marca(IDCcoord& dc)
{
    Pinta_Rectangulo(dc);
}

void TTransicion::Retorna_Nombre(DString& texto)
{
    texto = IdiomaVuelos.Texto(Texto_Transicion);
}

bool TTransicion::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    switch (id) {
    case 208:
    case 209:
        v.texto = "";
        v.unidad = 0;
        v.valor = id == 208 ? Planeo_Velocidades : Planeo;
        Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        return true;
    case 210:
        Retorna_Nombre(v.texto);
        return true;
    case 211:
        v.icono = CacheBMP().Busca_o_Carga(TStringNomFitx(TCacheBMP::Carpeta_Simbolos() + "/internal/transition.bmp"));
        Retorna_Nombre(v.texto);
        return true;
    default: return TTramoTrack::Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
    }
}

TDibIGyMask* TTransicion::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = Icono_Transicion;
    fichero_icono = "";
    return nullptr;
}

void TTransicion::Retorna_Campos(TCampos& campos)
{
    for (int id : {210, 200, 209, 108, 112, 127, 123, 212, 215, 216}) campos.Anyadir_Campo(id);
}

bool TTransicion::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(151);
    comandas.Anyadir_Comanda(123);
    return true;
}

// --- TTramoTrackVirn ---

TTramoTrackVirn::TTramoTrackVirn(TVolGPS* vol) : TTramoTrack(vol, Tramo_Recto) {}

// Adds the accumulated climb and descent, which Calcula_Rango leaves alone; with an invalid range
// they keep their old values. The number serves for the displayed name.
void TTramoTrackVirn::Asigna_Rango(int inicio, int final, int numero)
{
    Numero_Tramo = numero;
    Calcula_Rango(inicio, final);
    if (!Rango_Valido()) return;
    Ascenso_Acumulado = Vol->Desnivel_Acumulado(inicio, final, true);
    Descenso_Acumulado = Vol->Desnivel_Acumulado(inicio, final, false);
}

void TTramoTrackVirn::Retorna_Nombre(DString& texto)
{
    texto = IdiomaVuelos.Texto(Texto_Segmento);
    texto << " " << Numero_Tramo;
    const TDatosTramoTrack* d = Datos_Tramo_Inicial();
    if (!d) return;
    // Cut to length first and then at the first line break of either kind; when find meets none,
    // substr keeps the whole text. For segment 3 with the name "Ridge\r\nnotes" the result ends in
    // " 3  Ridge", and a name that begins with a line break adds nothing.
    std::string nombre = d->Nombre.Std().substr(0, Largo_Nombre_Segmento);
    nombre = nombre.substr(0, nombre.find('\r'));
    nombre = nombre.substr(0, nombre.find('\n'));
    if (!nombre.empty()) texto << "  " << nombre.c_str();
}

TDibIGyMask* TTramoTrackVirn::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = Icono_Segmento;
    fichero_icono = "";
    return nullptr;
}

void TTramoTrackVirn::Retorna_Campos(TCampos& campos)
{
    for (int id : {108, 112, 127, 124, 186, 123, 212, 215, 216, 200, 169, 175, 160, 172, 113, 717})
        campos.Anyadir_Campo(id);
}

// The same six ids that Asigna_Val_Campo accepts and that the base class reads from the segment
// settings; a new editable field has to be added in all three places.
bool TTramoTrackVirn::Campo_Editable(int id)
{
    return id == 113 || id == 160 || id == 169 || id == 172 || id == 175 || id == 717;
}

// Mirrors the reading side: without settings of its own, a segment starting at point 0 writes to
// the flight, and a later one returns false with the error text untouched. Only a change to the
// segment's own settings reaches Marca_Modificado here.
bool TTramoTrackVirn::Asigna_Val_Campo(int id, const TValCampo& v, DString& error)
{
    TDatosTramoTrack* d = Datos_Tramo_Inicial();
    if (!d) return Indice_Inicio == 0 && Vol ? Vol->Asigna_Val_Campo(id, v, error) : false;
    switch (id) {
    case 113: d->Nombre = v.texto; break;
    case 160: d->Ancho_Linea = int16_t(v.Entero()); break;
    case 175: d->Estilo_Linea = int16_t(v.Entero()); break;
    case 169: d->Color = uint32_t(int32_t(std::lround(v.valor))); break;
    case 172: d->Ancho_Linea_Metros = float(v.valor); break;
    case 717:
        // The editor hands over the container it edited.
        if (v.dato != d->Adjuntos) {
            // The settings own their container, so the old one is released when another takes its
            // place. The comparison above matters: a container edited in place comes back as the
            // same pointer, and deleting it would leave the settings pointing at freed memory.
            delete d->Adjuntos;
            d->Adjuntos = static_cast<TContenedor*>(v.dato);
        }
        break;
    default: return false;
    }
    Marca_Modificado();
    return true;
}

int TTramoTrackVirn::Modos_Arrastre(int)
{
    return 1;
}

int TTramoTrackVirn::Comandas_Extra()
{
    return 3;
}

bool TTramoTrackVirn::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {151, 788, 123, 769, 795, 796}) comandas.Anyadir_Comanda(id);
    return true;
}

// Makes a separate flight from the points of the segment, or null for an invalid range. The caller
// receives the new object.
TElementoGPS* TTramoTrackVirn::Crea_Elemento_Derivado(const char*)
{
    if (!Rango_Valido()) return nullptr;
    auto* copia = new TVolGPS(nullptr);
    Vol->Copia_Tramo(*copia, Indice_Inicio, Indice_Final);
    // The path has to be copied before the rename below, which changes only the name part of it.
    // The new name is the flight's base name, a space and the segment's displayed name.
    copia->fichero = Vol->fichero;
    copia->Absorbe_Datos_Tramo_Inicial();
    DString nombre;
    Retorna_Nombre(nombre);
    DString base = Vol->fichero.Nombre_Sin_Ext();
    base << " " << nombre;
    copia->fichero.Cambia_Nombre_Sin_Ext(base.c_str());
    return copia;
}

// --- TListaTtramosVol ---

namespace {

// Calls f for each thermal in list order, skipping empty slots and other kinds of section. The
// totals and the waypoints below all go through it.
template <class F> void Por_Termica(const TListaTtramosVol& lista, F f)
{
    for (int i = lista.Primero(); i < lista.Num(); i++)
        if (lista.Existe(i) && lista.Elem(i).Tipo_Tramo == Tramo_Termica) f(lista.Elem(i));
}

} // namespace

int TListaTtramosVol::Num_Termicas() const
{
    int n = 0;
    Por_Termica(*this, [&](TTramoTrack&) { n++; });
    return n;
}

double TListaTtramosVol::Tiempo_Termicas() const
{
    double t = 0;
    Por_Termica(*this, [&](TTramoTrack& s) { t += s.Duracion.Segundos; });
    return t;
}

// Weighs each thermal's share by its duration: a fraction of 0.25 in a thermal of 120 s adds 30 s.
double TListaTtramosVol::Tiempo_Giro_Negativo() const
{
    double t = 0;
    Por_Termica(*this, [&](TTramoTrack& s) { t += s.Fraccion_Giro_Negativo * s.Duracion.Segundos; });
    return t;
}

double TListaTtramosVol::Tiempo_Giro_Positivo() const
{
    double t = 0;
    Por_Termica(*this, [&](TTramoTrack& s) { t += s.Fraccion_Giro_Positivo * s.Duracion.Segundos; });
    return t;
}

// Mean weighted by duration: 60 s at 30 m and 180 s at 50 m give (1800 + 9000) / 240 = 45 m. Under
// one second of thermals in total the result is 0, which also avoids dividing by zero.
double TListaTtramosVol::Radio_Medio_Termicas() const
{
    const double t = Tiempo_Termicas();
    if (t < 1) return 0;
    double suma = 0;
    Por_Termica(*this, [&](TTramoTrack& s) {
        TValCampo v;
        // The base section has no radius member, so it is asked for as field 204 through the
        // virtual call, in base units so that the user's choice of units does not alter the sum.
        s.Retorna_Val_Campo_Global(204, v, true, false);
        suma += v.valor * s.Duracion.Segundos;
    });
    return suma / t;
}

// Both ends count as inside, so a point shared by two sections belongs to the one earlier in the
// list; -1 when no section holds it.
int TListaTtramosVol::Busca_Tramo_Punto(int indice) const
{
    for (int i = Primero(); i < Num(); i++)
        if (Existe(i) && Elem(i).Indice_Inicio <= indice && indice <= Elem(i).Indice_Final) return i;
    return -1;
}

bool TListaTtramosVol::Busca_Tramo_Hora(const TTempsUTC& hora, int& posicion, int& segundo) const
{
    bool puesta = false;
    for (int i = Primero(); i < Num(); i++) {
        if (!Existe(i)) continue;
        const int c = Elem(i).Compara_Hora(hora);
        // A section containing the hour ends the search at once, so the earlier of two touching
        // sections wins. Only this case returns true.
        if (c == 0) {
            posicion = i;
            segundo = -1;
            return true;
        }
        if (c < 0 || !puesta) {
            posicion = i;
            puesta = true;
        }
    }
    return false;
}

// Moves the hour to the start of the section `paso` slots away from the one containing it. An hour
// outside every section, or a neighbouring slot that is missing or empty, leaves it unchanged.
// From the middle of section 4, a step of -1 gives the start of section 3, not that of 4.
void TListaTtramosVol::Inicio_Tramo_Vecino(TTempsUTC& hora, int paso) const
{
    int posicion = -1, segundo = -1;
    if (!Busca_Tramo_Hora(hora, posicion, segundo)) return;
    if (Existe(posicion + paso)) hora = Elem(posicion + paso).Retorna_Hora_Inicio();
}

void TListaTtramosVol::Inicio_Tramo_Anterior(TTempsUTC& hora) const
{
    Inicio_Tramo_Vecino(hora, -1);
}

void TListaTtramosVol::Inicio_Tramo_Siguiente(TTempsUTC& hora) const
{
    Inicio_Tramo_Vecino(hora, 1);
}

void TListaTtramosVol::Crea_Balizas_Termicas(TBalizasBase& balizas) const
{
    // Shared by all the thermals, so the numbers only go up and names already taken are skipped:
    // if "th2" exists, three thermals become th1, th3 and th4.
    int n = 1;
    Por_Termica(*this, [&](TTramoTrack& s) {
        DString nombre;
        for (;; n++) {
            nombre.Formatea("th%d", n);
            if (balizas.Busca_Baliza_Nombre(nombre.c_str()) < 0) break;
        }
        n++;
        auto* b = new TBaliza(&balizas);
        b->nombre = nombre;
        // The waypoint marks where the thermal begins, not the centre of its circles.
        b->coord = s.Pos_Inicio;
        balizas.Anyadir_Baliza(b, -1, true);
    });
}
