// Operations over all flights: a flight book migrated into a new logbook database,
// the values refreshed from the tracks, the database's order in memory, and the
// names of the country logbooks.

#include "flight/Libro_de_vuelo.h"

#include "app/settings/Config.h"
#include "base/Monitor_proc.h"
#include "base/Reloj_tierra.h"
#include "flight/Basedatos_logbook.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <strings.h>

namespace {

// What the flight-book record lacks, from the flight's track.
void Completa_De_Track(TCabeceraVol& v, TVolGPS& track)
{
    // The track fills a record of its own and only the fields below pass to v, so the rest of what
    // the book held for the flight stays.
    TCabeceraVol leido(nullptr);
    leido.Hora_Despegue = v.Hora_Despegue;
    leido.Rellena_De_Track(track, v.Id, nullptr, nullptr);
    v.Lee_Reducido("");
    for (int i = 0; i < leido.Num_Reducido; i++) {
        // leido ends with this function, so v gets points of its own.
        auto* p = new TPuntVol(&v, leido.Reducido.Elem(i));
        v.Reducido.Inserta(p, -1);
    }
    v.Num_Reducido = leido.Num_Reducido;
    v.Distancia_Optimizada = leido.Distancia_Optimizada;
    v.Puntos_Olc = leido.Puntos_Olc;
    v.Tiempo_Parado = leido.Tiempo_Parado;
    v.Piloto = leido.Piloto;
    v.Tipo_Ala = leido.Tipo_Ala;
    v.Id_Ala = leido.Id_Ala;
    v.Nombre_Corto = leido.Nombre_Corto;
}

} // namespace

// Copies each flight with its track into a temporary database inside one change, gives that file
// its final name, retires the book and opens the new database. A flight that fails, or a cancel,
// removes the temporary file and leaves the book's file in place.
bool TLibro_de_Vuelos::Crea_Base_Datos(DString& error, TMonitorProc* monitor)
{
    if (!Cargado) return false;
    TRelojTierra reloj;
    if (!Asegura_Abierto(error)) return false;
    if (!Fichero_FBK.Esta_Abierto() || Base) {
        error = "Only a flight book is migrated into a database";
        return false;
    }
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    const TStringNomFitx viejo = fichero;
    TStringNomFitx nuevo = fichero;
    nuevo.Cambia_Extension("db");
    if (nuevo.Existe()) {
        error = "Error, the database file already exists";
        return false;
    }
    // The flights go into a temporary file, named as the logbook only when all came.
    TStringNomFitx temporal = nuevo;
    temporal.Anyade_Extension("tmp");
    // A file left by an interrupted run would be in the way.
    std::remove(temporal.c_str());
    auto base = std::make_unique<TBasedatosLogbook>();
    if (!TBasedatosLogbook::Crea(temporal, error) || !base->Abre(temporal, error)) return false;
    if (monitor) monitor->Pon_Total(Vuelos.Num());
    bool ok = base->Inicia_Cambio(error);
    for (int i = 0; ok && i < Vuelos.Num(); i++) {
        TCabeceraVol& v = Vuelos.Elem(i);
        TVolGPS track(nullptr);
        std::string datos;
        ok = Abre_Vuelo(i, track, error, nullptr);
        if (ok) {
            Completa_De_Track(v, track);
            // A track marked as modified cannot take the branch of Datos_Track that copies an IGC
            // file's bytes, so it is written from memory with the completed values.
            track.Marca_Modificado();
            // Datos_Track chooses between IGC and book text by Base, so the new database takes
            // that place while this flight is written. It moves out again whatever the result, so
            // that this is a book once more when the next Abre_Vuelo runs.
            Base = std::move(base);
            ok = Datos_Track(track, v.Id, datos, error) && v.Graba_Registro(*Base, error) &&
                 Base->Guarda_Fichero_Vuelo(v.Id, datos.data(), datos.size(), "", "", error);
            base = std::move(Base);
        }
        if (ok && monitor) {
            monitor->Avanza();
            if (monitor->Cancelado()) {
                error = "Canceled!";
                ok = false;
            }
        }
    }
    ok = ok && base->Confirma_Cambio(error);
    // Closes the database before its file is renamed or removed.
    base.reset();
    if (!ok || std::rename(temporal.c_str(), nuevo.c_str()) != 0) {
        if (ok) error = "Error renaming the new logbook database";
        std::remove(temporal.c_str());
        return false;
    }
    // The book is renamed last: a stop before leaves it as it was.
    Fichero_FBK.Cierra();
    TStringNomFitx bak = viejo;
    bak += ".BAK";
    std::rename(viejo.c_str(), bak.c_str());
    // Compared with the old path, because the settings still name the book; flota_ picks which of
    // the two settings changes.
    if (Compara_Sin_Mayusculas(Fichero_Ajustes().c_str(), viejo.c_str()) == 0)
        (flota_ ? ConfigGPS->Logbook_Movingmap_Name : ConfigGPS->Logbook_Name) = nuevo.c_str();
    Vuelos.Vacia();
    // Stays false if the new database does not open.
    Cargado = false;
    if (!Abre_Libro(nuevo, error)) return false;
    Cargado = true;
    return true;
}

void TLibro_de_Vuelos::Recalcula_Vuelos(bool todos)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    for (int i = 0; i < Vuelos.Num(); i++) {
        TCabeceraVol& v = Vuelos.Elem(i);
        if (!todos && !v.Necesita_Revision) continue;
        TVolGPS track(nullptr);
        DString etiqueta, error;
        etiqueta << i << "/" << Vuelos.Num();
        // A track that does not open leaves the flight's values and its mark alone, so a later
        // call tries again.
        if (!Abre_Vuelo(i, track, error, etiqueta.c_str())) continue;
        v.Rellena_De_Track(track, -1, nullptr, nullptr);
        v.Necesita_Revision = false;
    }
    if (Base) Base->Marca_Para_Enviar();
    // New take-off times and durations change the order and the totals, so this runs before the
    // index is saved.
    Renumera_Vuelos(0);
    DString error;
    Graba_Indice(error);
}

void TLibro_de_Vuelos::Repara_Vuelos()
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    bool reparar = false;
    for (int i = 0; i < Vuelos.Num(); i++) {
        TCabeceraVol& v = Vuelos.Elem(i);
        // Without a track there is nothing to recalculate from.
        if (v.Sin_Track || !v.Valores_Imposibles()) continue;
        v.Necesita_Revision = true;
        reparar = true;
    }
    if (reparar) Recalcula_Vuelos(false);
}

void TLibro_de_Vuelos::Ordena_Como_Base()
{
    if (!Base) return;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    TCriticalSectionULXEntra guarda(&Base->Bloqueo());
    Base->Ordena();
    TTablaVuelos& t = *Base->Tabla();
    int i = 0;
    for (t.Primero(); !t.Fin() && i < Vuelos.Num(); t.Siguiente(), i++) {
        const int id = t.Campos[Col_IdVuelo].Lee_Int();
        // Places before i are settled, so the search starts at i. Ids 7, 3, 5 with the table order
        // 5, 7, 3 become 5, 3, 7 and then 5, 7, 3. A table id that is not in the list leaves the
        // flight at i where it is.
        for (int k = i; k < Vuelos.Num(); k++)
            if (Vuelos.Elem(k).Id == id) {
                if (k != i) Vuelos.Intercambia(i, k);
                break;
            }
    }
    t.Ultimo();
}

bool Nombre_Libro_Pais(DString& fichero, const char* pais, TVolGPS& track, const char* carpeta)
{
    static const char* const tabla[][2] = {{"Paragliding", "PG"}, {"Parapente", "PG"}, {"Paramotor", "PM"},
                                           {"Hangliding", "HG"},  {"Mountain Bike", "MB"}, {"4x4", "4x4"},
                                           {"Trekking", "Trekking"}, {"Horse", "Horse"}, {"Quads", "Quads"}};
    const char* codigo = nullptr;
    for (const auto& fila : tabla)
        if (strcasecmp(track.Tipo_Ala.c_str(), fila[0]) == 0) codigo = fila[1];
    // A wing type outside the table gives no name and leaves fichero unchanged.
    if (!codigo) return false;
    fichero = carpeta;
    fichero += strcasecmp(pais, "switzerland") == 0 ? "swiss" : pais;
    // Parapente and Switzerland give the folder followed by swiss_PG.db.
    fichero << "_" << codigo << ".db";
    fichero.Reemplaza_Caracter(' ', '_');
    return true;
}
