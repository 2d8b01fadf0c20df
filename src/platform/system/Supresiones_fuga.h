#pragma once
// What the leak checker of sanitized builds is told to ignore: fontconfig keeps its
// caches, Qt its font engines, the desktop bus connection of a windowed session its
// buffers, and Mesa's software renderer the display-list blocks of its contexts, for
// the life of the process.
inline constexpr const char* Supresiones_Fuga =
    "leak:libfontconfig\nleak:libdbus-1\nleak:swrast_dri.so\nleak:QFontDatabasePrivate::load\n"
    "leak:QFontPrivate::engineForScript\nleak:QFreetypeFace::getFace\n";
