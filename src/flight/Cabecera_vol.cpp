/*
 * Keeps one flight of the logbook as a summary plus a short reduced track, so that it can be
 * listed, drawn and picked without loading the whole flight. The values come either from a loaded
 * track or from the current row of the flights table, and go back to that table through the same
 * column descriptors. A row's reduced track may stay as text until something needs its points: the
 * drawing, picking and extent methods parse it first, while saving hands the text back as it was.
 * While a full track is open, field queries go to it first and the stored summary answers what it
 * does not.
 */
#include "flight/Cabecera_vol.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Segmentos.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Gpx_documento.h"
#include "drawing/Idc_coord.h"
#include "drawing/Objetos_idc.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Olc.h"
#include "tracks/Punt_vol.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int Puntos_Reducido = 20;
// The general section's text of a flight's value refused.
constexpr int Linea_Valor_Vuelo = 620;
// A highest speed (m/s) no flight reaches, and how many times its mean speed (when
// that is above the minimum, m/s) a flight's highest speed stays below.
constexpr double Velocidad_Imposible = 1000.0;
constexpr double Velocidad_Media_Minima = 0.5;
constexpr double Razon_Maxima_Media = 30.0;

// A copy of the point's position, time and altitudes: what a B record keeps.
TPuntVol* Punto_Reducido(const TPuntVol& p, TElementoGPS* padre)
{
    // The caller takes over the new point. Other members of the source point stay at their
    // defaults, so the copy does not carry everything the track recorded.
    auto* q = new TPuntVol(padre);
    q->Posicion = p.Posicion;
    q->Hora = p.Hora;
    q->Altitud_GPS = p.Altitud_GPS;
    q->Altitud_Baro = p.Altitud_Baro;
    q->Flags_Validez = p.Flags_Validez;
    return q;
}

// Asks for the value in base units and without a unit. A field the track does not have gives 0 and
// leaves `texto` untouched, so a caller's earlier text survives. The text is copied before the
// finite check because text fields need no usable number, and that check also lets the caller
// convert the result to int without meeting a NaN.
double Numero_Campo(TVolGPS& track, int id, DString* texto = nullptr)
{
    TValCampo v;
    if (!track.Retorna_Val_Campo_Global(id, v, true, false)) return 0;
    if (texto) *texto = v.texto;
    return std::isfinite(v.valor) ? v.valor : 0;
}

} // namespace

TCabeceraVol::TCabeceraVol(TElementoGPS* padre) : TElementoGPS(Tipo_Vuelo_Libro, padre), Reducido(10, 10, true) {}

TCabeceraVol::~TCabeceraVol() = default;

// Overwrites the summary with what the track gives. A negative `id` keeps the present Id, and a
// null `movil` keeps the present Id_Movil. `dia_movil`, when given, takes precedence over the
// track's own start time; with neither that nor a point, Hora_Despegue stays as it was.
void TCabeceraVol::Rellena_De_Track(TVolGPS& track, int id, const char* movil, const TTemps* dia_movil)
{
    if (id >= 0) Id = id;
    if (dia_movil) {
        // The assignment below goes through the TTemps base and replaces only that part, so the
        // whole object is reset first; otherwise what TTempsLocal adds would remain from the
        // previous time.
        Hora_Despegue = TTempsLocal();
        static_cast<TTemps&>(Hora_Despegue) = *dia_movil;
    } else if (track.Num() > 0) {
        Hora_Despegue = track.Retorna_Hora_Inicio_Local();
    }
    Duracion = track.Retorna_Duracion().Segundos;
    Sitio = track.Despegue;
    Comentario = track.Comentario;
    if (track.Num() > 0) Posicion_Despegue = track.Punto(0).Posicion;
    // Each row pairs a field id with exactly one destination, real or integer, and the other
    // pointer is null. The loop below relies on this to choose the branch. Integer destinations
    // are cut towards zero, so 123.9 is kept as 123 and -5.7 as -5.
    struct {
        int id;
        double* real;
        int* entero;
    } const campos[] = {{107, &Distancia_Lineal, nullptr}, {112, &Distancia_Total, nullptr},
                        {124, nullptr, &Ascension_Acumulada}, {104, &Vario_Maximo, nullptr},
                        {105, &Vario_Minimo, nullptr},       {126, &Velocidad_Maxima, nullptr},
                        {127, &Velocidad_Media, nullptr},    {119, nullptr, &Altura_Maxima},
                        {121, nullptr, &Altura_Minima},      {122, nullptr, &Desnivel_Despegue_Aterrizaje},
                        {123, nullptr, &Desnivel_Max_Min},   {125, nullptr, &Ganancia_Maxima}};
    for (const auto& c : campos) {
        const double v = Numero_Campo(track, c.id);
        if (c.real) *c.real = v;
        else *c.entero = int(v);
    }
    Numero_Campo(track, 106, &Pasajero);
    Numero_Campo(track, 184, &Nombre_Corto);
    Tiempo_Parado = track.Retorna_Tiempo_Parado();
    // Num_Reducido, not the length of the list, says how many reduced points count, so zero here
    // is enough to discard old ones when the track has fewer than two points. Clearing the pending
    // flag stops text from an earlier row from being parsed over the new values.
    Num_Reducido = 0;
    pendiente_ = false;
    if (track.Num() >= 2) {
        // The flight's one claim, the same as the optimisation frame's and the track's.
        TClaimVuelo claim;
        if (Claim_Track(track, claim, &Puntua_Claim_Vuelo)) {
            Distancia_Optimizada = claim.distancia;
            Puntos_Olc = claim.puntos;
        }
        // The reduced track takes the recorded values of the points the reduction
        // keeps, so the flight itself is left as it is.
        Fuente_Reduccion fuente;
        // The reducer works on the track and reports in `quedan` the indexes of the points that
        // remain. Num_Reducido is taken from that list and not from the number asked for, so it
        // matches the copies inserted.
        fuente.Track = &track;
        fuente.Protege_Puntos = false;
        std::vector<int32_t> quedan;
        TReductorPuntosTrack(fuente).Reduce(Puntos_Reducido, &quedan);
        Reducido.Vacia();
        for (int32_t i : quedan) Reducido.Inserta(Punto_Reducido(track.Punto(i), this), -1);
        Num_Reducido = int(quedan.size());
    }
    Piloto = track.Piloto;
    Tipo_Ala = track.Tipo_Ala;
    Id_Ala = track.Id_Ala;
    if (movil) Id_Movil = movil;
}

bool TCabeceraVol::Valores_Imposibles() const
{
    // The second test compares the highest speed with the mean: with a mean of 10 m/s, a maximum
    // of 301 is impossible and 300 is not. A mean of 0.5 or less would make the ratio meaningless,
    // for example in a flight that hardly moved, so then only the absolute limit applies.
    return Velocidad_Maxima > Velocidad_Imposible ||
           (Velocidad_Media > Velocidad_Media_Minima && Velocidad_Maxima > Velocidad_Media * Razon_Maxima_Media);
}

void TCabeceraVol::Pon_Nombre_Track(TVolGPS& track, const char* ruta) const
{
    // The name joins the logbook path and the flight id, so path logs/a.db with Id 12 gives
    // "FBK:logs/a.db|12".
    DString nombre("FBK:");
    nombre << ruta << "|" << Id;
    track.fichero = nombre.c_str();
}

bool TCabeceraVol::Solapa(double t0, double t1) const
{
    // Both ends are inclusive: a flight from second 1000 to 1600 overlaps a span that starts at
    // 1600, but not one that starts at 1601. The arguments must be seconds since 1970, like the
    // take-off time here.
    const double inicio = Hora_Despegue.A_Segundos_1970(), fin = inicio + Duracion;
    return !(fin < t0 || t1 < inicio);
}

void TCabeceraVol::Limita_Valores(TAvisosLectura& avisos)
{
    // The values by their stored names: seconds, metres, metres per second, points.
    // Speeds faster than a flight can be are recalculated from the track later
    // (Valores_Imposibles): here only those that are no number.
    const struct {
        double* valor;
        double minimo, maximo;
        const char* nombre;
    } valores[] = {
        {&Duracion, 0, 1e9, "Duracion"},
        {&Tiempo_Acumulado, 0, 1e12, "HorasAcumuladas"},
        {&Vario_Maximo, -1000, 1000, "max_vario"},
        {&Vario_Minimo, -1000, 1000, "min_vario"},
        {&Distancia_Lineal, 0, 1e8, "distancia_lineal"},
        {&Distancia_Total, 0, 1e8, "distancia_total"},
        {&Velocidad_Maxima, 0, 1e9, "velocidad_maxima"},
        {&Velocidad_Media, 0, 1e9, "velocidad_media"},
        {&Distancia_Optimizada, 0, 1e8, "distancia_optimizada"},
        {&Puntos_Olc, 0, 1e8, "puntos_olc"},
        {&Tiempo_Parado, 0, 1e9, "TiempoParado"},
    };
    // A value out of range becomes 0 and adds one notice with the flight's Id and the column name,
    // so Id has to be filled before this is called. The table holds pointers to the members, which
    // is how the reset reaches the flight itself.
    for (const auto& v : valores) {
        if (Valor_En_Rango(*v.valor, v.minimo, v.maximo)) continue;
        *v.valor = 0;
        avisos.Anyade_Texto(Formatea_Seguro(IdiomaGPS.Texto(Linea_Valor_Vuelo), {(long long)Id, v.nombre}));
    }
}

// Reads the row under the table's cursor and does not search for one, so the cursor must already
// be on the wanted flight. Hora_Despegue has to be read before the reduced track, whose lines take
// their day from it.
void TCabeceraVol::Lee_Registro(TBasedatosLogbook& base)
{
    // The table has a single cursor shared by its users, so the lock is held for the whole row;
    // otherwise the columns could come from two different flights.
    TCriticalSectionULXEntra guarda(&base.Bloqueo());
    TCampoLogbook* c = base.Tabla()->Campos;
    Id = c[Col_IdVuelo].Lee_Int();
    Longitud_Datos = c[Col_lenf].Lee_Int();
    Hora_Despegue = c[Col_HoraDespegue].Lee_Fecha();
    Duracion = c[Col_Duracion].Lee_Double();
    Sitio = c[Col_NombreSitio].Lee_Texto();
    Comentario = c[Col_Comentario].Lee_Texto();
    Desnivel_Despegue_Aterrizaje = c[Col_desnivel_desp_att].Lee_Int();
    Desnivel_Max_Min = c[Col_desnivel_max_min].Lee_Int();
    Ascension_Acumulada = c[Col_ascension_acumulada].Lee_Int();
    Ganancia_Maxima = c[Col_ganancia_maxima].Lee_Int();
    Altura_Maxima = c[Col_altura_maxima].Lee_Int();
    Altura_Minima = c[Col_altura_minima].Lee_Int();
    Vario_Maximo = c[Col_max_vario].Lee_Double();
    Vario_Minimo = c[Col_min_vario].Lee_Double();
    Distancia_Lineal = c[Col_distancia_lineal].Lee_Double();
    Distancia_Total = c[Col_distancia_total].Lee_Double();
    Velocidad_Maxima = c[Col_velocidad_maxima].Lee_Double();
    Velocidad_Media = c[Col_velocidad_media].Lee_Double();
    Pasajero = c[Col_pasajero].Lee_Texto();
    Url_Servidor = c[Col_UrlServer].Lee_Texto();
    Tiene_Fichero_Servidor = !Url_Servidor.Es_Vacia();
    Piloto = c[Col_PilotName].Lee_Texto();
    Tipo_Ala = c[Col_GliderType].Lee_Texto();
    Id_Ala = c[Col_GliderId].Lee_Texto();
    DString reducido;
    // Files from version 5 on use the second reduced-track column. The first one is still tried
    // when that is empty, so rows that hold only the older column keep their track.
    if (base.Version() > 4) reducido = c[Col_IGCReducido2].Lee_Texto();
    if (reducido.Es_Vacia()) reducido = c[Col_IGCReducido].Lee_Texto();
    // With its own optimised distance the row's reduced track waits until it is needed.
    pendiente_ = false;
    // Existe tells whether the column is in the selection, not whether the row has a value in it.
    // Without the column the track is parsed at once, because Lee_Reducido then supplies
    // Distancia_Optimizada as the sum of the legs.
    if (c[Col_distancia_optimizada].Existe()) {
        Reducido.Vacia();
        Num_Reducido = 0;
        reducido_pendiente_ = reducido;
        pendiente_ = true;
    } else {
        Lee_Reducido(reducido.c_str());
    }
    // These columns may be missing from the selection. The test leaves the member with its present
    // value instead of replacing it with an empty reading.
    if (c[Col_IntroDate].Existe()) Fecha_Entrada = c[Col_IntroDate].Lee_Fecha();
    if (c[Col_distancia_optimizada].Existe()) Distancia_Optimizada = c[Col_distancia_optimizada].Lee_Double();
    if (c[Col_puntos_olc].Existe()) Puntos_Olc = c[Col_puntos_olc].Lee_Double();
    if (c[Col_NecesitaRevision].Existe()) Necesita_Revision = c[Col_NecesitaRevision].Lee_Bool();
    if (c[Col_MobileID].Existe()) Id_Movil = c[Col_MobileID].Lee_Texto();
    if (c[Col_TiempoParado].Existe()) Tiempo_Parado = c[Col_TiempoParado].Lee_Double();
    if (c[Col_ShortName].Existe()) Nombre_Corto = c[Col_ShortName].Lee_Texto();
    if (c[Col_Category].Existe()) Categoria = c[Col_Category].Lee_Int();
    // The length is taken from the local text, so it works whether the track was parsed or left
    // pending. An empty text has length 0 and marks the flight as having no track, which is what
    // lets Campo_Editable allow changes. The mark is only set here, never cleared.
    if (reducido.Longitud() < 34) Sin_Track = true;
}

// Updates the flight's row or appends one if its Id is not in the table. The lock covers the
// search, the column writes and the posting, since they all depend on the shared cursor and edit
// buffer. On failure the error text is extended and false is returned.
bool TCabeceraVol::Graba_Registro(TBasedatosLogbook& base, DString& error)
{
    TCriticalSectionULXEntra guarda(&base.Bloqueo());
    // Written as a negated comparison so that a NaN, which fails every comparison, also becomes 0
    // along with the negative values.
    if (!(Distancia_Optimizada >= 0)) Distancia_Optimizada = 0;
    TTablaVuelos& t = *base.Tabla();
    TCampoLogbook* c = t.Campos;
    // Busca_Vuelo leaves the cursor on the row it finds, which Edita then opens. This must come
    // before the writes below, because a descriptor writes into the row being edited or appended.
    if (base.Busca_Vuelo(Id)) t.Edita();
    else t.Anyade();
    c[Col_IdVuelo].Escribe_Int(Id);
    c[Col_lenf].Escribe_Int(Longitud_Datos);
    c[Col_HoraDespegue].Escribe_Fecha(Hora_Despegue);
    c[Col_Duracion].Escribe_Double(Duracion);
    c[Col_NombreSitio].Escribe_Texto(Sitio.c_str());
    c[Col_Comentario].Escribe_Texto(Comentario.c_str());
    c[Col_desnivel_desp_att].Escribe_Int(Desnivel_Despegue_Aterrizaje);
    c[Col_desnivel_max_min].Escribe_Int(Desnivel_Max_Min);
    c[Col_ascension_acumulada].Escribe_Int(Ascension_Acumulada);
    c[Col_ganancia_maxima].Escribe_Int(Ganancia_Maxima);
    c[Col_altura_maxima].Escribe_Int(Altura_Maxima);
    c[Col_altura_minima].Escribe_Int(Altura_Minima);
    c[Col_max_vario].Escribe_Double(Vario_Maximo);
    c[Col_min_vario].Escribe_Double(Vario_Minimo);
    c[Col_distancia_lineal].Escribe_Double(Distancia_Lineal);
    c[Col_distancia_total].Escribe_Double(Distancia_Total);
    c[Col_velocidad_maxima].Escribe_Double(Velocidad_Maxima);
    c[Col_velocidad_media].Escribe_Double(Velocidad_Media);
    c[Col_pasajero].Escribe_Texto(Pasajero.c_str());
    DString reducido;
    Texto_Reducido(reducido);
    // Only the column that belongs to the file's version is written, with the same limit between 4
    // and 5 that Lee_Registro uses.
    c[base.Version() < 5 ? Col_IGCReducido : Col_IGCReducido2].Escribe_Texto(reducido.c_str());
    c[Col_PilotName].Escribe_Texto(Piloto.c_str());
    c[Col_GliderType].Escribe_Texto(Tipo_Ala.c_str());
    c[Col_GliderId].Escribe_Texto(Id_Ala.c_str());
    c[Col_IntroDate].Escribe_Fecha(Fecha_Entrada);
    c[Col_distancia_optimizada].Escribe_Double(Distancia_Optimizada);
    c[Col_puntos_olc].Escribe_Double(Puntos_Olc);
    c[Col_NecesitaRevision].Escribe_Bool(Necesita_Revision);
    c[Col_MobileID].Escribe_Texto(Id_Movil.c_str());
    c[Col_TiempoParado].Escribe_Double(Tiempo_Parado);
    c[Col_ShortName].Escribe_Texto(Nombre_Corto.c_str());
    c[Col_Category].Escribe_Int(Categoria);
    std::string e;
    if (t.Graba(e)) return true;
    Error_Logbook(error, e.c_str(), "Save");
    return false;
}

// Parses the pending text on first use; later calls return at once. It is const so that const
// methods can call it, although it fills the reduced track.
void TCabeceraVol::Asegura_Reducido() const
{
    if (!pendiente_) return;
    pendiente_ = false;
    auto& yo = const_cast<TCabeceraVol&>(*this);
    // Lee_Reducido replaces Distancia_Optimizada with the sum of the reduced legs, so the row's
    // own value is saved before the call and put back after it.
    const double optimizada = Distancia_Optimizada;
    yo.Lee_Reducido(reducido_pendiente_.c_str());
    yo.Distancia_Optimizada = optimizada;
    reducido_pendiente_ = "";
}

// While the text is pending it is returned exactly as it was read, so saving a flight whose track
// nobody needed neither parses nor rewrites it. Otherwise the text is built again from the points.
void TCabeceraVol::Texto_Reducido(DString& texto) const
{
    if (pendiente_) {
        texto = reducido_pendiente_;
        return;
    }
    texto = "";
    TCamposPuntVol campos;
    for (int i = 0; i < Num_Reducido && i < Reducido.Num(); i++) {
        TTemps fecha;
        DString linea, error;
        Reducido.Elem(i).Guarda_IGC(linea, campos, fecha, error);
        texto << linea;
    }
}

// Replaces the reduced track with the points of the B records in `texto`, which must not be null.
// It also overwrites Distancia_Optimizada, so a caller that has a better value must keep it aside.
void TCabeceraVol::Lee_Reducido(const char* texto)
{
    pendiente_ = false;
    Reducido.Vacia();
    Num_Reducido = 0;
    TCamposPuntVol campos;
    const char* p = texto;
    while (*p) {
        // Either character ends a line, so a "\r\n" pair gives an extra line of length 0, which
        // the test below skips. The last line may lack an ending, in which case the rest of the
        // text is used.
        const char* fin = std::strpbrk(p, "\r\n");
        const size_t n = fin ? size_t(fin - p) : std::strlen(p);
        if (n > 0) {
            const std::string linea(p, n);
            // The day is set again from the take-off for every line, so nothing carries over from
            // the line before.
            TTemps fecha(Hora_Despegue.Anyo, Hora_Despegue.Mes, Hora_Despegue.Dia, 0, 0, 0);
            auto punto = std::make_unique<TPuntVol>(this);
            if (punto->Lee_Registro_B(linea.c_str(), fecha, campos)) {
                // The point is released to the list only once its line has been accepted; for a
                // refused line the unique_ptr destroys it and the count does not change.
                Reducido.Inserta(punto.release(), -1);
                Num_Reducido++;
            }
        }
        if (!fin) break;
        p = fin + 1;
    }
    // Adds up the distances between consecutive points, so three points give two legs, and none or
    // one gives 0.
    Distancia_Optimizada = 0;
    for (int i = 1; i < Num_Reducido; i++)
        Distancia_Optimizada += Reducido.Elem(i - 1).Posicion.Distancia(Reducido.Elem(i).Posicion, 1);
}

// Appends to `texto` without clearing it, and puts the separator after the last field too: values
// A and B with ";" give "A;B;". A null separator means a space. Line breaks inside a value become
// spaces so that a flight stays on one line, and a field without a value still leaves its
// separator, which keeps the columns aligned.
void TCabeceraVol::Texto_Campos(DString& texto, const TCampos& campos, const char* separador)
{
    for (int i = 0; i < campos.Num(); i++) {
        TValCampo v;
        Retorna_Val_Campo_Global(campos.Elem(i).id, v, false, true);
        v.texto.Reemplaza_Caracter('\r', ' ');
        v.texto.Reemplaza_Caracter('\n', ' ');
        texto << v.texto << (separador ? separador : " ");
    }
}

// --- Element operations ---

void TCabeceraVol::Retorna_Nombre(DString& texto)
{
    // Month and day are padded to two digits, so names with four-digit years sort by date even as
    // plain text.
    texto.Formatea("%d-%02d-%02d", Hora_Despegue.Anyo, Hora_Despegue.Mes, Hora_Despegue.Dia);
}

// Answers from the open track when it has the field, otherwise from the stored summary; false
// means neither knows the id. Most cases leave the text to Formatea_Val_Campo at the end, while
// those that return directly skip that step and give their text as it is.
bool TCabeceraVol::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    // Second ids for the same values: 1002 is answered as 119, and both 1005 and 1006 as 108. The
    // change is made before the open track is asked, so it too receives the translated id. No
    // target is also a source, so an id is translated only once.
    static const std::pair<int, int> mapa[] = {{1002, 119}, {1003, 104}, {1004, 105}, {1005, 108}, {1006, 108},
                                               {1007, 126}, {1008, 112}, {1009, 127}, {1010, 124}};
    for (const auto& [de, a] : mapa)
        if (id == de) id = a;
    if (Track_Abierto && Track_Abierto->Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad)) return true;
    valor.valor = 0;
    valor.texto = "";
    switch (id) {
    // The summary stores nothing for these fields, so they show dashes unless an open track has
    // already answered.
    case 100: case 103: case 114: case 115: case 116: case 117: case 118: case 133: case 145: case 157:
        valor.texto = "--";
        break;
    case 101: valor.texto = Piloto; break;
    case 102: valor.texto = Sitio; return true;
    case 104: valor.valor = Vario_Maximo; break;
    case 105: valor.valor = Vario_Minimo; break;
    case 106: valor.texto = Pasajero; return true;
    case 107: valor.valor = Distancia_Lineal; break;
    case 108: TDifTemps(Duracion).Texto_HMS(valor.texto); break;
    case 109:
        valor.valor = Hora_Despegue.A_Segundos_1970();
        Hora_Despegue.Fecha_A_Texto(valor.texto);
        break;
    case 110: Hora_Despegue.Hora_a_Texto(valor.texto); break;
    // The landing time is not stored; it is the take-off time plus Duracion.
    case 111: TTemps(Hora_Despegue, TDifTemps(Duracion), true).Hora_a_Texto(valor.texto); break;
    case 112: valor.valor = Distancia_Total; break;
    case 113: valor.texto = Comentario; break;
    case 119: valor.valor = Altura_Maxima; break;
    case 121: valor.valor = Altura_Minima; break;
    case 122: valor.valor = Desnivel_Despegue_Aterrizaje; break;
    case 123: valor.valor = Desnivel_Max_Min; break;
    case 124: valor.valor = Ascension_Acumulada; break;
    case 125: valor.valor = Ganancia_Maxima; break;
    case 126: valor.valor = Velocidad_Maxima; break;
    case 127: valor.valor = Velocidad_Media; break;
    case 128: valor.texto = Tipo_Ala; break;
    case 129: valor.texto = Id_Ala; break;
    case 130:
        valor.valor = Numero_Vuelo;
        valor.texto << Numero_Vuelo;
        break;
    case 131: TDifTemps(Tiempo_Acumulado).Texto_HMS(valor.texto); return true;
    case 143: valor.valor = Distancia_Optimizada; break;
    case 146: Fecha_Entrada.Fecha_A_Texto(valor.texto); break;
    case 148:
        valor.valor = Puntos_Olc;
        valor.texto = Texto_Puntos_Concurso(Puntos_Olc);
        break;
    case 184: valor.texto = Nombre_Corto; break;
    case 185: valor.texto << Categoria; break;
    case 605: valor.texto = Id_Movil; break;
    default: return false;
    }
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

bool TCabeceraVol::Calcula_Extension(TRectCoord& rect)
{
    // Needed before the loop, because Num_Reducido is 0 while the text is pending. With no points
    // the rectangle is left as it came, and the result is still true.
    Asegura_Reducido();
    for (int i = 0; i < Num_Reducido && i < Reducido.Num(); i++) rect.Anyadir_Punto(Reducido.Elem(i).Posicion, 0, false);
    return true;
}

void TCabeceraVol::Retorna_Campos(TCampos& campos)
{
    if (Track_Abierto) {
        Track_Abierto->Retorna_Campos(campos);
        return;
    }
    for (int id : {130, 102, 109, 110, 111, 108, 131, 113, 101, 106, 112, 107, 143, 119, 121, 122, 123, 124, 125,
                   126, 127, 104, 105, 128, 146, 153, 148, 161, 184, 185})
        campos.Anyadir_Campo(id);
}

// An open track decides for itself. Otherwise only a flight without a track can be edited, and
// even then not the listed fields, such as the landing time (111), which is worked out from other
// values.
bool TCabeceraVol::Campo_Editable(int id)
{
    if (Track_Abierto) return Track_Abierto->Campo_Editable(id);
    for (int fijo : {111, 122, 123, 125, 130, 131, 146})
        if (id == fijo) return false;
    return Sin_Track;
}

// --- Drawing and picking ---

void TCabeceraVol::Pinta_Reducido(IDCcoord& dc, bool seleccionado)
{
    // Has to come before the count is tested: a pending track still counts 0 points and would
    // never be drawn. The full track, when open, takes the place of this line.
    Asegura_Reducido();
    if (Num_Reducido < 2 || Track_Abierto) return;
    std::vector<TPointIG> puntos;
    for (int i = 0; i < Num_Reducido; i++) {
        TPointIG p;
        dc.Coord_a_Pixel(Reducido.Elem(i).Posicion, p);
        puntos.push_back(p);
    }
    TPenIG linea(Color_RGB(255, 0, 0), seleccionado ? 3 : 1, 0);
    dc.SetPenIG(linea);
    dc.Polyline(puntos.data(), int(puntos.size()));
    TPenIG borde(Color_RGB(255, 0, 0), 2, 0);
    dc.SetPenIG(borde);
    TBrushIG negro, blanco;
    negro.color = Color_RGB(0, 0, 0);
    blanco.color = Color_RGB(255, 255, 255);
    dc.SetBrushIG(negro);
    // The take-off is marked with a black disc and the last point with a white one, drawn after
    // the line so that they cover its ends. The check for two points above guarantees that both
    // exist.
    dc.Circulo(puntos.front(), 4);
    dc.SetBrushIG(blanco);
    dc.Circulo(puntos.back(), 4);
}

bool TCabeceraVol::Cerca_De_Punto(IDCcoord& dc, int tolerancia, const TPointIG& punto)
{
    Asegura_Reducido();
    TPointIG anterior;
    for (int i = 0; i < Num_Reducido; i++) {
        TPointIG p;
        dc.Coord_a_Pixel(Reducido.Elem(i).Posicion, p);
        // Closeness to a vertex is the sum of the horizontal and vertical pixel distances, against
        // twice the tolerance. With a tolerance of 5, a click 4 across and 5 down from a point
        // gives 9, below 10, and counts as a hit.
        if (std::abs(p.x - punto.x) + std::abs(p.y - punto.y) < 2 * tolerancia) return true;
        // The first point has no segment before it; from the second on, `anterior` holds the
        // previous pixel position. A track with a single point can still be picked through the
        // vertex test.
        if (i > 0) {
            const TSegmento2D s(vector2D(anterior.x, anterior.y), vector2D(p.x, p.y));
            const double d = Distancia_Punto_Extremos(vector2D(punto.x, punto.y), s);
            if (d > 0 && d < tolerancia) return true;
        }
        anterior = p;
    }
    return false;
}
