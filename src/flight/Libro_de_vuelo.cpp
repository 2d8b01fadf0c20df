/*
 * Keeps a logbook in memory as a list of flight headers and reads a track only when one is asked
 * for. Opening runs from Asegura_Abierto, which takes the file of the settings, through Abre_Libro
 * to Abre_Fichero_Libro, which chooses between GPX, FBK and database and fills the list. A track
 * is found by name, id or mobile and day, then Abre_Vuelo fetches its bytes and Track_De_Datos
 * parses them. Bloqueo_Vuelos guards the list and is recursive because the methods holding it call
 * one another. The end of the code connects the two process-wide logbooks to the rest of the
 * program.
 */
#include "flight/Libro_de_vuelo.h"

#include "flight/Animador.h"
#include "flight/Pagina_animacion.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "base/Reloj_tierra.h"
#include "coords/Punto_proy.h"
#include "data/Avisos_lectura.h"
#include "drawing/Idc_zarvogps.h"
#include "flight/Basedatos_despegues.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Olc.h"
#include "flight/Polar.h"
#include "tracks/Servicio_despegues.h"
#include "tracks/Vol_gps.h"

#include <cstring>
#include <strings.h>

namespace {

// Compares without case and accepts the extension with or without its dot, so ".gpx" and "GPX"
// match alike.
bool Es_Extension(const TStringNomFitx& ruta, const char* ext)
{
    DString e = ruta.Retorna_Extension();
    if (e.Caracter(0) == '.') e.Quita_Inicio(1);
    return strcasecmp(e.c_str(), ext) == 0;
}

} // namespace

TLibro_de_Vuelos::TLibro_de_Vuelos(bool flota)
    : TElementoGPS(Tipo_Libro_Vuelos, nullptr), Vuelos(100, 50, true), flota_(flota)
{
}

TLibro_de_Vuelos::~TLibro_de_Vuelos()
{
    Base.reset();
    Fichero_FBK.Cierra();
}

// The id is the run of digits after the last bar: "FBK:book.db|12" gives 12. No bar, nothing after
// it or any other character gives -1, so "book.db|-3" is refused too.
int TLibro_de_Vuelos::Id_De_Nombre(const char* nombre)
{
    const char* barra = std::strrchr(nombre, '|');
    if (!barra || !barra[1]) return -1;
    for (const char* p = barra + 1; *p; p++)
        if (*p < '0' || *p > '9') return -1;
    return std::atoi(barra + 1);
}

// The counterpart of Id_De_Nombre: "FBK:book.db|12" gives "book.db". Without a bar the whole name,
// less its prefix, is the path.
DString TLibro_de_Vuelos::Ruta_De_Nombre(const char* nombre)
{
    if (strncasecmp(nombre, "FBK:", 4) == 0) nombre += 4;
    const char* barra = std::strrchr(nombre, '|');
    DString ruta;
    ruta += std::string_view(nombre, barra ? size_t(barra - nombre) : std::strlen(nombre));
    return ruta;
}

TStringNomFitx TLibro_de_Vuelos::Fichero_Ajustes()
{
    // A reference, because the default chosen below is stored back into the setting.
    TstringConfig& ajuste = flota_ ? ConfigGPS->Logbook_Movingmap_Name : ConfigGPS->Logbook_Name;
    TStringNomFitx ruta(ajuste.Valor());
    // The fleet's logbook is a database file of its own name now.
    if (flota_ && ruta == "LogbookFleet.mdb") ruta = "";
    // Only an empty setting is filled in and stored. A relative name is completed with the data
    // folder for the result alone, and the setting keeps it as written.
    if (ruta.Es_Vacia()) {
        ruta = flota_ ? "LogbookFleet.db" : "LOGBOOK.db";
        ruta.Cambia_Directorio(Retorna_Directorio_Datos().c_str());
        ajuste = ruta.c_str();
    } else if (!ruta.Es_Ruta_Completa()) {
        ruta.Cambia_Directorio(Retorna_Directorio_Datos().c_str());
    }
    return ruta;
}

bool TLibro_de_Vuelos::Existe_Libro()
{
    return Fichero_Ajustes().Existe();
}

bool TLibro_de_Vuelos::Asegura_Abierto(DString& error)
{
    if (Cargado) return true;
    // Set before the opening so that a nested call made while the logbook loads returns at once
    // instead of opening it again. The real result replaces it afterwards.
    Cargado = true;
    TRelojTierra reloj;
    Cargado = Abre_Libro(Fichero_Ajustes(), error);
    return Cargado;
}

// Drops the data source and the list together under the lock, so no other holder of it sees
// headers without their file. References to flights end here; Asegura_Abierto loads the logbook
// again.
void TLibro_de_Vuelos::Cierra()
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    Base.reset();
    Fichero_FBK.Cierra();
    Anys.clear();
    Vuelos.Vacia();
    Cargado = false;
}

bool TLibro_de_Vuelos::Abre_Libro(const TStringNomFitx& ruta, DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    // A logbook that did not open leaves none loaded.
    if (Abre_Fichero_Libro(ruta, error)) return true;
    Cargado = false;
    return false;
}

bool TLibro_de_Vuelos::Abre_Libro_Columnas(const TStringNomFitx& ruta, std::vector<TColumnaVuelos> columnas,
                                           DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    // A choice of columns has meaning only for a database; the other two kinds are read whole.
    if (Es_Extension(ruta, "GPX") || Es_Extension(ruta, "FBK")) return Abre_Libro(ruta, error);
    Cierra();
    // The take-off numbers the flights; the speeds tell a flight the open would mend.
    columnas.insert(columnas.end(), {Col_HoraDespegue, Col_velocidad_maxima, Col_velocidad_media});
    if (!Abre_Fichero_Libro(ruta, error, &columnas)) {
        Cargado = false;
        return false;
    }
    // A single flight with impossible values is enough to give up the partial read and open the
    // logbook with all its columns, since only that path runs Repara_Vuelos.
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Elem(i).Valores_Imposibles()) {
            Cierra();
            return Abre_Libro(ruta, error);
        }
    return true;
}

bool TLibro_de_Vuelos::Es_Solo_Lectura() const
{
    // A logbook opened with chosen columns is read-only as well, because its headers hold just
    // part of each record. One that is not loaded answers false.
    return Cargado && (Solo_Lectura || (Base && Base->Parcial()));
}

bool TLibro_de_Vuelos::Abre_Fichero_Libro(const TStringNomFitx& ruta, DString& error,
                                          const std::vector<TColumnaVuelos>* columnas)
{
    // The same database, already open with all its columns, is kept with its list instead of being
    // read again. A partial one, or a request for columns, always goes on to a fresh opening.
    if (Base && !Base->Parcial() && !columnas && Compara_Sin_Mayusculas(Base->Ruta().c_str(), ruta.c_str()) == 0) {
        fichero = ruta;
        return true;
    }
    fichero = ruta;
    Nombre_Mostrado = ruta.Nombre();
    Campos_Lista.Vacia();
    Anys.clear();
    if (Es_Extension(ruta, "GPX")) {
        Base.reset();
        Fichero_FBK.Cierra();
        Cargado = Lee_XML(ruta, error);
        return Cargado;
    }
    Base.reset();
    Fichero_FBK.Cierra();
    if (Es_Extension(ruta, "FBK")) {
        if (!Fichero_FBK.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
            error = "Flying book file not found";
            return false;
        }
    } else {
        // The new database stays local until it has opened, so after a failure Base remains null
        // rather than pointing to an unusable one.
        auto base = std::make_unique<TBasedatosLogbook>();
        if (!base->Abre(ruta, error, columnas)) {
            Vuelos.Vacia();
            return false;
        }
        Base = std::move(base);
        Campos_Lista.Lee_Texto(Base->Texto_Campos().c_str());
        Base->Ordena();
    }
    if (!Carga_Vuelos(error)) {
        Vuelos.Vacia();
        Fichero_FBK.Cierra();
        return false;
    }
    if (Base) {
        Renumera_Vuelos(0);
        Cargado = true;
        // A read-only query mends nothing (Abre_Libro_Columnas reads those logbooks whole).
        if (!columnas) Repara_Vuelos();
        return true;
    }
    // The list has already been filled at this point, so a failed check must empty it and close
    // the file before returning.
    if (!Comprueba_Datos_FBK(error)) {
        Vuelos.Vacia();
        Fichero_FBK.Cierra();
        return false;
    }
    // Loaded whatever the kind: a later read must not open the settings' logbook
    // in its place.
    Cargado = true;
    Repara_Vuelos();
    return true;
}

// Rebuilds the list from the current source; a null Base means the FBK file. Indices and
// references taken earlier are no longer valid afterwards.
bool TLibro_de_Vuelos::Carga_Vuelos(DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    Vuelos.Vacia();
    if (!Base) return Carga_FBK(error);
    // The loop moves the cursor of the shared table, so the database stays locked until the end.
    // The list lock is taken first; taking the two in the opposite order elsewhere could deadlock.
    TCriticalSectionULXEntra guarda(&Base->Bloqueo());
    Base->Ordena();
    TTablaVuelos& t = *Base->Tabla();
    TAvisosLectura avisos;
    for (t.Primero(); !t.Fin(); t.Siguiente()) {
        auto* v = new TCabeceraVol(this);
        v->Lee_Registro(*Base);
        v->Limita_Valores(avisos);
        Vuelos.Inserta(v, -1);
        // Keeps the next free id above every id read: starting from 1, ids 3, 9 and 5 leave it at
        // 10. It is never lowered here.
        if (v->Id >= Id_Siguiente) Id_Siguiente = v->Id + 1;
    }
    t.Ultimo();
    // Warnings about limited values go out through error although the result is true, so callers
    // must judge success by the return value.
    avisos.Escribe(error);
    return true;
}

// An id stays with its flight while an index is only its present place in the list; an index kept
// for later needs the lock held meanwhile. An unknown id gives -1.
int TLibro_de_Vuelos::Indice_Vuelo(int id)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Elem(i).Id == id) return i;
    return -1;
}

int TLibro_de_Vuelos::Indice_Vuelo_Nombre(const char* nombre)
{
    return Indice_Vuelo(Id_De_Nombre(nombre));
}

// Only the date of the take-off is compared, not the hour. When a mobile has several flights on
// one day, the first in list order is returned.
int TLibro_de_Vuelos::Busca_Vuelo_Movil(const char* movil, const TTemps& dia)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TCabeceraVol& v = Vuelos.Elem(i);
        if (v.Id_Movil == movil && v.Hora_Despegue.Dia == dia.Dia && v.Hora_Despegue.Mes == dia.Mes &&
            v.Hora_Despegue.Anyo == dia.Anyo)
            return i;
    }
    return -1;
}

bool TLibro_de_Vuelos::Es_Libro_Internet() const
{
    return Base && Base->Es_Servidor();
}

bool TLibro_de_Vuelos::Admite_Solapados() const
{
    return !Solo_Lectura && Base && Base->Modo_Guardado() == 1;
}

DString TLibro_de_Vuelos::Retorna_Comentario() const
{
    return Base ? Base->Comentario() : DString();
}

// Opens the settings' logbook if none is loaded, then takes the track from the database or from
// the block in the FBK file. The lock is held throughout because the header reference and the file
// position must not change between the steps.
bool TLibro_de_Vuelos::Abre_Vuelo(int indice, TVolGPS& track, DString& error, const char* etiqueta)
{
    TRelojTierra reloj;
    if (!Asegura_Abierto(error)) return false;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    if (!Vuelos.Existe(indice)) return false;
    TCabeceraVol& v = Vuelos.Elem(indice);
    std::string datos;
    DString formato;
    // An FBK flight without a data block is not an error: its header is marked, nothing is read
    // into the track, and the result is still true. With a database the length is not consulted,
    // and the database is asked instead.
    if (v.Longitud_Datos <= 0 && !v.Tiene_Fichero_Servidor && !Base) {
        v.Marca_Sin_Track();
    } else if (v.Tiene_Fichero_Servidor) {
        error = "The track of this flight is on the track-upload service, which is not available";
        return false;
    } else if (Base) {
        if (!Base->Lee_Fichero_Vuelo(v.Id, datos, formato, error, etiqueta)) return false;
        if (!Track_De_Datos(indice, datos, formato.c_str(), track, error)) return false;
    } else {
        datos.resize(size_t(v.Longitud_Datos));
        // The end of the block is checked against the file length before reading, so a header that
        // points past the end of a truncated file reports a damaged book instead of giving a
        // partial track.
        if (v.Fin_Datos() > Fichero_FBK.Longitud64() || Fichero_FBK.Seek(v.Posicion_Datos) < 0 ||
            !Fichero_FBK.Lee(datos.data(), v.Longitud_Datos)) {
            error = "Damaged flight book: ";
            error += fichero.Nombre().c_str();
            return false;
        }
        if (!Track_De_Datos(indice, datos, "TRK", track, error)) return false;
    }
    v.Pon_Nombre_Track(track, fichero.c_str());
    // Cleared after the reading and naming, so a track that has just been opened does not count as
    // modified.
    track.Pon_Flag(Flag_Modificado, false);
    return true;
}

// Data marked "TRK" must begin with the start mark and is read as the program's own text format;
// any other format name is read as IGC. The index must be valid, as it is not checked here.
bool TLibro_de_Vuelos::Track_De_Datos(int indice, const std::string& datos, const char* formato, TVolGPS& track,
                                      DString& error)
{
    TCabeceraVol& v = Vuelos.Elem(indice);
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, datos.data(), int32_t(datos.size()));
    if (std::strcmp(formato, "TRK") == 0) {
        if (!Comprueba_Marca_Inicio(f, error)) return false;
        // The whole block was read (its length is checked against the file): a block
        // of the own text format without the end line is whole too.
        return track.Lee_TRK(f, error, nullptr, false);
    }
    DString texto;
    texto += std::string_view(datos);
    if (!track.Lee_IGC_Texto(texto, error, nullptr)) return false;
    // An IGC text with two points or fewer is taken as a summary without a real track: 2 points
    // mark the flight, 3 do not. The call succeeds either way.
    if (track.Num() <= 2) {
        track.Solo_Resumen = 1;
        v.Marca_Sin_Track();
    }
    return true;
}

// The logbook must be loaded beforehand: the index is sought before Abre_Vuelo could open it, and
// an empty list ends in the not-found error.
bool TLibro_de_Vuelos::Abre_Vuelo_Nombre(const char* nombre, TVolGPS& track, DString& error, const char* etiqueta)
{
    const int i = Indice_Vuelo_Nombre(nombre);
    if (i >= 0) return Abre_Vuelo(i, track, error, etiqueta);
    error = "Oppening Track: Track not found in the logbook ";
    error << "nom=" << nombre;
    return false;
}

// A mobile without a flight on that day gets an empty one added, which is then opened like any
// other. The lock covers search, addition and second search, so two threads cannot both add the
// same day.
bool TLibro_de_Vuelos::Abre_Vuelo_Movil(const char* movil, const TTemps& dia, TVolGPS& track, DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    int i = Busca_Vuelo_Movil(movil, dia);
    if (i < 0) {
        TVolGPS vacio(nullptr);
        // The new flight takes over the live-fleet mark and the mobile of the caller's track,
        // which itself is filled only by the final Abre_Vuelo.
        vacio.Track_Vivo_Flota = track.Track_Vivo_Flota;
        vacio.Movil = track.Movil;
        int id = -1;
        DString e;
        Anyadir_Vuelo(vacio, e, id, movil, &dia);
        // The second search decides whether the addition worked, so the error text and id from
        // Anyadir_Vuelo are not used.
        i = Busca_Vuelo_Movil(movil, dia);
    }
    if (i < 0) {
        DString fecha;
        dia.Fecha_A_Texto(fecha);
        error = "Oppening Fleet Track: Track not found in the logbook ";
        error << "idmobile=" << movil << " date=" << fecha;
        return false;
    }
    return Abre_Vuelo(i, track, error, "");
}

// --- Element operations ---

void TLibro_de_Vuelos::Retorna_Nombre(DString& texto)
{
    texto = Nombre_Mostrado;
}

TDibIGyMask* TLibro_de_Vuelos::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 14;
    return nullptr;
}

bool TLibro_de_Vuelos::Admite_Soltar(TElementoGPS* arrastrado, bool copia)
{
    // Only a copy of a track may be dropped here, as Anyade_Elemento deletes the object once it is
    // saved.
    return copia && arrastrado && arrastrado->Tipo() == Tipo_Track;
}

// Takes ownership only on success: after true the element no longer exists, and after false it
// still belongs to the caller.
bool TLibro_de_Vuelos::Anyade_Elemento(TElementoGPS* elemento, int, DString& error)
{
    if (!elemento || elemento->Tipo() != Tipo_Track) return false;
    int id = -1;
    if (!Guarda_Vuelo(*static_cast<TVolGPS*>(elemento), error, id, true, true)) return false;
    delete elemento;
    return true;
}

// Widens the rectangle by the flights. True means that the logbook is shown on the map, so an
// empty list also gives true and leaves the rectangle as it was.
bool TLibro_de_Vuelos::Calcula_Extension(TRectCoord& rect)
{
    if (!Mostrar_En_Mapa) return false;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++) Vuelos.Elem(i).Calcula_Extension(rect);
    return true;
}

void TLibro_de_Vuelos::Retorna_Campos(TCampos& campos)
{
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1008, 1010}) campos.Anyadir_Campo(id);
}

// Compares addresses, so a copy of a flight is not contained. The tracks currently open from the
// logbook count as part of it.
bool TLibro_de_Vuelos::Contiene(TElementoGPS* elemento)
{
    if (elemento == this) return true;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++) {
        TCabeceraVol& v = Vuelos.Elem(i);
        if (elemento == &v || (v.Track_Abierto && elemento == v.Track_Abierto)) return true;
    }
    return false;
}

void TLibro_de_Vuelos::Pinta_Vuelos(IDCcoord& dc)
{
    if (!Mostrar_En_Mapa) return;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++) Vuelos.Elem(i).Pinta_Reducido(dc, Vuelos.Elem(i).Id == Id_Seleccionado);
}

// Flights are tried in list order and the first one near enough wins where several overlap. The
// pointer leads into the list and is of no use after a reload or Cierra.
TCabeceraVol* TLibro_de_Vuelos::Vuelo_En_Punto(IDCcoord& dc, const TPointIG& punto)
{
    if (!Mostrar_En_Mapa) return nullptr;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Elem(i).Cerca_De_Punto(dc, 5, punto)) return &Vuelos.Elem(i);
    return nullptr;
}

// --- The program's logbooks ---

TLibro_de_Vuelos& Libro_Vuelos_Global()
{
    // Built at the first call and kept until the program ends; its file is opened separately, by
    // Asegura_Abierto.
    static TLibro_de_Vuelos libro;
    return libro;
}

TLibro_de_Vuelos& Libro_Flota()
{
    static TLibro_de_Vuelos libro(true);
    return libro;
}

namespace {

// The logbook as the document and the viewer reach it.
class TInterfazLibro : public TInterfazLibroVuelos {
public:
    bool Abierto() override { return Libro_Vuelos_Global().Cargado; }
    TVolGPS* Busca_Vuelo(TElementoGPS* objeto) override
    {
        // The object is matched by address against the headers. The result is null both for a
        // foreign object and for a flight whose track is not open.
        TLibro_de_Vuelos& l = Libro_Vuelos_Global();
        std::lock_guard<std::recursive_mutex> g(l.Bloqueo_Vuelos);
        for (int i = 0; i < l.Num_Vuelos(); i++)
            if (&l.Vuelo(i) == objeto) return l.Vuelo(i).Track_Abierto;
        return nullptr;
    }
    bool Carga_Track(const char* fichero, TVolGPS& track) override
    {
        TLibro_de_Vuelos& l = Libro_Vuelos_Global();
        // Both the prefix and a numeric id are required: "FBK:book.db|12" goes on, while
        // "book.db|12" and "FBK:book.db" return false without any error text.
        if (TLibro_de_Vuelos::Id_De_Nombre(fichero) < 0 || strncasecmp(fichero, "FBK:", 4) != 0) return false;
        DString error;
        return l.Abre_Vuelo_Nombre(fichero, track, error, nullptr);
    }
    bool Contiene(TElementoGPS* elemento) override { return Libro_Vuelos_Global().Contiene(elemento); }
    bool Calcula_Extension(TRectCoord& rect) override { return Libro_Vuelos_Global().Calcula_Extension(rect); }
    void Pinta(IDC_ZarvoGPS& dc) override { Libro_Vuelos_Global().Pinta_Vuelos(dc); }
    TElementoGPS* Vuelo_En_Punto(const TPointIG& punto, IDC_ZarvoGPS& dc, int64_t& subindice) override
    {
        subindice = -1;
        return Libro_Vuelos_Global().Vuelo_En_Punto(dc, punto);
    }
    TElementoGPS* Elemento() override { return Libro_Vuelos_Global().Cargado ? &Libro_Vuelos_Global() : nullptr; }
    TStringNomFitx Fichero() override
    {
        return Libro_Vuelos_Global().Cargado ? Libro_Vuelos_Global().fichero : TStringNomFitx();
    }
    void Cierra() override
    {
        Libro_Vuelos_Global().Cierra();
        Libro_Flota().Cierra();
    }
    // Reads the setting directly and not through Fichero_Ajustes, which would store a default name
    // in an empty setting and so make the answer true from then on.
    bool Hay_Libro_Flota() override { return ConfigGPS && !ConfigGPS->Logbook_Movingmap_Name.Valor().Es_Vacia(); }
    bool Abre_Track_Flota(const char* movil, const TTemps& dia, TVolGPS& track, DString& error) override
    {
        TLibro_de_Vuelos& l = Libro_Flota();
        // Held across opening and use, so that a Cierra from another thread, which takes the same
        // lock, cannot empty the logbook between the two steps.
        std::lock_guard<std::recursive_mutex> g(l.Bloqueo_Vuelos);
        return l.Asegura_Abierto(error) && l.Abre_Vuelo_Movil(movil, dia, track, error);
    }
    bool Guarda_Track_Flota(TVolGPS& track, DString& error) override
    {
        TLibro_de_Vuelos& l = Libro_Flota();
        std::lock_guard<std::recursive_mutex> g(l.Bloqueo_Vuelos);
        int id = -1;
        return l.Asegura_Abierto(error) && l.Guarda_Vuelo(track, error, id, false, false);
    }
};

} // namespace

// Has to run before other code asks for the logbook, the animator or the take-offs through these
// services.
void Instala_Libro_Vuelos()
{
    Instala_Polares();
    Instala_Claim_Vuelos();
    // Static because the factory hands out its address long after this function has returned.
    static TInterfazLibro interfaz;
    TFabricaLibroVuelos fabrica;
    fabrica.Libro_Vuelos = []() -> TInterfazLibroVuelos* { return &interfaz; };
    // Unlike the logbook interface, every call creates a new animator on the heap, and whoever
    // asked for it has to see to its release.
    fabrica.Crea_Animador = []() -> TInterfazAnimador* { return new TAnimador(); };
    fabrica.Escribe_Pagina_Web = Escribe_Pagina_Vuelos;
    Instala_Fabrica_Libro_Vuelos(fabrica);
    TServicioDespegues despegues;
    // The functions look up Despegues_Global() when they are called, so installing them does not
    // touch the take-off database.
    despegues.Cercano = [](const TPuntoCoord& p, DString& nombre) { return Despegues_Global().Busca_Cercano(p, nombre); };
    despegues.Lista = [](std::vector<DString>& nombres, std::vector<DString>& textos, const TPuntoCoord& p) {
        return Despegues_Global().Lista(nombres, textos, p);
    };
    despegues.Existe = [](const DString& nombre) { return Despegues_Global().Existe(nombre); };
    despegues.Anyade = [](const TPuntoCoord& p, const char* nombre, DString& error) {
        return Despegues_Global().Anyade(p, nombre, error);
    };
    Instala_Servicio_Despegues(despegues);
}
