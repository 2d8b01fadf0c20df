#pragma once
// The help files in the user's language (General/num_idioma): the general help, the
// context help opened at a topic, and the competition help. Each ships as a folder
// of HTML pages in the program's "help" folder, named after the help file without
// ".chm": index.html, and one page "<context id>.html" per topic.

#include "base/Dstring.h"

// "ZarvoHelp_en.chm", "ZarvoHelp_uk.chm", "zarvoHELP_Competition_uk.chm" and their
// other languages.
DString Fichero_Ayuda_General();
DString Fichero_Ayuda_Contexto();
DString Fichero_Ayuda_Concurso();

// The page of a help file: its index (contexto < 0) or the page of a topic.
DString Pagina_Ayuda(const char* fichero, int contexto);

enum class TLibroAyuda { General, Contexto, Concurso };
// The page that opening a help book shows: in the user's language, or in English
// when that language's pages are not installed.
DString Pagina_A_Abrir(TLibroAyuda libro, int contexto);

// Open the pages with the desktop; false with an error text when that fails (a
// missing page is for the desktop's browser to report).
bool Abre_Ayuda_General(DString& error);
bool Abre_Ayuda(void* ventana, int contexto, DString& error);
bool Abre_Ayuda_Concurso(void* ventana, DString& error);
