/*
 * Shows the charts of a set in a wrapped element list: Rellena first sets the columns, row heights
 * and buttons and then loads the elements, while the row calls pass straight to the inner list.
 */
#include "app/mainwindow/Unit_frame_lista_mapas.h"

#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/view/Servicio_mapas_raster.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TFrame_Lista_Mapas::TFrame_Lista_Mapas(QWidget* parent)
    : QWidget(parent), Frame_Lista_ElemMapas(new TFrame_Lista_Elementos(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame_Lista_ElemMapas);
}

void TFrame_Lista_Mapas::Rellena(TInterfazCjtoCharts& charts, const TCampos& campos, bool botones, int indice)
{
    TFrame_Lista_Elementos& lista = *Frame_Lista_ElemMapas;
    lista.Campos.Copia(campos);
    lista.Unidades_Cabecera = true;
    lista.Pon_Columnas();
    lista.Grid().verticalHeader()->setDefaultSectionSize(Alto_Fila);
    lista.Grid().horizontalHeader()->setFixedHeight(Alto_Cabecera);
    if (botones) lista.Muestra_Botones();
    // Emptied before the loop, or the charts of an earlier call would stay in the list next to the
    // new ones.
    lista.Elementos.Vacia();
    // In drawing order, front first, as the up and down buttons move them.
    VectorP<TElementoGPS> hijos(8, 8, false);
    charts.Retorna_Hijos(hijos);
    // A child that is not a TInterfazMapa is skipped, so a row number can be lower than the
    // child's index in the set.
    for (int i = hijos.Primero(); i < hijos.Num(); i++)
        if (auto* chart = dynamic_cast<TInterfazMapa*>(&hijos[i])) lista.Elementos.Inserta(chart);
    lista.Rellena_Indice(indice);
}

int TFrame_Lista_Mapas::Fila_Actual() const
{
    return Frame_Lista_ElemMapas->Fila_Actual();
}

void TFrame_Lista_Mapas::Pon_Fila(int indice)
{
    Frame_Lista_ElemMapas->Pon_Fila(indice);
}
