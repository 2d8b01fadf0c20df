/*
 * Keeps a set of named sites in memory and answers which lie near a position. The set is read from
 * its file once, by the first method that needs it, and a new site is written back at once with
 * the whole set. A read that fails is remembered, so that a partly read set does not replace the
 * file on disk.
 */
#include "flight/Basedatos_despegues.h"

#include "coords/Punt_coords.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"

#include <algorithm>

// Defined here because the unique_ptr member needs the complete TBalizas, which the header only
// declares.
TBasedatosDespegues::TBasedatosDespegues() = default;
TBasedatosDespegues::~TBasedatosDespegues() = default;

// Works once: after the first call sitios_ is set and a later call returns at once, even with
// another file name. A missing file is no error and leaves an empty set, which Graba can then
// write to that path.
void TBasedatosDespegues::Carga(const char* fichero)
{
    if (sitios_) return;
    sitios_ = std::make_unique<TBalizas>(nullptr);
    TStringNomFitx ruta(fichero ? fichero : "takeoffs.wpt");
    if (!fichero) ruta.Cambia_Directorio(Retorna_Directorio_Datos().c_str());
    if (ruta.Existe()) {
        DString error;
        if (!sitios_->Abre(ruta, error, nullptr)) lectura_fallida_ = true;
    }
    sitios_->fichero = ruta;
}

int TBasedatosDespegues::Num() const
{
    return sitios_ ? sitios_->Num_Balizas() : 0;
}

bool TBasedatosDespegues::Graba(DString& error)
{
    Carga();
    if (lectura_fallida_) {
        error = "The take-off sites file could not be read, so it is not overwritten: ";
        error += sitios_->fichero.c_str();
        return false;
    }
    return sitios_->Guarda_Como(sitios_->fichero, error, nullptr);
}

// Needs sitios_ loaded by the caller. With an invalid position the distances are 0 and the set's
// own order stays; otherwise pairs sort by distance, then by index. Empty slots are skipped, so
// the indices may have gaps.
std::vector<std::pair<double, int>> TBasedatosDespegues::Por_Distancia(const TPuntoCoord& posicion)
{
    std::vector<std::pair<double, int>> orden;
    for (int i = 0; i < sitios_->Num_Balizas(); i++)
        if (sitios_->Existe_Baliza(i))
            orden.emplace_back(posicion.Es_Valido() ? sitios_->Retorna_Baliza(i).coord.Distancia(posicion, 1) : 0.0,
                               i);
    if (posicion.Es_Valido()) std::stable_sort(orden.begin(), orden.end());
    return orden;
}

bool TBasedatosDespegues::Busca_Cercano(const TPuntoCoord& posicion, DString& nombre, double* distancia)
{
    Carga();
    if (!posicion.Es_Valido()) return false;
    const auto orden = Por_Distancia(posicion);
    // A site at exactly 1000 is already too far; nombre and distancia then stay untouched.
    if (orden.empty() || orden.front().first >= 1000.0) return false;
    nombre = sitios_->Retorna_Baliza(orden.front().second).nombre;
    if (distancia) *distancia = orden.front().first;
    return true;
}

bool TBasedatosDespegues::Lista(std::vector<DString>& nombres, std::vector<DString>& textos,
                                const TPuntoCoord& posicion)
{
    Carga();
    nombres.clear();
    textos.clear();
    if (Num() == 0) return false;
    for (const auto& [distancia, i] : Por_Distancia(posicion)) {
        const DString& nombre = sitios_->Retorna_Baliza(i).nombre;
        nombres.push_back(nombre);
        DString texto;
        if (posicion.Es_Valido()) {
            double valor = distancia;
            TEnumUnidades unidad;
            DString cifra;
            Texto_Distancia(valor, unidad, cifra, false, 1, true);
            texto << cifra << "   ";
        }
        texto << nombre;
        textos.push_back(texto);
    }
    return true;
}

bool TBasedatosDespegues::Existe(const DString& nombre)
{
    Carga();
    for (int i = 0; i < sitios_->Num_Balizas(); i++)
        if (sitios_->Existe_Baliza(i) && sitios_->Retorna_Baliza(i).nombre == nombre) return true;
    return false;
}

bool TBasedatosDespegues::Anyade(const TPuntoCoord& posicion, const char* nombre, DString& error)
{
    // Existe also loads the set, so sitios_ is not null below. A name already present counts as
    // success and its stored position is not changed. If the write fails, the new site still stays
    // in memory.
    if (Existe(DString(nombre))) return true;
    auto* b = new TBaliza(sitios_.get());
    b->nombre = nombre;
    b->coord = posicion;
    sitios_->Anyadir_Baliza(b, -1, false);
    return Graba(error);
}

TBasedatosDespegues& Despegues_Global()
{
    static TBasedatosDespegues despegues;
    return despegues;
}
