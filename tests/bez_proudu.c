/* Windows only: starts a program without some of its standard handles, as a parent
 * process that passes STARTF_USESTDHANDLES with NULL or INVALID_HANDLE_VALUE does,
 * the others inherited from this helper, and ends with the program's exit status.
 *
 *   bez_proudu.exe <null|invalid> <input,output,error: those left out> <program> [args...]
 */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        fputs("bez_proudu.exe <null|invalid> <input,output,error> <program> [args...]\n", stderr);
        return 2;
    }
    HANDLE zadny = wcscmp(argv[1], L"null") == 0 ? NULL : INVALID_HANDLE_VALUE;
    STARTUPINFOW start = {0};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = wcsstr(argv[2], L"input") ? zadny : GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = wcsstr(argv[2], L"output") ? zadny : GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = wcsstr(argv[2], L"error") ? zadny : GetStdHandle(STD_ERROR_HANDLE);
    /* The command line: each argument from the program on, in quotes. */
    static wchar_t radek[32768];
    size_t delka = 0;
    for (int i = 3; i < argc; ++i) {
        int pridano = swprintf(radek + delka, sizeof radek / sizeof *radek - delka, L"%ls\"%ls\"",
                               i > 3 ? L" " : L"", argv[i]);
        if (pridano < 0) {
            fputs("bez_proudu.exe: the command line is too long\n", stderr);
            return 2;
        }
        delka += (size_t)pridano;
    }
    PROCESS_INFORMATION proces;
    if (!CreateProcessW(argv[3], radek, NULL, NULL, TRUE, 0, NULL, NULL, &start, &proces)) {
        fprintf(stderr, "bez_proudu.exe: CreateProcess failed with %lu\n", GetLastError());
        return 2;
    }
    DWORD kod = 2;
    WaitForSingleObject(proces.hProcess, INFINITE);
    GetExitCodeProcess(proces.hProcess, &kod);
    return (int)kod;
}
