/*
 * Supplies the program's file-exchange service with real dialogs and installs it together with the
 * clipboard, the units editor and two viewer windows. Requests for a file name, to open or to
 * save, meet in Pregunta_Nombre_Archivo_Dialogo, which prepares, runs and reads one dialog. The
 * service is a single object with static lifetime that remembers the preview painter of the last
 * document asked for. Instala_Exchange_Forms has to run before the rest of the program can reach
 * these dialogs through the service.
 */
#include "exchange/Archivos_datos.h"
#include "exchange/forms/Intercambio_forms.h"
#include "exchange/forms/Clipboard_zarvo.h"
#include "exchange/forms/Importa_texto_forms.h"
#include "exchange/forms/Unit_form_importar_unidades_offsets.h"
#include "coords/forms/Unit_frame_proyecciones.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Fichero_idioma.h"
#include "base/Ficheros_sistema.h"
#include "base/Idioma_zarvogps.h"
#include "data/Elemento_gps.h"
#include "exchange/Exporta_csv.h"
#include "exchange/Nombre_archivo.h"
#include "exchange/Vista_previa.h"
#include "exchange/forms/Dialogo_nombre_archivo.h"
#include "exchange/forms/Unit_form_select_directory.h"
#include "exchange/forms/Unit_frame_contenedor.h"
#include "platform/system/Carpetas_xdg.h"
#include "platform/ui/Caja_mensaje.h"
#include "tracks/Punt_vol.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <utility>
#include <memory>

namespace {

constexpr int Linea_Titulo = 1;

class TIntercambioForms final : public TServicioIntercambio {
public:
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista,
                                 TPintorMiniatura* pintor, bool* zoom) override
    {
        // The shared routine works on a TStringNomFitx, so the name passes through one on the way
        // in and on the way out.
        TStringNomFitx fichero(nombre);
        const bool elegido =
            Pregunta_Nombre_Archivo_Dialogo(tipo, fichero, modo, titulo, lista, nullptr, nullptr, pintor, zoom);
        nombre = fichero;
        return elegido;
    }
    // Save As asks in the dialog of the element's kind, warning before it
    // overwrites a file.
    bool Pregunta_Nombre_Guardar(TElementoGPS& elemento, int formato, TStringNomFitx& nombre) override
    {
        // The incoming value of nombre is discarded; the element's own proposal is what the dialog
        // starts with.
        nombre = elemento.Retorna_Nombre_Guardar();
        // A negative formato means that the caller leaves the kind open, and the element decides
        // it.
        const int tipo = formato >= 0 ? formato : Tipo_Dialogo_Elemento(elemento);
        return Pregunta_Nombre_Archivo_Dialogo(tipo, nombre, Guardar_Aviso, Titulo_Guardar(elemento));
    }
    // The fields offered are those of the first child; a cancelled choice writes
    // nothing.
    bool Exporta_Como_CSV(TElementoGPS& elemento, const TStringNomFitx& nombre) override
    {
        VectorP<TElementoGPS> hijos(20, 20, false);
        elemento.Retorna_Hijos(hijos);
        // The first child is checked before it is indexed below; an element without children
        // returns false with no message.
        if (hijos.Num() == 0 || !hijos.Existe(hijos.Primero())) return false;
        TCampos ofrecidos, elegidos;
        hijos[hijos.Primero()].Retorna_Campos(ofrecidos);
        TForm_Seleccion_Campos dialogo(QApplication::activeWindow());
        if (!dialogo.Ejecuta(elegidos, ofrecidos, false)) return false;
        DString error;
        // The file is written only after the fields are confirmed. A failure is reported here, so
        // the caller gets just false and need not show the error again.
        if (Exporta_CSV(nombre.c_str(), elemento, elegidos, error)) return true;
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo), Estilo_Error);
        return false;
    }
    bool Elige_Carpeta(const char* titulo, const char* mensaje, DString& carpeta, const Vector<DString>& raices,
                       std::function<void(const char*)> cambio) override
    {
        TForm_SelectDirectory dialogo(QApplication::activeWindow());
        return dialogo.Ejecuta(titulo, mensaje, carpeta, raices, std::move(cambio));
    }
    TPintorMiniatura* Pintor_Documento(TDatos_ZarvoGPS& documento) override
    {
        // One painter is kept, for the document asked for last, and documents are compared by
        // address. Asking for another document destroys the earlier painter, so a pointer returned
        // before must not be used after that.
        if (!pintor_ || documento_ != &documento) {
            pintor_ = std::make_unique<TFileThumbPaintZarvo>(&documento);
            documento_ = &documento;
        }
        return pintor_.get();
    }

private:
    static const char* Titulo_Guardar(TElementoGPS& elemento)
    {
        switch (elemento.Tipo()) {
        case Tipo_Track: return IdiomaVuelos.Texto(8);
        case Tipo_Ruta: return IdiomaRutas.Texto(30);
        case Tipo_Balizas: return IdiomaMenu.Texto(16);
        // Other kinds give an empty title rather than null.
        default: return "";
        }
    }

    std::unique_ptr<TFileThumbPaintZarvo> pintor_;
    TDatos_ZarvoGPS* documento_ = nullptr;
};

// Static lifetime keeps the address given to Instala_Servicio_Intercambio valid while the program
// runs.
TIntercambioForms intercambio;

constexpr int Linea_Adjuntos = 22;

// The window of an element's attached files; a track point's container is made
// in the point itself.
bool Edita_Adjuntos(TElementoGPS* elemento)
{
    if (!elemento) return false;
    // The window is on the stack and is the Qt parent of the layout, frame and buttons made with
    // new below, so they are deleted with it.
    QDialog ventana(QApplication::activeWindow());
    ventana.setWindowTitle(QString::fromUtf8(IdiomaWindows.Texto(Linea_Adjuntos)));
    auto* capa = new QVBoxLayout(&ventana);
    auto* frame = new TFrame_Contenedor(&ventana);
    // Null for elements that are not track points; the frame then gets no container of its own to
    // work on.
    auto* punto = dynamic_cast<TPuntVol*>(elemento);
    frame->Asigna_Contenedor(elemento, punto ? &punto->Adjuntos : nullptr);
    capa->addWidget(frame);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, &ventana);
    // A Close button has the reject role, so it emits rejected and not accepted; without this
    // connection it would not end exec.
    QObject::connect(botones, &QDialogButtonBox::rejected, &ventana, &QDialog::reject);
    capa->addWidget(botones);
    ventana.resize(320, 260);
    ventana.exec();
    // Read while ventana still exists, because the frame dies with it on return.
    return frame->Modificado;
}

} // namespace

bool Pregunta_Nombre_Archivo_Dialogo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                                     Vector<DString>* lista, const char* carpeta, int* codigo,
                                     TPintorMiniatura* pintor, bool* opcion)
{
    TDialogoNombreArchivo dialogo;
    // A false answer means that no dialog was made, so Dialogo() must not be called after it.
    if (!dialogo.Prepara(tipo, modo, nombre, titulo, carpeta, codigo, pintor, opcion)) {
        ui::Caja_Mensaje("", "Unknown extension ", 0);
        return false;
    }
    const bool aceptado = dialogo.Dialogo().exec() == QDialog::Accepted;
    // Called after a rejected dialog too, since a link or "open all" is taken precisely when no
    // file was accepted.
    return dialogo.Lee_Resultado(aceptado, nombre, lista, codigo);
}

void Instala_Exchange_Forms()
{
    // The user's files are in the home folder, wherever the program was started from.
    Pon_Carpeta_Defecto(platform::Carpeta_Personal().c_str());
    Instala_Servicio_Intercambio(&intercambio);
    Instala_Archivos_Datos();
    Instala_Clipboard_Zarvo();
    TFrame_Proyecciones::Instala_Editor_Unidades(Edita_Unidades_Offsets);
    // The current table is copied, two entries are replaced and the whole is installed again, so
    // windows set by others are kept.
    TVentanasVisor ventanas = Ventanas_Visor();
    ventanas.Edita_Adjuntos = Edita_Adjuntos;
    ventanas.Importa_Texto = Importa_Texto_Visor;
    Instala_Ventanas_Visor(ventanas);
}
