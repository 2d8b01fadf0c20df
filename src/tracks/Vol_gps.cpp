/*
 * Keeps a track's points in order and maintains what depends on them: the extent, the projected
 * positions, the accumulated distances and the file signature. Points enter through Anyadir_Punto,
 * directly or by way of the live and copying methods, or through Anyadir_Punto_Bloqueado, which
 * inserts under the element's lock. Changes set Recalcular, and until it is cleared the time
 * search does not trust the order of the points. Searches by time, position, segment or part read
 * the same list, and Punto_Mas_Cercano first brings the points into the caller's projection.
 */
#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "base/Segmentos.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/Thread_block_elem.h"
#include "drawing/Colores_idc.h"
#include "tracks/Tramos_track.h"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

// A live point counts as a repeat only when it is under both limits, in time and in distance.
constexpr double Duplicado_Segundos = 0.001;
constexpr double Duplicado_Metros = 2.0;
// A stored distance below this is taken as not yet computed when Anyadir_Punto_Vivo looks for a
// point to continue from.
constexpr double Distancia_Minima_Acumulada = 0.5;
// Shorter steps are left out of the stopped time, which also keeps a zero time step out of the
// speed division.
constexpr double Paso_Parado_Minimo = 0.1;

} // namespace

// Delegates to the colourless constructor and then takes the next colour of the basic sequence;
// the other constructor leaves that sequence where it was.
TVolGPS::TVolGPS(TElementoGPS* padre) : TVolGPS(padre, TSinColor{})
{
    Asigna_Color_Siguiente();
}

TVolGPS::TVolGPS(TElementoGPS* padre, TSinColor)
    : TTrackRutaBase(Tipo_Track, padre), tramos_(std::make_unique<TListaTtramosVol>())
{
    Masa = Config_Base().Masa_Objeto.Valor();
    if (Config_Base().Simple_File_Mode) Pon_Flag(Flag_Guardar_Sin_Preguntar, true);
    Pon_Flag(Flag_Nuevo, false);
}

TVolGPS::~TVolGPS()
{
    Ruta.reset();
    // Runs while the points still exist, so the receiver can read them; the route is already gone
    // by then.
    if (Aviso_Destruccion) Aviso_Destruccion(*this);
    Puntos.Vacia();
}

void TVolGPS::Pon_Datos_Defecto(bool solo_vacios)
{
    TConfigBase& c = Config_Base();
    const std::pair<DString*, DString> textos[] = {
        {&Despegue, c.Defecto_Nombre_Despegue.Valor()},   {&Piloto, c.Defecto_Nombre_Piloto.Valor()},
        {&Tipo_Ala, c.Defecto_Glider_Type.Valor()},       {&Id_Ala, c.Default_glider_id.Valor()},
        {&Clase_Competicion, c.Default_competition_class.Valor()}, {&Id_Competicion, c.Default_competition_id.Valor()}};
    // With solo_vacios, texts already filled in are kept; without it every one of them is
    // overwritten, even by an empty default.
    for (const auto& [texto, defecto] : textos)
        if (!solo_vacios || texto->Es_Vacia()) *texto = defecto;
    if (!solo_vacios) Texto_J = "";
}

void TVolGPS::Asigna_Color_Siguiente()
{
    Color = Color_Basico_Siguiente_No_Blanco().color;
}

bool TVolGPS::Es_Vuelo_Libro() const
{
    // Two forms are recognised, ignoring case. "FBK:book.dat|12" passes because only digits follow
    // the last bar; "book.FBK|12" passes because the marker comes right after the last dot.
    const char* n = fichero.c_str();
    // "FBK:" + the logbook's path + "|" + the id, whatever the logbook's extension.
    if (strncasecmp(n, "FBK:", 4) == 0) {
        const char* barra = std::strrchr(n, '|');
        // The barra[1] test rejects an empty id, for which both lengths would be 0 and match.
        if (barra && barra[1] && std::strspn(barra + 1, "0123456789") == std::strlen(barra + 1)) return true;
    }
    const char* punto = std::strrchr(n, '.');
    if (!punto) return false;
    for (const char* p : {"FBK:", "FBK|", "MDB|", "MDB:"})
        if (strncasecmp(punto + 1, p, 4) == 0) return true;
    return false;
}

// --- Points ---

int TVolGPS::Anyadir_Punto(TPuntVol* punto, int indice, bool actualiza)
{
    punto->Pon_Padre(this);
    // Read before the flag is set below: the first point of a track without an extent must go
    // through the full recalculation, not widen an old rectangle.
    const bool tenia_extension = Tiene_Extension;
    const int i = Puntos.Anyadir(punto, indice);
    // Keeps the new point in the projection the others already have, since Proyecta_Puntos skips
    // the whole track when its projection has not changed.
    if (!Proyeccion.No_Definida()) punto->Proyecta(Proyeccion);
    Tiene_Extension = 1;
    if (actualiza) {
        // A point added at the end widens the extent: a live track grows a point at
        // a time, and recomputing over all its points would cost each append more.
        if (tenia_extension && i == Puntos.Num() - 1 && Extension.Es_Valido()) {
            if (punto->Valido()) Extension.Anyadir_Punto(punto->Posicion, 0, true);
        } else {
            Recalcula_Extension();
        }
        Marca_Modificado();
    }
    return i;
}

bool TVolGPS::Anyadir_Punto_Bloqueado(TPuntVol* punto, bool, bool recalcula)
{
    punto->Pon_Padre(this);
    {
        // The lock covers the insertion alone and is released at the end of this block, before the
        // projection and the recalculation.
        TThreadBlockElem hold(this, true);
        Puntos.Anyadir(punto, -1);
    }
    if (!Proyeccion.No_Definida()) punto->Proyecta(Proyeccion);
    Marca_Modificado();
    Anula_Firma_IGC();
    if (recalcula) {
        Recalcular = 1;
        Recalculate();
    }
    return true;
}

int TVolGPS::Anyadir_Punto_Vivo(TPuntVol* punto, double maximo_hueco)
{
    const int n = Puntos.Num();
    int indice = -1;
    // A point that is not later than the last one arrived late and needs a place inside the list;
    // otherwise indice stays -1 and the point is appended.
    if (n > 0 && !punto->Hora.Es_Nulo() && !(punto->Hora > Puntos.Elem(n - 1).Hora)) {
        // Finds the first point at or after the new time, and the new one goes in before it. With
        // points at seconds 3, 4 and 5, a point at 3.4 takes the index of the one at 4.
        const int k = Busca_Punto_Hora(punto->Hora, true);
        if (k >= 0) {
            const TPuntVol& p = Puntos.Elem(k);
            const double dt = TTemps::Diferencia(p.Hora, punto->Hora).Segundos;
            const double d = p.Posicion.Distancia(punto->Posicion, 1);
            // The track has not taken the point yet when -1 is returned, so it still belongs to
            // the caller.
            if (dt < Duplicado_Segundos && d >= 0 && d < Duplicado_Metros) return -1;
            indice = k;
        }
    }
    indice = Anyadir_Punto(punto, indice, true);
    // Distances from the nearest earlier point that has one.
    int desde = indice;
    while (desde > 0 && !(Puntos.Elem(desde).Distancia >= Distancia_Minima_Acumulada)) desde--;
    if (desde == 0) Puntos.Elem(0).Distancia = 0;
    // Runs to the end of the list, because a point inserted in the middle shifts the accumulated
    // distance of those after it.
    for (int i = desde + 1; i < Puntos.Num(); i++) {
        const double d = Puntos.Elem(i - 1).Posicion.Distancia(Puntos.Elem(i).Posicion, 1);
        Puntos.Elem(i).Distancia = Float_Acotado(Puntos.Elem(i - 1).Distancia + (d > 0 ? d : 0));
    }
    Distancia_Total = Puntos.Elem(Puntos.Num() - 1).Distancia;
    if (maximo_hueco > 0) {
        // An insertion changes two gaps, the one before the new point and the one after it. With a
        // limit of 30 s, a point placed midway in a 40 s gap leaves two gaps of 20 s, and both
        // points become connected.
        for (int i : {indice, indice + 1}) {
            if (i < 1 || i >= Puntos.Num()) continue;
            const double hueco = TTemps::Diferencia(Puntos.Elem(i).Hora, Puntos.Elem(i - 1).Hora).Segundos;
            Puntos.Elem(i).Conectado = hueco < maximo_hueco;
        }
    }
    // Only appended points add stopped time; a late one leaves tiempo_parado_ as it was.
    if (indice == Puntos.Num() - 1 && indice > 0) {
        const TPuntVol& previo = Puntos.Elem(indice - 1);
        const double paso = TTemps::Diferencia(punto->Hora, previo.Hora).Segundos;
        if (paso > Paso_Parado_Minimo) {
            const double d = previo.Posicion.Distancia(punto->Posicion, 1);
            if (d / paso < Config_Base().Stopped_Points_Speed.Valor()) tiempo_parado_ += paso;
        }
        // A time up to the start of 1990 is not accepted as proof that the track has real times.
        if (punto->Hora > TTempsUTC(1990, 1, 1, 0, 0, 0)) Sin_Hora = 0;
    }
    return indice;
}

void TVolGPS::Recalcula_Extension()
{
    // Without the flag the stored rectangle is left untouched, not emptied.
    if (!Tiene_Extension) return;
    Extension.Vacia();
    for (int i = 0; i < Puntos.Num(); i++)
        if (Puntos.Elem(i).Valido()) Extension.Anyadir_Punto(Puntos.Elem(i).Posicion, 0, true);
}

// --- Small operations of segments and points ---

void TVolGPS::Copia_Tramo(TVolGPS& d, int primero, int ultimo) const
{
    Completa_Origen();
    d.fichero = fichero;
    d.Nombre_Corto = Nombre_Corto;
    d.Piloto = Piloto;
    d.Texto_J = Texto_J;
    d.Piloto_Alternativo = Piloto_Alternativo;
    d.Icono = Icono;
    d.Icono_3D = Icono_3D;
    d.Texto_Auxiliar = Texto_Auxiliar;
    d.Color = Color;
    d.Zona_Horaria = Zona_Horaria;
    d.Hay_Zona_Horaria = Hay_Zona_Horaria;
    d.Despegue = Despegue;
    d.Aterrizaje = Aterrizaje;
    d.Copiloto = Copiloto;
    d.Comentario = Comentario;
    d.Serie_Logger = Serie_Logger;
    d.Fabricante_Logger = Fabricante_Logger;
    d.Texto_A = Texto_A;
    d.Sensor_Presion = Sensor_Presion;
    d.Tipo_Ala = Tipo_Ala;
    d.Id_Ala = Id_Ala;
    d.Id_Competicion = Id_Competicion;
    d.Clase_Competicion = Clase_Competicion;
    d.Masa = Masa;
    d.Coef_Resistencia = Coef_Resistencia;
    d.Nombre_Polar = Nombre_Polar;
    d.Email = Email;
    d.Id_Usuario = Id_Usuario;
    d.Campos_Punto.Copia(Campos_Punto);
    d.Registro_I = Registro_I;
    d.Registro_A = Registro_A;
    d.Ancho_Linea = Ancho_Linea;
    d.Ancho_Linea_Metros = Ancho_Linea_Metros;
    d.Estilo_Linea = Estilo_Linea;
    d.Mostrar_Puntos = Mostrar_Puntos;
    d.Real_Reservado_1 = Real_Reservado_1;
    d.Real_Reservado_2 = Real_Reservado_2;
    d.Sin_Hora = Sin_Hora;
    d.Hora_Unica = Hora_Unica;
    d.Datos_Originales = Datos_Originales;
    d.Distancias_Del_Fichero = Distancias_Del_Fichero;
    d.Numero_Vuelo_Aparato = Numero_Vuelo_Aparato;
    d.Vario_Maximo_Fijo = Vario_Maximo_Fijo;
    d.Vario_Minimo_Fijo = Vario_Minimo_Fijo;
    d.Altitud_Maxima_Fija = Altitud_Maxima_Fija;
    d.Altitud_Minima_Fija = Altitud_Minima_Fija;
    d.Distancia_Fija = Distancia_Fija;
    d.Energia_Fija = Energia_Fija;
    // The destination holds the copied stretch alone; a first index past the end
    // copies the last point.
    d.Puntos.Vacia();
    d.Anula_Firma_IGC();
    const int n = Puntos.Num();
    // With 100 points, the range 120 to -1 becomes 99 to 99. In an empty track it becomes 0 to -1,
    // and neither the reservation nor the loop does anything.
    if (primero >= n) primero = n - 1;
    if (primero < 0) primero = 0;
    if (ultimo < 0 || ultimo >= n) ultimo = n - 1;
    if (ultimo >= primero) d.Puntos.Reserva(d.Puntos.Num() + ultimo - primero + 1, false);
    // Each point is a new copy with d as its parent. Passing false skips the extent and the
    // modified mark at every point; the mark is set once after the loop.
    for (int i = primero; i <= ultimo; i++) d.Anyadir_Punto(new TPuntVol(&d, Puntos.Elem(i)), -1, false);
    // Anyadir_Punto only ever sets this flag, so an empty copy has to clear what d held before.
    d.Tiene_Extension = d.Puntos.Num() > 0;
    d.Recalcular = 1;
    d.Marca_Modificado();
}

// Walks back to the nearest point with segment data, or to 0 when there is none. With data at
// points 0, 40 and 90, index 60 gives 40; a negative index or an empty track gives 0.
int TVolGPS::Busca_Inicio_Tramo(int i) const
{
    if (i >= Puntos.Num()) i = Puntos.Num() - 1;
    while (i > 0 && !Puntos.Elem(i).Datos_Tramo) i--;
    return i > 0 ? i : 0;
}

// Looks for the next point with segment data after i and returns the one before it: with data at
// 0, 40 and 90, index 60 gives 89. In the last segment it returns n, one past the last valid
// index, so callers must bound it.
int TVolGPS::Busca_Fin_Tramo(int i) const
{
    const int n = Puntos.Num();
    for (int k = i < 0 ? 1 : i + 1; k < n; k++)
        if (Puntos.Elem(k).Datos_Tramo) return k - 1;
    return n;
}

int TVolGPS::Busca_Punto_Cercano(const TPuntoCoord& posicion, int desde, double& distancia) const
{
    int mejor = -1;
    distancia = -1;
    for (int i = desde < 0 ? 0 : desde; i < Puntos.Num(); i++) {
        const TPuntVol& p = Puntos.Elem(i);
        if (!p.Valido()) continue;
        const double d = p.Posicion.Distancia(posicion, 1);
        // A negative distance is not a usable measurement and is skipped. Of several points
        // equally near, the first one wins.
        if (d >= 0 && (mejor < 0 || d < distancia)) {
            mejor = i;
            distancia = d;
        }
    }
    return mejor;
}

void TVolGPS::Anula_Firma_IGC()
{
    Texto_Archivo_IGC = "";
    Texto_G = "";
    Firmado_IGC = 0;
    Firma_Propia_IGC = 0;
    Registros_B_Uniformes = 0;
}

TDifTemps TVolGPS::Retorna_Zona_Horaria()
{
    // One offset serves the whole track, the one that applies at its start time.
    return Zona_Horaria_En(Retorna_Hora_Inicio());
}

// --- Element operations ---

void TVolGPS::Vacia()
{
    {
        TThreadBlockElem hold(this, true);
        // The sections hold index ranges into the points, so they go first.
        tramos_->Vacia();
        Puntos.Vacia();
        Nombre_Corto = "";
        Comentario = "";
    }
    TTrackRutaBase::Vacia();
}

void TVolGPS::Marca_Modificado()
{
    TTrackRutaBase::Marca_Modificado();
    // Also sends Busca_Punto_Hora to its linear scan until the track is recalculated.
    Recalcular = 1;
}

TTempsUTC TVolGPS::Hora_Punto(int indice)
{
    const int n = Puntos.Num();
    if (n == 0) return TTempsUTC();
    // An index out of range gives the time of the first or last point; only an empty track gives a
    // default time.
    return Puntos.Elem(std::clamp(indice, 0, n - 1)).Hora;
}

// Returns the first point at or after the time. With points at 10, 20 and 30, time 21 gives index
// 2; times 5 and 35 give -1, or 0 and 2 with sin_limites.
int TVolGPS::Busca_Punto_Hora(const TTempsUTC& hora, bool sin_limites)
{
    const int n = Puntos.Num();
    if (n == 0) return -1;
    if (!sin_limites && (hora < Puntos.Elem(0).Hora || hora > Puntos.Elem(n - 1).Hora)) return -1;
    // Halving needs times known to increase and no change pending; in any other state the points
    // are scanned in order.
    if (Horas_Crecientes && !Recalcular) {
        int a = 0, b = n;
        while (a < b) {
            const int m = a + (b - a) / 2;
            if (Puntos.Elem(m).Hora < hora)
                a = m + 1;
            else
                b = m;
        }
        return a < n ? a : n - 1;
    }
    for (int i = 0; i < n; i++)
        if (Puntos.Elem(i).Hora >= hora) return i;
    return n - 1;
}

double TVolGPS::Distancia_Punto(int indice)
{
    return Puntos.Existe(indice) ? Puntos.Elem(indice).Distancia : -1.0;
}

// --- Projection and screen positions ---

void TVolGPS::Proyecta_Puntos(const TProyeccion* p)
{
    // Proyeccion records the projection every Posicion_Proy was made with, so an equal one needs
    // no work.
    if (!p || p->No_Definida() || Proyeccion.Igual(*p)) return;
    for (int i = 0; i < Puntos.Num(); i++) {
        TPuntVol& q = Puntos.Elem(i);
        // A point that cannot be projected gets the default position, so no coordinate of the
        // former projection stays behind.
        if (!q.Proyecta(*p)) q.Posicion_Proy = TXYPunto();
    }
    Proyeccion.Copia(p);
}

void TVolGPS::Olvida_Pantalla()
{
    for (int i = 0; i < Puntos.Num(); i++) {
        Puntos.Elem(i).Pantalla[0] = Pantalla_Fuera;
        Puntos.Elem(i).Pantalla[1] = Pantalla_Fuera;
    }
}

// Widens the caller's rectangle without emptying it first. A negative or too large last index
// means the last point.
bool TVolGPS::Retorna_Extension_Rango(TRectCoord& rect, int primero, int ultimo)
{
    if (!Tiene_Extension) return false;
    if (primero < 0) primero = 0;
    if (ultimo < 0 || ultimo >= Puntos.Num()) ultimo = Puntos.Num() - 1;
    bool alguno = false;
    for (int i = primero; i <= ultimo; i++)
        if (Puntos.Elem(i).Valido()) {
            rect.Anyadir_Punto(Puntos.Elem(i).Posicion, 0, true);
            alguno = true;
        }
    // When no point of the range is valid, all of them are used.
    if (!alguno)
        for (int i = primero; i <= ultimo; i++) rect.Anyadir_Punto(Puntos.Elem(i).Posicion, 0, true);
    return true;
}

bool TVolGPS::Calcula_Extension(TRectCoord& rect)
{
    if (Puntos.Num() > 0) return Retorna_Extension_Rango(rect, 0, -1);
    // A track without points answers with its stored extent, if that is valid.
    if (!Extension.Es_Valido()) return false;
    rect.Incluye_Rect(Extension);
    return true;
}

int TVolGPS::Estado_Seguridad()
{
    if (!Tiene_Firma_IGC()) return 0;
    return Firma_Propia_IGC ? 1 : 2;
}

// --- Nearest point of a part ---

bool TVolGPS::Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& d)
{
    if (!Existe_Baliza(marca) || !d.proyeccion) return false;
    vector2D q;
    if (!d.proyeccion->Coord_a_XY(posicion, q, -1)) return false;
    // Must come before the searches below, which compare Posicion_Proy with q and so need both in
    // the same projection.
    Proyecta_Puntos(d.proyeccion);
    const int n = Puntos.Num();
    const int inicio = std::max(0, Retorna_Baliza(marca).indice_track);
    // A part runs up to and including the point of the next marker; the last part runs to the end
    // of the track.
    int fin = Existe_Baliza(marca + 1) ? Retorna_Baliza(marca + 1).indice_track : n - 1;
    if (fin >= n) fin = n - 1;
    double mejor = d.radio2;
    bool hallado = false;
    d.vertice = d.vertice_real = d.tramo = -1;
    if (d.opciones & Busca_Vertices) {
        for (int i = inicio; i <= fin; i++) {
            const vector2D v = vector2D(Puntos.Elem(i).Posicion_Proy) - q;
            const double d2 = v.x * v.x + v.y * v.y;
            if (d2 < mejor) {
                hallado = true;
                d.vertice_real = i - inicio;
                // Indices are relative to the start of the part. Its first point is reported as -1
                // here, and only vertice_real tells it apart with a 0.
                d.vertice = i == inicio ? -1 : i - inicio;
                mejor = d2;
            }
        }
    }
    // Segments have to beat the best vertex, not just the search radius. With radio2 at 100 and a
    // vertex at squared distance 25, r is 5, and a segment at distance 4 replaces the vertex.
    double r = std::sqrt(mejor);
    bool en_tramo = false;
    vector2D pie_mejor;
    if ((d.opciones & Busca_Segmentos) || ((d.opciones & Busca_Segmentos_Sin_Vertice) && !hallado)) {
        for (int i = inicio + 1; i <= fin; i++) {
            const vector2D a = Puntos.Elem(i - 1).Posicion_Proy;
            const vector2D b = Puntos.Elem(i).Posicion_Proy;
            // Cheap rejection by the segment's box widened by r; it gets stricter as r shrinks
            // with each better hit.
            if (q.x < std::min(a.x, b.x) - r || q.x > std::max(a.x, b.x) + r || q.y < std::min(a.y, b.y) - r ||
                q.y > std::max(a.y, b.y) + r)
                continue;
            vector2D pie;
            const double dist = Distancia_Punto_Segmento(q, a, b, &pie);
            if (dist < r && dist > -0.0001) {
                hallado = en_tramo = true;
                r = dist;
                d.tramo = i - 1 - inicio;
                d.vertice = d.vertice_real = -1;
                pie_mejor = pie;
            }
        }
    }
    if (!hallado) return false;
    // The distance along a segment is measured to d.punto, so asking for the distance also fills
    // in the point.
    const bool con_punto = d.opciones & (Busca_Punto_Hallado | Busca_Distancia_Recorrida);
    const bool con_distancia = d.opciones & Busca_Distancia_Recorrida;
    const double base = Distancia_Punto(inicio);
    if (en_tramo) {
        const TPuntVol& a = Puntos.Elem(inicio + d.tramo);
        if (con_punto) d.proyeccion->XY_a_Coord(pie_mejor, d.punto, -1);
        // Counted from the start of the part: with base 1200, a at 1500 and the foot 40 m beyond
        // a, the result is 340.
        if (con_distancia) d.distancia_recorrida = a.Distancia - base + a.Posicion.Distancia(d.punto, 1);
    } else {
        const TPuntVol& p = Puntos.Elem(inicio + d.vertice_real);
        if (con_punto) d.punto = p.Posicion;
        if (con_distancia) d.distancia_recorrida = p.Distancia - base;
    }
    return true;
}
