#pragma once
// TForm_Conectar_Trazium: downloads a logbook published on the track-upload
// service: Connect fetches the index and shows it as a tree, Download fetches the
// chosen logbook's archive and extracts its logbook database to a temporary file.

#include "base/Dstring.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
class TFrame_Index_Trazium;

class TForm_Conectar_Trazium : public QDialog {
public:
    explicit TForm_Conectar_Trazium(QWidget* padre = nullptr);

    // True on OK, with the extracted file and the chosen logbook's name.
    bool Ejecuta(DString& fichero, DString& nombre);
    void Prepara();
    void BotConectarClick();
    void ButtonDescargarClick();
    bool Descarga_Libro(DString& nombre);

    TFrame_Index_Trazium* Frame_Index_Trazium;
    QPushButton* BotConectar;
    QPushButton* ButtonDescargar;
    QWidget* Panel2;
    const DString& Fichero() const { return fichero_; }

private:
    QWidget* Panel1;
    QLabel* LabelPanel1;
    QLabel* LabelPanel2;
    QPushButton* BotCancelar;
    QPushButton* BotHelp;
    DString fichero_;
    DString nombre_;
};
