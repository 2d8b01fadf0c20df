// Terrain forecast of a moving object: the ground profile 12 km ahead along the
// course, compared with the glide path from the current altitude, gives the warning
// distance (less than 300 m above the ground), the collision point and the reach.

#include "navigation/Datos_movil_moving_map.h"

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_relieves.h"
#include "coords/Angulos.h"
#include "data/Thread_block_elem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Largo_Prevision = 12000;      // metres of terrain ahead
constexpr double Paso_Prevision = Largo_Prevision * 0.02;
constexpr double Margen_Aviso = 300;            // metres above the ground that warn
constexpr double Cambio_Rumbo = 0.3490658503988659; // 20 degrees before a new line
constexpr double Segundos_Entre_Lineas = 3, Segundos_Entre_Evaluaciones = 10;
constexpr double Fineza_Defecto = 100;          // glide ratio of a flat or climbing flight
constexpr double Alcance_Minimo = 100;

double Segundos_Desde(const TTempsUTC& hora)
{
    TTempsUTC ahora;
    ahora.Ahora();
    return TTemps::Diferencia(ahora, hora).Segundos;
}

} // namespace

double TDatosMovilMovingMap::Fineza()
{
    const TDatosGPSActual d = Datos_Copia();
    if (d.Hay_Extra_7) return d.Extra_7;
    TThreadBlockElem hold(&Track_Corto, false);
    const int n = Track_Corto.Num();
    return n > 1 ? Track_Corto.Retorna_Planeo_Tramo(n - 1, n - 1) : 0;
}

void TDatosMovilMovingMap::Comprueba_Prevision()
{
    TPrevision& f = Prevision;
    if (!f.Activa || Estado_Copia().Sentido_Giro != 0) return;
    if (!f.Hora_Prevision.Es_Nulo() && Segundos_Desde(f.Hora_Prevision) < Segundos_Entre_Lineas) return;
    if (f.Rumbo_Prevision >= 0 && std::fabs(Dif_Angulos(Estado_Copia().Rumbo, f.Rumbo_Prevision)) < Cambio_Rumbo)
        return;
    Calcula_Prevision();
}

void TDatosMovilMovingMap::Calcula_Prevision()
{
    TPrevision& f = Prevision;
    TPuntoCoord inicio;
    if (!Retorna_Posicion(inicio)) return;
    f.Perfil.clear();
    f.Inicio = inicio;
    f.Paso = Paso_Prevision;
    f.Rumbo_Prevision = Estado_Copia().Rumbo;
    f.Avance = 0;
    f.Hora_Prevision.Ahora();
    // The profile ends where no elevation model covers the line.
    TInterfazRelieves* relieves = documento_ ? documento_->Relieves.get() : nullptr;
    if (!relieves || relieves->Num() == 0) return;
    for (int i = 0; i * f.Paso <= Largo_Prevision; i++) {
        TPuntoCoord q;
        if (!inicio.Punto_a_Distancia(q, f.Rumbo_Prevision, i * f.Paso) || relieves->Indice_En(q) < 0) break;
        f.Perfil.push_back(relieves->Altura(q, 0));
    }
    // A new line asks for a new evaluation.
    f.Hora_Evaluacion = TTempsUTC();
    Recalcular_Prevision = true;
}

void TDatosMovilMovingMap::Evalua_Prevision()
{
    TPrevision& f = Prevision;
    if (!Recalcular_Prevision ||
        (!f.Hora_Evaluacion.Es_Nulo() && Segundos_Desde(f.Hora_Evaluacion) < Segundos_Entre_Evaluaciones))
        return;
    Recalcular_Prevision = false;
    f.Hora_Evaluacion.Ahora();
    f.Hay_Prevision = false;
    f.Distancia_Aviso = f.Distancia_Colision = f.Distancia_Alcance = -1;
    TPuntoCoord aqui;
    if (f.Perfil.size() < 2 || !Retorna_Posicion(aqui)) return;
    const double fineza = Fineza();
    f.Fineza_Prevision = fineza < 0 || std::fabs(fineza) < 0.01 ? Fineza_Defecto : fineza;
    // How far the object has gone along the line: its position projected on it.
    f.Avance = f.Inicio.Distancia(aqui, 1) * std::cos(f.Inicio.Rumbo(aqui) - f.Rumbo_Prevision);
    const double altitud = Altitud_Actual();
    const size_t ultimo = f.Perfil.size() - 1;
    double s = 0;
    for (size_t i = 1; i <= ultimo; i++) {
        s += f.Paso;
        const double e = s - f.Avance;
        // Terrain behind the object forecasts nothing.
        if (e <= 0) continue;
        const double margen = altitud - e / f.Fineza_Prevision - f.Perfil[i];
        if (margen < Margen_Aviso && f.Distancia_Aviso < 0) f.Distancia_Aviso = e;
        if (margen < 0 && f.Distancia_Colision < 0) {
            f.Distancia_Colision = f.Distancia_Alcance = e;
            f.Inicio.Punto_a_Distancia(f.Punto_Colision, f.Rumbo_Prevision, s);
        }
        if (i == ultimo) {
            if (f.Distancia_Aviso < 0) f.Distancia_Aviso = e;
            if (f.Distancia_Colision < 0) f.Distancia_Alcance = e;
        }
    }
    f.Distancia_Alcance = std::max(f.Distancia_Alcance, f.Distancia_Aviso);
    f.Hay_Prevision = f.Distancia_Alcance > Alcance_Minimo;
}

bool TDatosMovilMovingMap::Consulta_Prevision(double& fineza, double& aviso, double& alcance)
{
    Prevision.Activa = true;
    Evalua_Prevision();
    if (!Prevision.Hay_Prevision) return false;
    fineza = Prevision.Fineza_Prevision;
    aviso = Prevision.Distancia_Aviso;
    alcance = Prevision.Distancia_Alcance;
    return true;
}

bool TDatosMovilMovingMap::Colision_Prevista(TPuntoCoord& punto, double& distancia)
{
    Evalua_Prevision();
    distancia = Prevision.Distancia_Colision;
    if (distancia < 0) return false;
    punto = Prevision.Punto_Colision;
    return true;
}
