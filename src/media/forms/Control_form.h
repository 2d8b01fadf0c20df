#pragma once
// Helpers of the photo forms: a named control with its caption, and a date as
// "05-SEP-07".

#include "base/Temps.h"

#include <QString>
#include <QWidget>

template <class T> T* Control(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* c = new T(padre);
    c->setObjectName(nombre);
    if constexpr (requires { c->setText(texto); })
        if (!texto.isEmpty()) c->setText(texto);
    return c;
}

inline QString Fecha_Mes_Texto(const TTemps& t)
{
    static const char* meses[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (t.Mes < 1 || t.Mes > 12) return QStringLiteral("--");
    return QString::asprintf("%02d-%s-%02d", t.Dia, meses[t.Mes - 1], t.Anyo % 100);
}

inline QString Hora_Texto(const TTemps& t)
{
    return QString::asprintf("%02d:%02d:%02d", t.Hora, t.Minuto, int(t.Segundos));
}
