#pragma once
// TControlFlota: the document's element of everything live: the moving objects (the
// own GPS of each port and the remote mobiles), the selected one, the three reading
// threads and the newest record of any source. Reading threads add, replace and
// remove mobiles only under the fleet's lock; the user-interface thread reads a
// snapshot, and a mobile taken out of the list is freed on that thread only.

#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Dstring.h"
#include "devices/Evento_gps.h"
#include "drawing/Objetos_idc.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Interprete_nmea.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IDC;
class TBaliza;
class TBalizas;
class TDatosMovilMovingMap;
class TThreadTiempoReal;

class TControlFlota : public TInterfazFlota, public TNavegacionFlota {
public:
    static constexpr int Num_Puertos = 3;
    using TMovilPtr = std::shared_ptr<TDatosMovilMovingMap>;

    explicit TControlFlota(TDatos_ZarvoGPS* documento);
    ~TControlFlota() override;

    // --- Called by the reading threads ---
    // The record goes to its mobile (found or made); true when the mobile took it.
    bool Anyade_Datos(int puerto, const TDatosGPSActual& registro);
    void Pon_Datos_Actuales(int puerto, const TDatosGPSActual& registro);
    void Pon_Error_Puerto(int puerto, const DString& texto);

    // --- Real time, on the user-interface thread ---
    bool Inicia_Tiempo_Real(int puerto, TEventoGPS* evento);
    void Para_Tiempo_Real_Puertos(int puerto);
    TDatosGPSActual Datos_Actuales_Copia() const;
    // The newest record of the port, kept after its thread ended.
    TDatosGPSActual Datos_Puerto(int puerto) const;
    // The port's thread runs and has not ended.
    bool Lee_Puerto(int puerto) const;
    void Estado_Lectura_Flota(bool& activo, int& posicion, int& total, DString& texto) override;
    DString Error_Puerto(int puerto) const override;
    // The mobiles now, safe to read while the threads go on.
    std::vector<TMovilPtr> Instantanea() const;
    TMovilPtr Busca_Movil_Nombre(const char* nombre) const;
    // Frees the mobiles taken out of the list, takes the new mobiles' tracks into the
    // document and applies the properties the mobiles received; the user-interface
    // thread calls it on each new-data message.
    void Atiende() override;
    bool Movil_Graba_Track() override;
    void Conmuta_Grabacion(TVolGPS* track) override;
    void Opera_Tramo(TOperacionTramo operacion) override;
    bool Borra_Tramo_Movil(TVolGPS* track, int punto) override;
    std::unique_ptr<TVolGPS> Conmuta_Grabacion_Vectorial() override;
    TVolGPS* Track_Grabacion_Vectorial() override;
    // The answer of the automation's text commands "2" and "3,INDEX".
    void Comando_Texto(const char* texto, DString& respuesta);
    // --- Home and the history of destinations, "Home.wpt" and "historics.wpt" in
    // the settings folder (a missing file is an empty set) ---
    TBalizas& Historicos_Wpt() override;
    // A destination enters the history at the front: an entry within 50 m takes its
    // name and moves there; at most 10 are kept. The file is saved.
    void Anyade_Historico(const TPuntoCoord& posicion, const char* nombre) override;
    TBaliza* Ultimo_Historico() override;
    // The destination of the selected mobile (the first one without a choice): the
    // waypoint enters the history and its copy there becomes the target.
    void Pon_Destino(const TBaliza& baliza) override;
    bool Sigue_Ruta(TTrackRutaBase* ruta, bool en_carretera) override;
    bool Inicio_Ruta(TPuntoCoord& posicion, double& rumbo) override;
    bool Pide_Recalculo(double segundos) override;
    void Avanza_Ruta(int pasos) override;
    void Repite_Aviso() override;
    TNavegacion Estado_Navegacion() override;
    TTrackRutaBase* Ruta_Seguida(double& tramo) override;
    void Reproduce_Sonido(const DString& fichero) override;
    TBaliza* Home_Wpt() override;
    void Pon_Home(const TPuntoCoord& posicion, const char* nombre) override;
    bool Marca_Home_Aqui() override;
    bool Destino_Seguido(TPuntoCoord& posicion, DString& nombre) override;
    bool Destino_A_Movil(TInterfazMovil* movil) override;
    bool Recibe_NMEA(const char* texto) override;
    void Avisa_Proximidad(const TBaliza& baliza) override;
    // The mobile the navigation commands act on: the selected one, else the first.
    TMovilPtr Movil_Navegacion() const;
    // The selected mobile, or null.
    TMovilPtr Movil_Seleccionado() const;
    // Told of every record handed to a mobile (the runners print them).
    void Pon_Observador(std::function<void(int, const TDatosGPSActual&, bool)> observador);

    // TInterfazFlota
    bool Tiempo_Real_Activo() override;
    int Num_Moviles() override;
    TInterfazMovil* Movil(int indice) override;
    void Pinta(IDC_ZarvoGPS& dc) override;
    int Movil_A_Seguir() override;
    int Inicia_Simulacion() override;
    void Para_Simulacion() override;
    void Para_Tiempo_Real(IDC_ZarvoGPS* dc) override;
    void Olvida_Elemento(TElementoGPS* elemento) override;
    bool Tiempo_Real_En_Puerto(int puerto) override;
    void Para_Tiempo_Real_Puerto(IDC_ZarvoGPS& dc, int puerto) override;
    bool Arranca_Tiempo_Real_Puerto(int puerto, TEventoDatos* evento) override;
    void Quita_Movil(TInterfazMovil* movil) override;
    int Movil_Seguido() override { return seleccionado_; }
    void Pon_Movil_Seguido(int indice) override;
    void Reinicia_Distancia() override;
    void Reinicia_Odometro() override;
    void Reinicia_Altitud_Maxima() override;
    void Reinicia_Velocidad_Maxima() override;
    void Calcula_Prevision() override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    int Num_Hijos() override { return Num_Moviles(); }
    // The status bands: one per reading port and one of the position sending
    // (Estado_flota_pinta.cpp).
    void Pinta_Estado(IDC_ZarvoGPS& dc, const TRect& rect) override;
    // A port's record in band 0 or 1 of the rectangle (a third of its height each).
    static void Icono_Estado(IDC& dc, const TRect& rect, const TDatosGPSActual& registro, int banda);
    // A status text in band 2, cyan, or red for an error.
    static void Icono_Texto(IDC& dc, const TRect& rect, const char* texto, bool error);
    // The label and colour of a port's band.
    static DString Etiqueta_Estado(const TDatosGPSActual& registro, TColorIG& color);

private:
    TMovilPtr Busca_o_Crea_Movil(int puerto, const DString& id);
    TMovilPtr Crea_Movil(int puerto, const DString& nombre);
    void Retira(size_t indice);
    // The selected mobile's reset (nothing without a selection).
    void Reinicia_Seleccionado(unsigned valores);

    mutable std::recursive_mutex mutex_;
    std::vector<TMovilPtr> moviles_;
    std::vector<TMovilPtr> retirados_;
    std::vector<TMovilPtr> sin_documento_; // mobiles whose track waits for the document
    std::array<std::unique_ptr<TThreadTiempoReal>, Num_Puertos> threads_;
    std::array<DString, Num_Puertos> errores_;
    std::array<TDatosGPSActual, Num_Puertos> datos_puertos_;
    std::unique_ptr<TEventoGPS> evento_datos_;
    TDatosGPSActual datos_actuales_;
    TTempsUTC hora_ultimos_datos_;
    int seleccionado_ = -1;
    std::function<void(int, const TDatosGPSActual&, bool)> observador_;
    std::unique_ptr<TBalizas> home_, historicos_;
    // The sentences of the automation interface, read as one more source.
    TInterpreteNMEA interprete_api_;
    TDatosGPSActual registro_api_;
    int contador_api_ = 0;
    DString anterior_api_;
};
