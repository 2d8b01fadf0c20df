#pragma once
// The command line of the program: switches, and the hand-off of its file names to
// the instance that already runs.

// A switch: "--name", or "/name" for a known switch when no file of that name
// exists (so absolute paths open as files).
bool Es_Switch_Linea_Comandos(const char* argumento);

// Hands the file names of the command line (every argument after the program that
// is neither empty nor a switch) to the running instance of this user; true when it
// took them, and this process ends. False when there are none, no instance answers,
// a name holds ";" or a newline (this process opens them itself), or the hand-off
// fails. Called first thing at start.
bool Envia_Linea_Comandos(int argc, const char* const* argv);

// The command-line usage: what "--help" prints, and what the manual page is made of.
const char* Uso_Linea_Comandos();

// Answers "--help" (the usage) and "--version" on the standard output before
// anything starts: the exit status then, else -1.
int Responde_Consulta_Linea_Comandos(int argc, const char* const* argv);
