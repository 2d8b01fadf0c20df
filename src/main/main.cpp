// ZarvoGPS: the executable. For now it only names itself and its version.
#include <cstdio>

int main()
{
    std::printf("ZarvoGPS %s\n", ZARVO_VERSION);
    return 0;
}
