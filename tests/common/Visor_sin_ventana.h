#pragma once
// The main viewer bound to no window, for tests and runners: a drawing context of a
// fixed size that counts its repaint requests, hooks that log every call, and the
// answers a test queues for the questions the viewer asks (message boxes, the
// waypoint dialog). A question without a queued answer gets the safest one: OK for a
// notice, No for Yes/No and Yes/No/Cancel, cancel for the waypoint dialog, so that
// nothing is saved or changed without a test asking for it.

#include "app/view/Visor_zarvogps.h"
#include "drawing/Repintado_lupa.h"
#include "base/Dstring.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The drawing context of a view of a fixed size; repaint requests are only counted.
class IDC_SinVentana : public IDC_ZarvoGPS {
public:
    void Fija_Tamano(int ancho, int alto)
    {
        viewport_explicito = 1;
        rect_viewport = TRect(0, 0, ancho, alto);
        Calcula_Matrices();
    }
    void Repinta(TModoRepintado* modo) override
    {
        ++Repintados;
        if (modo && modo->total) ++Repintados_Completos;
    }
    void Set_Escala(double escala) override
    {
        IDC_ZarvoGPS::Set_Escala(escala);
        Escalas.push_back(escala);
    }
    // A page size of -1 hides the bar.
    void Barra_Vertical_Pon(double, double pagina) override { Barra_Vertical_Visible = pagina >= 0; }
    void Barra_Horizontal_Pon(double, double pagina) override { Barra_Horizontal_Visible = pagina >= 0; }

    bool Barra_Vertical_Visible = true;
    bool Barra_Horizontal_Visible = true;
    int Repintados = 0;
    int Repintados_Completos = 0;
    std::vector<double> Escalas;
};

// Holds the drawing context so that it is built before the viewer that keeps its
// address.
struct TVistaSinVentana {
    IDC_SinVentana Vista;
};

class TVisorSinVentana : public TVistaSinVentana, public TVisor_ZarvoGPS {
public:
    explicit TVisorSinVentana(int ancho = 800, int alto = 600) : TVisor_ZarvoGPS(&Vista)
    {
        Vista.Fija_Tamano(ancho, alto);
        Callback_Mensaje = &TVisorSinVentana::Responde_Mensaje;
        Datos_Callback_Mensaje = this;
    }
    // The magnifier's thread stops while this object's hooks still exist.
    ~TVisorSinVentana() override
    {
        if (Hilo_Lupa) Hilo_Lupa->Para();
    }

    // --- What a test queues and reads ---
    std::deque<int> Respuestas;          // message-box answers: 1 OK, 2 Cancel, 6 Yes, 7 No
    std::deque<bool> Respuestas_Baliza;  // the waypoint dialog: true = OK
    bool Acepta_Anillo = false;          // the ring dialogs: true = OK
    struct TMensaje {
        std::string texto, titulo;
        int estilo;
    };
    std::vector<TMensaje> Mensajes;
    std::vector<std::string> Llamadas;
    std::vector<std::string> Ficheros_Avisados;
    std::string Status, Status2;
    TColorIG Color_Status;

    int Cuenta(const char* nombre) const { return int(std::count(Llamadas.begin(), Llamadas.end(), nombre)); }
    std::vector<int> Eventos() const
    {
        std::lock_guard<std::mutex> l(eventos_mutex_);
        return eventos_;
    }

    // --- Hooks ---
    void Repinta_Todo(TModoRepintado* modo) override
    {
        Anota("Repinta_Todo");
        Repinta(modo);
    }
    void Envia_Evento(int codigo, intptr_t, intptr_t) override
    {
        std::lock_guard<std::mutex> l(eventos_mutex_);
        eventos_.push_back(codigo);
    }
    void Texto_Status(TColorIG color, const char* texto) override
    {
        Anota("Texto_Status");
        Color_Status = color;
        Status = texto ? texto : "";
    }
    void Texto_Status2(const char* texto) override
    {
        Anota("Texto_Status2");
        Status2 = texto ? texto : "";
    }
    void Actualiza_Paneles() override { Anota("Actualiza_Paneles"); }
    void Actualiza_Titulo() override { Anota("Actualiza_Titulo"); }
    void Animacion_Cambia_Tiempo() override { Anota("Animacion_Cambia_Tiempo"); }
    void Animacion_Parada() override { Anota("Animacion_Parada"); }
    void Animacion_Avanza() override { Anota("Animacion_Avanza"); }
    void Aviso_Datos_Cambiados() override { Anota("Aviso_Datos_Cambiados"); }
    void Aviso_Fichero(DString* texto) override
    {
        Ficheros_Avisados.push_back(texto ? texto->c_str() : "");
        delete texto;
    }
    bool Permite_Accion() override { return true; }
    void Cancela_Modo() override { Anota("Cancela_Modo"); }
    void Muestra_Leyenda_Colorv(bool mostrar) override { Anota(mostrar ? "Leyenda_Si" : "Leyenda_No"); }
    void Cambio_Seleccion(TElementoGPS*) override { Anota("Cambio_Seleccion"); }
    void Aviso_Seleccionado() override { Anota("Aviso_Seleccionado"); }
    void Aviso_Seleccion_Cambiada() override { Anota("Aviso_Seleccion_Cambiada"); }
    void Aviso_Senyalado() override { Anota("Aviso_Senyalado"); }
    bool Edita_Baliza(TBaliza*, int) override
    {
        Anota("Edita_Baliza");
        if (Respuestas_Baliza.empty()) return false;
        const bool r = Respuestas_Baliza.front();
        Respuestas_Baliza.pop_front();
        return r;
    }
    bool Edita_Anillo(bool variable) override
    {
        Anota(variable ? "Edita_Anillo_Variable" : "Edita_Anillo_Fijo");
        return Acepta_Anillo;
    }
    void Actualiza_Vista_Total() override { Anota("Actualiza_Vista_Total"); }
    void Fin_Medicion() override { Anota("Fin_Medicion"); }
    void Aviso_Comandas_Vista() override { Anota("Aviso_Comandas_Vista"); }
    void Aviso_Track_Modificado() override { Anota("Aviso_Track_Modificado"); }
    // Called on the magnifier's repaint thread: only counted.
    void Repinta_Lupa() override { Lupas_Acabadas++; }
    std::atomic<int> Lupas_Acabadas{0};
    void Muestra_Alternativas_Ruta(bool) override { Anota("Muestra_Alternativas_Ruta"); }
    void Actualiza_Cursor() override { Anota("Actualiza_Cursor"); }
    TPointIG Pantalla_a_Cliente(const TPointIG& punto) override { return punto; }
    void Pon_Cursor(int) override { Anota("Pon_Cursor"); }
    void Actualiza_Estado_Comandas() override { Anota("Actualiza_Estado_Comandas"); }

private:
    void Anota(const char* nombre) { Llamadas.emplace_back(nombre); }

    static int Responde_Mensaje(void* datos, const char* texto, const char* titulo, int estilo, int)
    {
        auto& v = *static_cast<TVisorSinVentana*>(datos);
        v.Mensajes.push_back({texto ? texto : "", titulo ? titulo : "", estilo});
        if (!v.Respuestas.empty()) {
            const int r = v.Respuestas.front();
            v.Respuestas.pop_front();
            return r;
        }
        const int botones = estilo & 0xF;
        return botones == 0 ? 1 : 7;
    }

    mutable std::mutex eventos_mutex_;
    std::vector<int> eventos_;
};
