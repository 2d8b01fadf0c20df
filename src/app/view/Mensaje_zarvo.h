#pragma once
// The program's message box with styles and answers: styles 0 OK, 4 Yes/No, 16 error
// icon, 35 Yes/No/Cancel with question icon, 48 warning icon, 64 information icon
// (added as bits);
// answers 1 OK, 2 Cancel, 6 Yes, 7 No. The main window installs its box; without one
// the text goes to the base message hook and a question answers its safest button
// (Cancel, else No), so nothing is changed without a person's answer.

enum : int {
    Estilo_OK = 0,
    Estilo_Si_No = 4,
    Estilo_Si_No_Cancelar = 3,
    Estilo_Error = 16,
    Estilo_Pregunta = 32,
    Estilo_Aviso = 48,
    Estilo_Informacion = 64,
    Respuesta_OK = 1,
    Respuesta_Cancelar = 2,
    Respuesta_Si = 6,
    Respuesta_No = 7,
};

using TFuncionMensajeEstilo = int (*)(void* datos, const char* texto, const char* titulo, int estilo, int flags);

void Instala_Mensaje_Estilo(TFuncionMensajeEstilo funcion, void* datos);
int Mensaje_Estilo(const char* texto, const char* titulo, int estilo, int flags = 0);
// The message without an installed box: the text to the base message hook, and the
// safest button as the answer. Installed boxes use it where they cannot ask (off
// the interface thread).
int Mensaje_Sin_Caja(const char* texto, const char* titulo, int estilo);

// --- Opening files into the view ---
// The caption of the document's messages: line 1 of the general language section.
const char* Titulo_Mensajes();
