#pragma once
// Test helpers of the document: a document without a view, and a message box that
// records what it was asked and answers as told.

#include "app/view/Datos_zarvogps.h"

#include <string>
#include <vector>

class TDocumentoPrueba : public TDatos_ZarvoGPS {
public:
    TDocumentoPrueba() : TDatos_ZarvoGPS(nullptr)
    {
        Callback_Mensaje = Responde;
        Datos_Callback_Mensaje = this;
    }
    void Actualiza_Vista(int, void*) override { vistas_actualizadas++; }
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}

    struct TMensaje {
        std::string texto, titulo;
        int estilo;
    };
    std::vector<TMensaje> mensajes;
    int respuesta = 1;
    int vistas_actualizadas = 0;

private:
    static int Responde(void* datos, const char* texto, const char* titulo, int estilo, int)
    {
        auto* d = static_cast<TDocumentoPrueba*>(datos);
        d->mensajes.push_back({texto, titulo, estilo});
        return d->respuesta;
    }
};
