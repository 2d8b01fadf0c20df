#pragma once
// Questions about the operating system the program runs on.

// Whether the system is one of the old Windows 95/98/Me family, on which the map
// code applies tighter limits to large off-screen images. Always false: the
// program runs on Linux, which has none of those limits.
bool Es_Windows_9x();
