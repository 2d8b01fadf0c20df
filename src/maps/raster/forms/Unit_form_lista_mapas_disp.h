#pragma once
// TForm_Lista_Mapas_Disp: the indexed maps that cover a whole rectangle of the view,
// best resolution first. The user picks one to open (its file name is returned), opens
// the folder of one, or deletes one's files from the disk.

#include "base/Nom_fitx.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TForm_Lista_Mapas_Disp;
}
class QMenu;
class TChartIndex;
class TPuntoCoord;
class TVisor_ZarvoGPS;

class TForm_Lista_Mapas_Disp : public QDialog {
public:
    explicit TForm_Lista_Mapas_Disp(QWidget* padre = nullptr);
    ~TForm_Lista_Mapas_Disp() override;

    // Lists the maps of the viewer's index holding both corners and runs the form
    // modally; true on OK with the chosen map's file name.
    bool Ejecuta(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2, TVisor_ZarvoGPS* visor,
                 TStringNomFitx& fichero);
    // Ejecuta's list without running the form, and the name chosen once it closed.
    void Prepara(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2, TVisor_ZarvoGPS* visor);
    const TStringNomFitx& Elegido() const { return elegido_; }
    const std::vector<TChartIndex*>& Mapas() const { return mapas_; }

    void FormActivate();
    void BotOkClick();
    void PopupOpenMapFolderClick();
    void PopupMapDeleteClick();

private:
    // The map of the selected row, or null.
    TChartIndex* Seleccionado() const;
    // Asks and deletes one file; true when it was deleted.
    bool Borra_Fichero(const TStringNomFitx& fichero);

    std::unique_ptr<Ui::TForm_Lista_Mapas_Disp> ui_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    // Not owned: they belong to the map index.
    std::vector<TChartIndex*> mapas_;
    TStringNomFitx elegido_;
    int fila_ = 0;
    QMenu* popup_ = nullptr;
};

// Runs the list for the rectangle between the two corners on its own form; true with
// the file name of the map to open. The map search of the 2-D view calls it.
bool Lista_Mapas_Zona(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2, TVisor_ZarvoGPS* visor,
                      TStringNomFitx& fichero);
