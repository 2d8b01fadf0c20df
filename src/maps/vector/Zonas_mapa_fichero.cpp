// The zone file ".zna" (".mpv" the same): its header and data sections read and
// written, every count and length checked against the bytes left before anything
// is reserved; and the dispatch of a zone's other formats by extension.

#include "maps/vector/Zonas_mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "data/Dibujo_vectorial.h"
#include "maps/vector/Dibujo_vectorial_polilineas.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Redes_mapa_mpv.h"

namespace {

// Reads and writes the binary zone file and sends other formats to their own readers by extension.
// A read checks the version, then takes the header, the polylines, the networks and the address
// index, each part starting where the one before left the file; the version decides which fields
// are there. Guarda_Como writes the same sequence at Version_Actual, so a change to the order or
// size of a field has to be made on both sides. Points are changed to the working datum once
// everything has been read.
constexpr int32_t Numero_Fijo = int32_t(0x780044CE);
constexpr uint8_t Byte_Fijo = 45;
constexpr uint8_t Marca_Datos = 74;
// The fewest bytes a polyline record takes: a point count at least.
constexpr int64_t Bytes_Minimos_Polilinea = 4;

// The bound for counts and lengths taken from the file, so that a damaged one is refused before
// memory is reserved for it.
int64_t Resto(TFicheroULX& f)
{
    return f.Longitud64() - f.Retorna_Posicion();
}

// The outline field, read into a polyline that is dropped.
bool Salta_Contorno(TFicheroULX& f, int sistema, DString& error)
{
    TPolilineaCoords descartado;
    // Read in full just to move the file past it; the zone's own contorno is not touched.
    if (descartado.Lee(f, sistema == 1, 1)) return true;
    error = "Zone outline damaged";
    return false;
}

} // namespace

bool TZonaMapa::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (nombre.Es_Extension("ZNA") || nombre.Es_Extension("MPV")) {
        if (Lee_ZNA(nombre, error, monitor)) return true;
        // A read can fail halfway, so what it had already stored is dropped.
        Vacia();
        return false;
    }
    if (Es_Formato_Texto(nombre)) return Lee_Formato_Texto(nombre, error, monitor, false);
    if (nombre.Es_Extension("PLT")) return false;
    error = DString("Unknown file format: ") + nombre.Retorna_Extension();
    return false;
}

// Without solo_cabecera this is a full Abre and salida is not touched. With it, salida receives a
// copy of the outline, or is left empty when the zone has none.
bool TZonaMapa::Abre_Cabecera(const char* fichero_, DString& error, TMonitorProc* monitor,
                              TPolilineaCoords* salida, bool solo_cabecera)
{
    int sistema = 0;
    const DString nombre(fichero_);
    if (!solo_cabecera) return Abre(TStringNomFitx(fichero_), error, monitor);
    if (!Lee_Cabecera(nombre, error, sistema, monitor)) return false;
    if (salida) {
        salida->Vacia();
        if (contorno.puntos.Num() > 0) {
            salida->Copia(contorno);
            salida->Calcula_Extremos();
        }
    }
    return true;
}

bool TZonaMapa::Lee_Cabecera(const DString& nombre, DString& error, int& sistema, TMonitorProc* monitor)
{
    const TStringNomFitx n(nombre.c_str());
    if (Es_Formato_Texto(n)) {
        sistema = 1;
        return Lee_Formato_Texto(n, error, monitor, true);
    }
    if (!n.Es_Extension("ZNA") && !n.Es_Extension("MPV")) {
        error = DString("Unknown vector map file extension: ") + n.Retorna_Extension();
        return false;
    }
    TFicheroULX f;
    if (!Abre_Fichero_ZNA(f, nombre, error)) return false;
    // A version 1 header holds no limits, so the whole file is read to work them out. The file is
    // closed first because Lee_ZNA opens it again itself.
    if (f.Version() == 1) {
        f.Cierra();
        return Lee_ZNA(nombre, error, monitor);
    }
    return Lee_Cabecera_ZNA(f, error, sistema);
}

bool TZonaMapa::Es_Formato_Texto(const TStringNomFitx& n)
{
    return n.Es_Extension("DBX") || n.Es_Extension("GML") || n.Es_Extension("TXT");
}

bool TZonaMapa::Lee_Formato_Texto(const TStringNomFitx& n, DString& error, TMonitorProc* monitor, bool cabecera)
{
    const DString nombre(n.c_str());
    // DBX has no use for the test below: it is read again at each open.
    if (n.Es_Extension("DBX")) return Lee_DBX(nombre, error, cabecera, monitor);
    // An open that follows the header read finds the data read.
    const bool leer = cabecera || !(fichero == n) || Vacio();
    if (n.Es_Extension("GML")) return Lee_GML(nombre, error, leer, monitor);
    return Lee_Espacios_Aereos(nombre, error, leer, monitor);
}

// The order matters: the datum is changed before the limits and projected points are worked out
// from the coordinates. Setting datum afterwards keeps a second call from changing them again.
void TZonaMapa::Termina_Lectura_Texto(TMonitorProc* monitor)
{
    const int actual = Lista_Datums().Indice_Actual();
    if (datum != actual) {
        Cambia_Datum(datum, actual);
        datum = actual;
    }
    Recalcula_Extremos(monitor);
    polilineas.Calcula_Proyectados(&polilineas.proyeccion);
    polilineas.Ordena_Poligonos_Area();
    Pon_Flag(Flag_Nuevo, false);
}

bool TZonaMapa::Abre_Fichero_ZNA(TFicheroULX& f, const DString& nombre, DString& error)
{
    // Set before the open because Lee_Cabecera_ZNA takes the folder for the layers from it.
    fichero = nombre.c_str();
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_LEE_VERSION)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {nombre.c_str()});
        return false;
    }
    if (f.Version() > Version_Actual || f.Version() < 1) {
        error = IdiomaGPS.Texto(49);
        f.Cierra();
        return false;
    }
    return true;
}

// The fields follow one another with no marks between them, so each version test must match what
// that version holds; one field too many or too few shifts all that follow.
bool TZonaMapa::Lee_Cabecera_ZNA(TFicheroULX& f, DString& error, int& sistema)
{
    const int v = f.Version();
    sistema = 0;
    if (!Lee_Datum(f, error)) return false;
    if (v >= 2) {
        int32_t s = 0;
        f >> s;
        if (s != 0 && s != 1) {
            error = "Campo sist_coords deberia ser cero!";
            return false;
        }
        sistema = s;
        TPuntoCoord a, b;
        a.Lee(f, sistema == 1);
        b.Lee(f, sistema == 1);
        const int actual = Lista_Datums().Indice_Actual();
        // The corners go to the working datum at once, but datum keeps the file's value, from
        // which Lee_ZNA still has to change the polylines.
        a.Cambia_Datum(datum, actual);
        b.Cambia_Datum(datum, actual);
        extension = TRectCoord(a, b);
        polilineas.extremos.Vacia();
        polilineas.extremos.Anyadir_Punto(a);
        polilineas.extremos.Anyadir_Punto(b);
        // From version 27 the projection is a text; before that it is a type number.
        if (v >= 27) {
            DString texto;
            f >> texto;
            if (f.Hay_Fallo() || !polilineas.proyeccion.Lee_IMP(texto.c_str(), error)) {
                if (error.Es_Vacia()) error = "Zone projection cut short";
                return false;
            }
        } else {
            int32_t tipo = 1;
            f >> tipo;
            // A type above 9, or one that Set_Tipo refuses, falls back to type 1: a stored 12
            // gives 1.
            if (tipo > 9 || !polilineas.proyeccion.Set_Tipo(tipo)) polilineas.proyeccion.Set_Tipo(1);
        }
        f >> escala_inversa;
    }
    if (v >= 3) {
        uint8_t b = 0;
        DString t;
        // Both values are dropped; Guarda_Como writes 0 and an empty text in their place.
        f >> b >> t;
    }
    if (v >= 6 && !Salta_Contorno(f, sistema, error)) return false;
    if (v >= 9) f >> memoria;
    const DString carpeta = fichero.Directorio();
    if ((v >= 12 && !polilineas.capas.Lee_Binario(f, error, carpeta)) ||
        (v >= 23 && !polilineas.categorias.Lee_Binario(f, error, carpeta))) {
        if (error.Es_Vacia()) error = "Zone layers damaged";
        return false;
    }
    if (v >= 24) f >> polilineas.ordenado_por_capa;
    if (v >= 13) {
        int32_t n = 0;
        f >> flag_llevado >> n;
        // Checked before the vector is made: a length of 5000 with 100 bytes left is refused
        // without reserving anything.
        if (f.Hay_Fallo() || n < 0 || n > Resto(f)) {
            error = "Zone header block longer than the file";
            return false;
        }
        if (n > 0) {
            std::vector<uint8_t> bloque(static_cast<size_t>(n));
            f.Lee(bloque.data(), n);
            // The block is not interpreted here; it is kept as bytes for Guarda_Como to write
            // back.
            bloque_llevado.swap(bloque);
        }
    }
    if (v >= 17) {
        int32_t numero = 0;
        uint8_t byte = 0;
        // Steps over the places where Guarda_Como writes Numero_Fijo and Byte_Fijo.
        f >> numero >> byte;
    }
    if (v >= 19) f >> pinta_3d;
    if (f.Hay_Fallo()) {
        error = "Zone header cut short";
        return false;
    }
    return true;
}

bool TZonaMapa::Lee_ZNA(const DString& nombre, DString& error, TMonitorProc* monitor)
{
    Vacia();
    TFicheroThreaded f;
    int sistema = 0;
    if (!Abre_Fichero_ZNA(f, nombre, error)) return false;
    const int v = f.Version();
    if (!Lee_Cabecera_ZNA(f, error, sistema)) return false;
    if (v >= 4) {
        uint8_t marca = 0;
        // Steps over the byte written as Marca_Datos between the header and the data.
        f >> marca;
    }
    if (!Lee_Poligonos(f, error, sistema, monitor)) return false;
    if (v >= 7 && redes && !redes->Lee(f, 0, datum, error)) return false;
    if (v >= 25 && redes) {
        uint8_t con_indice = 0;
        f >> con_indice;
        if (con_indice) {
            int32_t tam = 0;
            f >> tam;
            indice_geocodes = std::make_unique<TIndiceGeoCodesMPVF>(nullptr, 0);
            if (f.Hay_Fallo() || tam < 0 || !indice_geocodes->Lee(f, false, datum, tam)) {
                // Dropped because the address searches turn to the index whenever there is one,
                // and this one was not fully read.
                indice_geocodes.reset();
                error = "Error reading Geocode Index";
                return false;
            }
        }
    }
    const int actual = Lista_Datums().Indice_Actual();
    // Done after the networks and the index, whose readers are given the file's datum; an earlier
    // change would hand them the wrong one.
    if (datum != actual) {
        Cambia_Datum(datum, actual);
        datum = actual;
    }
    Recalcula_Extremos(monitor);
    Pon_Flag(Flag_Nuevo, false);
    return true;
}

bool TZonaMapa::Lee_Poligonos(TFicheroULX& f, DString& error, int sistema, TMonitorProc* monitor)
{
    const int v = f.Version();
    // The outline is stored a second time at the head of the data.
    if (v >= 5 && !Salta_Contorno(f, sistema, error)) return false;
    int32_t n = 0, m = 0;
    f >> n;
    if (v >= 10) f >> m;
    // With 400 bytes left, a count of 100 passes and 101 is refused.
    if (f.Hay_Fallo() || n < 0 || n > Resto(f) / Bytes_Minimos_Polilinea) {
        error = "Zone polyline count beyond the file";
        return false;
    }
    if (monitor) monitor->Pon_Total(n + std::max(m, 0));
    for (int i = 0; i < n; i++) {
        // Held by the unique_ptr until it is added, so a damaged or empty record is freed on the
        // way out.
        auto p = std::make_unique<TPolilineaCoords>();
        p->Pon_Padre(this);
        if (!p->Lee(f, sistema == 1, v)) {
            error.Formatea("Zone polyline %d damaged", i);
            return false;
        }
        if (requiere_elementos) p->Calcula_Extremos();
        if (p->puntos.Num() == 0) continue;
        // The layer is looked up by id, which works because the header has already filled the
        // layer list.
        p->capa = polilineas.capas.Busca_Capa(p->id_capa);
        polilineas.Anyade_Polilinea(p.release());
        if (monitor) monitor->Avanza();
    }
    if (v >= 8) {
        int32_t etiquetas = 0;
        f >> etiquetas;
        // Graba_Poligonos writes 0 here, and any other count is refused.
        if (f.Hay_Fallo() || etiquetas != 0) {
            error = "Error MC 992";
            return false;
        }
    }
    return true;
}

void TZonaMapa::Graba_Indice_Geocodes(TFicheroULX& f)
{
    f << uint8_t(indice_geocodes ? 1 : 0);
    if (!indice_geocodes) return;
    // The size, of the index alone, is written once the index is.
    const int64_t hueco = f.Retorna_Posicion();
    f << int32_t(0);
    indice_geocodes->Escribe(f, 1);
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(hueco);
    // The size leaves out its own four bytes: with the gap at 1000 and the end at 1504, it is 500.
    f << int32_t(fin - hueco - 4);
    // Back to the end, so that later writing does not fall on the index.
    f.Seek(fin);
}

void TZonaMapa::Graba_Redes(TFicheroULX& f)
{
    if (redes) {
        redes->Graba(f, 1);
    } else {
        // An empty set is written so that the section keeps its place before the index.
        TRedesMapaMPV vacias(nullptr);
        vacias.Graba(f, 1);
    }
}

bool TZonaMapa::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (nombre.Es_Extension("DBX")) {
        fichero = nombre;
        error = "DBX files are not written";
        return false;
    }
    // These formats leave through the drawing export, so the zone keeps its file name and its
    // modified flag.
    for (const char* e : {"SHP", "E00", "DWG", "DXF", "DGN", "MP"})
        if (nombre.Es_Extension(e)) return Exporta_Dibujo(nombre, error, monitor, ProyeccionExport, DatumExport);
    if (!nombre.Es_Extension("MPV") && !nombre.Es_Extension("ZNA")) {
        error = DString("Unknown file format: ") + nombre.Retorna_Extension();
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO | FITX_ULX_BAK_EXTENSION)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    // Changed only once the file has been opened, so a failed open leaves the former name.
    fichero = nombre;
    const int actual = Lista_Datums().Indice_Actual();
    DString nombre_datum;
    Lista_Datums().Nombre(actual, nombre_datum);
    TPuntoCoord a, b;
    extension.Esquina_SO(a);
    extension.Esquina_NE(b);
    DString texto_proyeccion;
    polilineas.proyeccion.Escribe_Texto(texto_proyeccion);
    // The 1 is the coordinate system that Lee_Cabecera_ZNA reads back, and it goes with the true
    // given to each Graba of coordinates below.
    f << Version_Actual << nombre_datum << int32_t(1);
    a.Graba(f, true);
    b.Graba(f, true);
    f << texto_proyeccion << escala_inversa << uint8_t(0) << DString();
    contorno.Graba(f, true, 1);
    f << int32_t(Memoria_Usada(true));
    polilineas.capas.Escribe_Binario(f, 0);
    polilineas.categorias.Escribe_Binario(f, 0);
    f << polilineas.ordenado_por_capa << flag_llevado << int32_t(bloque_llevado.size());
    if (!bloque_llevado.empty()) f.Escribe(bloque_llevado.data(), int64_t(bloque_llevado.size()));
    f << Numero_Fijo << Byte_Fijo << pinta_3d << Marca_Datos;
    // False here means the user cancelled through the monitor.
    if (!Graba_Poligonos(f, 1, monitor, Version_Actual)) {
        error = "STOP";
        return false;
    }
    Graba_Redes(f);
    Graba_Indice_Geocodes(f);
    // Closing can fail too, so the modified flag is cleared only after it has succeeded.
    if (!f.Cierra()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
        return false;
    }
    Pon_Flag(Flag_Modificado, false);
    Pon_Flag(Flag_Nuevo, false);
    return true;
}

bool TZonaMapa::Graba_Poligonos(TFicheroULX& f, int sistema, TMonitorProc* monitor, int version)
{
    contorno.Graba(f, sistema == 1, 1);
    int32_t n = 0;
    // The count has to come from the same Existe test as the loop below, or the reader would take
    // the wrong number of records.
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) n += polilineas.Existe(i);
    f << n << int32_t(0);
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        polilineas.Polilinea(i).Graba(f, sistema == 1, version);
        if (monitor) {
            monitor->Avanza();
            if (monitor->Cancelado()) return false;
        }
    }
    f << int32_t(0);
    return true;
}

// proyeccion is a reference, so these adjustments stay in the caller's object: one that is not
// defined becomes type 1, and one that is not metric has Set_Metros_LatLon turned off.
bool TZonaMapa::Exporta_Dibujo(const DString& nombre, DString& error, TMonitorProc* monitor,
                               TProyeccion& proyeccion, int datum_exporta)
{
    if (proyeccion.No_Definida())
        proyeccion.Set_Tipo(1);
    else if (!proyeccion.Es_Metrica())
        proyeccion.Set_Metros_LatLon(false);
    TDibujoVectorial dibujo;
    polilineas.Escribe_Dibujo_Vectorial(dibujo, proyeccion, datum_exporta, monitor);
    return Guarda_Dibujo_Vectorial(nombre, dibujo, proyeccion, error, monitor);
}
