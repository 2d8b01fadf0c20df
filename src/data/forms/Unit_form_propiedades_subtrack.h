#pragma once
// TForm_Propiedades_Subtrack: the statistics of the selected part of every open
// track (one modeless window on top, refreshed when the selection changes), or of
// a given list of tracks (modal), one column per track.

#include "base/Vectores_dg.h"
#include "data/Campos.h"

#include <QDialog>

class QPushButton;
class TFrame_Lista_Propiedades;
class TVisor_ZarvoGPS;
class TVolGPS;

class TForm_Propiedades_Subtrack : public QDialog {
public:
    explicit TForm_Propiedades_Subtrack(QWidget* padre = nullptr);
    ~TForm_Propiedades_Subtrack() override;

    // The one modeless window, made on first use (owned by the window given then);
    // null until then.
    static TForm_Propiedades_Subtrack* Global();
    static TForm_Propiedades_Subtrack& Crea_Global(QWidget* padre);

    void Muestra(TVisor_ZarvoGPS& visor);
    // Subtracks of the viewer's tracks from its selection, when bound and shown.
    void Recalcula();
    // The statistics of those tracks (not owned), modal.
    void Ejecuta_Lista(VectorP<TVolGPS>& tracks);
    // Shows those tracks without running the window.
    void Rellena(const std::vector<TVolGPS*>& tracks);

    void BotImprimirClick();
    void BotExportarClick();

    const TCampos& Campos() const { return campos_; }
    TFrame_Lista_Propiedades& Frame_Lista_Propiedades1() const { return *lista_; }
    int Num_Tracks() const { return int(mostrados_.size()); }

private:
    void Pon_Textos();
    bool Escribe(const char* titulo);

    TFrame_Lista_Propiedades* lista_;
    QPushButton* bot_imprimir_;
    QPushButton* bot_exportar_;
    QPushButton* bot_cerrar_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    // The subtracks made here, owned.
    VectorP<TVolGPS> temporales_{20, 20, true};
    std::vector<TVolGPS*> mostrados_;
    TCampos campos_;
    DString fichero_;
};
