/*
 * Loads a vector map from a zone file, a zone text format, a plug-in format or a format GDAL
 * reads, ties its polylines to the rows of the DBF table beside it, and saves the result again.
 * Abre_Cabecera settles projection and datum, and Abre_Con_Proyeccion then runs a fixed sequence:
 * geometry, table, layer codes and calibration layers, extents, label layer. Calibration layers, a
 * calibration projection or a point restriction take effect only if set before that sequence
 * starts. The state shared afterwards is the polyline set with its table, and a loader kept only
 * while it holds its file open. With such a loader, edits go straight to the file instead of
 * waiting for a save.
 */
#include "maps/vector/Mapa_vectorial.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Formulas_ulx.h"
#include "base/Warnings.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "data/Polilineas_util.h"
#include "data/Ruta.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Redes_mapa_mpv.h"
#include "maps/vector/Shapes_dbf.h"
#include "maps/vector/Vector_map_loader.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

bool Es_Zona(const TStringNomFitx& n)
{
    return n.Es_Extension("ZNA") || n.Es_Extension("MPV");
}

// Read by the zone itself: its own files and its text formats.
bool Lee_La_Zona(const TStringNomFitx& n)
{
    return Es_Zona(n) || TZonaMapa::Es_Formato_Texto(n);
}

// The file's name with another extension, in capitals when the file's own is.
DString Con_Extension(const DString& nombre, const char* ext)
{
    // The case of the new extension follows the old one, whatever case `ext` came in: "a.SHP" with
    // "dbf" gives "a.DBF", while "a.shp" and the mixed "a.Shp" give "a.dbf". A name without
    // extension gets lower case.
    TStringNomFitx n(nombre.c_str());
    const DString propia = n.Retorna_Extension();
    const bool mayusculas = !propia.Es_Vacia() && propia.Std().find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    std::string e(ext);
    for (char& c : e) c = char(mayusculas ? std::toupper((unsigned char)c) : std::tolower((unsigned char)c));
    n.Cambia_Extension(e.c_str());
    return DString(n.c_str());
}

// The side file of that extension that exists, in either case; else the name in
// the file's case.
DString Fichero_Al_Lado(const DString& nombre, const char* ext)
{
    // The name returned may belong to no file, so callers test that it exists before they read it.
    const DString propio = Con_Extension(nombre, ext);
    if (TStringNomFitx(propio.c_str()).Existe()) return propio;
    std::string otra(ext);
    for (char& c : otra) c = char(std::isupper((unsigned char)c) ? std::tolower((unsigned char)c) : std::toupper((unsigned char)c));
    TStringNomFitx n(nombre.c_str());
    n.Cambia_Extension(otra.c_str());
    return n.Existe() ? DString(n.c_str()) : propio;
}

// The shapefile's projection file as WKT, which GIS programs read, in the datum the
// shapes were written in; the keyword form when the projection has no WKT.
bool Graba_PRJ(const TProyeccion& proyeccion, const TStringNomFitx& nombre, int datum, DString& error)
{
    DString wkt;
    if (!proyeccion.Escribe_WKT(wkt, datum)) return proyeccion.Graba_PRJ(nombre.c_str(), error, datum);
    const DString prj = Con_Extension(DString(nombre.c_str()), "prj");
    TFicheroULX f;
    // Closing is part of the test, so a failure that shows only when the file is closed is
    // reported like a failed write.
    if (!f.Abre(prj.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) || !f.Escribe(wkt.c_str(), wkt.Longitud()) ||
        !f.Cierra()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {prj.c_str()});
        return false;
    }
    return true;
}

} // namespace

TMapaVectorial::TMapaVectorial(TElementoGPS* chart)
    : TZonaMapa(chart, Tipo_Mapa_Vectorial), redes_mapa(std::make_unique<TRedesMapaMPV>(this))
{
    // `redes` only borrows the object that `redes_mapa` owns; replacing the one without the other
    // would leave it dangling.
    redes = redes_mapa.get();
}

// Defined here because unique_ptr needs the complete type of the networks to delete them, and this
// file includes it.
TMapaVectorial::~TMapaVectorial() = default;

// Takes only what the zone code reads itself; the other formats need a projection and go through
// Abre_Con_Proyeccion.
bool TMapaVectorial::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (!Lee_La_Zona(nombre)) {
        error = DString(IdiomaMapas.Texto(24)) + " " + nombre.Retorna_Extension();
        return false;
    }
    const bool leido = Es_Zona(nombre) ? Lee_ZNA(nombre, error, monitor)
                                        : Lee_Formato_Texto(nombre, error, monitor, false);
    // A read that failed halfway may have left elements behind, so the map is emptied before
    // reporting.
    if (!leido) {
        Vacia();
        return false;
    }
    // Zone files get their table here. A text format gets none at this point; it is looked for
    // when the opening came through Abre_Con_Proyeccion.
    if (Es_Zona(nombre)) Lee_DBF(Fichero_Al_Lado(nombre, "dbf"), monitor);
    Crea_Capa_Labels();
    cargado_ = true;
    return true;
}

// `solo_cabecera` and `salida` matter only for the zone's own formats; any other format is read
// whole here. The projection is taken from the calibration if one was given, else from the ".prj"
// beside the file, else a default.
bool TMapaVectorial::Abre_Cabecera(const char* nombre, DString& error, TMonitorProc* monitor,
                                   TPolilineaCoords* salida, bool solo_cabecera)
{
    const TStringNomFitx n(nombre);
    if (Lee_La_Zona(n)) {
        if (!solo_cabecera) return Abre(n, error, monitor);
        return TZonaMapa::Abre_Cabecera(nombre, error, monitor, salida, true);
    }
    // The same file already loaded is not read again, so edits in memory survive a second call.
    if (cargado_ && fichero == n) return true;
    TProyeccion proyeccion;
    int datum_fichero = Lista_Datums().Indice_Actual();
    if (proyeccion_calibracion_) {
        proyeccion.Copia(proyeccion_calibracion_.get());
        return Abre_Con_Proyeccion(nombre, proyeccion, datum_calibracion_, error, monitor, 0);
    }
    const DString prj = Fichero_Al_Lado(nombre, "prj");
    DString motivo;
    // A ".prj" that fails to parse may already have changed the projection or the datum, so both
    // are set again and not only left as declared.
    if (!TStringNomFitx(prj.c_str()).Existe() || !proyeccion.Lee_PRJ(prj.c_str(), motivo, datum_fichero)) {
        proyeccion.Set_Tipo(1);
        proyeccion.Set_Metros_LatLon(false);
        datum_fichero = Lista_Datums().Indice_Actual();
    }
    // A projection file can be read and still leave no valid datum index; the current datum stands
    // in for it.
    if (datum_fichero < 0) datum_fichero = Lista_Datums().Indice_Actual();
    return Abre_Con_Proyeccion(nombre, proyeccion, datum_fichero, error, monitor, 0);
}

// Answers whether the file brings its own projection, without loading it or changing the map: what
// is parsed from the ".prj" is thrown away. The zone's formats count as bringing theirs without
// being looked at.
bool TMapaVectorial::Nombra_Proyeccion(const char* fichero)
{
    const TStringNomFitx n(fichero);
    if (Lee_La_Zona(n)) return true;
    const DString prj = Fichero_Al_Lado(fichero, "prj");
    TProyeccion proyeccion;
    DString motivo;
    int datum = -1;
    return TStringNomFitx(prj.c_str()).Existe() && proyeccion.Lee_PRJ(prj.c_str(), motivo, datum);
}

// The one route by which plug-in and GDAL formats are loaded. An unsupported extension returns
// before anything is emptied, so the map that was there stays; a loader that fails leaves the map
// empty.
bool TMapaVectorial::Abre_Con_Proyeccion(const char* nombre, TProyeccion& proyeccion, int datum_fichero,
                                         DString& error, TMonitorProc* monitor, int dato)
{
    const TStringNomFitx n(nombre);
    // A table opened before the read keeps its records for the polyline hook.
    const bool tabla_abierta = polilineas.dbf != nullptr;
    if (Lee_La_Zona(n)) {
        if (!Abre(n, error, monitor)) return false;
    } else if (ListaMapasPlugIn().Es_Formato_Vectorial(n)) {
        Vacia();
        // The calibration layers go in before the read so that the loader finds them, and
        // Enlaza_Capas_Calibracion copies them again after it.
        if (capas_calibracion_) polilineas.capas.Copia_Capas(*capas_calibracion_);
        // `datum` holds the file's datum while the loader works and is set to the program's
        // current one once the read has succeeded.
        datum = datum_fichero;
        polilineas.proyeccion.Copia(&proyeccion);
        cargador = std::make_unique<TPlugInVectorMapLoader>();
        if (!cargador->Abre(nombre, proyeccion, datum_fichero, error, monitor, polilineas, dato)) {
            cargador.reset();
            Vacia();
            return false;
        }
        // A loader that stays alive marks the map as edited in place: Polilinea_Modificada,
        // Borra_Polilinea, Marca_Modificado and Guarda_Como all look at it.
        if (!cargador->Mantiene_Abierto()) cargador.reset();
        datum = Lista_Datums().Indice_Actual();
    } else if (TGdalVectorMapLoader::Lee_Formato(n)) {
        Vacia();
        if (capas_calibracion_) polilineas.capas.Copia_Capas(*capas_calibracion_);
        datum = datum_fichero;
        polilineas.proyeccion.Copia(&proyeccion);
        auto cargador_gdal = std::make_unique<TGdalVectorMapLoader>();
        cargador_gdal->en_punto = solo_en_punto;
        // When the read is restricted to a point, a polyline's place in the list need not be its
        // record number, so Aplica_DBF must go by `id_externo`.
        registros_propios_ = solo_en_punto.has_value();
        if (!cargador_gdal->Abre(nombre, proyeccion, datum_fichero, error, monitor, polilineas, dato)) {
            Vacia();
            return false;
        }
        datum = Lista_Datums().Indice_Actual();
    } else {
        error = n.Es_Extension("DWG") ? "DWG files are not available" : "Unknown file extension ";
        return false;
    }
    if (monitor) monitor->Texto = "Reading DBF...";
    // With a table opened beforehand, only polylines still without a record are tied now.
    // Otherwise the table beside the file is read, except for zone files, for which Abre has
    // already done it.
    if (tabla_abierta)
        Aplica_DBF(monitor, true);
    else if (!Es_Zona(n))
        Lee_DBF(Fichero_Al_Lado(nombre, "dbf"), monitor);
    // This order matters: the DGN codes discard the table's records, so they come after the table,
    // and they change layer numbers, so they come before the layers are looked up by number.
    if (n.Es_Extension("DGN")) Aplica_Codigos_DGN(n);
    Enlaza_Capas_Calibracion();
    if (monitor) monitor->Texto = "Makings Rects...";
    // The label layer derives its scale from the map's extent, so the extent has to be up to date
    // first.
    Recalcula_Extremos(monitor);
    Crea_Capa_Labels();
    if (monitor) monitor->Texto = "...";
    // The name and the loaded mark are set only once everything has succeeded; Abre_Cabecera
    // relies on both to skip a second read.
    fichero = n;
    Pon_Flag(Flag_Nuevo, false);
    cargado_ = true;
    return true;
}

// False means that no table could be opened. The openings in this file ignore it, since a map may
// have no table.
bool TMapaVectorial::Lee_DBF(const DString& nombre, TMonitorProc* monitor)
{
    if (!Abre_DBF(nombre, monitor)) return false;
    Aplica_DBF(monitor);
    return true;
}

bool TMapaVectorial::Abre_DBF(const DString& nombre, TMonitorProc* monitor)
{
    // The previous table goes first, so after a failure the map has no table at all, not the old
    // one. The new one is stored only once it has opened.
    polilineas.dbf.reset();
    if (!TStringNomFitx(nombre.c_str()).Existe()) return false;
    auto dbf = std::make_unique<TShapesDBFParser>(this);
    DString error;
    if (!dbf->Abre(nombre, error, monitor)) return false;
    polilineas.dbf = std::move(dbf);
    return true;
}

void TMapaVectorial::Lee_Registro(TPolilineaCoords& p, int registro)
{
    // The record comes first because its styles are applied to the polyline; the layer is then
    // looked up by the `id_capa` that results.
    Vincula_Registro(p, registro);
    p.capa = polilineas.capas.Busca_Capa(p.id_capa);
}

void TMapaVectorial::Vincula_Registro(TPolilineaCoords& p, int registro)
{
    TShapesDBFParser* dbf = polilineas.dbf.get();
    if (!dbf) return;
    // The cast gives null both when the polyline has no data and when it has data of another kind;
    // in the second case the new object replaces the old data.
    auto* shape = dynamic_cast<TDatosShapeDBF*>(p.datos_dbf.get());
    if (!shape) {
        auto nuevo = std::make_unique<TDatosShapeDBF>();
        // Moving the unique_ptr hands over ownership without moving the object, so `shape` stays
        // valid after it.
        shape = nuevo.get();
        p.datos_dbf = std::move(nuevo);
    }
    dbf->Vincula_Registro(registro, *shape);
    if (dbf->Tiene_Estilos()) p.Aplica_Datos_DBF();
}

// With `solo_sin_registro`, polylines that already carry data keep it, which preserves the records
// tied during the read.
void TMapaVectorial::Aplica_DBF(TMonitorProc* monitor, bool solo_sin_registro)
{
    if (!polilineas.dbf) return;
    if (monitor) monitor->Pon_Total(polilineas.Num_Polilineas());
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        TPolilineaCoords& p = polilineas.Polilinea(i);
        // The record number is normally the place in the list, and gaps count: if polyline 1 is
        // gone, polyline 2 still takes record 2. After a read restricted to a point, a polyline
        // with `id_externo` 57 takes record 57 wherever it stands; a negative one falls back to
        // its place.
        if (!(solo_sin_registro && p.datos_dbf))
            Vincula_Registro(p, registros_propios_ && p.id_externo >= 0 ? p.id_externo : i);
        if (monitor) monitor->Avanza();
    }
}

// Call it before opening the map. The layers are read into a separate set, so a failed read leaves
// the earlier calibration layers in force.
bool TMapaVectorial::Lee_Capas_Calibracion(TFicheroULX& f, DString& error)
{
    auto capas = std::make_unique<TCapasPolilineas>(nullptr, false);
    if (!capas->Lee_Texto(f, DString(), error)) return false;
    capas_calibracion_ = std::move(capas);
    return true;
}

// From here on Abre_Cabecera uses this projection and datum and does not look at the ".prj". The
// projection is copied into an object of the map's own.
void TMapaVectorial::Pon_Proyeccion_Calibracion(const TProyeccion& proyeccion, int datum_dado)
{
    proyeccion_calibracion_ = std::make_unique<TProyeccion>();
    proyeccion_calibracion_->Copia(&proyeccion);
    datum_calibracion_ = datum_dado;
}

// Translates drawing levels into layer codes through "default.cod" in the drawing's directory.
// Without that file nothing changes, and the table and its records stay too.
void TMapaVectorial::Aplica_Codigos_DGN(const TStringNomFitx& nombre)
{
    TStringNomFitx cod;
    cod.Pon_Dir_Nombre(nombre.Directorio(), "default.cod");
    TFicheroULX f;
    if (!cod.Existe() || !f.Abre(cod, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return;
    std::map<int, int> codigos;
    DString linea;
    while (f.Retorna_Posicion() < f.Longitud64()) {
        f.Lee_Linea(linea);
        // A line counts only if it starts with two integers: "12 340" sends level 12 to code 340.
        // Other lines are skipped, and for a repeated level the last line wins.
        int nivel = 0, codigo = 0;
        if (std::sscanf(linea.c_str(), "%d %d", &nivel, &codigo) == 2) codigos[nivel] = codigo;
    }
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        TPolilineaCoords& l = polilineas.Polilinea(i);
        const TCapaPolilineas* capa = polilineas.capas.Busca_Capa(l.id_capa);
        // The level is the layer's name read as a number, so a layer named "12" is level 12; a
        // polyline whose layer is not in the list uses its layer number. A level with no code
        // keeps the level itself as its layer number.
        const int nivel = capa ? int(capa->nombre.A_Entero()) : l.id_capa;
        const auto c = codigos.find(nivel);
        l.id_capa = c != codigos.end() ? c->second : nivel;
        // The old pointer belongs to the old number. Enlaza_Capas_Calibracion looks the layer up
        // again when there are calibration layers.
        l.capa = nullptr;
        l.datos_dbf.reset();
        // The first altitude of the line becomes its level attribute; lines without altitudes are
        // left without one.
        if (!l.altitudes.empty()) {
            l.Crea_Atributos();
            l.atributos->nivel = l.altitudes.front();
        }
    }
    // The table goes last, after the polylines have let go of the records tied to it.
    polilineas.dbf.reset();
}

void TMapaVectorial::Enlaza_Capas_Calibracion()
{
    // Polylines point into the layer list, so after the copy each pointer is looked up again by
    // layer number. Without calibration layers the loader's own links stay as they are.
    if (!capas_calibracion_) return;
    polilineas.capas.Copia_Capas(*capas_calibracion_);
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i))
            polilineas.Polilinea(i).capa = polilineas.capas.Busca_Capa(polilineas.Polilinea(i).id_capa);
}

// Shows or hides each polyline by evaluating the condition on its table record.
void TMapaVectorial::Aplica_Condicion_Visible(const DString& condicion, TMonitorProc* monitor)
{
    TShapesDBFParser* dbf = polilineas.dbf.get();
    if (!dbf) return;
    TLectorFormulas formula;
    formula.Lee_Variables(condicion.c_str());
    for (int i = formula.Primero(); i < formula.Primero() + formula.Num(); i++) {
        // Each variable of the condition is a field name without the table's prefix, resolved once
        // to its column before the loop. One name that the table lacks ends the call with every
        // polyline's visibility unchanged.
        const DString nombre = DString(TShapesDBFParser::Prefijo_Campo) + formula[i].nombre;
        const int id = CamposRegistrados().Busca_Campo_Nombre(nombre.c_str());
        if (id < 0 || dbf->Indice_Campo(id) < 0) return;
        formula[i].columna = dbf->Indice_Campo(id);
    }
    if (monitor) monitor->Pon_Total(polilineas.Num_Polilineas());
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        // The result is cut to an integer and its lowest bit decides: 1 and 3 show the polyline,
        // 0, 0.9 and 2 hide it. Polylines without a readable record keep their state.
        TPolilineaCoords& p = polilineas.Polilinea(i);
        // A polyline whose record the table refused has none to read.
        if (const auto* shape = dynamic_cast<const TDatosShapeDBF*>(p.datos_dbf.get()); shape && shape->lector)
            p.Pon_Flag(Flag_Visible, (int64_t(shape->Evalua_Formula(formula)) & 1) != 0);
        if (monitor) monitor->Avanza();
    }
}

// Moves named points that have no layer (`id_capa` 0) to a "Labels" layer whose scale depends on
// how crowded the text is. It runs on opening and again before saving: points already moved to a
// layer with another number no longer count, so the later call picks up only new ones.
void TMapaVectorial::Crea_Capa_Labels()
{
    if (!requiere_elementos) return;
    int64_t largo = 0;
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) {
            const TPolilineaCoords& p = polilineas.Polilinea(i);
            if (p.tipo == Polilinea_Punto && p.id_capa == 0) largo += p.nombre.Longitud();
        }
    // Without any text, or without a valid extent, there is no density to compute.
    if (largo == 0 || !extension.Es_Valido()) return;
    const double area = extension.Ancho_Metros() * extension.Alto_Metros();
    if (area < 1) return;
    // The value handed to the layer is the inverse, sqrt(area / (320 * characters)). For 500
    // characters on 16 km by 25 km: sqrt(160000) = 400 over sqrt(4e8) = 20000 gives 0.02, hence
    // 50. Twice the text on the same area gives a smaller value.
    const double densidad = std::sqrt(320.0 * double(largo)) / std::sqrt(area);
    // Written as a negation so that a NaN is rejected too; the bound also keeps the inverse below
    // 1e7.
    if (!(densidad > 1e-7)) return;
    const uint32_t negro = 0, blanco = 0xFFFFFF;
    const int id = polilineas.capas.Anyade_Capa_Nombre("Labels", true, 1 / densidad, &negro, &blanco, 1.0f, 17000);
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) {
            TPolilineaCoords& p = polilineas.Polilinea(i);
            if (p.tipo == Polilinea_Punto && p.id_capa == 0 && !p.nombre.Es_Vacia()) p.id_capa = id;
        }
}

void TMapaVectorial::Vacia_Redes()
{
    redes_mapa->Vacia();
}

int TMapaVectorial::Poligono_En(const TPuntoCoord& c)
{
    // Where polygons overlap, the first in list order wins; -1 when none holds the point.
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i) && polilineas.Polilinea(i).Punto_Dentro(c, &polilineas.proyeccion)) return i;
    return -1;
}

void TMapaVectorial::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    TZonaMapa::Cambia_Datum(datum_anterior, datum_nuevo);
    // The networks are converted separately from what the base class holds; with only one of the
    // two calls they would end up in different datums.
    redes_mapa->Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TMapaVectorial::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    // Field 835 is the only one answered here: 1 when the map has a network, 0 when not.
    if (id != 835) return TZonaMapa::Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad);
    valor.valor = redes_mapa->Tiene_Red() ? 1 : 0;
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

int64_t TMapaVectorial::Memoria_Usada(bool recalcula)
{
    return redes_mapa->Memoria_Usada(recalcula) + TZonaMapa::Memoria_Usada(recalcula);
}

bool TMapaVectorial::Contiene_Punto(const TPuntoCoord& c, TProyeccion* proyeccion)
{
    // A contour with points decides alone, even for a point inside the rectangle of the extent.
    // The extent serves only when there is no contour, and an invalid one contains nothing.
    if (contorno.puntos.Num() > 0) return contorno.Punto_Dentro(c, proyeccion);
    return extension.Es_Valido() && extension.Contiene(c);
}

bool TMapaVectorial::Tiene_Red()
{
    return redes_mapa->Tiene_Red();
}

// Writes an edited polyline at once when the loader holds the file open. False means that nothing
// was written here, either because the map is not edited in place or because the write failed,
// which also raises a warning.
bool TMapaVectorial::Polilinea_Modificada(TElementoGPS* hijo)
{
    if (!cargador || !cargador->Mantiene_Abierto() || !hijo) return false;
    if (hijo->Tipo() == Tipo_Capa) return cargador->Anyade_Capa();
    if (hijo->Tipo() != Tipo_Polilinea) return false;
    auto& p = static_cast<TPolilineaCoords&>(*hijo);
    DString error;
    if (!cargador->Guarda_Polilinea(p, error)) {
        CallbackWarnings().Aviso(15001, (DString("Error saving polyline: ") + error).c_str(), 0);
        return false;
    }
    TRectCoord e;
    // The extent only grows: a polyline that was shortened or moved inwards does not shrink it.
    if (p.Calcula_Extension(e)) extension.Incluye_Rect(e);
    return true;
}

bool TMapaVectorial::Borra_Polilinea(TElementoGPS* hijo)
{
    if (!cargador || !cargador->Mantiene_Abierto() || !hijo || hijo->Tipo() != Tipo_Polilinea) return false;
    auto& p = static_cast<TPolilineaCoords&>(*hijo);
    DString error;
    // The file comes first: if it refuses, the polyline stays in memory as well and the two still
    // agree.
    if (!cargador->Borra_Polilinea(p, error)) return false;
    return polilineas.Quita_Hijo(&p);
}

void TMapaVectorial::Marca_Modificado()
{
    // Changes to a map edited in place are already in its file, so the parent is marked and not
    // this map. Without a parent the usual marking applies.
    if (cargador && cargador->Mantiene_Abierto() && Retorna_Padre()) {
        Retorna_Padre()->Marca_Modificado();
        TRectCoord e;
        if (polilineas.Calcula_Extension(e)) extension.Incluye_Rect(e);
        return;
    }
    TZonaMapa::Marca_Modificado();
}

// What the base class does not take is converted to polylines: tracks, track sections and routes.
// After a track or a route the original is consumed, so the caller must not use it again after
// true.
bool TMapaVectorial::Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error)
{
    if (TZonaMapa::Anyade_Elemento(elemento, reservado, error)) {
        Marca_Modificado();
        return true;
    }
    if (!elemento) return false;
    TElementoGPS* padre = elemento->Retorna_Padre();
    switch (elemento->Tipo()) {
    case Tipo_Track:
        polilineas.Anyade_Track(static_cast<TVolGPS&>(*elemento), 0);
        Marca_Modificado();
        break;
    case Tipo_Tramo_Track: {
        const auto& tramo = static_cast<TTramoTrack&>(*elemento);
        if (!tramo.Vol || !tramo.Rango_Valido()) return false;
        auto* p = new TPolilineaCoords(&polilineas);
        Convierte_Tramo_Track_a_Polilinea(*tramo.Vol, *p, tramo.Indice_Inicio, tramo.Indice_Final);
        polilineas.Anyade_Polilinea(p);
        // Returns before the deletion below: the section is only copied and stays with its owner.
        return true;
    }
    case Tipo_Ruta: {
        auto* p = new TPolilineaCoords(&polilineas);
        Convierte_Ruta_a_Polilinea(static_cast<TRuta&>(*elemento), *p);
        polilineas.Anyade_Polilinea(p);
        break;
    }
    default: return false;
    }
    // An element with a parent is deleted only if the parent lets it go; otherwise the parent
    // would keep a pointer to freed memory.
    if (!padre || padre->Quita_Hijo(elemento)) delete elemento;
    return true;
}

bool TMapaVectorial::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    Crea_Capa_Labels();
    // Saved over its own table: the rows are read from the table's working copy,
    // made before any writer replaces the file.
    const DString tabla_nueva = Con_Extension(DString(nombre.c_str()), "dbf");
    if (polilineas.dbf && polilineas.dbf->Fichero_Tabla() == TStringNomFitx(tabla_nueva.c_str()) &&
        !polilineas.dbf->Tabla_Escritura()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {tabla_nueva.c_str()});
        return false;
    }
    // A loader of another file cannot write this one; without it the writer is chosen by the new
    // name's extension.
    if (cargador && !(cargador->fichero == nombre)) cargador.reset();
    if (cargador) {
        // A map edited in place already has its changes in this file, so saving it whole over
        // itself is refused.
        if (cargador->Mantiene_Abierto()) {
            error = "Error saving all on a random save map";
            return false;
        }
        return cargador->Crea_Fichero(DString(nombre.c_str()), error, monitor, polilineas);
    }
    const bool shp = nombre.Es_Extension("SHP");
    if (ListaMapasPlugIn().Es_Formato_Vectorial(nombre)) {
        TPlugInVectorMapLoader escritor;
        escritor.proyeccion.Copia(&polilineas.proyeccion);
        escritor.datum = Lista_Datums().Indice_Actual();
        return escritor.Crea_Fichero(DString(nombre.c_str()), error, monitor, polilineas);
    }
    if (TGdalVectorMapLoader::Escribe_Formato(nombre)) {
        TGdalVectorMapLoader escritor;
        // With no export projection chosen, the same default is used as for a file read without
        // ".prj". A negative export datum likewise means the current one.
        if (ProyeccionExport.No_Definida()) {
            escritor.proyeccion.Set_Tipo(1);
            escritor.proyeccion.Set_Metros_LatLon(false);
        } else {
            escritor.proyeccion.Copia(&ProyeccionExport);
            if (!escritor.proyeccion.Es_Metrica()) escritor.proyeccion.Set_Metros_LatLon(false);
        }
        escritor.datum = DatumExport >= 0 ? DatumExport : Lista_Datums().Indice_Actual();
        if (!escritor.Crea_Fichero(DString(nombre.c_str()), error, monitor, polilineas)) return false;
        // The ".prj" uses the writer's own projection and datum, so that it describes the
        // coordinates just written and not those of the map in memory.
        if (shp && !Graba_PRJ(escritor.proyeccion, nombre, escritor.datum, error)) return false;
    } else if (!TZonaMapa::Guarda_Como(nombre, error, monitor)) {
        return false;
    }
    // Only shapefiles and zone files are given a table beside them; the other formats are finished
    // here.
    if (!shp && !Es_Zona(nombre)) return true;
    if (polilineas.dbf && polilineas.dbf->Tabla()) return Copia_Tabla(tabla_nueva, error);
    // A zone file without a table ends here too, as does a shapefile whose first polyline is
    // missing, since that polyline supplies the fields.
    if (!shp || polilineas.Num_Polilineas() == 0 || !polilineas.Existe(0)) return true;
    // A map without a table: the fields of its first polyline for all.
    TCampos campos;
    polilineas.Polilinea(0).Retorna_Campos(campos);
    VectorP<TElementoGPS> elementos(polilineas.Num_Polilineas() + 1, 100, false);
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) elementos.Inserta(&polilineas.Polilinea(i));
    TShapesDBFParser tabla;
    return tabla.Guarda_DBF(tabla_nueva, campos, elementos, error, monitor);
}

// Writes one row per existing polyline, in list order, so the rows match the shapes after
// deletions. With polylines 0, 1 and 2 and the second one deleted, the record of polyline 2
// becomes row 1.
bool TMapaVectorial::Copia_Tabla(const DString& nombre, DString& error)
{
    TParserDBF& origen = *polilineas.dbf->Tabla();
    TParserDBF destino;
    for (int c = 0; c < origen.campos.Num(); c++) {
        TCampoDBF& d = destino.campos.Nuevo();
        const TCampoDBF& o = origen.campos[c];
        d.nombre = o.nombre;
        d.tipo = o.tipo;
        d.longitud = o.longitud;
        d.decimales = o.decimales;
    }
    if (!destino.Crea(nombre, error)) return false;
    int registro = 0;
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        const auto* shape = dynamic_cast<const TDatosShapeDBF*>(polilineas.Polilinea(i).datos_dbf.get());
        // The row is added even when the polyline has no record; leaving it out would shift the
        // rows of all polylines after it.
        destino.Anyade_Registro();
        for (int c = 0; shape && shape->lector && c < origen.campos.Num(); c++) {
            DString v;
            // Two numberings meet here: `shape->registro` is the row in the old table, `registro`
            // the row in the new one.
            origen.Lee_Valor(shape->registro, c, v);
            if (!destino.Escribe_Valor(registro, c, v)) {
                error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
                return false;
            }
        }
        registro++;
    }
    destino.Cierra();
    return true;
}

void TMapaVectorial::Borra_Capa(TElementoGPS* capa, bool con_polilineas)
{
    if (auto* c = dynamic_cast<TCapaPolilineas*>(capa)) polilineas.Borra_Capa(*c, con_polilineas);
}
