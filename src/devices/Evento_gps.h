#pragma once
// TEventoGPS: where device code reports, by window messages posted (never sent) to
// the wait dialog or the progress frame. Texts travel as owned copies in the
// message's payload (TCarga<DString>).

#include "base/Dstring.h"
#include "platform/ui/Mensajes_ventana.h"

#include <cstdint>

class QObject;

// The messages of a device operation.
enum : unsigned {
    Msg_GPS_Conectado = 5684,    // text: the model
    Msg_GPS_No_Conectado = 5685, // text: the failure
    Msg_GPS_Fin = 5686,          // p1: 1 success, 0 failure; text: failure or result
    Msg_GPS_Fase = 5687,         // p1: steps, -1 no count
    Msg_GPS_Paso = 5688,         // p1: flags (bit 1 refresh and estimate, bit 0 new data); p2: step, -1 next
    Msg_GPS_Estado = 5689,       // text
    Msg_GPS_Estado_2 = 5697,     // text
    Msg_GPS_Boton_OK = 5698,
    Msg_GPS_Elige_Track = 5699,  // p1: answer address; p2: track list address
    Msg_GPS_Ayuda = 5700,
    Msg_GPS_Satelites = 5701,    // text; p2: bit 0 fix, bit 1 receiving
    Msg_GPS_Pregunta = 5702,     // payload: the question record
};

class TEventoGPS {
public:
    virtual ~TEventoGPS() = default;
    virtual void Envia_Mensaje(unsigned codigo, intptr_t p1, intptr_t p2,
                               std::unique_ptr<ui::TCargaMensaje> carga = nullptr) = 0;
    // Posts it unless one of that code still waits; true in both cases.
    virtual bool Envia_Mensaje_Unico(unsigned codigo, intptr_t p1, intptr_t p2) = 0;
    // A message carrying a copy of the text.
    void Envia_Texto(unsigned codigo, const char* texto, intptr_t p1 = 0, intptr_t p2 = 0)
    {
        Envia_Mensaje(codigo, p1, p2, ui::Nueva_Carga(DString(texto ? texto : "")));
    }
};

// The sink bound to one object of the user-interface thread.
class TEventoGPSVentana : public TEventoGPS {
public:
    explicit TEventoGPSVentana(QObject* destino = nullptr) : destino_(destino) {}
    void Pon_Destino(QObject* destino) { destino_ = destino; }
    void Envia_Mensaje(unsigned codigo, intptr_t p1, intptr_t p2, std::unique_ptr<ui::TCargaMensaje> carga) override
    {
        ui::Posta_Mensaje(destino_, codigo, p1, p2, std::move(carga));
    }
    bool Envia_Mensaje_Unico(unsigned codigo, intptr_t p1, intptr_t p2) override
    {
        ui::Posta_Si_No_Pendiente(destino_, codigo, p1, p2);
        return true;
    }

private:
    QObject* destino_;
};
