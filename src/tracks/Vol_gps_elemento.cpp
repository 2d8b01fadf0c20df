// The element operations of a track: writing into and reading from an open file,
// its points as sub-elements and children, copies, export formats, fields,
// signature, selection, dragging, drops and point editing on the map.

#include "tracks/Vol_gps.h"

#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Contenedor.h"
#include "data/Gpx_documento.h"
#include "data/Ruta.h"
#include "data/Thread_block_elem.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_coord.h"
#include "drawing/Tdibigymask.h"
#include "tracks/Analisis_vuelo.h"

#include <algorithm>
#include <strings.h>

namespace {

// Reach of a dropped waypoint without a radius of its own, metres.
constexpr double Alcance_Baliza_Defecto = 400;

// Case does not matter, and a null format matches no name, so callers test for null separately
// where it has a meaning of its own.
bool Es_Formato(const char* formato, const char* nombre)
{
    return formato && strcasecmp(formato, nombre) == 0;
}

} // namespace

bool TVolGPS::GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor, int)
{
    // The own stream (no format, the clipboard's) is the TRK text; "GPX" is a GPX
    // document of this one track, the clipboard's GPX_TRKS record.
    if (Es_Formato(formato, "GPX")) return Escribe_Documento_GPX(f, [&](TEscritorXML& xml) { Escribe_Trk_GPX(xml); });
    // Null and "WPT" both go on to the TRK text. Another format is refused before anything is
    // written, with error left as it was.
    if (formato && !Es_Formato(formato, "WPT")) return false;
    return Escribe_TRK(f, error, monitor);
}

bool TVolGPS::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor)
{
    if (formato && !Es_Formato(formato, "TRK")) return false;
    // The stream reader recalculates after a successful read, so the caller need not.
    return Lee_TRK_Stream(f, error, monitor);
}

int TVolGPS::Indice_Punto(TElementoGPS* sub)
{
    // Compares addresses, not contents: a copy of a point gives -1. The cost grows with the number
    // of points.
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i) && &Puntos.Elem(i) == sub) return i;
    return -1;
}

bool TVolGPS::Copia_En(int tipo, TElementoGPS* destino)
{
    // The type test on destino is what makes the static_cast below valid. The range 0 to -1 stands
    // for the whole track.
    if (tipo != Tipo_Track || !destino || destino->Tipo() != Tipo_Track) return false;
    Copia_Tramo(*static_cast<TVolGPS*>(destino), 0, -1);
    return true;
}

void TVolGPS::Retorna_Subelementos(VectorP<TElementoGPS>& elementos)
{
    // Hands out pointers to the track's own points, not copies, so they must not be used after
    // those points are deleted.
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i)) elementos.Inserta(&Puntos.Elem(i));
}

bool TVolGPS::Admite_Guardar()
{
    return !fichero.Es_Extension("DGN") && !fichero.Es_Extension("DXF") && !fichero.Es_Extension("SHP");
}

bool TVolGPS::Es_Formato_Exportacion(const TStringNomFitx& nombre)
{
    for (const char* e : {"DGN", "DXF", "SHP", "DWG", "CSV"})
        if (nombre.Es_Extension(e)) return true;
    return false;
}

void TVolGPS::Retorna_Campos_Resumen(TCampos& campos)
{
    campos.Anyadir_Campo(133);
}

bool TVolGPS::Admite_Visible()
{
    return true;
}

void TVolGPS::Deselecciona()
{
    // Clears the selection bit alone; the other validity flags of the point survive.
    for (int i = 0; i < Puntos.Num(); i++) Puntos.Elem(i).Flags_Validez &= uint8_t(~Validez_Seleccion);
}

int TVolGPS::Modos_Arrastre(int modo)
{
    return modo == 2 ? 2 : 0;
}

int TVolGPS::Comandas_Extra()
{
    return 15;
}

TPuntoCoord* TVolGPS::Retorna_Coord(int sub)
{
    // Points into the track itself. Writing through it skips the projection, extent and modified
    // flag that Mueve_a takes care of.
    return Puntos.Existe(sub) ? &Puntos.Elem(sub).Posicion : nullptr;
}

// --- Children, fields and signature ---

void TVolGPS::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // The route, when there is one, comes first, followed by the points with attachments in track
    // order. Num_Hijos counts under the same conditions, so a change to one must be made in both.
    if (Ruta) hijos.Inserta(Ruta.get());
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i) && Puntos.Elem(i).Adjuntos) hijos.Inserta(&Puntos.Elem(i));
}

int TVolGPS::Num_Hijos()
{
    int n = Ruta ? 1 : 0;
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Existe(i) && Puntos.Elem(i).Adjuntos) n++;
    return n;
}

void TVolGPS::Retorna_Campos(TCampos& campos)
{
    const bool sin_tramo_inicial = Puntos.Num() == 0 || !Puntos.Elem(0).Datos_Tramo;
    // Adds a group with its first subfields and returns a reference, so that conditional subfields
    // can follow in their place. Each group is completed before the next one is added, and no
    // earlier reference is used after that; keep that order when adding fields.
    auto grupo = [&](int id, std::initializer_list<int> subcampos) -> TDatosCampo& {
        TDatosCampo& g = campos.Anyadir_Campo(id);
        for (int s : subcampos) g.Anyadir_Subcampo(s);
        return g;
    };
    TDatosCampo& general = grupo(188, {100});
    if (Es_Vuelo_Libro()) general.Anyadir_Subcampo(184);
    for (int id : {101, 106, 102}) general.Anyadir_Subcampo(id);
    if (Analisis_Vuelo) general.Anyadir_Subcampo(173);
    for (int id : {113, 185}) general.Anyadir_Subcampo(id);
    grupo(189, {109, 110, 111, 108, 103, 161, 162, 163});
    grupo(190, {116, 117, 171});
    TDatosCampo& dibujo = grupo(191, {160, 172});
    // These two fields are offered for the track as a whole only while its first point carries no
    // segment data.
    if (sin_tramo_inicial)
        for (int id : {169, 175}) dibujo.Anyadir_Subcampo(id);
    for (int id : {149, 170}) dibujo.Anyadir_Subcampo(id);
    TDatosCampo& velocidades = grupo(192, {114});
    if (Analisis_Vuelo) velocidades.Anyadir_Subcampo(157);
    for (int id : {115, 139}) velocidades.Anyadir_Subcampo(id);
    grupo(193, {112, 153, 107, 164, 143, 148});
    TDatosCampo& alturas = grupo(195, {118, 119, 121, 137, 138, 125, 122, 123, 124, 186, 104, 105});
    if (!Analisis_Vuelo)
        for (int id : {158, 159}) alturas.Anyadir_Subcampo(id);
    TDatosCampo& sensores = grupo(194, {127, 126, 165});
    if (Campos_Punto.Busca_Campo(94) >= 0)
        for (int id : {180, 181}) sensores.Anyadir_Subcampo(id);
    grupo(196, {128, 129, 141, 142});
    grupo(154, {155, 156, 166, 167, 168});
    campos.Anyadir_Campo(140);
    TDatosCampo& energia = grupo(197, {178, 179, 174, 176, 177});
    if (Campos_Punto.Busca_Campo(56) >= 0)
        for (int id : {182, 183}) energia.Anyadir_Subcampo(id);
}

bool TVolGPS::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    // Field 175 gets its choices here, from the line styles; the base class answers for the
    // others.
    if (id != 175) return TElementoGPS::Retorna_Valores_Campo(vista, id, valores);
    Vector<DString> estilos;
    Lista_Estilos_Linea(estilos);
    // The stored value is the position in the list of styles, so the order of that list matters.
    for (int i = 0; i < estilos.Num(); i++) valores.Inserta(new TValCampo(i, estilos.Elem(i).c_str(), nullptr));
    return true;
}

bool TVolGPS::Anula_Seguridad(int modo)
{
    // A record of the program's own is signed again on the next save.
    if (modo == 1 && Firma_Propia_IGC) return true;
    // Reached for a signature that is not the program's own, or for a mode other than 1. Both
    // paths return true.
    Anula_Firma_IGC();
    return true;
}

// --- Belonging and dropping ---

bool TVolGPS::Contiene(TElementoGPS* e)
{
    if (e == this) return true;
    if (!e) return false;
    // Held for the whole scan, as the loop follows pointers into points and their attachments.
    TThreadBlockElem hold(this, false);
    auto en = [e](const TContenedor* c) {
        if (!c) return false;
        // Starts at Primero, since a container's first index need not be zero.
        for (int i = c->Primero(); i < c->Num(); i++)
            if (c->Existe(i) && &c->Elem(i) == e) return true;
        return false;
    };
    for (int i = 0; i < Puntos.Num(); i++) {
        const TPuntVol& p = Puntos.Elem(i);
        // A point matches by its own address, through its attachments, or through those of the
        // segment it starts.
        if (&p == e || en(p.Adjuntos) || (p.Datos_Tramo && en(p.Datos_Tramo->Adjuntos))) return true;
    }
    return false;
}

bool TVolGPS::Admite_Soltar(TElementoGPS* arrastrado, bool copia)
{
    if (!copia || !arrastrado) return false;
    switch (arrastrado->Tipo()) {
    case Tipo_Track:
    case Tipo_Foto:
    case Tipo_Baliza:
    case Tipo_Balizas:
        return true;
    case Tipo_Tramo_Track:
        return !Analisis_Vuelo;
    default:
        return false;
    }
}

bool TVolGPS::Marca_Con_Baliza(TBaliza& b)
{
    // A radius of 1 or less counts as not set: radius 0 reaches 400 m, while radius 50 reaches 50
    // m.
    const double alcance = b.radio > 1 ? b.radio : Alcance_Baliza_Defecto;
    double distancia;
    const int i = Busca_Punto_Cercano(b.coord, 0, distancia);
    // The negated comparison also refuses a NaN distance. A point exactly at the limit is out of
    // reach.
    if (i < 0 || !(distancia < alcance)) return false;
    const DString fichero(b.Carga_Icono() ? b.icono->nombre.c_str() : b.simbolo.c_str());
    Puntos.Elem(i).Pon_Icono(fichero.c_str(), b.nombre.c_str());
    Marca_Modificado();
    return true;
}

bool TVolGPS::Anyade_Elemento(TElementoGPS* e, int, DString&)
{
    if (!e) return false;
    switch (e->Tipo()) {
    case Tipo_Punto_Track: {
        auto* p = static_cast<TPuntVol*>(e);
        // A live point is placed by its time, so it is refused when it has none or when the
        // track's times cannot order it.
        if (Sin_Hora || Hora_Unica || p->Hora.Es_Nulo()) return false;
        return Anyadir_Punto_Vivo(p, 0) >= 0;
    }
    case Tipo_Baliza:
        if (!Marca_Con_Baliza(*static_cast<TBaliza*>(e))) return false;
        // Its name and icon now live on the track point, so the waypoint is freed. On false it is
        // left alone and stays with the caller.
        delete e;
        return true;
    case Tipo_Balizas: {
        auto* cjto = static_cast<TBalizasBase*>(e);
        bool alguna = false;
        // Runs backwards because Borra removes the current waypoint, which would shift the ones
        // still to be visited in a forward loop.
        for (int i = cjto->Num_Balizas() - 1; i >= cjto->Primera_Baliza(); i--) {
            if (!cjto->Existe_Baliza(i) || !Marca_Con_Baliza(cjto->Retorna_Baliza(i))) continue;
            cjto->Borra(i);
            alguna = true;
        }
        if (alguna) delete e;
        return alguna;
    }
    default:
        // Joining a dropped track waits for the track joiner of the conversions.
        return false;
    }
}

// --- Editing points on the map ---

void TVolGPS::Mueve_a(const TPuntoCoord& posicion, int i)
{
    if (!Puntos.Existe(i)) return;
    TPuntVol& p = Puntos.Elem(i);
    p.Posicion = posicion;
    // Projected coordinates are kept beside the position, so they are refreshed for this point
    // when a projection is in use.
    if (!Proyeccion.No_Definida()) p.Proyecta(Proyeccion);
    Recalcula_Extension();
    Marca_Modificado();
}

void TVolGPS::Pinta_Arrastre(IDC& dc_base, const TPointIG& punto, int i)
{
    // Pixels can be worked out only on a context with map coordinates; on another kind nothing is
    // drawn.
    auto* dc = dynamic_cast<IDCcoord*>(&dc_base);
    if (!dc || !Puntos.Existe(i)) return;
    dc->SetPen(TColorIG(0), 1, 0);
    // Draws from both neighbours to the cursor, showing the line as it would be after the drop. An
    // end point has one neighbour and gets one line.
    for (int j : {i - 1, i + 1}) {
        TPointIG s;
        if (Puntos.Existe(j) && dc->Coord_a_Pixel(Puntos.Elem(j).Posicion, s)) dc->Linea(s, punto);
    }
    TPointIG s;
    // A lone point has no neighbours, so the line runs from its present position instead.
    if (Puntos.Num() == 1 && dc->Coord_a_Pixel(Puntos.Elem(0).Posicion, s)) dc->Linea(s, punto);
}

bool TVolGPS::Inserta_Punto(const TPuntoCoord& posicion, int anterior, int, TElementoGPS*, DString&, int)
{
    const int n = Puntos.Num();
    if (n == 0) anterior = -1;
    auto* p = new TPuntVol(this);
    p->Posicion = posicion;
    // The new point goes right after anterior: with 10 points, anterior = 3 gives index 4, and -1
    // puts it in front. The clamp keeps a bad index inside the track.
    Anyadir_Punto(p, std::clamp(anterior + 1, 0, n), true);
    // Tells whether the new point has one before it, not whether the insertion worked: with
    // anterior = -1 the point is inserted and the result is false.
    return anterior + 1 > 0 && anterior != n;
}

// --- The line of points ---

const char* TVolGPS::Nombre_Tramo_Punto(int i)
{
    if (!Puntos.Existe(i)) return nullptr;
    const TDatosTramoTrack* t = Puntos.Elem(i).Datos_Tramo;
    // An empty text means the point starts no segment, while null means there is no such point.
    return t ? t->Nombre.c_str() : "";
}

bool TVolGPS::Descompone_Indice(int indice, int& elemento, int& sub)
{
    // A track is a single element, so the element is 0 and the index passes through unchanged as
    // the point.
    elemento = 0;
    sub = indice;
    return true;
}

bool TVolGPS::Retorna_Val_Campo_Punto(int id, int, int sub, TValCampo& v, bool unidades_base, bool con_unidad)
{
    return Retorna_Val_Campo_Punto(id, sub, v, unidades_base, con_unidad);
}

double TVolGPS::Distancia_Entre_Balizas(int a, int b)
{
    if (!Existe_Baliza(a) || !Existe_Baliza(b)) return -1;
    // Measured along the track between the points the waypoints are tied to, not in a straight
    // line. It is negative when b comes before a: 3000 m for a and 1000 m for b give -2000.
    return Distancia_Punto(Retorna_Baliza(b).indice_track) - Distancia_Punto(Retorna_Baliza(a).indice_track);
}
