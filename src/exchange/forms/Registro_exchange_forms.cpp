// The file-exchange forms made by class name for the runners: the own open dialog of
// a kind (--kind K --dir D; actions select:FILE, recent:N, filter:N, open-all), the
// folder chooser (--roots A,B --dir D) and the attached-files frame of an element
// (--element PATH; actions add:FILE, remove:N, run:N, wait:SECONDS); the dialogs
// also take exec, which runs them modally for a person to use.

#include "app/view/Datos_ruvarovevov.h"
#include "data/forms/Documento_forms.h"
#include "exchange/Vista_previa.h"
#include "exchange/forms/Dialogo_nombre_archivo.h"
#include "exchange/forms/Unit_form_select_directory.h"
#include "exchange/forms/Unit_frame_contenedor.h"
#include "exchange/forms/Unit_frame_previsualizacion.h"
#include "exchange/forms/Unit_zarvo_open_dialog.h"
#include "data/Contenedor.h"
#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <cstdlib>

namespace {

// Upper limit of the wait for a preview, in milliseconds: 30 seconds.
constexpr int Espera_Vista_Ms = 30000;

// An option that was not given reads the same as one given empty.
std::string Opcion(const ui::TContexto_Form& c, const char* nombre)
{
    auto i = c.opciones.find(nombre);
    return i == c.opciones.end() ? std::string() : i->second;
}

// Splits at commas and keeps empty pieces: "A,B" gives two entries and "A," gives "A" and an empty
// one. An empty text gives an empty list.
Vector<DString> Lista(const std::string& texto)
{
    Vector<DString> lista;
    size_t i = 0;
    // The test is <= so that a comma at the very end still yields its empty last piece; i then
    // equals the size, where substr is still allowed.
    while (i <= texto.size() && !texto.empty()) {
        const size_t j = texto.find(',', i);
        lista.Anyadir(DString(texto.substr(i, j == std::string::npos ? std::string::npos : j - i).c_str()));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return lista;
}

// The whole text has to be a number: "12" is accepted, while "12x" and an empty text are refused.
// n is overwritten even when the answer is false.
bool Numero(const std::string& t, int& n)
{
    char* fin = nullptr;
    n = int(std::strtol(t.c_str(), &fin, 10));
    return !t.empty() && !*fin;
}

// The open dialog over a document of its own, with the preview of its files.
class TDialogoCreado : public ui::TForm_Creado {
public:
    // The base is built first and takes the dialog out of dialogo, before dialogo itself is moved
    // into its member. The moved object still keeps a plain pointer to the dialog, which is what
    // Respuesta and the actions use.
    TDialogoCreado(std::unique_ptr<TDocumentoForms> documento, std::unique_ptr<TDialogoNombreArchivo> dialogo,
                   std::unique_ptr<TFileThumbPaintZarvo> pintor)
        : TForm_Creado(dialogo->Suelta_Dialogo()), documento_(std::move(documento)), pintor_(std::move(pintor)),
          dialogo_(std::move(dialogo))
    {
    }
    std::vector<std::string> Respuesta() const override
    {
        TStringNomFitx nombre;
        // Reading the result also registers the chosen name among the recent ones, so each call
        // with an accepted dialog does so again. No list or code is wanted here.
        const bool elegido = dialogo_->Lee_Resultado(dialogo_->Dialogo().result() == QDialog::Accepted, nombre,
                                                     nullptr, nullptr);
        return {elegido ? "name: " + nombre.Std() : std::string("name: none")};
    }
    // Answers 1 for an action done, 0 with error filled for one that failed, and -1 for an unknown
    // verb. A verb whose number does not parse also ends in -1, as "recent:x" does.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        // Never null here, because the maker below refuses a kind that has no own dialog.
        TZarvoOpenDialog& d = *dialogo_->Propio();
        int n = 0;
        if (verbo == "select") {
            // As a click in the list: the name field and the selection notice.
            d.selectFile(QString::fromStdString(arg));
            Q_EMIT d.currentChanged(QString::fromStdString(arg));
        }
        else if (verbo == "recent" && Numero(arg, n)) d.ComboBoxRecientesChange(n);
        else if (verbo == "filter" && Numero(arg, n)) {
            auto* tipos = d.findChild<QComboBox*>("fileTypeCombo");
            // Filters count from 1, so with three entries 1 to 3 are accepted, and filter:2
            // selects index 1 of the combo box.
            if (!tipos || n < 1 || n > tipos->count()) {
                error = "no filter " + arg;
                return 0;
            }
            tipos->setCurrentIndex(n - 1);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so
            // it is sent by hand for the dialog to react as it would to a person.
            Q_EMIT tipos->activated(n - 1);
        } else if (verbo == "open-all") d.LabelAbrirTodosClick();
        else if (verbo == "exec") d.exec();
        else return -1;
        // Each recognised action ends with this wait, so the next one starts with the preview
        // settled or the time used up.
        Espera_Vista(d);
        return 1;
    }

private:
    // The preview is final or the time is up.
    static void Espera_Vista(TZarvoOpenDialog& d)
    {
        QElapsedTimer reloj;
        reloj.start();
        // Events run at least once before the frame is asked, so that a repaint queued by the
        // action can begin. Running out of time is not reported as an error.
        do QApplication::processEvents(QEventLoop::AllEvents, 50);
        while (d.Frame->Repintando() && reloj.elapsed() < Espera_Vista_Ms);
    }

    // Members are destroyed from last to first, so the painter goes before the document whose
    // viewer it points to.
    std::unique_ptr<TDocumentoForms> documento_;
    std::unique_ptr<TFileThumbPaintZarvo> pintor_;
    std::unique_ptr<TDialogoNombreArchivo> dialogo_;
};

const ui::TRegistro_Form registro_dialogo("TZarvoOpenDialog", [](const ui::TContexto_Form& c, std::string& error)
                                              -> std::unique_ptr<ui::TForm_Creado> {
    int tipo = 0;
    // A missing kind is taken as 0, while a text that is not a number stops here with an error.
    if (!Numero(Opcion(c, "kind").empty() ? "0" : Opcion(c, "kind"), tipo)) {
        error = "--kind needs a number";
        return nullptr;
    }
    auto documento = std::make_unique<TDocumentoForms>();
    // The painter keeps the address of the viewer; moving the unique_ptr of the document later
    // does not move the document, so the address holds.
    auto pintor = std::make_unique<TFileThumbPaintZarvo>(&documento->Visor());
    auto dialogo = std::make_unique<TDialogoNombreArchivo>();
    const std::string carpeta = Opcion(c, "dir");
    // Propio() is asked only after Prepara succeeded. A kind served by the platform's dialog is
    // refused as well, since the actions need the own one.
    if (!dialogo->Prepara(tipo, Abrir_Uno, TStringNomFitx(""), "Open", carpeta.empty() ? nullptr : carpeta.c_str(),
                          nullptr, pintor.get(), nullptr) ||
        !dialogo->Propio()) {
        error = "kind " + std::to_string(tipo) + " has no own open dialog";
        return nullptr;
    }
    return std::make_unique<TDialogoCreado>(std::move(documento), std::move(dialogo), std::move(pintor));
});

// The folder chooser prints each folder the callback saw and the folder chosen.
class TCarpetasCreado : public ui::TForm_Creado {
public:
    TCarpetasCreado(TForm_SelectDirectory* form, Vector<DString> raices, DString carpeta)
        : TForm_Creado(form), form_(form), raices_(std::move(raices)), inicial_(std::move(carpeta))
    {
        // The callback captures this, so the object must not be moved or copied once it is built;
        // vistos_ is already constructed when the body runs.
        form->Prepara("Folders", "Choose the folder", inicial_, raices_,
                      [this](const char* f) { vistos_.push_back(std::string("selected: ") + f); });
    }
    // exec: the dialog runs modally until the user closes it.
    int Accion(const std::string& verbo, const std::string&, std::string&) override
    {
        if (verbo != "exec") return -1;
        form_->exec();
        return 1;
    }
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> lineas = vistos_;
        // A dialog that was cancelled or never run is not Accepted, and the initial folder is
        // printed instead of the one being shown.
        const bool ok = form_->result() == QDialog::Accepted;
        lineas.push_back("folder: " + (ok ? form_->Carpeta_Actual() : inicial_).Std());
        return lineas;
    }

private:
    TForm_SelectDirectory* form_;
    Vector<DString> raices_;
    DString inicial_;
    std::vector<std::string> vistos_;
};

// This maker has no failure path: missing options become an empty list of roots and an empty
// folder.
const ui::TRegistro_Form registro_carpetas("TForm_SelectDirectory", [](const ui::TContexto_Form& c, std::string&) {
    const std::string carpeta = Opcion(c, "dir");
    return std::make_unique<TCarpetasCreado>(new TForm_SelectDirectory, Lista(Opcion(c, "roots")),
                                             DString(carpeta.c_str()));
});

// The attachments of an element of the document, printed after the actions.
class TAdjuntosCreado : public ui::TForm_Creado {
public:
    TAdjuntosCreado(std::unique_ptr<TDocumentoForms> documento, TFrame_Contenedor* frame)
        : TForm_Creado(frame), documento_(std::move(documento)), frame_(frame)
    {
    }
    bool Muestra_Elemento() const override { return true; }
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> lineas = {std::string("modified: ") + (frame_->Modificado ? "1" : "0")};
        // Without a container just the "modified" line is printed; otherwise one line follows for
        // each attached file, in the container's order.
        if (const TContenedor* c = frame_->Contenedor())
            for (int i = 0; i < c->Num(); i++)
                lineas.push_back("file: " + (*c)[i].fichero.Std() + " kind " + std::to_string((*c)[i].tipo));
        return lineas;
    }
    // N goes to the frame as typed, without the shift by one that filter:N has in the open dialog.
    // The error text is unused, and a bad number gives -1 like an unknown verb.
    int Accion(const std::string& verbo, const std::string& arg, std::string&) override
    {
        int n = 0;
        if (verbo == "add") frame_->Anyade_Fichero(arg.c_str());
        else if (verbo == "remove" && Numero(arg, n)) frame_->Quita_Fichero(n);
        else if (verbo == "run" && Numero(arg, n)) frame_->Ejecuta_Fichero(n);
        else if (verbo == "wait" && Numero(arg, n)) Espera(n);
        else return -1;
        return 1;
    }

private:
    // The frame takes what the user does for s seconds, or until it is closed.
    void Espera(int s)
    {
        // Events are handled in slices of up to 50 ms, so the frame stays usable while the time is
        // checked. With 0 seconds, or a frame that is not visible, the wait ends at once.
        QElapsedTimer reloj;
        reloj.start();
        while (frame_->isVisible() && reloj.elapsed() < s * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // Kept because the frame works on an element that belongs to this document.
    std::unique_ptr<TDocumentoForms> documento_;
    TFrame_Contenedor* frame_;
};

const ui::TRegistro_Form registro_adjuntos("TFrame_Contenedor", [](const ui::TContexto_Form& c, std::string& error)
                                               -> std::unique_ptr<ui::TForm_Creado> {
    auto documento = std::make_unique<TDocumentoForms>();
    // The files are opened before the element is looked up, since its path is resolved in this
    // document.
    if (!documento->Abre(c.abiertos, error)) return nullptr;
    TElementoGPS* elemento = documento->Elemento(c.elemento, error);
    if (!elemento) return nullptr;
    // Made only after both checks have passed, so the early returns leave no frame behind.
    auto* frame = new TFrame_Contenedor;
    frame->resize(259, 201);
    frame->Asigna_Contenedor(elemento, nullptr);
    return std::make_unique<TAdjuntosCreado>(std::move(documento), frame);
});

} // namespace
