#pragma once
// The system clipboard of elements: a copy places the element's file (as a URI
// list), its name as plain text, the program's own record and, for tracks, routes
// and waypoints, a GPX document under the format of its kind of data; a paste takes
// the own record first, then a GPX document, else the listed files.

#include "app/view/Servicio_portapapeles.h"
#include "exchange/Registro_portapapeles.h"

class TClipboardZarvo final : public TServicioPortapapeles {
public:
    // Pasted elements come from the factory (by default without a document).
    explicit TClipboardZarvo(TFabricaElementos fabrica = Crea_Elemento_Portapapeles);

    int Copia_Elemento(TElementoGPS& elemento, const char* parametro) override;
    void Pega_Elemento(std::unique_ptr<TElementoGPS>& elemento, std::vector<TStringNomFitx>& ficheros) override;
    bool Hay_Datos_Pegables() override;
    bool Hay_Texto();

private:
    TFabricaElementos fabrica_;
};

// Makes the viewer's clipboard commands use the system clipboard.
void Instala_Clipboard_Zarvo();
