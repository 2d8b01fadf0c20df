#pragma once
// TForm_SelectDirectory: picks a folder below one of a few root folders. A list
// chooses the root; the tree below it loads each level when it is first expanded;
// every change of the selected folder is reported to the caller while the dialog
// is open.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TForm_SelectDirectory;
}

class TForm_SelectDirectory : public QDialog {
public:
    using TCallback = std::function<void(const char* carpeta)>;

    explicit TForm_SelectDirectory(QWidget* padre = nullptr);
    ~TForm_SelectDirectory() override;

    // Runs the dialog; true on OK, and carpeta then holds the chosen folder.
    bool Ejecuta(const char* titulo, const char* mensaje, DString& carpeta, const Vector<DString>& raices,
                 TCallback callback);
    // The steps before the dialog is shown; Ejecuta runs it afterwards.
    void Prepara(const char* titulo, const char* mensaje, const DString& carpeta, const Vector<DString>& raices,
                 TCallback callback);
    const DString& Carpeta_Actual() const { return actual_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Construye_Arbol();
    void Carga_Hijos(QTreeWidgetItem* nodo);
    QTreeWidgetItem* Busca_Nodo(const DString& carpeta) const;
    void Selecciona_Actual();
    void Abre_Nodo(QTreeWidgetItem* nodo);
    void TreeViewCarpetasChange(QTreeWidgetItem* nodo);
    void ComboBoxCarpetasChange(int indice);

    std::unique_ptr<Ui::TForm_SelectDirectory> ui_;
    bool activo_ = false;
    const Vector<DString>* raices_ = nullptr;
    TCallback callback_;
    DString actual_;
    DString raiz_;
    int indice_raiz_ = 0;
};
