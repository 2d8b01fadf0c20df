#pragma once
// The conditions of the command states answered from the viewer and its
// document; what no built part can answer yet stays at the default 0.
#include "app/settings/Estado_comandas.h"

class TNavegacionFlota;
class TVisor_ZarvoGPS;

class TCondicionesVisor : public TCondicionesComanda {
public:
    // referenciado: the view counts as referenced whatever the viewer says (the
    // calibration frame's commands).
    explicit TCondicionesVisor(TVisor_ZarvoGPS* visor, bool referenciado = false)
        : visor_(visor), referenciado_(referenciado)
    {
    }

    bool Referenciado() const override;
    int32_t Accion() const override;
    // A polyline set is edited (a vector map's, a landscape's lines or a track's).
    bool Capa_Edicion() const override;
    bool Linea_Edicion() const override;
    bool Seleccion() const override;
    // Nothing selected, or an element that is not a layer a multi-layer map made.
    bool Seleccion_Libre() const override;
    int32_t Num_Cartas() const override;
    bool Solo_Carta_Nueva() const override;
    int32_t Num_Tracks() const override;
    int32_t Num_Rutas() const override;
    int32_t Num_Relieves() const override;
    int32_t Num_Grupos_Fotos() const override;
    bool Relieve_TIN() const override;
    bool Fichero_Balizas() const override;
    bool Documento_Con_Datos() const override;
    bool Historia_Zoom() const override;
    bool Perspectiva() const override;
    bool Centro_Desplazado() const override;
    int32_t Estado_Animacion() const override;
    bool Tiempo_Real() const override;
    bool Puerto0_Vivo() const override;
    bool Puerto1_Vivo() const override;
    bool Protocolo1() const override;
    bool Protocolo1_Tiempo_Real() const override;
    bool Enlace_Seguimiento() const override;
    bool Usuario_Seguimiento() const override;
    // The fleet's selected mobile records a live track; its navigation and the
    // route it follows.
    bool Movil_Grabando() const override;
    // The selected mobile records a line or a road for the vector map.
    bool Grabacion_Carretera() const override;
    bool Movil_Navegando() const override;
    bool Movil_Con_Ruta() const override;
    int32_t Indice_Ruta_Movil() const override;
    int32_t Puntos_Ruta_Movil() const override;
    // Paste is offered whenever the clipboard holds something it takes or that makes
    // it available.
    bool Portapapeles_Propio() const override;

private:
    TNavegacionFlota* Navegacion() const;
    bool Puerto_Vivo(int puerto) const;
    TVisor_ZarvoGPS* visor_;
    bool referenciado_;
};
