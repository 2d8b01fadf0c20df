#pragma once
// What the document tests share: a document without a view whose message box answers
// from a script and records what it was shown, elevation models that cover the
// positions west of a longitude at a fixed altitude, and positions a given number of
// metres along the equator or north of it on the 6371 km sphere the distances use.

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_relieves.h"
#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"

#include <deque>
#include <string>
#include <vector>

class TDocumentoPrueba : public TDatos_ZarvoGPS {
public:
    struct TMensajeMostrado {
        std::string texto, titulo;
        int estilo;
    };

    TDocumentoPrueba() : TDatos_ZarvoGPS(nullptr)
    {
        Callback_Mensaje = &TDocumentoPrueba::Responde;
        Datos_Callback_Mensaje = this;
    }
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}

    // The answers of the next questions, in order; OK once they run out.
    std::deque<int> respuestas;
    std::vector<TMensajeMostrado> mostrados;

private:
    static int Responde(void* datos, const char* texto, const char* titulo, int estilo, int)
    {
        auto* d = static_cast<TDocumentoPrueba*>(datos);
        d->mostrados.push_back({texto ? texto : "", titulo ? titulo : "", estilo});
        if (d->respuestas.empty()) return 1;
        const int r = d->respuestas.front();
        d->respuestas.pop_front();
        return r;
    }
};

// A grid (or, with `rejilla` off, a network) covering every position west of a
// longitude at one altitude; the profile of a line is its two ends at the ground.
class TRelievePrueba : public TInterfazRelieve {
public:
    TRelievePrueba(double lon_maxima, double altitud, bool rejilla)
        : TInterfazRelieve(nullptr), lon_maxima_(lon_maxima), altitud_(altitud), rejilla_(rejilla)
    {
    }
    bool Contiene_Coord(const TPuntoCoord& c) override { return c.longitud < lon_maxima_; }
    bool Es_Rejilla() override { return rejilla_; }
    void Pon_Carga_En_Hilo(bool) override {}
    void Perfil_Linea(const TPuntoCoord& a, double, const TPuntoCoord& b, double, TPolilineaCoords& perfil,
                      bool) override
    {
        for (const TPuntoCoord& c : {a, b}) {
            perfil.puntos.Nuevo() = c;
            perfil.Pon_Altitud(perfil.puntos.Num() - 1, Altura(c, 0));
        }
    }
    void Altitudes_Polilinea(TPolilineaCoords& p) override
    {
        for (int i = 0; i < p.puntos.Num(); i++) p.Pon_Altitud(i, Altura(p.puntos.Elem(i), 0));
    }
    double Altura(const TPuntoCoord& c, double defecto) { return Contiene_Coord(c) ? altitud_ : defecto; }

private:
    double lon_maxima_, altitud_;
    bool rejilla_;
};

class TRelievesPrueba : public TInterfazRelieves {
public:
    int Num() override { return static_cast<int>(relieves.size()); }
    TInterfazRelieve* Relieve(int i) override { return i >= 0 && i < Num() ? relieves[i] : nullptr; }
    double Altura(const TPuntoCoord& c, double defecto) override
    {
        for (TRelievePrueba* r : relieves)
            if (r->Contiene_Coord(c)) return r->Altura(c, defecto);
        return defecto;
    }
    int Indice_En(const TPuntoCoord& c) override
    {
        for (int i = 0; i < Num(); i++)
            if (relieves[i]->Contiene_Coord(c)) return i;
        return -1;
    }
    bool Todos_Rejilla() override
    {
        for (TRelievePrueba* r : relieves)
            if (!r->Es_Rejilla()) return false;
        return true;
    }
    TInterfazRelieve* Busca_Fichero(const char*) override { return nullptr; }
    void Anyade(TInterfazRelieve* r) override { relieves.push_back(static_cast<TRelievePrueba*>(r)); }
    bool Quita(TInterfazRelieve*) override { return false; }
    int64_t Memoria_Usada() override { return 0; }
    bool Une_Dems(const TStringNomFitx&, DString&, TMonitorProc*) override { return false; }
    ~TRelievesPrueba() override
    {
        for (TRelievePrueba* r : relieves) delete r;
    }

    std::vector<TRelievePrueba*> relieves;
};

// Degrees of arc of that many metres on the 6371 km sphere.
inline float Grados(double metros)
{
    return static_cast<float>(metros / 6371000.0 * 180.0 / 3.14159265358979323846);
}
