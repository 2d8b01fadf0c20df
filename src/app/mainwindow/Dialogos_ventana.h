#pragma once
// The viewer's questions answered by the main window's shared dialogs.

#include "app/view/Dialogos_visor.h"

#include <memory>

class TDialogosVentana final : public TDialogosVisor {
public:
    bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta,
                        const Vector<DString>* opciones, bool multilinea, bool password,
                        bool acepta_vacio) override;
    bool Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo,
                         const char* titulo_grupo) override;
    int Mensaje_Check(const char* texto, const char* titulo, int estilo, bool& mostrar_otra_vez,
                      bool grande) override;
    int Mensaje(const char* texto, const char* titulo, int estilo) override;
    // Defined beside the save-changes form.
    bool Guardar_Cambios(VectorP<TElementoGPS>& elementos) override;
    // Defined beside the file-name dialog.
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo) override;
};

std::unique_ptr<TDialogosVisor> Crea_Dialogos_Ventana();

// Puts the shared dialogs behind the questions of the document and the viewer: their
// message box, their text question and the file dialog of the file exchange. The
// interface thread calls it once the application exists.
void Instala_Dialogos_Ventana();
