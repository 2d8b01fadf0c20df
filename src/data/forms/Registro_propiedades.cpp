// TFrame_Propiedades made by class name for the runners: a document of the given
// files, the element of --element shown; edit:ID opens a field's editor; after the
// actions --print-fields lists field values and --save-as saves the element, or
// the nearest element holding it that has a file of its own; export:FILE writes the
// fields as a web page.
#include "app/view/Datos_ruvarovevov.h"
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Elemento_gps.h"
#include "data/forms/Documento_forms.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "platform/ui/Registro_forms.h"

#include <QStringList>

namespace {

class TFramePropiedadesCreado : public ui::TForm_Creado {
public:
    TFramePropiedadesCreado(std::unique_ptr<TDocumentoForms> documento, TFrame_Propiedades* frame,
                            const ui::TContexto_Form& contexto)
        : ui::TForm_Creado(frame), documento_(std::move(documento)), frame_(frame), opciones_(contexto.opciones)
    {
    }
    ~TFramePropiedadesCreado() override
    {
        // The base deletes the frame after the document: it forgets the element first.
        frame_->Olvida_Elemento();
    }

    bool Muestra_Elemento() const override { return true; }

    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo == "export") {
            DString e;
            if (frame_->Exporta_Web(arg.c_str(), e)) return 1;
            error = e.Std();
            return 0;
        }
        if (verbo != "edit") return -1;
        bool ok = false;
        const int id = QString::fromStdString(arg).toInt(&ok);
        if (!ok || frame_->Fila_Campo(id) < 0) {
            error = "no field " + arg;
            return 0;
        }
        frame_->Edita_Campo_Id(id, true);
        return 1;
    }

    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> lineas;
        TElementoGPS* e = frame_->Elemento();
        if (!e) return lineas;
        if (auto it = opciones_.find("print-fields"); it != opciones_.end())
            for (const QString& parte : QString::fromStdString(it->second).split(',', Qt::SkipEmptyParts)) {
                TValCampo v;
                e->Retorna_Val_Campo_Global(parte.toInt(), v, false, true);
                lineas.push_back("field " + parte.trimmed().toStdString() + "\t" + v.texto.Std());
            }
        if (auto it = opciones_.find("save-as"); it != opciones_.end()) {
            TElementoGPS* guardado = e;
            while (guardado && (guardado->Tipo() == Tipo_Baliza || guardado->Tipo() == Tipo_Punto_Track))
                guardado = guardado->Retorna_Padre();
            DString error;
            if (!guardado || !guardado->Guarda_Como(TStringNomFitx(it->second.c_str()), error, nullptr))
                lineas.push_back("error: cannot save " + it->second + ": " + error.Std());
            else
                lineas.push_back("saved: " + it->second);
        }
        return lineas;
    }

private:
    std::unique_ptr<TDocumentoForms> documento_;
    TFrame_Propiedades* frame_;
    std::map<std::string, std::string> opciones_;
};

const ui::TRegistro_Form registro("TFrame_Propiedades", [](const ui::TContexto_Form& c, std::string& error) {
    auto documento = std::make_unique<TDocumentoForms>();
    if (!documento->Abre(c.abiertos, error)) return std::unique_ptr<ui::TForm_Creado>();
    TElementoGPS* e = c.elemento.empty() ? nullptr : documento->Elemento(c.elemento, error);
    if (!c.elemento.empty() && !e) return std::unique_ptr<ui::TForm_Creado>();
    auto* frame = new TFrame_Propiedades;
    frame->resize(300, 500);
    frame->Pon_Elemento(e, &documento->Visor(), false);
    return std::unique_ptr<ui::TForm_Creado>(new TFramePropiedadesCreado(std::move(documento), frame, c));
});

} // namespace
