#pragma once
// TFrame_Index_Trazium: the track-upload service's index as a read-only tree under
// the root "ZarvoGPS Trazium Logbooks"; hidden entries (and what they hold) only
// when it shows all.

#include "net/Index_trazium.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class TFrame_Index_Trazium : public QWidget {
public:
    explicit TFrame_Index_Trazium(QWidget* padre = nullptr);

    bool Carga_Indice(const char* fichero, bool todos);
    const TElemIndexTrazium* Entrada_Elegida() const;
    bool Nombre_Elegido(DString& nombre) const;
    bool Texto_Noticia(int idioma, DString& texto) const { return indice_.Texto_Noticia(idioma, texto); }

    QTreeWidget* TreeViewTrazium;

private:
    void Anyade(QTreeWidgetItem* padre, const TIndexTrazium& indice);

    TIndexTrazium indice_;
    bool todos_ = false;
};
