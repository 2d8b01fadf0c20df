// The viewer's tools on one track and its attachments: wind and lateral
// acceleration per point, opening and removing an attached file, and the subtrack
// bounds at the point nearest the pointer.

#include "app/view/Abre_escritorio.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Idc_coord.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int Ancho_Campo_Viento = 3;
constexpr int Ancho_Campo_Normal = 8;
constexpr int Campo_Velocidad = 4;
constexpr int Campo_Viento_Velocidad = 8;
constexpr int Campo_Viento_Direccion = 9;
constexpr int Unidad_Aceleracion = 7;
constexpr int Modo_Muestra_Adjunto = 5;
constexpr float Aire_Minimo = 0.1f;

} // namespace

bool TVisor_ZarvoGPS::Calcula_Viento(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track || !Confirma_Modificar_Firmado(track, true)) return false;
    bool con_aire = false;
    for (int i = 0; i < track->Puntos.Num() && !con_aire; i++)
        con_aire = track->Puntos.Elem(i).Velocidad_Aire > Aire_Minimo;
    track->Calcula_Viento();
    track->Anula_Firma_IGC();
    // Without a stored airspeed the track derived one from the wind: it is written
    // from now on.
    if (!con_aire) track->Campos_Punto.Anyadir_Campo_IGC(Campo_Velocidad, Ancho_Campo_Viento);
    track->Campos_Punto.Anyadir_Campo_IGC(Campo_Viento_Velocidad, Ancho_Campo_Viento);
    track->Campos_Punto.Anyadir_Campo_IGC(Campo_Viento_Direccion, Ancho_Campo_Viento);
    track->Marca_Modificado();
    Elemento_Raiz.Marca_Modificado();
    Actualiza_Vista(0, nullptr);
    return true;
}

bool TVisor_ZarvoGPS::Calcula_Aceleracion_Lateral(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track || !Confirma_Modificar_Firmado(track, true)) return false;
    const int32_t campo = CamposRegistrados().Registra_Campo("TrkPnt::normal", "Acc. Tangencial", Unidad_Aceleracion);
    track->Campos_Punto.Anyadir_Campo_IGC(campo, Ancho_Campo_Normal);
    for (int i = 0; i < track->Puntos.Num(); i++) {
        TPuntVol& p = track->Puntos.Elem(i);
        double radio, lateral, tangencial;
        vector3D aceleracion(0, 0, 0);
        track->Retorna_Aceleraciones(i, radio, lateral, tangencial, true, aceleracion);
        p.Pon_Aceleracion(aceleracion);
        p.Crea_Extra_Campos().Asigna_Val_Campo_Texto(campo, "", std::fabs(lateral));
    }
    track->Marca_Modificado();
    Elemento_Raiz.Marca_Modificado();
    return true;
}

bool TVisor_ZarvoGPS::Abre_Fichero_Adjunto(TElementoGPS* elemento)
{
    std::string ruta;
    if (auto* f = dynamic_cast<TFitxCont*>(elemento)) {
        if (!f->contenedor || f->contenedor->Indice(f) < 0) return false;
        Muestra_Asociado(f->contenedor->Propietario(), f->fichero.c_str(), Modo_Muestra_Adjunto);
        ruta = f->fichero.c_str();
    } else if (elemento && elemento->Tipo() == Tipo_Shape_DBF) {
        ruta = elemento->fichero.c_str();
    }
    if (ruta.empty()) return false;
    return Abre_Con_Escritorio(ruta, [this](const char* texto, int estilo) {
        return Mensaje(texto, Titulo_Mensajes(), estilo, 0);
    });
}

bool TVisor_ZarvoGPS::Quita_Fichero_Adjunto(TElementoGPS* elemento)
{
    auto* f = dynamic_cast<TFitxCont*>(elemento);
    if (!f || !f->contenedor) return false;
    TContenedor* contenedor = f->contenedor;
    const int i = contenedor->Indice(f);
    if (i < 0) return false;
    if (Senyalado == f) Pon_Objeto_Senyalado(nullptr);
    if (Seleccionado == f) Pon_Objeto_Seleccionado(nullptr);
    contenedor->Borra(i);
    if (TElementoGPS* propietario = contenedor->Propietario()) {
        auto* punto = dynamic_cast<TPuntVol*>(propietario);
        if (punto && contenedor->Num() == 0 && punto->Adjuntos == contenedor) {
            delete punto->Adjuntos;
            punto->Adjuntos = nullptr;
        }
        propietario->Marca_Modificado();
    }
    Actualiza_Vista(0, nullptr);
    return true;
}

bool TVisor_ZarvoGPS::Limite_Subtrack_Aqui(bool inicio)
{
    int t, i;
    if (Busca_Punto_Track_Cercano(Punto_Raton, t, i) < 0 || !Vuelos.Vuelos.Existe(t)) return false;
    TVolGPS& track = Vuelos.Vuelo(t);
    if (!track.Puntos.Existe(i)) return false;
    const TPuntVol& p = track.Puntos.Elem(i);
    TSeleccionTrack& s = Seleccion_Track;
    s.Por_Distancia = track.Horas_No_Validas();
    if (s.Por_Distancia) {
        (inicio ? s.Distancia_Inicio : s.Distancia_Final) = p.Distancia;
        s.Normaliza();
    } else {
        (inicio ? s.Hora_Inicio : s.Hora_Final) = p.Hora;
        if (s.Hora_Final < s.Hora_Inicio) std::swap(s.Hora_Inicio, s.Hora_Final);
    }
    Repinta(&Modo_Repintado_Total);
    return true;
}

bool TVisor_ZarvoGPS::Inicio_Subtrack_Aqui()
{
    return Limite_Subtrack_Aqui(true);
}

bool TVisor_ZarvoGPS::Final_Subtrack_Aqui()
{
    return Limite_Subtrack_Aqui(false);
}
