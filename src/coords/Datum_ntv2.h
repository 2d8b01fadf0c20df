#pragma once
// NTv2 grid-shift files (".gsb"): TDatumFileNTV2 is one file mapping a datum to
// WGS 84, TDatumSubRejilla one of its sub-grids. The header is read when the datum
// list is read; the nodes are loaded, once, on first use.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class TPuntoGrados;
class TFicheroULX;

class TDatumSubRejilla {
public:
    // Reads the sub-grid header records and its nodes; false with an error text when
    // the header is incomplete, the node count does not match rows x columns or the
    // nodes run past the end of the file.
    bool Lee(TFicheroULX& f, int num_registros, DString& error);
    // east <= x <= west and south <= y <= north (seconds, longitude positive west).
    bool Contiene(double x, double y) const;
    // Bilinear shift at (x, y), added (forward) or subtracted; false in the last row
    // or column.
    bool Interpola(double& x, double& y, bool directa) const;
    // Area of one cell: the smaller, the denser the grid.
    double Area_Celda() const { return inc_latitud * inc_longitud; }

    struct TNodo {
        float desp_latitud, desp_longitud, precision_latitud, precision_longitud;
    };

    DString nombre;
    int32_t num_nodos = 0;
    double este = 0, sur = 0, norte = 0, oeste = 0;
    double inc_latitud = 0, inc_longitud = 0;
    int32_t filas = 0, columnas = 0;
    std::vector<TNodo> nodos;
};

class TDatumFileNTV2 {
public:
    TDatumFileNTV2() = default;
    TDatumFileNTV2(const TDatumFileNTV2&) = delete;
    TDatumFileNTV2& operator=(const TDatumFileNTV2&) = delete;

    // Keeps the file name and reads the overview header; the error names the file.
    bool Lee_Cabecera(const std::string& fichero, DString& error);
    // Loads the sub-grids once; false when the file cannot be read, with the error
    // naming the file (written to the trace log as well).
    bool Carga(DString& error);
    // Reads header and sub-grids from bytes in memory (the loading step).
    bool Lee_Datos(const uint8_t* datos, size_t tamanyo, DString& error);
    // Shifts the point in place: forward grid datum -> WGS 84, else the reverse.
    // False when the point lies outside the sub-grids, or when the grid is
    // unusable: then Error_Lectura says why.
    bool Transforma(TPuntoGrados& punto, bool directa);
    // The densest sub-grid that contains (x, y) and can interpolate there; null when none.
    const TDatumSubRejilla* Busca_Subrejilla(double x, double y) const;

    const DString& Sistema_Origen() const { return sistema_origen_; }
    const DString& Sistema_Destino() const { return sistema_destino_; }
    const DString& Tipo_Unidad() const { return tipo_unidad_; }
    bool Inutilizable() const { return inutilizable_; }
    // Why the grid is unusable; empty while it is not.
    const DString& Error_Lectura() const { return error_lectura_; }
    int Num_Subrejillas() const { return num_subrejillas_; }
    const Vector<TDatumSubRejilla>& Subrejillas() const { return subrejillas_; }

private:
    bool Lee_Cabecera_General(TFicheroULX& f, DString& error);
    // Header and sub-grids; on failure no sub-grid is kept and the grid is unusable.
    bool Lee_Rejillas(TFicheroULX& f, DString& error);
    // Marks the grid unusable for good with the reason, named by the file.
    bool Falla_Fichero(DString& error);
    void Carga_Fichero();

    DString sistema_origen_, sistema_destino_;
    TStringNomFitx fichero_;
    std::atomic<bool> inutilizable_ = false;
    std::atomic<bool> cargado_ = false;
    DString error_lectura_;
    std::mutex carga_;
    Vector<TDatumSubRejilla> subrejillas_{10, 10};
    int32_t num_subrejillas_ = 0;
    int32_t num_registros_sub_ = 0;
    DString tipo_unidad_;
    double segundos_unidad_ = 3600;
};

// Writes to the trace log why a grid file is not used.
void Registra_Rejilla_No_Usada(const DString& error);
