// The program's table of system calls: each entry is the system's own call.
#include "volani.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace platforma {

namespace {

#ifndef _WIN32
// open, whose mode argument the C library takes as a variadic one.
int otevri(const char* cesta, int priznaky, mode_t prava)
{
    return ::open(cesta, priznaky, prava); // NOLINT(cppcoreguidelines-pro-type-vararg)
}

// fcntl with a command that takes an int, which the C library declares variadic.
int ovladej(int deskriptor, int prikaz, int argument)
{
    return ::fcntl(deskriptor, prikaz, argument); // NOLINT(cppcoreguidelines-pro-type-vararg)
}
#endif

} // namespace

const Volani& volani()
{
#ifdef _WIN32
    static const Volani tabulka{
        ::GetStdHandle,
        ::GetConsoleMode,
        ::GetFileType,
        ::GetConsoleCP,
        ::GetConsoleOutputCP,
        ::GetACP,
        ::GetOEMCP,
        ::MultiByteToWideChar,
        ::WideCharToMultiByte,
        ::WriteConsoleW,
        ::WriteFile,
        ::ReadConsoleW,
        ::ReadFile,
        ::GetConsoleProcessList,
        ::FlushConsoleInputBuffer,
        ::ReadConsoleInputW,
        ::GetCommandLineW,
        ::CommandLineToArgvW,
        ::LocalFree,
        ::GetModuleFileNameW,
        ::CreateFileW,
        ::CloseHandle,
        ::SetFilePointerEx,
        ::SetEndOfFile,
        ::GetFileInformationByHandleEx,
    };
#else
    static const Volani tabulka{
        otevri,   ::read,  ::write, ::close, ::recv,      ::getsockopt, ::readlink,
        ::signal, ovladej, ::lseek, ::fstat, ::ftruncate, ::flock,
    };
#endif
    return tabulka;
}

} // namespace platforma
