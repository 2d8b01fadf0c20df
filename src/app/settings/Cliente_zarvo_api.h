#pragma once
// What the program itself takes from the client side of the automation socket,
// beyond the exported functions of zarvogpsport.h.

// True when a program of this user answers on the socket (one attempt, no wait).
bool Instancia_Zarvo_Responde();
