#include "app/mainwindow/Dialogos_ventana.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "data/Elemento_gps.h"
#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>

bool TDialogosVentana::Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta,
                                      const Vector<DString>* opciones, bool multilinea, bool password,
                                      bool acepta_vacio)
{
    return ::Pregunta_Texto(pregunta, titulo, respuesta, opciones, multilinea, password, acepta_vacio);
}

bool TDialogosVentana::Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo,
                                       const char* titulo_grupo)
{
    TForm_Pregunta_Radios form(QApplication::activeWindow());
    return form.Pregunta(opciones, indice, titulo, titulo_grupo);
}

int TDialogosVentana::Mensaje_Check(const char* texto, const char* titulo, int estilo, bool& mostrar_otra_vez,
                                    bool grande)
{
    return Form_MessageBox_Check().Muestra(texto, titulo, estilo, mostrar_otra_vez, grande);
}

int TDialogosVentana::Mensaje(const char* texto, const char* titulo, int estilo)
{
    return ui::Caja_Mensaje(texto, titulo, estilo);
}

std::unique_ptr<TDialogosVisor> Crea_Dialogos_Ventana()
{
    return std::make_unique<TDialogosVentana>();
}

namespace {

TDialogosVentana dialogos;

// The file exchange's forms with the window's file dialog; a thumbnail painter and
// the zoom answer have no place in it.
class TIntercambioVentana final : public TServicioIntercambio {
public:
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista,
                                 TPintorMiniatura*, bool*) override
    {
        TStringNomFitx fichero(nombre);
        Vector<TStringNomFitx> elegidos;
        const bool elegido = ::Pregunta_Nombre_Archivo(tipo, fichero, modo, titulo, lista ? &elegidos : nullptr);
        nombre = fichero;
        if (lista)
            for (int i = 0; i < elegidos.Num(); i++) lista->Anyadir(elegidos[i]);
        return elegido;
    }
    // Save As asks for the name and the format in the file dialog of the element's
    // kind, warning before it overwrites a file.
    bool Pregunta_Nombre_Guardar(TElementoGPS& elemento, int formato, TStringNomFitx& nombre) override
    {
        nombre = elemento.Retorna_Nombre_Guardar();
        const int tipo = formato >= 0 ? formato : Tipo_Dialogo_Elemento(elemento);
        return ::Pregunta_Nombre_Archivo(tipo, nombre, Guardar_Aviso, Titulo_Guardar(elemento));
    }

private:
    // The file dialog of an element's kind of data, or -1.
    static int Tipo_Dialogo_Elemento(TElementoGPS& elemento)
    {
        switch (elemento.Tipo()) {
        case Tipo_Track: return 0;
        case Tipo_Ruta: return 5;
        case Tipo_Balizas: return 4;
        case Tipo_Relieve:
        case Tipo_Dem: return 14;
        case Tipo_Mapa: return 2;
        default: return -1;
        }
    }
    static const char* Titulo_Guardar(TElementoGPS& elemento)
    {
        switch (elemento.Tipo()) {
        case Tipo_Track: return IdiomaVuelos.Texto(8);
        case Tipo_Ruta: return IdiomaRutas.Texto(30);
        case Tipo_Balizas: return IdiomaMenu.Texto(16);
        default: return "";
        }
    }
};

TIntercambioVentana intercambio;

} // namespace

void Instala_Dialogos_Ventana()
{
    Instala_Mensaje_Estilo(
        [](void*, const char* texto, const char* titulo, int estilo, int) {
            // A worker cannot open a box: its message is shown later and gets no answer.
            if (!ui::Es_Hilo_Interfaz()) return Mensaje_Sin_Caja(texto, titulo, estilo);
            return dialogos.Mensaje(texto, titulo, estilo);
        },
        nullptr);
    Instala_Pregunta_Texto(
        [](void*, const char* pregunta, const char* titulo, DString& respuesta) {
            return ui::Es_Hilo_Interfaz() &&
                   dialogos.Pregunta_Texto(pregunta, titulo, respuesta, nullptr, false, false, true);
        },
        nullptr);
    Instala_Servicio_Intercambio(&intercambio);
}
