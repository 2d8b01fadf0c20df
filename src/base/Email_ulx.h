#pragma once
// Hands a message, usually with one attached file, to the user's mail program,
// which shows it for the user to complete and send.

class DString;

// Empty or null texts leave that part out. The mail program sends from the user's
// own account, so the sender's address and name are not passed on.
bool Envia_Email(const char* remitente, const char* nombre_remitente, const char* destinatario,
                 const char* asunto, const char* texto, const char* adjunto, DString& error);
