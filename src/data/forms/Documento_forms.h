#pragma once
// TDocumentoForms: a viewer with its own hidden window and 2-D frame, for the forms
// that are made outside the main form (by class name, for the runners): files are
// opened into its document and elements named by their path of child indexes from
// the root ("2/0/5").
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TDatos_Ruvarovevov;
class TElementoGPS;
class TFrame_2D;

class TDocumentoForms {
public:
    TDocumentoForms();
    ~TDocumentoForms();
    TDocumentoForms(const TDocumentoForms&) = delete;
    TDocumentoForms& operator=(const TDocumentoForms&) = delete;

    // Opens every file; false with the first that failed.
    bool Abre(const std::vector<std::string>& ficheros, std::string& error);
    TDatos_Ruvarovevov& Visor() { return *visor_; }
    // The hidden window that holds the 2-D frame.
    QWidget& Ventana() { return *ventana_; }
    TElementoGPS& Raiz();
    // The element of the path ("" is the root); null with the error when a step
    // names no child.
    TElementoGPS* Elemento(const std::string& ruta, std::string& error);

    // Every element below the root, depth first, with its path.
    struct TEntrada {
        std::string ruta;
        TElementoGPS* elemento;
    };
    std::vector<TEntrada> Recorre();

private:
    // How many elements the sets below the root hold.
    int Elementos_Abiertos();

    std::unique_ptr<QWidget> ventana_;
    TFrame_2D* marco_ = nullptr;
    std::unique_ptr<TDatos_Ruvarovevov> visor_;
};

// The element of the path below `raiz` ("" is `raiz` itself); null with the error
// when a step names no child.
TElementoGPS* Elemento_Por_Ruta(TElementoGPS& raiz, const std::string& ruta, std::string& error);
