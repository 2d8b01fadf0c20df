/*
 * Turns images, vector files and elevation files into maps, asking for projection, datum and
 * target through the dialog interface before anything is written. Each import first reads a source
 * to propose answers, stores the replies in the importer's shared projection, datum, options and
 * cell size, and then converts with those values, so they must be set before a conversion runs.
 * Vector conversion goes through a slow task that calls back into the importer and picks the route
 * by the target's extension. Written maps collect in one list and skipped files in another, which
 * the closing message empties.
 */
#include "maps/production/Importador_mapas.h"

#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "coords/Datums.h"
#include "data/Atributos_lineas.h"
#include "drawing/Dibig_format.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Mapa_vectorial.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {
// File kinds of the save dialogs.
constexpr int Tipo_Imp = 26, Tipo_Mpv = 29, Tipo_Hdr = 14, Tipo_Hdr_Dem = 23;

// Removes what a failed write left under that name, when nothing was there before.
class TDestinoNuevo {
public:
    // Existence is recorded here, so the object must be made before the write starts; made
    // afterwards, it would find the new file and Descarta would leave a partial one behind.
    explicit TDestinoNuevo(const TStringNomFitx& nombre) : nombre_(nombre), existia_(nombre.Existe()) {}
    void Descarta() const
    {
        // A target that was already there is not removed, so a failed overwrite does not also
        // delete the file the user had.
        if (existia_) return;
        std::error_code e;
        // With an error_code, a failed removal is reported there instead of thrown, and it is
        // ignored so that the caller still reports the error of the write.
        std::filesystem::remove(nombre_.c_str(), e);
        // The table an editable map writes beside itself.
        TStringNomFitx tabla = nombre_;
        tabla.Cambia_Extension("dbf");
        if (!tabla.Existe() || nombre_.Es_Extension("SHP")) return;
        std::filesystem::remove(tabla.c_str(), e);
    }

private:
    TStringNomFitx nombre_;
    bool existia_;
};

bool Misma_Extension(const TStringNomFitx& a, const TStringNomFitx& b)
{
    return a.Retorna_Extension().Compara_Sin_Mayusculas(b.Retorna_Extension().c_str()) == 0;
}

// The plane box of a map file's chart, as the dialog shows it; empty when unknown.
TRectDouble Extension_Plana(TMapa& chart)
{
    TRectDouble r;
    // The tests run in order: the size must be known before the matrix is calculated, and the box
    // is asked for only once the matrix exists. Failing any of them leaves the default rectangle.
    if (chart.ancho > 0 && chart.alto > 0 && chart.Calcula_Matriz_Calibracion()) chart.Extension_Proyectada(r);
    return r;
}

} // namespace

// carpeta_de is a file name of which only the directory is used. With "/out/x.imp", "/in/a.tif"
// and "imp" the result is "/out/a.imp".
TStringNomFitx Destino_En_Carpeta(const TStringNomFitx& carpeta_de, const TStringNomFitx& fuente,
                                  const char* extension)
{
    TStringNomFitx destino = fuente;
    destino.Cambia_Directorio(carpeta_de.Directorio().c_str());
    destino.Cambia_Extension(extension);
    return destino;
}

// An empty selection returns false with no error text, which lets Importa end silently instead of
// showing an empty message.
bool TImportadorMapas::Comprueba_Seleccion(const Vector<DString>& ficheros, DString& error)
{
    for (int i = 0; i < ficheros.Num(); i++) {
        const TStringNomFitx f(ficheros[i].c_str());
        if (f.Es_Extension("TFW") || f.Es_Extension("JFW")) {
            error = "Please, select an image file, but not TFW of JFW files!";
            return false;
        }
    }
    // Comparing each file with the first is enough to prove that all share one extension. Case is
    // ignored, so "a.TIF" and "b.tif" may be chosen together.
    for (int i = 1; i < ficheros.Num(); i++)
        if (!Misma_Extension(TStringNomFitx(ficheros[i].c_str()), TStringNomFitx(ficheros[0].c_str()))) {
            error = "If you select multiple files, select all of them of the same type.";
            return false;
        }
    return ficheros.Num() > 0;
}

bool TImportadorMapas::Es_Vectorial(const TStringNomFitx& f)
{
    for (const char* e : {"DWG", "DXF", "E00", "SHP", "DGN", "TAB", "MIF", "GML"})
        if (f.Es_Extension(e)) return true;
    // The plug-ins are asked only when no built-in extension matched.
    return ListaMapasPlugIn().Es_Formato_Vectorial(f);
}

TImportadorMapas::TImportadorMapas(TDialogosImportacion& dialogos) : dialogos_(dialogos) {}

TImportadorMapas::~TImportadorMapas() = default;

bool TImportadorMapas::Importa(Vector<DString>& ficheros)
{
    DString error;
    if (!Comprueba_Seleccion(ficheros, error)) {
        if (!error.Es_Vacia()) dialogos_.Error(error);
        return false;
    }
    // Vector files also take this route: Importa_Imagenes looks at the first file and passes the
    // list on to Importa_Vectorial.
    return Importa_Imagenes(ficheros);
}

// The chosen files keep their order at the front. Callers rely on this, because index 0 is the
// file the dialogs were about and the one that receives the chosen target name.
std::vector<TStringNomFitx> TImportadorMapas::Lista_Fuentes(const Vector<DString>& ficheros, bool carpeta) const
{
    std::vector<TStringNomFitx> lista;
    for (int i = 0; i < ficheros.Num(); i++) lista.emplace_back(ficheros[i].c_str());
    if (!carpeta || lista.empty()) return lista;
    const TStringNomFitx primero = lista.front();
    std::vector<TStringNomFitx> resto;
    std::error_code e;
    const DString dir = primero.Directorio();
    // A name without a directory means the current one. A folder that cannot be opened gives an
    // empty iteration, leaving just the chosen files.
    for (const auto& entrada : std::filesystem::directory_iterator(dir.Es_Vacia() ? "." : dir.c_str(), e)) {
        if (!entrada.is_regular_file(e)) continue;
        TStringNomFitx f(entrada.path().string().c_str());
        const bool elegido = std::any_of(lista.begin(), lista.end(), [&](const TStringNomFitx& l) {
            std::error_code e2;
            // Files are compared by identity rather than by spelling, so "a.tif" and "./a.tif"
            // count as one and it is not imported twice. A comparison that fails counts as
            // different.
            return std::filesystem::equivalent(l.c_str(), f.c_str(), e2);
        });
        if (!elegido && Misma_Extension(f, primero)) resto.push_back(f);
    }
    // In name order, so that runs over one folder agree.
    std::sort(resto.begin(), resto.end(), [](const TStringNomFitx& a, const TStringNomFitx& b) {
        // The order is by bytes, so upper case sorts before lower case: "B.tif" comes before
        // "a.tif".
        return std::string_view(a.Vista()) < std::string_view(b.Vista());
    });
    lista.insert(lista.end(), resto.begin(), resto.end());
    return lista;
}

bool TImportadorMapas::Informa_Fallidos()
{
    if (fallidos_.Num() == 0) return true;
    DString texto("These files could not be imported:");
    for (int i = 0; i < fallidos_.Num(); i++) texto << "\r\n  " << fallidos_[i];
    // The list is emptied once shown; otherwise a later import with the same importer would report
    // these files again.
    fallidos_.Vacia();
    dialogos_.Error(texto);
    return false;
}

// --- Images

bool TImportadorMapas::Importa_Imagen(const TStringNomFitx& imagen, const TStringNomFitx& destino, DString& error)
{
    TMapa chart(nullptr);
    chart.proyeccion.Copia(&proyeccion);
    chart.datum = datum;
    bool calibrado = false;
    if (!chart.Lee_Georreferencia(imagen, error, calibrado)) return false;
    // The image itself is opened for its size only when the georeference gave none.
    if ((chart.ancho <= 0 || chart.alto <= 0) && !Lee_Tamano_Imagen(imagen.c_str(), chart.ancho, chart.alto)) {
        error = DString("Cannot read the size of the image ") + imagen;
        return false;
    }
    // Reading the georeference can replace both values with those of the file, so the ones chosen
    // for the job are put back before the points and the matrix are calculated from them.
    chart.proyeccion.Copia(&proyeccion);
    chart.datum = datum;
    if (!chart.Calcula_Coordenadas_Puntos(error) || !chart.Calcula_Matriz_Calibracion()) {
        if (error.Es_Vacia()) error = "Error creating transformation matrix for this map";
        return false;
    }
    chart.Construye_Poligono();
    // The guard is made just before saving; the failures above return without having touched the
    // target.
    const TDestinoNuevo nuevo(destino);
    if (!chart.Guarda_IMP(destino, error)) {
        nuevo.Descarta();
        return false;
    }
    producidos.push_back(destino);
    return true;
}

bool TImportadorMapas::Importa_Imagen_Adicional(const TStringNomFitx& carpeta, const TStringNomFitx& imagen,
                                                int datum_dado, const TProyeccion& proyeccion_dada, DString& error)
{
    // The given projection and datum replace the importer's own and stay in force for later calls.
    proyeccion.Copia(&proyeccion_dada);
    datum = datum_dado;
    return Importa_Imagen(imagen, Destino_En_Carpeta(carpeta, imagen, "imp"), error);
}

bool TImportadorMapas::Importa_Imagenes(Vector<DString>& ficheros)
{
    if (ficheros.Num() == 0) return false;
    const TStringNomFitx primero(ficheros[0].c_str());
    if (Es_Vectorial(primero)) return Importa_Vectorial(ficheros, true);
    // The georeference first, on the plane, for the dialog's extent.
    TMapa chart(nullptr);
    DString error;
    bool calibrado = false;
    // This reading only supplies the proposals for the dialog. Importa_Imagen reads the file again
    // with the values the user accepts.
    if (!chart.Lee_Georreferencia(primero, error, calibrado)) {
        dialogos_.Error(error.Es_Vacia() ? DString("Unknown error reading map calibration.") : error);
        dialogos_.Calibracion_Manual(primero);
        return false;
    }
    // A failure here is not fatal: the dialog then gets an empty extent, and Importa_Imagen
    // repeats the check and reports the error.
    if (chart.ancho <= 0) Lee_Tamano_Imagen(primero.c_str(), chart.ancho, chart.alto);
    proyeccion.Copia(&chart.proyeccion);
    datum = chart.datum;
    // The whole folder is offered only when a single file was chosen; a list of several is taken
    // as the full selection.
    if (!dialogos_.Proyeccion_Datum(primero, Extension_Plana(chart), false, ficheros.Num() == 1,
                                    proyeccion, datum, opciones_))
        return false;
    TStringNomFitx destino = primero;
    destino.Cambia_Extension("imp");
    if (!dialogos_.Destino(destino, Tipo_Imp, nullptr)) return false;
    // The first image decides the run: if it fails, the others are not tried. From the second on,
    // a failure only adds the file to the closing message.
    if (!Importa_Imagen(primero, destino, error)) {
        dialogos_.Error(error);
        return false;
    }
    const std::vector<TStringNomFitx> fuentes = Lista_Fuentes(ficheros, opciones_.carpeta);
    for (size_t i = 1; i < fuentes.size(); i++) {
        DString e;
        if (!Importa_Imagen(fuentes[i], Destino_En_Carpeta(destino, fuentes[i], "imp"), e))
            fallidos_.Anyadir(DString(fuentes[i]) + ": " + e);
    }
    ficheros[0] = destino;
    // The result is ignored on purpose of the return value: with the first image written the
    // import counts as done, even if others were skipped.
    Informa_Fallidos();
    return true;
}

// --- Vector files

namespace {

// A vector map file read whole in the projection and datum it names (a zone's own, a
// ".prj" beside it); one naming none in those of the job when given, which the user
// chose for it, else in geographic degrees.
bool Lee_Fuente(const TStringNomFitx& fuente, TMapaVectorial& mapa, DString& error,
                const TProyeccion* proyeccion = nullptr, int datum = -1)
{
    if (proyeccion && !TMapaVectorial::Nombra_Proyeccion(fuente.c_str())) {
        // The reader gets a copy, so the job's projection stays the same for the next file
        // whatever the call does to its argument.
        TProyeccion del_trabajo;
        del_trabajo.Copia(proyeccion);
        return mapa.Abre_Con_Proyeccion(fuente.c_str(), del_trabajo, datum, error, nullptr, 0);
    }
    return mapa.Abre_Cabecera(fuente.c_str(), error, nullptr, nullptr, true) &&
           mapa.Abre_Cabecera(fuente.c_str(), error, nullptr, nullptr, false);
}

// The editable map keeps a line's level, not heights per point: a line of one
// height (a contour) takes it as its level.
void Guarda_Niveles(TCjtoPolilineasCoords& cjto)
{
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        // Skipped are lines without points, lines whose first point has no height, and lines that
        // already have a level. A level of -9998 or lower counts as not set.
        if (p.puntos.Num() == 0 || p.Altitud(0) == Sin_Altitud_Polilinea || (p.atributos && p.atributos->nivel > -9998))
            continue;
        // The comparison is exact. Heights 120, 120, 120 give level 120, while 120, 120, 121 leave
        // the line without a level.
        if (std::ranges::all_of(p.altitudes, [&](float h) { return h == p.altitudes[0]; })) {
            p.Crea_Atributos();
            p.atributos->nivel = p.altitudes[0];
        }
    }
}

// Saves the map by the target's extension: fast maps through the fast writer.
bool Guarda_Vectorial(TMapaVectorial& mapa, const TStringNomFitx& destino, DString& error, TMonitorProc* monitor)
{
    const TDestinoNuevo nuevo(destino);
    // The extent from the polylines, which a map made here has not read.
    mapa.polilineas.Asigna_Capas();
    mapa.polilineas.Calcula_Extremos();
    if (mapa.polilineas.extremos.Es_Valido()) {
        // The extent is reset first so that it comes from the present polylines alone. When they
        // give no valid extremes, the map keeps the extent it had.
        mapa.extension = TRectCoord();
        mapa.polilineas.Calcula_Extension(mapa.extension);
    }
    // A negative datum means that none is set, so the current one of the datum list is used before
    // saving.
    if (mapa.datum < 0) mapa.datum = Lista_Datums().Indice_Actual();
    bool ok = false;
    if (destino.Es_Extension("MPVF")) {
        TRectCoord extension;
        if (!mapa.polilineas.Calcula_Extension(extension)) {
            error = DString("No polylines to write into ") + destino;
            // Nothing has been written yet at this point, so there is nothing to discard.
            return false;
        }
        int64_t puntos = 0;
        for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++)
            if (mapa.polilineas.Existe(i)) puntos += mapa.polilineas.Polilinea(i).puntos.Num();
        std::vector<TCjtoPolilineasCoords*> cjtos{&mapa.polilineas};
        TParamsCreateVect params;
        // The levels are derived from the extent, the total number of points and the minimum scale
        // of the layers, which is why the points of all existing polylines are counted first.
        params.Niveles_Defecto(extension, puntos, Escala_Minima_Capas(cjtos), &mapa.polilineas.categorias);
        // Fast maps are written in Mercator here, whatever projection the source or the job has.
        TProyeccion mercator;
        mercator.Lee_IMP("Mercator", error);
        TMapaVectorialFastCreator fast(nullptr);
        ok = Escribe_Cjtos_Fast(fast, cjtos, destino.c_str(), extension, mercator, params, 1, error, monitor);
    } else {
        // This changes the map in memory and must precede the save, or contour heights would not
        // reach the file as levels.
        Guarda_Niveles(mapa.polilineas);
        ok = mapa.Guarda_Como(destino, error, monitor);
    }
    if (!ok) {
        nuevo.Descarta();
        if (error.Es_Vacia()) error = DString("Cannot write ") + destino;
    }
    return ok;
}

// The file's polylines appended to the map in a layer of their own, named by the file.
void Anyade_En_Capa(TMapaVectorial& salida, TMapaVectorial& fuente, const TStringNomFitx& fichero)
{
    const int id = salida.polilineas.capas.Id_Libre();
    salida.polilineas.capas.Anyade_Capa_Nombre(fichero.Nombre_Sin_Ext(), true, -1, nullptr, nullptr, 1.0f, id);
    for (int i = 0; i < fuente.polilineas.Num_Polilineas(); i++) {
        if (!fuente.polilineas.Existe(i)) continue;
        // The line is copied because the source map is destroyed before the next file is read. Its
        // own layer number is then overwritten, so all layers of the source end up in the single
        // one named after the file.
        auto* p = new TPolilineaCoords();
        p->Copia(fuente.polilineas.Polilinea(i));
        p->id_capa = id;
        salida.polilineas.Anyade_Polilinea(p);
    }
}

// The file's lines with altitudes (contour lines) into the relief's level lines,
// the file read as Lee_Fuente reads it; false when it cannot be read or holds none.
bool Anyade_Curvas(TRelieve& relieve, const TStringNomFitx& fichero, DString& error,
                   const TProyeccion* proyeccion = nullptr, int datum = -1)
{
    TMapaVectorial mapa(nullptr);
    if (!Lee_Fuente(fichero, mapa, error, proyeccion, datum)) return false;
    Ttin& tin = relieve.Paisaje();
    // The relief may already hold lines of earlier files, so success is judged by growth: 40 lines
    // before and 40 after means this file gave none.
    const int antes = tin.lineas.Num();
    for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++) {
        if (!mapa.polilineas.Existe(i)) continue;
        const TPolilineaCoords& p = mapa.polilineas.Polilinea(i);
        const bool con_nivel = p.atributos && p.atributos->nivel > -9998;
        // A line is usable if its first point has a height or its attributes carry a level. With
        // both, the heights per point are kept and the level is not used.
        if (p.puntos.Num() == 0 || (p.Altitud(0) == Sin_Altitud_Polilinea && !con_nivel)) continue;
        auto* linea = new TPolilineaCoords();
        linea->Copia(p);
        // A line of an editable map carries its height as its level.
        if (linea->Altitud(0) == Sin_Altitud_Polilinea)
            for (int k = 0; k < linea->puntos.Num(); k++) linea->Pon_Altitud(k, p.atributos->nivel);
        // Layer numbers of the source map are not carried over; all level lines go to layer 0.
        linea->id_capa = 0;
        linea->Pon_Padre(&tin);
        tin.lineas.Inserta(linea);
    }
    if (tin.lineas.Num() == antes) {
        error = "the file holds no lines with altitudes";
        return false;
    }
    tin.lineas_cambiadas = true;
    return true;
}

} // namespace

bool TImportadorMapas::Convierte_Mapa_Importado(const std::vector<TStringNomFitx>& fuentes,
                                                const TStringNomFitx& destino, DString& error,
                                                TMonitorProc* monitor)
{
    // A layer per file only makes sense with several sources: one chosen file without the folder
    // option is merged with its own layers.
    const bool en_capas = opciones_.capa_por_fichero && (opciones_.carpeta || fuentes.size() > 1);
    std::unique_ptr<TMapaVectorial> unico;
    if (opciones_.todo_en_uno) unico = std::make_unique<TMapaVectorial>(nullptr);
    bool alguno = false;
    for (size_t i = 0; i < fuentes.size(); i++) {
        // Cancelling leaves an all-in-one map unwritten, since it is saved only after the loop.
        // Separate maps already saved stay in producidos.
        if (monitor && monitor->Cancelado()) return false;
        const TStringNomFitx& fuente = fuentes[i];
        // The first file read whole before the task is not read again; its memory
        // goes once it is converted.
        std::unique_ptr<TMapaVectorial> lectura = std::move(primero_leido_);
        // The move above empties the member on the first pass, so the held map can serve only the
        // first source, and only if its file name matches.
        if (!lectura || !(lectura->fichero == fuente)) lectura = std::make_unique<TMapaVectorial>(nullptr);
        TMapaVectorial& leido = *lectura;
        DString e;
        if (!Lee_Fuente(fuente, leido, e, &proyeccion, datum)) {
            fallidos_.Anyadir(DString(fuente) + ": " + e);
            continue;
        }
        if (unico) {
            // The combined map takes the projection of the first file that could be read, which
            // need not be the first in the list.
            if (!alguno) unico->polilineas.proyeccion.Copia(&leido.polilineas.proyeccion);
            if (en_capas)
                Anyade_En_Capa(*unico, leido, fuente);
            else
                unico->polilineas.Anyade_Copia(leido.polilineas);
            alguno = true;
            continue;
        }
        // Each file its own map: the chosen target, then the others by their own names.
        const TStringNomFitx propio = i == 0 ? destino : Destino_En_Carpeta(destino, fuente,
                                                                            destino.Retorna_Extension().c_str());
        if (!Guarda_Vectorial(leido, propio, e, monitor)) {
            fallidos_.Anyadir(DString(fuente) + ": " + e);
            continue;
        }
        producidos.push_back(propio);
        alguno = true;
    }
    if (unico && alguno) {
        // With everything in one map a failed save loses the whole result, so it fails the
        // conversion instead of being listed as a skipped file.
        if (!Guarda_Vectorial(*unico, destino, error, monitor)) return false;
        producidos.push_back(destino);
    }
    // When no file could be converted, the first failure serves as the reason shown to the user.
    if (!alguno && error.Es_Vacia() && fallidos_.Num()) error = fallidos_[0];
    return alguno;
}

// The cell size and projection come from the importer and must be set beforehand. They matter only
// for a grid; a "3DR" target saves the lines' relief directly.
bool TImportadorMapas::Escribe_Relieve(TRelieve& relieve, const TStringNomFitx& nombre, DString& error,
                                       TMonitorProc* monitor)
{
    const TDestinoNuevo nuevo(nombre);
    bool ok = true;
    if (nombre.Es_Extension("3DR"))
        ok = relieve.Paisaje().Graba_3DR(nombre, error);
    else
        ok = relieve.Crea_Dem_de_Lineas(paso_dem, proyeccion, monitor, error, false) &&
             relieve.Dem()->Guarda_Como(nombre, error, monitor);
    if (!ok) {
        nuevo.Descarta();
        if (error.Es_Vacia()) error = DString("Cannot write ") + nombre;
        return false;
    }
    producidos.push_back(nombre);
    return true;
}

bool TImportadorMapas::Convierte_Curvas(const std::vector<TStringNomFitx>& fuentes, const TStringNomFitx& destino,
                                        DString& error, TMonitorProc* monitor)
{
    std::unique_ptr<TRelieve> unico;
    for (size_t i = 0; i < fuentes.size(); i++) {
        if (monitor && monitor->Cancelado()) return false;
        auto propio = std::make_unique<TRelieve>(nullptr);
        // Until one file has given lines, each gets a fresh relief. In all-in-one mode the first
        // successful one becomes the shared relief and later files add to it. Moving the pointer
        // does not move the object, so the reference stays valid.
        TRelieve& relieve = unico ? *unico : *propio;
        DString e;
        if (!Anyade_Curvas(relieve, fuentes[i], e, &proyeccion, datum)) {
            fallidos_.Anyadir(DString(fuentes[i]) + ": " + e);
            continue;
        }
        if (opciones_.todo_en_uno) {
            if (!unico) unico = std::move(propio);
            continue;
        }
        const TStringNomFitx nombre =
            i == 0 ? destino : Destino_En_Carpeta(destino, fuentes[i], destino.Retorna_Extension().c_str());
        if (!Escribe_Relieve(relieve, nombre, e, monitor)) fallidos_.Anyadir(DString(fuentes[i]) + ": " + e);
    }
    if (unico && !Escribe_Relieve(*unico, destino, error, monitor)) return false;
    if (producidos.empty() && error.Es_Vacia() && fallidos_.Num()) error = fallidos_[0];
    return !producidos.empty();
}

bool TImportadorMapas::Convierte(const std::vector<TStringNomFitx>& fuentes, const TStringNomFitx& destino,
                                 DString& error, TMonitorProc* monitor)
{
    if (destino.Es_Extension("HDR") || destino.Es_Extension("3DR"))
        return Convierte_Curvas(fuentes, destino, error, monitor);
    return Convierte_Mapa_Importado(fuentes, destino, error, monitor);
}

namespace {

// The source list is borrowed from the frame of Importa_Vectorial, so the job may be used only
// until the slow process returns there.
struct TTrabajo {
    TImportadorMapas* importador;
    const std::vector<TStringNomFitx>* fuentes;
    TStringNomFitx destino;
};

bool Tarea_Conversion(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* t = static_cast<TTrabajo*>(datos);
    return t->importador->Convierte(*t->fuentes, t->destino, error, monitor);
}

} // namespace

bool TImportadorMapas::Importa_Vectorial(Vector<DString>& ficheros, bool vectorial)
{
    if (ficheros.Num() == 0) return false;
    const TStringNomFitx primero(ficheros[0].c_str());
    // The source's extent, projection and datum as its loader reads them.
    auto leido = std::make_unique<TMapaVectorial>(nullptr);
    TMapaVectorial& info = *leido;
    DString error;
    const bool propia = TMapaVectorial::Nombra_Proyeccion(primero.c_str());
    // A file naming no projection is read in degrees to learn its extent; one in
    // other units fails that read and is read once the projection has been chosen.
    if (!info.Abre_Cabecera(primero.c_str(), error, nullptr, nullptr, true) && propia) {
        dialogos_.Error(error.Es_Vacia() ? DString("Cannot read ") + primero : error);
        return false;
    }
    proyeccion.Copia(&info.polilineas.proyeccion);
    datum = info.datum >= 0 ? info.datum : Lista_Datums().Indice_Actual();
    // What the file gave is kept apart because the dialog overwrites the members; the comparison
    // below needs both.
    TProyeccion leida;
    leida.Copia(&proyeccion);
    const int datum_leido = datum;
    TRectDouble extension;
    if (info.extension.Es_Valido()) {
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        info.extension.Limites_Grados(lon1, lat1, lon2, lat2);
        extension = TRectDouble(lon1, lon2, lat2, lat1);
    }
    if (!dialogos_.Proyeccion_Datum(primero, extension, true, ficheros.Num() == 1, proyeccion, datum,
                                    opciones_))
        return false;
    TStringNomFitx destino = primero;
    // This is only a proposal. The user may pick another extension, and Convierte goes by the
    // final one, not by the flag.
    destino.Cambia_Extension(vectorial ? "mpv" : "hdr");
    if (!dialogos_.Destino(destino, vectorial ? Tipo_Mpv : Tipo_Hdr, "Save the imported map"))
        return false;
    if (destino.Es_Extension("HDR") && !dialogos_.Parametros_DEM(paso_dem)) return false;
    const std::vector<TStringNomFitx> fuentes = Lista_Fuentes(ficheros, opciones_.carpeta);
    // The first file read whole serves the conversion when it is to be read as it was.
    if (info.Cargado() && (propia || (proyeccion.Igual(leida) && datum == datum_leido)))
        primero_leido_ = std::move(leido);
    TTrabajo trabajo{this, &fuentes, destino};
    const bool convertido = Ejecuta_Proceso_Lento(Tarea_Conversion, &trabajo, error, "Saving Vector Map",
                                                  IdiomaGPS.Texto(1), true, true, false);
    // The contour route and an early cancel do not take the held map, so it is released here.
    primero_leido_.reset();
    if (!convertido) {
        // The single error replaces the list of skipped files, which would otherwise show up in
        // the next import's message.
        fallidos_.Vacia();
        dialogos_.Error(error.Es_Vacia() ? DString("Cannot write ") + destino : error);
        return false;
    }
    // A successful conversion has written at least one map, so the list is not empty. If the first
    // source failed, this is the map of a later one.
    ficheros[0] = producidos.front();
    Informa_Fallidos();
    return true;
}

// --- Elevation files

bool TImportadorMapas::Importa_DEM_MPV(const TStringNomFitx& fuente, DString& error)
{
    TRelieve relieve(nullptr);
    TMapaVectorial info(nullptr);
    // The lines are read before any dialog opens, so a file without heights fails before the user
    // is asked anything.
    if (!Anyade_Curvas(relieve, fuente, error) || !info.Abre_Cabecera(fuente.c_str(), error, nullptr, nullptr, true)) {
        if (error.Es_Vacia()) error = DString("Cannot read ") + fuente;
        return false;
    }
    // The grid is computed on a plane: the map's own projection is only proposed.
    proyeccion.Copia(&info.polilineas.proyeccion);
    datum = info.datum >= 0 ? info.datum : Lista_Datums().Indice_Actual();
    TStringNomFitx destino = fuente;
    destino.Cambia_Extension("hdr");
    paso_dem = 50;
    // A "3DR" target needs no cell size, so that dialog is skipped.
    if (!dialogos_.Proyeccion_Datum(fuente, TRectDouble(), false, false, proyeccion, datum, opciones_) ||
        !dialogos_.Destino(destino, Tipo_Hdr, nullptr) ||
        (!destino.Es_Extension("3DR") && !dialogos_.Parametros_DEM(paso_dem)))
        return false;
    return Escribe_Relieve(relieve, destino, error, nullptr);
}

bool TImportadorMapas::Importa_DEM(Vector<DString>& ficheros)
{
    for (int i = 0; i < ficheros.Num(); i++) {
        const TStringNomFitx fuente(ficheros[i].c_str());
        DString error;
        if (fuente.Es_Extension("MPV")) {
            if (Importa_DEM_MPV(fuente, error)) continue;
            // An empty error means a cancelled dialog, which ends the whole batch, unlike a failed
            // file, which is noted and passed over.
            if (error.Es_Vacia()) return false;
            fallidos_.Anyadir(DString(fuente) + ": " + error);
            continue;
        }
        Tdem dem(nullptr, nullptr);
        bool necesita = false;
        // The first attempt passes no projection; the importer reports through necesita whether
        // one has to be asked for.
        if (!dem.Importa(fuente, necesita, error, nullptr, -2, nullptr)) {
            fallidos_.Anyadir(DString(fuente) + ": " + error);
            continue;
        }
        TStringNomFitx destino = fuente;
        destino.Cambia_Extension("hdr");
        if (!dialogos_.Destino(destino, Tipo_Hdr_Dem, nullptr)) return false;
        if (necesita) {
            TRectDouble extension = dem.Rect_Proy();
            if (!dialogos_.Proyeccion_Datum(fuente, extension, false, false, proyeccion, datum, opciones_))
                return false;
            // The file is imported again, now with the user's answers, so that the grid is saved
            // with them.
            if (!dem.Importa(fuente, necesita, error, &proyeccion, datum, nullptr)) {
                fallidos_.Anyadir(DString(fuente) + ": " + error);
                continue;
            }
        }
        const TDestinoNuevo nuevo(destino);
        if (!dem.Guarda_Como(destino, error, nullptr)) {
            nuevo.Descarta();
            fallidos_.Anyadir(DString(fuente) + ": " + error);
            continue;
        }
        producidos.push_back(destino);
    }
    // A lone failure is shown by its own text, without the heading of the list message.
    if (producidos.empty() && fallidos_.Num() == 1) {
        dialogos_.Error(fallidos_[0]);
        fallidos_.Vacia();
        return false;
    }
    // The message comes first so that it appears even when nothing was produced. Unlike the image
    // and vector imports, this one returns true only if no file was skipped.
    return Informa_Fallidos() && !producidos.empty();
}

bool TImportadorMapas::Crea_DEM(TRelieve& relieve, const TStringNomFitx& destino, DString& error)
{
    if (destino.Es_Extension("3DR")) {
        error = DString("A grid is not saved as a triangulated relief: ") + destino;
        return false;
    }
    const TDestinoNuevo nuevo(destino);
    // The grid is made inside the caller's relief and then saved from there. Errors are returned
    // as text, without a dialog.
    if (!relieve.Crea_Dem_de_Lineas(paso_dem, proyeccion, nullptr, error, false) ||
        !relieve.Dem()->Guarda_Como(destino, error, nullptr)) {
        nuevo.Descarta();
        if (error.Es_Vacia()) error = DString("Cannot write ") + destino;
        return false;
    }
    producidos.push_back(destino);
    return true;
}
