/*
 * Runs one route search at a time on a worker thread that starts with the first request. The
 * caller's thread fills in the inputs and sets en_mano, the worker searches into nueva and raises
 * listo, and the caller then swaps the result in. en_mano stays set from request to collection or
 * failure, which keeps a second request from touching the shared fields meanwhile. Only the error
 * text needs a mutex, as it can be read at any moment.
 */
#include "routing/Thread_routing.h"

#include "base/Modo_prototipo.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"

#include <cstring>
#include <string>
#include <tuple>

bool Guarda_Debug_Camino(const TStringNomFitx& carpeta, const TPuntoCoord& inicio, const TPuntoCoord& fin,
                         const DString& mensaje)
{
    if (!Modo_Prototipo()) return false;
    TTempsUTC ahora;
    ahora.Ahora();
    DString nombre;
    ahora.Fecha_Hora_A_Texto(nombre);
    nombre += " ";
    nombre += mensaje;
    // The error text may hold separators and characters no file name takes.
    std::string bare = nombre.Std();
    // The cast keeps accented bytes, negative in a signed char, from counting as control
    // characters.
    for (char& c : bare)
        if (std::strchr("/\\:*?\"<>|", c) || static_cast<unsigned char>(c) < 32) c = '_';
    bare += ".wpt";
    TBalizas puntos(nullptr);
    for (const auto& [c, texto, radio] : {std::tuple{inicio, "start", 1000.0f}, std::tuple{fin, "end", 0.0f}}) {
        auto* b = new TBaliza(nullptr);
        b->coord = c;
        b->nombre = texto;
        b->radio = radio;
        puntos.Anyadir_Baliza(b, -1, true);
    }
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(carpeta.c_str(), bare.c_str());
    DString error;
    return puntos.Guarda_Como(fichero, error, nullptr);
}

TThreadRouting::TThreadRouting(TCalculo c, TAlFallar f) : calculo(std::move(c)), al_fallar(std::move(f)) {}

TThreadRouting::~TThreadRouting()
{
    if (!arrancado) return;
    // parar goes up before the cancel: if the worker resets the monitor afterwards, its own test
    // of parar still stops it.
    parar = true;
    monitor.Cancela();
    evento.Activa();
    hilo.join();
}

bool TThreadRouting::Pide_Recalculo(TRuta* ruta, const TPuntoCoord& posicion, double curso)
{
    if (ocupado || en_mano || listo || !ruta || ruta->Num_Balizas() < 2) {
        rechazado = true;
        return false;
    }
    rechazado = false;
    inicio = posicion;
    rumbo = curso;
    fin = ruta->Retorna_Baliza(ruta->Num_Balizas() - 1).coord;
    nueva = std::make_unique<TRuta>(nullptr);
    nueva->ancho_linea = ruta->ancho_linea;
    nueva->Color_Ruta = ruta->Color_Ruta;
    // Set after the inputs, because a non-null en_mano is what lets the worker read them.
    en_mano = ruta;
    if (!arrancado) {
        arrancado = true;
        hilo = std::jthread([this] { Cuerpo(); });
    }
    evento.Activa();
    return true;
}

void TThreadRouting::Cuerpo()
{
    try {
        while (!parar) {
            evento.Espera(TEventULX::Infinito);
            if (parar) break;
            if (en_mano && !listo) Calcula();
        }
    } catch (...) {
    }
    terminado = true;
}

void TThreadRouting::Calcula()
{
    rechazado = false;
    listo = false;
    ocupado = true;
    {
        std::lock_guard<std::mutex> cierre(mutex_error);
        error.Vacia();
    }
    monitor.Inicializa();
    // A stop asked before the monitor was reset would be lost with its cancel.
    if (parar) {
        ocupado = false;
        return;
    }
    DString texto;
    const bool hecha = calculo(inicio, rumbo, fin, *nueva, &monitor, texto);
    {
        std::lock_guard<std::mutex> cierre(mutex_error);
        error = texto;
    }
    if (hecha) {
        // Between these two stores en_mano still refuses new requests.
        ocupado = false;
        listo = true;
        return;
    }
    // Called while en_mano and ocupado are set, so a request made from inside it is refused.
    if (al_fallar) al_fallar(inicio, fin, texto);
    nueva.reset();
    en_mano = nullptr;
    ocupado = false;
}

TRuta* TThreadRouting::Recoge_Resultado()
{
    if (!listo) return nullptr;
    listo = false;
    TRuta* seguida = en_mano;
    // Read now, not at the request, so a width or colour changed during the search is kept.
    const int32_t ancho = seguida->ancho_linea;
    const uint32_t color = seguida->Color_Ruta;
    seguida->Intercambia(*nueva);
    seguida->ancho_linea = ancho;
    seguida->Color_Ruta = color;
    nueva.reset();
    en_mano = nullptr;
    return seguida;
}

DString TThreadRouting::Error() const
{
    std::lock_guard<std::mutex> cierre(mutex_error);
    return error;
}
