// Must fail its run as a hang: never ends.
#include <windows.h>

int main()
{
    for (;;)
        Sleep(1000);
}
