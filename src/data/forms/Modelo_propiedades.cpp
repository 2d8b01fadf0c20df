/*
 * Holds the property rows and serves their name and value as display text, replacing them all
 * inside a model reset.
 */
#include "data/forms/Modelo_propiedades.h"

QVariant TModeloPropiedades::data(const QModelIndex& indice, int rol) const
{
    const TFilaPropiedad* f = Fila(indice.row());
    if (!f || rol != Qt::DisplayRole) return {};
    return indice.column() == 0 ? f->nombre : f->valor;
}

void TModeloPropiedades::Pon_Filas(std::vector<TFilaPropiedad> filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

// The pointer refers into filas_, so it must not be kept across a Pon_Filas.
const TFilaPropiedad* TModeloPropiedades::Fila(int fila) const
{
    return fila >= 0 && fila < int(filas_.size()) ? &filas_[size_t(fila)] : nullptr;
}

void TModeloPropiedades::Pon_Nombre(int fila, const QString& nombre)
{
    if (fila < 0 || fila >= int(filas_.size())) return;
    filas_[size_t(fila)].nombre = nombre;
    Q_EMIT dataChanged(index(fila, 0), index(fila, 0));
}
