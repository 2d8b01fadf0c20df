#include "app/mainwindow/Pregunta_nombre_archivo.h"

#include "app/mainwindow/Dialogos_ventana.h"

bool Pregunta_Nombre_Archivo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                             Vector<TStringNomFitx>* lista, TPintorMiniatura* pintor)
{
    DString texto(nombre);
    Vector<DString> elegidos;
    const bool elegido = ::Pregunta_Nombre_Archivo(tipo, texto, modo, titulo, lista ? &elegidos : nullptr, pintor);
    nombre = texto;
    if (lista)
        for (int i = 0; i < elegidos.Num(); i++) lista->Anyadir(TStringNomFitx(elegidos[i]));
    return elegido;
}

bool TDialogosVentana::Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo)
{
    return ::Pregunta_Nombre_Archivo(tipo, nombre, modo, titulo);
}
