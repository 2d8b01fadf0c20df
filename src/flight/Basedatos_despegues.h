#pragma once
// TBasedatosDespegues: the known take-off sites, kept as the waypoint file
// "takeoffs.wpt" of the data folder: the nearest site of a position, the sites by
// distance for a choice list, and new sites learnt when the user names one.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <memory>
#include <vector>

class TBalizas;
class TPuntoCoord;

class TBasedatosDespegues {
public:
    TBasedatosDespegues();
    ~TBasedatosDespegues();

    // `fichero` stands for "takeoffs.wpt" of the data folder (tests name others).
    void Carga(const char* fichero = nullptr);
    // False with the reason when the file was not written (or a failed read keeps it).
    bool Graba(DString& error);
    // The nearest site within 1000 m.
    bool Busca_Cercano(const TPuntoCoord& posicion, DString& nombre, double* distancia = nullptr);
    // Every site, nearest first; the texts carry the distance when the position is valid.
    bool Lista(std::vector<DString>& nombres, std::vector<DString>& textos, const TPuntoCoord& posicion);
    bool Existe(const DString& nombre);
    // Adds a site unless one of that exact name exists; false when writing failed.
    bool Anyade(const TPuntoCoord& posicion, const char* nombre, DString& error);
    int Num() const;

private:
    // Site indices nearest first, every site measured.
    std::vector<std::pair<double, int>> Por_Distancia(const TPuntoCoord& posicion);

    std::unique_ptr<TBalizas> sitios_;
    bool lectura_fallida_ = false;
};

TBasedatosDespegues& Despegues_Global();
