#pragma once
// The two map pages of the options dialog: TFrame_Opciones_Carpetas_Mapas (the map
// folders, the automatic rescan of the map index, a scan at once and the TOP50
// folders) and TFrame_Opciones_Mapa (the drawing switches, the number of 2-D maps
// drawn at once, the memory for maps and the disk cache of web maps).

#include "platform/ui/Frame_opciones.h"

#include <memory>

namespace Ui {
class TFrame_Opciones_Carpetas_Mapas;
class TFrame_Opciones_Mapa;
}
class QLineEdit;
class TDatos_ZarvoGPS;
class TGridCarpetas;

class TFrame_Opciones_Carpetas_Mapas : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Carpetas_Mapas(TDatos_ZarvoGPS* visor, QWidget* parent = nullptr);
    ~TFrame_Opciones_Carpetas_Mapas() override;
    void Carga() override;
    // Takes typed folders back, then scans the map folders once when they changed
    // since the page was loaded.
    void Guarda() override;
    QString Titulo() override;

    void ButtonAnyadirDirMapaClick();
    void ButtonExplorarMapasClick();
    void ButtonEliminarDirMapaClick();
    void BotScanAhoraClick();
    void ComboBoxScanChange();
    void BotTop50Click();

    // The rescan choice shown for a stored interval in seconds, and the seconds a
    // choice writes.
    static int Item_Intervalo(double segundos);
    static double Segundos_Item(int item);

    bool Reescaneo_Pendiente() const { return reescanear_; }

private:
    // Typed cells taken back; a changed list is written at once.
    void Toma_Grid();
    void Lista_Cambiada();
    void Escanea();

    std::unique_ptr<Ui::TFrame_Opciones_Carpetas_Mapas> ui_;
    std::unique_ptr<TGridCarpetas> grid_;
    TDatos_ZarvoGPS* visor_;
    bool reescanear_ = false;
    bool cargando_ = false;
};

class TFrame_Opciones_Mapa : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Mapa(QWidget* parent = nullptr);
    ~TFrame_Opciones_Mapa() override;
    void Carga() override;
    // A whole-number edit that holds anything else is refused with a message and its
    // setting keeps its value.
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void CheckBoxCachearClick();
    void BotExplorarCacheClick();

private:
    // The edit's whole number; false (after the message) when it holds none.
    bool Lee_Entero(QLineEdit* edit, const QString& nombre, int& valor);

    std::unique_ptr<Ui::TFrame_Opciones_Mapa> ui_;
};
