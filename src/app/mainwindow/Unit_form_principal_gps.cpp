// The GPS transfers of the main window: downloads through the viewer, and the device
// commands without data through the device facade of port 0.

#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"

namespace {

constexpr int Linea_Borrar_Track = 54; // "Vuelos": delete the device's track log?
constexpr int Linea_Nombre_GPS = 31;   // "Comunicaciones": the new device name

// Device operations without data, by command.
struct TOrdenComanda {
    int comanda;
    int operacion;
};
constexpr TOrdenComanda Ordenes[] = {{1007, 18}, {1009, 19}, {1011, 12}, {1016, 21}, {1017, 22}};

void Borra_Track(TAForm_Pentaloc& f, const TComandaComun&)
{
    TInterfazProtocolos& gps = Protocolos_GPS();
    if (!gps.Ofrece_Comanda(1015)) return;
    if (f.Visor()->Mensaje(IdiomaVuelos.Texto(Linea_Borrar_Track), IdiomaGPS.Texto(1), Estilo_Si_No + Estilo_Pregunta,
                           0) == Respuesta_No)
        return;
    gps.Orden(11);
}

void Nombre_GPS(TAForm_Pentaloc&, const TComandaComun&)
{
    TInterfazProtocolos& gps = Protocolos_GPS();
    if (!gps.Ofrece_Comanda(1018)) return;
    DString modelo, nombre, serie, extra, error;
    if (!gps.Identidad(modelo, nombre, serie, extra, error)) return;
    if (Pregunta_Texto(IdiomaComm.Texto(Linea_Nombre_GPS), IdiomaGPS.Texto(1), nombre)) gps.Pon_Nombre(nombre);
}

} // namespace

void TAForm_Pentaloc::Descarga_Tracks_Frame()
{
    if (Frames_Laterales[Frame_Esperar_GPS]) return;
    if (!Fabrica_Frame_Descarga) {
        Visor()->Descarga_Tracks();
        return;
    }
    Visor()->Acaba_Edicion_Track();
    TFrameAlojado* frame = Fabrica_Frame_Descarga(*this);
    Frames_Laterales[Frame_Esperar_GPS] = frame;
    DString titulo(IdiomaMenu.Texto(39));
    titulo.Reemplaza("&", "", false);
    Pon_Frame(frame, Lado_Inferior, titulo.c_str(), false);
}

void Registra_Comandas_GPS(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {1001}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Descarga_Tracks_Frame(); });
    Registra<TAForm_Pentaloc>(t, {1002}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Visor()->Descarga_Balizas(); });
    Registra<TAForm_Pentaloc>(t, {1003}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Visor()->Descarga_Rutas(); });
    for (const TOrdenComanda& o : Ordenes)
        Registra<TAForm_Pentaloc>(t, {o.comanda}, [](TAForm_Pentaloc&, const TComandaComun& c) {
            for (const TOrdenComanda& x : Ordenes)
                if (x.comanda == c.Id) Protocolos_GPS().Orden(x.operacion);
        });
    Registra(t, {1015}, Borra_Track);
    Registra(t, {1018}, Nombre_GPS);
}
