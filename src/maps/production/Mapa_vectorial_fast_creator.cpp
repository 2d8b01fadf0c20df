// The fast vector map writer: header, polylines into the cells of every level, and
// the levels written all at once or band by band.

#include "maps/production/Mapa_vectorial_fast_creator.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Temps.h"
#include "coords/Datums.h"
#include "maps/production/Datos_f2.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Polilineas.h"

#include <algorithm>
#include <vector>

namespace {

void Escribe_Punto(TFicheroULX& f, const TPuntoCoord& c)
{
    f << double(c.longitud) << double(c.latitud) << 0.0;
}

// Points a metre kept at levels above 0.
constexpr int Paso_Adelgazado = 10;

// The parts of a multi-line or a multipoint, each as a polyline of the record's
// attributes: the map holds them as elements of their own, since one element of all
// the points would join the parts by segments that are not in the data. Empty for a
// polyline of one part and for a polygon, whose parts are its rings.
std::vector<std::unique_ptr<TPolilineaCoords>> Partes_Sueltas(const TPolilineaCoords& p)
{
    std::vector<std::unique_ptr<TPolilineaCoords>> sueltas;
    // The kind's high bit is a flag of the element.
    if (!p.partes || p.partes->Num() < 2 || (p.tipo & 0x7F) == Polilinea_Poligono) return sueltas;
    const int n = p.puntos.Num();
    for (int k = 0, desde = 0; k < p.partes->Num() && desde < n; k++) {
        // A part that runs past the end of the points is cut: 10 points with part sizes 4, 3 and 5
        // give the ranges 0-3, 4-6 and 7-9.
        const int tamano = std::min(p.partes->Tamano(k), n - desde);
        if (tamano <= 0) continue;
        auto parte = std::make_unique<TPolilineaCoords>();
        parte->Copia_Tramo(p, desde, desde + tamano - 1);
        parte->Calcula_Extremos();
        parte->Calcula_Longitud();
        sueltas.push_back(std::move(parte));
        desde += tamano;
    }
    return sueltas;
}

} // namespace

// Three filters in turn, and the first that refuses decides: the category, asked only up to 9; the
// layer, when the polyline has one; and the polyline's own upper scale, which counts only above
// 0.01 and is itself outside the range. With an upper scale of 500, s = 499 passes and s = 500
// does not.
bool Visible_En_Nivel(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p, double s)
{
    if (p.categoria <= 9 && !cjto.categorias.Capa_Visible(s, p.categoria)) return false;
    if (p.capa && !p.capa->Visible_Escala(s)) return false;
    return !(p.atributos && p.atributos->escala_max > 0.01 && !(s < p.atributos->escala_max));
}

int64_t Puntos_Visibles(TCjtoPolilineasCoords& cjto, double s)
{
    int64_t n = 0;
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i) && Visible_En_Nivel(cjto, cjto.Polilinea(i), s)) n += cjto.Polilinea(i).puntos.Num();
    return n;
}

TMapaVectorialFastCreator::TMapaVectorialFastCreator(TElementoGPS* padre) : TMapaVectorialFast(padre) {}

// acabado is false from Crea_Cabecera until Cierra_Fichero runs, so a map dropped in between has
// its file abandoned first rather than just closed.
TMapaVectorialFastCreator::~TMapaVectorialFastCreator()
{
    if (!acabado && fichero_datos.Esta_Abierto()) fichero_datos.Abandona();
    fichero_datos.Cierra();
}

// Reads the file's own reason before abandoning and closing it, then returns false so that callers
// can return the call directly. motivo may be error itself, as when Escribe_Celdas has already
// filled it in.
bool TMapaVectorialFastCreator::Falla(DString& error, const DString& motivo)
{
    error = motivo;
    if (!fichero_datos.Motivo().Es_Vacia()) error += DString(": ") + fichero_datos.Motivo();
    fichero_datos.Abandona();
    fichero_datos.Cierra();
    return false;
}

bool TMapaVectorialFastCreator::Crea_Cabecera(const char* nombre, const TRectCoord& ext, const TProyeccion& proy,
                                              DString& error, TParamsCreateVect& params)
{
    if (params.Num() == 0) {
        error = "Error param in TMapaVectorialFast";
        return false;
    }
    proyeccion.Copia(&proy);
    extension = ext;
    fichero = nombre;
    datum = Lista_Datums().Indice_Actual();
    if (version <= 0) version = Version_Actual;
    if (version < 15 || version > Version_Actual) {
        error.Formatea("Fast vector map version %d cannot be written (15 to %d)", int(version), int(Version_Actual));
        return false;
    }
    tabla_capas.Reinicia();
    // Anyade_Polilinea and Escribe_Cjtos translate each polyline's layer id through this table, so
    // it has to be built before the first polyline comes.
    if (!tabla_capas.Renumera(capas, error)) return false;
    if (!fichero_datos.Abre(nombre, FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre});
        return false;
    }
    modo_celdas = version < 7 ? 0 : version < 13 ? 1 : params.comprimir;
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    vector2D pa(0, 0), pb(0, 0);
    proyeccion.Coord_a_XY(TPuntoCoord(float(lon1), float(lat1)), pa, -1);
    proyeccion.Coord_a_XY(TPuntoCoord(float(lon2), float(lat2)), pb, -1);
    limites = TRectDouble(pa, pb);
    niveles_creacion.clear();
    for (int i = 0; i < params.Num(); i++) {
        const TParamsCreateVectCapa& p = params.Nivel(i);
        auto nivel = std::make_unique<TNivelFastCreator>();
        nivel->Prepara_Celdas(limites, p.celdas_x, p.celdas_y, p.escala_max, p.bits, i);
        niveles_creacion.push_back(std::move(nivel));
    }
    // The levels have to exist by now, as the header stores their number and reserves their
    // offsets. Only level 0 gets its own header here; the others get theirs when their cells are
    // written.
    Escribe_Campos_Cabecera(fichero_datos);
    if (!Escribe_Cabecera_Nivel(0)) return Falla(error, "Cannot write the fast vector map header");
    por_bandas = false;
    acabado = false;
    return true;
}

// The order of the fields is part of the format, and the version decides which groups are present.
// The levels and the projected limits must be set before the call.
void TMapaVectorialFastCreator::Escribe_Campos_Cabecera(TFicheroULX& f)
{
    DString nombre_datum;
    Lista_Datums().Nombre(datum, nombre_datum);
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    const TPuntoCoord a{float(lon1), float(lat1)}, b{float(lon2), float(lat2)};
    DString texto_proyeccion;
    proyeccion.Escribe_Texto(texto_proyeccion);
    f << version << nombre_datum;
    Escribe_Punto(f, a);
    Escribe_Punto(f, b);
    f << texto_proyeccion << limites.left << limites.bottom << limites.right << limites.top;
    if (version >= 11) f << escala;
    const bool con_red = Tiene_Red();
    // Bit 0 follows the presence of a network whatever flags_mapa holds: 6 becomes 7 with one, and
    // 7 becomes 6 without.
    if (version >= 14) f << int32_t(con_red ? flags_mapa | 1 : flags_mapa & ~1);
    if (version >= 19) f << pagina_codigos << (fuente_datos.Es_Vacia() ? DString("teleatlas") : fuente_datos);
    if (version >= 20) {
        // An unnamed, absent or unreadable file is written as length 0 with no bytes after it.
        DString contenido;
        TFicheroULX embebido;
        if (!fichero_embebido.Es_Vacia() && fichero_embebido.Existe() &&
            embebido.Abre(fichero_embebido.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO))
            embebido.Lee_Todo(contenido);
        f << int32_t(contenido.Longitud());
        f.Escribe(contenido.c_str(), contenido.Longitud());
    }
    if (version >= 6) {
        capas.Escribe_Binario(f, version == 17 ? 14 : 15);
        Escribe_Redes(f, con_red);
    }
    if (version >= 7) f << modo_celdas;
    if (version >= 9) f << int32_t(0) << DString();
    if (version >= 10) Escribe_Indice_Geocodes(f);
    if (version >= 15) {
        TTempsUTC hoy;
        hoy.Ahora();
        f << int32_t(hoy.Anyo) << int32_t(hoy.Mes) << int32_t(hoy.Dia) << 31536000.0 << nota;
    }
    f << int32_t(niveles_creacion.size());
    // Reserves one 8-byte slot of zeros per level, 24 bytes for three levels;
    // Escribe_Cabecera_Nivel fills each slot once it knows where the level's header lies.
    offset_tabla_niveles = f.Retorna_Posicion();
    const std::vector<char> ceros(niveles_creacion.size() * 8, 0);
    f.Escribe(ceros.data(), int64_t(ceros.size()));
}

// Appends the level's header at the end of the file, then stores its offset in the table: with the
// table at 500, level 2 has its slot at 516. Callers seek to the end again before they write
// cells.
bool TMapaVectorialFastCreator::Escribe_Cabecera_Nivel(int i)
{
    TFicheroULX& f = fichero_datos;
    if (f.Seek(f.Longitud64()) < 0) return false;
    TNivelFastCreator& nivel = Nivel(i);
    nivel.Escribe_Cabecera(f, version);
    return Escribe_Offset(f, offset_tabla_niveles + int64_t(i) * 8, nivel.offset_cabecera) && !f.Hay_Fallo();
}

// Returns how many levels accepted the polyline, not how many cells or parts: for a polyline split
// into parts it is the highest count among them, so parts taken by 2 and 3 levels give 3. Negative
// levels mean the first and the last, and the last is capped at the levels created.
int TMapaVectorialFastCreator::Anyade_Polilinea(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p,
                                                int32_t indice, int primero, int ultimo, int fila1, int fila2,
                                                const TDatosExtraPolilinea* extra)
{
    if (primero < 0) primero = 0;
    if (ultimo < 0) ultimo = parametros ? parametros->Num() - 1 : 0;
    ultimo = std::min(ultimo, Num_Niveles() - 1);
    if (p.puntos.Num() == 0) return 0;
    int tomados = 0;
    const auto sueltas = Partes_Sueltas(p);
    if (!sueltas.empty()) {
        for (const auto& parte : sueltas)
            tomados = std::max(tomados, Anyade_Polilinea(cjto, *parte, indice, primero, ultimo, fila1, fila2, extra));
        return tomados;
    }
    // Level 0 takes every point, the others the same thinned ones (every point of a
    // line too short to thin): each form is projected once.
    TDatosF2 formas[2];
    bool cargada[2] = {false, false};
    const bool adelgazada = TDatosF2::Salto_Adelgazado(p, Paso_Adelgazado) > 1;
    for (int i = primero; i <= ultimo; i++) {
        int k = 0;
        if (!Toma_Nivel(cjto, p, i, adelgazada, k)) continue;
        if (!cargada[k])
            formas[k].Carga_Polilinea(p, indice, Paso_Adelgazado, proyeccion, k == 1, extra,
                                      tabla_capas.Traduce(p.id_capa));
        cargada[k] = true;
        Nivel(i).Reparte_Polilinea(formas[k], fila1, fila2);
        tomados++;
    }
    return tomados;
}

// Tests visibility at the middle of the level's scale range: 1000 to 5000 gives 3000. Level 0 uses
// scale 0, which is below any upper scale the polyline itself can set. forma comes back as 1 only
// for a line that can be thinned, above level 0.
bool TMapaVectorialFastCreator::Toma_Nivel(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p, int i,
                                           bool adelgazada, int& forma) const
{
    double s = 0;
    if (i > 0 && parametros && i < parametros->Num())
        s = (parametros->Nivel(i).escala_min + parametros->Nivel(i).escala_max) * 0.5;
    forma = i > 0 && adelgazada ? 1 : 0;
    return Visible_En_Nivel(cjto, p, s);
}

// Lists each polyline or loose part once, then lets Escribe_Mapa call llena for each level just
// before writing it, so that the projected forms are made on demand and shared between levels.
bool TMapaVectorialFastCreator::Escribe_Cjtos(const std::vector<TCjtoPolilineasCoords*>& cjtos,
                                              const std::vector<int32_t>& orden, DString& error)
{
    struct Formas {
        TCjtoPolilineasCoords* cjto;
        // Points into a collection or into sueltas, so both must live until the map is written.
        const TPolilineaCoords* p;
        int32_t indice;
        bool adelgazada;
        std::unique_ptr<TDatosF2> forma[2];
    };
    std::vector<Formas> todas;
    std::vector<std::unique_ptr<TPolilineaCoords>> sueltas;
    int32_t indice = 0;
    // The index runs on over all collections and counts missing polylines too: after a first
    // collection of 3, the second one's polyline 1 is number 4.
    for (TCjtoPolilineasCoords* c : cjtos)
        for (int i = 0; i < c->Num_Polilineas(); i++, indice++) {
            if (!c->Existe(i)) continue;
            const TPolilineaCoords& p = c->Polilinea(i);
            if (p.puntos.Num() == 0) continue;
            const int32_t id = p.id_externo >= 0 ? p.id_externo : indice;
            auto partes = Partes_Sueltas(p);
            if (partes.empty()) {
                todas.push_back({c, &p, id, TDatosF2::Salto_Adelgazado(p, Paso_Adelgazado) > 1, {}});
                continue;
            }
            for (auto& parte : partes) {
                todas.push_back({c, parte.get(), id, TDatosF2::Salto_Adelgazado(*parte, Paso_Adelgazado) > 1, {}});
                sueltas.push_back(std::move(parte));
            }
        }
    const int ultimo = std::min(parametros ? parametros->Num() - 1 : 0, Num_Niveles() - 1);
    std::vector<const TDatosF2*> del_nivel;
    const auto llena = [&](int i) {
        if (i > ultimo) return;
        TNivelFastCreator& nivel = Nivel(i);
        // Forms of level 0 may have been released since the last call, so the old pointers must go
        // before the list is used again.
        del_nivel.clear();
        for (Formas& f : todas) {
            int k = 0;
            if (!Toma_Nivel(*f.cjto, *f.p, i, f.adelgazada, k)) continue;
            if (!f.forma[k]) {
                f.forma[k] = std::make_unique<TDatosF2>();
                f.forma[k]->Carga_Polilinea(*f.p, f.indice, Paso_Adelgazado, proyeccion, k == 1, nullptr,
                                            tabla_capas.Traduce(f.p->id_capa));
            }
            del_nivel.push_back(f.forma[k].get());
        }
        // First the polylines are announced, then the cells are reserved, then the polylines are
        // placed; both loops go over the same list, so that what is placed matches what was
        // announced.
        for (const TDatosF2* d : del_nivel) nivel.Preve_Polilinea(*d);
        nivel.Reserva_Celdas();
        for (const TDatosF2* d : del_nivel) nivel.Reparte_Polilinea(*d, -1, -1);
        nivel.Ordena_Celdas(nullptr, -1, -1, orden);
        // The levels above 0 take a thinned line's thinned form only.
        if (i == 0)
            for (Formas& f : todas)
                if (f.adelgazada) f.forma[0].reset();
    };
    return Escribe_Mapa(nullptr, error, llena);
}

void TMapaVectorialFastCreator::Ordena_Nivel(int i, TMonitorProc* monitor, int fila1, int fila2,
                                             const std::vector<int32_t>& orden)
{
    Nivel(i).Ordena_Celdas(monitor, fila1, fila2, orden);
}

bool TMapaVectorialFastCreator::Escribe_Nivel(int i, TMonitorProc* monitor, int fila1, int fila2, DString& error)
{
    // Tells Escribe_Mapa that the cells are already in the file, so that it only closes it.
    por_bandas = true;
    // A level's header goes out with its first band only, so each level has to start with the band
    // of row 0 (or a negative row); level 0 got its header in Crea_Cabecera.
    if (i > 0 && fila1 <= 0 && !Escribe_Cabecera_Nivel(i)) return Falla(error, "Cannot write a level header");
    TFicheroULX& f = fichero_datos;
    if (f.Seek(f.Longitud64()) < 0) return Falla(error, "Cannot write the cells");
    if (!Nivel(i).Escribe_Celdas(f, monitor, fila1, fila2, modo_celdas, &capas, version, error))
        return Falla(error, error);
    return true;
}

// Same steps as Escribe_Nivel for all rows, but without setting por_bandas, which would mark a map
// written whole as a banded one.
bool TMapaVectorialFastCreator::Escribe_Nivel_Entero(int i, TMonitorProc* monitor, DString& error)
{
    if (i > 0 && !Escribe_Cabecera_Nivel(i)) return Falla(error, "Cannot write a level header");
    TFicheroULX& f = fichero_datos;
    if (f.Seek(f.Longitud64()) < 0) return Falla(error, "Cannot write the cells");
    if (!Nivel(i).Escribe_Celdas(f, monitor, -1, -1, modo_celdas, &capas, version, error)) return Falla(error, error);
    return true;
}

void TMapaVectorialFastCreator::Escribe_Redes(TFicheroULX& f, bool con_red)
{
    f << uint8_t(con_red ? 1 : 0);
    if (!con_red) return;
    // The length counts its own 8 bytes; written once the networks are.
    const int64_t inicio = f.Retorna_Posicion();
    // Holds the place until the length is known: starting at 1000 with 500 bytes of networks, the
    // end is 1508 and the length stored 508. The last seek returns to the end so that the header
    // goes on after the networks.
    f << int64_t(0);
    redes->Escribe(f, version < 7 ? 0 : version < 13 ? 1 : modo_celdas);
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(inicio);
    f << int64_t(fin - inicio);
    f.Seek(fin);
}

void TMapaVectorialFastCreator::Escribe_Indice_Geocodes(TFicheroULX& f)
{
    f << uint8_t(indice_geocodes ? 1 : 0);
    if (!indice_geocodes) return;
    // The size counts its own 4 bytes; written once the index is.
    const int64_t inicio = f.Retorna_Posicion();
    f << int32_t(-234343);
    indice_geocodes->Escribe(f, modo_celdas);
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(inicio);
    f << int32_t(fin - inicio);
    f.Seek(fin);
}

void TMapaVectorialFastCreator::Texto_Estadisticas_Redes(DString& texto) const
{
    if (redes && redes->Tiene_Red()) redes->Estadisticas(texto);
    if (!indice_geocodes) return;
    texto += "Indice: \r\n";
    indice_geocodes->Estadisticas(texto);
}

// Fails for a fault left by an earlier write as well as for the close itself, so writes that were
// not checked one by one still show up here.
bool TMapaVectorialFastCreator::Cierra_Fichero(DString& error)
{
    acabado = true;
    if (fichero_datos.Hay_Fallo() || !fichero_datos.Cierra()) {
        error = fichero_datos.Error();
        if (!fichero_datos.Motivo().Es_Vacia()) error += DString(": ") + fichero_datos.Motivo();
        return false;
    }
    return true;
}

bool TMapaVectorialFastCreator::Escribe_Mapa(TMonitorProc* monitor, DString& error,
                                             const std::function<void(int)>& llena)
{
    if (!fichero_datos.Esta_Abierto()) {
        error = "The fast vector map has no header";
        return false;
    }
    if (por_bandas) return Cierra_Fichero(error);
    DString texto;
    Texto_Estadisticas_Redes(texto);
    for (int i = 0; i < Num_Niveles(); i++) {
        if (llena) llena(i);
        if (!Escribe_Nivel_Entero(i, monitor, error)) return false;
        Nivel(i).Texto_Estadisticas(fichero_datos.Longitud64(), texto);
    }
    if (!Cierra_Fichero(error)) return false;
    // calles.mpvf gives calles.mpvf_stats. The map is already closed at this point, so a false
    // from here on means only that the statistics could not be written.
    TStringNomFitx estadisticas(fichero.c_str());
    estadisticas.Cambia_Extension("mpvf_stats");
    TFicheroULX f;
    if (!f.Abre(estadisticas.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO) ||
        !f.Escribe(texto.c_str(), texto.Longitud()) || !f.Cierra()) {
        error = DString("Cannot write ") + estadisticas + ": " + f.Motivo();
        return false;
    }
    return true;
}
