#pragma once
// The TOP50 dialogs: TForm_TOP50_Folders edits the folders in which the TOP50
// plug-in looks for maps ([Directorios] Path_TOP50_maps); TForm_TOP50_Lista lists
// the maps the plug-in finds. No TOP50 plug-in exists on this platform, so the list
// answers that TOP50 maps are not available.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_TOP50_Folders;
}
class TGridCarpetas;
class TStringNomFitx;

class TForm_TOP50_Folders : public QDialog {
public:
    explicit TForm_TOP50_Folders(QWidget* padre = nullptr);
    ~TForm_TOP50_Folders() override;

    // Fills the grid from the setting and runs the dialog; OK writes the typed folders.
    bool Ejecuta();
    // Ejecuta's filling without running it; and what OK does.
    void Prepara();
    void Termina();

    void ButtonAnyadirDirMapaClick();
    void ButtonExplorarMapasClick();
    void ButtonEliminarDirMapaClick();

private:
    // Writes the setting when the grid was edited.
    void Toma_Grid();
    // After a button changed the list: edited, shown again.
    void Cambiada();

    std::unique_ptr<Ui::TForm_TOP50_Folders> ui_;
    std::unique_ptr<TGridCarpetas> grid_;
};

class TForm_TOP50_Lista {
public:
    // True with the map file name ("NAME.top50") chosen; here always false after the
    // error box, since there is no TOP50 plug-in.
    static bool Ejecuta(QWidget* padre, TStringNomFitx& fichero);
};
