/*
 * Opens files into a viewer that lives in its own window and gives access to the elements by path.
 * A path is child positions joined by slashes, counted from 0 at the root: "1/0" is the first
 * child of the second set. Recorre lists the elements with their paths, and Elemento turns such a
 * path back into the element. Both number children by their slot in Retorna_Hijos, so a path holds
 * only until elements are added, removed or moved.
 */
#include "data/forms/Documento_forms.h"

#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"

#include <QWidget>

#include <cstdlib>

TDocumentoForms::TDocumentoForms() : ventana_(std::make_unique<QWidget>())
{
    marco_ = new TFrame_2D(ventana_.get());
    visor_ = std::make_unique<TDatos_Ruvarovevov>(ventana_.get());
    marco_->Inicializa(visor_.get());
    ventana_->resize(400, 300);
    marco_->resize(400, 300);
}

TDocumentoForms::~TDocumentoForms()
{
    // The frame refers to the viewer: it goes first.
    delete marco_;
    // Reset by hand while the window it was built with still exists, whatever the order of the
    // members.
    visor_.reset();
}

bool TDocumentoForms::Abre(const std::vector<std::string>& ficheros, std::string& error)
{
    for (const std::string& f : ficheros) {
        // A GPX or session file opens its elements into the sets and gives back
        // none: what it added tells that it opened.
        const int antes = Elementos_Abiertos();
        if (!visor_->Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr) &&
            Elementos_Abiertos() == antes) {
            error = "cannot open " + f;
            return false;
        }
    }
    return true;
}

// Goes two levels down: sets with 1, 2 and 0 children give 3, and deeper elements do not count.
int TDocumentoForms::Elementos_Abiertos()
{
    int n = 0;
    VectorP<TElementoGPS> conjuntos(100, 100, false);
    Raiz().Retorna_Hijos(conjuntos);
    for (int i = conjuntos.Primero(); i < conjuntos.Num(); i++) {
        if (!conjuntos.Existe(i)) continue;
        VectorP<TElementoGPS> hijos(100, 100, false);
        conjuntos.Elem(i).Retorna_Hijos(hijos);
        n += hijos.Num() - hijos.Primero();
    }
    return n;
}

TElementoGPS& TDocumentoForms::Raiz()
{
    return visor_->Elemento_Raiz;
}

TElementoGPS* TDocumentoForms::Elemento(const std::string& ruta, std::string& error)
{
    return Elemento_Por_Ruta(Raiz(), ruta, error);
}

TElementoGPS* Elemento_Por_Ruta(TElementoGPS& raiz, const std::string& ruta, std::string& error)
{
    TElementoGPS* e = &raiz;
    size_t inicio = 0;
    while (!ruta.empty() && inicio <= ruta.size()) {
        const size_t fin = ruta.find('/', inicio);
        const std::string parte = ruta.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        VectorP<TElementoGPS> hijos(100, 100, false);
        e->Retorna_Hijos(hijos);
        char* resto = nullptr;
        const long n = std::strtol(parte.c_str(), &resto, 10);
        // strtol reads an empty part as 0, so "1/" needs the test for emptiness; *resto turns down
        // "2x", and the range is checked before the cast to int.
        if (parte.empty() || *resto || n < 0 || n >= hijos.Num() || !hijos.Existe(int(n))) {
            error = "no element " + ruta;
            return nullptr;
        }
        e = &hijos.Elem(int(n));
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    return e;
}

std::vector<TDocumentoForms::TEntrada> TDocumentoForms::Recorre()
{
    std::vector<TEntrada> lista;
    auto visita = [&lista](auto&& self, TElementoGPS& e, const std::string& ruta) -> void {
        VectorP<TElementoGPS> hijos(100, 100, false);
        e.Retorna_Hijos(hijos);
        for (int i = 0; i < hijos.Num(); i++) {
            if (!hijos.Existe(i)) continue;
            const std::string r = ruta.empty() ? std::to_string(i) : ruta + "/" + std::to_string(i);
            // Each element goes in ahead of its children; the root itself is left out.
            lista.push_back({r, &hijos.Elem(i)});
            self(self, hijos.Elem(i), r);
        }
    };
    visita(visita, Raiz(), "");
    return lista;
}
