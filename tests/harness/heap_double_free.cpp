// Must fail its run as a heap error: frees one block twice.
#include "tests/support/CrashGuard.h"

#include <windows.h>

int main()
{
    testsupport::InstallCrashGuard();
    HANDLE heap = GetProcessHeap();
    void* block = HeapAlloc(heap, 0, 64);
    HeapFree(heap, 0, block);
    HeapFree(heap, 0, block);
    return 0;
}
