#pragma once
// TRelieves: the document's set of relief layers. It answers the ground altitude of
// the whole program from the finest layer that covers a position, finds where a ray
// meets the terrain, and offers its layers to the data tree. The set is changed under
// its writer hold; queries take the reader hold, so that a worker never reads a layer
// that is being closed.

#include "app/view/Servicio_relieves.h"
#include "base/Rect_double.h"

#include <memory>
#include <vector>

class TProyeccion;
class TRelieve;
class TReservaCacheCeldas;
class Tdem;
class vector3D;

class TRelieves : public TInterfazRelieves {
public:
    TRelieves();
    ~TRelieves() override;

    // --- Element operations
    void Vacia() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Id 2001: the number of own layers.
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    void Retorna_Campos(TCampos& campos) override;

    // --- The document's relief interface
    int Num() override;
    TInterfazRelieve* Relieve(int indice) override;
    double Altura(const TPuntoCoord& c, double defecto) override;
    int Indice_En(const TPuntoCoord& c) override { return Busca_Dem(c, true); }
    bool Todos_Rejilla() override { return Todos_Grid(); }
    TInterfazRelieve* Busca_Fichero(const char* fichero) override;
    // Layers of another kind are deleted: the set holds relief layers only.
    void Anyade(TInterfazRelieve* relieve) override;
    bool Quita(TInterfazRelieve* relieve) override;
    int64_t Memoria_Usada() override { return Memoria(); }
    bool Une_Dems(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override
    {
        return Une_DEMS(nombre, error, monitor);
    }
    void Pon_Relieves_Mapas(const std::vector<TInterfazRelieve*>& relieves) override;
    // Each line of the file is adjusted as an imported level line; the landscape is
    // regenerated from them before it joins the set.
    bool Anyade_Desde_Vectorial(IDC_ZarvoGPS& dc, const TStringNomFitx& fichero, DString& error) override;
    bool Pincel(const TRectCoord& rect, const TPuntoCoord& centro, double altura, TPropietarioUndo& propietario,
                std::unique_ptr<TUndoVirtual>& grupo) override;

    // --- The set
    // The layer of the active list at the index, or null.
    TRelieve* Elem(int indice);
    // Inserts an own layer (-1 appends) and keeps the own layers finest first; 0 for
    // a null layer or an index outside the list.
    int Anyadir(TRelieve* relieve, int indice);
    void Borra(int indice);
    using TElementoGPS::Abre;
    // Opens a file into a new layer of the set; false with the layer's error text.
    bool Abre(const TStringNomFitx& fichero, const char* parametro, DString& error);
    // The index of the finest layer covering the position (also hidden layers with
    // `todos`), or -1.
    int Busca_Dem(const TPuntoCoord& c, bool todos);
    bool Todos_Grid();
    // The smallest cell size in metres; -1 without grids.
    double Resolucion_Minima();
    int64_t Memoria();
    void Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                bool suelo_linea);
    void Altura_Polilinea(TPolilineaCoords& linea);
    // Holds the tile cache open for the decoded full-resolution tiles of the active
    // paged grids while a run of altitude queries lasts (within the memory
    // available); null when no grid is paged.
    std::unique_ptr<TReservaCacheCeldas> Reserva_Consultas();
    bool Hay_Dems() { return Num() > 0; }
    void Refresca_Colores();
    // Where the ray from p0 through p1 (the projection's plane, z in metres) meets
    // the ground; false when it leaves the air above 9500 m or runs 100 km.
    bool Interseccion_Rayo(const vector3D& p0, const vector3D& p1, const TProyeccion& proyeccion,
                           TPuntoCoord& punto);
    // Joins the grids into one grid file (".hdr", ".txt" or the paged ".vdem"); every
    // node takes the value of a grid containing it, -9999 where none does.
    bool Une_DEMS(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // The relief layers the chart set holds as charts (not owned).
    void Pon_Relieves_Charts(const std::vector<TRelieve*>& charts);

private:
    // All layers with "Dems_as_Maps", else the own ones.
    const std::vector<TRelieve*>& Activa() const;
    void Reconstruye();
    void Ordena();
    // The tints of every grid span the heights of all of them, so that models side
    // by side meet in the same colours; a grid whose range changed is coloured
    // again. Under the writer hold.
    void Ajusta_Rango_Colores();

    std::vector<std::unique_ptr<TRelieve>> propios_;
    std::vector<TRelieve*> charts_;
    std::vector<TRelieve*> propios_vista_;
    std::vector<TRelieve*> todos_;
};

// The grids that meet one row of a merge, by ascending western edge, with the one
// found last remembered so that a row's walk asks few of them.
class TListaDemsXproy {
public:
    struct TEntrada {
        Tdem* dem;
        int indice;
    };

    TListaDemsXproy() { entradas_.reserve(100); }
    void Anyadir(Tdem* dem, int indice);
    // The entry whose grid's plane extent holds the point, near the current one.
    const TEntrada* Busca(double x, double y);
    int Num() const { return int(entradas_.size()); }
    const TEntrada& operator[](int i) const { return entradas_[size_t(i)]; }

private:
    std::vector<TEntrada> entradas_;
    int actual_ = 0;
};

// Installs the makers of relief layers and sets into the document.
void Instala_Terrenos();
