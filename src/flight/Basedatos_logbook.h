#pragma once
// TBasedatosLogbook: the logbook's database file (SQLite) with its header table
// "TablaCabecera" and its flights table "TablaVuelos": the header's values, the
// flights' summary columns held as one sorted cursor on the client side, the typed
// column descriptors (TCampoLogbook) through which the logbook reads and writes a
// row, the rows found and deleted by flight id, and the flight file of each flight
// kept byte for byte. Old MDB logbooks are imported into a new file.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "base/Thread_ulx.h"
#include "platform/db/Sqlite_db.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TTablaVuelos;

// The columns of "TablaVuelos", in the order of its descriptors.
enum TColumnaVuelos : int {
    Col_Id, Col_IdVuelo, Col_lenf, Col_NumeroVuelo, Col_HoraDespegue, Col_Duracion, Col_HorasAcumuladas,
    Col_NombreSitio, Col_Comentario, Col_desnivel_desp_att, Col_desnivel_max_min, Col_ascension_acumulada,
    Col_ganancia_maxima, Col_altura_maxima, Col_altura_minima, Col_max_vario, Col_min_vario,
    Col_distancia_lineal, Col_distancia_total, Col_velocidad_maxima, Col_velocidad_media, Col_pasajero,
    Col_FormatoFicheroTexto, Col_FicheroVuelo, Col_UrlServer, Col_IGCReducido, Col_IGCReducido2, Col_PilotName,
    Col_GliderType, Col_GliderId, Col_IntroDate, Col_distancia_optimizada, Col_puntos_olc, Col_NecesitaRevision,
    Col_MobileID, Col_TiempoParado, Col_ShortName, Col_Category, Num_Columnas_Vuelos
};
const char* Nombre_Columna(TColumnaVuelos c);

// One column of the flights table, bound to its place in the selection.
class TCampoLogbook {
public:
    TCampoLogbook() = default;
    TCampoLogbook(TTablaVuelos* tabla, const char* nombre) : tabla_(tabla), nombre_(nombre) {}
    // Binds the column when the selection holds it.
    void Busca();
    bool Existe() const { return indice_ >= 0; }
    const DString& Nombre() const { return nombre_; }

    // The current row's value; an empty column reads as 0, "" or false.
    int Lee_Int() const;
    double Lee_Double() const;
    DString Lee_Texto() const;
    TTempsLocal Lee_Fecha() const;
    bool Lee_Bool() const { return Lee_Int() != 0; }
    // Written into the row being edited or appended; nothing while unbound.
    void Escribe_Int(int v);
    void Escribe_Double(double v);
    void Escribe_Texto(const char* v);
    void Escribe_Fecha(const TTemps& v);
    void Escribe_Bool(bool v) { Escribe_Int(v ? 1 : 0); }

private:
    const platform::TValorDB* Valor() const;
    void Escribe(platform::TValorDB v);

    TTablaVuelos* tabla_ = nullptr;
    DString nombre_;
    int indice_ = -1;
};

// The flights of the main selection, in memory, with one cursor.
class TTablaVuelos {
public:
    TTablaVuelos(platform::TBaseSqlite& base, std::vector<std::string> columnas);
    // Reads every row of the selection; false with SQLite's text.
    bool Carga(std::string& error);

    void Primero() { cursor_ = 0; }
    void Siguiente()
    {
        if (cursor_ < filas_.size()) cursor_++;
    }
    void Ultimo() { cursor_ = filas_.empty() ? 0 : filas_.size() - 1; }
    bool Fin() const { return cursor_ >= filas_.size(); }
    size_t Num_Filas() const { return filas_.size(); }
    // Edits the current row, or an empty new one that Graba appends.
    void Edita();
    void Anyade();
    // Posts the row being edited or appended; false with SQLite's text.
    bool Graba(std::string& error);
    bool Borra(std::string& error);
    // Sorts by a selected column (ties by flight id); false when it is not selected.
    bool Ordena(const std::string& columna, bool descendente);
    int Indice_Columna(const std::string& nombre) const;
    const std::vector<std::string>& Columnas() const { return columnas_; }

    TCampoLogbook Campos[Num_Columnas_Vuelos];

private:
    friend class TCampoLogbook;
    platform::TSentenciaSqlite& Sentencia(const std::string& sql);
    // The rows of a query in place of the ones held.
    bool Lee_Filas(const std::string& sql, std::string& error);

    platform::TBaseSqlite& base_;
    std::vector<std::string> columnas_;
    std::vector<std::vector<platform::TValorDB>> filas_;
    size_t cursor_ = 0;
    bool editando_ = false, anyadiendo_ = false;
    std::vector<platform::TValorDB> edicion_;
    std::vector<bool> cambiadas_;
    std::map<std::string, std::unique_ptr<platform::TSentenciaSqlite>> sentencias_;
};

// The sort column of a data field id.
void Nombre_Columna_Campo(int campo, DString& columna);
// Appends the fixed internal-error text, the message and the operation to the error
// text and writes it to the trace log.
void Error_Logbook(DString& error, const char* mensaje, const char* operacion);

class TBasedatosLogbook {
public:
    TBasedatosLogbook();
    ~TBasedatosLogbook();
    TBasedatosLogbook(const TBasedatosLogbook&) = delete;
    TBasedatosLogbook& operator=(const TBasedatosLogbook&) = delete;

    // Makes a new empty logbook file; false when it exists or cannot be made.
    static bool Crea(const TStringNomFitx& ruta, DString& error);
    // An old MDB logbook into a new logbook file; the MDB stays as it was.
    static bool Importa_MDB(const TStringNomFitx& mdb, const TStringNomFitx& nueva, int& filas, DString& error);

    // `columnas`: only those are read (with the ids and the sort column), for a
    // logbook that is only queried; every column when null.
    bool Abre(const TStringNomFitx& ruta, DString& error, const std::vector<TColumnaVuelos>* columnas = nullptr);
    void Cierra();
    // Opened with only some columns.
    bool Parcial() const { return !solo_.empty(); }
    void Ordena();
    bool Busca_Vuelo(int id);
    bool Borra_Vuelo(int id, DString& error);
    bool Guarda_Fichero_Vuelo(int id, const char* datos, size_t n, const char* usuario, const char* email,
                              DString& error);
    bool Lee_Fichero_Vuelo(int id, std::string& datos, DString& formato, DString& error, const char* etiqueta);
    void Marca_Para_Enviar();

    // A write that stays whole: the outer one takes the write lock at once.
    bool Inicia_Cambio(DString& error);
    bool Confirma_Cambio(DString& error);
    void Anula_Cambio();

    // The file was an MDB logbook (Abre then failed, and offers the import).
    bool Es_MDB() const { return es_mdb_; }
    int Modo_Guardado() const { return modo_guardado_; }
    const DString& Texto_Campos() const { return campos_; }
    const DString& Comentario() const { return comentario_; }
    int Version() const { return version_; }
    bool Es_Servidor() const { return servidor_; }
    bool Envio_Pendiente() const { return envio_pendiente_; }
    const DString& Direccion_Base() const { return direccion_base_; }
    const TStringNomFitx& Ruta() const { return ruta_; }
    TTablaVuelos* Tabla() { return tabla_.get(); }
    TCriticalSectionULX& Bloqueo() { return bloqueo_; }
    const DString& Columna_Orden() const { return columna_orden_; }

    // Save modes of the header: flight files in the database, or zipped beside the
    // logbook file and uploaded to the track-upload service; any other keeps none.
    enum : int { Modo_Base = 0, Modo_Servicio = 1 };

private:
    bool Abre_Sqlite(DString& error);
    // The file beside the logbook file named after it and the flight id.
    TStringNomFitx Fichero_Junto(int id, const char* extension) const;
    bool Sube_Fichero_Vuelo(int id, const char* datos, size_t n, const char* email, DString& error);
    bool Lee_Fichero_Servidor(const DString& servidor, std::string& datos, DString& formato, DString& error,
                              const char* etiqueta);
    bool Lee_Cabecera(std::string& error);
    std::vector<std::string> Lista_Columnas() const;
    bool Seleccionada(const std::string& columna) const;

    int modo_guardado_ = 0;
    DString campos_;
    DString columna_orden_;
    DString comentario_;
    TStringNomFitx ruta_;
    int version_ = 0;
    std::unique_ptr<TTablaVuelos> tabla_;
    std::vector<TColumnaVuelos> solo_;
    bool envio_pendiente_ = false;
    bool servidor_ = false;
    bool es_mdb_ = false;
    std::unique_ptr<platform::TBaseSqlite> base_;
    DString direccion_base_;
    TCriticalSectionULX bloqueo_;
};

// Holds a change of the logbook database open until Confirma; undone when left
// without it.
class TCambioLogbook {
public:
    TCambioLogbook(TBasedatosLogbook* base, DString& error);
    ~TCambioLogbook();
    bool Iniciado() const { return iniciado_; }
    bool Confirma(DString& error);

private:
    TBasedatosLogbook* base_;
    bool iniciado_ = false;
};
