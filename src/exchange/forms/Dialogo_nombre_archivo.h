#pragma once
// One run of the file-name dialog: prepared for a request (the platform's file
// dialog, or the own open dialog with its recent list, preview and links), run by
// the caller, and read afterwards into the chosen name and the recent lists.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "exchange/Nombre_archivo.h"

#include <QFileDialog>
#include <QStringList>

#include <memory>

class TPintorMiniatura;
class TZarvoOpenDialog;

class TDialogoNombreArchivo {
public:
    // False for a kind the catalogue does not know (nothing is made then). The
    // dialog's parent is padre, or the active window.
    bool Prepara(int tipo, int modo, const TStringNomFitx& nombre, const char* titulo, const char* carpeta,
                 const int* codigo, TPintorMiniatura* pintor, bool* opcion, QWidget* padre = nullptr);
    QFileDialog& Dialogo() { return *dialogo_; }
    // Hands the dialog over to a new owner, which keeps it beyond this object's use.
    QFileDialog* Suelta_Dialogo() { return duenyo_.release(); }
    // The own open dialog, or null.
    TZarvoOpenDialog* Propio() const { return propio_; }
    // After the dialog closed (accepted or not): true when a name was chosen, then
    // in nombre, the list filled in mode 1 and the entry's code in codigo.
    bool Lee_Resultado(bool aceptado, TStringNomFitx& nombre, Vector<DString>* lista, int* codigo);

private:
    int tipo_ = 0, modo_ = 0, todos_ = 0;
    TDialogoPreparado d_;
    std::unique_ptr<QFileDialog> duenyo_;
    QFileDialog* dialogo_ = nullptr;
    TZarvoOpenDialog* propio_ = nullptr;
    TConfigRecent* recientes_ = nullptr;
    DString direccion_, comodin_;
    QStringList filtros_;
};
