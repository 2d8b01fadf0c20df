#pragma once
// TLibro_de_Vuelos: the pilot's flight logbook: the flights (TCabeceraVol) of one
// logbook file, which is a database (TBasedatosLogbook), the older single-file
// flight book ("FBK") or an XML logbook ("GPX"); reading a flight's track, storing
// tracks as new or updated flights, deleting, numbering, migrating a flight book
// into a database and the XML export. The program's logbook and the fleet's are two
// instances; the flights vector is locked against the fleet's threads.

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "data/Campos.h"
#include "data/Elemento_gps.h"
#include "flight/Anys_meses_libro.h"
#include "flight/Cabecera_vol.h"

#include <memory>
#include <mutex>
#include <vector>

class TBasedatosLogbook;
enum TColumnaVuelos : int;
class TValoresBarras;
class TMonitorProc;
class TVolGPS;


// A request for the logbook's bar chart.
struct TDatosGraficasBarras {
    int Campo = 1001;
    TTempsLocal Inicio, Fin;
    int Periodo = TTemps::Periodo_Mes;
};

class TLibro_de_Vuelos : public TElementoGPS {
public:
    // `ajuste_fichero`: the settings key of its file ("Logbook_Name" or, for the
    // fleet's, "Logbook_Movingmap_Name").
    explicit TLibro_de_Vuelos(bool flota = false);
    ~TLibro_de_Vuelos() override;

    // --- Opening (Libro_de_vuelo.cpp) ---
    bool Abre_Libro(const TStringNomFitx& ruta, DString& error);
    // For queries over many flights: a database logbook read with only those columns
    // of its flights (and the take-off, which numbers them), and then read-only. A
    // logbook whose flights the open mends, and one of another kind, is read whole.
    bool Abre_Libro_Columnas(const TStringNomFitx& ruta, std::vector<TColumnaVuelos> columnas, DString& error);
    bool Asegura_Abierto(DString& error);
    bool Existe_Libro();
    void Cierra();
    // The file of the settings; a default name is written into them when empty.
    TStringNomFitx Fichero_Ajustes();
    bool Abre_Vuelo(int indice, TVolGPS& track, DString& error, const char* etiqueta);
    bool Abre_Vuelo_Nombre(const char* nombre, TVolGPS& track, DString& error, const char* etiqueta);
    bool Abre_Vuelo_Movil(const char* movil, const TTemps& dia, TVolGPS& track, DString& error);
    int Indice_Vuelo(int id);
    int Indice_Vuelo_Nombre(const char* nombre);
    int Busca_Vuelo_Movil(const char* movil, const TTemps& dia);
    int Siguiente_Id() { return Id_Siguiente++; }
    bool Hay_Vuelos() const { return Vuelos.Num() > 0; }
    int Num_Vuelos() const { return Vuelos.Num(); }
    TCabeceraVol& Vuelo(int i) { return Vuelos.Elem(i); }
    bool Es_Base_Datos() const { return Base != nullptr; }
    bool Es_Libro_FBK() const { return Fichero_FBK.Esta_Abierto(); }
    // A server logbook: its flights belong to the track-upload service.
    bool Es_Libro_Internet() const;
    // Set so, or opened with only some columns.
    bool Es_Solo_Lectura() const;
    bool Admite_Solapados() const;
    DString Retorna_Comentario() const;
    // The id after the last "|" of a logbook name; -1 without one.
    static int Id_De_Nombre(const char* nombre);
    // The path between "FBK:" and the last "|".
    static DString Ruta_De_Nombre(const char* nombre);

    // --- Storing and numbering (Libro_de_vuelo_guarda.cpp) ---
    bool Guarda_Vuelo(TVolGPS& track, DString& error, int& id, bool graba_indice, bool renumera);
    bool Anyadir_Vuelo(TVolGPS& track, DString& error, int& id, const char* movil, const TTemps* dia);
    bool Actualiza_Vuelo(int indice, TVolGPS& track, DString& error, bool graba_indice, bool renumera);
    bool Borra_Vuelo(int indice, DString& error);
    int Nuevo_Vuelo_Manual(DString& error);
    void Renumera_Vuelos(int desde);
    bool Graba_Indice(DString& error);
    bool Vuelo_Ya_Existe(TVolGPS& track, DString& mensaje);
    int Busca_Vuelo_Solapado(TVolGPS& track);
    bool Busca_Sitio_Cercano(TVolGPS& track);

    // --- Flight book (Libro_de_vuelo_fbk.cpp) ---
    int Fin_Datos() const;
    bool Escribe_Posicion_Indice(int posicion);
    bool Redimensiona_Datos(int indice, int longitud, DString& error);
    static void Escribe_Marca_Inicio(TFicheroULX& f, int id);
    static bool Comprueba_Marca_Inicio(TFicheroULX& f, DString& error);
    bool Comprueba_Datos_FBK(DString& error);

    // --- XML logbook, migration and maintenance (Libro_de_vuelo_xml.cpp,
    // Libro_de_vuelo_migracion.cpp) ---
    bool Graba_XML(const TStringNomFitx& fichero, DString& error);
    bool Lee_XML(const TStringNomFitx& fichero, DString& error);
    bool Crea_Base_Datos(DString& error, TMonitorProc* monitor);
    void Recalcula_Vuelos(bool todos);
    // The flights whose stored values no flight can have (a speed stored in a wrong
    // unit) are refilled from their tracks, as revised flights are.
    void Repara_Vuelos();
    void Ordena_Como_Base();

    // --- Statistics by period and the year and month tree
    // (Libro_de_vuelo_estadistica.cpp) ---
    // Statistic 1001 to 1010 over the flights that took off in [inicio, fin).
    bool Suma_Campo_Intervalo(int id, const TTemps& inicio, const TTemps& fin, double& valor, double& peso);
    // The bars of a request, one per period from its start to its end; a start or
    // end left unset is the first or last take-off. Over the tracks instead of the
    // flights when given.
    void Estadistica_Periodos(TValoresBarras& barras, const TDatosGraficasBarras& peticion,
                              const std::vector<TVolGPS*>* tracks);
    // The flight columns a statistic reads, the take-off among them.
    static std::vector<TColumnaVuelos> Columnas_Estadistica(int id);
    static void Acumula_Valor_Vuelo(double actual, double& nuevo, int id, const TCabeceraVol& vuelo, double& peso);
    static void Acumula_Valor_Track(double actual, double& nuevo, int id, TVolGPS& track, double& peso);
    // The earliest valid take-off, else the current local time.
    TTempsLocal Primer_Despegue();
    // The latest valid take-off, else the current local time.
    TTempsLocal Ultimo_Despegue();
    // Makes the months from the earliest take-off to the current month (or the latest
    // take-off when later) and refills their flight lists.
    void Actualiza_Anys_Meses();
    void Actualiza_Anys_Meses(const TTemps& ahora);
    // The month node of that month after a rebuild, or null.
    TMesesLibroVol* Busca_Mes(int anyo, int mes);
    // Ascending; nodes are dropped only when a logbook file is opened.
    std::vector<std::unique_ptr<TAnysLibroVol>> Anys;

    // --- Element operations ---
    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // The year nodes, rebuilt first.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return Num_Vuelos(); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    // A track dropped on the logbook in the data tree comes as a copy, which is stored
    // as a flight and then dropped.
    bool Admite_Soltar(TElementoGPS* arrastrado, bool copia) override;
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    // A pasted track is stored as a flight (Anyade_Elemento).
    int Comandas_Extra() override { return 4; }
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Contiene(TElementoGPS* elemento) override;
    // Draws the reduced tracks while the flights are shown on the map.
    void Pinta_Vuelos(IDCcoord& dc);
    TCabeceraVol* Vuelo_En_Punto(IDCcoord& dc, const TPointIG& punto);

    VectorP<TCabeceraVol> Vuelos;
    int Id_Siguiente = 1;
    DString Nombre_Mostrado;
    bool Cargado = false;
    bool Local = true;
    bool Solo_Lectura = false;
    bool Mostrar_En_Mapa = false;
    TCampos Campos_Lista;
    int Id_Seleccionado = -1;
    std::unique_ptr<TBasedatosLogbook> Base;
    TFicheroULX Fichero_FBK;
    // Held while the flights vector changes or is walked by another thread.
    std::recursive_mutex Bloqueo_Vuelos;

private:
    bool Abre_Fichero_Libro(const TStringNomFitx& ruta, DString& error,
                            const std::vector<TColumnaVuelos>* columnas = nullptr);
    bool Carga_Vuelos(DString& error);
    bool Carga_FBK(DString& error);
    // The track's data in the logbook's store: IGC text for a database, the start
    // line and the own text format for a flight book.
    bool Datos_Track(TVolGPS& track, int id, std::string& datos, DString& error);
    // Stores the flight at indice, its row already filled from the track.
    bool Graba_Vuelo(int indice, TVolGPS& track, DString& error, bool graba_indice, bool renumera);
    bool Track_De_Datos(int indice, const std::string& datos, const char* formato, TVolGPS& track, DString& error);

    bool flota_;
};

// The program's logbook, and the fleet's own second one.
TLibro_de_Vuelos& Libro_Vuelos_Global();
TLibro_de_Vuelos& Libro_Flota();
// Installs the program's logbook behind the viewer's logbook interface.
void Instala_Libro_Vuelos();
// The file name of the country logbook of a track's activity; false for an activity
// without code.
bool Nombre_Libro_Pais(DString& fichero, const char* pais, TVolGPS& track, const char* carpeta);
