#pragma once
// TForm_Alternativas_Ruta: the small always-on-top list of the roads offered while a
// route or track is drawn along the roads, one line per road in link order. A click
// chooses a road, a double click continues along it.

#include "app/view/Datos_ruvarovevov.h"

#include <QWidget>

#include <functional>

class QListWidget;

class TForm_Alternativas_Ruta : public QWidget, public TVentanaAlternativasRuta {
public:
    TForm_Alternativas_Ruta(QWidget* dueno, std::function<void(int)> elegida, std::function<void(int)> aceptada);

    // Fills the list (rebuild) and shows the window; the current line follows the
    // set's choice.
    void Muestra(TInterfazAlternativasRuta& alternativas, bool rehace);
    void Rellena(TInterfazAlternativasRuta& alternativas, int modo) override { Muestra(alternativas, modo != 0); }

    void ListBoxAlternativasClick();
    void ListBoxAlternativasDblClick();

    QListWidget* ListBoxAlternativas;

private:
    TInterfazAlternativasRuta* alternativas_ = nullptr;
    std::function<void(int)> elegida_, aceptada_;
};
