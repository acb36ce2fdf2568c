// The program's table of system calls: each entry is the system's own call of its
// name.
#include "volani.h"

#include <cstdlib>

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
    // Filled by name, in any order: no entry can take the place of another.
    static const Volani tabulka = [] {
        Volani v{};
#ifdef _WIN32
        v.GetStdHandle = ::GetStdHandle;
        v.GetConsoleMode = ::GetConsoleMode;
        v.GetFileType = ::GetFileType;
        v.GetConsoleCP = ::GetConsoleCP;
        v.GetConsoleOutputCP = ::GetConsoleOutputCP;
        v.GetACP = ::GetACP;
        v.GetOEMCP = ::GetOEMCP;
        v.MultiByteToWideChar = ::MultiByteToWideChar;
        v.WideCharToMultiByte = ::WideCharToMultiByte;
        v.WriteConsoleW = ::WriteConsoleW;
        v.WriteFile = ::WriteFile;
        v.ReadConsoleW = ::ReadConsoleW;
        v.ReadFile = ::ReadFile;
        v.GetConsoleProcessList = ::GetConsoleProcessList;
        v.FlushConsoleInputBuffer = ::FlushConsoleInputBuffer;
        v.ReadConsoleInputW = ::ReadConsoleInputW;
        v.GetCommandLineW = ::GetCommandLineW;
        v.CommandLineToArgvW = ::CommandLineToArgvW;
        v.LocalFree = ::LocalFree;
        v.GetModuleFileNameW = ::GetModuleFileNameW;
        v.CreateFileW = ::CreateFileW;
        v.CloseHandle = ::CloseHandle;
        v.SetFilePointerEx = ::SetFilePointerEx;
        v.SetEndOfFile = ::SetEndOfFile;
        v.GetFileInformationByHandleEx = ::GetFileInformationByHandleEx;
#else
        v.open = otevri;
        v.read = ::read;
        v.write = ::write;
        v.close = ::close;
        v.recv = ::recv;
        v.getsockopt = ::getsockopt;
        v.readlink = ::readlink;
        v.signal = ::signal;
        v.fcntl = ovladej;
        v.lseek = ::lseek;
        v.fstat = ::fstat;
        v.ftruncate = ::ftruncate;
        v.flock = ::flock;
#endif
        v.malloc = std::malloc;
        v.free = std::free;
        return v;
    }();
    return tabulka;
}

} // namespace platforma
